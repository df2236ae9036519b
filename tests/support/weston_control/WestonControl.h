/* What the control module's parts share: the windows by their titles, and replies to the
 * tests written whole. */
#pragma once

#include <libweston/libweston.h>

/* The view of the mapped top-level window titled `title`; NULL when there is none (yet). */
struct weston_view* control_view_by_title(struct weston_compositor* compositor, const char* title);

/* Writes `text` and a newline to PATH.part, then renames it to PATH, so that a reader never
 * sees half of it. */
void control_write_reply(const char* path, const char* text);

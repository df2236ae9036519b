/* The tests' seat in the control module: a pointer and a keyboard that commands drive as a
 * user would (see WestonInput.c for the commands). */
#pragma once

#include <libweston/libweston.h>
#include <stdbool.h>

struct test_seat;

/* Makes the seat, with the compositor's keymap; NULL when weston cannot. */
struct test_seat* test_seat_create(struct weston_compositor* compositor);

/* Whether `line` is one of the seat's commands. */
bool test_seat_knows(const char* line);

/* Carries out one of the seat's commands; false while the window it names is not there yet. */
bool test_seat_run(struct test_seat* seat, const char* line);

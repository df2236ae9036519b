/* A weston module for the tests: it does to a client's top-level window what a desktop does
 * through its own controls (the close button, a frame dragged, a window given the focus), on
 * commands written to the FIFO $XDG_RUNTIME_DIR/ogl-weston-control, one line each:
 *   close TITLE            the compositor asks the window to close (xdg_toplevel.close)
 *   resize W H TITLE       a configure that asks for a content size of W by H
 *   configure TITLE        a configure that asks for the window's own size: a new frame in
 *                          the state it has (sent when the last configure asked for another)
 *   move X Y TITLE         the window's top left corner to (X, Y) of the compositor's space,
 *                          as a desktop moves it (off every output, no frame callbacks come)
 *   shoot PATH             the first output's picture as a binary PPM, written to PATH.part
 *                          and renamed to PATH when complete
 *   geometry PATH TITLE    where the window is on the output, "X Y WIDTH HEIGHT SX SY": its
 *                          geometry (the frame, without the shadow that a client's own
 *                          decorations draw) and its main surface's origin (what point's
 *                          coordinates start from), written to PATH as shoot writes
 * and the user's input through the seat that the module makes (WestonInput.c): the pointer,
 * its buttons and wheel, keys, a typed character, the pointer's shape. Input commands run in
 * the order they came: one that waits for its window holds back those after it.
 * Loaded with weston --modules=PATH. A command for a title that no mapped window has yet is
 * tried again every 10 ms for a second, since the client's last requests (the title, the
 * first frame) may still be on their way.
 * The picture is read here rather than with weston-screenshooter, whose PNG goes through
 * cairo's premultiplied pixels: the X byte of an XRGB buffer, which need not be 255 and which
 * Mesa leaves at 0, would count as alpha and turn those pixels black. */
#include "WestonControl.h"

#include <errno.h>
#include <fcntl.h>
#include <libweston-desktop/libweston-desktop.h>
#include <libweston/libweston.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "WestonInput.h"

enum { LINE_MAX_LENGTH = 1024 };

/* An input command waiting for those before it. */
struct queued {
  struct queued* next;
  char line[LINE_MAX_LENGTH];
};

struct control {
  struct weston_compositor* compositor;
  int fd;
  char pending[LINE_MAX_LENGTH];
  size_t length;
  struct test_seat* seat;
  struct queued* input;      /* the oldest first */
  struct queued** inputTail; /* where the next one goes */
  struct wl_event_source* inputTimer;
  int inputTries;
};

/* A command waiting for its window. */
struct retry {
  struct control* control;
  struct wl_event_source* timer;
  int tries;
  char line[LINE_MAX_LENGTH];
};

enum { RETRY_MS = 10, RETRIES = 100 };

struct weston_view* control_view_by_title(struct weston_compositor* compositor, const char* title) {
  struct weston_layer* layer;
  wl_list_for_each(layer, &compositor->layer_list, link) {
    struct weston_view* view;
    wl_list_for_each(view, &layer->view_list.link, layer_link.link) {
      if (!weston_surface_is_desktop_surface(view->surface)) continue;
      struct weston_desktop_surface* surface = weston_surface_get_desktop_surface(view->surface);
      const char* its = weston_desktop_surface_get_title(surface);
      if (its != NULL && strcmp(its, title) == 0) return view;
    }
  }
  return NULL;
}

static struct weston_desktop_surface* find_by_title(struct weston_compositor* compositor, const char* title) {
  struct weston_view* view = control_view_by_title(compositor, title);
  return view != NULL ? weston_surface_get_desktop_surface(view->surface) : NULL;
}

void control_write_reply(const char* path, const char* text) {
  char part[4200];
  snprintf(part, sizeof part, "%s.part", path);
  FILE* file = fopen(part, "w");
  if (file == NULL) return;
  fprintf(file, "%s\n", text);
  if (fclose(file) == 0) rename(part, path);
}

static void write_picture(const uint8_t* argb, int width, int height, bool flipped, const char* path) {
  char part[4200];
  snprintf(part, sizeof part, "%s.part", path);
  FILE* file = fopen(part, "wb");
  if (file == NULL) return;
  fprintf(file, "P6\n%d %d\n255\n", width, height);
  for (int row = 0; row < height; ++row) {
    const uint8_t* source = argb + (size_t)(flipped ? height - 1 - row : row) * (size_t)width * 4;
    for (int x = 0; x < width; ++x) {
      /* a8r8g8b8 in memory on a little-endian machine: blue, green, red, alpha. */
      const uint8_t rgb[3] = {source[x * 4 + 2], source[x * 4 + 1], source[x * 4]};
      fwrite(rgb, 1, 3, file);
    }
  }
  if (fclose(file) == 0) rename(part, path);
}

static void shoot(struct weston_compositor* compositor, const char* path) {
  if (wl_list_empty(&compositor->output_list)) return;
  struct weston_output* output = wl_container_of(compositor->output_list.next, output, link);
  const int width = output->current_mode->width;
  const int height = output->current_mode->height;
  uint8_t* pixels = malloc((size_t)width * (size_t)height * 4);
  if (pixels == NULL) return;
  if (compositor->renderer->read_pixels(output, PIXMAN_a8r8g8b8, pixels, 0, 0, (uint32_t)width, (uint32_t)height) ==
      0) {
    write_picture(pixels, width, height, (compositor->capabilities & WESTON_CAP_CAPTURE_YFLIP) != 0, path);
  }
  free(pixels);
}

static bool write_geometry(struct weston_compositor* compositor, const char* path, const char* title) {
  struct weston_view* view = control_view_by_title(compositor, title);
  if (view == NULL) return false;
  const struct weston_geometry frame =
      weston_desktop_surface_get_geometry(weston_surface_get_desktop_surface(view->surface));
  const int x = (int)view->geometry.x;
  const int y = (int)view->geometry.y;
  char text[96];
  snprintf(text, sizeof text, "%d %d %d %d %d %d", x + frame.x, y + frame.y, frame.width, frame.height, x, y);
  control_write_reply(path, text);
  return true;
}

/* Moves the window titled `title` to (x, y), its subsurfaces with it; returns it, or NULL. */
static struct weston_desktop_surface* move_view(struct weston_compositor* compositor, int x, int y, const char* title) {
  struct weston_view* view = control_view_by_title(compositor, title);
  if (view == NULL) return NULL;
  weston_view_set_position(view, (float)x, (float)y);
  weston_compositor_schedule_repaint(compositor);
  return weston_surface_get_desktop_surface(view->surface);
}

/* True when the command was carried out, or can never be. */
static bool run_command(struct control* control, const char* line) {
  int width = 0;
  int height = 0;
  int used = 0;
  struct weston_desktop_surface* surface = NULL;
  char path[LINE_MAX_LENGTH];
  if (strncmp(line, "shoot ", 6) == 0) {
    shoot(control->compositor, line + 6);
    return true;
  }
  if (sscanf(line, "geometry %1023s %n", path, &used) == 1 && used > 0) {
    return write_geometry(control->compositor, path, line + used);
  }
  if (strncmp(line, "close ", 6) == 0) {
    surface = find_by_title(control->compositor, line + 6);
    if (surface != NULL) weston_desktop_surface_close(surface);
  } else if (sscanf(line, "resize %d %d %n", &width, &height, &used) == 2 && used > 0) {
    surface = find_by_title(control->compositor, line + used);
    if (surface != NULL) {
      /* The size asked for is the window's geometry, which holds the decorations that the
       * client draws itself (around its main surface, whose size is the content's). */
      const struct weston_geometry frame = weston_desktop_surface_get_geometry(surface);
      const struct weston_surface* content = weston_desktop_surface_get_surface(surface);
      weston_desktop_surface_set_size(surface, width + frame.width - content->width,
                                      height + frame.height - content->height);
    }
  } else if (sscanf(line, "move %d %d %n", &width, &height, &used) == 2 && used > 0) {
    surface = move_view(control->compositor, width, height, line + used);
  } else if (strncmp(line, "configure ", 10) == 0) {
    surface = find_by_title(control->compositor, line + 10);
    if (surface != NULL) {
      const struct weston_geometry own = weston_desktop_surface_get_geometry(surface);
      weston_desktop_surface_set_size(surface, own.width, own.height);
    }
  } else {
    weston_log("ogl-weston-control: unknown command \"%s\"\n", line);
    return true;
  }
  return surface != NULL;
}

static int retry_now(void* data) {
  struct retry* retry = data;
  if (run_command(retry->control, retry->line) || ++retry->tries == RETRIES) {
    if (retry->tries == RETRIES) weston_log("ogl-weston-control: no window for \"%s\"\n", retry->line);
    wl_event_source_remove(retry->timer);
    free(retry);
    return 0;
  }
  wl_event_source_timer_update(retry->timer, RETRY_MS);
  return 0;
}

/* Runs the input commands in order, until one waits for its window. */
static void run_input(struct control* control) {
  while (control->input != NULL) {
    struct queued* head = control->input;
    if (!test_seat_run(control->seat, head->line)) {
      if (++control->inputTries < RETRIES) {
        wl_event_source_timer_update(control->inputTimer, RETRY_MS);
        return;
      }
      weston_log("ogl-weston-control: no window for \"%s\"\n", head->line);
    }
    control->inputTries = 0;
    control->input = head->next;
    if (control->input == NULL) control->inputTail = &control->input;
    free(head);
  }
}

static int input_retry_now(void* data) {
  run_input(data);
  return 0;
}

static void queue_input(struct control* control, const char* line) {
  if (control->seat == NULL) {
    weston_log("ogl-weston-control: no seat for \"%s\"\n", line);
    return;
  }
  struct queued* entry = calloc(1, sizeof *entry);
  if (entry == NULL) return;
  snprintf(entry->line, sizeof entry->line, "%s", line);
  const bool waiting = control->input != NULL;
  *control->inputTail = entry;
  control->inputTail = &entry->next;
  if (!waiting) run_input(control);
}

static void run_or_retry(struct control* control, const char* line) {
  if (test_seat_knows(line)) {
    queue_input(control, line);
    return;
  }
  if (run_command(control, line)) return;
  struct retry* retry = calloc(1, sizeof *retry);
  if (retry == NULL) return;
  retry->control = control;
  snprintf(retry->line, sizeof retry->line, "%s", line);
  retry->timer = wl_event_loop_add_timer(wl_display_get_event_loop(control->compositor->wl_display), retry_now, retry);
  wl_event_source_timer_update(retry->timer, RETRY_MS);
}

static int readable(int fd, uint32_t mask, void* data) {
  struct control* control = data;
  (void)mask;
  const ssize_t got = read(fd, control->pending + control->length, sizeof control->pending - control->length - 1);
  if (got <= 0) return 0;
  control->length += (size_t)got;
  control->pending[control->length] = '\0';
  char* end;
  while ((end = strchr(control->pending, '\n')) != NULL) {
    *end = '\0';
    run_or_retry(control, control->pending);
    control->length -= (size_t)(end + 1 - control->pending);
    memmove(control->pending, end + 1, control->length + 1);
  }
  /* A line longer than the buffer is dropped. */
  if (control->length == sizeof control->pending - 1) control->length = 0;
  return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor* compositor, int* argc, char* argv[]) {
  (void)argc;
  (void)argv;
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime == NULL) return -1;
  char path[4096];
  snprintf(path, sizeof path, "%s/ogl-weston-control", runtime);
  if (mkfifo(path, 0600) != 0 && errno != EEXIST) return -1;
  struct control* control = calloc(1, sizeof *control);
  if (control == NULL) return -1;
  control->compositor = compositor;
  control->inputTail = &control->input;
  control->inputTimer =
      wl_event_loop_add_timer(wl_display_get_event_loop(compositor->wl_display), input_retry_now, control);
  control->seat = test_seat_create(compositor);
  /* Open for writing too, so that the FIFO never reads as ended between writers. */
  control->fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (control->fd < 0) {
    free(control);
    return -1;
  }
  wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), control->fd, WL_EVENT_READABLE, readable,
                       control);
  return 0;
}

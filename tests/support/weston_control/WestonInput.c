/* The tests' seat: a headless weston has none, so the module makes one with a pointer and a
 * keyboard (the compositor's keymap, as weston.ini gives it) and drives them on commands:
 *   point X Y TITLE    the pointer over (X, Y) of the content of the window titled TITLE, in
 *                      the compositor's logical pixels (waits, as other commands do, for the
 *                      title to come)
 *   park               the pointer to the output's top left corner, over the shell's panel,
 *                      where no window of the tests lies
 *   button CODE 1|0    a button (Linux's code: BTN_LEFT is 272) pressed or released
 *   wheel v|h STEPS    the wheel turned by STEPS notches, counted as Wayland does (positive:
 *                      down, or to the right)
 *   key CODE 1|0       a key (Linux's code: KEY_A is 30) pressed or released
 *   focus TITLE        the keyboard's focus to the main surface of the window titled TITLE,
 *                      as desktops other than weston's give it after a press on a subsurface
 *   type HEX           the character U+HEX typed on a key that the keymap has no symbol for,
 *                      which a keymap sent for the moment gives it (as X's tests remap a spare
 *                      key); the compositor's keymap comes back once the key is up
 *   sync PATH          "done" written to PATH (as cursor writes) once the commands before it
 *                      are done and their events sent to the clients
 *   cursor PATH        what the pointer shows, written to PATH.part and renamed to PATH:
 *                      "none", or the image's size, hotspot and a hash of its pixels
 *                      ("unreadable" when the renderer cannot copy them)
 * Weston 10 installs no header for its input entry points (notify_*, the seat's setup); they
 * are exported from libweston, and declared here as libweston defines them. */
#include "WestonInput.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <xkbcommon/xkbcommon.h>

#include "WestonControl.h"

void weston_seat_init(struct weston_seat* seat, struct weston_compositor* compositor, const char* name);
int weston_seat_init_pointer(struct weston_seat* seat);
int weston_seat_init_keyboard(struct weston_seat* seat, struct xkb_keymap* keymap);
void weston_seat_update_keymap(struct weston_seat* seat, struct xkb_keymap* keymap);
void notify_motion_absolute(struct weston_seat* seat, const struct timespec* time, double x, double y);
void notify_button(struct weston_seat* seat, const struct timespec* time, int32_t button,
                   enum wl_pointer_button_state state);
void notify_axis(struct weston_seat* seat, const struct timespec* time, struct weston_pointer_axis_event* event);
void notify_axis_source(struct weston_seat* seat, uint32_t source);
void notify_pointer_frame(struct weston_seat* seat);
void notify_key(struct weston_seat* seat, const struct timespec* time, uint32_t key, enum wl_keyboard_key_state state,
                enum weston_key_state_update update_state);

struct test_seat {
  struct weston_compositor* compositor;
  struct weston_seat seat;
  struct xkb_keymap* keymap; /* the compositor's own, given back after a typed character */
};

/* Evdev's key codes are xkb's less 8. */
enum { EVDEV_OFFSET = 8 };

struct test_seat* test_seat_create(struct weston_compositor* compositor) {
  struct test_seat* seat = calloc(1, sizeof *seat);
  if (seat == NULL) return NULL;
  seat->compositor = compositor;
  weston_seat_init(&seat->seat, compositor, "ogl-test");
  if (weston_seat_init_pointer(&seat->seat) != 0 || weston_seat_init_keyboard(&seat->seat, NULL) != 0) {
    /* The seat stays on the compositor's list, so its memory stays too. */
    weston_log("ogl-weston-control: cannot make the seat's pointer and keyboard\n");
    return NULL;
  }
  seat->keymap = xkb_keymap_ref(weston_seat_get_keyboard(&seat->seat)->xkb_info->keymap);
  /* Wherever weston puts a new pointer, the windows that tests show must not come under it. */
  test_seat_run(seat, "park");
  return seat;
}

static struct timespec now(void) {
  struct timespec time;
  weston_compositor_get_time(&time);
  return time;
}

static void move_to(struct test_seat* seat, double x, double y) {
  const struct timespec time = now();
  notify_motion_absolute(&seat->seat, &time, x, y);
  notify_pointer_frame(&seat->seat);
}

static bool point(struct test_seat* seat, const char* line) {
  float x = 0;
  float y = 0;
  int used = 0;
  if (sscanf(line, "point %f %f %n", &x, &y, &used) != 2 || used == 0) return true;
  struct weston_view* view = control_view_by_title(seat->compositor, line + used);
  if (view == NULL) return false;
  float globalX = 0;
  float globalY = 0;
  weston_view_to_global_float(view, x, y, &globalX, &globalY);
  move_to(seat, globalX, globalY);
  return true;
}

static bool focus(struct test_seat* seat, const char* title) {
  struct weston_view* view = control_view_by_title(seat->compositor, title);
  if (view == NULL) return false;
  weston_keyboard_set_focus(weston_seat_get_keyboard(&seat->seat), view->surface);
  return true;
}

static void wheel(struct test_seat* seat, char axis, int steps) {
  const struct timespec time = now();
  struct weston_pointer_axis_event event = {
      .axis = axis == 'h' ? WL_POINTER_AXIS_HORIZONTAL_SCROLL : WL_POINTER_AXIS_VERTICAL_SCROLL,
      .value = 10.0 * steps,
      .has_discrete = true,
      .discrete = steps,
  };
  notify_axis_source(&seat->seat, WL_POINTER_AXIS_SOURCE_WHEEL);
  notify_axis(&seat->seat, &time, &event);
  notify_pointer_frame(&seat->seat);
}

static void key(struct test_seat* seat, uint32_t code, bool down) {
  const struct timespec time = now();
  notify_key(&seat->seat, &time, code, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED,
             STATE_UPDATE_AUTOMATIC);
}

/* A key of the keymap that has a name and no symbol. */
static xkb_keycode_t spare_key(struct xkb_keymap* keymap) {
  for (xkb_keycode_t code = xkb_keymap_max_keycode(keymap); code > xkb_keymap_min_keycode(keymap); --code) {
    if (code < 256 && xkb_keymap_num_layouts_for_key(keymap, code) == 0 &&
        xkb_keymap_key_get_name(keymap, code) != NULL)
      return code;
  }
  return XKB_KEYCODE_INVALID;
}

/* The compositor's keymap with `symbol` on `code`: a line at the head of its symbols. */
static struct xkb_keymap* keymap_with(struct test_seat* seat, xkb_keycode_t code, unsigned long character) {
  char* text = xkb_keymap_get_as_string(seat->keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (text == NULL) return NULL;
  const char* section = strstr(text, "xkb_symbols");
  const char* body = section != NULL ? strchr(section, '\n') : NULL;
  struct xkb_keymap* made = NULL;
  if (body != NULL) {
    char line[128];
    snprintf(line, sizeof line, "\tkey <%s> { [ U%04lX ] };", xkb_keymap_key_get_name(seat->keymap, code), character);
    const size_t head = (size_t)(body + 1 - text);
    const size_t size = strlen(text) + strlen(line) + 2;
    char* joined = malloc(size);
    if (joined != NULL) {
      snprintf(joined, size, "%.*s%s\n%s", (int)head, text, line, body + 1);
      struct xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
      made = xkb_keymap_new_from_string(context, joined, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
      xkb_context_unref(context);
      free(joined);
    }
  }
  free(text);
  return made;
}

static void type(struct test_seat* seat, unsigned long character) {
  const xkb_keycode_t code = spare_key(seat->keymap);
  struct xkb_keymap* keymap = code != XKB_KEYCODE_INVALID ? keymap_with(seat, code, character) : NULL;
  if (keymap == NULL) {
    weston_log("ogl-weston-control: no key can type U+%04lX\n", character);
    return;
  }
  weston_seat_update_keymap(&seat->seat, keymap);
  xkb_keymap_unref(keymap);
  key(seat, code - EVDEV_OFFSET, true);
  key(seat, code - EVDEV_OFFSET, false);
  weston_seat_update_keymap(&seat->seat, seat->keymap);
}

static uint32_t hash(uint32_t value, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 16777619U;
  return value;
}

/* The sprite's pixels come from the renderer's copy: weston lets go of a cursor's shm buffer
 * once it has been drawn. A sprite without content shows nothing. */
static void describe_cursor(struct test_seat* seat, const char* path) {
  const struct weston_pointer* pointer = weston_seat_get_pointer(&seat->seat);
  struct weston_surface* sprite = pointer != NULL && pointer->sprite != NULL ? pointer->sprite->surface : NULL;
  char text[128] = "none";
  int width = 0;
  int height = 0;
  if (sprite != NULL) weston_surface_get_content_size(sprite, &width, &height);
  const size_t size = (size_t)width * (size_t)height * 4;
  uint8_t* pixels = size > 0 ? malloc(size) : NULL;
  if (pixels != NULL && weston_surface_copy_content(sprite, pixels, size, 0, 0, width, height) == 0) {
    snprintf(text, sizeof text, "%dx%d+%d+%d:%08x", width, height, pointer->hotspot_x, pointer->hotspot_y,
             hash(2166136261U, pixels, size));
  } else if (size > 0) {
    snprintf(text, sizeof text, "unreadable");
  }
  free(pixels);
  control_write_reply(path, text);
}

bool test_seat_knows(const char* line) {
  static const char* const kCommands[] = {"point ", "park",  "button ", "wheel ", "key ",
                                          "type ",  "sync ", "cursor ", "focus "};
  for (size_t i = 0; i < sizeof kCommands / sizeof kCommands[0]; ++i) {
    if (strncmp(line, kCommands[i], strlen(kCommands[i])) == 0) return true;
  }
  return false;
}

bool test_seat_run(struct test_seat* seat, const char* line) {
  unsigned code = 0;
  int down = 0;
  int steps = 0;
  char axis = 0;
  unsigned long character = 0;
  if (strncmp(line, "point ", 6) == 0) return point(seat, line);
  if (strncmp(line, "focus ", 6) == 0) return focus(seat, line + 6);
  if (strcmp(line, "park") == 0) {
    move_to(seat, 0, 0);
  } else if (sscanf(line, "button %u %d", &code, &down) == 2) {
    const struct timespec time = now();
    notify_button(&seat->seat, &time, (int32_t)code,
                  down != 0 ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    notify_pointer_frame(&seat->seat);
  } else if (sscanf(line, "wheel %c %d", &axis, &steps) == 2) {
    wheel(seat, axis, steps);
  } else if (sscanf(line, "key %u %d", &code, &down) == 2) {
    key(seat, code, down != 0);
  } else if (sscanf(line, "type %lx", &character) == 1) {
    type(seat, character);
  } else if (strncmp(line, "sync ", 5) == 0) {
    /* Clients are flushed when the loop goes to sleep; the reply must not come before. */
    wl_display_flush_clients(seat->compositor->wl_display);
    control_write_reply(line + 5, "done");
  } else if (strncmp(line, "cursor ", 7) == 0) {
    describe_cursor(seat, line + 7);
  } else {
    weston_log("ogl-weston-control: bad input command \"%s\"\n", line);
  }
  return true;
}

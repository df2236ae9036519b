// A GLib source that drives the application's message loop from GLib's: it watches the
// window system's descriptor, lets GLib sleep no longer than the next timer tick, and
// dispatches what is pending; once the application has ended it quits the GLib loop.
#pragma once

#include <glib.h>

// Adds the source to the default main context; `loop` is quit when the application ends.
// Gives the source's id.
guint AttachApplicationSource(GMainLoop* loop);
// Runs GLib's main loop, the source attached, until the application has ended.
void RunWithApplicationSource();

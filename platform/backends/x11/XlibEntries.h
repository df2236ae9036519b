// The table of libX11's entry points that the X11 backend calls (Xlib with its XKB, locale
// and resource calls), opened when the backend is first tried rather than linked, so that a
// program starts where libX11 is missing and pays nothing for it on other window systems.
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

// Every name of libX11 that the backend calls; XlibCalls.h sends each of them to its slot.
#define OGL_XLIB_ENTRY_POINTS(X) \
  X(XAllocColor)                 \
  X(XChangeProperty)             \
  X(XCheckIfEvent)               \
  X(XCloseDisplay)               \
  X(XCloseIM)                    \
  X(XCreateBitmapFromData)       \
  X(XCreateColormap)             \
  X(XCreateFontCursor)           \
  X(XCreateGC)                   \
  X(XCreateIC)                   \
  X(XCreatePixmapCursor)         \
  X(XCreateSimpleWindow)         \
  X(XCreateWindow)               \
  X(XDefineCursor)               \
  X(XDestroyIC)                  \
  X(XDestroyWindow)              \
  X(XDrawString)                 \
  X(XEventsQueued)               \
  X(XFillRectangle)              \
  X(XFilterEvent)                \
  X(XFlush)                      \
  X(XFree)                       \
  X(XFreeColormap)               \
  X(XFreeCursor)                 \
  X(XFreeFont)                   \
  X(XFreeFontInfo)               \
  X(XFreeGC)                     \
  X(XFreePixmap)                 \
  X(XGContextFromGC)             \
  X(XGetErrorText)               \
  X(XGetICValues)                \
  X(XGetSelectionOwner)          \
  X(XGetIMValues)                \
  X(XGetVisualInfo)              \
  X(XGetWindowAttributes)        \
  X(XGetWindowProperty)          \
  X(XIconifyWindow)              \
  X(XInternAtom)                 \
  X(XLoadQueryFont)              \
  X(XLookupKeysym)               \
  X(XLookupString)               \
  X(XMapRaised)                  \
  X(XMapWindow)                  \
  X(XMoveResizeWindow)           \
  X(XNextEvent)                  \
  X(XOpenDisplay)                \
  X(XOpenIM)                     \
  X(XPending)                    \
  X(XQueryExtension)             \
  X(XQueryFont)                  \
  X(XQueryPointer)               \
  X(XRefreshKeyboardMapping)     \
  X(XResizeWindow)               \
  X(XResourceManagerString)      \
  X(XSelectInput)                \
  X(XSendEvent)                  \
  X(XSetClassHint)               \
  X(XSetErrorHandler)            \
  X(XSetFont)                    \
  X(XSetForeground)              \
  X(XSetICFocus)                 \
  X(XSetIOErrorHandler)          \
  X(XSetInputFocus)              \
  X(XSetLocaleModifiers)         \
  X(XSetWMClientMachine)         \
  X(XSetWMHints)                 \
  X(XSetWMName)                  \
  X(XSetWMNormalHints)           \
  X(XSetWMProtocols)             \
  X(XStringListToTextProperty)   \
  X(XSupportsLocale)             \
  X(XSync)                       \
  X(XTextWidth)                  \
  X(XTranslateCoordinates)       \
  X(XUnmapWindow)                \
  X(XUnsetICFocus)               \
  X(XVisualIDFromVisual)         \
  X(XWithdrawWindow)             \
  X(XkbSetDetectableAutoRepeat)  \
  X(XrmDestroyDatabase)          \
  X(XrmGetResource)              \
  X(XrmGetStringDatabase)        \
  X(XrmInitialize)               \
  X(Xutf8LookupString)           \
  X(Xutf8TextListToTextProperty)

namespace plat::x11 {

struct XlibEntries {
#define OGL_XLIB_SLOT(name) decltype(&::name) name = nullptr;
  OGL_XLIB_ENTRY_POINTS(OGL_XLIB_SLOT)
#undef OGL_XLIB_SLOT
};

// The table: empty until LoadXlib has succeeded.
extern XlibEntries xlib;

// Opens libX11.so.6 and fills the table, the first time it succeeds; raises Exception
// "libX11.so.6 not found" (or "...: no <name>") and leaves the table empty when it cannot.
void LoadXlib();

}  // namespace plat::x11

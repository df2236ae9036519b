// Native windows on a real X server, beyond the contract: place, title and window-manager
// properties, the GL visual of a window with its own device context, mapping, zero sizes,
// and destroyed windows gone from the server.
#include <gmock/gmock.h>

#include "BackendFixture.h"

namespace x11check {
namespace {

using ::testing::ElementsAre;

// Place and size as the server reports them; the defaulted comparison lets a test check all four
// values at once.
struct Geometry {
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  friend bool operator==(const Geometry&, const Geometry&) = default;
};

// The position is relative to the parent window and the size excludes the border. Root, border and
// depth are fetched only because the call demands places for them.
Geometry GeometryOf(Display* display, Window window) {
  Window root = None;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth);
  return Geometry{x, y, width, height};
}

// Tells three states apart: unmapped, mapped under an unmapped ancestor (IsUnviewable), and
// viewable.
int MapState(Display* display, Window window) {
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, window, &attributes);
  return attributes.map_state;
}

std::string Utf8Title(Display* display, Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so 1024 allows 4096 bytes of title. Asking for UTF8_STRING
  // means a property of another type yields no items and thus an empty title.
  XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                     XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after, &data);
  // The count is used as a byte length, which fits a UTF-8 property made of 8-bit items.
  std::string title = data != nullptr ? std::string(reinterpret_cast<char*>(data), count) : "";
  if (data != nullptr) XFree(data);
  return title;
}

TEST_F(X11BackendTest, FormAndViewAppearAtTheirPlacesWithTheirProperties) {
  RecordingSink form(*backend_, "Form1", journal_);
  RecordingSink view(*backend_, "GL1", journal_);
  const HWND top = CreateTopLevel(form);
  const HWND child = CreateChild(top, view, {8, 8, 305, 257}, plat::CS_OWNDC);
  ASSERT_NE(top, 0U);
  ASSERT_NE(child, 0U);
  EXPECT_EQ(form.handle, top) << "Created arrives before CreateNativeWindow returns";
  EXPECT_EQ(view.handle, child);
  ShowAndWaitForPaint(form);
  // The view is painted separately from the form, so its first paint is awaited too before the
  // geometry is read.
  ASSERT_TRUE(RunUntil([&] { return view.paints > 0; }));

  EXPECT_EQ(GeometryOf(observer_, top), (Geometry{239, 122, 435, 300}));
  // The view's position is relative to the form, and the edges 8, 8, 305, 257 become a size of 297
  // by 249.
  EXPECT_EQ(GeometryOf(observer_, child), (Geometry{8, 8, 297, 249}));
  EXPECT_EQ(ParentOf(observer_, child), top);
  EXPECT_EQ(backend_->GetClientRect(top), (plat::TRect{0, 0, 435, 300}));
  EXPECT_EQ(backend_->GetClientRect(child), (plat::TRect{0, 0, 297, 249}));

  char* name = nullptr;
  // This reads the older WM_NAME property, while Utf8Title reads _NET_WM_NAME; both have to carry
  // the caption.
  ASSERT_NE(XFetchName(observer_, top, &name), 0);
  EXPECT_STREQ(name, "Form1");
  XFree(name);
  EXPECT_EQ(Utf8Title(observer_, top), "Form1");

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_NE(XGetWMNormalHints(observer_, top, &hints, &supplied), 0);
  // Masking and comparing with the same pair demands both bits: 1 | 2 = 3, so a window with only
  // one of them fails. They tell the window manager that place and size were asked for explicitly.
  EXPECT_EQ(hints.flags & (USPosition | USSize), USPosition | USSize);

  Atom* protocols = nullptr;
  int count = 0;
  ASSERT_NE(XGetWMProtocols(observer_, top, &protocols, &count), 0);
  // The count is checked fatally before the first entry is read.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(protocols[0], XInternAtom(observer_, "WM_DELETE_WINDOW", False));
  XFree(protocols);

  // Its pixel format set as the view sets it, the view's window gets a GL window over its
  // client area, with a double-buffered RGBA visual of 8-bit channels and a depth buffer.
  const plat::HDC dc = backend_->GetDC(child);
  plat::PixelFormatDescriptor request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = plat::PFD_DRAW_TO_WINDOW | plat::PFD_SUPPORT_OPENGL | plat::PFD_DOUBLEBUFFER;
  request.cColorBits = 24;
  request.cDepthBits = 32;
  ASSERT_TRUE(backend_->SetPixelFormat(dc, backend_->ChoosePixelFormat(dc, &request), &request));
  XSync(observer_, False);
  const Window gl = OnlyChildOf(observer_, child);
  ASSERT_NE(gl, None);
  // The GL window sits at the origin of the view and has exactly its client size, so it covers all
  // of it.
  EXPECT_EQ(GeometryOf(observer_, gl), (Geometry{0, 0, 297, 249}));
  EXPECT_EQ(GLConfigOf(observer_, gl, GLX_USE_GL), 1);
  EXPECT_EQ(GLConfigOf(observer_, gl, GLX_RGBA), 1);
  EXPECT_EQ(GLConfigOf(observer_, gl, GLX_DOUBLEBUFFER), 1);
  EXPECT_EQ(GLConfigOf(observer_, gl, GLX_RED_SIZE), 8);
  EXPECT_EQ(GLConfigOf(observer_, gl, GLX_GREEN_SIZE), 8);
  EXPECT_EQ(GLConfigOf(observer_, gl, GLX_BLUE_SIZE), 8);
  EXPECT_GE(GLConfigOf(observer_, gl, GLX_DEPTH_SIZE), 16);
  // It follows the view's size.
  backend_->MoveNativeWindow(child, 8, 8, 200, 100);
  XSync(observer_, False);
  // MoveNativeWindow takes a width and height, unlike the edges given at creation, so 200 and 100
  // appear unchanged. The check polls until the server has the new size.
  EXPECT_TRUE(RunUntil([&] { return GeometryOf(observer_, gl) == Geometry{0, 0, 200, 100}; }));
}

TEST_F(X11BackendTest, ChildrenAreMappedByTheirVisibleStyleAndTopLevelsWhenShown) {
  RecordingSink form(*backend_, "Form1", journal_);
  RecordingSink shown(*backend_, "shown", journal_);
  RecordingSink hidden(*backend_, "hidden", journal_);
  const HWND top = CreateTopLevel(form);
  const HWND visibleChild = CreateChild(top, shown, {0, 0, 50, 50}, 0, true);
  const HWND hiddenChild = CreateChild(top, hidden, {60, 0, 110, 50}, 0, false);
  // The hidden child is created last, and the server handles one connection's requests in order,
  // so once it is there the earlier windows are too.
  WaitUntilOnServer(hiddenChild, top);
  // The visible child is mapped at creation, but its form is not, which X reports as IsUnviewable.
  ASSERT_TRUE(RunUntil([&] { return MapState(observer_, visibleChild) == IsUnviewable; }));
  EXPECT_EQ(MapState(observer_, top), IsUnmapped);
  EXPECT_EQ(MapState(observer_, hiddenChild), IsUnmapped);

  ShowAndWaitForPaint(form);
  // Mapping the form alone makes the already mapped child viewable.
  EXPECT_TRUE(RunUntil([&] { return MapState(observer_, visibleChild) == IsViewable; }));
  EXPECT_EQ(MapState(observer_, hiddenChild), IsUnmapped);
  EXPECT_EQ(hidden.paints, 0) << "an unmapped window is not painted";

  backend_->ShowNativeWindow(hiddenChild, true);
  EXPECT_TRUE(RunUntil([&] { return hidden.paints > 0; }));
  // Showing has to update the stored style as well as the server's state, as code that asks for
  // the style would otherwise see a hidden window.
  EXPECT_NE(backend_->GetWindowLongA(hiddenChild, plat::GWL_STYLE) & plat::WS_VISIBLE, 0U);
  backend_->ShowNativeWindow(top, false);
  EXPECT_TRUE(RunUntil([&] { return MapState(observer_, top) == IsUnmapped; }));
}

TEST_F(X11BackendTest, TitleFollowsTheWindowText) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  backend_->SetNativeWindowText(top, "Würfel");
  EXPECT_TRUE(RunUntil([&] { return Utf8Title(observer_, top) == "Würfel"; }));
}

// WM_NAME as another client reads it: its encoding's atom name and its bytes.
std::pair<std::string, std::string> WmName(Display* display, Window window) {
  XTextProperty name{};
  // A window without WM_NAME gives a pair of empty strings.
  if (XGetWMName(display, window, &name) == 0) return {};
  char* encoding = XGetAtomName(display, name.encoding);
  // The bytes are copied as they are, undecoded, so a test can see which encoding was written.
  std::pair<std::string, std::string> read{encoding, std::string(reinterpret_cast<char*>(name.value), name.nitems)};
  XFree(encoding);
  XFree(name.value);
  return read;
}

// WM_NAME decoded back to UTF-8, as a window manager that knows compound text shows it.
std::string WmNameAsUtf8(Display* display, Window window) {
  XTextProperty name{};
  if (XGetWMName(display, window, &name) == 0) return {};
  char** list = nullptr;
  int count = 0;
  std::string text;
  // A positive result counts characters that could not be converted, so only exact success with a
  // single string is accepted. Anything else leaves the text empty and fails the comparison.
  if (Xutf8TextPropertyToTextList(display, &name, &list, &count) == Success && count == 1) text = list[0];
  if (list != nullptr) XFreeStringList(list);
  XFree(name.value);
  return text;
}

// The same letter takes two bytes, C3 A9, in UTF-8 and the single byte E9 in Latin-1, so the two
// properties must differ in bytes while showing one title.
TEST_F(X11BackendTest, TitleIsLatin1InWmNameAndUtf8InNetWmName) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form, "Caf\xC3\xA9");
  ASSERT_TRUE(RunUntil([&] { return Utf8Title(observer_, top) == "Caf\xC3\xA9"; }));
  EXPECT_EQ(WmName(observer_, top), (std::pair<std::string, std::string>{"STRING", "Caf\xE9"}));
}

TEST_F(X11BackendTest, PrintableAsciiTitleIsStringInWmName) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form, "Form 1 (x~y)");
  ASSERT_TRUE(RunUntil([&] { return Utf8Title(observer_, top) == "Form 1 (x~y)"; }));
  EXPECT_EQ(WmName(observer_, top), (std::pair<std::string, std::string>{"STRING", "Form 1 (x~y)"}));
}

// The euro sign has no place in Latin-1, so the whole title has to switch to compound text,
// although its first letters would have fitted. Decoding it again shows that nothing was lost.
TEST_F(X11BackendTest, TitleBeyondLatin1IsCompoundTextInWmName) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  const std::string title = "W\xC3\xBCrfel \xE2\x82\xAC";  // "Würfel €"
  backend_->SetNativeWindowText(top, title);
  ASSERT_TRUE(RunUntil([&] { return Utf8Title(observer_, top) == title; }));
  EXPECT_EQ(WmName(observer_, top).first, "COMPOUND_TEXT");
  EXPECT_EQ(WmNameAsUtf8(observer_, top), title);
}

TEST_F(X11BackendTest, IllFormedUtf8InATitleShowsAsReplacementCharacters) {
  RecordingSink form(*backend_, "Form1", journal_);
  const HWND top = CreateTopLevel(form);
  // E9 announces a three-byte sequence but a space follows, so it becomes one replacement
  // character and the space survives. F0 9F is the start of a four-byte sequence cut off by the
  // end, and both bytes together become one replacement, not two.
  backend_->SetNativeWindowText(top, "Caf\xE9 \xF0\x9F");
  const std::string replaced = "Caf\xEF\xBF\xBD \xEF\xBF\xBD";
  EXPECT_TRUE(RunUntil([&] { return Utf8Title(observer_, top) == replaced; })) << Utf8Title(observer_, top);
  // The replacement character is outside Latin-1 too, so WM_NAME is decoded before it is compared.
  EXPECT_EQ(WmNameAsUtf8(observer_, top), replaced);
}

// The first pair is the size asked of the backend, the second the size the server is expected to
// hold.
struct ZeroSizeCase {
  int width;
  int height;
  unsigned xWidth;
  unsigned xHeight;
};

class ZeroSizeTest : public X11BackendTest, public ::testing::WithParamInterface<ZeroSizeCase> {};

// X refuses windows of zero width or height, so the backend has to keep two sizes apart. Asked for
// 0 by 249, it still reports 0 by 249 to the application while the server's window is 1 by 249.
TEST_P(ZeroSizeTest, KeepsTheLogicalSizeAndGivesXAtLeastOnePixel) {
  const ZeroSizeCase c = GetParam();
  RecordingSink form(*backend_, "Form1", journal_);
  RecordingSink view(*backend_, "GL1", journal_);
  const HWND top = CreateTopLevel(form);
  const HWND child = CreateChild(top, view, {8, 8, 305, 257}, plat::CS_OWNDC);
  // The child has to exist on the server before its geometry is polled there.
  WaitUntilOnServer(child, top);
  backend_->MoveNativeWindow(child, 8, 8, c.width, c.height);
  // The logical size is read straight after the move, without processing messages, so it cannot
  // depend on an answer from the server.
  EXPECT_EQ(backend_->GetClientRect(child), (plat::TRect{0, 0, c.width, c.height}));
  EXPECT_TRUE(RunUntil([&] { return GeometryOf(observer_, child) == Geometry{8, 8, c.xWidth, c.xHeight}; }));
}

// Each dimension is zero once alone and once together with the other, so raising one must not
// disturb the other: 297 by 0 becomes 297 by 1.
INSTANTIATE_TEST_SUITE_P(Sizes, ZeroSizeTest,
                         ::testing::Values(ZeroSizeCase{0, 249, 1, 249}, ZeroSizeCase{297, 0, 297, 1},
                                           ZeroSizeCase{0, 0, 1, 1}));

TEST_F(X11BackendTest, DestroyedWindowsLeaveTheServer) {
  RecordingSink form(*backend_, "form", journal_);
  RecordingSink view(*backend_, "view", journal_);
  const HWND top = CreateTopLevel(form);
  const HWND child = CreateChild(top, view, {0, 0, 100, 100}, plat::CS_OWNDC);
  WaitUntilOnServer(child, top);
  // Only the form is destroyed here; the server removes a window's children along with it.
  backend_->DestroyNativeWindow(top);
  // The check asks whether the form is still a child of the root, and polls because the request
  // may not have reached the server yet.
  EXPECT_TRUE(RunUntil([&] { return !IsChildOf(observer_, top, DefaultRootWindow(observer_)); }));
}

}  // namespace
}  // namespace x11check

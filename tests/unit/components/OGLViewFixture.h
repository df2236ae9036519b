// The fixture of the view's tests: a form owned by the application with one view on it,
// on a fresh testing backend and recording OpenGL, and helpers that drive paints and cut
// the call log into the pieces the tests compare.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "OGLView.h"
#include "TestingEnvironment.h"
#include "platform/Form.h"
#include "platform/testing/CallLog.h"
#include "recording_gl/RecordingGL.h"

namespace ogl::testing {

// Handles that the testing backend gives out in a fresh run: the form's window is made
// first, the view's second; a window's device context is 1000 plus its handle.
inline constexpr plat::HWND kFormWindow = 1;
inline constexpr plat::HWND kViewWindow = 2;
inline constexpr plat::HDC kViewDC = 1002;
inline constexpr plat::HGLRC kFirstContext = 2001;
inline constexpr plat::HPALETTE kFirstPalette = 3001;

class OGLViewTest : public plat::testing::TestingEnvironment {
 protected:
  explicit OGLViewTest(plat::testing::Display display = plat::testing::Display::TrueColor())
      : TestingEnvironment(display), form(new plat::TForm(&application())), view(NewView()) {
    plat::testing::ResetGLState();
    ClearLog();
  }

  // A view on the form, at the place the demo gives its own.
  TOGLView* NewView() {
    auto* created = new TOGLView(form);
    created->SetBounds(8, 8, 297, 249);
    created->SetParent(form);
    return created;
  }

  // Shows the form and dispatches paint requests until `target` has none left.
  void PaintPending(const TOGLView& target) {
    form->Show();
    while (backend().Window(target.WindowHandle())->update.Pending()) backend().ProcessNextMessage();
  }
  void PaintPending() { PaintPending(*view); }

  // The view's window with its context, on the screen, its first paint done; the log is clear.
  void ShowView() {
    PaintPending();
    ClearLog();
  }

  // Asks for one frame and returns every call of its paint request, from "Paint(2)" on.
  std::vector<std::string> Frame() {
    view->Redraw();
    ClearLog();
    PaintPending();
    return log();
  }

  // The entries strictly between the first `from` and the next `to` after it.
  static std::vector<std::string> Between(const std::vector<std::string>& entries, const std::string& from,
                                          const std::string& to) {
    auto begin = std::find(entries.begin(), entries.end(), from);
    EXPECT_NE(begin, entries.end()) << "no entry " << from;
    if (begin == entries.end()) return {};
    ++begin;
    auto end = std::find(begin, entries.end(), to);
    EXPECT_NE(end, entries.end()) << "no entry " << to << " after " << from;
    return {begin, end};
  }

  // The entries after the first `from`, to the end of the log.
  static std::vector<std::string> After(const std::vector<std::string>& entries, const std::string& from) {
    const auto begin = std::find(entries.begin(), entries.end(), from);
    EXPECT_NE(begin, entries.end()) << "no entry " << from;
    if (begin == entries.end()) return {};
    return {begin + 1, entries.end()};
  }

  // The entries that contain any of `parts`, in order.
  static std::vector<std::string> Containing(const std::vector<std::string>& entries,
                                             const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
      if (std::any_of(parts.begin(), parts.end(), [&](const auto& p) { return e.find(p) != std::string::npos; })) {
        out.push_back(e);
      }
    }
    return out;
  }
  static std::vector<std::string> Containing(const std::vector<std::string>& entries, const std::string& part) {
    return Containing(entries, std::vector<std::string>{part});
  }

  // The redraw requests (invalidations without erase) made for `window` since the log was
  // last cleared.
  static int RedrawsOf(plat::HWND window) {
    const std::string entry = "InvalidateRect(" + std::to_string(window) + ", NULL, false)";
    return static_cast<int>(std::count(log().begin(), log().end(), entry));
  }
  int Redraws() const { return RedrawsOf(view->WindowHandle()); }

  plat::TForm* form;
  TOGLView* view;
};

}  // namespace ogl::testing

// A window-system backend that passes every call on to the real one and keeps count of
// what the view's frames and contexts did, for the fault programs that run the demo's
// window on a real X server. After each message it hands control to the scenario.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/Backend.h"

namespace reliability {

// Stands between the view code and a wrapped backend: each override forwards to real_ and returns
// its result unchanged, except ShowMessageBox, which stays here. The overrides that add something
// are defined in ObservedBackend.cpp; they update the counters or run the scenario's step. Handles
// and contexts count only when the real call succeeds, swaps count whatever the outcome. The fault
// program hands ownership to InstallBackend but keeps a plain pointer, through which it compares
// counts between stages and reads the totals before it installs a null backend.
class ObservedBackend final : public plat::Backend {
 public:
  // Takes ownership. The pointer must not be null, because the forwarding overrides dereference it
  // without a check.
  explicit ObservedBackend(std::unique_ptr<plat::Backend> real) : real_(std::move(real)) {}

  // Called after every message that the loop dispatched.
  void SetAfterMessage(std::function<void()> step) { afterMessage_ = std::move(step); }

  // Total over every device context. The zero-height stage compares two readings: 40 before three
  // renders must become 43 after them.
  [[nodiscard]] int Swaps() const { return swaps_; }
  // Looks the handle up without inserting it, so a device context that has not swapped yet gives
  // 0. Callers that want the frames of one stage subtract a reading taken at its start: with 12 at
  // the start, ten frames are reached at 22.
  [[nodiscard]] int SwapsOn(plat::HDC dc) const;
  // Covers wglCreateContext alone; contexts from wglCreateContextAttribsARB pass through
  // uncounted.
  [[nodiscard]] int ContextsCreated() const { return contextsCreated_; }
  [[nodiscard]] int ContextsDeleted() const { return contextsDeleted_; }
  // Must equal DeviceContextsReleased() once the application has ended, or the fault program
  // fails.
  [[nodiscard]] int DeviceContextsTaken() const { return dcsTaken_; }
  [[nodiscard]] int DeviceContextsReleased() const { return dcsReleased_; }
  [[nodiscard]] int MessageBoxes() const { return messageBoxes_; }

  plat::HWND CreateNativeWindow(const plat::WindowParams& params, plat::WindowSink& sink) override {
    return real_->CreateNativeWindow(params, sink);
  }
  void DestroyNativeWindow(plat::HWND window) override { real_->DestroyNativeWindow(window); }
  void ShowNativeWindow(plat::HWND window, bool visible) override { real_->ShowNativeWindow(window, visible); }
  void MoveNativeWindow(plat::HWND window, int x, int y, int width, int height) override {
    real_->MoveNativeWindow(window, x, y, width, height);
  }
  void SetNativeWindowText(plat::HWND window, std::string_view text) override {
    real_->SetNativeWindowText(window, text);
  }
  plat::TRect GetClientRect(plat::HWND window) override { return real_->GetClientRect(window); }
  std::uint32_t GetWindowLongA(plat::HWND window, int index) override { return real_->GetWindowLongA(window, index); }
  std::uint32_t SetWindowLongA(plat::HWND window, int index, std::uint32_t value) override {
    return real_->SetWindowLongA(window, index, value);
  }
  bool InvalidateRect(plat::HWND window, const plat::TRect* rect, bool erase) override {
    return real_->InvalidateRect(window, rect, erase);
  }
  // Left out of the taken count: its counterpart is EndPaint, not ReleaseDC, so counting it would
  // upset the balance of taken and released device contexts.
  plat::HDC BeginPaint(plat::HWND window) override { return real_->BeginPaint(window); }
  void EndPaint(plat::HWND window) override { real_->EndPaint(window); }
  void FillRect(plat::HDC dc, const plat::TRect& rect, plat::TColor rgb) override { real_->FillRect(dc, rect, rgb); }
  // Lets the real backend finish the message first, then runs the step if one is set. A false
  // result skips the step. Since the step runs after the dispatch and not inside a handler, it can
  // resize the view, re-create its window or close the form.
  bool ProcessNextMessage() override;
  void PostQuitMessage(int exitCode) override { real_->PostQuitMessage(exitCode); }
  plat::TimerId SetTimer(plat::TimerSink& sink, unsigned interval) override { return real_->SetTimer(sink, interval); }
  void KillTimer(plat::TimerId timer) override { real_->KillTimer(timer); }
  // Returns at once, so the message loop is not held up waiting for an answer.
  void ShowMessageBox(std::string_view text, std::string_view caption) override;
  plat::HDC GetDC(plat::HWND window) override;
  // Counts only a nonzero result, so a refused release shows up as a difference from the taken
  // count.
  int ReleaseDC(plat::HWND window, plat::HDC dc) override;
  int DescribePixelFormat(plat::HDC dc, int format, unsigned size, plat::PixelFormatDescriptor* descriptor) override {
    return real_->DescribePixelFormat(dc, format, size, descriptor);
  }
  int ChoosePixelFormat(plat::HDC dc, const plat::PixelFormatDescriptor* descriptor) override {
    return real_->ChoosePixelFormat(dc, descriptor);
  }
  bool SetPixelFormat(plat::HDC dc, int format, const plat::PixelFormatDescriptor* descriptor) override {
    return real_->SetPixelFormat(dc, format, descriptor);
  }
  plat::HPALETTE CreatePalette(const plat::LogPalette* palette) override { return real_->CreatePalette(palette); }
  plat::HPALETTE SelectPalette(plat::HDC dc, plat::HPALETTE palette, bool forceBackground) override {
    return real_->SelectPalette(dc, palette, forceBackground);
  }
  unsigned RealizePalette(plat::HDC dc) override { return real_->RealizePalette(dc); }
  bool DeleteObject(plat::HPALETTE object) override { return real_->DeleteObject(object); }
  plat::HGLRC wglCreateContext(plat::HDC dc) override;
  // Counts only a true result. One run expects two deletions, matching two creations: the first
  // window's context and the one made after RecreateWnd.
  bool wglDeleteContext(plat::HGLRC context) override;
  bool wglMakeCurrent(plat::HDC dc, plat::HGLRC context) override { return real_->wglMakeCurrent(dc, context); }
  plat::HGLRC wglGetCurrentContext() override { return real_->wglGetCurrentContext(); }
  // Counts before forwarding and ignores the result, so a failed swap is still a frame that the
  // view tried to show.
  bool SwapBuffers(plat::HDC dc) override;
  plat::TBounds GetWindowBounds(plat::HWND window) override { return real_->GetWindowBounds(window); }
  void SetNativeWindowConstraints(plat::HWND window, plat::TSize minimum, plat::TSize maximum) override {
    real_->SetNativeWindowConstraints(window, minimum, maximum);
  }
  void SetNativeWindowState(plat::HWND window, plat::TWindowState state) override {
    real_->SetNativeWindowState(window, state);
  }
  void SetNativeFullScreen(plat::HWND window, bool fullScreen) override {
    real_->SetNativeFullScreen(window, fullScreen);
  }
  int ScreenResolution() override { return real_->ScreenResolution(); }
  plat::TRect ScreenWorkArea() override { return real_->ScreenWorkArea(); }
  plat::TSize GetMaxDrawableSize(plat::HDC dc, plat::HGLRC context) override {
    return real_->GetMaxDrawableSize(dc, context);
  }
  std::string wglGetExtensionsStringARB(plat::HDC dc) override { return real_->wglGetExtensionsStringARB(dc); }
  bool wglChoosePixelFormatARB(plat::HDC dc, const int* attributes, std::span<int> formats, unsigned& count) override {
    return real_->wglChoosePixelFormatARB(dc, attributes, formats, count);
  }
  bool wglGetPixelFormatAttribivARB(plat::HDC dc, int format, std::span<const int> attributes,
                                    std::span<int> values) override {
    return real_->wglGetPixelFormatAttribivARB(dc, format, attributes, values);
  }
  int GetPixelFormat(plat::HDC dc) override { return real_->GetPixelFormat(dc); }
  plat::HGLRC wglCreateContextAttribsARB(plat::HDC dc, plat::HGLRC share, const int* attributes) override {
    return real_->wglCreateContextAttribsARB(dc, share, attributes);
  }
  bool wglSwapIntervalEXT(int interval) override { return real_->wglSwapIntervalEXT(interval); }
  int wglGetSwapIntervalEXT() override { return real_->wglGetSwapIntervalEXT(); }
  plat::GLProc wglGetProcAddress(const char* name) override { return real_->wglGetProcAddress(name); }
  plat::HDC wglGetCurrentDC() override { return real_->wglGetCurrentDC(); }
  std::string LastErrorText() override { return real_->LastErrorText(); }
  plat::HWND SetCapture(plat::HWND window) override { return real_->SetCapture(window); }
  bool ReleaseCapture() override { return real_->ReleaseCapture(); }
  plat::HWND GetCapture() override { return real_->GetCapture(); }
  plat::HWND SetFocus(plat::HWND window) override { return real_->SetFocus(window); }
  plat::HWND GetFocus() override { return real_->GetFocus(); }
  bool SetNativeWindowCursor(plat::HWND window, int cursor) override {
    return real_->SetNativeWindowCursor(window, cursor);
  }

 private:
  std::unique_ptr<plat::Backend> real_;
  // Empty until SetAfterMessage; tested before use because calling an empty std::function throws.
  // The fault program's step captures its scenario by reference, so the scenario must outlive the
  // message loop.
  std::function<void()> afterMessage_;
  // Keyed by handle value and never erased: the count of a released device context stays readable,
  // and a handle value that comes back continues from its old count.
  std::map<plat::HDC, int> swapsOn_;
  // Equals the sum of the values in swapsOn_, as SwapBuffers raises both together.
  int swaps_ = 0;
  int contextsCreated_ = 0;
  int contextsDeleted_ = 0;
  int dcsTaken_ = 0;
  int dcsReleased_ = 0;
  int messageBoxes_ = 0;
};

}  // namespace reliability

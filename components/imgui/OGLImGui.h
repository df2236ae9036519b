// TOGLImGui: Dear ImGui on a view. It hears the view's input ahead of the camera controller,
// gives ImGui the mouse, the wheel, the keys and the characters, and takes from the others what
// ImGui wants: a press over one of ImGui's windows with its drag and release, a wheel turn
// over them, the keys while ImGui has the keyboard. Everything else goes on to the controller
// and the view's own handlers.
//
// Its frame is the last thing the view draws (after OnPaint and the other scene helpers):
// OnFrame builds the program's ImGui windows, then ImGui's OpenGL 2 renderer draws them in a
// fixed-function view and its OpenGL 3 renderer in a core-profile one. ImGui's text follows the
// form's PixelsPerInch: at 96 ImGui's own 13-pixel font, at any other an outline font
// rasterised at 13 x PixelsPerInch / 96 pixels (its spacing stays the program's style's), and
// ImGui is told the time between its frames.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "ImGuiEvents.h"
#include "ImGuiInput.h"
#include "OGLView.h"
#include "SceneHelper.h"
#include "platform/InputListener.h"

struct ImGuiContext;

namespace ogl {

class TOGLImGui final : public TSceneHelper, public plat::TInputListener {
 public:
  // Called in each of its frames, between ImGui's NewFrame and Render, with ImGui's context
  // current: the program's ImGui:: calls go here.
  using FrameBuilder = std::function<void(TOGLImGui&)>;

  TOGLImGui();
  ~TOGLImGui();
  TOGLImGui(const TOGLImGui&) = delete;
  TOGLImGui& operator=(const TOGLImGui&) = delete;

  // The view it draws on and hears; nullptr at first, and again when the view is destroyed.
  // @{
  [[nodiscard]] TOGLView* View() const { return view_; }
  void SetView(TOGLView* view);
  // @}
  // The program's windows, built each frame (see FrameBuilder); none at first.
  void SetOnFrame(FrameBuilder builder) { onFrame_ = std::move(builder); }
  // ImGui's own context, for a program that sets styles or fonts before the first frame (fonts
  // of its own take the place of the binding's and are scaled by FontGlobalScale instead).
  [[nodiscard]] ImGuiContext* Context() const { return context_; }

  // TSceneHelper
  [[nodiscard]] THelperPlace Place() const override { return THelperPlace::Gui; }
  void DrawHelper(const THelperFrame& frame) override;
  void ContextEnding(TOGLView& view) override;

  // TInputListener
  void MouseDown(plat::TWinControl& view, plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
  void MouseMove(plat::TWinControl& view, plat::TShiftState shift, int x, int y) override;
  void MouseUp(plat::TWinControl& view, plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
  bool MouseWheel(plat::TWinControl& view, plat::TShiftState shift, int delta, plat::TPoint place) override;
  void KeyDown(plat::TWinControl& view, unsigned short& key, plat::TShiftState shift) override;
  void KeyUp(plat::TWinControl& view, unsigned short& key, plat::TShiftState shift) override;
  void KeyPress(plat::TWinControl& view, char32_t& character) override;
  bool TakesPointer(plat::TWinControl& /*view*/) override { return pointerTaken_; }
  [[nodiscard]] bool HearsFirst() const override { return true; }
  void InputControlDestroying(plat::TWinControl& view) override;

 private:
  enum class Renderer : unsigned char { none, openGL2, openGL3 };

  // What ImGui's last frame says of the point (x, y) of the view.
  [[nodiscard]] imgui::PointerWish WishAt(int x, int y) const;
  // Input reaches ImGui through the queue, frame by frame (ImGuiEvents.h).
  // @{
  void FeedPointer(plat::TShiftState shift, int x, int y);
  void FeedModifiers(plat::TShiftState shift);
  void FeedButton(plat::TMouseButton button, bool down);
  void FeedKey(unsigned short key, plat::TShiftState shift, bool down);
  // @}
  // Input changes ImGui's picture only in a frame: one is asked for after each event.
  void AskFrame();
  void StartRenderer(bool coreProfile);
  void StopRenderer();
  void RemakeFontTexture();
  void FollowResolution(float scale);
  void NewFrame();

  ImGuiContext* context_ = nullptr;
  TOGLView* view_ = nullptr;
  FrameBuilder onFrame_;
  Renderer renderer_ = Renderer::none;
  float fontScale_ = 0.0F;     // the scale of the text's last frame, 0 before the first
  bool programFonts_ = false;  // the program gave ImGui fonts of its own before the first frame
  imgui::PointerGate gate_;
  bool pointerTaken_ = false;
  imgui::InputQueue input_;
  unsigned modifiers_ = 0;  // the shift keys last given to the queue
  std::optional<std::chrono::steady_clock::time_point> lastFrame_;
};

}  // namespace ogl

// TOGLImGui's life and its input: ImGui's context, the view it hears, and what of the view's
// input it gives ImGui and takes from the controller.
#include "OGLImGui.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace ogl {

namespace {

// ImGui keeps its current context in a global: every call into it sets ours first.
ImGuiIO& IOOf(ImGuiContext* context) {
  ImGui::SetCurrentContext(context);
  return ImGui::GetIO();
}

}  // namespace

TOGLImGui::TOGLImGui() : context_(ImGui::CreateContext()) {
  ImGuiIO& io = IOOf(context_);
  io.IniFilename = nullptr;  // the program places its windows itself; nothing is left on disk
  for (const auto& [imguiKey, virtualKey] : imgui::KeyMap()) io.KeyMap[imguiKey] = virtualKey;
}

TOGLImGui::~TOGLImGui() {
  SetView(nullptr);
  ImGui::DestroyContext(context_);
}

void TOGLImGui::SetView(TOGLView* view) {
  if (view == view_) return;
  if (view_ != nullptr) {
    // Its renderer's objects live in the old view's context.
    ContextEnding(*view_);
    view_->RemoveSceneHelper(*this);
    view_->RemoveInputListener(*this);
  }
  view_ = view;
  if (view_ != nullptr) {
    view_->AddInputListener(*this);
    view_->AddSceneHelper(*this);
    AskFrame();
  }
}

void TOGLImGui::InputControlDestroying(plat::TWinControl& /*view*/) {
  view_->RemoveSceneHelper(*this);
  view_ = nullptr;
  renderer_ = Renderer::none;
}

// The windows ImGui drew in its last frame; the event itself has not reached it yet.
imgui::PointerWish TOGLImGui::WishAt(int x, int y) const {
  ImGui::SetCurrentContext(context_);
  const ImVec2 point{static_cast<float>(x), static_cast<float>(y)};
  bool over = false;
  for (const ImGuiWindow* window : GImGui->Windows) {
    if (window->Active && !window->Hidden && (window->Flags & ImGuiWindowFlags_NoMouseInputs) == 0 &&
        window->OuterRectClipped.Contains(point)) {
      over = true;
    }
  }
  return {.overWindow = over, .popupOpen = !GImGui->OpenPopupStack.empty()};
}

void TOGLImGui::FeedModifiers(plat::TShiftState shift) {
  ImGuiIO& io = IOOf(context_);
  io.KeyShift = (shift & plat::ssShift) != 0;
  io.KeyCtrl = (shift & plat::ssCtrl) != 0;
  io.KeyAlt = (shift & plat::ssAlt) != 0;
}

void TOGLImGui::FeedPointer(plat::TShiftState shift, int x, int y) {
  FeedModifiers(shift);
  IOOf(context_).MousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
  AskFrame();
}

void TOGLImGui::MouseDown(plat::TWinControl& /*view*/, plat::TMouseButton button, plat::TShiftState shift, int x,
                          int y) {
  pointerTaken_ = gate_.Press(button, WishAt(x, y));
  FeedPointer(shift, x, y);
  const int index = imgui::MouseButtonIndex(button);
  IOOf(context_).MouseDown[index] = true;
  deferredRelease_ &= ~(1U << index);
}

void TOGLImGui::MouseMove(plat::TWinControl& /*view*/, plat::TShiftState shift, int x, int y) {
  pointerTaken_ = gate_.Move();
  FeedPointer(shift, x, y);
}

void TOGLImGui::MouseUp(plat::TWinControl& /*view*/, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  pointerTaken_ = gate_.Release(button);
  FeedPointer(shift, x, y);
  deferredRelease_ |= 1U << imgui::MouseButtonIndex(button);
}

bool TOGLImGui::MouseWheel(plat::TWinControl& /*view*/, plat::TShiftState shift, int delta, plat::TPoint place) {
  const bool taken = imgui::WheelTaken(WishAt(place.X, place.Y));
  if (!taken) return false;
  FeedModifiers(shift);
  constexpr float kNotch = 120.0F;  // the wheel's delta for one notch
  IOOf(context_).MouseWheel += static_cast<float>(delta) / kNotch;
  AskFrame();
  return true;
}

void TOGLImGui::KeyDown(plat::TWinControl& /*view*/, unsigned short& key, plat::TShiftState shift) {
  ImGuiIO& io = IOOf(context_);
  FeedModifiers(shift);
  if (key < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[key] = true;
  AskFrame();
  if (io.WantCaptureKeyboard) key = 0;
}

void TOGLImGui::KeyUp(plat::TWinControl& /*view*/, unsigned short& key, plat::TShiftState shift) {
  ImGuiIO& io = IOOf(context_);
  FeedModifiers(shift);
  // Every release reaches ImGui, so that no key stays down in it.
  if (key < IM_ARRAYSIZE(io.KeysDown)) io.KeysDown[key] = false;
  AskFrame();
  if (io.WantCaptureKeyboard) key = 0;
}

void TOGLImGui::KeyPress(plat::TWinControl& /*view*/, char32_t& character) {
  ImGuiIO& io = IOOf(context_);
  if (!io.WantTextInput) return;
  io.AddInputCharacter(static_cast<unsigned int>(character));
  AskFrame();
  character = 0;
}

void TOGLImGui::AskFrame() {
  if (view_ != nullptr && view_->HandleAllocated()) view_->Invalidate();
}

}  // namespace ogl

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

// The view tells its listeners before its window and context go, so the renderer gives its
// objects back while it can, and a later view starts a renderer of its own.
void TOGLImGui::InputControlDestroying(plat::TWinControl& /*view*/) {
  ContextEnding(*view_);
  view_->RemoveSceneHelper(*this);
  view_ = nullptr;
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

// Only a change of the shift keys is an event of its own.
void TOGLImGui::FeedModifiers(plat::TShiftState shift) {
  unsigned modifiers = 0;
  if ((shift & plat::ssShift) != 0) modifiers |= imgui::kShiftBit;
  if ((shift & plat::ssCtrl) != 0) modifiers |= imgui::kCtrlBit;
  if ((shift & plat::ssAlt) != 0) modifiers |= imgui::kAltBit;
  if (modifiers == modifiers_) return;
  modifiers_ = modifiers;
  input_.Push({.kind = imgui::InputEvent::Kind::modifiers, .code = modifiers});
}

void TOGLImGui::FeedPointer(plat::TShiftState shift, int x, int y) {
  FeedModifiers(shift);
  input_.Push({.kind = imgui::InputEvent::Kind::pointer, .x = static_cast<float>(x), .y = static_cast<float>(y)});
  AskFrame();
}

void TOGLImGui::FeedButton(plat::TMouseButton button, bool down) {
  const auto index = static_cast<unsigned>(imgui::MouseButtonIndex(button));
  input_.Push({.kind = imgui::InputEvent::Kind::button, .code = index, .down = down});
}

void TOGLImGui::FeedKey(unsigned short key, plat::TShiftState shift, bool down) {
  FeedModifiers(shift);
  input_.Push({.kind = imgui::InputEvent::Kind::key, .code = key, .down = down});
  AskFrame();
}

void TOGLImGui::MouseDown(plat::TWinControl& /*view*/, plat::TMouseButton button, plat::TShiftState shift, int x,
                          int y) {
  pointerTaken_ = gate_.Press(button, WishAt(x, y));
  FeedPointer(shift, x, y);
  FeedButton(button, true);
}

void TOGLImGui::MouseMove(plat::TWinControl& /*view*/, plat::TShiftState shift, int x, int y) {
  pointerTaken_ = gate_.Move();
  FeedPointer(shift, x, y);
}

void TOGLImGui::MouseUp(plat::TWinControl& /*view*/, plat::TMouseButton button, plat::TShiftState shift, int x, int y) {
  pointerTaken_ = gate_.Release(button);
  FeedPointer(shift, x, y);
  FeedButton(button, false);
}

bool TOGLImGui::MouseWheel(plat::TWinControl& /*view*/, plat::TShiftState shift, int delta, plat::TPoint place) {
  if (!imgui::WheelTaken(WishAt(place.X, place.Y))) return false;
  FeedModifiers(shift);
  constexpr float kNotch = 120.0F;  // the wheel's delta for one notch
  input_.Push({.kind = imgui::InputEvent::Kind::wheel, .x = static_cast<float>(delta) / kNotch});
  AskFrame();
  return true;
}

// Keys are taken while ImGui's last frame asked for the keyboard; every release reaches ImGui,
// so that no key stays down in it.
void TOGLImGui::KeyDown(plat::TWinControl& /*view*/, unsigned short& key, plat::TShiftState shift) {
  FeedKey(key, shift, true);
  if (IOOf(context_).WantCaptureKeyboard) key = 0;
}

void TOGLImGui::KeyUp(plat::TWinControl& /*view*/, unsigned short& key, plat::TShiftState shift) {
  FeedKey(key, shift, false);
  if (IOOf(context_).WantCaptureKeyboard) key = 0;
}

// ImGui drops the characters of a frame that edits no text.
void TOGLImGui::KeyPress(plat::TWinControl& /*view*/, char32_t& character) {
  input_.Push({.kind = imgui::InputEvent::Kind::character, .code = static_cast<unsigned>(character)});
  AskFrame();
  if (IOOf(context_).WantTextInput) character = 0;
}

void TOGLImGui::AskFrame() {
  if (view_ != nullptr && view_->HandleAllocated()) view_->Invalidate();
}

}  // namespace ogl

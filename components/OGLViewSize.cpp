// TOGLView and its size: the erase that a view with a context leaves out, a new frame for
// every new size, and the largest frame that its rendering context can draw, past which the
// context is given up the readable way instead of drawing into a drawable that the
// implementation cannot hold.
#include <string>

#include "OGLView.h"
#include "platform/Exceptions.h"
#include "platform/WindowSystem.h"

namespace ogl {

void TOGLView::EraseBackground(plat::HDC dc) {
  if (!HasRenderContext()) Inherited::EraseBackground(dc);
}

std::string TOGLView::TooLargeMessage() const {
  return "the view's " + std::to_string(ClientWidth()) + " by " + std::to_string(ClientHeight()) +
         " pixels exceed the largest OpenGL frame, " + std::to_string(maxDrawable_.cx) + " by " +
         std::to_string(maxDrawable_.cy);
}

void TOGLView::CheckDrawableSize() {
  maxDrawable_ = plat::GetMaxDrawableSize(deviceContext_, renderContext_);
  tooLarge_ = ClientWidth() > maxDrawable_.cx || ClientHeight() > maxDrawable_.cy;
  if (!tooLarge_) return;
  throw plat::Exception(TooLargeMessage());
}

void TOGLView::SizeChanged() {
  Inherited::SizeChanged();
  if (IsDesigning() || !HandleAllocated()) return;
  if (HasRenderContext()) {
    // Whatever the window's class asks of the system: a frame of the old size must not stay.
    if (ClientWidth() <= maxDrawable_.cx && ClientHeight() <= maxDrawable_.cy) {
      Redraw();
      return;
    }
    tooLarge_ = true;
    Refused(TooLargeMessage());
    DestroyRenderContext();
  } else if (tooLarge_ && ClientWidth() <= maxDrawable_.cx && ClientHeight() <= maxDrawable_.cy) {
    CreateRenderContext();
  }
}

}  // namespace ogl

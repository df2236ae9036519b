// A key without Ctrl or Alt that the camera controller does not use, so that it reaches the
// form's preview whichever view has the focus.
#include "RedrawRequests.h"

#include <utility>

namespace userprograms {

RedrawRequests::RedrawRequests(plat::TForm& form, std::vector<ogl::TOGLView*> views, unsigned once)
    : views_(std::move(views)) {
  form.SetKeyPreview(true);
  form.SetOnKeyDown(plat::TKeyEvent::Bind<&RedrawRequests::KeyDown>(this));
  if (once == 0) return;
  timer_ = new plat::TTimer(&form);
  timer_->SetInterval(once);
  timer_->SetOnTimer(plat::TNotifyEvent::Bind<&RedrawRequests::Tick>(this));
}

void RedrawRequests::KeyDown(plat::TObject* /*sender*/, unsigned short& key, plat::TShiftState /*shift*/) {
  if (key != 'R') return;
  key = 0;
  RedrawViews();
}

void RedrawRequests::Tick(plat::TObject* /*sender*/) {
  timer_->SetEnabled(false);
  RedrawViews();
}

void RedrawRequests::RedrawViews() {
  for (ogl::TOGLView* view : views_) view->Redraw();
}

}  // namespace userprograms

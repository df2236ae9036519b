// Redraws a form's views on request, without changing anything they show: when the R key
// goes down (the form previews its keys) and, when asked, once on a timer. The tests compare
// the frame drawn again with the one the program showed first.
#pragma once

#include <vector>

#include "OGLView.h"
#include "platform/Event.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace userprograms {

class RedrawRequests {
 public:
  // Takes the form's key preview; `once` > 0 redraws once, `once` ms after start.
  RedrawRequests(plat::TForm& form, std::vector<ogl::TOGLView*> views, unsigned once);

 private:
  void KeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift);
  void Tick(plat::TObject* sender);
  void RedrawViews();

  std::vector<ogl::TOGLView*> views_;
  plat::TTimer* timer_ = nullptr;  // owned by the form
};

}  // namespace userprograms

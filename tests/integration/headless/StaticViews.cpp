// A program with a scene that never changes and no timer: a form built in code with one or
// more views side by side (the count is its one argument), each cleared to a colour of its
// own at a size of its own, so that a capture tells which view it shows.
#include <cstdlib>

#include "OGLView.h"
#include "platform/Application.h"
#include "platform/Form.h"

namespace {

struct ViewLook {
  int width;
  int height;
  plat::TColor color;
};

constexpr ViewLook kLooks[] = {{100, 80, plat::clRed}, {60, 50, plat::clBlue}, {40, 30, plat::clGreen}};

int ViewCount = 1;

class TStaticForm : public plat::TForm {
  PLAT_CLASS(TStaticForm, plat::TForm)

 public:
  explicit TStaticForm(plat::TComponent* owner) : TForm(owner) {
    SetCaption("Static views");
    SetBounds(100, 100, 320, 200);
    int left = 0;
    for (int i = 0; i < ViewCount; ++i) {
      auto* view = new ogl::TOGLView(this);
      view->SetParent(this);
      view->SetBounds(left, 0, kLooks[i].width, kLooks[i].height);
      view->SetBackgroundColor(kLooks[i].color);
      left += kLooks[i].width + 10;
    }
  }
};

PLAT_DEFINE_CLASS(TStaticForm)

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) ViewCount = std::atoi(argv[1]);
  if (ViewCount < 1 || ViewCount > static_cast<int>(std::size(kLooks))) return 2;
  return plat::RunApplication([] {
    TStaticForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}

// A user's program with sixteen views in a grid on one form, each with a camera of its own
// (GridLayout.h); with --share they are all in one ContextGroup. With --capture DIR, once the
// form shows, each view's next frame is saved as DIR/view-N.png, the number of rendering
// contexts the views draw with is printed, and the form closes.
#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "GridLayout.h"
#include "OGLCam.h"
#include "OGLView.h"
#include "UserScene.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

struct GridOptions {
  bool share = false;
  std::string capture;
};

GridOptions& Options() {
  static GridOptions options;
  return options;
}

plat::TColor Background(int view) {
  const userprograms::grid::Colour c = userprograms::grid::BackgroundOf(view);
  return plat::RGB(static_cast<std::uint8_t>(c.red), static_cast<std::uint8_t>(c.green),
                   static_cast<std::uint8_t>(c.blue));
}

bool ReadOptions(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view option(argv[i]);
    if (option == "--share") {
      Options().share = true;
    } else if (option == "--capture" && i + 1 < argc) {
      Options().capture = argv[++i];
    } else {
      std::fprintf(stderr, "usage: %s [--share] [--capture DIR]\n", argv[0]);
      return false;
    }
  }
  return true;
}

}  // namespace

class TGridForm : public plat::TForm {
  PLAT_CLASS(TGridForm, plat::TForm)

 public:
  explicit TGridForm(plat::TComponent* owner) : TForm(owner) {
    namespace grid = userprograms::grid;
    SetCaption("User grid");
    SetBounds(100, 100, grid::kColumns * (grid::kViewWidth + grid::kGap) + 80,
              grid::kRows * (grid::kViewHeight + grid::kGap) + 80);
    for (int i = 0; i < grid::kViews; ++i) views_.push_back(AddView(i));
    if (Options().capture.empty()) return;
    auto* timer = new plat::TTimer(this);
    timer->SetInterval(500);
    timer->SetOnTimer(plat::TNotifyEvent::Bind<&TGridForm::Capture>(this));
  }

 private:
  ogl::TOGLView* AddView(int index) {
    namespace grid = userprograms::grid;
    auto* camera = new ogl::TOGLCamera(this);
    const grid::Offset offset = grid::CameraOffset(index);
    camera->Position()->Set(offset.x, offset.y, grid::kDistance);
    camera->Rotation()->Set(0.0F, 0.0F, 0.0F);
    camera->SetViewAngle(grid::kViewAngle);
    auto* view = new ogl::TOGLView(this);
    view->SetBounds(grid::kGap + (index % grid::kColumns) * (grid::kViewWidth + grid::kGap),
                    grid::kGap + (index / grid::kColumns) * (grid::kViewHeight + grid::kGap), grid::kViewWidth,
                    grid::kViewHeight);
    if (Options().share) view->SetContextGroup("grid");
    view->SetParent(this);
    view->SetBackgroundColor(Background(index));
    view->SetOnPaint(plat::TNotifyEvent::Bind<&TGridForm::ViewPaint>(this));
    view->SetCamera(camera);
    return view;
  }

  void ViewPaint(plat::TObject* /*sender*/) { userprograms::DrawScene(); }

  void Capture(plat::TObject* sender) {
    static_cast<plat::TTimer*>(sender)->SetEnabled(false);
    std::set<plat::HGLRC> contexts;
    for (std::size_t i = 0; i < views_.size(); ++i) {
      views_[i]->SaveFrameToFile(Options().capture + "/view-" + std::to_string(i + 1) + ".png");
      contexts.insert(views_[i]->RenderContext());
    }
    std::printf("contexts %zu\n", contexts.size());
    std::fflush(stdout);
    Close();
  }

  std::vector<ogl::TOGLView*> views_;
};

PLAT_DEFINE_CLASS(TGridForm)

int main(int argc, char** argv) {
  if (!ReadOptions(argc, argv)) return 2;
  return plat::RunApplication([] {
    TGridForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}

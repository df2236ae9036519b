// N views in one form (a grid of 1, 4 or 16), each with a camera of its own that one 10 ms
// timer turns by a degree a tick, so that every view draws a frame each tick; with --share
// every view is in one ContextGroup. After --seconds it prints its figures and closes.
#include <vector>

#include "OGLCam.h"
#include "OGLView.h"
#include "ViewsGrid.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace {

viewsbench::Options& Options() {
  static viewsbench::Options options;
  return options;
}

}  // namespace

class TViewsForm : public plat::TForm {
  PLAT_CLASS(TViewsForm, plat::TForm)

 public:
  explicit TViewsForm(plat::TComponent* owner) : TForm(owner) {
    const int views = Options().views;
    SetCaption("Views");
    SetBounds(0, 0, viewsbench::Columns(views) * viewsbench::kViewWidth + 40,
              viewsbench::Rows(views) * viewsbench::kViewHeight + 60);
    for (int i = 0; i < views; ++i) cameras_.push_back(AddView(i));
    auto* timer = new plat::TTimer(this);
    timer->SetInterval(10);
    timer->SetOnTimer(plat::TNotifyEvent::Bind<&TViewsForm::Tick>(this));
  }

 private:
  ogl::TOGLCamera* AddView(int index) {
    auto* camera = new ogl::TOGLCamera(this);
    camera->SetViewAngle(viewsbench::kViewAngle);
    Place(*camera, index, 0);
    const int columns = viewsbench::Columns(Options().views);
    auto* view = new ogl::TOGLView(this);
    view->SetBounds((index % columns) * viewsbench::kViewWidth, (index / columns) * viewsbench::kViewHeight,
                    viewsbench::kViewWidth, viewsbench::kViewHeight);
    if (Options().share) view->SetContextGroup("views");
    view->SetParent(this);
    const viewsbench::Colour background = viewsbench::Background(index);
    view->SetBackgroundColor(plat::RGB(background.red, background.green, background.blue));
    view->SetOnPaint(plat::TNotifyEvent::Bind<&TViewsForm::ViewPaint>(this));
    view->SetCamera(camera);
    return camera;
  }

  static void Place(ogl::TOGLCamera& camera, int index, long tick) {
    const viewsbench::Pose pose = viewsbench::CameraPose(index, tick);
    camera.Position()->Set(pose.x, pose.y, pose.z);
    camera.Rotation()->Set(0.0F, pose.turn, 0.0F);
  }

  void ViewPaint(plat::TObject* /*sender*/) {
    figures_.Frame();
    viewsbench::DrawCube();
  }

  void Tick(plat::TObject* /*sender*/) {
    if (!started_) {
      started_ = true;
      figures_.Start();
    }
    figures_.Tick();
    for (std::size_t i = 0; i < cameras_.size(); ++i) Place(*cameras_[i], static_cast<int>(i), figures_.Ticks());
    if (static_cast<double>(figures_.Ticks()) < Options().seconds * 100.0) return;
    figures_.Print();
    Close();
  }

  std::vector<ogl::TOGLCamera*> cameras_;
  viewsbench::RunFigures figures_;
  bool started_ = false;
};

PLAT_DEFINE_CLASS(TViewsForm)

int main(int argc, char** argv) {
  if (!viewsbench::ReadOptions(argc, argv, Options(), true)) return 2;
  return plat::RunApplication([] {
    TViewsForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}

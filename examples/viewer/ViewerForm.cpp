// The viewer window's handlers: framing the model, the frame itself, the keys for the drawing
// modes, and the selection by a click.
#include "ViewerForm.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ModelDrawing.h"
#include "OrbitPose.h"
#include "platform/VirtualKeys.h"

namespace viewer {

// FormCreate frames the model held by TheStartup once, and ViewPaint draws it again for each
// frame, so TheStartup.model must be set before the form is created and must outlive its painting.
// The key and timer handlers never touch the model: they change only settings of the view, the
// controller and the turntable timer.
Startup TheStartup;
TViewerForm* ViewerForm = nullptr;

namespace {

// The turntable's step per 10 ms tick, in degrees.
constexpr float kTurntableStep = 0.5F;
// How far, in client pixels on each axis, a release may lie from its press to make a click.
constexpr int kClickSlop = 3;
#if OGL_TEXT_LABELS
// The selection label's colour: cyan, which neither the grey, lit model nor the outline shows.
constexpr plat::TColor kSelectionLabelColor = plat::RGB(0, 255, 255);
#endif

void Put(ogl::TOGLVector& corner, const float (&values)[3]) {
  corner.PutX(values[0]);
  corner.PutY(values[1]);
  corner.PutZ(values[2]);
}

// Half the box's diagonal, the radius of the sphere around it: sides 2, 2 and 1 give 0.5 * 3 =
// 1.5. The floor keeps a model of a single point from making the distance limits, axis length and
// fog depth zero.
float RadiusOf(const Bounds& box) {
  const float dx = box.max[0] - box.min[0];
  const float dy = box.max[1] - box.min[1];
  const float dz = box.max[2] - box.min[2];
  return std::max(0.5F * std::sqrt(dx * dx + dy * dy + dz * dz), 1e-6F);
}

}  // namespace

const plat::ClassInfo& TViewerForm::StaticClass() {
  static constexpr plat::FieldInfo kFields[] = {
      plat::ComponentField<&TViewerForm::View>("View"),
      plat::ComponentField<&TViewerForm::Camera>("Camera"),
      plat::ComponentField<&TViewerForm::Controller>("Controller"),
      plat::ComponentField<&TViewerForm::Outline>("Outline"),
      plat::ComponentField<&TViewerForm::Turntable>("Turntable"),
  };
  static constexpr plat::HandlerInfo kHandlers[] = {
      plat::Handler<&TViewerForm::FormCreate>("FormCreate"),
      plat::Handler<&TViewerForm::ViewPaint>("ViewPaint"),
      plat::Handler<&TViewerForm::TurntableTimer>("TurntableTimer"),
      plat::Handler<&TViewerForm::ViewKeyDown, plat::TKeyEvent>("ViewKeyDown"),
      plat::Handler<&TViewerForm::ViewMouseDown, plat::TMouseEvent>("ViewMouseDown"),
      plat::Handler<&TViewerForm::ViewMouseUp, plat::TMouseEvent>("ViewMouseUp"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TViewerForm>("TViewerForm", {}, kFields, kHandlers);
  return info;
}

void TViewerForm::FormCreate(plat::TObject* /*sender*/) {
  const Model& model = *TheStartup.model;
  SetCaption(CaptionFor(TheStartup.fileName, model, std::nullopt));
  FrameModel();
  Turntable->SetEnabled(TheStartup.orbit);
}

// The whole model in view, the limits, axes and fog scaled to its size; Home comes back here.
void TViewerForm::FrameModel() {
  const Bounds& box = TheStartup.model->Box();
  const float radius = RadiusOf(box);
  Controller->SetMinDistance(radius / 1000.0F);
  Controller->SetMaxDistance(radius * 100.0F);
  ogl::TOGLPosition low;
  ogl::TOGLPosition high;
  Put(low, box.min);
  Put(high, box.max);
  Controller->FitToBounds(low, high);
  Controller->SaveState();
  View->Coordinates()->SetLength(radius);
  ogl::TOGLFog& fog = *View->Fog();
  fog.SetMode(ogl::fmLinear);
  fog.SetStartDepth(0.0F);
  // Linear fog is complete four radii from the eye: with radius 1.5 it ends at depth 6 and is half
  // strength at 3.
  fog.SetEndDepth(4.0F * radius);
  fog.Color()->SetColor(View->BackgroundColor());
}

void TViewerForm::ViewPaint(plat::TObject* /*sender*/) {
  const ogl::TOGLVector& rotation = *Camera->Rotation();
  // AxesOf takes yaw, pitch, roll, hence the order Y, X, Z. Reading the rotation in each paint
  // keeps the headlight on the current line of sight.
  const ogl::orbit::Vec3 forward = ogl::orbit::AxesOf(rotation.Y(), rotation.X(), rotation.Z()).forward;
  SetupHeadlight({static_cast<float>(forward.x), static_cast<float>(forward.y), static_cast<float>(forward.z)});
  DrawModel(*TheStartup.model);
}

// 720 ticks make a full turn.
void TViewerForm::TurntableTimer(plat::TObject* /*sender*/) { Controller->Turn(kTurntableStep, 0.0F); }

void TViewerForm::ViewKeyDown(plat::TObject* /*sender*/, unsigned short& key, plat::TShiftState /*shift*/) {
  switch (key) {
    case 'W':
      View->SetPolygonMode(ogl::pmLine);
      break;
    case 'F':
    case 'S':
      View->SetPolygonMode(ogl::pmFill);
      View->SetShadeModel(key == 'F' ? ogl::smFlat : ogl::smSmooth);
      break;
    case 'X':
      View->Coordinates()->SetVisible(!View->Coordinates()->Visible());
      break;
    case 'G':
      View->Fog()->SetEnabled(!View->Fog()->Enabled());
      break;
    case 'R':
      Controller->Reset();
      break;
    case 'O':
      Turntable->SetEnabled(!Turntable->Enabled());
      break;
    case plat::VK_ESCAPE:
      ShowSelection(std::nullopt);
      break;
    default:
      return;
  }
  key = 0;
}

void TViewerForm::ViewMouseDown(plat::TObject* /*sender*/, plat::TMouseButton button, plat::TShiftState /*shift*/,
                                int x, int y) {
  if (button != plat::mbLeft) return;
  pressX_ = x;
  pressY_ = y;
}

void TViewerForm::ViewMouseUp(plat::TObject* /*sender*/, plat::TMouseButton button, plat::TShiftState /*shift*/, int x,
                              int y) {
  if (button != plat::mbLeft || std::abs(x - pressX_) > kClickSlop || std::abs(y - pressY_) > kClickSlop) return;
  SelectAt(x, y);
}

// The hierarchy is built at the first click, so that opening a model costs what it did.
void TViewerForm::SelectAt(int x, int y) {
  const std::optional<ogl::pick::Ray> ray = View->RayAt(x + 0.5, y + 0.5);
  if (!ray) return;
  const std::optional<ModelSelection::Hit> hit = Selection().MeshAt(*ray);
  if (hit) Outline->Select(hit->box);
  ShowSelection(hit ? std::optional(hit->mesh) : std::nullopt);
}

const ModelSelection& TViewerForm::Selection() {
  if (selection_ == nullptr) selection_ = std::make_unique<ModelSelection>(*TheStartup.model);
  return *selection_;
}

// A mesh of lines or points is not picked, and so is not selected here either.
void TViewerForm::SelectMesh(std::optional<std::size_t> mesh) {
  const std::optional<ogl::pick::Box> box = mesh ? Selection().BoxOf(*mesh) : std::nullopt;
  if (box) Outline->Select(*box);
  ShowSelection(box ? mesh : std::nullopt);
}

void TViewerForm::ShowSelection(std::optional<std::size_t> mesh) {
  selected_ = mesh;
  if (!mesh) Outline->ClearSelection();
  SetCaption(CaptionFor(TheStartup.fileName, *TheStartup.model, mesh));
#if OGL_TEXT_LABELS
  ShowSelectionLabel(mesh ? SelectionText(*TheStartup.model, *mesh) : std::string());
#endif
}

#if OGL_TEXT_LABELS
void TViewerForm::ShowSelectionLabel(const std::string& text) {
  if (selectionLabel_ == nullptr) {
    if (text.empty()) return;
    selectionLabel_ = new ogl::TOGLLabel(this);
    selectionLabel_->SetColor(kSelectionLabelColor);
    selectionLabel_->SetPlacement(ogl::lpClient);
    selectionLabel_->SetX(8.0F);
    selectionLabel_->SetY(8.0F + static_cast<float>(selectionLabel_->PixelSize()));
    selectionLabel_->SetView(View);
  }
  selectionLabel_->SetText(text);
}
#endif

}  // namespace viewer

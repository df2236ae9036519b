// TOGLCameraController: lets a person move a camera about a target with the mouse, the wheel
// and the keyboard: rotate, pan, dolly (to the cursor if asked), within distance and pitch
// limits, with an optional frame-rate independent glide.
//
// The orbit, in the camera's own terms (see OGLCam.h):
// - the camera stands at Target - Distance · forward and looks along forward, so Target is
//   always at the centre of the view;
// - forward = (cos X · sin Y, -sin X, -cos X · cos Y) for the camera's Rotation X (the pitch:
//   positive looks down, from above the target) and Rotation Y (the yaw: positive turns the
//   view to the right, towards +X); the world's +Y is up;
// - Rotation Z (the roll) is left as it is; panning follows the rolled picture.
// The controller writes only the camera's Position, Rotation X and Y, ViewNear and ViewFar
// (ViewNear = Distance / 100, ViewFar = Distance · 100, so that the depth resolution around
// the target stays the same at every distance), so the views redraw through the camera's
// change reports, and only when a value really changes. View repaints on each move even when
// the camera reports to another view (the one bound to it last); for every view on the
// camera to repaint, give each FollowCamera (TOGLView).
//
// When it takes a camera (SetCamera, or the end of reading a description) it turns the
// camera, where it stands, to look at Target; so it does when Target is changed from outside,
// and before the next move when the camera was moved by someone else.
//
// Input: the controller hears View's input itself, through an input listener on the view
// (platform/InputListener.h) that it adds when View is set, in code or by a description, and
// takes off when View changes or either of the two is destroyed. It hears before the view's
// own handlers. A press, a move and a release reach those handlers as well, since the program
// may want them too (to pick, to show where the pointer is); a wheel turn the controller uses
// and a key it uses go no further, neither to the view's OnMouseWheel or OnKeyDown nor to its
// parents; the others go on. The capture during a drag is the class library's: a drag that
// leaves the view goes on turning until the button is released.
//
// Keys reach the view only while it has the keyboard focus. The controller neither gives it
// the focus nor sets its TabStop, which are the program's choices about its whole window: a
// program that wants the keyboard nudges sets the view's TabStop (a press on the view then
// focuses it, and a form that is shown focuses its first control in tab order with TabStop)
// or calls the view's SetFocus.
//
// The entry points MouseDown ... KeyDown take input from elsewhere (a control of the
// program's own, a script), with the class library's arguments, in client pixels of View. A
// program does not call them from the view's handlers: the camera would move twice.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "OGLCam.h"
#include "OGLClass.h"
#include "OGLView.h"
#include "OrbitPose.h"
#include "PickBox.h"
#include "PressTaker.h"
#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/InputListener.h"
#include "platform/Timer.h"

namespace ogl {

// The identifiers of TMouseButton in a description, by ordinal.
// @{
inline constexpr std::string_view kMouseButtonIdentifiers[] = {"mbLeft", "mbRight", "mbMiddle", "mbExtra1", "mbExtra2"};
inline constexpr plat::EnumType kMouseButtonType{"TMouseButton", kMouseButtonIdentifiers};
// @}
// The elements of a TShiftState in a description, bit n for identifier n.
// @{
inline constexpr std::string_view kShiftStateIdentifiers[] = {"ssShift", "ssAlt",    "ssCtrl",  "ssLeft",
                                                              "ssRight", "ssMiddle", "ssDouble"};
inline constexpr plat::EnumType kShiftStateType{"TShiftState", kShiftStateIdentifiers};
// @}
// The shift keys that a binding of the controller names; the other flags of a TShiftState
// are ignored.
inline constexpr plat::TShiftState kModifierKeys = plat::ssShift | plat::ssAlt | plat::ssCtrl;

// A component that moves a camera about a target as a person drives it with the mouse, the
// wheel and the keyboard; see the file's comment for the orbit and for how input reaches it.
// OnChange (of TOGLComponent) reports each change of a setting and each move of the camera.
class OGLSCENE_API TOGLCameraController : public TOGLComponent {
  PLAT_CLASS(TOGLCameraController, TOGLComponent)

 public:
  // A controller owned by `owner`, without a view or a camera, its target at the origin: a
  // left drag rotates, a right drag pans, a middle drag dollies, and it does not glide.
  explicit TOGLCameraController(plat::TComponent* owner);
  ~TOGLCameraController() override;

  // The view whose input the controller hears and whose pixels the entry points take; without
  // one, input is ignored. nullptr at first, and again when the view is destroyed.
  // @{
  [[nodiscard]] TOGLView* View() const { return view_; }
  void SetView(TOGLView* view);
  // @}
  // The camera it moves; nullptr at first, and again when the camera is destroyed.
  // @{
  [[nodiscard]] TOGLCamera* Camera() const { return camera_; }
  // Takes the camera (see the file's comment) and remembers its pose for Reset.
  void SetCamera(TOGLCamera* camera);
  // @}
  // The point the camera turns about, in scene coordinates; during a glide, where it is now.
  // The controller owns it; SetTarget copies `value` in, and the camera turns to it.
  // @{
  [[nodiscard]] TOGLPosition* Target() const { return target_.get(); }
  void SetTarget(const plat::TPersistent* value);
  // @}

  // A drag with the button and exactly these shift keys (Shift, Alt, Ctrl) held rotates,
  // pans or dollies; the first binding that matches wins, in that order. The wheel dollies
  // with ZoomShift held. At first the left, right and middle buttons, with no shift key; the
  // shift setters keep only the Shift, Alt and Ctrl of a shift state.
  // @{
  [[nodiscard]] plat::TMouseButton RotateButton() const { return rotateButton_; }
  void SetRotateButton(plat::TMouseButton value);
  [[nodiscard]] plat::TShiftState RotateShift() const { return rotateShift_; }
  void SetRotateShift(plat::TShiftState value);
  [[nodiscard]] plat::TMouseButton PanButton() const { return panButton_; }
  void SetPanButton(plat::TMouseButton value);
  [[nodiscard]] plat::TShiftState PanShift() const { return panShift_; }
  void SetPanShift(plat::TShiftState value);
  [[nodiscard]] plat::TMouseButton ZoomButton() const { return zoomButton_; }
  void SetZoomButton(plat::TMouseButton value);
  [[nodiscard]] plat::TShiftState ZoomShift() const { return zoomShift_; }
  void SetZoomShift(plat::TShiftState value);
  // @}
  // Dolly towards the point under the cursor (it stays under the cursor) instead of the
  // target; off at first.
  // @{
  [[nodiscard]] bool ZoomToCursor() const { return zoomToCursor_; }
  void SetZoomToCursor(bool value);
  // @}
  // Turn about, and dolly towards, the point under the cursor that the view's last frame drew
  // (TOGLView::PointAt, with the view's KeepDepth on): a rotating drag turns about the point
  // under its press, which keeps its place in the picture; the wheel brings the camera nearer
  // to the point under the cursor by its factor, the point staying under the cursor, and takes
  // the target to the point's depth. Where the frame drew nothing, input works as without it.
  // Off at first.
  // @{
  [[nodiscard]] bool PickPivot() const { return pickPivot_; }
  void SetPickPivot(bool value);
  // @}

  // The distance from the camera to the target stays within these (both > 0), 0.01 to 1000
  // at first; a value not above 0 is ignored. Raising the minimum above the maximum raises
  // the maximum with it, and the other way round.
  // @{
  [[nodiscard]] float MinDistance() const { return minDistance_; }
  void SetMinDistance(float value);
  [[nodiscard]] float MaxDistance() const { return maxDistance_; }
  void SetMaxDistance(float value);
  // @}
  // The pitch stays within these, in degrees from -90 (from below) to 90 (from above), so
  // the camera never turns over a pole; the whole range at first. Values outside are
  // ignored, and the other limit follows as the distance limits do.
  // @{
  [[nodiscard]] float MinPitch() const { return minPitch_; }
  void SetMinPitch(float value);
  [[nodiscard]] float MaxPitch() const { return maxPitch_; }
  void SetMaxPitch(float value);
  // @}

  // The glide: with Damping > 0 (seconds), input sets where the camera is going and the
  // camera follows on a timer, the rest of the way falling to 1/e in each Damping seconds.
  // Time is counted in ticks of DampingInterval milliseconds; the timer runs only while the
  // camera is on its way. Where it stops does not depend on the interval. 0: no glide (the
  // default), and a camera on its way arrives at once. The interval is 10 at first; a
  // negative damping and an interval below 1 are ignored.
  // @{
  [[nodiscard]] float Damping() const { return damping_; }
  void SetDamping(float value);
  [[nodiscard]] int DampingInterval() const { return dampingInterval_; }
  void SetDampingInterval(int value);
  // @}

  // Input, in client pixels of View, ignored without a view and a camera; the view's own
  // input comes here by itself (see the file's comment). MouseDown starts the drag bound to
  // its button and shift keys, unless one is under way; MouseUp with the same button ends it.
  // MouseWheel answers whether it used the wheel; KeyDown sets `key` to 0 for a key it used:
  // arrows rotate (with Shift: pan), + and - dolly, Home resets; with Ctrl or Alt held no key
  // is the controller's, so that the program's shortcuts stay the program's.
  // @{
  void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  void MouseMove(plat::TShiftState shift, int x, int y);
  void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  bool MouseWheel(plat::TShiftState shift, int wheelDelta, plat::TPoint position);
  void KeyDown(unsigned short& key, plat::TShiftState shift);
  // @}

  // Turns about the target as a drag would, by degrees of yaw and pitch (gliding with
  // Damping); a turntable calls it on a timer.
  void Turn(float yaw, float pitch);
  // Turns about the target to this yaw and pitch (within the pitch limits), the shorter way
  // round, gliding with Damping; an orientation gizmo calls it.
  void TurnTo(float yaw, float pitch);
  // Presses on View that a taker uses start no drag; takers are asked in the order added,
  // each once. Adding one twice adds it once.
  // @{
  void AddPressTaker(TPressTaker& taker);
  void RemovePressTaker(TPressTaker& taker);
  // @}
  // Remembers where the camera is going as the pose Reset returns to.
  void SaveState();
  // Puts the camera back to the saved pose at once.
  void Reset();
  // Looks at the centre of the box from the present direction, from the distance at which
  // the box's bounding sphere fills the view (within the distance limits), at once. The box
  // in world coordinates, as picking's `WorldBounds` gives it (PickObject.h), so that the view
  // fits what a pick meets, each object through its own matrix; an empty box leaves the camera
  // where it is.
  // @{
  void FitToBounds(const TOGLVector& min, const TOGLVector& max);
  void FitToBounds(const pick::Box& bounds);
  // @}
  // Whether the camera is still gliding.
  [[nodiscard]] bool Moving() const;

  // Defines the distance and pitch limits as extra values as well, written even when zero,
  // which the property table leaves out.
  void DefineExtraValues(plat::TFiler& filer) override;

 protected:
  // Takes the camera that the description named.
  void Loaded() override;
  // Forgets the camera that is destroyed; the view tells of its end through its listener.
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  enum class Gesture : unsigned char { none, rotate, pan, zoom };
  // Hands the view's input to the entry points (OGLCameraControllerView.cpp).
  class ViewInput final : public plat::TInputListener {
   public:
    explicit ViewInput(TOGLCameraController& controller) : controller_(controller) {}
    void MouseDown(plat::TWinControl& view, plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
    void MouseMove(plat::TWinControl& view, plat::TShiftState shift, int x, int y) override;
    void MouseUp(plat::TWinControl& view, plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
    bool MouseWheel(plat::TWinControl& view, plat::TShiftState shift, int delta, plat::TPoint place) override;
    void KeyDown(plat::TWinControl& view, unsigned short& key, plat::TShiftState shift) override;
    void InputControlDestroying(plat::TWinControl& view) override;

   private:
    TOGLCameraController& controller_;
  };
  // Stops hearing View and forgets it.
  void LeaveView();
  // The view is being destroyed; it forgets the listener itself.
  void ViewDestroying();
  void TakeCamera();
  void AimAtTarget();
  // Aims at the target again when someone else moved the camera since the last write.
  void FollowOutsideChange();
  [[nodiscard]] bool CameraMovedByOthers() const;
  [[nodiscard]] orbit::Pose Clamped(orbit::Pose pose) const;
  [[nodiscard]] orbit::Lens LensOfView() const;
  [[nodiscard]] orbit::EyeAxes GoalAxes() const;
  void SetGoal(const orbit::Pose& goal);
  void JumpTo(const orbit::Pose& pose);
  void DampingTick(plat::TObject* sender);
  void DropWholeTurns();
  bool WriteCamera();
  void RedrawView();
  void TargetChanged(plat::TObject* sender);
  [[nodiscard]] bool CanMove() const;
  [[nodiscard]] Gesture GestureFor(plat::TMouseButton button, plat::TShiftState shift) const;
  void Drag(int dx, int dy);
  void Rotate(double dx, double dy);
  void Pan(double dx, double dy);
  void Dolly(double factor, const plat::TPoint* cursor);
  void DollyTo(double factor, const orbit::Vec3& point);
  template <class T>
  void Update(T& field, T value);

  TOGLView* view_ = nullptr;
  ViewInput viewInput_{*this};  // added to view_ while there is one
  TOGLCamera* camera_ = nullptr;
  std::unique_ptr<TOGLPosition> target_;
  plat::TMouseButton rotateButton_ = plat::mbLeft;
  plat::TShiftState rotateShift_ = 0;
  plat::TMouseButton panButton_ = plat::mbRight;
  plat::TShiftState panShift_ = 0;
  plat::TMouseButton zoomButton_ = plat::mbMiddle;
  plat::TShiftState zoomShift_ = 0;
  bool zoomToCursor_ = false;
  bool pickPivot_ = false;
  float minDistance_ = 0.01F;
  float maxDistance_ = 1000.0F;
  float minPitch_ = -90.0F;
  float maxPitch_ = 90.0F;
  float damping_ = 0.0F;
  int dampingInterval_ = 10;

  std::unique_ptr<plat::TTimer> timer_;
  orbit::Pose current_;
  orbit::Pose goal_;
  orbit::Pose saved_;
  // The camera's position, rotation, ViewNear and ViewFar as last written.
  std::array<float, 8> written_{};
  bool writing_ = false;
  Gesture gesture_ = Gesture::none;
  plat::TMouseButton gestureButton_ = plat::mbLeft;
  plat::TPoint last_;
  plat::TPoint anchor_;
  std::optional<orbit::Vec3> pivot_;  // what a rotating drag with PickPivot turns about
  std::vector<TPressTaker*> pressTakers_;
};

}  // namespace ogl

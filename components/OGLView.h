// TOGLView: the control in which a scene is drawn with OpenGL. It owns a native child window,
// that window's device context, a rendering context made for it and, on palette-managed
// displays, a logical palette, and it draws one complete frame for every paint request. Its
// context format (bits, samples, version and profile, debug output, swap interval, sharing)
// is asked for through properties whose defaults are the request the view has always made.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OGLCam.h"
#include "OGLClass.h"
#include "OGLFormat.h"
#include "PickRay.h"
#include "SceneHelper.h"
#include "platform/ClassInfo.h"
#include "platform/Control.h"
#include "platform/Event.h"
#include "platform/Export.h"
#include "platform/Image.h"
#include "platform/Types.h"

namespace ogl {

struct TSharedContext;  // the context of a ContextGroup (ContextGroups.h)

// How polygons are drawn, on both faces (glPolygonMode).
enum TPolygonMode : unsigned char { pmPoint, pmLine, pmFill };
// Which faces are culled, if any (GL_CULL_FACE, glCullFace).
enum TCullFace : unsigned char { cfNone, cfFront, cfBack };
// Flat or smooth shading (glShadeModel).
enum TShadeModel : unsigned char { smFlat, smSmooth };

// The identifiers of the enumerations in a description, by ordinal.
// @{
inline constexpr std::string_view kPolygonModeIdentifiers[] = {"pmPoint", "pmLine", "pmFill"};
inline constexpr plat::EnumType kPolygonModeType{"TPolygonMode", kPolygonModeIdentifiers};
inline constexpr std::string_view kCullFaceIdentifiers[] = {"cfNone", "cfFront", "cfBack"};
inline constexpr plat::EnumType kCullFaceType{"TCullFace", kCullFaceIdentifiers};
inline constexpr std::string_view kShadeModelIdentifiers[] = {"smFlat", "smSmooth"};
inline constexpr plat::EnumType kShadeModelType{"TShadeModel", kShadeModelIdentifiers};
// @}

// A message of a debug context (GL_KHR_debug): source, type, id, severity (the GL_DEBUG_*
// values) and text. It arrives inside the OpenGL call that caused it.
using TDebugMessageEvent = plat::TEvent<plat::TObject*, unsigned /*source*/, unsigned /*type*/, unsigned /*id*/,
                                        unsigned /*severity*/, std::string_view /*text*/>;

// A 4 x 4 matrix, column-major, as glUniformMatrix4fv takes it without transposing.
using TOGLMatrix = std::array<float, 16>;

// A control that draws a scene with OpenGL through its camera; see the file's comment, and
// TOGLCamera for how the scene is placed.
class OGLSCENE_API TOGLView : public plat::TCustomControl {
  PLAT_CLASS(TOGLView, plat::TCustomControl)

 public:
  // A 400 x 250 view without a camera, owned by `owner`; its window and contexts come when
  // it is first shown or asked to redraw.
  explicit TOGLView(plat::TComponent* owner);
  ~TOGLView() override;

  // The view's device context, rendering context and palette; 0 while it has none.
  // @{
  [[nodiscard]] plat::HDC DeviceContext() const { return deviceContext_; }
  [[nodiscard]] plat::HGLRC RenderContext() const { return renderContext_; }
  [[nodiscard]] plat::HPALETTE Palette() const { return palette_; }
  // @}

  // The owned objects are changed in place; their setters copy another object's values in.
  // The ambient light of the scene, 0x333333 at first (glLightModel).
  // @{
  [[nodiscard]] TOGLColor* ColorAmbient() const { return colorAmbient_.get(); }
  void SetColorAmbient(const plat::TPersistent* value);
  // @}
  // Point, line and polygon smoothing; off at first.
  // @{
  [[nodiscard]] bool Antialiasing() const { return antialiasing_; }
  void SetAntialiasing(bool value);
  // @}
  // The colour every frame is cleared to; black at first.
  // @{
  [[nodiscard]] plat::TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(plat::TColor value);
  // @}
  // The coordinate axes the view draws, hidden at first.
  // @{
  [[nodiscard]] TOGLCoordinates* Coordinates() const { return coordinates_.get(); }
  void SetCoordinates(const plat::TPersistent* value);
  // @}
  // The camera, or nullptr (the default).
  [[nodiscard]] TOGLCamera* Camera() const { return camera_; }
  // Binds the camera's OnChange to this view (replacing its previous listener) and asks
  // for a frame at once. Without a camera (the default) a frame is only cleared to the
  // background colour and swapped: no projection, settings, axes or lights, and OnPaint is
  // never called. See TOGLCamera for how a camera places the scene.
  void SetCamera(TOGLCamera* camera);
  // Whether the view repaints on every change of its camera although it is not the camera's
  // OnChange listener: it joins the camera's followers (TOGLCamera::AddFollower). Off at
  // first, so that only the view bound last hears; several views that show one camera each
  // set it, and every one of them repaints when the camera moves.
  // @{
  [[nodiscard]] bool FollowCamera() const { return followCamera_; }
  void SetFollowCamera(bool value);
  // @}
  // Face culling, cfNone at first.
  // @{
  [[nodiscard]] TCullFace CullFace() const { return cullFace_; }
  void SetCullFace(TCullFace value);
  // @}
  // GL_DITHER, on at first.
  // @{
  [[nodiscard]] bool Dithering() const { return dithering_; }
  void SetDithering(bool value);
  // @}
  // The fog, off at first.
  // @{
  [[nodiscard]] TOGLFog* Fog() const { return fog_.get(); }
  void SetFog(const plat::TPersistent* value);
  // @}
  // GL_LIGHTING while OnPaint draws; off at first. The axes are always drawn unlit.
  // @{
  [[nodiscard]] bool Lighting() const { return lighting_; }
  void SetLighting(bool value);
  // @}
  // The perspective-correction hint, quDontCare at first.
  // @{
  [[nodiscard]] TQuality PerspectiveCorrection() const { return perspectiveCorrection_; }
  void SetPerspectiveCorrection(TQuality value);
  // @}
  // The polygon mode, pmFill at first.
  // @{
  [[nodiscard]] TPolygonMode PolygonMode() const { return polygonMode_; }
  void SetPolygonMode(TPolygonMode value);
  // @}
  // The shading, smSmooth at first.
  // @{
  [[nodiscard]] TShadeModel ShadeModel() const { return shadeModel_; }
  void SetShadeModel(TShadeModel value);
  // @}
  // Called in every frame that has a camera, after the view's own set-up and before the scene
  // helpers and the swap, with the view's rendering context current and the model-view matrix
  // selected.
  // Never called while the view has no camera.
  // @{
  [[nodiscard]] plat::TNotifyEvent OnPaint() const { return onPaint_; }
  void SetOnPaint(plat::TNotifyEvent value) { onPaint_ = value; }
  // @}

  // The context format asked for. The defaults are the view's own request (24 colour and
  // 32 depth bits, double-buffered, no multisampling, the system's default context); a
  // change while the window exists re-creates the window and its context, once. The bits
  // of colour (red, green and blue together), alpha, depth and stencil, the samples (0 for
  // no multisampling), an sRGB-capable buffer, double buffering.
  // @{
  [[nodiscard]] int ColorBits() const { return formatRequest_.ColorBits; }
  void SetColorBits(int value);
  [[nodiscard]] int AlphaBits() const { return formatRequest_.AlphaBits; }
  void SetAlphaBits(int value);
  [[nodiscard]] int DepthBits() const { return formatRequest_.DepthBits; }
  void SetDepthBits(int value);
  [[nodiscard]] int StencilBits() const { return formatRequest_.StencilBits; }
  void SetStencilBits(int value);
  [[nodiscard]] int Samples() const { return formatRequest_.Samples; }
  void SetSamples(int value);
  [[nodiscard]] bool SRGB() const { return formatRequest_.SRGB; }
  void SetSRGB(bool value);
  [[nodiscard]] bool DoubleBuffered() const { return formatRequest_.DoubleBuffered; }
  void SetDoubleBuffered(bool value);
  // @}
  // The OpenGL version, profile and debug flag asked for; 1.0 asks for the system's default
  // context.
  // @{
  [[nodiscard]] int ContextMajor() const { return formatRequest_.ContextMajor; }
  void SetContextMajor(int value);
  [[nodiscard]] int ContextMinor() const { return formatRequest_.ContextMinor; }
  void SetContextMinor(int value);
  [[nodiscard]] TContextProfile ContextProfile() const { return formatRequest_.ContextProfile; }
  void SetContextProfile(TContextProfile value);
  [[nodiscard]] bool DebugContext() const { return formatRequest_.DebugContext; }
  void SetDebugContext(bool value);
  // @}
  // kSwapIntervalNotAsked (the default) leaves the system's own setting; 0 presents at once,
  // 1 waits for the vertical blank, -1 waits unless the frame is late; another value waits
  // that many. A value the system refuses fails the context (RenderContextError says so)
  // unless FormatFallback keeps the system's own.
  // @{
  [[nodiscard]] int SwapInterval() const { return formatRequest_.SwapInterval.value_or(kSwapIntervalNotAsked); }
  void SetSwapInterval(int value);
  // @}
  // The view whose display lists, textures and buffers this one's context shares; its
  // context is made first. Its pixel format should be this view's.
  // @{
  [[nodiscard]] TOGLView* ShareWith() const { return shareWith_; }
  void SetShareWith(TOGLView* value);
  // @}
  // When set, a request that cannot be met is met as nearly as the system can: fewer
  // samples, no sRGB, fewer stencil, alpha and depth bits, a lower version, in the order of
  // NextFallback (FallbackOrder.h). Off, it fails and RenderContextError says what was
  // refused.
  // @{
  [[nodiscard]] bool FormatFallback() const { return formatFallback_; }
  void SetFormatFallback(bool value);
  // @}
  // Views with the same non-empty ContextGroup and equal requests draw with one rendering
  // context, made current on each view's window in turn and left bound from one view to the
  // next; empty (the default) gives the view a context of its own. A view whose request
  // differs from its group's context, or a debug context, or one the system cannot bind to
  // its window, gets its own and reports why as a refusal. Each view hears OnContextCreated
  // when it joins and OnContextDestroying when it leaves; the context goes with the last view.
  // When the context passes to a view from another, everything a frame sets goes back to
  // OpenGL's initial values first (viewport, matrices, what the frame enables); what OnPaint
  // and the context-life handlers set beyond that is seen by every view of the group.
  // @{
  [[nodiscard]] const std::string& ContextGroup() const { return contextGroup_; }
  void SetContextGroup(std::string value);
  // Whether the view draws with its group's context.
  [[nodiscard]] bool SharesContext() const;
  // @}

  // What the system gave, read once per context; all zero without a context.
  TOGLFormat ActualFormat();

  // With the context current: after it was made and before the first frame, and before it
  // goes. What they raise goes to the error report; the context stays. A context-life
  // handler bound after the context exists runs before that context's next frame, once
  // (binding again the handler that ran does not run it again); a later context gets its own
  // call. So a handler bound after SetCamera, which makes the context at once, still runs.
  // @{
  [[nodiscard]] plat::TNotifyEvent OnContextCreated() const { return onContextCreated_; }
  void SetOnContextCreated(plat::TNotifyEvent value) { onContextCreated_ = value; }
  [[nodiscard]] plat::TNotifyEvent OnContextDestroying() const { return onContextDestroying_; }
  void SetOnContextDestroying(plat::TNotifyEvent value) { onContextDestroying_ = value; }
  // @}
  // The messages of a debug context (DebugContext = True).
  // @{
  [[nodiscard]] TDebugMessageEvent OnDebugMessage() const { return onDebugMessage_; }
  void SetOnDebugMessage(TDebugMessageEvent value) { onDebugMessage_ = value; }
  // @}
  // Where the context's debug output arrives: hands the message to OnDebugMessage.
  void DeliverDebugMessage(unsigned source, unsigned type, unsigned id, unsigned severity, std::string_view text);

  // The camera's projection (its turn included, as the frame applies it) and viewing
  // transform for this view's client area, for shaders; identity without a camera.
  // @{
  [[nodiscard]] TOGLMatrix ProjectionMatrix() const;
  [[nodiscard]] TOGLMatrix ViewMatrix() const;
  // @}
  // The ray in world coordinates under client point (x, y), in pixels from the client area's
  // top-left corner, y downwards (a pixel's centre is at +0.5), from the projection and camera
  // the frame draws with: its points land at (x, y) in this view. It starts on the near plane
  // and its direction has unit length. Nothing without a camera, for an empty client area, and
  // where the camera's projection shows no picture (a ViewAngle of 0 or 180, ViewNear equal
  // to ViewFar).
  [[nodiscard]] std::optional<pick::Ray> RayAt(double x, double y) const;
  // With KeepDepth, each frame reads its depth buffer back just before it is presented
  // (glReadPixels of GL_DEPTH_COMPONENT), and PointAt gives the world point drawn at client
  // point (x, y) in the last frame, through that frame's camera: nothing where the frame drew
  // nothing, outside the client area, and before such a frame. Off at first (the frame then
  // reads nothing back); not stored in descriptions.
  // @{
  [[nodiscard]] bool KeepDepth() const { return keepDepth_; }
  void SetKeepDepth(bool value);
  [[nodiscard]] std::optional<pick::Vec3> PointAt(double x, double y) const;
  // @}

  // The scene helpers that name this view (a grid), drawn after OnPaint in the order of their
  // places (SceneHelper.h). A helper adds itself when it is pointed at the view and takes itself
  // off before it goes; adding one twice keeps it once. A view with none draws its frame alone.
  // @{
  void AddSceneHelper(TSceneHelper& helper);
  void RemoveSceneHelper(TSceneHelper& helper);
  // @}

  // The change handler of the owned objects and of the bound camera.
  void PropertyChanged(plat::TObject* sender);
  // Invalidates the whole view without erasing; creates the window when it does not exist.
  void Redraw();

  // Whether the view has a rendering context, and whether it is the current one.
  // @{
  [[nodiscard]] bool HasRenderContext() const;
  [[nodiscard]] bool IsCurrentContext() const;
  // @}
  // Makes the view's context current (true) or releases it (false).
  void Activate(bool makeCurrent);
  // Takes the device context, sets the pixel format and makes the rendering context;
  // false after any failure, with everything it took given back.
  bool CreateRenderContext();
  // Gives back the rendering context, the palette and the device context.
  void DestroyRenderContext();
  // Chooses and sets the double-buffered RGBA pixel format on `dc`.
  void SetupPixelFormat(plat::HDC dc);
  // Builds a palette when the display's pixel format 1 needs one; false when it does not.
  bool SetupPalette();
  // What was refused when the view last lost or failed to make its context ("no pixel format
  // with 4 samples"), empty after a success. The errors that follow from it (SaveFrameToFile)
  // name the view and give this reason; with OGL_REPORT_REFUSALS=1 in the environment each
  // refusal, and each part of a request that FormatFallback gave up, is written as one
  // diagnostic line, "ogl: GL1: no pixel format with 4 samples". By default nothing is shown.
  [[nodiscard]] const std::string& RenderContextError() const { return renderContextError_; }

  // Draws one frame; a derived class may draw its own.
  virtual void Render();
  // The steps of a frame that Render runs, in this order; a derived Render may reuse them.
  // HandlePaint renders when a context exists (not while designing).
  // @{
  void HandlePaint();
  void ApplyCamera();
  void DrawCoordinates();
  void EnableLights();
  void ResetMaterial();
  void ResetColor();
  // @}

  // Asks for a frame, which realizes the view's palette again; returns what the base returns.
  bool PaletteChanged(bool foreground) override;

  // --- Frame capture.
  // Draws the next frame at once, as a paint would (OnPaint included), reads it back just
  // before it is presented and presents it: the picture is what the view shows from then
  // on, its client size, multisampled buffers resolved. Empty when the view has no
  // rendering context or its context could not be made current.
  [[nodiscard]] plat::TRgbaImage CaptureFrame();
  // Saves CaptureFrame as a PNG file; raises Exception when there is no frame or the file
  // cannot be written.
  void SaveFrameToFile(const std::string& path);

  // The largest frame that the context can draw, taken when the context was made; a view
  // that grows past it gives its context up (RenderContextError says why) and makes a new
  // one once it fits again.
  [[nodiscard]] plat::TSize MaxDrawableSize() const { return maxDrawable_; }

 protected:
  // The class library's hooks that the view takes over: a device context of the window's own
  // and clipped children and siblings (CreateParams), the contexts made and given back with
  // the window (WMCreate, WMDestroy), the frame as its paint (Paint), dropping a camera that
  // is destroyed (Notification), no erase while it has a context (with one the frame covers
  // the whole view and an erase would only show between frames; without one the base fills
  // the background), and a new size: a new frame, or no context when it cannot draw that
  // large (SizeChanged).
  // @{
  void EraseBackground(plat::HDC dc) override;
  void SizeChanged() override;
  void CreateParams(plat::TCreateParams& params) override;
  void WMCreate() override;
  void WMDestroy() override;
  void Paint() override;
  void Notification(plat::TComponent* component, plat::TOperation operation) override;
  void Loaded() override;
  // Presents the frame drawn (the buffer swap), read back first while a capture waits for it.
  // A Render of a derived class presents through here for CaptureFrame to see its frames.
  void PresentFrame();
  // @}

 private:
  struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
  };
  // The colours of the X, Y and Z axes.
  using AxisColors = std::array<Rgb, 3>;
  // What the ray under a client point takes from the camera and the client area.
  struct RayCamera {
    pick::Vec3 eye;
    orbit::EyeAxes axes;
    orbit::Lens lens;
    double nearPlane = 0.0;
    double farPlane = 0.0;
  };
  // Nothing where RayAt gives no ray.
  [[nodiscard]] std::optional<RayCamera> CurrentRayCamera() const;
  // Reads the depth of the frame drawn, with its camera, while KeepDepth is on.
  void KeepFrameDepth();

  // The red, green and blue bytes of a colour; the top byte is ignored.
  static Rgb SplitColor(plat::TColor color);
  void DrawAxes(float length, const AxisColors& colors);
  template <class T>
  void Update(T& field, T value);
  template <class T>
  void UpdateFormat(T& field, T value);

  // What the view goes by in messages: its Name, else its class's (OGLViewRefusals.cpp).
  [[nodiscard]] std::string DisplayName() const;
  // Keeps why the context was refused or given up, and reports it (see RenderContextError).
  void Refused(std::string reason);
  // Writes one line for a refusal when the environment asks for it.
  void ReportRefusal(const std::string& reason) const;
  // The steps of CreateRenderContext beyond the default request (OGLViewFormat.cpp).
  [[nodiscard]] bool AsksForDefaultPixelFormat() const;
  [[nodiscard]] bool AsksForDefaultContext() const;
  void SetupRequestedPixelFormat(plat::HDC dc);
  plat::HGLRC MakeRenderContext();
  plat::HGLRC MakeRequestedContext(plat::HGLRC share);
  [[nodiscard]] plat::HGLRC SharedContext();
  // The context of a ContextGroup (OGLViewContextGroup.cpp).
  plat::HGLRC MakeGroupContext();
  [[nodiscard]] std::string JoinRefusal(const TSharedContext& shared);
  plat::HGLRC OwnContext(const std::string& refusal);
  bool LeaveContextGroup();
  void BindSharedContext();
  void ResetFrameState();
  static void ResetFog();
  // What the request needs done with the new context current (OGLViewContextSetup.cpp).
  void SetUpContext();
  void ApplySwapInterval();
  void InstallDebugOutput();
  // The context's events, with the context current (OGLViewEvents.cpp).
  void AnnounceContextCreated();
  // Runs an OnContextCreated bound since the context was made, before the frame.
  void AnnounceLateContextCreated();
  void AnnounceContextDestroying();
  void RenderCoreFrame();
  // The helpers' part of a frame, and the end of the context for them (OGLViewHelpers.cpp).
  void DrawSceneHelpers();
  void EndSceneHelperContexts();
  // Joins or leaves the followers of the camera, as FollowCamera says.
  void FollowCameraChanges(bool follow);
  // Raises, with a readable message, when the view is larger than the context can draw.
  void CheckDrawableSize();
  [[nodiscard]] std::string TooLargeMessage() const;

  plat::HDC deviceContext_;
  plat::HGLRC renderContext_;
  plat::HPALETTE palette_ = 0;
  std::unique_ptr<TOGLColor> colorAmbient_;
  bool antialiasing_;
  plat::TColor backgroundColor_;
  std::unique_ptr<TOGLCoordinates> coordinates_;
  TOGLCamera* camera_;
  bool followCamera_ = false;
  TCullFace cullFace_;
  bool dithering_;
  std::unique_ptr<TOGLFog> fog_;
  bool lighting_;
  TQuality perspectiveCorrection_;
  TPolygonMode polygonMode_;
  TShadeModel shadeModel_;
  plat::TNotifyEvent onPaint_;
  std::string renderContextError_;
  // The format settings, as one request of the type that ActualFormat gives.
  TOGLFormat formatRequest_ = kDefaultFormatRequest;
  TOGLView* shareWith_ = nullptr;
  bool formatFallback_ = false;
  std::string contextGroup_;
  TSharedContext* sharedContext_ = nullptr;  // the group's context this view draws with
  // A format setting changed while a description was read: the window is re-created once,
  // when reading ends.
  bool formatChangedWhileLoading_ = false;
  std::optional<TOGLFormat> actualFormat_;
  plat::TNotifyEvent onContextCreated_;
  plat::TNotifyEvent contextCreatedRan_;  // the OnContextCreated that ran for this context
  plat::TNotifyEvent onContextDestroying_;
  TDebugMessageEvent onDebugMessage_;
  plat::TRgbaImage* capture_ = nullptr;  // the picture CaptureFrame waits for, while it waits
  bool keepDepth_ = false;
  // The last frame's depth, rows from the bottom, and the camera it was drawn with.
  std::vector<float> depth_;
  std::optional<RayCamera> depthCamera_;
  plat::TSize maxDrawable_{};
  bool tooLarge_ = false;                    // the context was given up because the view outgrew it
  std::vector<TSceneHelper*> sceneHelpers_;  // in drawing order
};

}  // namespace ogl

// TOGLView: the control in which a scene is drawn with OpenGL. It owns a native child window,
// that window's device context, a rendering context made for it and, on palette-managed
// displays, a logical palette, and it draws one complete frame for every paint request.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "OGLCam.h"
#include "OGLClass.h"
#include "platform/ClassInfo.h"
#include "platform/Control.h"
#include "platform/Event.h"
#include "platform/Types.h"

namespace ogl {

enum TPolygonMode : unsigned char { pmPoint, pmLine, pmFill };
enum TCullFace : unsigned char { cfNone, cfFront, cfBack };
enum TShadeModel : unsigned char { smFlat, smSmooth };

inline constexpr std::string_view kPolygonModeIdentifiers[] = {"pmPoint", "pmLine", "pmFill"};
inline constexpr plat::EnumType kPolygonModeType{"TPolygonMode", kPolygonModeIdentifiers};
inline constexpr std::string_view kCullFaceIdentifiers[] = {"cfNone", "cfFront", "cfBack"};
inline constexpr plat::EnumType kCullFaceType{"TCullFace", kCullFaceIdentifiers};
inline constexpr std::string_view kShadeModelIdentifiers[] = {"smFlat", "smSmooth"};
inline constexpr plat::EnumType kShadeModelType{"TShadeModel", kShadeModelIdentifiers};

class TOGLView : public plat::TCustomControl {
  PLAT_CLASS(TOGLView, plat::TCustomControl)

 public:
  explicit TOGLView(plat::TComponent* owner);
  ~TOGLView() override;

  [[nodiscard]] plat::HDC DeviceContext() const { return deviceContext_; }
  [[nodiscard]] plat::HGLRC RenderContext() const { return renderContext_; }
  [[nodiscard]] plat::HPALETTE Palette() const { return palette_; }

  // The owned objects are changed in place; their setters copy another object's values in.
  [[nodiscard]] TOGLColor* ColorAmbient() const { return colorAmbient_.get(); }
  void SetColorAmbient(const plat::TPersistent* value);
  [[nodiscard]] bool Antialiasing() const { return antialiasing_; }
  void SetAntialiasing(bool value);
  [[nodiscard]] plat::TColor BackgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(plat::TColor value);
  [[nodiscard]] TOGLCoordinates* Coordinates() const { return coordinates_.get(); }
  void SetCoordinates(const plat::TPersistent* value);
  [[nodiscard]] TOGLCamera* Camera() const { return camera_; }
  // Binds the camera's OnChange to this view (replacing its previous listener) and asks
  // for a frame at once.
  void SetCamera(TOGLCamera* camera);
  [[nodiscard]] TCullFace CullFace() const { return cullFace_; }
  void SetCullFace(TCullFace value);
  [[nodiscard]] bool Dithering() const { return dithering_; }
  void SetDithering(bool value);
  [[nodiscard]] TOGLFog* Fog() const { return fog_.get(); }
  void SetFog(const plat::TPersistent* value);
  [[nodiscard]] bool Lighting() const { return lighting_; }
  void SetLighting(bool value);
  [[nodiscard]] TQuality PerspectiveCorrection() const { return perspectiveCorrection_; }
  void SetPerspectiveCorrection(TQuality value);
  [[nodiscard]] TPolygonMode PolygonMode() const { return polygonMode_; }
  void SetPolygonMode(TPolygonMode value);
  [[nodiscard]] TShadeModel ShadeModel() const { return shadeModel_; }
  void SetShadeModel(TShadeModel value);
  [[nodiscard]] plat::TNotifyEvent OnPaint() const { return onPaint_; }
  void SetOnPaint(plat::TNotifyEvent value) { onPaint_ = value; }

  // The change handler of the owned objects and of the bound camera.
  void PropertyChanged(plat::TObject* sender);
  // Invalidates the whole view without erasing; creates the window when it does not exist.
  void Redraw();

  [[nodiscard]] bool HasRenderContext() const;
  [[nodiscard]] bool IsCurrentContext() const;
  void Activate(bool makeCurrent);
  // Takes the device context, sets the pixel format and makes the rendering context;
  // false after any failure, with everything it took given back.
  bool CreateRenderContext();
  void DestroyRenderContext();
  void SetupPixelFormat(plat::HDC dc);
  // Builds a palette when the display's pixel format 1 needs one; false when it does not.
  bool SetupPalette();
  // The message of the last failed CreateRenderContext, empty after a success.
  [[nodiscard]] const std::string& RenderContextError() const { return renderContextError_; }

  // Draws one frame; a derived class may draw its own.
  virtual void Render();
  void HandlePaint();
  void ApplyCamera();
  void DrawCoordinates();
  void EnableLights();
  void ResetMaterial();
  void ResetColor();

  bool PaletteChanged(bool foreground) override;

  // The largest frame that the context can draw, taken when the context was made; a view
  // that grows past it gives its context up (RenderContextError says why) and makes a new
  // one once it fits again.
  [[nodiscard]] plat::TSize MaxDrawableSize() const { return maxDrawable_; }

 protected:
  // With a rendering context the frame covers the whole view, and an erase would only show
  // between frames; without one the base fills the background.
  void EraseBackground(plat::HDC dc) override;
  void SizeChanged() override;
  void CreateParams(plat::TCreateParams& params) override;
  void WMCreate() override;
  void WMDestroy() override;
  void Paint() override;
  void Notification(plat::TComponent* component, plat::TOperation operation) override;

 private:
  struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
  };
  // The colours of the X, Y and Z axes.
  using AxisColors = std::array<Rgb, 3>;

  // The red, green and blue bytes of a colour; the top byte is ignored.
  static Rgb SplitColor(plat::TColor color);
  void DrawAxes(float length, const AxisColors& colors);
  template <class T>
  void Update(T& field, T value);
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
  TCullFace cullFace_;
  bool dithering_;
  std::unique_ptr<TOGLFog> fog_;
  bool lighting_;
  TQuality perspectiveCorrection_;
  TPolygonMode polygonMode_;
  TShadeModel shadeModel_;
  plat::TNotifyEvent onPaint_;
  std::string renderContextError_;
  plat::TSize maxDrawable_{};
  bool tooLarge_ = false;  // the context was given up because the view outgrew it
};

}  // namespace ogl

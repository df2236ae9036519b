// The demo's main window with one handler that raises, and one whose class has no window
// description. The first two take the class name TForm1, so that the demo's own description
// builds them and binds the replaced handler by its name.
#pragma once

#include "Dif.h"

namespace faults {

inline constexpr const char* kCreateError = "FormCreate could not set up the scene";
inline constexpr const char* kPaintError = "GL1Paint could not draw the scene";

class TRaisingCreateForm1 : public dif::TForm1 {
  PLAT_CLASS(TRaisingCreateForm1, dif::TForm1)

 public:
  explicit TRaisingCreateForm1(plat::TComponent* owner) : TForm1(owner) {}
  void FormCreate(plat::TObject* sender);
};

// Raises on its first frame only, then draws the demo's scene.
class TRaisingPaintForm1 : public dif::TForm1 {
  PLAT_CLASS(TRaisingPaintForm1, dif::TForm1)

 public:
  explicit TRaisingPaintForm1(plat::TComponent* owner) : TForm1(owner) {}
  void GL1Paint(plat::TObject* sender);

 private:
  bool raised_ = false;
};

// Read from its description, as the demo's form is, but none is registered under its name.
class TUndescribedForm1 : public dif::TForm1 {
  PLAT_CLASS(TUndescribedForm1, dif::TForm1)

 public:
  explicit TUndescribedForm1(plat::TComponent* owner) : TForm1(owner) {}
};

}  // namespace faults

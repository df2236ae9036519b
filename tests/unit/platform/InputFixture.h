// The input tests' fixture: a shown form with two controls that can take the focus, handlers
// that write what they hear into one journal, and a pump that delivers what a test injected.
#pragma once

#include <string>
#include <vector>

#include "TestingEnvironment.h"
#include "platform/Control.h"
#include "platform/Form.h"

namespace input_testing {

using Journal = std::vector<std::string>;

std::string ShiftText(plat::TShiftState shift);

// Handlers for every input event of a control, each writing "Name.Event(arguments)".
class Recorder {
 public:
  explicit Recorder(Journal& journal) : journal_(journal) {}

  // Binds every input event of `control` to this recorder.
  void Listen(plat::TWinControl& control);

  void Click(plat::TObject* sender) { Add(sender, "Click"); }
  void DblClick(plat::TObject* sender) { Add(sender, "DblClick"); }
  void MouseDown(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  void MouseUp(plat::TObject* sender, plat::TMouseButton button, plat::TShiftState shift, int x, int y);
  void MouseMove(plat::TObject* sender, plat::TShiftState shift, int x, int y);
  void MouseWheel(plat::TObject* sender, plat::TShiftState shift, int delta, plat::TPoint place, bool& handled);
  void MouseWheelHorz(plat::TObject* sender, plat::TShiftState shift, int delta, plat::TPoint place, bool& handled);
  void MouseEnter(plat::TObject* sender) { Add(sender, "MouseEnter"); }
  void MouseLeave(plat::TObject* sender) { Add(sender, "MouseLeave"); }
  void Enter(plat::TObject* sender) { Add(sender, "Enter"); }
  void Exit(plat::TObject* sender) { Add(sender, "Exit"); }
  void KeyDown(plat::TObject* sender, unsigned short& key, plat::TShiftState shift);
  void KeyUp(plat::TObject* sender, unsigned short& key, plat::TShiftState shift);
  void KeyPress(plat::TObject* sender, char32_t& key);

  // What the handlers do besides writing: mark the wheel handled, swallow keys.
  bool handlesWheel = false;
  unsigned short swallowsKey = 0;
  char32_t swallowsCharacter = 0;

 private:
  void Add(plat::TObject* sender, const std::string& what);

  Journal& journal_;
};

class InputFixture : public plat::testing::TestingEnvironment {
 protected:
  InputFixture();

  // Runs the loop until everything that was injected, and the paints it asked for, is delivered.
  void Pump();
  plat::TCustomControl* AddControl(const std::string& name, int left, int top, bool tabStop);
  // The handlers' entries of one kind ("MouseDown", "Enter", ...), in order.
  [[nodiscard]] Journal Only(const std::string& kind) const;

  Journal journal;
  Recorder recorder{journal};
  plat::TForm* form;
  plat::TCustomControl* first;
  plat::TCustomControl* second;
};

}  // namespace input_testing

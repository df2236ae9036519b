// The demo program: masks the floating-point exceptions, builds the main window from its
// description and runs the message loop until the window is closed.
#include "Dif.h"
#include "platform/Application.h"
#include "platform/Fpu.h"

int main() {
  return plat::RunApplication([] {
    plat::Set8087CW(0x133F);
    plat::Application->Initialize();
    plat::Application->CreateForm(dif::Form1);
    plat::Application->Run();
  });
}

// The core-profile example: builds its window from the description and runs until closed.
#include "CoreTriangle.h"
#include "platform/Application.h"
#include "platform/Fpu.h"

int main() {
  return plat::RunApplication([] {
    plat::Set8087CW(0x133F);
    plat::Application->Initialize();
    plat::Application->CreateForm(example::CoreForm);
    plat::Application->Run();
  });
}

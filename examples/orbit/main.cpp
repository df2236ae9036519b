// The orbit example: a window built in code, run until it is closed.
#include "OrbitForm.h"
#include "platform/Application.h"

int main() {
  return plat::RunApplication([] {
    TOrbitForm* form = nullptr;
    plat::Application->CreateForm(form);
    plat::Application->Run();
  });
}

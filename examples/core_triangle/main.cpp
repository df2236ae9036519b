// The core-profile example: builds its window from the description and runs until closed.
// A view whose context was refused would show a blank window: the example says why instead
// (the error report: one line on standard error and a message box) and ends with status 1.
#include "CoreTriangle.h"
#include "platform/Application.h"
#include "platform/Exceptions.h"
#include "platform/Fpu.h"

int main() {
  return plat::RunApplication([] {
    plat::Set8087CW(0x133F);
    plat::Application->Initialize();
    plat::Application->CreateForm(example::CoreForm);
    ogl::TOGLView* view = example::CoreForm->View;
    view->HandleNeeded();
    if (!view->HasRenderContext()) {
      throw plat::Exception("no OpenGL 3.3 core context with 4 samples here: " + view->RenderContextError());
    }
    plat::Application->Run();
  });
}

// A GUI-subsystem program whose start-up fails: its error has to reach the user without a
// console, in the message box, and standard error when the program has one.
#include "platform/Application.h"
#include "platform/Exceptions.h"

int main() {
  return plat::RunApplication([] { throw plat::Exception("start-up failed on purpose"); });
}

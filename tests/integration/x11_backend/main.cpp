// Entry of the X11 backend check. Besides the tests, the program can play a client whose
// connection to the server gets cut, which one test starts as a separate process.
#include <gtest/gtest.h>

#include <string_view>

#include "LosingClient.h"

// Last: X11 macros break GoogleTest when they come first.
#include <X11/Xlib.h>

#include "XlibEntries.h"

int main(int argc, char** argv) {
  // Helper threads of the tests open connections of their own.
  XInitThreads();
  // The tests that include the backend's headers call Xlib through its table, also before
  // any backend has opened it.
  plat::x11::LoadXlib();
  if (argc == 2 && std::string_view(argv[1]) == x11check::kLosingClientArgument) return x11check::RunLosingClient();
  x11check::SetProgramPath(argv[0]);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

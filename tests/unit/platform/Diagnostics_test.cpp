// The diagnostic channel: every line behind the one prefix, and the error report's echo.
#include "platform/Diagnostics.h"

#include <gtest/gtest.h>

#include <string>

#include "TestingEnvironment.h"
#include "platform/Exceptions.h"

namespace {

// Captures standard error around plat::WriteDiagnostic and around the application's ShowException
// and compares the exact text. The testing environment supplies the application and a backend that
// keeps the text of message boxes for the test to read.
class DiagnosticsTest : public plat::testing::TestingEnvironment {};

TEST_F(DiagnosticsTest, EveryLineGetsThePrefix) {
  struct Case {
    const char* message;
    const char* written;
  };
  // A newline at the end closes the line already begun, so no bare prefix follows it.
  for (const Case& c : {Case{"one line", "ogl: one line\n"}, Case{"two\nlines", "ogl: two\nogl: lines\n"},
                        Case{"ends in a newline\n", "ogl: ends in a newline\n"}, Case{"", "ogl: \n"}}) {
    ::testing::internal::CaptureStderr();
    plat::WriteDiagnostic(c.message);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.written);
  }
}

TEST_F(DiagnosticsTest, TheErrorReportWritesItsTextOnceAndShowsTheBox) {
  ::testing::internal::CaptureStderr();
  application().ShowException(plat::Exception("Division by zero.\nIn Timer1Timer."));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "ogl: Division by zero.\nogl: In Timer1Timer.\n");
  // The box gets the text whole and without prefixes; only the echo is split into lines.
  EXPECT_EQ(backend().MessageBoxes(), (std::vector<std::string>{"Division by zero.\nIn Timer1Timer."}));
}

}  // namespace

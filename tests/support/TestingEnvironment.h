// A test fixture that installs a fresh testing backend and application object, and clears
// the call log, for each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/Application.h"
#include "platform/testing/CallLog.h"
#include "platform/testing/TestingBackend.h"

namespace plat::testing {

// Installs the backend before creating the application and takes them down in reverse, so the
// application does not outlast its backend. The log is cleared at the end of construction, so a
// test starts without entries from the setup.
class TestingEnvironment : public ::testing::Test {
 protected:
  explicit TestingEnvironment(Display display = Display::TrueColor()) {
    auto owned = std::make_unique<TestingBackend>(display);
    // Taken before the move, which leaves owned null.
    backend_ = owned.get();
    InstallBackend(std::move(owned));
    application_ = new TApplication();
    CallLog::Instance().SetRecording(true);
    CallLog::Instance().Clear();
  }
  ~TestingEnvironment() override {
    Free(application_);
    InstallBackend(nullptr);
    // A test may have switched recording off, and the log is shared by all fixtures, so it is
    // switched on again and emptied.
    CallLog::Instance().SetRecording(true);
    CallLog::Instance().Clear();
  }

  TestingBackend& backend() { return *backend_; }
  TApplication& application() { return *application_; }
  static const std::vector<std::string>& log() { return CallLog::Instance().Entries(); }
  static void ClearLog() { CallLog::Instance().Clear(); }

 private:
  TestingBackend* backend_ = nullptr;
  TApplication* application_ = nullptr;
};

}  // namespace plat::testing

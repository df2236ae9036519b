// TApplication and the program frame around it: building forms, the loop, the error report.
#include "platform/Application.h"

#include <cctype>
#include <string>

#include "Interruption.h"
#include "platform/Backend.h"
#include "platform/Description.h"
#include "platform/Diagnostics.h"
#include "platform/Exceptions.h"
#include "platform/Form.h"

namespace plat {

// Carries a program from start-up to exit: RunApplicationWith makes sure of a backend, creates an
// application object, runs the given body and frees the object, turning an exception that escapes
// the body into a message and status 1. BuildForm fills a form from its description, and Run
// handles messages until the backend reports the end. The first form to get through its OnCreate
// becomes the main form, which Run shows first.
TApplication* Application = nullptr;

const ClassInfo& TApplication::StaticClass() {
  static const ClassInfo info = DescribeClass<TApplication>("TApplication", {});
  return info;
}

TApplication::TApplication() : TComponent(nullptr) {
  if (Application == nullptr) Application = this;
}

TApplication::~TApplication() {
  // The forms go first, last created first, while the application object still answers.
  while (!Components().empty()) Free(Components().back());
  if (Application == this) Application = nullptr;
}

void TApplication::BuildForm(TForm& form) {
  try {
    std::string resource(form.ClassType().name);
    for (char& c : resource) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A form built in code has no description; one that is read from its own must have it.
    const auto text = FindDescription(resource);
    if (text) {
      ReadDescription(form, *text, resource);
    } else if (form.ClassType().readFromDescription) {
      throw EReadError("Resource " + resource + " not found");
    } else {
      // What reading a description does at its end, for the form its constructor built.
      form.ScaleToScreen();
    }
    CallHandler([&form] {
      if (form.onCreate_.Assigned()) form.onCreate_(&form);
    });
    if (mainForm_ == nullptr) {
      mainForm_ = &form;
      form.HandleNeeded();
    }
  } catch (...) {
    Free(&form);
    throw;
  }
}

void TApplication::Run() {
  if (showMainForm_ && mainForm_ != nullptr) mainForm_->Show();
  Backend& backend = CurrentBackend();
  while (!terminated_) {
    if (!backend.ProcessNextMessage()) terminated_ = true;
  }
}

int TApplication::MessageDescriptor() const { return CurrentBackend().ConnectionDescriptor(); }

int TApplication::MessageTimeout() { return terminated_ ? 0 : CurrentBackend().PrepareToWait(); }

void TApplication::ProcessMessages() {
  if (!terminated_ && !CurrentBackend().DispatchPendingMessages()) terminated_ = true;
}

// Only posts the request: the calling code runs on, and Run stops later, when ProcessNextMessage
// returns false.
void TApplication::Terminate() { CurrentBackend().PostQuitMessage(0); }

// Must be called inside a catch block: the bare rethrow recovers the exception's type, and with no
// exception in flight it would end the program.
void TApplication::HandleException() {
  try {
    throw;
  } catch (const std::exception& error) {
    ShowException(error);
  } catch (...) {
    ShowException(Exception("Unknown error"));
  }
}

void TApplication::ShowException(const std::exception& error) {
  WriteDiagnostic(error.what());
  CurrentBackend().ShowMessageBox(error.what(), "Error");
}

void TApplication::Notification(TComponent* component, TOperation operation) {
  Inherited::Notification(component, operation);
  if (operation == TOperation::opRemove && component == mainForm_) mainForm_ = nullptr;
}

int RunApplicationWith(std::unique_ptr<Backend> (*createBackend)(), void (*body)()) {
  ReportInterruptions();
  try {
    if (!BackendInstalled()) InstallBackend(createBackend());
  } catch (const std::exception& error) {
    // With no backend there is no message box, so this failure goes to the diagnostics alone.
    WriteDiagnostic(error.what());
    return 1;
  }
  int status = 0;
  auto* application = new TApplication();
  try {
    body();
  } catch (...) {
    application->HandleException();
    status = 1;
  }
  Free(application);
  return status;
}

}  // namespace plat

// TApplication: creates forms through their descriptions, runs the message loop, reports
// errors that escape handlers, and destroys its forms at exit.
#pragma once

#include <exception>
#include <memory>

#include "platform/Component.h"
#include "platform/Export.h"

namespace plat {

class Backend;
class TForm;
// The window system's own backend, picked from those the program was built with (see
// platform/Backend.h).
OGLSCENE_API std::unique_ptr<Backend> CreateSystemBackend();

// The program's application object (Application): its forms, its message loop and its error
// report. RunApplication makes it; a program does not.
class OGLSCENE_API TApplication : public TComponent {
  PLAT_CLASS(TApplication, TComponent)

 public:
  TApplication();
  ~TApplication() override;

  // The start-up hook step; no hook is registered, so it changes nothing.
  void Initialize() {}

  // Creates a form of class T: allocates it, sets `reference`, applies the description
  // registered under the class name in capitals, calls OnCreate and makes the first form the
  // main form. A form without a description keeps what its constructor built, scaled to the
  // screen's resolution as a description's would be (TForm::Scaled), unless its class is
  // marked kReadFromDescription: then "Resource NAME not found" is raised. On an
  // error the reference is cleared, the half-built form destroyed and the error raised again.
  template <class T>
  void CreateForm(T*& reference) {
    T* form = new T(this);
    reference = form;
    try {
      BuildForm(*form);
    } catch (...) {
      reference = nullptr;
      throw;
    }
  }

  // Shows the main form and dispatches messages until the quit request.
  void Run();
  // Asks the loop to end after the messages already queued.
  void Terminate();
  // --- Inside another toolkit's loop, in place of Run: the host watches MessageDescriptor,
  // waits at most MessageTimeout, then calls ProcessMessages, until Terminated. The host
  // shows the main form itself. Raise Exception where the window system's loop cannot be
  // driven so (Wayland, so far). A Win32 host's own message loop dispatches ours already.

  // The descriptor that becomes readable when the window system has news (X11: the X
  // connection); -1 when there is none to watch, and MessageTimeout alone bounds the wait
  // (Win32: the host waits on the thread's message queue, which our ticks come through).
  [[nodiscard]] int MessageDescriptor() const;
  // Sends what the program asked of the window system and gives how long the host may wait,
  // in milliseconds: 0 when a message is pending, the time to the next timer tick, or -1
  // when only news on the descriptor can bring one.
  [[nodiscard]] int MessageTimeout();
  // Dispatches what is pending, in Run's order, without waiting; after the quit request
  // (the main form closed, Terminate) Terminated is true.
  void ProcessMessages();

  // Whether the loop has ended or is ending.
  [[nodiscard]] bool Terminated() const { return terminated_; }
  // The first form created, whose close ends the program; nullptr before it and after it.
  [[nodiscard]] TForm* MainForm() const { return mainForm_; }
  // Whether Run shows the main form first; true at first.
  // @{
  [[nodiscard]] bool ShowMainForm() const { return showMainForm_; }
  void SetShowMainForm(bool value) { showMainForm_ = value; }
  // @}

  // The error report for the exception being handled: its text on standard error (through
  // WriteDiagnostic) and in a message box, then the program goes on.
  void HandleException();
  // Shows `error`'s message in a message box captioned "Error".
  void ShowException(const std::exception& error);

 protected:
  // Forgets the main form when it is destroyed.
  void Notification(TComponent* component, TOperation operation) override;

 private:
  void BuildForm(TForm& form);

  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
  bool showMainForm_ = true;
};

// The application object; it exists while RunApplication runs.
extern OGLSCENE_API TApplication* Application;

// Runs a program: installs the backend that `createBackend` makes unless one is installed,
// creates the application object, runs `body`, reports an error that escapes it, destroys
// the application with its forms and returns the exit status: 0, or 1 after an unhandled
// error. A backend that cannot start (no display) ends it with status 1 and a diagnostic.
OGLSCENE_API int RunApplicationWith(std::unique_ptr<Backend> (*createBackend)(), void (*body)());

// RunApplicationWith the window system's own backend. Inline, so that the reference to the
// backend library comes from the program and not from the class library.
inline int RunApplication(void (*body)()) { return RunApplicationWith(&CreateSystemBackend, body); }

// Calls `handler` and sends whatever it raises to the error report. Every entry from the
// window system into a handler goes through here.
template <class F>
void CallHandler(F&& handler) {
  try {
    handler();
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException();
  }
}

}  // namespace plat

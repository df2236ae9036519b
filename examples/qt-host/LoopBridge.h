// Drives the application's message loop from Qt's: a socket notifier on the window
// system's descriptor, and before Qt sleeps a timer for the next tick (or at once, for what
// is pending); once the application has ended it quits Qt's loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

class LoopBridge : public QObject {
 public:
  LoopBridge();

 private:
  // Qt is about to sleep: our requests go out, and the timer covers the wait we allow.
  void Schedule();
  void Dispatch();

  QSocketNotifier notifier_;
  QTimer timer_;
};

// The bridge of LoopBridge.h.
#include "LoopBridge.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include "platform/Application.h"

LoopBridge::LoopBridge() : notifier_(plat::Application->MessageDescriptor(), QSocketNotifier::Read) {
  connect(&notifier_, &QSocketNotifier::activated, this, &LoopBridge::Dispatch);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &LoopBridge::Dispatch);
  connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, &LoopBridge::Schedule);
}

void LoopBridge::Schedule() {
  const int wait = plat::Application->MessageTimeout();
  if (wait < 0) {
    timer_.stop();
  } else {
    timer_.start(wait);
  }
}

// What a handler raises is reported inside ProcessMessages; nothing may unwind through Qt.
void LoopBridge::Dispatch() {
  try {
    plat::Application->ProcessMessages();
  } catch (...) {
    plat::Application->HandleException();
  }
  if (plat::Application->Terminated()) QCoreApplication::quit();
}

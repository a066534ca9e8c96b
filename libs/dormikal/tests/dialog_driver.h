#pragma once
// Test support for the logon windows: answers modal dialogs as a user would
// and points the registry at a private file.

#include <QApplication>
#include <QTimer>
#include <memory>
#include <cstdlib>
#include <functional>
#include <string>

#include "testing/temp_folder.h"

namespace dormikal::testing {

// Runs `act` on the next modal dialog of type T once it shows; gives up after a few seconds.
template <class T>
void WhenShown(std::function<void(T&)> act) {
  auto* timer = new QTimer;
  auto ticks = std::make_shared<int>(0);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
    T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    if (!dialog && ++*ticks < 500) return;
    timer->stop();
    timer->deleteLater();
    if (dialog) act(*dialog);
  });
  timer->start();
}

// The registry of this test: a file of its own, removed with the test.
class PrivateRegistry {
 public:
  PrivateRegistry() { ::setenv("VELCOR_REGISTRY_FILE", (folder_ / "registry").c_str(), 1); }
  ~PrivateRegistry() { ::unsetenv("VELCOR_REGISTRY_FILE"); }
  PrivateRegistry(const PrivateRegistry&) = delete;
  PrivateRegistry& operator=(const PrivateRegistry&) = delete;

 private:
  velcor::testing::TempFolder folder_{"dormikal-registry"};
};

}  // namespace dormikal::testing

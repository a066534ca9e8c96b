#include "tools/rovalin/progress_window.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>

namespace rovalin {

ProgressWindow::ProgressWindow() : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("OptimizerProgress"));
  setFixedSize(287, 88);
  auto* running = new QLabel(QStringLiteral("Optimizer is running..."), this);
  running->setAlignment(Qt::AlignCenter);
  running->setGeometry(10, 26, 267, 14);
  auto* patience = new QLabel(QStringLiteral("Can take several time to find the solution. Be patient..."), this);
  patience->setGeometry(22, 49, 255, 14);
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

}  // namespace rovalin

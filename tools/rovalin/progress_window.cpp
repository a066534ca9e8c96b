#include "tools/rovalin/progress_window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/stop_request.h"

namespace rovalin {

ProgressWindow::ProgressWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("OptimizerProgress"));
  setFixedSize(287, 134);
  auto* running = new QLabel(QStringLiteral("Optimizer is running..."), this);
  running->setAlignment(Qt::AlignCenter);
  running->setGeometry(10, 26, 267, 14);
  auto* patience = new QLabel(QStringLiteral("Can take several time to find the solution. Be patient..."), this);
  patience->setGeometry(22, 49, 255, 14);
  Progress = new QLabel(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setAlignment(Qt::AlignCenter);
  Progress->setGeometry(10, 72, 267, 14);
  StopButton = new QPushButton(QStringLiteral("&Stop"), this);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  StopButton->setToolTip(QStringLiteral("Stop the optimizer: nothing is listed"));
  StopButton->setGeometry(106, 97, 75, 25);
  connect(StopButton, &QPushButton::clicked, this, [this] {
    RequestStop();
    StopButton->setEnabled(false);
    Progress->setText(QStringLiteral("Stopping..."));
  });
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void ProgressWindow::ShowProgress(long long rated, long long total) {
  if (StopButton->isEnabled() && total > 0)
    Progress->setText(QStringLiteral("Rated %1 of %2 configurations")
                          .arg(QString::fromStdString(CountText(static_cast<double>(rated))))
                          .arg(QString::fromStdString(CountText(static_cast<double>(total)))));
  QCoreApplication::processEvents();
}

}  // namespace rovalin

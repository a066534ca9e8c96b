/*
 * Builds the fixed-size dialog of a run and keeps its count line current. ShowProgress both sets
 * the text and lets Qt deliver waiting events, which is how a click reaches the button's handler
 * during a run. That handler only records the request through RequestStop, and the disabled button
 * then marks that a stop is under way.
 */
#include "tools/rovalin/progress_window.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/stop_request.h"

namespace rovalin {

ProgressWindow::ProgressWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("OptimizerProgress"));
  // Laid out to its texts, so none is cut whatever the font.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 18, 16, 12);
  auto* running = new QLabel(QStringLiteral("Optimizer is running..."), this);
  running->setAlignment(Qt::AlignCenter);
  layout->addWidget(running);
  layout->addWidget(new QLabel(QStringLiteral("Can take several time to find the solution. Be patient..."), this));
  Progress = new QLabel(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setAlignment(Qt::AlignCenter);
  layout->addWidget(Progress);
  StopButton = new QPushButton(QStringLiteral("&Stop"), this);
  StopButton->setObjectName(QStringLiteral("StopButton"));
  StopButton->setToolTip(QStringLiteral("Stop the optimizer: nothing is listed"));
  layout->addWidget(StopButton, 0, Qt::AlignHCenter);
  connect(StopButton, &QPushButton::clicked, this, [this] {
    RequestStop();
    StopButton->setEnabled(false);
    Progress->setText(QStringLiteral("Stopping..."));
  });
  // Room for the longest count line from the start, so the window keeps its size.
  Progress->setMinimumWidth(Progress->fontMetrics().horizontalAdvance(
      QStringLiteral("Rated 3 000 000 of 3 000 000 configurations")));
  // Comes after the minimum width is set, because the size hint takes it in; the centring below
  // then works from the size fixed here.
  setFixedSize(sizeHint());
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

// Once the button is disabled a later count cannot overwrite "Stopping...", and a total of zero or
// less leaves the text as it was.
void ProgressWindow::ShowProgress(long long rated, long long total) {
  if (StopButton->isEnabled() && total > 0)
    Progress->setText(QStringLiteral("Rated %1 of %2 configurations")
                          .arg(QString::fromStdString(CountText(static_cast<double>(rated))))
                          .arg(QString::fromStdString(CountText(static_cast<double>(total)))));
  // Runs even when the text is unchanged, so that repaints and a click on Stop are still handled.
  QCoreApplication::processEvents();
}

}  // namespace rovalin

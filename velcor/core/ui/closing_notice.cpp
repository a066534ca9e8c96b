/*
 * Builds a small dialog of fixed size that holds one centred, framed text and has no behaviour of
 * its own.
 */
#include "velcor/core/ui/closing_notice.h"

#include <QLabel>
#include <QVBoxLayout>

namespace velcor::core {

// With CustomizeWindowHint Qt leaves out its default title bar buttons, so only the title named
// here remains.
TClosingVelcorForm::TClosingVelcorForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ClosingVelcorForm"));
  setWindowTitle(QStringLiteral("Closing VELCOR program"));
  setToolTip(QStringLiteral("Closing LUMERA program"));
  setFixedSize(313, 118);
  auto* layout = new QVBoxLayout(this);
  Panel = new QLabel(QStringLiteral("One moment please..."), this);
  Panel->setObjectName(QStringLiteral("Panel1"));
  Panel->setAlignment(Qt::AlignCenter);
  Panel->setFrameShape(QFrame::Panel);
  layout->addWidget(Panel);
}

}  // namespace velcor::core

/*
 * Supplies the function that builds the progress window: two text lines, the bar, a further label
 * and a Cancel button, stacked in that order. A new window is made at each call of that function,
 * as a child of the owner passed in.
 */
#include "libs/ploniket/meter_window.h"

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/quom_meter.h"

namespace ploniket {

vessomir::ResourceModule::DialogTemplate MeterWindowTemplate() {
  return [](QWidget* owner) {
    using vessomir::QuomMeter;
    // Qt deletes children with their parent, so the controls go with the dialog, and the dialog
    // with its owner if one is given.
    auto* dialog = new QDialog(owner);
    auto* layout = new QVBoxLayout(dialog);
    auto* bar = new QProgressBar(dialog);
    bar->setMinimumWidth(320);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog);
    const std::pair<unsigned, QWidget*> controls[] = {{QuomMeter::kLine0, new QLabel(dialog)},
                                                      {QuomMeter::kLine1, new QLabel(dialog)},
                                                      {QuomMeter::kBar, bar},
                                                      {QuomMeter::kElapsed, new QLabel(dialog)},
                                                      {QuomMeter::kCancel, cancel}};
    for (const auto& [id, control] : controls) {
      vessomir::SetControlId(control, id);
      layout->addWidget(control, 0, id == QuomMeter::kCancel ? Qt::AlignHCenter : Qt::Alignment());
    }
    return dialog;
  };
}

}  // namespace ploniket

#include "velcor/dialogs/save_execution_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {

TSaveExecForm::TSaveExecForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SaveExecForm"));
  setWindowTitle(QStringLiteral("Save execution changes... "));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  RadioGroup = new QGroupBox(this);
  RadioGroup->setObjectName(QStringLiteral("RadioGroup"));
  QFont bold(QStringLiteral("Arial"));
  bold.setBold(true);
  RadioGroup->setFont(bold);
  RadioItems = new QButtonGroup(this);
  auto* items = new QVBoxLayout(RadioGroup);
  const QString captions[] = {QStringLiteral("Save as is"), QStringLiteral("Save as is (update from cable library)"),
                              QStringLiteral("Save as is (update to cable library)")};
  int id = 0;
  for (const QString& caption : captions) {
    auto* item = new QRadioButton(caption, RadioGroup);
    items->addWidget(item);
    RadioItems->addButton(item, id++);
  }
  column->addWidget(RadioGroup);
  column->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok")));
  connect(OkButton, &QPushButton::clicked, this, &TSaveExecForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TSaveExecForm::CancelButtonClick);
  setFixedSize(sizeHint());
}

void TSaveExecForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

int TSaveExecForm::ItemIndex() const { return RadioItems->checkedId(); }

void TSaveExecForm::SetItemIndex(int index) {
  if (QAbstractButton* item = RadioItems->button(index)) item->setChecked(true);
}

void TSaveExecForm::FormShow() {
  SetItemIndex(SaveAsIs);
  OkButton->setFocus();
}

void TSaveExecForm::OkButtonClick() {
  if (ItemIndex() == UpdateToLibrary && libraryWriteRefused_) {
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
        platform::ui::StringTable::Text(1325) +
            QStringLiteral("\nAsk the administrator to change your right about this database."));
    return;
  }
  accept();
}

}  // namespace velcor::dialogs

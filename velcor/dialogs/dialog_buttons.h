#pragma once
// The OK and Cancel buttons at the foot of a data dialog.

#include <QHBoxLayout>
#include <QPushButton>
#include <QString>

namespace velcor::dialogs {

// A row with "OkButton" (captioned `okText`) and "CancelButton" ("&Cancel").
// Neither is a default button: Enter and Esc belong to the edits' key filter.
QHBoxLayout* AddOkCancelButtons(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel, const QString& okText);

}  // namespace velcor::dialogs

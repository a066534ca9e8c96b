#pragma once
// Small pieces every data dialog is built from: a frame without a close box
// and push buttons that never act as the dialog's default button (Enter
// belongs to the key filters).

#include <QString>

class QBoxLayout;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace velcor::dialogs {

// Leaves the title bar without a close box: the dialog closes through its buttons.
void WithoutCloseBox(QDialog& dialog);

// A push button named `name` added to `layout`, with an optional hint.
QPushButton* AddButton(QWidget& parent, QBoxLayout& layout, const char* name, const QString& caption,
                       const QString& hint = {});

// A named push button placed by its form (never the default button), and a named label.
QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);
QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text);

}  // namespace velcor::dialogs

#include "platform/ui/message_boxes.h"

#include <cstdio>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

namespace platform::ui {
namespace {

QMessageBox::Icon IconOfKind(MessageKind kind) {
  switch (kind) {
    case MessageKind::Error: return QMessageBox::Critical;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Confirmation: return QMessageBox::Question;
    case MessageKind::Plain: break;
  }
  return QMessageBox::NoIcon;
}

struct ButtonDescription {
  int result;
  const char* caption;
  QMessageBox::ButtonRole role;
};

ButtonDescription DescribeButton(int result) {
  switch (result) {
    case IdOk: return {IdOk, "OK", QMessageBox::AcceptRole};
    case IdCancel: return {IdCancel, "Cancel", QMessageBox::RejectRole};
    case IdAbort: return {IdAbort, "&Abort", QMessageBox::RejectRole};
    case IdRetry: return {IdRetry, "&Retry", QMessageBox::AcceptRole};
    case IdIgnore: return {IdIgnore, "&Ignore", QMessageBox::AcceptRole};
    case IdYes: return {IdYes, "&Yes", QMessageBox::YesRole};
    case IdNo: return {IdNo, "&No", QMessageBox::NoRole};
    case IdAll: return {IdAll, "&All", QMessageBox::YesRole};
  }
  return {IdOk, "OK", QMessageBox::AcceptRole};
}

}  // namespace

QMessageBox* CreateMessageBox(const MessageBoxRequest& request, QWidget* owner) {
  auto* box = new QMessageBox(owner);
  box->setIcon(IconOfKind(request.kind));
  box->setWindowTitle(request.caption.isEmpty() ? DefaultCaption(request.kind) : request.caption);
  box->setText(request.text);
  box->setTextFormat(Qt::PlainText);
  const QList<int> results = ButtonResults(request.buttons);
  const int defaultResult = DefaultButtonResult(request);
  QPushButton* escapeButton = nullptr;
  for (int result : results) {
    const ButtonDescription description = DescribeButton(result);
    QPushButton* button = box->addButton(QMessageBox::tr(description.caption), description.role);
    button->setProperty("messageResult", result);
    if (result == defaultResult) box->setDefaultButton(button);
    // Escape closes a box with Cancel, or the only button of an OK box.
    if (result == IdCancel || results.size() == 1) escapeButton = button;
  }
  if (escapeButton) box->setEscapeButton(escapeButton);
  return box;
}

bool ProgramRunsHidden() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::none_of(windows.begin(), windows.end(), [](const QWidget* window) { return window->isVisible(); });
}

int WidgetMessageService::Show(const MessageBoxRequest& request) {
  if (ProgramRunsHidden()) {
    const QString caption = request.caption.isEmpty() ? DefaultCaption(request.kind) : request.caption;
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(request.text));
  }
  QWidget* owner = qobject_cast<QWidget*>(request.owner);
  if (!owner) owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  if (request.input) {
    bool ok = false;
    const QString typed = QInputDialog::getText(owner, request.caption, request.text, QLineEdit::Normal, *request.input, &ok);
    if (!ok) return IdCancel;
    *request.input = typed;
    return IdOk;
  }
  QMessageBox* box = CreateMessageBox(request, owner);
  box->exec();
  int result = AnswerUnseenMessage(request);
  if (QAbstractButton* clicked = box->clickedButton()) result = clicked->property("messageResult").toInt();
  delete box;
  return result;
}

namespace {

WidgetMessageService& TheWidgetMessageService() {
  static WidgetMessageService service;
  return service;
}

}  // namespace

void InstallMessageBoxes() { InstallMessageService(&TheWidgetMessageService()); }

ProgramMessageBoxes::ProgramMessageBoxes() : previous_(InstallMessageService(&TheWidgetMessageService())) {}

ProgramMessageBoxes::~ProgramMessageBoxes() { InstallMessageService(previous_); }

}  // namespace platform::ui

/*
 * Builds Qt dialogs in place of resource templates and registers them, with a set of texts, in a
 * module that looks them up by name or number. Every template starts from NewHostDialog and gets
 * its controls through AddTemplateControl, which tags each with the id a test later uses to find
 * it. WhenModalShown is the way into a dialog whose run blocks: it has to be called before that
 * run starts, because it merely arms a timer that the dialog's own event loop then serves.
 */
#include "libs/vessomir/tests/dialog_host.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "libs/vessomir/dialog_controls.h"

namespace vessomir::testing {
namespace {

QDialog* FormatTemplate(QWidget* owner, bool withPrecision) {
  QDialog* dialog = NewHostDialog(owner);
  AddTemplateControl<QLabel>(dialog, 7601);
  AddTemplateControl<QLineEdit>(dialog, 7602);
  AddTemplateControl<QLineEdit>(dialog, 7603);
  AddTemplateControl<QRadioButton>(dialog, 7604, "Left");
  AddTemplateControl<QRadioButton>(dialog, 7605, "Right");
  // Field 7606 exists just for D_REALFORMAT; the other two format dialogs pass false and go
  // without it.
  if (withPrecision) AddTemplateControl<QLineEdit>(dialog, 7606);
  AddOkCancel(dialog);
  return dialog;
}

}  // namespace

QDialog* NewHostDialog(QWidget* owner) {
  auto* dialog = new QDialog(owner);
  // The layout attaches itself to its parent dialog. AddTemplateControl calls dialog->layout()
  // without a null check, so this must come before the first control.
  new QVBoxLayout(dialog);
  return dialog;
}

void AddOkCancel(QDialog* dialog) {
  AddTemplateControl<QPushButton>(dialog, 1, "OK");
  AddTemplateControl<QPushButton>(dialog, 2, "Cancel");
}

void AddDialogHostTemplates(ResourceModule& host) {
  host.SetDialogTemplate("D_REALFORMAT", [](QWidget* owner) { return FormatTemplate(owner, true); });
  host.SetDialogTemplate("D_NUMBERFORMAT", [](QWidget* owner) { return FormatTemplate(owner, false); });
  host.SetDialogTemplate("D_STRINGFORMAT", [](QWidget* owner) { return FormatTemplate(owner, false); });
  host.SetDialogTemplate("D_SELECTIONTYPE", [](QWidget* owner) {
    QDialog* dialog = NewHostDialog(owner);
    AddTemplateControl<QListWidget>(dialog, 7901);
    AddTemplateControl<QPushButton>(dialog, 7902, "Format...");
    AddOkCancel(dialog);
    return dialog;
  });
  const std::pair<unsigned, const char*> texts[] = {
      {1200, "Number"},
      {1201, "Real"},
      {1202, "String"},
      {1203, "The width must be at least 2."},
      {1204, "Too many decimals for the width."},
      {1205, "The keyword could not be saved."},
      {1206, "Select a keyword"},
      {1207, "Modify keywords"},
  };
  for (const auto& [id, text] : texts) host.SetString(id, text);
}

void WhenModalShown(std::function<void(QDialog*)> act) {
  auto* poll = new QTimer;
  // The lambda's captures are const, so the count lives behind a shared pointer.
  auto ticks = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, ticks, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Keeps waiting for up to 500 ticks of 5 ms, about 2.5 seconds; the 500th tick without a
    // dialog falls through to the failure.
    if (!dialog && ++*ticks < 500) return;
    // The timer stops before `act` runs, since `act` may spin the event loop and would otherwise
    // be called again. It is deleted later because this lambda is still running from its signal.
    poll->stop();
    poll->deleteLater();
    if (!dialog) {
      ADD_FAILURE() << "no modal dialog showed";
      return;
    }
    act(dialog);
  });
  poll->start(5);
}

}  // namespace vessomir::testing

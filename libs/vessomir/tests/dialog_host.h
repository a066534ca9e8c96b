#pragma once
// The host module of the dialog tests: the format dialogs' and the keyword
// list's templates with the controls of their ids, and the host's texts
// 1200 to 1207. A test acts on a modal dialog from inside its run.

#include <gtest/gtest.h>

#include <QDialog>
#include <QLayout>
#include <functional>

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/resource_module.h"

namespace vessomir::testing {

void AddDialogHostTemplates(ResourceModule& host);

// A template's dialog, its controls laid out one under the other.
QDialog* NewHostDialog(QWidget* owner);
template <class T, class... Args>
T* AddTemplateControl(QDialog* dialog, unsigned id, Args&&... args) {
  auto* control = new T(std::forward<Args>(args)..., dialog);
  SetControlId(control, id);
  dialog->layout()->addWidget(control);
  return control;
}
void AddOkCancel(QDialog* dialog);

// Runs `act` on the next modal dialog once it shows; fails the test when none does.
void WhenModalShown(std::function<void(QDialog*)> act);

// The widget of `dialog` with control id `id`, cast to T; fails the test when missing.
template <class T>
T* Control(QWidget* dialog, unsigned id) {
  T* control = qobject_cast<T*>(FindControl(dialog, id));
  EXPECT_NE(control, nullptr) << "control " << id;
  return control;
}

}  // namespace vessomir::testing

#pragma once
// An execution window with the program's data dialogs beside it, and the
// moves a user makes in them: choosing a list item, and answering the modal
// dialog that a choice opens.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <functional>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/dialogs/tests/design_installation_rows.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs::testing {

// The user picks item `position` of `list`.
inline void Choose(QComboBox* list, int position) {
  list->setCurrentIndex(position);
  emit list->activated(position);
}

// Runs `answer` on the next modal dialog once it is shown.
inline void WhenModal(std::function<void(QDialog&)> answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr) << "no modal dialog was shown";
    answer(*dialog);
  });
}

class SpecificDataDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = execwindow::testing::OpenNewExecution();
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->CableDesigns.clear();
    form->SpecificData.clear();
    form->SpacingData.clear();
  }
  void TearDown() override {
    if (specData) specData->hide();
  }

  // Design `id` with its specific entry and entry states.
  void AddDesign(const QString& id, const QVariantList& entry, const QVariantList& states,
                 const QVariantList& design = {}) {
    form->CableDesigns.append(QVariant(design.isEmpty() ? execution::testing::Design(id) : design));
    form->SpecificData.append(QVariant(entry));
    form->SpacingData.append(QVariant(states));
  }
  static QVariantList Complete() { return QVariantList(kSpecificRowCount, 0); }
  static QVariantList Entry(const QString& id, int bonding = 1) {
    QVariantList entry = execution::testing::Specific(id, 99);
    entry[specific::Bonding] = bonding;
    entry[specific::Spacings] = QVariantList(20, 0.0);
    entry[specific::Transpo] = 0;
    entry[specific::SecSpac] = 1;
    return entry;
  }
  void SetCables(const QList<QVariantList>& rows) { form->GeneralData[general::CableTable] = Table(rows); }
  TSpecDataForm& Open() {
    specData = &dialogs.SpecDataForm();
    specData->SetExecutionForm(form.get());
    specData->show();
    return *specData;
  }
  QVariantList ShownEntry() const { return specData->CurrentEntry(); }
  int ShownState(int row) const {
    return specData->WorkingSpacingData().value(specData->CurrentDesignIndex()).toList().value(row).toInt();
  }
  QString Glyph(int row) const { return specData->RowButtons[row]->property("glyph").toString(); }

  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  ProgramExecutionDialogs dialogs;
  std::unique_ptr<execwindow::TExecutionForm> form;
  TSpecDataForm* specData = nullptr;
};

}  // namespace velcor::dialogs::testing

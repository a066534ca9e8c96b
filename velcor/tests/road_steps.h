#pragma once
// The first steps of an engineer's road through the running program, shared by
// the road test and the benchmark of a solve: the program folder and an empty
// data folder, the program run with a road as the user's session, and a new
// study whose execution is a directly buried touching trefoil of the shipped
// 8.7/15 kV 240 mm² aluminium design at 1.0 m, saved.
// Every step goes through a window, a menu or a key, as a user's would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/os/registry.h"
#include "platform/ui/string_table.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_boxes.h"
#include "velcor/tests/road_hand.h"
#include "velcor/wired_program.h"

namespace velcor::road {

using dialogs::testing::WhenMessageBoxShows;
using dialogs::testing::WhenModalShows;
using velcor::testing::RoadBackend;
using velcor::testing::RunRoad;
using velcor::testing::TopLevel;
using RoadFolders = velcor::testing::ProgramFolders;

// How long a step waits for a dialog that an earlier one leads to.
constexpr int kDialogPatienceMs = 10000;

// The main window's Save, once its timer has offered it for the changed execution.
inline void ClickSave() {
  ASSERT_TRUE(QTest::qWaitFor([] { return core::VelcorForm->SaveExecutionSpeedButton->isEnabled(); }, 5000));
  Click(*core::VelcorForm->SaveExecutionSpeedButton);
}

// The save-choice dialog that every save asks first: "Save as is".
inline void SaveAsIs() {
  WhenModalShows<dialogs::TSaveExecForm>(
      [](dialogs::TSaveExecForm& choice) {
        EXPECT_EQ(choice.ItemIndex(), dialogs::TSaveExecForm::SaveAsIs);
        Click(*choice.OkButton);
      },
      kDialogPatienceMs);
}

// A user's choice in a drop-down list.
inline void Pick(QComboBox& list, const QString& text) {
  ASSERT_GE(list.findText(text), 0) << text.toStdString();
  Choose(list, text);
}

// The first item of the list that contains `text`, chosen as a user does.
inline void PickContaining(QComboBox& list, const QString& text) {
  const int index = list.findText(text, Qt::MatchContains);
  ASSERT_GE(index, 0) << text.toStdString();
  Pick(list, list.itemText(index));
}

// The one item of `list` whose text begins with `start`, clicked.
inline void ClickListItem(QListWidget& list, const QString& start) {
  const auto found = list.findItems(start, Qt::MatchStartsWith);
  ASSERT_EQ(found.size(), 1) << start.toStdString();
  ClickItem(list, list.indexFromItem(found.front()));
}

// Row `row` of `list` clicked.
inline void ClickListRow(QListWidget& list, int row) { ClickItem(list, list.model()->index(row, 0)); }

inline execwindow::TExecutionForm* ActiveExecutionWindow() {
  QMdiSubWindow* frame = core::VelcorForm->MDIClient->activeSubWindow();
  return frame ? qobject_cast<execwindow::TExecutionForm*>(frame->widget()) : nullptr;
}

// Edit of the installation data window's current line: the library design `id`
// placed at (x, depth).
inline void PlaceLibraryCable(dialogs::TInstallationDataForm& data, const QString& id, const char* x, const char* depth) {
  WhenModalShows<dialogs::TCableLibraryForm>([id, x, depth](dialogs::TCableLibraryForm& placement) {
    ClickListItem(*placement.CableListBox, id);
    EXPECT_TRUE(TypeInto(*placement.XEdit, x));
    EXPECT_TRUE(TypeInto(*placement.YEdit, depth));
    Click(*placement.OkButton);
  }, kDialogPatienceMs);
  Click(*data.EditButton);
}

// The shipped 3 x 3 duct bank chosen from the library for `window` (PVC ducts
// in concrete, two three-core circuits), each circuit given the shipped
// 3C20CU240 in its duct through the installation data window. `shot` is told
// each dialog's name while it shows.
inline void PlaceTwoCircuitsInTheShippedBank(execwindow::TExecutionForm& window,
                                             const std::function<void(const QString&)>& shot) {
  WhenModalShows<dialogs::TDuctbankLibSelectorForm>([&shot](dialogs::TDuctbankLibSelectorForm& selector) {
    PickContaining(*selector.DuctNameCB, QStringLiteral("3x3"));
    shot(QStringLiteral("ductbank-selector"));
    WhenModalShows<dialogs::TGendataForm>([&shot](dialogs::TGendataForm& dialog) {
      PickContaining(*dialog.DuctbankCB, QStringLiteral("PVC duct in concrete"));
      shot(QStringLiteral("ductbank-general-data"));
      WhenModalShows<dialogs::TSetUpInstallationForm>([&shot](dialogs::TSetUpInstallationForm& setUp) {
        EXPECT_TRUE(TypeInto(*setUp.SingleThreeEdit, QStringLiteral("2")));
        shot(QStringLiteral("ductbank-setup"));
        Click(*setUp.OkButton);
      });
      Click(*dialog.OkButton);
    });
    Click(*selector.OkButton);
  }, kDialogPatienceMs);
  Click(*window.DuctbankSpeedButton);
  auto* bankData = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(bankData, nullptr);
  ASSERT_EQ(bankData->ListBox->count(), 2);
  for (int row = 0; row < 2; ++row) {
    ClickListRow(*bankData->ListBox, row);
    WhenModalShows<dialogs::TCableLibraryForm>([&shot](dialogs::TCableLibraryForm& placement) {
      ClickListItem(*placement.CableListBox, QStringLiteral("(3C20CU240)"));
      shot(QStringLiteral("ductbank-cable-library"));
      Click(*placement.OkButton);
    }, kDialogPatienceMs);
    Click(*bankData->EditButton);
  }
  // Each cable rests on the floor of its duct from this first placement on.
  const QVariantList cables = execution::CableTableOf(window.GeneralData);
  const double inside = Read(window.GeneralData, general::DuctInsideDiameter);
  for (int row = 0; row < 2; ++row) {
    const int offset = row * kCableFieldCount;
    const int duct = Read(cables, cable::At(offset, cable::DuctNo));
    ASSERT_GE(duct, 0) << row;
    const double centre = Read(window.DuctPositions.at(duct).toList(), duct::Y);
    const QString id = Read(cables, cable::At(offset, cable::IdCab));
    const double bundle = core::GetCableBundleDiameter(window.FindCableDesign(id), window.CableDesigns, id,
                                                       Read(cables, cable::At(offset, cable::Layout)));
    ASSERT_GT(bundle, 0.0) << row;
    EXPECT_NEAR(Read(cables, cable::At(offset, cable::YL)), centre + inside / 2 - bundle / 2, 1e-9) << row;
  }
}

inline std::string ListLines(const QListWidget& list) {
  std::string lines;
  for (int row = 0; row < list.count(); ++row) lines += list.item(row)->text().toStdString() + "\n";
  return lines;
}

// General data of a directly buried installation, then its set-up: one trefoil.
inline void SetUpABuriedTrefoil(execwindow::TExecutionForm& window) {
  WhenModalShows<dialogs::TGendataForm>([](dialogs::TGendataForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.AmbientEdit, QStringLiteral("20")));
    EXPECT_TRUE(TypeInto(*dialog.NativeSoilEdit, QStringLiteral("1.0")));
    WhenModalShows<dialogs::TSetUpInstallationForm>([](dialogs::TSetUpInstallationForm& setUp) {
      EXPECT_TRUE(TypeInto(*setUp.TrefoilEdit, QStringLiteral("1")));
      Click(*setUp.OkButton);
    });
    Click(*dialog.OkButton);
  }, kDialogPatienceMs);
  Click(*window.DirectlyBuriedSpeedButton);
}

// 1. to 3.: a new study and its execution from the navigator, general data of a
// directly buried installation with one trefoil, and the trefoil's line given
// the library design. `window` is the new execution window.
inline void PlaceANewTrefoil(navigator::TNavigatorForm& navigator, execwindow::TExecutionForm*& window) {
  // 1. A new study and its first execution.
  WhenModalShows<dialogs::TNewStudyExecForm>([](dialogs::TNewStudyExecForm& dialog) {
    EXPECT_TRUE(TypeInto(*dialog.IDStudyEdit, QStringLiteral("ROAD1")));
    EXPECT_TRUE(TypeInto(*dialog.StudyTitleEdit, QStringLiteral("Road study")));
    EXPECT_TRUE(TypeInto(*dialog.ExecTitleEdit, QStringLiteral("Trefoil 240 Al")));
    WhenModalShows<dialogs::TSolutionOptionForm>([](dialogs::TSolutionOptionForm& options) { Click(*options.OkButton); });
    Click(*dialog.OkButton);
  }, kDialogPatienceMs);
  Click(*navigator.NewStudyButton);
  window = ActiveExecutionWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000)) << "the window never opened";

  // 2. General data of a directly buried installation, then its set-up: one trefoil.
  SetUpABuriedTrefoil(*window);

  // 3. The trefoil's line in the installation data window, given the library design.
  ChooseMenuItem(*window->EditInstallationdata);
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->isVisible());
  ASSERT_EQ(data->ListBox->count(), 1) << ListLines(*data->ListBox);
  ClickListRow(*data->ListBox, 0);
  PlaceLibraryCable(*data, "(MV240AL)", "0", "1.0");
  EXPECT_EQ(data->ListBox->item(0)->text().simplified().toStdString(), "MV240AL 1 A 0.000 1.000 90.00");
  EXPECT_TRUE(window->Modified);
}

// 4.: the execution saved; the data check asks for the design's specific
// installation data first.
inline void SaveTheTrefoil(execwindow::TExecutionForm& window) {
  const velcor::testing::NoConversionOffer noOffer;  // the save reopens the study tables
  WhenBoxShows(platform::ui::StringTable::Text(1109), platform::ui::IdOk);
  WhenModalShows<dialogs::TSpecDataForm>(
      [](dialogs::TSpecDataForm& specific) {
        Pick(*specific.SheathBondingCB, "1-CON, sheaths bonded ends, triangular configuration");
        ASSERT_TRUE(specific.OkButton->isEnabled());
        Click(*specific.OkButton);
      },
      kDialogPatienceMs);
  SaveAsIs();
  ClickSave();
  ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.Modified; }, 5000))
      << "the save stores it once the specific data it asked for are complete";
}

// The new trefoil of the road placed from the navigator and saved.
inline void ASavedTrefoil(execwindow::TExecutionForm*& window) {
  auto* navigator = TopLevel<navigator::TNavigatorForm>();
  ASSERT_NE(navigator, nullptr);
  PlaceANewTrefoil(*navigator, window);
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  SaveTheTrefoil(*window);
}

// Every cable of the window on the load `loadId` of the library at factor 1
// ("3": the shipped daily cycle).
inline void PutEveryCableOnTheLoad(execwindow::TExecutionForm& window, const QString& loadId) {
  QVariantList cables = execution::CableTableOf(window.GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    QVariantList assignment = cables[offset + cable::LoadAssignment].toList();
    while (assignment.size() < load::Size) assignment.append(QVariant());
    assignment[load::LoadId] = loadId;
    assignment[load::ScalingFactor] = 1.0;
    cables[offset + cable::LoadAssignment] = assignment;
  }
  window.GeneralData[general::CableTable] = cables;
}

// A transient option-6 execution marked connected to the historical-load
// system, saved: the save writes its run folder.
inline void SaveConnectedForTheHistoricalLoadSystem(execwindow::TExecutionForm& window) {
  window.TransientAnalysis->setChecked(true);
  window.GeneralData[general::Transient] = QStringLiteral("Y");
  window.GeneralData[general::TransientOption] = 6;
  window.GeneralData[general::PexalCompatible] = QStringLiteral("Y");
  window.Modified = true;
  SaveAsIs();
  ClickSave();
  ASSERT_TRUE(QTest::qWaitFor([&window] { return !window.Modified; }, 5000)) << "the save stores it";
}

}  // namespace velcor::road

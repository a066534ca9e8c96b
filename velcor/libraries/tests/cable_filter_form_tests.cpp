// The cable filter editor over a small cable library and its named filters,
// on DBF files and on an Access (SQLite) database.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "velcor/libraries/cable_filter_form.h"
#include "velcor/libraries/tests/cable_form_fixture.h"
#include "velcor/tables/settings_table.h"

namespace velcor::libraries {
namespace {

using testing::CableFormTest;

// Selects the value line under a heading of the element list.
void SelectElement(TCableFilterForm& form, const QString& heading, const QString& value) {
  QListWidget* list = form.FilterElementsLB;
  int row = 0;
  while (row < list->count() && list->item(row)->text() != heading) ++row;
  for (++row; row < list->count(); ++row) {
    if (list->item(row)->text().trimmed() == value) {
      list->item(row)->setSelected(true);
      return;
    }
  }
  FAIL() << heading.toStdString() << ' ' << value.toStdString();
}

QStringList SelectedElements(const TCableFilterForm& form) {
  QStringList texts;
  for (int i = 0; i < form.FilterElementsSelectedLB->count(); ++i) texts << form.FilterElementsSelectedLB->item(i)->text();
  return texts;
}

TEST(CableFilterTexts, CoresVoltageAndElementsInBothTexts) {
  platform::ui::MessageAnswerer messages;
  TCableFilterForm form(CableFilterTables{}, nullptr);
  form.ClearFilter();
  form.VoltageCB->setChecked(true);
  form.VoltageValueCB->setText(QStringLiteral("10"));
  form.VoltageValueToCB->setText(QStringLiteral("35"));
  form.BuildFilter();
  EXPECT_EQ(form.GetFilterText(),
            "(Nbre of conductor = 1 .OR. Nbre of conductor = 3) .AND. (Voltage >= 10 kV .AND. Voltage <= 35 kV)");
  EXPECT_EQ(form.GetFilterCondition(),
            "(NUMBCON=1 .OR. NUMBCON=3) .AND. (VOLTAGE >= 10000.0 .AND. VOLTAGE <= 35000.0)");

  // Two of one column grouped with .OR., before one of another; the second
  // of a column goes right after the first.
  form.VoltageCB->setChecked(false);
  form.OneCoreRB->click();
  SelectElement(form, QStringLiteral("Cable type ="), QStringLiteral("Extruded"));
  SelectElement(form, QStringLiteral("Sheath ="), QStringLiteral("Has sheath"));
  form.AddButton->click();
  form.FilterElementsLB->clearSelection();
  SelectElement(form, QStringLiteral("Cable type ="), QStringLiteral("Pipe type"));
  form.AddButton->click();
  form.AddButton->click();  // already selected: nothing changes
  EXPECT_EQ(form.GetFilterText(), "Nbre of conductor = 1 .AND. ( Cable type = Extruded .OR. Cable type = Pipe type)  "
                                  ".AND. Sheath = Has sheath");
  EXPECT_EQ(form.GetFilterCondition(), "NUMBCON=1 .AND. ( INSTALL=4 .OR. INSTALL=1)  .AND. SHEAMAT<>0 ");

  // A metric area range in m².
  form.RemoveAllButton->click();
  form.CondAreaCB->setChecked(true);
  form.CondAreaOperatorRG->setCurrentIndex(2);  // ">="
  form.CondAreaValueCB->setText(QStringLiteral("240"));
  form.BuildFilter();
  EXPECT_EQ(form.GetFilterText(), "Nbre of conductor = 1 .AND. Cond. Area >= 240 mm2");
  EXPECT_EQ(form.GetFilterCondition(), "NUMBCON=1 .AND. CONAREA >= 0.00024");
}

TEST(CableFilterTexts, ReadableTextsParseBackIntoTheControls) {
  platform::ui::MessageAnswerer messages;
  TCableFilterForm form(CableFilterTables{}, nullptr);
  const QString views[] = {
      "(Nbre of conductor = 1 .OR. Nbre of conductor = 3) .AND. (Voltage >= 10 kV .AND. Voltage <= 35 kV)",
      "Nbre of conductor = 3 .AND. Voltage > 69 kV .AND. Cond. Area <= 500 mm2 .AND. Insulation = XLPE (unfilled)",
      "Nbre of conductor = 1 .AND. ( Insulation = Internal gas,preimpregnated .OR. Insulation = Internal "
      "gas,impregnated)  .AND. Armour = Has armour/tape reinf.",
  };
  for (const QString& view : views) {
    form.ParseFilterView(view, QStringLiteral("M"));
    EXPECT_EQ(form.GetFilterText(), view);
  }
  EXPECT_EQ(SelectedElements(form), (QStringList{"Insulation = Internal gas,preimpregnated",
                                                 "Insulation = Internal gas,impregnated",
                                                 "Armour = Has armour/tape reinf."}));
}

TEST(CableFilterTexts, ValueEditsTakeNumbersOnly) {
  platform::ui::MessageAnswerer messages;
  TCableFilterForm form(CableFilterTables{}, nullptr);
  form.ClearFilter();
  form.show();
  form.VoltageCB->setChecked(true);
  form.VoltageOperatorRG->setCurrentIndex(1);  // ">"
  QLineEdit* edit = form.VoltageValueCB;
  edit->clear();
  QTest::keyClicks(edit, "-1a2,5.-3");
  EXPECT_EQ(edit->text(), "-12.53");
  EXPECT_EQ(form.GetFilterCondition(), "(NUMBCON=1 .OR. NUMBCON=3) .AND. VOLTAGE > -12530.0");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// The CABFLTR table beside the cable library: a DBF with its name order, or
// the system database's table.
class CableFilterForm : public CableFormTest, public CableFilterPanel {
 public:
  void SetUp() override {
    CableFormTest::SetUp();
    if (IsXBase()) {
      platform::xbase::Table::Create((tableFolder.Path() / "CABFLTR.DBF").string(),
                                     tables::DbfFields(tables::CableFilterCatalogue()));
      filterFile.DatabaseName = Folder();
      filterFile.TableName = QStringLiteral("CABFLTR.DBF");
      xFilters.SetXBaseApolloTableConnect(&filterFile);
      xFilters.Open();
      filterFile.SetHideDeleted(true);
      xFilters.CreateIndex(QStringLiteral("CABFLTR.NTX"), QStringLiteral("upper(FILTERNAME)"), QString(), false, 1);
      filters = &xFilters;
    } else {
      platform::sql::AccessConnection::CreateDatabase(Folder() + "SystemData.mdb");
      dao.ADOSystemConnection.Open();
      platform::sql::AccessCommand create(dao.ADOSystemConnection);
      create.SetText(tables::AccessCreateTableStatement(tables::CableFilterCatalogue()));
      create.Execute();
      aFilters = std::make_unique<tables::TDBDAOTableCableFilter>(dao.ADOSystemDataSet, &dao.ADOSystemCommand);
      aFilters->SetADOTableConnect(&dao.ADOCableFilterTable);
      aFilters->Open();
      filters = aFilters.get();
    }
  }

  void StoreFilter(const QString& name, const QString& view, const QString& condition, const QString& unit = "M") {
    filters->Append();
    filters->SetFilterName(name);
    filters->SetFilterView(view);
    filters->SetFilterCond(condition);
    filters->SetSysUnit(unit);
    ASSERT_TRUE(filters->Post());
  }

  // The stored condition of a name, or "absent".
  QString StoredCondition(const QString& name) {
    if (!filters->Locate(name.toUpper()) || filters->GetFilterName().trimmed() != name) return QStringLiteral("absent");
    return filters->GetFilterCond().text.trimmed();
  }

  std::unique_ptr<TCableFilterForm> OpenEditor(const QString& view = {}, const QString& unit = "M") {
    CableFilterTables tables;
    tables.filters = filters;
    tables.cables = cables;
    auto editor = std::make_unique<TCableFilterForm>(tables, this);
    editor->SetCurrentFilter(view, QString(), unit);
    editor->show();
    return editor;
  }

  // The main window's panel.
  bool IsShown() override { return panelShown; }
  QStringList Names() override { return panelNames; }
  int SelectedIndex() override { return panelSelected; }
  void Close() override { panelShown = false; }
  void RemoveName(int index) override { panelNames.removeAt(index); }
  bool panelShown = false;
  QStringList panelNames;
  int panelSelected = -1;

  tables::ApolloTable filterFile;
  tables::TDBXBaseTableCableFilter xFilters;
  std::unique_ptr<tables::TDBDAOTableCableFilter> aFilters;
  tables::TDBBaseTableCableFilter* filters = nullptr;
};

TEST_P(CableFilterForm, AValueWithACommaReloadsAndSavesTheSameCondition) {
  const QString view = "Nbre of conductor = 3 .AND. Insulation = Internal gas,preimpregnated";
  const QString condition = "NUMBCON=3 .AND. INSTYP=6";
  StoreFilter("Gas", view, condition);
  auto editor = OpenEditor(view);
  EXPECT_EQ(editor->FilterListCB->currentText(), "Gas");
  EXPECT_EQ(SelectedElements(*editor), QStringList{"Insulation = Internal gas,preimpregnated"});
  editor->SaveButton->click();
  EXPECT_EQ(StoredCondition("Gas"), condition);
}

TEST_P(CableFilterForm, AMetricFilterShowsItsAreaInSquareInches) {
  StoreFilter("Big", "Nbre of conductor = 1 .AND. Cond. Area >= 240 mm2", "NUMBCON=1 .AND. CONAREA >= 0.00024");
  core::SetMetricUnits(false);
  auto editor = OpenEditor();
  editor->FilterListCB->setCurrentIndex(0);
  editor->FilterListCBChange();
  core::SetMetricUnits(true);
  EXPECT_TRUE(editor->CondAreaCB->isChecked());
  EXPECT_EQ(editor->CondAreaOperatorRG->currentText(), ">=");
  EXPECT_EQ(editor->CondAreaValueCB->text(), "0.372");
}

TEST_P(CableFilterForm, SavingChecksTheNameAndDeletingLeavesThePanel) {
  StoreFilter("One", "Nbre of conductor = 1", "NUMBCON=1");
  StoreFilter("Three", "Nbre of conductor = 3", "NUMBCON=3");
  auto editor = OpenEditor("Nbre of conductor = 1");
  ASSERT_EQ(editor->FilterListCB->currentText(), "One");
  editor->ThreeCoreRB->click();
  editor->FilterNameEdit->setText("Three");
  editor->SaveButton->click();
  EXPECT_EQ(messages.Last().text, "Entry error! Filter name already used. Enter a unique name please...");
  EXPECT_EQ(StoredCondition("One"), "NUMBCON=1");
  editor->FilterNameEdit->setText("Uno");
  editor->SaveButton->click();
  EXPECT_EQ(StoredCondition("One"), "absent");
  EXPECT_EQ(StoredCondition("Uno"), "NUMBCON=3");
  editor->FilterNameEdit->setText("One");
  editor->SaveButton->click();
  EXPECT_EQ(StoredCondition("Uno"), "absent");
  EXPECT_EQ(StoredCondition("One"), "NUMBCON=3");
  editor->FilterNameEdit->setText("");
  editor->SaveAsNewButton->click();
  EXPECT_EQ(messages.Last().text, "Invalid value entered!");

  panelShown = true;
  panelNames = {"One", "Three"};
  panelSelected = 0;
  messages.Answer(platform::ui::IdYes);
  editor->DeleteButton->click();
  EXPECT_FALSE(panelShown);
  EXPECT_EQ(StoredCondition("One"), "absent");
  EXPECT_EQ(StoredCondition("Three"), "NUMBCON=3");
  EXPECT_EQ(editor->FilterListCB->currentText(), "Three");
}

TEST_P(CableFilterForm, TestMyFilterCountsTheSelectedCables) {
  AddStandardCables();
  auto editor = OpenEditor();
  editor->ThreeCoreRB->click();
  SelectElement(*editor, QStringLiteral("Cable type ="), QStringLiteral("Extruded"));
  editor->AddButton->click();
  EXPECT_EQ(editor->TestFilterClick(), 2);
  EXPECT_EQ(messages.Last().text, "2 cable(s) found");
  editor->OneCoreRB->click();
  editor->RemoveAllButton->click();
  EXPECT_EQ(editor->TestFilterClick(), 1);
  // A condition that does not read as one counts nothing.
  editor->CurrentCondition = "NUMBCON=1; DROP TABLE CABLES";
  EXPECT_EQ(editor->TestFilterClick(), -1);
  EXPECT_EQ(LibraryRows().size(), 5);
}

INSTANTIATE_TEST_SUITE_P(Backends, CableFilterForm, ::testing::Values(tables::XBaseKind, tables::AccessKind),
                         testing::BackendName);

}  // namespace
}  // namespace velcor::libraries

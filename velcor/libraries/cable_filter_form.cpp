/*
 * Edits the filter of the cable library: the user picks core count, voltage, conductor area and
 * construction elements, and the dialog writes them as a readable text and, side by side, as an
 * xBase condition. A change to the controls ends in BuildFilter, which produces both from scratch.
 * Saved filters are loaded the other way round, by taking the readable text apart and setting the
 * controls from it, so its wording is a format that both directions must agree on. Three lists run
 * in step for the selected elements, and building_ holds back rebuilding while controls are being
 * set. Named filters are rows of a table whose current row LocateFilter moves, so it must run
 * right before a row is rewritten or deleted.
 */
#include "velcor/libraries/cable_filter_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/number_format.h"
#include "velcor/core/sql_filter.h"
#include "velcor/core/units.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::libraries {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// The blanks belong to the joint. ParseFilterView splits a stored text at exactly these joints, so
// a change here would make saved filters unreadable.
const QString kAnd = QStringLiteral(" .AND. ");
const QString kOr = QStringLiteral(" .OR. ");
const QString kValueIndent = QStringLiteral("   ");
// Items of both operator lists. "from" must stay first: ResetControls picks index 0, and
// ParseFilterView leaves it there when it has found a range.
const QStringList kOperators = {QStringLiteral("from"), QStringLiteral(">"),  QStringLiteral(">="),
                                QStringLiteral("<"),    QStringLiteral("<="), QStringLiteral("<>"),
                                QStringLiteral("=")};
constexpr double kSquareInchesPerSquareMetre = 1550.0031;
// Rounded to seven decimals, the number of places the condition gives an area: 2 inch2 become
// 0.0012904 m2.
constexpr double kSquareMetresPerSquareInch = 0.0006452;

// The code is text because some choices are no single number: "<>0" stands for having the part at
// all.
struct ElementValue {
  const char* code;
  const char* text;
};
// A heading must contain "=" and a value's text must not, since that sign is how the list handlers
// tell headings and separators from values.
struct ElementGroup {
  const char* heading;
  const char* column;
  std::vector<ElementValue> values;
};

// Built on first use and then shared. Headings and value texts are also the words of saved
// filters, so rewording one would keep its element from being found when an older filter is
// loaded.
const std::vector<ElementGroup>& ElementGroups() {
  static const std::vector<ElementGroup> groups = {
      {"Cable type =", "INSTALL",
       {{"1", "Pipe type"}, {"2", "LPOF"}, {"3", "Concentric neutral"}, {"4", "Extruded"}, {"5", "Other"}}},
      {"Conductor material =", "CONDMAT", {{"-1", "Custom"}, {"1", "Copper"}, {"2", "Aluminum"}}},
      {"Conductor construction =", "CONDCON",
       {{"1", "Stranded"}, {"2", "Compact/Compressed"}, {"3", "4 segments"}, {"4", "Hollow core"},
        {"5", "6 segments"}, {"6", "Sector Shaped"}, {"7", "Oval"}, {"8", "Solid"}}},
      {"Insulation =", "INSTYP",
       {{"-1", "Custom"}, {"1", "Solid"}, {"2", "LPOF"}, {"3", "HPOF self contained"}, {"4", "HPOF pipe type"},
        {"5", "External gas"}, {"6", "Internal gas,preimpregnated"}, {"7", "Internal gas,impregnated"},
        {"8", "Butyl rubber"}, {"9", "EPR"}, {"10", "PVC"}, {"11", "Polyethylene"}, {"12", "XLPE (unfilled)"},
        {"13", "XLPE (filled)"}, {"14", "Paper-polypropylene-paper"}}},
      {"Insulation Screen =", "INSUSHI",
       {{"0", "No screen"}, {"<>0", "Has screen"}, {"1", "Belted (unscreened)"}, {"2", "Semi-conductor screen"},
        {"3", "Copper screen tape"}, {"4", "Aluminum screen tape"}}},
      {"Sheath =", "SHEAMAT",
       {{"-1", "Custom"}, {"0", "No sheath"}, {"<>0", "Has sheath"}, {"1", "Aluminum"}, {"2", "Lead"},
        {"3", "Lead with reinf. tape"}, {"4", "Copper"}}},
      {"Corrugated Sheath =", "CORRUG",
       {{"1", "Non-Corrugated"}, {"2", "Corrugated"}, {"3", "Longitudinally Corrugated"}}},
      {"Sheath with Reinforcement Tape =", "TAPINPIP",
       {{"-1", "Custom"}, {"0", "No reinforcing tape"}, {"<>0", "Has reinforcing tape"}, {"1", "Copper"},
        {"2", "Brass/bronze"}, {"3", "Zinc"}, {"4", "Stainless steel"}, {"5", "Steel"}}},
      {"Concentric neutral/Skid wires =", "SKIDCON",
       {{"-1", "Custom"}, {"0", "No concentric neutral / skid wire"}, {"<>0", "Has concentric neutral / skid wire"},
        {"1", "Copper"}, {"2", "Brass/bronze"}, {"3", "Zinc"}, {"4", "Stainless steel"}}},
      {"Concentric neutral wires construction =", "SKNROUNDWI", {{"1", "Round wires"}, {"2", "Flat straps"}}},
      {"Armour Bedding  =", "ARMBED",
       {{"-1", "Custom"}, {"0", "No armour bedding"}, {"<>0", "Has armour bedding"}, {"1", "Compounded jute"},
        {"2", "Rubber sandwich"}}},
      {"Armour =", "ARMREIN",
       {{"-4", "Custom, non-magnetic tape"}, {"-3", "Custom, magnetic wires"}, {"-2", "Custom, magnetic tape"},
        {"-1", "Custom, non-magnetic wires"}, {"0", "No armour/tape reinf."}, {"<>0", "Has armour/tape reinf."},
        {"1", "Steel, wires touching"}, {"2", "Steel, wires not touching"}, {"3", "Steel tape reinforcement"},
        {"4", "Copper armour wires"}, {"5", "Stainless steel wires"}, {"6", "TECK armour"}}},
      {"Armour Serving =", "ARMSERV",
       {{"-1", "Custom"}, {"0", "No armour serving"}, {"<>0", "Has armour serving"}, {"1", "Compounded jute"}}},
      {"Jacket =", "JACKMAT",
       {{"-1", "Custom"}, {"0", "No jacket"}, {"<>0", "Has Jacket"}, {"1", "Compounded jute"},
        {"2", "Rubber sandwich"}, {"3", "Polychloroprene"}, {"4", "Polyethylene"}, {"5", "PVC"},
        {"6", "Ethylene-propylene rubber"}, {"7", "Butyl rubber"}, {"8", "Coal tar wrapping"}}},
  };
  return groups;
}

// The two-character operators must be tried first: "Voltage >= 15" also contains ">", which would
// win if it were tested earlier. A part without any of the five counts as "=".
QString OperatorOfPart(const QString& part) {
  for (const char* op : {"<>", ">=", "<=", ">", "<"})
    if (part.contains(QLatin1String(op))) return QString::fromLatin1(op);
  return QStringLiteral("=");
}

// The characters after the last blank, "<", "=" or ">".
QString ValueOfPart(const QString& part) {
  // Stays -1 when no such character is found, and mid(0) then returns the whole part. For "Voltage
  // >= 69" the last blank decides and the result is "69".
  int at = -1;
  for (QChar c : {u' ', u'<', u'=', u'>'}) at = std::max(at, static_cast<int>(part.lastIndexOf(c)));
  return part.mid(at + 1);
}

// The grouping parentheses of a part: leading ones, and closing ones the
// part does not open itself ("XLPE (unfilled)" keeps its own).
QString WithoutGrouping(QString part) {
  // Leading parentheses go first, so that they no longer balance a closing one. "( Insulation =
  // XLPE (unfilled)" loses its first, and "Insulation = XLPE (unfilled))" has two closing against
  // one opening, so one is cut.
  part = part.trimmed();
  while (part.startsWith(u'(')) part = part.mid(1).trimmed();
  while (part.endsWith(u')') && part.count(u')') > part.count(u'(')) part.chop(1);
  return part.trimmed();
}

// For comparing texts whose spacing may differ, such as the heading "Armour Bedding  =" with its
// two blanks.
QString WithoutBlanks(QString text) { return text.remove(u' '); }

}  // namespace

// The tables and the panel belong to the caller and are not deleted here. The panel may be null.
// The controls must exist before FillElementList writes into its list.
TCableFilterForm::TCableFilterForm(const CableFilterTables& tables, CableFilterPanel* panel, QWidget* owner)
    : QDialog(owner), tables_(tables), panel_(panel) {
  setObjectName(QStringLiteral("CableFilterForm"));
  setWindowTitle(QStringLiteral("Filter Editor"));
  CreateControls();
  FillElementList();
}

bool TCableFilterForm::IsMetric() const { return core::IsMetricUnits(); }

// Connects mostly to signals that the user's actions raise, so code can set the controls without
// setting off a rebuild. The check boxes are the exception, which ResetControls allows for.
void TCableFilterForm::CreateControls() {
  auto* layout = new QVBoxLayout(this);
  auto button = [this](const QString& text, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Without this a button in a dialog could take the Enter key as a click.
    b->setAutoDefault(false);
    return b;
  };
  auto edit = [this](const char* name) {
    auto* e = new QLineEdit(QStringLiteral("0.0"), this);
    e->setObjectName(QString::fromLatin1(name));
    // Sends the edit's events through eventFilter, which decides on the characters that may be
    // typed.
    e->installEventFilter(this);
    return e;
  };
  auto operators = [this](const char* name) {
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(kOperators);
    return c;
  };

  auto* listRow = new QHBoxLayout;
  listRow->addWidget(new QLabel(QStringLiteral("Filter's list:"), this));
  FilterListCB = new QComboBox(this);
  FilterListCB->setObjectName(QStringLiteral("FilterListCB"));
  listRow->addWidget(FilterListCB, 1);
  PreviousButton = button(QStringLiteral("&Previous"), "PreviousButton");
  NextButton = button(QStringLiteral("&Next"), "NextButton");
  DeleteButton = button(QStringLiteral("&Delete"), "DeleteButton");
  listRow->addWidget(PreviousButton);
  listRow->addWidget(NextButton);
  listRow->addWidget(DeleteButton);
  layout->addLayout(listRow);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("Name that describes the filter:"), this));
  FilterNameEdit = new QLineEdit(this);
  FilterNameEdit->setObjectName(QStringLiteral("FilterNameEdit"));
  nameRow->addWidget(FilterNameEdit, 1);
  layout->addLayout(nameRow);

  auto* cores = new QGroupBox(QStringLiteral("Apply filter for"), this);
  auto* coresRow = new QHBoxLayout(cores);
  OneCoreRB = new QRadioButton(QStringLiteral("One core only"), cores);
  ThreeCoreRB = new QRadioButton(QStringLiteral("Three core only"), cores);
  BothRB = new QRadioButton(QStringLiteral("Both"), cores);
  auto* coreGroup = new QButtonGroup(this);
  for (QRadioButton* b : {OneCoreRB, ThreeCoreRB, BothRB}) {
    coreGroup->addButton(b);
    coresRow->addWidget(b);
  }
  BothRB->setChecked(true);
  layout->addWidget(cores);

  auto* conditions = new QGridLayout;
  VoltageCB = new QCheckBox(QStringLiteral("Voltage"), this);
  VoltageOperatorRG = operators("VoltageOperatorRG");
  VoltageValueCB = edit("VoltageValueCB");
  VoltageToLabel = new QLabel(QStringLiteral("To:"), this);
  VoltageValueToCB = edit("VoltageValueToCB");
  conditions->addWidget(VoltageCB, 0, 0);
  conditions->addWidget(VoltageOperatorRG, 0, 1);
  conditions->addWidget(VoltageValueCB, 0, 2);
  conditions->addWidget(new QLabel(QStringLiteral("kV"), this), 0, 3);
  conditions->addWidget(VoltageToLabel, 0, 4);
  conditions->addWidget(VoltageValueToCB, 0, 5);
  conditions->addWidget(new QLabel(QStringLiteral("kV"), this), 0, 6);
  CondAreaCB = new QCheckBox(QStringLiteral("Conductor Area"), this);
  CondAreaOperatorRG = operators("CondAreaOperatorRG");
  CondAreaValueCB = edit("CondAreaValueCB");
  CondAreaUnitLabel = new QLabel(QStringLiteral("mm2"), this);
  CondAreaToLabel = new QLabel(QStringLiteral("To:"), this);
  CondAreaValueToCB = edit("CondAreaValueToCB");
  CondAreaToUnitLabel = new QLabel(QStringLiteral("mm2"), this);
  CondAreaAWGListCB = new QComboBox(this);
  CondAreaAWGListCB->setObjectName(QStringLiteral("CondAreaAWGListCB"));
  CondAreaToAWGListCB = new QComboBox(this);
  CondAreaToAWGListCB->setObjectName(QStringLiteral("CondAreaToAWGListCB"));
  conditions->addWidget(CondAreaCB, 1, 0);
  conditions->addWidget(CondAreaOperatorRG, 1, 1);
  conditions->addWidget(CondAreaValueCB, 1, 2);
  conditions->addWidget(CondAreaUnitLabel, 1, 3);
  conditions->addWidget(CondAreaToLabel, 1, 4);
  conditions->addWidget(CondAreaValueToCB, 1, 5);
  conditions->addWidget(CondAreaToUnitLabel, 1, 6);
  conditions->addWidget(CondAreaAWGListCB, 2, 2);
  conditions->addWidget(CondAreaToAWGListCB, 2, 5);
  layout->addLayout(conditions);

  auto* elements = new QGridLayout;
  elements->addWidget(new QLabel(QStringLiteral("Filter elements available:"), this), 0, 0);
  elements->addWidget(new QLabel(QStringLiteral("Filter elements selected:"), this), 0, 2);
  FilterElementsLB = new QListWidget(this);
  FilterElementsLB->setObjectName(QStringLiteral("FilterElementsLB"));
  FilterElementsLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FilterElementsSelectedLB = new QListWidget(this);
  FilterElementsSelectedLB->setObjectName(QStringLiteral("FilterElementsSelectedLB"));
  FilterElementsSelectedLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
  auto* moves = new QVBoxLayout;
  AddButton = button(QStringLiteral(">"), "AddButton");
  RemoveButton = button(QStringLiteral("<"), "RemoveButton");
  RemoveAllButton = button(QStringLiteral("<<"), "RemoveAllButton");
  for (QPushButton* b : {AddButton, RemoveButton, RemoveAllButton}) moves->addWidget(b);
  elements->addWidget(FilterElementsLB, 1, 0);
  elements->addLayout(moves, 1, 1);
  elements->addWidget(FilterElementsSelectedLB, 1, 2);
  layout->addLayout(elements);

  layout->addWidget(new QLabel(QStringLiteral("Filter to apply on Cable Library:"), this));
  FilterMemo = new QPlainTextEdit(this);
  FilterMemo->setObjectName(QStringLiteral("FilterMemo"));
  FilterMemo->setReadOnly(true);
  layout->addWidget(FilterMemo);
  auto* commands = new QHBoxLayout;
  TestButton = button(QStringLiteral("Test my Filter"), "TestButton");
  SaveButton = button(QStringLiteral("&Save"), "SaveButton");
  SaveAsNewButton = button(QStringLiteral("&Save as Ne&w"), "SaveAsNewButton");
  ApplyAndSaveButton = button(QStringLiteral("A&pply && Save"), "ApplyAndSaveButton");
  ApplyButton = button(QStringLiteral("&Apply"), "ApplyButton");
  CloseButton = button(QStringLiteral("&Close"), "CloseButton");
  for (QPushButton* b : {TestButton, SaveButton, SaveAsNewButton, ApplyAndSaveButton, ApplyButton, CloseButton})
    commands->addWidget(b);
  layout->addLayout(commands);

  const auto rebuild = [this] { BuildFilter(); };
  // buttonClicked is raised by a click and not by setChecked, so reading a filter back does not
  // come through here.
  connect(coreGroup, &QButtonGroup::buttonClicked, this, rebuild);
  // toggled is raised by setChecked too, so code that sets these boxes has to block their signals.
  connect(VoltageCB, &QCheckBox::toggled, this, rebuild);
  connect(CondAreaCB, &QCheckBox::toggled, this, rebuild);
  for (QLineEdit* e : {VoltageValueCB, VoltageValueToCB, CondAreaValueCB, CondAreaValueToCB})
    connect(e, &QLineEdit::textEdited, this, rebuild);
  // activated is raised by the user's choice and not by setCurrentIndex. Code that changes an
  // operator itself must call OperatorChanged.
  connect(VoltageOperatorRG, &QComboBox::activated, this, [this] { OperatorChanged(); });
  connect(CondAreaOperatorRG, &QComboBox::activated, this, [this] { OperatorChanged(); });
  connect(CondAreaAWGListCB, &QComboBox::activated, this,
          [this] { SizeLineChosen(CondAreaAWGListCB, CondAreaValueCB); });
  connect(CondAreaToAWGListCB, &QComboBox::activated, this,
          [this] { SizeLineChosen(CondAreaToAWGListCB, CondAreaValueToCB); });
  connect(AddButton, &QPushButton::clicked, this, [this] { AddElementsClick(); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { RemoveElementsClick(); });
  connect(RemoveAllButton, &QPushButton::clicked, this, [this] { RemoveAllElementsClick(); });
  connect(FilterListCB, &QComboBox::activated, this, [this] { FilterListCBChange(); });
  connect(PreviousButton, &QPushButton::clicked, this, [this] { PreviousClick(); });
  connect(NextButton, &QPushButton::clicked, this, [this] { NextClick(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(TestButton, &QPushButton::clicked, this, [this] { TestFilterClick(); });
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
  connect(SaveAsNewButton, &QPushButton::clicked, this, [this] { SaveAsNewClick(); });
  connect(ApplyAndSaveButton, &QPushButton::clicked, this, [this] { ApplyAndSaveClick(); });
  // Closes with Accepted and writes no row, unlike Apply and Save.
  connect(ApplyButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { reject(); });
  // Comes last because it hides the range controls and writes the first filter text into
  // FilterMemo, so those controls must exist by now.
  OperatorChanged();
}

// FilterElementsLB and FilterData are filled row for row, and a row number is valid in both. For
// the first group, row 0 is "Cable type =" beside "INSTALL", and row 1 is "   Pipe type" beside "
// 1: Pipe type".
void TCableFilterForm::FillElementList() {
  FilterElementsLB->clear();
  FilterData.clear();
  for (const ElementGroup& group : ElementGroups()) {
    FilterElementsLB->addItem(QString::fromLatin1(group.heading));
    FilterData << QString::fromLatin1(group.column);
    for (const ElementValue& value : group.values) {
      FilterElementsLB->addItem(kValueIndent + QString::fromLatin1(value.text));
      FilterData << kValueIndent + QString::fromLatin1(value.code) + QStringLiteral(": ") +
                        QString::fromLatin1(value.text);
    }
    // A separator contains "=", so it cannot be added as an element, and a search for a value
    // stops at it.
    FilterElementsLB->addItem(QString(43, u'='));
    FilterData << QString(43, u'=');
  }
}

// To be called before the dialog is shown, because FormShow looks for the view among the saved
// filters and reads it back if none matches. The SQL condition is kept to put the cable table's
// filter back after a count.
void TCableFilterForm::SetCurrentFilter(const QString& view, const QString& sqlCondition, const QString& unit) {
  CurrentView = view;
  CurrentSqlCondition = sqlCondition;
  CurrentUnit = unit;
}

// Line breaks are dropped without a blank in their place, so the stored text is one line.
QString TCableFilterForm::GetFilterText() const { return FilterMemo->toPlainText().split(u'\n').join(QString()); }

// ---- Building ----

void TCableFilterForm::BuildFilter() {
  // While a text is being read back the controls are half set, and building now would overwrite
  // the memo with a filter nobody chose.
  if (building_) return;
  QString view;
  QString condition;
  // The last branch also serves when none of the three buttons is checked, as after ResetControls
  // with a non-empty text. Its condition needs the parentheses because further tests are joined to
  // it with .AND., which binds tighter than .OR.
  if (OneCoreRB->isChecked()) {
    view = QStringLiteral("Nbre of conductor = 1");
    condition = QStringLiteral("NUMBCON=1");
  } else if (ThreeCoreRB->isChecked()) {
    view = QStringLiteral("Nbre of conductor = 3");
    condition = QStringLiteral("NUMBCON=3");
  } else {
    view = QStringLiteral("(Nbre of conductor = 1 .OR. Nbre of conductor = 3)");
    condition = QStringLiteral("(NUMBCON=1") + kOr + QStringLiteral("NUMBCON=3)");
  }
  const auto number = [](const QLineEdit* edit) { return edit->text().toDouble(); };
  if (VoltageCB->isChecked()) {
    const QString op = VoltageOperatorRG->currentText();
    // The user enters kV and the table holds volts: 15 becomes 15000 in the condition, while the
    // readable text keeps 15 kV.
    const auto volts = [&](const QLineEdit* e) { return core::FormatNumber(number(e) * 1000.0, 1); };
    if (op != QLatin1String("from")) {
      view += QStringLiteral(" .AND. Voltage ") + op + u' ' + VoltageValueCB->text() + QStringLiteral(" kV");
      condition += kAnd + QStringLiteral("VOLTAGE ") + op + u' ' + volts(VoltageValueCB);
    } else {
      view += QStringLiteral(" .AND. (Voltage >= ") + VoltageValueCB->text() + QStringLiteral(" kV") +
              QStringLiteral(" .AND. Voltage <= ") + VoltageValueToCB->text() + QStringLiteral(" kV)");
      condition += kAnd + QStringLiteral("(VOLTAGE >= ") + volts(VoltageValueCB) + kAnd + QStringLiteral("VOLTAGE <= ") +
                   volts(VoltageValueToCB) + u')';
    }
  }
  if (CondAreaCB->isChecked()) {
    const QString op = CondAreaOperatorRG->currentText();
    const QString unit = IsMetric() ? QStringLiteral("mm2") : QStringLiteral("inch2");
    // In inches a chosen size is shown by its name and not by its area: the line "X (LPOF,
    // 0.5000)" is cut at the comma and gives "X (LPOF size)". ParseFilterView recognises such a
    // part by the word "size".
    const auto shown = [&](const QLineEdit* e, const QComboBox* sizes) {
      if (!IsMetric() && sizes->currentIndex() >= 0)
        return sizes->currentText().section(u',', 0, 0) + QStringLiteral(" size)");
      return e->text() + u' ' + unit;
    };
    // The condition is in square metres whatever the units shown: 500 mm2 give 0.0005, and 0.5
    // inch2 give 0.0003226.
    const auto squareMetres = [&](const QLineEdit* e) {
      return core::FormatNumber(IsMetric() ? number(e) / 1000000.0 : number(e) * kSquareMetresPerSquareInch, 7);
    };
    if (op != QLatin1String("from")) {
      view += QStringLiteral(" .AND. Cond. Area ") + op + u' ' + shown(CondAreaValueCB, CondAreaAWGListCB);
      condition += kAnd + QStringLiteral("CONAREA ") + op + u' ' + squareMetres(CondAreaValueCB);
    } else {
      view += QStringLiteral(" .AND. (Cond. Area >= ") + shown(CondAreaValueCB, CondAreaAWGListCB) +
              QStringLiteral(" .AND. Cond. Area <= ") + shown(CondAreaValueToCB, CondAreaToAWGListCB) + u')';
      condition += kAnd + QStringLiteral("(CONAREA >= ") + squareMetres(CondAreaValueCB) + kAnd +
                   QStringLiteral("CONAREA <= ") + squareMetres(CondAreaValueToCB) + u')';
    }
  }
  const int count = FilterElementsSelectedLB->count();
  if (count > 0) {
    view += kAnd;
    condition += kAnd;
  }
  for (int i = 0; i < count; ++i) {
    const QString element = FilterElementsSelectedLB->item(i)->text();
    const QString test = FilterDataSelected.value(i);
    // Elements of one column are alternatives and joined with .OR. inside parentheses; different
    // columns are joined with .AND. CONDMAT=1, CONDMAT=2 and INSTYP=9 become "( CONDMAT=1 .OR.
    // CONDMAT=2)  .AND. INSTYP=9". This looks at direct neighbours only, so elements of a column
    // must stand together, which AddElementsClick sees to.
    const bool sameBefore = i > 0 && FilterVariableSelected.value(i - 1) == FilterVariableSelected.value(i);
    const bool sameAfter = i + 1 < count && FilterVariableSelected.value(i + 1) == FilterVariableSelected.value(i);
    if (!sameBefore && sameAfter) {
      view += QStringLiteral("( ") + element + kOr;
      condition += QStringLiteral("( ") + test + kOr;
      continue;
    }
    if (sameBefore && sameAfter) {
      view += element + kOr;
      condition += test + kOr;
      continue;
    }
    // Reached by the last of a group, which closes the parenthesis, and by an element alone in its
    // column, which needs none.
    view += sameBefore ? element + QStringLiteral(") ") : element;
    condition += sameBefore ? test + QStringLiteral(") ") : test;
    if (i + 1 < count) {
      view += kAnd;
      condition += kAnd;
    }
  }
  FilterMemo->setPlainText(view);
  CurrentCondition = condition;
}

// Shows the upper bounds for "from" only. It ends with a rebuild, which does nothing while
// building_ is set, so ParseFilterView can call it for the visibility alone.
void TCableFilterForm::OperatorChanged() {
  const bool voltageRange = VoltageOperatorRG->currentText() == QLatin1String("from");
  VoltageToLabel->setVisible(voltageRange);
  VoltageValueToCB->setVisible(voltageRange);
  const bool areaRange = CondAreaOperatorRG->currentText() == QLatin1String("from");
  CondAreaToLabel->setVisible(areaRange);
  CondAreaValueToCB->setVisible(areaRange);
  CondAreaToUnitLabel->setVisible(areaRange);
  // The size lists are offered in inches only, so a range is not enough to show this one.
  CondAreaToAWGListCB->setVisible(areaRange && !IsMetric());
  BuildFilter();
}

// Puts the area of a line into the edit: "X (LPOF, 0.5000)" gives "0.5000". The first comma
// followed by a blank is taken, so the one before the area must be the first in the line.
void TCableFilterForm::SizeLineChosen(QComboBox* list, QLineEdit* edit) {
  const QString line = list->currentText();
  const int comma = line.indexOf(QStringLiteral(", "));
  edit->setText(line.mid(comma + 2).section(u')', 0, 0));
  BuildFilter();
}

// ---- Elements ----

void TCableFilterForm::AddElementsClick() {
  // Serves the Add button and ParseFilterView, which selects rows first and then lets this loop
  // add them.
  for (int row = 0; row < FilterElementsLB->count(); ++row) {
    const QListWidgetItem* line = FilterElementsLB->item(row);
    if (!line->isSelected() || line->text().contains(u'=')) continue;
    // A value does not know its group; the nearest line above with "=" is its heading.
    int heading = row - 1;
    while (heading >= 0 && !FilterElementsLB->item(heading)->text().contains(u'=')) --heading;
    if (heading < 0) continue;
    // Also the wording of the readable text, for example "Insulation = EPR", which ParseFilterView
    // splits at the "=" again.
    const QString text = FilterElementsLB->item(heading)->text() + u' ' + line->text().trimmed();
    bool present = false;
    for (int i = 0; i < FilterElementsSelectedLB->count(); ++i)
      present = present || FilterElementsSelectedLB->item(i)->text() == text;
    // An element already chosen is skipped, so adding the same selection twice changes nothing.
    if (present) continue;
    const QString column = FilterData.value(heading).section(u'=', 0, 0).trimmed();
    // The code stands before the colon: "   9: EPR" gives "9", and with the column INSTYP the test
    // reads "INSTYP=9".
    const QString code = FilterData.value(row).section(u':', 0, 0).trimmed();
    // "<>0" brings its own operator, so no "=" goes in between: SHEAMAT gives "SHEAMAT<>0 ".
    const QString test = code == QLatin1String("<>0") ? column + QStringLiteral("<>0 ") : column + u'=' + code;
    // A further element of a column goes right behind the column's first one, and a new column
    // goes to the end. This keeps a column's elements together for BuildFilter's grouping. With A1
    // and A2 present, A3 lands between them, which changes nothing as they are alternatives.
    const int first = FilterVariableSelected.indexOf(column);
    const int at = first < 0 ? FilterVariableSelected.size() : first + 1;
    // All three lists take the new entry at the same index; BuildFilter and RemoveElementsClick
    // rely on them matching.
    FilterVariableSelected.insert(at, column);
    FilterDataSelected.insert(at, test);
    FilterElementsSelectedLB->insertItem(at, text);
  }
  BuildFilter();
}

void TCableFilterForm::RemoveElementsClick() {
  // Runs from the end, so that a removal does not shift the rows still to be looked at.
  for (int i = FilterElementsSelectedLB->count() - 1; i >= 0; --i) {
    if (!FilterElementsSelectedLB->item(i)->isSelected()) continue;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete FilterElementsSelectedLB->takeItem(i);
    FilterVariableSelected.removeAt(i);
    FilterDataSelected.removeAt(i);
  }
  BuildFilter();
}

void TCableFilterForm::RemoveAllElementsClick() {
  FilterElementsSelectedLB->clear();
  FilterVariableSelected.clear();
  FilterDataSelected.clear();
  BuildFilter();
}

// ---- Reading a readable text back ----

void TCableFilterForm::ResetControls(bool emptyText) {
  // setChecked raises toggled on these two boxes, which would rebuild the filter in the middle of
  // the reset.
  const QSignalBlocker quietVoltage(VoltageCB);
  const QSignalBlocker quietArea(CondAreaCB);
  BothRB->setChecked(true);
  // An empty text means no restriction and leaves Both checked. For any other text no button may
  // be checked, because ParseFilterView uses that to tell whether the core count has been read
  // yet.
  if (!emptyText) {
    // None selected: the group lets go of its checked button only this way.
    QButtonGroup* group = BothRB->group();
    group->setExclusive(false);
    BothRB->setChecked(false);
    group->setExclusive(true);
  }
  VoltageCB->setChecked(false);
  CondAreaCB->setChecked(false);
  VoltageOperatorRG->setCurrentIndex(0);
  CondAreaOperatorRG->setCurrentIndex(0);
  for (QLineEdit* e : {VoltageValueCB, VoltageValueToCB, CondAreaValueCB, CondAreaValueToCB})
    e->setText(QStringLiteral("0.0"));
  // With no line chosen, BuildFilter shows the edit's number and not a size name.
  CondAreaAWGListCB->setCurrentIndex(-1);
  CondAreaToAWGListCB->setCurrentIndex(-1);
}

// Sets the controls from a readable text; unit is the system it was written in, "M" or "I". Units
// are taken out first, then the text is split at its joints and each part is recognised by its
// wording. The elements found are selected in the left list and moved over at the end.
void TCableFilterForm::ParseFilterView(const QString& view, const QString& unit) {
  building_ = true;
  FilterElementsSelectedLB->clear();
  FilterVariableSelected.clear();
  FilterDataSelected.clear();
  FilterElementsLB->clearSelection();

  QString text = view;
  text.replace(text.indexOf(QStringLiteral(" kV")), 3, QString());
  // The first " kV" has just been taken out. One that is still there belongs to a second bound, so
  // the text holds a voltage range.
  const bool voltageRange = text.contains(QStringLiteral(" kV"));
  if (voltageRange) text.remove(text.indexOf(QStringLiteral(" kV")), 3);
  // Removes one area unit and tells whether there was one. Called twice, its second result says
  // whether the text has an upper area bound.
  const auto removeUnit = [&text]() {
    for (const QString& unitText : {QStringLiteral(" mm2"), QStringLiteral(" inch2")}) {
      const int at = text.indexOf(unitText);
      if (at >= 0) {
        text.remove(at, unitText.size());
        return true;
      }
    }
    return false;
  };
  removeUnit();
  const bool areaRange = removeUnit();
  // Must come before the parts are read, as it clears what they set. It goes by the text without
  // its units.
  ResetControls(text.trimmed().isEmpty());

  // The joints first: a value may hold a comma ("Internal gas,impregnated").
  static const QRegularExpression joints(QStringLiteral(" \\.AND\\. | \\.OR\\. "));
  QStringList parts = text.split(joints);
  for (QString& part : parts) part = WithoutGrouping(part);

  bool voltageSeen = false;
  bool areaSeen = false;
  const auto setOperator = [](QComboBox* box, const QString& op) { box->setCurrentIndex(kOperators.indexOf(op)); };
  for (int i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (part.isEmpty()) continue;
    if (part.contains(QLatin1String("Nbre of conductor"))) {
      // "= 1" followed by "= 3" is how BuildFilter writes both core counts, so two such parts at
      // the start mean Both. The second part then finds a button checked and changes nothing.
      if (i == 0 && i + 1 < parts.size() && parts.at(i + 1).contains(QLatin1String("Nbre of conductor")))
        BothRB->setChecked(true);
      if (!OneCoreRB->isChecked() && !ThreeCoreRB->isChecked() && !BothRB->isChecked())
        (part.contains(u'1') ? OneCoreRB : ThreeCoreRB)->setChecked(true);
    } else if (part.contains(QLatin1String("Voltage"))) {
      if (!voltageSeen) {
        VoltageCB->setChecked(true);
        // In a range the first part reads "Voltage >= 15", but its operator is half of "from". The
        // list is left on "from", where ResetControls put it.
        if (!voltageRange) setOperator(VoltageOperatorRG, OperatorOfPart(part));
        VoltageValueCB->setText(ValueOfPart(part));
        voltageSeen = true;
      } else {
        setOperator(VoltageOperatorRG, QStringLiteral("from"));
        VoltageValueToCB->setText(ValueOfPart(part));
      }
    } else if (part.contains(QLatin1String("Cond. Area"))) {
      // The first area part fills the lower controls and a second one the upper ones.
      QLineEdit* edit = areaSeen ? CondAreaValueToCB : CondAreaValueCB;
      QComboBox* sizes = areaSeen ? CondAreaToAWGListCB : CondAreaAWGListCB;
      if (!areaSeen) {
        CondAreaCB->setChecked(true);
        if (!areaRange) setOperator(CondAreaOperatorRG, OperatorOfPart(part));
      } else {
        // Bounds given as sizes carry no unit, so areaRange is false for them and the first bound
        // has set an operator of its own. The second bound corrects that to "from".
        setOperator(CondAreaOperatorRG, QStringLiteral("from"));
      }
      areaSeen = true;
      if (part.contains(QLatin1String("size"))) {
        // The first three words are "Cond.", "Area" and the operator. From "Cond. Area >= X (LPOF
        // size)" the loop takes "X", drops the parenthesis of "(LPOF" and puts it back for the
        // known kinds, then stops at "size", leaving "X (LPOF".
        const QStringList words = part.split(u' ', Qt::SkipEmptyParts);
        QString description;
        for (int w = 3; w < words.size(); ++w) {
          QString word = words[w];
          word.remove(u'(').remove(u')');
          if (word.contains(QLatin1String("size"))) break;
          if (word.contains(QLatin1String("Pipe")) || word.contains(QLatin1String("XLPE")) ||
              word.contains(QLatin1String("LPOF")))
            word.prepend(u'(');
          description += (description.isEmpty() ? QString() : QStringLiteral(" ")) + word;
        }
        for (int line = 0; line < sizes->count(); ++line) {
          // The description is the beginning of a list line up to its comma, so containment is
          // enough. Blanks are ignored and the first line that fits is taken.
          if (WithoutBlanks(sizes->itemText(line)).contains(WithoutBlanks(description))) {
            sizes->setCurrentIndex(line);
            const QString text = sizes->itemText(line);
            edit->setText(text.mid(text.indexOf(QStringLiteral(", ")) + 2).section(u')', 0, 0));
            break;
          }
        }
        // The area came from the list, which is already in the current units, so the conversion
        // below must not touch it.
        continue;
      }
      QString value = ValueOfPart(part);
      // The text was saved in mm2 and is shown in inches: 500 becomes 0.775. A size line with that
      // figure is then selected, and the readable text goes on to name the size instead of the
      // number.
      if (unit == QLatin1String("M") && !IsMetric()) {
        value = core::FormatNumber(value.toDouble() / 1000000.0 * kSquareInchesPerSquareMetre, 4);
        for (int line = 0; line < sizes->count(); ++line) {
          if (sizes->itemText(line).contains(value)) {
            sizes->setCurrentIndex(line);
            break;
          }
        }
      } else if (unit == QLatin1String("I") && IsMetric()) {
        // The opposite way: 0.5 inch2 are shown as 322.6 mm2.
        value = core::FormatNumber(value.toDouble() * kSquareMetresPerSquareInch * 1000000.0, 7);
      }
      edit->setText(value);
    } else {
      // What is left is an element such as "Insulation = EPR". The heading is rebuilt with its "="
      // to match a line of the left list, and blanks are ignored in the comparison.
      const QString heading = part.section(u'=', 0, 0).trimmed() + QStringLiteral(" =");
      const QString value = part.section(u'=', 1).trimmed();
      int row = 0;
      for (; row < FilterElementsLB->count(); ++row) {
        const QString line = FilterElementsLB->item(row)->text();
        if (line.contains(u'=') && WithoutBlanks(line) == WithoutBlanks(heading)) break;
      }
      // Starts below the heading and stops at the next line with "=", so a value like "Custom",
      // which many groups have, is looked for in its own group. If no heading matched, row is
      // already past the end and nothing is selected.
      for (++row; row < FilterElementsLB->count(); ++row) {
        const QString line = FilterElementsLB->item(row)->text();
        if (line.contains(u'=')) break;
        if (line.trimmed() == value) {
          FilterElementsLB->item(row)->setSelected(true);
          break;
        }
      }
    }
  }
  OperatorChanged();  // the "To:" edits follow the operators; no rebuild yet
  // Has to be cleared before the last call: AddElementsClick ends with the rebuild that writes the
  // memo and the condition from the controls just set.
  building_ = false;
  AddElementsClick();
}

// ---- Showing and the named filters ----

void TCableFilterForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Runs at each showing, so the names, the size lists and the units follow what has changed since
// the last time.
void TCableFilterForm::FormShow() {
  FilterListCB->clear();
  int applied = -1;
  if (tables::TDBBaseTableCableFilter* filters = tables_.filters) {
    filters->SelectAll();
    for (filters->First(); !filters->Eof(); filters->MoveBy(1)) {
      FilterListCB->addItem(filters->GetFilterName().trimmed());
      // The first saved filter whose text equals the applied one is remembered; without a match
      // the index stays -1.
      if (applied < 0 && filters->GetFilterView().trimmed() == CurrentView) applied = FilterListCB->count() - 1;
    }
  }
  PreviousButton->setEnabled(false);
  NextButton->setEnabled(FilterListCB->count() > 1);
  // The size lists must be filled before a filter is loaded, because ParseFilterView looks up size
  // names and areas in them.
  FillSizeLists();
  const QString unit = IsMetric() ? QStringLiteral("mm2") : QStringLiteral("inch2");
  CondAreaUnitLabel->setText(unit);
  CondAreaToUnitLabel->setText(unit);
  CondAreaAWGListCB->setVisible(!IsMetric());
  OperatorChanged();
  if (FilterListCB->count() == 0) {
    ClearFilter();
    return;
  }
  // With -1 no name is selected, and the next call reads back the applied filter instead of a
  // saved one.
  FilterListCB->setCurrentIndex(applied);
  FilterListCBChange();
}

// Fills both size lists with the same lines from up to three tables; a table that is not given is
// left out. The areas are in the current units, so the lists must be filled again when the units
// change.
void TCableFilterForm::FillSizeLists() {
  CondAreaAWGListCB->clear();
  CondAreaToAWGListCB->clear();
  const struct {
    tables::TDBBaseTableSizeDef* table;
    const char* kind;
  } sources[] = {{tables_.pipeSizes, "Pipe type"}, {tables_.lpofSizes, "LPOF"}, {tables_.extrudedSizes, "XLPE"}};
  for (const auto& source : sources) {
    tables::TDBBaseTableSizeDef* sizes = source.table;
    if (!sizes) continue;
    // A table that was open already stays open, as someone else is using it; only one opened here
    // is closed again.
    const bool opened = !sizes->Active();
    if (opened) {
      sizes->SetExclusive(false);
      sizes->Open();
    }
    for (sizes->First(); !sizes->Eof(); sizes->MoveBy(1)) {
      // The table holds mm2: 500 is listed as it is in metric units and as 0.775 in inches.
      const double value = sizes->GetValue();
      const QString area = IsMetric() ? core::FormatNumber(value, 3)
                                      : core::FormatNumber(value * 0.000001 * kSquareInchesPerSquareMetre, 4);
      // The form "description (kind, area)" is read by SizeLineChosen, BuildFilter and
      // ParseFilterView, which cut it at the comma and the closing parenthesis.
      const QString line = sizes->GetDesc().trimmed() + QStringLiteral(" (") + QString::fromLatin1(source.kind) +
                           QStringLiteral(", ") + area + u')';
      CondAreaAWGListCB->addItem(line);
      CondAreaToAWGListCB->addItem(line);
    }
    if (opened) sizes->Close();
  }
  // Adding to an empty combo box selects its first line. Without this BuildFilter would take that
  // line for a size the user has chosen.
  CondAreaAWGListCB->setCurrentIndex(-1);
  CondAreaToAWGListCB->setCurrentIndex(-1);
}

// On success the filter's row is the table's current one, which the callers then read, edit or
// delete. Upper and lower case are treated alike, and a missing table or a blank name counts as
// not found.
bool TCableFilterForm::LocateFilter(const QString& name) {
  tables::TDBBaseTableCableFilter* filters = tables_.filters;
  if (!filters || name.trimmed().isEmpty()) return false;
  // An xBase seek also takes a longer name that starts with this one.
  return filters->Locate(name.trimmed().toUpper()) &&
         filters->GetFilterName().trimmed().toUpper() == name.trimmed().toUpper();
}

void TCableFilterForm::FilterListCBChange() { LoadSelectedFilter(); }

void TCableFilterForm::LoadSelectedFilter() {
  // Nothing chosen in the list means showing the filter applied at present, with the unit it was
  // given in.
  if (FilterListCB->currentIndex() < 0) {
    ParseFilterView(CurrentView, CurrentUnit);
  } else {
    const QString name = FilterListCB->currentText();
    FilterNameEdit->setText(name);
    if (LocateFilter(name)) {
      // Both values are read before parsing starts, while the located row is current.
      const QString view = tables_.filters->GetFilterView().trimmed();
      const QString unit = tables_.filters->GetSysUnit().trimmed();
      FilterMemo->setPlainText(view);
      // Ends in a rebuild, so the memo finally shows the filter in the current units and not the
      // stored text set just above.
      ParseFilterView(view, unit);
    }
  }
  UpdateStepButtons();
}

void TCableFilterForm::UpdateStepButtons() {
  const int index = FilterListCB->currentIndex();
  PreviousButton->setEnabled(index > 0);
  NextButton->setEnabled(index >= 0 && index < FilterListCB->count() - 1);
}

void TCableFilterForm::PreviousClick() {
  if (FilterListCB->currentIndex() <= 0) return;
  // setCurrentIndex does not raise activated, so the filter has to be loaded by hand afterwards.
  FilterListCB->setCurrentIndex(FilterListCB->currentIndex() - 1);
  LoadSelectedFilter();
}

void TCableFilterForm::NextClick() {
  if (FilterListCB->currentIndex() >= FilterListCB->count() - 1) return;
  FilterListCB->setCurrentIndex(FilterListCB->currentIndex() + 1);
  LoadSelectedFilter();
}

bool TCableFilterForm::NameIsGiven() {
  if (!FilterNameEdit->text().trimmed().isEmpty()) return true;
  platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QStringLiteral("Invalid value entered!"));
  FilterNameEdit->setFocus();
  return false;
}

// Expects the table to be in an edit or append begun by the caller, and completes it with Post.
// Text and condition come from the last BuildFilter and so belong together.
void TCableFilterForm::WriteFilterRow() {
  tables::TDBBaseTableCableFilter& filters = *tables_.filters;
  filters.SetFilterName(FilterNameEdit->text());
  filters.SetFilterView(GetFilterText());
  filters.SetFilterCond(CurrentCondition);
  // Stored with the text because its area is written in the current units; ParseFilterView needs
  // this to convert it later.
  filters.SetSysUnit(IsMetric() ? QStringLiteral("M") : QStringLiteral("I"));
  filters.Post();
}

void TCableFilterForm::SaveClick() {
  if (!NameIsGiven()) return;
  const QString name = FilterNameEdit->text();
  // An unchanged name is that of the filter being saved, so only a changed one is checked against
  // the other rows.
  if (name != FilterListCB->currentText() && LocateFilter(name)) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Entry error! Filter name already used. Enter a unique name please..."));
    FilterNameEdit->setFocus();
    return;
  }
  // The check above may have moved the table to another row, so the filter selected in the list is
  // located again under its old name before it is rewritten.
  if (FilterListCB->currentIndex() < 0 || !LocateFilter(FilterListCB->currentText())) return;
  RewriteLocatedFilter();
  // The name may have been changed; later lookups go by the list's text, so it must follow.
  FilterListCB->setItemText(FilterListCB->currentIndex(), name);
}

// The row of the name is the current one. The name is the SQL engines' key,
// which an update cannot change: there a new name takes a new row.
void TCableFilterForm::RewriteLocatedFilter() {
  const QString stored = tables_.filters->GetFilterName().trimmed();
  // Keeping the name, or an xBase table, allows the row to be edited in place. Otherwise the old
  // row is deleted and a new one appended.
  if (stored == FilterNameEdit->text() || tables_.filters->GetKind() == tables::XBaseKind) {
    tables_.filters->Edit();
  } else {
    DeleteLocatedFilter();
    tables_.filters->Append();
  }
  WriteFilterRow();
}

void TCableFilterForm::DeleteLocatedFilter() {
  tables::TDBBaseTableCableFilter& filters = *tables_.filters;
  if (filters.GetKind() == tables::XBaseKind) {
    filters.Delete();
    return;
  }
  // The name is read before Delete, since it is needed afterwards as the key for the Post that
  // follows on the SQL engines.
  const QString stored = filters.GetFilterName();
  filters.Delete();
  filters.SetFilterName(stored);
  filters.Post();
}

void TCableFilterForm::SaveAsNewClick() {
  if (!NameIsGiven()) return;
  // A new filter needs a name that no row has, whereas SaveClick lets the selected filter keep its
  // own.
  if (LocateFilter(FilterNameEdit->text())) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Entry error! Filter name already used. Enter a unique name please..."));
    FilterNameEdit->setFocus();
    return;
  }
  tables_.filters->Append();
  WriteFilterRow();
  FilterListCB->addItem(FilterNameEdit->text());
  // The new filter is the last in the list, so there is no next one, and a previous one only if
  // others were there before.
  FilterListCB->setCurrentIndex(FilterListCB->count() - 1);
  PreviousButton->setEnabled(FilterListCB->count() > 1);
  NextButton->setEnabled(false);
}

void TCableFilterForm::ApplyAndSaveClick() {
  if (!NameIsGiven()) return;
  // With filters in the list the selected one is rewritten; with an empty list a first row is
  // added. If filters are listed but none is selected, no row is written and the dialog still
  // closes with Accepted.
  if (FilterListCB->count() > 0) {
    if (FilterListCB->currentIndex() >= 0 && LocateFilter(FilterListCB->currentText())) RewriteLocatedFilter();
  } else {
    tables_.filters->Append();
    WriteFilterRow();
  }
  done(QDialog::Accepted);
}

void TCableFilterForm::DeleteClick() {
  const int index = FilterListCB->currentIndex();
  // Checked before the question is asked, so the user is not asked about a filter when none is
  // selected.
  if (index < 0) return;
  if (platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo,
                                    QStringLiteral("All data for this cable filter will be destroyed! Delete it?")) !=
      platform::ui::IdYes)
    return;
  // Must be read before the entry is removed, because the current text then changes to another
  // filter.
  const QString name = FilterListCB->currentText();
  FilterListCB->removeItem(index);
  if (FilterListCB->count() <= 1) {
    PreviousButton->setEnabled(false);
    NextButton->setEnabled(false);
  }
  // The panel shows the same names, and its list has to follow. If the deleted filter is the one
  // selected there the panel closes; otherwise just the name goes.
  if (panel_ && panel_->IsShown()) {
    const int listed = panel_->Names().indexOf(name);
    if (listed >= 0) {
      if (listed == panel_->SelectedIndex())
        panel_->Close();
      else
        panel_->RemoveName(listed);
    }
  }
  if (LocateFilter(name)) DeleteLocatedFilter();
  if (FilterListCB->count() == 0) {
    ClearFilter();
    return;
  }
  // After a deletion the last remaining filter is shown, and loading it also sets the step
  // buttons.
  FilterListCB->setCurrentIndex(FilterListCB->count() - 1);
  LoadSelectedFilter();
}

// Brings the dialog to the state of no filter: Both checked and no further test. The rebuild at
// the end then gives the condition "(NUMBCON=1 .OR. NUMBCON=3)".
void TCableFilterForm::ClearFilter() {
  FilterListCB->setCurrentIndex(-1);
  FilterElementsSelectedLB->clear();
  FilterVariableSelected.clear();
  FilterDataSelected.clear();
  FilterElementsLB->clearSelection();
  FilterNameEdit->clear();
  building_ = true;
  ResetControls(true);
  building_ = false;
  OperatorChanged();
}

// ---- Counting ----

int TCableFilterForm::TestFilterClick() {
  tables::TDBBaseTableCables* cables = tables_.cables;
  // -1 means that no count could be made, as distinct from 0, which means that no cable fits.
  if (!cables) return -1;
  // Whatever the engine, the condition must read as a plain condition
  // before it filters the table or reaches a statement.
  const core::SqlCondition checked = core::XBaseFilterToSqlWhere(CurrentCondition, core::EngineKind::Access);
  if (!checked.IsValid()) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("The filter cannot be used: %1").arg(checked.error));
    return -1;
  }
  int count = 0;
  if (cables->GetKind() == tables::XBaseKind) {
    // Any filter on the table is taken off first, so the count covers the whole library and not
    // just the cables shown now.
    cables->Query(QString());
    cables->Query(CurrentCondition);
    for (cables->First(); !cables->Eof(); cables->MoveBy(1)) ++count;
    cables->Query(QString());
    // Puts the filter back that was in force before the test, so trying out a condition does not
    // change what the library shows.
    if (!CurrentSqlCondition.trimmed().isEmpty()) cables->Query(CurrentSqlCondition);
  } else {
    const core::SqlCondition where = core::XBaseFilterToSqlWhere(CurrentCondition);
    cables->SetSQL(QStringLiteral("Select IDCAB from CABLES ") + where.text + QStringLiteral(" ORDER BY IDCAB"));
    // The values are bound as parameters and not written into the statement. The keys carry a
    // leading character that BindSQLParameter is not given.
    for (auto binding = where.bindings.cbegin(); binding != where.bindings.cend(); ++binding)
      cables->BindSQLParameter(binding.key().mid(1), binding.value());
    if (!cables->ExecSQL()) {
      platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                    QStringLiteral("The filter cannot be used: %1").arg(cables->GetLastError()));
      return -1;
    }
    // Counting starts at the row the statement leaves current; there is no call of First as in the
    // xBase branch.
    for (; !cables->Eof(); cables->MoveBy(1)) ++count;
  }
  platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                QStringLiteral("%1 cable(s) found").arg(count));
  return count;
}

// ---- Value edits ----

bool TCableFilterForm::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses in line edits are handled here; other events take the dialog's normal way.
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  // Enter in a value edit works like the Apply button and Escape like Close. Returning true ends
  // the handling of the key here.
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    done(QDialog::Accepted);
    return true;
  }
  if (key->key() == Qt::Key_Escape) {
    reject();
    return true;
  }
  QString typed = key->text();
  // Keys without a printable character, such as Backspace and the arrows, go on to the edit, which
  // handles them itself.
  if (typed.isEmpty() || !typed.front().isPrint()) return false;  // control keys pass
  if (typed == QLatin1String(",")) typed = QStringLiteral(".");
  // When the whole text is selected the next character replaces it, so its point or content no
  // longer matters: with "0.0" selected a "." or "-" is taken, without the selection both are
  // refused.
  const bool allSelected = edit->selectedText() == edit->text() && !edit->text().isEmpty();
  bool accepted = typed.front().isDigit();
  if (typed == QLatin1String(".")) accepted = allSelected || !edit->text().contains(u'.');
  if (typed == QLatin1String("-")) accepted = allSelected || edit->text().isEmpty();
  if (accepted) {
    // insert replaces the selected text, which the checks above count on.
    edit->insert(typed);
    BuildFilter();
  }
  // The key is used up whether it was accepted or not. Passing it on would enter an accepted
  // character twice and let a refused one in.
  return true;
}

}  // namespace velcor::libraries

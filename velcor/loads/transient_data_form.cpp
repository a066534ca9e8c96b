/*
 * Runs the dialog in which a transient option is chosen and its data entered. The stack holds one
 * data page for each option and a last page for the choice. SetExecutionForm must come before the
 * dialog is shown; FormShow then fills the page from the window's record, and OkButtonClick checks
 * and stores the entries. The option number is written to the record as soon as it is chosen, so
 * done puts the old one back on cancel. While Filling is set, changes to the controls do not count
 * as the user's.
 */
#include "velcor/loads/transient_data_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QShowEvent>
#include <algorithm>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/ui/help_key.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/editions.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/execution/execution_record.h"
#include "velcor/loads/transient_data_lists.h"
#include "velcor/loads/transient_data_pages.h"
#include "velcor/loads/transient_data_window.h"

namespace velcor::loads {
namespace {

const QString kHint = QStringLiteral("Transient data");
constexpr int kDynamicRatingKind = 15;
constexpr int kEffectiveFactorMethod = 1003;

}  // namespace

TransientRadioGroup::TransientRadioGroup(const QString& caption, const QStringList& items, QWidget* parent,
                                         int columns)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  // Rounds up, so six items in two columns take three rows. Items run down a column before the
  // next begins: item 4 then stands in row 1 of column 1.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / std::max(columns, 1);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items.at(i), this);
    buttons_->addButton(button, i);
    grid->addWidget(button, i % rows, i / rows);
  }
  // The button group emits idClicked for the user's clicks only, so SetItemIndex can change the
  // selection without raising Click.
  connect(buttons_, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

// Gives -1 when nothing is checked, which ChooseOption treats as a cancelled dialog.
int TransientRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

// An index outside the items clears the selection. FormShow relies on this: it passes the stored
// option less one, which is -1 when no option is stored.
void TransientRadioGroup::SetItemIndex(int index) {
  if (index >= 0 && index < buttons_->buttons().size()) {
    buttons_->button(index)->setChecked(true);
    return;
  }
  // No item: an exclusive group cannot uncheck its button directly.
  buttons_->setExclusive(false);
  for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
  buttons_->setExclusive(true);
}

QString TransientRadioGroup::ItemText(int index) const {
  QAbstractButton* button = buttons_->button(index);
  return button ? button->text() : QString();
}

TTransientDataForm::TTransientDataForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TransientDataForm"));
  platform::ui::SetHelpContext(*this, core::help::kTransientDataWindow);
  setWindowTitle(kHint);
  // The tool tip also serves as the neutral title: SelectStartPage and TransientOptionsButtonClick
  // copy it back into the title bar when the choice page is shown.
  setToolTip(kHint);
  dialogs::WithoutCloseBox(*this);
  resize(310, 441);
  auto* column = new QVBoxLayout(this);
  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  column->addWidget(Notebook1, 1);
  auto* bottom = new QHBoxLayout;
  TransientOptionsButton = dialogs::AddButton(*this, *bottom, "TransientOptionsButton", QStringLiteral("&Transient Options"));
  bottom->addStretch(1);
  OkButton = dialogs::AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = dialogs::AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);
  // The key filter must exist before CreatePages, because CreateDataPage installs it on each edit.
  // It is given OkButton, so the buttons come before it in turn.
  keys_ = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); });
  CreatePages();
  connect(OkButton, &QPushButton::clicked, this, &TTransientDataForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TTransientDataForm::CancelButtonClick);
  connect(TransientOptionsButton, &QPushButton::clicked, this, &TTransientDataForm::TransientOptionsButtonClick);
}

void TTransientDataForm::CreatePages() {
  // The data pages are added first and in order, so option n stands at stack index n - 1 and the
  // choice page comes last. CurrentOption, SelectStartPage and ChooseOption all count on this.
  for (int option = 1; option <= kTransientOptionCount; ++option) Notebook1->addWidget(CreateDataPage(option));
  auto* choice = new QWidget(Notebook1);
  choice->setObjectName(QStringLiteral("TransientOptions"));
  auto* column = new QVBoxLayout(choice);
  QStringList captions;
  for (int option = 1; option <= kTransientOptionCount; ++option) captions.append(TransientOptionCaption(option));
  TransientOptionRG = new TransientRadioGroup(QStringLiteral("Select a Transient Option"), captions, choice);
  TransientOptionRG->setObjectName(QStringLiteral("TransientOptionRG"));
  connect(TransientOptionRG, &TransientRadioGroup::Click, this, &TTransientDataForm::EditChange);
  column->addWidget(TransientOptionRG);
  column->addStretch(1);
  Notebook1->addWidget(choice);

  // Fields are found by their place in the page layout, so a change of order in a layout's list of
  // edits would tie these members to other fields.
  const auto edit = [this](int option, int index) { return edits_.at(option - 1).at(index); };
  ScaleSolveCompoRadioGroup = ComponentGroup(1);
  TempSolveCompoRadioGroup = ComponentGroup(2);
  TimeSolveCompoRadioGroup = ComponentGroup(3);
  TempScaleCompoRadioGroup = ComponentGroup(4);
  TimeScaleCompoRadioGroup = ComponentGroup(5);
  TempTimeCompoRadioGroup = ComponentGroup(6);
  ScaleSolveTempEdit = edit(1, 0);
  ScaleSolveTimeReqEdit = edit(1, 1);
  TempSolveTimeReqEdit = edit(2, 0);
  TimeSolveTempEdit = edit(3, 0);
  TimeSolveRangeFromEdit = edit(3, 1);
  TimeSolveRangeToEdit = edit(3, 2);
  TimeSolveResolutionEdit = edit(3, 3);
  TempScaleTimeEdit = edit(4, 0);
  TempScaleScale1Edit = edit(4, 1);
  TempScaleScale2Edit = edit(4, 2);
  TempScaleResc1Edit = edit(4, 3);
  TimeScaleTempEdit = edit(5, 0);
  TimeScaleScale1Edit = edit(5, 1);
  TimeScaleScale2Edit = edit(5, 2);
  TimeScaleResc1Edit = edit(5, 3);
  TimeScaleRangt1Edit = edit(5, 4);
  TimeScaleRangt2Edit = edit(5, 5);
  TimeScaleSrch1Edit = edit(5, 6);
  TempTimeRangt1Edit = edit(6, 0);
  TempTimeRangt2Edit = edit(6, 1);
  TempTimeRest1Edit = edit(6, 2);
  ScaleSolveDataStringGrid = Grid(1);
  TempSolveDataStringGrid = Grid(2);
  TimeSolveDataStringGrid = Grid(3);
  TempScaleDataStringGrid = Grid(4);
  TimeScaleDataStringGrid = Grid(5);
  TempTimeDataStringGrid = Grid(6);
}

// Builds the page of one option from its layout. Component group, edits, grid and note are each
// appended once per call, so the calls must come in option order for option n to be found at n - 1
// in those lists.
QWidget* TTransientDataForm::CreateDataPage(int option) {
  const TransientPageLayout& layout = PageLayout(option);
  auto* page = new QWidget(Notebook1);
  page->setObjectName(QString::fromLatin1(layout.pageName));
  auto* column = new QVBoxLayout(page);
  auto* component = new TransientRadioGroup(QStringLiteral("Component Type"),
                                            {QStringLiteral("Conductor"), QStringLiteral("Sheath"),
                                             QStringLiteral("Armour"), QStringLiteral("Exterior")},
                                            page);
  component->setObjectName(QString::fromLatin1(layout.componentName));
  connect(component, &TransientRadioGroup::Click, this, &TTransientDataForm::EditChange);
  components_.append(component);
  auto* purpose = new QLabel(QString::fromLatin1(layout.purpose), page);
  purpose->setObjectName(QString::fromLatin1(layout.pageName) + QStringLiteral("PurposeLabel"));
  purpose->setWordWrap(true);
  column->addWidget(purpose);
  column->addWidget(component);

  auto* data = new QGroupBox(QStringLiteral("Additionnal Data"), page);
  auto* rows = new QVBoxLayout(data);
  auto* form = new QFormLayout;
  rows->addLayout(form);
  QList<QLineEdit*> edits;
  for (const TransientEditLayout& field : layout.edits) {
    auto* edit = new QLineEdit(data);
    edit->setObjectName(QString::fromLatin1(field.name));
    if (field.decimals == 0) edit->setProperty("Tag", 1);  // whole number: no decimal point
    keys_->Install(edit);
    connect(edit, &QLineEdit::textChanged, this, &TTransientDataForm::EditChange);
    form->addRow(QString::fromLatin1(field.caption), edit);
    edits.append(edit);
  }
  edits_.append(edits);
  // The first edit of such a page holds one temperature for all circuits.
  if (DesiredTemperatureColumn(option) >= 0) edits.front()->installEventFilter(this);  // its exit fills the grid
  if (option == 1) {
    rows->addWidget(new QLabel(QStringLiteral("Solve for participating circuits:"), data));
    ScaleSolveOneByOneCB = new QCheckBox(QStringLiteral("One at a time"), data);
    ScaleSolveOneByOneCB->setObjectName(QStringLiteral("ScaleSolveOneByOneCB"));
    ScaleSolveSimultaneouslyCB = new QCheckBox(QStringLiteral("Simultaneously"), data);
    ScaleSolveSimultaneouslyCB->setObjectName(QStringLiteral("ScaleSolveSimultaneouslyCB"));
    // One of the two is checked: they act as a pair of radio items.
    auto* pair = new QButtonGroup(data);
    pair->addButton(ScaleSolveOneByOneCB);
    pair->addButton(ScaleSolveSimultaneouslyCB);
    rows->addWidget(ScaleSolveOneByOneCB);
    rows->addWidget(ScaleSolveSimultaneouslyCB);
    // The clicked signal is used because it is silent when ShowDataPage sets the boxes; only the
    // user's click enables OK.
    for (QCheckBox* box : {ScaleSolveOneByOneCB, ScaleSolveSimultaneouslyCB})
      connect(box, &QCheckBox::clicked, this, [this] { OkButton->setEnabled(true); });
  }
  auto* grid = new QTableWidget(0, static_cast<int>(layout.columnTitles.size()), data);
  grid->setObjectName(QString::fromLatin1(layout.gridName));
  grid->setHorizontalHeaderLabels(layout.columnTitles);
  grid->verticalHeader()->hide();
  // The table's own editor stays off. Keys typed in the grid reach GridKeyPress through the event
  // filter installed below.
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->installEventFilter(this);
  // Any change of the current cell marks it as just entered, including the move to the first cell
  // that ShowDataPage makes.
  connect(grid, &QTableWidget::currentCellChanged, this, [this] { freshCell_ = true; });
  grids_.append(grid);
  rows->addWidget(grid, 1);
  auto* note = new QLabel(data);
  note->setObjectName(QString::fromLatin1(layout.pageName) + QStringLiteral("ProposalNote"));
  note->setWordWrap(true);
  note->hide();
  proposalNotes_.append(note);
  rows->addWidget(note);
  if (option == 6) {
    TempTimeDataGroup = data;
    auto* side = new QVBoxLayout;
    TavoroProtoypeHeaderLabel = new QLabel(QStringLiteral("  FET        FEV       Pre-Ev   Post-Ev     Rev."), data);
    TavoroProtoypeHeaderLabel->setObjectName(QStringLiteral("TavoroProtoypeHeaderLabel"));
    // The tool tips of the two heading labels hold the captions for the effective factor method.
    // ShowDynamicRatingColumns copies them into the labels, so their blanks matter for lining up
    // with the columns.
    TavoroProtoypeHeaderLabel->setToolTip(QStringLiteral("  FET        FEV       Pre-Ev   Post-Ev Effective"));
    TavoroProtoypeSubHeaderLabel = new QLabel(QStringLiteral("  Factor    Factor    Flows     Flows      Amps"), data);
    TavoroProtoypeSubHeaderLabel->setObjectName(QStringLiteral("TavoroProtoypeSubHeaderLabel"));
    TavoroProtoypeSubHeaderLabel->setToolTip(QStringLiteral("  Factor    Factor    Flows     Flows  Sc. Factor"));
    PnfLabel = new QLabel(QStringLiteral("PNF\nFactor"), data);
    PnfLabel->setObjectName(QStringLiteral("PnfLabel"));
    TavoroPrototypeStringGrid = new QTableWidget(0, 5, data);
    TavoroPrototypeStringGrid->setObjectName(QStringLiteral("TavoroPrototypeStringGrid"));
    TavoroPrototypeStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TavoroPrototypeStringGrid->verticalHeader()->hide();
    TavoroPrototypeStringGrid->horizontalHeader()->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{TavoroProtoypeHeaderLabel, TavoroProtoypeSubHeaderLabel,
                                                      PnfLabel, TavoroPrototypeStringGrid})
      side->addWidget(w);
    rows->addLayout(side);
    // The two notes on flows belong to the dialog and not to this page, so changing the page does
    // not hide them; ShowDynamicRatingColumns controls them.
    FlowsObtainedFromLoadFlowFilesLabel =
        new QLabel(QStringLiteral("* = Flows are read from the load-flow system's result files"), this);
    FlowsObtainedFromLumeraLabel = new QLabel(QStringLiteral("<flows>  = Flows are obtained from LUMERA "), this);
    for (QLabel* label : {FlowsObtainedFromLoadFlowFilesLabel, FlowsObtainedFromLumeraLabel}) {
      label->setStyleSheet(QStringLiteral("color: red"));
      qobject_cast<QVBoxLayout*>(this->layout())->addWidget(label);
    }
    FlowsObtainedFromLoadFlowFilesLabel->setObjectName(QStringLiteral("FlowsObtainedFromLoadFlowFilesLabel"));
    FlowsObtainedFromLumeraLabel->setObjectName(QStringLiteral("FlowsObtainedFromLumeraLabel"));
    // This has to follow the creation of all the widgets it hides. With false it returns before it
    // asks the execution window anything, and that window is not yet set while the pages are being
    // built.
    ShowDynamicRatingColumns(false);
  }
  column->addWidget(data, 1);
  return page;
}

// Ties the dialog to an execution window, which must outlive its use here, and forgets the
// previous session. With SavedOption at kNotSaved, the next FormShow notes the option to go back
// to on cancel.
void TTransientDataForm::SetExecutionForm(TransientDataWindow& window) {
  window_ = &window;
  SavedOption = kNotSaved;
  Modified = false;
  LeftOption = 0;
}

// Returns the record's own list, so whatever is written through it changes the record at once and
// does not wait for OK.
QVariantList& TTransientDataForm::GeneralData() {
  if (!window_) throw std::logic_error("The transient data dialog was shown without its execution window");
  return window_->Record().GeneralData;
}

// Returns a copy, empty when the record has no such item. Changes to it must be written back to
// the general data, as ShowDataPage does.
QVariantList TTransientDataForm::OptionData(int option) {
  return GeneralData().value(general::TransientOptionData(option)).toList();
}

// Option 0 stands for the choice page.
int TTransientDataForm::CurrentOption() const {
  const int page = Notebook1->currentIndex();
  return page == kOptionPage ? 0 : page + 1;
}

void TTransientDataForm::SelectStartPage() {
  const int option = Read(GeneralData(), general::TransientOption);
  if (option > 0 && option <= kTransientOptionCount) {
    Notebook1->setCurrentIndex(option - 1);
    setWindowTitle(TransientOptionCaption(option));
  } else {
    Notebook1->setCurrentIndex(kOptionPage);
    setWindowTitle(toolTip());
  }
}

void TTransientDataForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Filling the page again then would overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TTransientDataForm::FormShow() {
  Filling = true;
  // Taken only once per session. ChooseOption calls FormShow again after writing the new option,
  // and noting that one would make cancel keep it.
  if (SavedOption == kNotSaved) SavedOption = Read(GeneralData(), general::TransientOption);
  TransientOptionRG->SetItemIndex(Read(GeneralData(), general::TransientOption) - 1);
  const int option = CurrentOption();
  if (option == 0) {
    TransientOptionsButton->setEnabled(false);
    Filling = false;
    return;
  }
  ShowDataPage(option);
  TransientOptionsButton->setEnabled(true);
  Filling = false;
  // A click in the option group passes through EditChange and sets Modified, so OK stays enabled
  // on the page that the choice leads to. A page opened with nothing changed starts with OK
  // disabled.
  if (!Modified) OkButton->setEnabled(false);
}

bool TTransientDataForm::IsDynamicRatingPage() const {
  return (core::IsDynamicRatingEdition()) &&
         window_->AnalysisKind() == kDynamicRatingKind;
}

bool TTransientDataForm::UsesSecondFactor() const {
  return core::CurrentEngineKind() == core::EngineKind::Oracle && window_->SimulationMethod() == kEffectiveFactorMethod;
}

// Fills one page from a copy of the option's data: component and edits first, then the lists
// brought into line with the installation, and the grid from those lists.
void TTransientDataForm::ShowDataPage(int option) {
  if (option == 6) ShowDynamicRatingColumns(IsDynamicRatingPage());
  QVariantList data = OptionData(option);
  // Components are stored from 1 and the group counts from 0. A missing or zero component becomes
  // 1, the conductor.
  if (Read(data, transient::Component) <= 0) Write(data, transient::Component, 1);
  ComponentGroup(option)->SetItemIndex(Read(data, transient::Component) - 1);
  ShowEdits(option, data);
  if (option == 1) {
    const bool oneByOne = Read(data, transient::CircuitChosen) == 0;
    ScaleSolveOneByOneCB->setChecked(oneByOne);
    ScaleSolveSimultaneouslyCB->setChecked(!oneByOne);
  }
  const TransientCircuits circuits = CircuitsOf(window_->Record(), option == 6 && UsesSecondFactor());
  BringListsUpToInstallation(data, option, circuits);
  // The lists in the copy may have changed to fit the installation. They go back into the record
  // here because CommonTemperatureExit later counts the stored list, which must agree with the
  // grid.
  GeneralData()[general::TransientOptionData(option)] = data;
  const auto text = [&data](TextItem item) { return Read(data, item); };
  using namespace transient;
  switch (option) {
    case 1:
      FillScaleSolveGrid(text(option1::Circuits), text(option1::ParticData), text(option1::ScFactData),
                         text(option1::DesTemData));
      break;
    case 2: FillTempSolveGrid(text(option2::Circuits), text(option2::ScFactData)); break;
    case 3: FillTimeSolveGrid(text(option3::Circuits), text(option3::ScFactData), text(option3::DesTemData)); break;
    case 4: FillTempScaleGrid(text(option4::Circuits), text(option4::ParticData), text(option4::ScFactData)); break;
    case 5: FillTimeScaleGrid(text(option5::Circuits), text(option5::ScFactData), text(option5::DesTemData)); break;
    case 6: FillTempTimeGrid(text(option6::Circuits), text(option6::ScFactData)); break;
  }
  QTableWidget* grid = Grid(option);
  // Starts at the first cell to the right of the fixed columns.
  if (grid->rowCount() > 0) grid->setCurrentCell(0, PageLayout(option).fixedColumns);
  ShowSharedDesiredTemperature(option);
  ShowProposalNote(option, circuits);
  // Comes after the main grid is filled, since the second grid takes its number of rows from it.
  if (option == 6 && IsDynamicRatingPage()) FillDynamicRatingGrid();
}

void TTransientDataForm::ShowSharedDesiredTemperature(int option) {
  // The common temperature is stored as 0 once it has filled the grid; the
  // temperature that every circuit shares is what it stands for.
  const int column = DesiredTemperatureColumn(option);
  QTableWidget* grid = Grid(option);
  if (column < 0 || grid->rowCount() == 0) return;
  const auto cell = [grid, column](int row) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text().trimmed() : QString();
  };
  // The cells are compared as text with the first row. Rows of 90, 90 and 90 put 90 in the edit;
  // 90, 90 and 85 leave it alone, as does a first cell that is empty, below 1 or not a whole
  // number.
  const QString first = cell(0);
  bool whole = false;
  const int temperature = first.toInt(&whole);
  if (!whole || temperature < 1) return;
  for (int row = 1; row < grid->rowCount(); ++row)
    if (cell(row) != first) return;
  Edits(option).front()->setText(QString::number(temperature));
}

// Edits and layout fields share one order, so index i names the same field in both. A field with
// no decimals is shown as a whole number, the others with their fixed count of decimals.
void TTransientDataForm::ShowEdits(int option, const QVariantList& data) {
  const QList<TransientEditLayout>& fields = PageLayout(option).edits;
  for (int i = 0; i < fields.size(); ++i) {
    const QVariant value = data.value(fields.at(i).item);
    const int decimals = fields.at(i).decimals;
    Edits(option).at(i)->setText(decimals == 0 ? QString::number(core::ItemAsInteger(value))
                                               : QString::number(core::ItemAsFloat(value), 'f', decimals));
  }
}

void TTransientDataForm::ShowDynamicRatingColumns(bool shown) {
  for (QWidget* w : std::initializer_list<QWidget*>{TavoroProtoypeHeaderLabel, TavoroProtoypeSubHeaderLabel,
                                                    TavoroPrototypeStringGrid, FlowsObtainedFromLoadFlowFilesLabel,
                                                    FlowsObtainedFromLumeraLabel})
    w->setVisible(shown);
  // The label is hidden first and comes back only for the methods that add a sixth column to the
  // grid.
  PnfLabel->setVisible(false);
  if (!shown) return;
  TempTimeDataGroup->setMinimumWidth(517);
  setMinimumWidth(538);
  TavoroPrototypeStringGrid->setMinimumWidth(363);
  const int method = window_->SimulationMethod();
  const bool pnf = method == 999 || method == 1001 || method == kEffectiveFactorMethod;
  TavoroPrototypeStringGrid->setColumnCount(pnf ? 6 : 5);
  PnfLabel->setVisible(pnf);
  if (method == kEffectiveFactorMethod) {
    TavoroProtoypeHeaderLabel->setText(TavoroProtoypeHeaderLabel->toolTip());
    TavoroProtoypeSubHeaderLabel->setText(TavoroProtoypeSubHeaderLabel->toolTip());
  }
}

// Each column comes from the window as one list with an entry per circuit. A list shorter than the
// grid leaves blank cells, and setItem hands the new items to the table, which deletes those they
// replace.
void TTransientDataForm::FillDynamicRatingGrid() {
  const int rows = TempTimeDataStringGrid->rowCount();
  TavoroPrototypeStringGrid->setRowCount(rows);
  for (int column = 0; column < TavoroPrototypeStringGrid->columnCount(); ++column) {
    const QStringList entries = window_->CircuitEventList(column);
    for (int row = 0; row < rows; ++row)
      TavoroPrototypeStringGrid->setItem(row, column, new QTableWidgetItem(entries.value(row)));
  }
}

void TTransientDataForm::EditChange() {
  // Setting text in code also emits textChanged. Without this test, just opening a page would mark
  // it as modified and enable OK.
  if (Filling) return;
  OkButton->setEnabled(true);
  Modified = true;
}

void TTransientDataForm::TransientOptionsButtonClick() {
  // Remembered so that ChooseOption can tell a return to the same page from a change of option.
  LeftOption = CurrentOption();
  TransientOptionsButton->setEnabled(false);
  setWindowTitle(toolTip());
  Notebook1->setCurrentIndex(kOptionPage);
}

void TTransientDataForm::ChooseOption() {
  const int index = TransientOptionRG->ItemIndex();
  if (index < 0) {
    // Rejecting passes through done, which restores the option stored before the session.
    reject();
    return;
  }
  setWindowTitle(TransientOptionRG->ItemText(index));
  Notebook1->setCurrentIndex(index);
  // Page and stored option must both be set before FormShow, which reads the option for the group
  // from the record and takes the page to fill from the stack.
  Write(GeneralData(), general::TransientOption, index + 1);
  // Back on the page just left, what was typed there stays.
  const bool samePage = LeftOption == index + 1;
  LeftOption = 0;
  if (samePage) {
    TransientOptionsButton->setEnabled(true);
    return;
  }
  FormShow();
}

// On the choice page OK opens the chosen data page and the dialog stays open. On a data page it
// closes the dialog, but only if the check succeeds.
void TTransientDataForm::OkButtonClick() {
  const int option = CurrentOption();
  if (option == 0) {
    ChooseOption();
    return;
  }
  if (!CheckTransientData()) return;
  StoreTransientData();
  // With Oracle the results are cleared; with the other engines the window is only marked as
  // modified.
  if (core::CurrentEngineKind() == core::EngineKind::Oracle) window_->ClearResults();
  else window_->SetModified();
  window_->UpdateInstallationDataButtons();
  window_->Repaint();
  accept();
}

// Both accept and reject end here, so cancel is handled in one place. A dialog closed before its
// first FormShow has no saved option and leaves the record alone.
void TTransientDataForm::done(int result) {
  if (result == QDialog::Rejected && window_ && SavedOption != kNotSaved)
    Write(GeneralData(), general::TransientOption, SavedOption);
  QDialog::done(result);
}

// Copies the common temperature into the grid when the edit loses the focus. Text that is not a
// whole number above 1 leaves the grid as it is, so 0 can stand in the edit without wiping the
// circuits' own values.
void TTransientDataForm::CommonTemperatureExit(int option) {
  QLineEdit* edit = Edits(option).front();
  bool number = false;
  const int value = edit->text().trimmed().toInt(&number);
  if (option == 3) OkButton->setEnabled(true);
  if (!number || value <= 1) return;
  // Indexed by option less one. The event filter passes only 1, 3 and 5, so the entries for 2 and
  // 4 just keep the places.
  static constexpr TextItem kLists[] = {transient::option1::DesTemData, transient::option1::DesTemData,
                                        transient::option3::DesTemData, transient::option1::DesTemData,
                                        transient::option5::DesTemData};
  QTableWidget* grid = Grid(option);
  const int listed = core::CountCaretItems(Read(OptionData(option), kLists[option - 1]));
  // The smaller of the two counts is taken, so neither rows without a stored entry nor entries
  // without a row are written.
  const int rows = std::min(listed, grid->rowCount());
  for (int row = 0; row < rows; ++row) SetCell(grid, row, DesiredTemperatureColumn(option), edit->text().trimmed());
}

bool TTransientDataForm::eventFilter(QObject* watched, QEvent* event) {
  // The event is still handed on after the grid is filled, so the edit handles its loss of focus
  // as usual.
  if (event->type() == QEvent::FocusOut) {
    for (const int option : {1, 3, 5}) {
      if (watched == Edits(option).front()) CommonTemperatureExit(option);
    }
    return QDialog::eventFilter(watched, event);
  }
  const int option = GridOption(watched);
  if (option == 0) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress) {
    const auto* press = static_cast<QKeyEvent*>(event);
    gridKeyHandled_ = false;
    // Enter, Escape and Backspace are named one by one because their text is not printable; Enter
    // on the number pad counts as Return. Anything else must give a printable character, or the
    // key stays null and goes to the table.
    QChar key;
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) key = QChar(u'\r');
    else if (press->key() == Qt::Key_Escape) key = QChar(0x1B);
    else if (press->key() == Qt::Key_Backspace) key = QChar(u'\b');
    else if (!press->text().isEmpty() && press->text().front().isPrint()) key = press->text().front();
    if (key.isNull()) return false;  // moving keys go to the grid
    GridKeyPress(option, key);
    gridKeyHandled_ = true;
    // Taking the event keeps Enter and Escape from reaching QDialog, which would press the default
    // button or reject the dialog.
    return true;
  }
  // A held key sends repeated releases between its presses, so GridKeyUp waits for the real one.
  // The flag keeps the release of a moving key, which GridKeyPress never saw, away from it.
  if (event->type() == QEvent::KeyRelease && gridKeyHandled_ && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    gridKeyHandled_ = false;
    GridKeyUp(option);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Gives the option whose data grid was watched, or 0 for any other object. The second grid on page
// 6 is not in the list and so counts as none.
int TTransientDataForm::GridOption(QObject* watched) const {
  auto* grid = qobject_cast<QTableWidget*>(watched);
  const int index = grid ? static_cast<int>(grids_.indexOf(grid)) : -1;
  return index < 0 ? 0 : index + 1;
}

}  // namespace velcor::loads

/*
 * Shows an execution's layer table as a list of fixed-pitch lines and starts the operations on its
 * layers. The table in Window.GeneralData is the master copy: FillLayerList rebuilds the list from
 * it and restores the selection from the marks stored there, and ApplySelection carries the
 * selection back into those marks. The commands then work through the execution window or through
 * selector and set-up dialogs that change the table. After such a change the list has to be filled
 * again, and UpdateButtons has to follow a fill with `clear` set, which switches Edit and Delete
 * off.
 */
#include "velcor/dialogs/multiple_installation_data_form.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>
#include <vector>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/backfill_selector_form.h"
#include "velcor/dialogs/column_heading_label.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/multiple_ductbank_setup_form.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"

namespace velcor::dialogs {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

constexpr int kStandardDuctbankCaption = 1403;
constexpr int kNonStandardDuctbankCaption = 1404;
// The name that marks a layer as not defined yet. EditButtonClick refuses such a layer, and
// AskForMissingDuctConstruction compares with it to see which layers got defined while the
// selector was open.
const QString kNoneName = QStringLiteral("<none>");
const QString kDeleteQuestion = QStringLiteral("Are you sure you want to delete this(those) layer(s)?");
const QString kAutomaticQuestion =
    QStringLiteral("Do you want to clear all existing backfills and generate them automatically around ductbanks?\n\n"
                   "Answering 'No' will keep existing backfills and generate only missing ones.");
const QString kNoFreeArea = QStringLiteral("No more backfill area available for automatic generation!");
// These two captions serve both as button text and, with the "&" taken out, as the button's name
// in the kUndefinedLayer message, so a new wording changes both.
const QString kDuctbankCaption = QStringLiteral("D&uctbank Installation");
const QString kBackfillCaption = QStringLiteral("&Backfill Installation");
const QString kUndefinedLayer =
    QStringLiteral("This layer is not defined yet (its name is <none>).\n\nDefine it first with the \"%1\" button.");

// Columns of a line: the name, the type, and each number with the blank before it.
constexpr int kNameWidth = 13;
constexpr int kTypeWidth = 4;
// One blank plus the five characters of "%5.2f" in LayerLine. Five is a minimum there: 12.50 fits,
// but 100.00 takes six and pushes the rest of its line one place to the right.
constexpr int kNumberWidth = 6;
constexpr int kFirstNumber = kNameWidth + kTypeWidth;
// Where the resistivity and the caption start in their views.
constexpr int kResistivityStart = kFirstNumber + 3;
// The name and type end at column 17, so the caption starts at 18 and the resistivity at 20.
// LayerLine pads to these same constants, which keeps lines and headings in step.
constexpr int kCaptionStart = kFirstNumber + 1;

const QString kLocationHeading =
    QStringLiteral("Layer name          Type          X           Y        Width    Height");
const QString kResistivityHeading = QStringLiteral("Layer name          Type     Thermal resistivity");
const QString kCaptionHeading = QStringLiteral("Layer name          Type     Caption");

// The name and type headings over their columns, then `rest`.
std::vector<HeadingColumn> NameAndType(std::vector<HeadingColumn> rest) {
  std::vector<HeadingColumn> columns = {{0, kNameWidth, Qt::AlignLeft}, {kNameWidth, kTypeWidth, Qt::AlignLeft}};
  columns.insert(columns.end(), rest.begin(), rest.end());
  return columns;
}

// The four number columns of the location view, each caption ending where its number ends.
std::vector<HeadingColumn> NumberColumns() {
  std::vector<HeadingColumn> columns;
  // With a name of 13 and a type of 4 columns, the numbers start at 17, 23, 29 and 35 and the last
  // one ends at 41.
  for (int i = 0; i < 4; ++i) columns.push_back({kFirstNumber + i * kNumberWidth, kNumberWidth, Qt::AlignRight});
  return columns;
}

// A type outside the three known ones gives dashes. No word is longer than kTypeWidth, so a new
// one must also fit in four characters or the columns after it shift.
QString TypeWord(int type) {
  switch (type) {
    case layer::StandardDuctbank: return QStringLiteral("STD");
    case layer::NonStandardDuctbank: return QStringLiteral("NSTD");
    case layer::Backfill: return QStringLiteral("BFIL");
    default: return QStringLiteral("----");
  }
}

}  // namespace

// Makes the window on the first call and returns the same one afterwards. The new object is a
// child of the execution window, which therefore owns and deletes it; callers must not.
TMultipleInstallationDataForm& TMultipleInstallationDataForm::Of(execwindow::TExecutionForm& window) {
  if (TMultipleInstallationDataForm* form = Existing(window)) return *form;
  return *new TMultipleInstallationDataForm(window);
}

// The child list of the execution window is the only record of this form, so no pointer has to be
// kept up to date. A closed form is merely hidden and is still found here; a caller that needs it
// on screen must check isVisible() as well.
TMultipleInstallationDataForm* TMultipleInstallationDataForm::Existing(execwindow::TExecutionForm& window) {
  return window.findChild<TMultipleInstallationDataForm*>(QString(), Qt::FindDirectChildrenOnly);
}

TMultipleInstallationDataForm::TMultipleInstallationDataForm(execwindow::TExecutionForm& window)
    : QWidget(&window, Qt::Tool | Qt::WindowStaysOnTopHint), Window(window) {
  setObjectName(QStringLiteral("MultipleInstallationDataForm"));
  setWindowTitle(QStringLiteral("Multiple ductbanks/backfills installation data"));
  resize(430, 420);
  CreateControls();
}

// LayerList has to be created first, because the heading labels take a reference to it. The
// connections come last, when every control they name exists.
void TMultipleInstallationDataForm::CreateControls() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 4);
  LayerList = new QListWidget(this);
  LayerList->setObjectName(QStringLiteral("LayerList"));
  LayerList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Fixed pitch, so that the lines' values stand in columns; the headings stand over them.
  LayerList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  const auto heading = [this](const char* name, const QString& caption, std::vector<HeadingColumn> columns) {
    auto* label = new ColumnHeadingLabel(caption, *LayerList, std::move(columns), this,
                                         ColumnHeadingLabel::StyledItemTextInset(*LayerList));
    label->setObjectName(QString::fromLatin1(name));
    return label;
  };
  LocationHeading = heading("LocationHeading", kLocationHeading, NameAndType(NumberColumns()));
  UnitLine = heading("UnitLine", QString(), NumberColumns());
  ResistivityHeading =
      heading("ResistivityHeading", kResistivityHeading, NameAndType({{kResistivityStart, 0, Qt::AlignLeft}}));
  CaptionHeading = heading("CaptionHeading", kCaptionHeading, NameAndType({{kCaptionStart, 0, Qt::AlignLeft}}));
  auto* headings = new QVBoxLayout;
  headings->setSpacing(0);
  // The unit line stands below all the headings, but ShowHeading shows it together with the
  // location heading only, so the other views take up no room for it.
  for (QLabel* label : {LocationHeading, ResistivityHeading, CaptionHeading, UnitLine}) headings->addWidget(label);
  column->addLayout(headings);
  LayerList->setContextMenuPolicy(Qt::CustomContextMenu);
  column->addWidget(LayerList, 1);

  SelectionPopup = new QMenu(this);
  auto* modes = new QActionGroup(SelectionPopup);
  auto mode = [&](QAction*& item, const QString& text, SelectionMode value) {
    item = SelectionPopup->addAction(text);
    item->setCheckable(true);
    modes->addAction(item);
    // `value` is copied into the handler, which runs long after this helper's argument is gone.
    // The action group makes the four modes exclude one another.
    connect(item, &QAction::triggered, this, [this, value] { SetSelectionMode(value); });
  };
  mode(NormalSelectionItem, QStringLiteral("&Normal Selection"), SelectionMode::Normal);
  mode(StandardSelectionItem, QStringLiteral("Standard Ductbank Selection"), SelectionMode::StandardDuctbanks);
  mode(NonStandardSelectionItem, QStringLiteral("Non-Standard Ductbank Selection"), SelectionMode::NonStandardDuctbanks);
  mode(BackfillSelectionItem, QStringLiteral("Backfill Selection"), SelectionMode::Backfills);
  NormalSelectionItem->setChecked(true);
  // The position arrives in coordinates of the list's viewport, not of the list widget, so it is
  // the viewport that maps it to the screen.
  connect(LayerList, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { SelectionPopup->popup(LayerList->viewport()->mapToGlobal(at)); });

  auto* views = new QHBoxLayout;
  LocationRadio = new QRadioButton(QStringLiteral("Show location of layers"), this);
  ResistivityRadio = new QRadioButton(QStringLiteral("Show resistivity of layers"), this);
  CaptionRadio = new QRadioButton(QStringLiteral("Show caption of layers"), this);
  LocationRadio->setChecked(true);
  for (QRadioButton* radio : {LocationRadio, ResistivityRadio, CaptionRadio}) views->addWidget(radio);
  column->addLayout(views);
  // clicked is sent for the user's action only, not for setChecked. SetView and closeEvent can
  // therefore set the radio buttons without starting another change of view.
  connect(LocationRadio, &QRadioButton::clicked, this, [this] { SetView(View::Location); });
  connect(ResistivityRadio, &QRadioButton::clicked, this, [this] { SetView(View::Resistivity); });
  connect(CaptionRadio, &QRadioButton::clicked, this, [this] { SetView(View::Caption); });

  auto* legend = new QGroupBox(QStringLiteral("'Type' definition"), this);
  auto* legendLines = new QVBoxLayout(legend);
  for (const char* text : {"STD=standard ductbank", "NSTD = non-standard", "ductbank", "BFILL = backfill"})
    legendLines->addWidget(new QLabel(QString::fromLatin1(text), legend));

  auto* buttons = new QGridLayout;
  EditButton = NamedButton(this, "EditButton", QStringLiteral("&Edit..."));
  AddButton = NamedButton(this, "AddButton", QStringLiteral("&Add..."));
  DeleteButton = NamedButton(this, "DeleteButton", QStringLiteral("&Delete"));
  DuctbankButton = NamedButton(this, "DuctbankButton", kDuctbankCaption);
  CloseButton = NamedButton(this, "CloseButton", QStringLiteral("&Close"));
  SelectAllButton = NamedButton(this, "SelectAllButton", QStringLiteral("&Select All"));
  SetupButton = NamedButton(this, "SetupButton", QStringLiteral("Se&tup new... "));
  AutomaticBackfillsButton =
      NamedButton(this, "AutomaticBackfillsButton", QStringLiteral("Automatic creation of backfills around ductbanks"));
  buttons->addWidget(EditButton, 0, 0);
  buttons->addWidget(AddButton, 0, 1);
  buttons->addWidget(DeleteButton, 0, 2);
  buttons->addWidget(SelectAllButton, 1, 0);
  buttons->addWidget(SetupButton, 1, 1);
  buttons->addWidget(CloseButton, 1, 2);
  buttons->addWidget(DuctbankButton, 2, 0, 1, 3);
  buttons->addWidget(AutomaticBackfillsButton, 3, 0, 1, 3);
  auto* foot = new QHBoxLayout;
  foot->addLayout(buttons, 1);
  foot->addWidget(legend);
  column->addLayout(foot);

  connect(LayerList, &QListWidget::itemClicked, this, [this] { ApplySelection(); });
  // The first click of a double click has already run ApplySelection, so the marks are up to date
  // when the edit starts.
  connect(LayerList, &QListWidget::itemDoubleClicked, this, [this] { EditButtonClick(); });
  connect(EditButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::EditButtonClick);
  connect(AddButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::AddButtonClick);
  connect(DeleteButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::DeleteButtonClick);
  connect(DuctbankButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::DuctbankButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::CloseButtonClick);
  connect(SelectAllButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::SelectAllButtonClick);
  connect(SetupButton, &QPushButton::clicked, this, &TMultipleInstallationDataForm::SetupButtonClick);
  connect(AutomaticBackfillsButton, &QPushButton::clicked, this,
          &TMultipleInstallationDataForm::AutomaticBackfillsClick);
}

// ---- The list ----

QString TMultipleInstallationDataForm::LayerLine(const QVariantList& entry) const {
  QString line = core::LeftJustify(Read(entry, layer::Name), kNameWidth) +
                 core::LeftJustify(TypeWord(Read(entry, layer::Type)), kTypeWidth);
  switch (CurrentView) {
    case View::Location: {
      // The table's lengths are multiplied by this factor for display only; the entry stays as it
      // is. A product of 1.5 is written as a blank and " 1.50", six characters, which is
      // kNumberWidth.
      const double f = core::MeterToFootFactor();
      for (const RealItem item : {layer::XCentre, layer::YCentre, layer::Width, layer::Height})
        line += QLatin1Char(' ') + QString::asprintf("%5.2f", Read(entry, item) * f);
      return line + QStringLiteral("  ");
    }
    case View::Resistivity:
      // leftJustified only pads: the 17 columns of name and type grow to 20, and the number then
      // stands right-aligned in the next five.
      return line.leftJustified(kResistivityStart) + core::RightJustify(core::FormatNumber(Read(entry, layer::Resistivity), 3), 5);
    case View::Caption: return line.leftJustified(kCaptionStart) + Read(entry, layer::Caption);
  }
  return line;
}

void TMultipleInstallationDataForm::ShowHeading() {
  const bool location = CurrentView == View::Location;
  LocationHeading->setVisible(location);
  UnitLine->setVisible(location);
  // The unit is asked for again at each fill, so a changed unit system appears in the heading
  // together with the converted numbers.
  const QString unit = core::IsMetricUnits() ? QStringLiteral("(m)") : QStringLiteral("(feet)");
  UnitLine->setText(QStringList(4, unit).join(QStringLiteral("  ")));
  ResistivityHeading->setVisible(CurrentView == View::Resistivity);
  CaptionHeading->setVisible(CurrentView == View::Caption);
}

// Rebuilds the list from the layer table. clear() also drops the current line, so afterwards only
// the selection, restored from the marks, tells which layer is meant. With `clear` set, Edit and
// Delete stay disabled until the caller runs UpdateButtons.
void TMultipleInstallationDataForm::FillLayerList(bool clear) {
  ShowHeading();
  if (clear) {
    EditButton->setEnabled(false);
    DeleteButton->setEnabled(false);
  }
  const QSignalBlocker blocker(LayerList);
  LayerList->clear();
  const QVariantList layers = execution::LayerTableOf(Window.GeneralData);
  // Elsewhere in this form a row number is used directly as an index into the layer table. That
  // needs the indexes to come as 0, 1, 2 and so on, without gaps and in order.
  const QList<int> indexes = execution::LayerIndexes(layers, Window.GetLayerCount());
  SelectAllButton->setEnabled(!indexes.isEmpty());
  for (const int index : indexes) {
    const QVariantList entry = layers.at(index).toList();
    auto* item = new QListWidgetItem(LayerLine(entry), LayerList);
    // The item was put into the list by its constructor; setSelected has no effect on an item that
    // belongs to no list.
    item->setSelected(Read(entry, layer::Mark) == 1);
  }
}

// The type is taken from the table and not from the line's text, so it does not depend on the view
// shown. A row outside the table yields an empty entry rather than an invalid access.
int TMultipleInstallationDataForm::LayerTypeOfLine(int row) const {
  return Read(execution::LayerTableOf(Window.GeneralData).value(row).toList(), layer::Type);
}

int TMultipleInstallationDataForm::DuctbankLineCount() const {
  int count = 0;
  for (int row = 0; row < LayerList->count(); ++row) count += LayerTypeOfLine(row) != layer::Backfill ? 1 : 0;
  return count;
}

// Counts the marks in the execution window, not the selected lines, so a changed selection must go
// through ApplySelection before it counts here. Edit and the duct-bank button need exactly one
// marked layer, Delete at least one.
void TMultipleInstallationDataForm::UpdateButtons() {
  const int n = Window.GetLayerCount();
  const int m = Window.AllMarkedLayerCount();
  EditButton->setEnabled(n > 0 && m == 1);
  AddButton->setEnabled(true);
  DeleteButton->setEnabled(n >= 1 && m >= 1);
  DuctbankButton->setEnabled(m == 1);
  // With none or several layers marked, the disabled duct-bank button keeps the caption it had
  // last.
  if (m != 1) return;
  const QList<QListWidgetItem*> selected = LayerList->selectedItems();
  const int row = selected.isEmpty() ? Window.FirstMarkedLayerIndex() : LayerList->row(selected.front());
  DuctbankButton->setText(LayerTypeOfLine(row) == layer::Backfill ? kBackfillCaption : kDuctbankCaption);
}

// The current line wins if it is selected. It may not be: a Ctrl+click can deselect it, and a
// refill leaves no current line at all. Then the first selected line is taken, and -1 means that
// nothing is selected.
int TMultipleInstallationDataForm::SelectedLayerRow() {
  QListWidgetItem* current = LayerList->currentItem();
  if (current && current->isSelected()) return LayerList->row(current);
  const QList<QListWidgetItem*> selected = LayerList->selectedItems();
  return selected.isEmpty() ? -1 : LayerList->row(selected.front());
}

// Clears the lines only. The marks in the layer table keep their old values until ApplySelection
// runs, for instance through a following SelectLayerLine.
void TMultipleInstallationDataForm::ClearLayerSelection() {
  const QSignalBlocker blocker(LayerList);
  LayerList->clearSelection();
}

// Adds the line to the selection; to select it alone, call ClearLayerSelection first. An index
// without a line selects nothing, but the marks are still written from whatever is selected.
void TMultipleInstallationDataForm::SelectLayerLine(int layerIndex) {
  if (QListWidgetItem* item = LayerList->item(layerIndex)) {
    const QSignalBlocker blocker(LayerList);
    item->setSelected(true);
    // NoUpdate moves the current line without touching the selection, which could otherwise lose
    // lines selected before.
    LayerList->setCurrentItem(item, QItemSelectionModel::NoUpdate);
  }
  ApplySelection();
}

// Turns the list's selection into the layers' marks. In a mode other than Normal the selection is
// first replaced by all lines of the mode's type, so a click on a single line has no effect of its
// own.
void TMultipleInstallationDataForm::ApplySelection() {
  if (Mode != SelectionMode::Normal) {
    const int type = Mode == SelectionMode::StandardDuctbanks      ? layer::StandardDuctbank
                     : Mode == SelectionMode::NonStandardDuctbanks ? layer::NonStandardDuctbank
                                                                   : layer::Backfill;
    const QSignalBlocker blocker(LayerList);
    for (int row = 0; row < LayerList->count(); ++row) LayerList->item(row)->setSelected(LayerTypeOfLine(row) == type);
  }
  // The table and each entry are copies here. A changed entry must be put back into `layers`, and
  // `layers` back into GeneralData, or the marks are lost.
  QVariantList layers = execution::LayerTableOf(Window.GeneralData);
  int selected = 0;
  int only = -1;
  for (int row = 0; row < LayerList->count() && row < layers.size(); ++row) {
    QVariantList entry = layers.at(row).toList();
    const bool on = LayerList->item(row)->isSelected();
    Write(entry, layer::Mark, on ? 1 : 0);
    layers[row] = entry;
    if (on) {
      ++selected;
      only = row;
    }
  }
  Window.GeneralData[general::LayerTable] = layers;
  if (selected == 1) {
    Window.SetSelectedLayer(only);
    Window.CurrentLayer = layers.at(only);
    if (Window.Painter) Window.Painter->CurrentLayer = Window.CurrentLayer;
  }
  if (TInstallationDataForm* data = TInstallationDataForm::Existing(Window)) data->SelectCablesOfSelectedLayers(false);
  Window.FormPaint();
  UpdateButtons();
}

// The mode applies at once and to every later ApplySelection until another is chosen. Going back
// to Normal leaves the selected lines as they are.
void TMultipleInstallationDataForm::SetSelectionMode(SelectionMode mode) {
  Mode = mode;
  ApplySelection();
}

// Also called from outside the radio buttons, by FormShow, so it sets the matching button itself.
// The resistivity and caption views put labels into the drawing as well, which is why the drawing
// is painted last.
void TMultipleInstallationDataForm::SetView(View view) {
  CurrentView = view;
  {
    const QSignalBlocker blocker(LayerList);
    (view == View::Location ? LocationRadio : view == View::Resistivity ? ResistivityRadio : CaptionRadio)
        ->setChecked(true);
  }
  FillLayerList(true);
  UpdateButtons();
  if (Window.Painter) {
    if (view == View::Location)
      Window.Painter->ClearLayerPropertyLabels();
    else
      Window.Painter->SetLayerPropertyLabels();
  }
  Window.FormPaint();
}

// ---- Commands ----

void TMultipleInstallationDataForm::EditButtonClick() {
  // The list is filled again after every change of layers (a pick in the drawing,
  // an earlier Edit), which leaves no current line: the one marked line is meant.
  const int row = SelectedLayerRow();
  if (row < 0) return;
  const QVariantList entry = execution::LayerTableOf(Window.GeneralData).value(row).toList();
  if (Read(entry, layer::Name) == kNoneName) {
    // Such a layer is defined through the duct-bank or backfill button: say so.
    const QString button = Read(entry, layer::Type) == layer::Backfill ? kBackfillCaption : kDuctbankCaption;
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  kUndefinedLayer.arg(QString(button).remove(QLatin1Char('&'))));
    return;
  }
  // SwitchInstallationType is given a type and a button but no layer, so the layer has to be
  // selected in the window beforehand.
  Window.SetSelectedLayer(row);
  if (Read(entry, layer::Type) == layer::Backfill)
    Window.SwitchInstallationType(2, Window.BackfillSpeedButton);
  else
    Window.SwitchInstallationType(1, Window.DuctbankSpeedButton);
  FillLayerList(true);
  UpdateButtons();
}

// Runs the set-up for both buttons. In adding mode the dialog has to know what is there already:
// with two duct banks and three backfills it is told 5 layers and 2 duct banks. By the time it
// returns Accepted, the table has been changed, so the list is rebuilt; on Cancel only the buttons
// are updated.
void TMultipleInstallationDataForm::RunSetup(bool adding) {
  TMultipleDuctbankSetupFrm setup(Window, this);
  if (adding) {
    setup.SetExistingLayers(LayerList->count());
    setup.SetExistingDuctbanks(DuctbankLineCount());
  }
  if (setup.exec() == QDialog::Accepted) {
    Window.SetModified();
    FillLayerList(true);
    Window.FormPaint();
  }
  UpdateButtons();
}

void TMultipleInstallationDataForm::SetupButtonClick() { RunSetup(false); }
void TMultipleInstallationDataForm::AddButtonClick() { RunSetup(true); }

void TMultipleInstallationDataForm::DeleteButtonClick() {
  if (platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel, kDeleteQuestion) !=
      platform::ui::IdYes)
    return;
  // What goes is decided by the marks in the table, not by the selected lines.
  Window.DeleteMarkedLayers();
  FillLayerList(true);
  UpdateButtons();
}

// Works in the opposite direction to ApplySelection: the window changes the layers first, and the
// refill then takes the selection over from the marks.
void TMultipleInstallationDataForm::SelectAllButtonClick() {
  Window.SelectAllLayers();
  FillLayerList(true);
  UpdateButtons();
}

// Opens the selector that fits the type of the selected layer. The selectors come from services
// and are not made here, so each use first tells them which execution window and which list they
// work for, before a layer is loaded.
void TMultipleInstallationDataForm::DuctbankButtonClick() {
  const int row = SelectedLayerRow();
  if (row < 0) return;
  const int type = LayerTypeOfLine(row);
  if (type == layer::Backfill) {
    TBackfillSelectorForm& selector = *BackfillSelectorService();
    selector.SetExecutionForm(&Window);
    selector.SetMultipleInstallationForm(this);
    selector.LoadLayer(row);
    selector.FillLayerList();
    ShowBackfillSelector(Window);
  } else {
    TDuctbankLibSelectorForm& selector = *DuctbankSelectorService();
    selector.SetExecutionForm(&Window);
    selector.SetMultipleInstallationForm(this);
    selector.LoadLayer(row);
    selector.FillLayerList();
    const int caption = type == layer::NonStandardDuctbank ? kNonStandardDuctbankCaption : kStandardDuctbankCaption;
    const QVariantList before = execution::LayerTableOf(Window.GeneralData);
    execwindow::ExecutionWindowCompanionsService()->ShowDuctbankSelector(Window,
                                                                       platform::ui::StringTable::Text(caption));
    if (selector.result() == QDialog::Accepted) AskForMissingDuctConstruction(row, before);
    // The window manager brought this window up with the selector; the bank's
    // cable list, shown meanwhile, is the one to work in next.
    if (TInstallationDataForm* data = TInstallationDataForm::Existing(Window); data && data->isVisible()) {
      data->raise();
      data->activateWindow();
    }
    Window.FormPaint();
  }
  FillLayerList(true);
  UpdateButtons();
}

void TMultipleInstallationDataForm::AskForMissingDuctConstruction(int row, const QVariantList& before) {
  // A library bank just placed has no duct construction yet; without one the
  // execution cannot be saved, so it is asked for at once: the bank the
  // selector was opened on first, then one it placed while stepping through.
  const QVariantList layers = execution::LayerTableOf(Window.GeneralData);
  QList<int> placed{row};
  for (const int index : execution::LayerIndexes(layers, Window.GetLayerCount()))
    if (index != row && Read(before.value(index).toList(), layer::Name) == kNoneName) placed.append(index);
  for (const int index : placed) {
    const QVariantList entry = layers.value(index).toList();
    if (Read(entry, layer::Type) != layer::StandardDuctbank || Read(entry, layer::Name) == kNoneName ||
        Read(entry, layer::DuctbankCode) != 0)
      continue;
    // EditButtonClick goes by the selected line. SelectOnlyLayer changes the layers and the refill
    // brings that into the list; without both, the dialog would open for the line selected before.
    // The return limits this to one bank per selector run.
    Window.SelectOnlyLayer(index);
    FillLayerList(true);
    EditButtonClick();
    return;
  }
}

// Yes removes backfills before the search for free areas, No keeps them and numbers on, and Cancel
// changes nothing. Each free area then gets a layer of its own, filled in by driving the backfill
// selector's controls from code.
void TMultipleInstallationDataForm::AutomaticBackfillsClick() {
  const int answer =
      platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel, kAutomaticQuestion);
  if (answer == platform::ui::IdCancel) return;
  const bool replace = answer == platform::ui::IdYes;
  if (replace) {
    // By the layer's type, not its line: a duct bank may be named or captioned "BFIL".
    const QSignalBlocker blocker(LayerList);
    for (int row = 0; row < LayerList->count(); ++row)
      LayerList->item(row)->setSelected(LayerTypeOfLine(row) == layer::Backfill);
  }
  if (replace) {
    // DeleteMarkedLayers reads the marks, so the new selection has to be written to the table
    // first.
    ApplySelection();
    Window.DeleteMarkedLayers();
    FillLayerList(true);
  }
  TBackfillSelectorForm& selector = *BackfillSelectorService();
  selector.SetExecutionForm(&Window);
  selector.SetMultipleInstallationForm(this);
  selector.FreeBackfillAreaListBox->clear();
  // Searched only after the deletion, so that the room of removed backfills can be found as free.
  const int areas = Window.FindFreeAreas();
  if (areas <= 0) {
    platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, kNoFreeArea);
    return;
  }
  // Stands after the early return on purpose: from here on every path must reach EnableRepaint at
  // the end.
  selector.DisableRepaint();
  selector.FillFreeAreaList();
  // Table index of the first new layer, taken before the table grows. With three duct banks and
  // two backfills kept, k is 5 and the names go on from B3; with those backfills deleted, k is 3
  // and the names start at B1.
  int k = LayerList->count();
  int number = 1;
  {
    // This dialog is never shown; only its code for initialising layers is used.
    TMultipleDuctbankSetupFrm setup(Window, this);
    if (!replace) {
      setup.SetExistingDuctbanks(DuctbankLineCount());
      number = Window.BackfillLayerCount() + 1;
    }
    setup.SetCounts(0, 0, areas);
    // The layers must be in the table before SetBackfills, which converts existing entries
    // numbered 0 and creates none itself. An empty table is started anew, any other is extended.
    if (Window.GetLayerCount() > 0)
      Window.AddLayers(areas);
    else
      Window.ResetLayers(areas);
    setup.SetBackfills(areas);
  }
  // Set once for all the new backfills; the loop itself sets only the area and the name before it
  // stores a layer.
  selector.LayerCaptionCB->setEditText(QString());
  selector.LayerColorTextureRG->button(0)->setChecked(true);
  selector.LayerColorCB->setCurrentIndex(0);
  selector.SelectNewBackfillCheckBox->setChecked(true);
  for (int area = 0; area < selector.FreeBackfillAreaListBox->count(); ++area, ++k, ++number) {
    selector.FreeBackfillAreaListBox->setCurrentRow(area);
    // Selecting a row from code does not count as a click, so the click handler is called by hand.
    // The name is set after it and before StoreLayer.
    selector.FreeBackfillAreaListBoxClick();
    selector.LayerNameEdit->setText(QStringLiteral("B") + QString::number(number));
    selector.StoreGeneralData();
    selector.StoreLayer(k);
  }
  Window.SetModified();
  FillLayerList(true);
  Window.FormPaint();
  selector.EnableRepaint();
}

// ---- Showing and hiding ----

void TMultipleInstallationDataForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TMultipleInstallationDataForm::FormShow() {
  // Cables cannot be permuted from the execution window while this window is open; closeEvent
  // enables the button again.
  Window.PermuteCablesButton->setEnabled(false);
  SetView(CurrentView);
  if (LayerList->count() == 0) {
    FillLayerList(true);
    if (LayerList->count() > 0) SelectLayerLine(0);
  }
  UpdateButtons();
  LayerList->setFocus();
}

void TMultipleInstallationDataForm::closeEvent(QCloseEvent* event) {
  // The next opening starts with the location view, and the labels of the other views leave the
  // drawing. SetView is not used, as the list of a closing window need not be filled again.
  if (CurrentView != View::Location) {
    CurrentView = View::Location;
    LocationRadio->setChecked(true);
    if (Window.Painter) Window.Painter->ClearLayerPropertyLabels();
  }
  Window.PermuteCablesButton->setEnabled(true);
  // Accepting the event hides the window without deleting it, so the selection mode lasts until
  // the next opening.
  event->accept();
}

// Wheel turns that the controls leave unused go to the execution window, so its drawing reacts
// even with the pointer over this window. The event is accepted whatever `handled` says, which
// keeps it from being passed on a second time.
void TMultipleInstallationDataForm::wheelEvent(QWheelEvent* event) {
  bool handled = false;
  Window.FormMouseWheel(event->angleDelta().y(), handled);
  event->accept();
}

}  // namespace velcor::dialogs

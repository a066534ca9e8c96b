/*
 * Loads shapes from a shared table cursor into edit fields, redraws the curve as they change, and
 * guards the switch to another shape or the closing of the window with a save question. Values
 * travel from the table row to the fields, from there through SaveShapeData into StepValues_, and
 * Redraw paints from StepValues_. An enabled SaveButton doubles as the mark for unsaved changes.
 * Loading keeps that mark from being set while code fills the fields, and the list's "Tag"
 * property remembers the row whose values are shown. The record lock follows the chosen row and
 * decides between edit and view mode.
 */
#include "velcor/loads/shape_manager.h"

#include <QAction>
#include <QCloseEvent>
#include <QIcon>
#include <QComboBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "platform/ui/canvas_widget.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/help_key.h"
#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/number_format.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/wired_service.h"
#include "velcor/loads/shape_manager_neighbours.h"
#include "velcor/loads/used_in_form.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {

// The instance constructed last. The destructor resets it only if it still points to the object
// being destroyed, so a newer window is not lost.
TShapeManager* ShapeManager = nullptr;

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Upper limit of a current field in historical mode, where the fields hold amperes; otherwise the
// limit is 1.0.
constexpr double kHistoricalCurrentMaximum = 1500.0;

QString Trimmed(const QString& text) { return text.trimmed(); }

QLabel* Label(QWidget* parent, const QString& text, int x, int y, int width = 60) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, width, 16);
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint, int x, int y) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QLatin1String(name));
  button->setToolTip(hint);
  button->setGeometry(x, y, 90, 25);
  return button;
}

// The value of a field as far as it reads as a number (0 otherwise), for
// the figures shown while the user types.
double FieldValue(const QLineEdit* field) { return field->text().toDouble(); }

}  // namespace

// The function-local static is built on the first call, so the service can be used whatever order
// other static objects are initialised in.
core::WiredService<ShapeManagerNeighbours>& ShapeManagerNeighboursService() {
  static core::WiredService<ShapeManagerNeighbours> service("shape manager neighbours");
  return service;
}

void WalkShapesByTitle(ShapeManagerNeighbours& neighbours,
                       const std::function<void(tables::TDBBaseTableShapeWin& row)>& visit) {
  WalkShapesByTitle(neighbours.ShapeTable(), neighbours.EngineKind(), neighbours.ShapeTitleOrder(), visit);
}

// Visits the rows in title order, through an index for XBase tables and through a sorted query for
// the other engines. The visitor gets the table's own cursor, so it must not move it. Afterwards
// the cursor stands at the end, and a caller that needs a certain row has to locate it again.
void WalkShapesByTitle(tables::TDBBaseTableShapeWin& shapes, int engineKind, int titleOrder,
                       const std::function<void(tables::TDBBaseTableShapeWin& row)>& visit) {
  if (engineKind == tables::XBaseKind) {
    shapes.SetOrder(titleOrder);
    shapes.First();
  } else {
    // The query fetches just these three columns, so a visitor must not count on step values or
    // the peak current.
    shapes.SetSQL(QStringLiteral("Select KEYSHAPE,TITLE,SHAPETYPE from ") + shapes.GetTableName() +
                  QStringLiteral(" ORDER BY TITLE"));
    shapes.ExecSQL();
  }
  for (; !shapes.Eof(); shapes.MoveBy(1)) visit(shapes);
}

TShapeManager::TShapeManager(QWidget* parent) : QDialog(parent) {
  platform::ui::SetHelpContext(*this, core::help::kShapeManager);
  // FormCreate.
  LockBitmap = core::BitmapResource(QStringLiteral("LOCKSHUT"));
  ShapeHistoricalMode = 0;
  CreateControls();
  ShapeManager = this;
}

// The wiring is checked first, so a window can also be destroyed while no neighbours are
// connected.
TShapeManager::~TShapeManager() {
  // FormDestroy.
  if (ShapeManagerNeighboursService().IsWired()) ShapeNeighbours().SetShapeManagerOpen(false);
  if (ShapeManager == this) ShapeManager = nullptr;
}

void TShapeManager::CreateControls() {
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(QStringLiteral("Shape Manager"));
  setFixedSize(600, 470);
  Label(this, QStringLiteral("List of all shapes"), 8, 6, 200);
  CB_ListOfAllShapes = new QComboBox(this);
  CB_ListOfAllShapes->setObjectName(QStringLiteral("CB_ListOfAllShapes"));
  CB_ListOfAllShapes->setGeometry(8, 22, 420, 22);
  // Row whose values are in the fields, -1 for none. It differs from the current index while the
  // user is switching shapes, and a cancelled switch goes back to it.
  CB_ListOfAllShapes->setProperty("Tag", -1);
  ShapesRecnoCB = new QComboBox(this);
  ShapesIdCB = new QComboBox(this);
  ShapeTypeCB = new QComboBox(this);
  ShapeTypeCB->addItems({QStringLiteral("Load"), QStringLiteral("Heat source - Temperature"),
                         QStringLiteral("Heat source - Heat W/M")});
  // ShapesRecnoCB and ShapesIdCB are never shown. Their row n holds the record number and key of
  // row n in the visible list, so the three must be filled and cleared together.
  for (QComboBox* hidden : {ShapesRecnoCB, ShapesIdCB, ShapeTypeCB}) hidden->hide();
  Label(this, QStringLiteral("Title:"), 8, 52, 40);
  Edit_TitleOfShape = new QLineEdit(this);
  Edit_TitleOfShape->setObjectName(QStringLiteral("Edit_TitleOfShape"));
  Edit_TitleOfShape->setMaxLength(60);
  Edit_TitleOfShape->setGeometry(50, 50, 378, 22);

  keyFilter_ = new core::NumericKeyFilter(this, nullptr, [] {}, [this] { reject(); }, core::NumericKeyRule::RealsOnly);
  QWidget* previous = Edit_TitleOfShape;
  // Four blocks of six steps, numbered from 0 down each block: column 2, row 3 is step 2 * 6 + 3 =
  // 15, at x = 304 and y = 184.
  for (int column = 0; column < 4; ++column) {
    const int x = 8 + column * 148;
    Label(this, QStringLiteral("Duration"), x + 22, 80);
    Label(this, QStringLiteral("[Hrs]"), x + 22, 94);
    AmpLabel[column] = Label(this, QStringLiteral("Current"), x + 82, 80);
    PULabel[column] = Label(this, QStringLiteral("[P.U.]"), x + 82, 94);
    for (int row = 0; row < 6; ++row) {
      const int n = column * 6 + row;
      const int y = 112 + row * 24;
      Label(this, QString::number(n) + QLatin1Char('.'), x, y + 3, 22);
      t[n] = new QLineEdit(this);
      i[n] = new QLineEdit(this);
      t[n]->setObjectName(QStringLiteral("t%1").arg(n));
      i[n]->setObjectName(QStringLiteral("i%1").arg(n));
      t[n]->setGeometry(x + 22, y, 56, 21);
      i[n]->setGeometry(x + 82, y, 56, 21);
      for (QLineEdit* field : {t[n], i[n]}) {
        keyFilter_->Install(field);
        field->installEventFilter(this);
        // textChanged also fires when code calls setText, so code that fills fields without
        // meaning an edit has to set Loading first.
        connect(field, &QLineEdit::textChanged, this, [this] { UpdateButtons(true); });
        // Chains the fields as duration 0, current 0, duration 1, current 1 and so on, starting
        // after the title.
        setTabOrder(previous, field);
        previous = field;
      }
    }
  }
  LabelTotalTime = Label(this, QString(), 8, 258, 200);
  Label(this, QStringLiteral("Average load factor:"), 220, 258, 130);
  LoadFactorLabel2 = Label(this, QString(), 350, 258, 60);
  ImageShape = new platform::ui::CanvasWidget(this);
  ImageShape->setObjectName(QStringLiteral("ImageShape"));
  ImageShape->setGeometry(8, 280, 562, 135);
  connect(ImageShape, &platform::ui::CanvasWidget::Paint, this, [this] {
    LoadBitmap.DrawEditedShape(ImageShape->GetCanvas(), StepValues_, -1, ShapeHistoricalMode == 1,
                               Edit_TitleOfShape->text());
  });

  SaveButton = Button(this, "SaveButton", QStringLiteral("&Save"), QStringLiteral("Save the modified shape"), 440, 20);
  SaveAsButton = Button(this, "SaveAsButton", QStringLiteral("new"), QStringLiteral("Save as a new shape"), 440, 48);
  DeleteButton = Button(this, "DeleteButton", QStringLiteral("&Delete"), QStringLiteral("Delete current shape"), 8, 425);
  UseInButton = Button(this, "UseInButton", QStringLiteral("&Used in..."), QStringLiteral("this shape is used by which load ?"), 104, 425);
  UndoButton = Button(this, "UndoButton", QStringLiteral("&Undo"), QStringLiteral("Reset to the values to default"), 200, 425);
  CopyClipButton = Button(this, "CopyClipButton", QStringLiteral("&Copy"), QStringLiteral("Copy Graphic to clipboard"), 296, 425);
  ShiftCurveButton = Button(this, "ShiftCurveButton", QStringLiteral("Shift curve..."), QString(), 392, 425);
  SaveButton->setEnabled(false);
  connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
  connect(SaveAsButton, &QPushButton::clicked, this, [this] { SaveAsButtonClick(); });
  connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
  connect(UseInButton, &QPushButton::clicked, this, [this] {
    // UseInButtonClick: the list reads the shape row that is current.
    if (CB_ListOfAllShapes->currentIndex() >= 0) ShapeNeighbours().LocateShapeByTitle(CB_ListOfAllShapes->currentText());
    TUsedInForm window(this);
    window.exec();
  });
  connect(UndoButton, &QPushButton::clicked, this, [this] { UndoButtonClick(); });
  connect(CopyClipButton, &QPushButton::clicked, this, [this] { CopyClipButtonClick(); });
  connect(ShiftCurveButton, &QPushButton::clicked, this, [this] { ShiftCurveButtonClick(); });

  // activated reports a choice by the user, not a call of setCurrentIndex. Code that changes the
  // row must therefore call CB_ListOfAllShapesChange itself, as SelectAndLoad does.
  connect(CB_ListOfAllShapes, &QComboBox::activated, this, [this] { CB_ListOfAllShapesChange(); });
  CB_ListOfAllShapes->installEventFilter(this);
  Edit_TitleOfShape->installEventFilter(this);
  connect(Edit_TitleOfShape, &QLineEdit::textChanged, this, [this] { UpdateButtons(true); });

  PopupMenuShape = new QMenu(this);
  RefreshShapesComboBox = PopupMenuShape->addAction(QStringLiteral("&Resynchronize"));
  RefreshShapesComboBox->setShortcut(Qt::Key_F4);
  // Added to the dialog as well as to the menu, so that F4 works while the menu is closed.
  addAction(RefreshShapesComboBox);
  connect(RefreshShapesComboBox, &QAction::triggered, this, [this] { RefreshShapesComboBoxClick(); });
  // PopupMenuShapePopup.
  connect(PopupMenuShape, &QMenu::aboutToShow, this, [this] {
    RefreshShapesComboBox->setEnabled(ShapeNeighbours().SharedDatabaseMode() && !NewShapeMode);
  });
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { PopupMenuShape->popup(mapToGlobal(at)); });
}

// Duration 5 gives 12 and current 5 gives 13, so an odd result means a current and (order - 2) / 2
// gives the step back. A field that is no step value gives -1, which eventFilter uses to tell the
// step fields from the title.
int TShapeManager::TabOrderOf(const QLineEdit* field) const {
  for (int n = 0; n < kSteps; ++n) {
    if (field == t[n]) return 2 + 2 * n;
    if (field == i[n]) return 3 + 2 * n;
  }
  return -1;
}

bool TShapeManager::IsOracle() const { return ShapeNeighbours().EngineKind() == kOracleEngineKind; }

// Only a user whose rights give the shape table in full may change it; a
// table missing from a logged-on user's rights is no right at all.
bool TShapeManager::CanWriteShapes() const {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  return !neighbours.IsUserLoggedOn() || neighbours.AccessRightOfDatabase(QLatin1String(kShapeRightsName)) == 1;
}

// The set-up runs on the first show only; showing the same window again keeps its contents. The
// historical mode has to be known before FormActivate, because loading a shape scales the currents
// by it.
void TShapeManager::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  // FormShow.
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  neighbours.SetShapeManagerOpen(true);
  ShapeHistoricalMode = neighbours.IsPexalSystemSelected() ? 1 : 0;
  DeleteButton->setEnabled(ShapeHistoricalMode == 0);
  SetCurrentColumnCaptions();
  activated_ = true;
  FormActivate();
}

// Fills the list, which also loads the table's current shape if there is one to load. For a new
// shape made from a template those loaded values stay as the starting point and just the title is
// replaced; without a template all steps start at 0.
void TShapeManager::FormActivate() {
  // 1.
  FillShapeList();
  // 2.
  if (NewShapeMode) {
    SaveButton->setEnabled(true);
    Edit_TitleOfShape->setModified(true);
    CB_ListOfAllShapes->setEnabled(false);
    if (!UseTemplate) {
      for (int n = 0; n < kSteps; ++n) {
        t[n]->setText(QStringLiteral("0"));
        i[n]->setText(QStringLiteral("0"));
      }
      platform::ui::Canvas& canvas = ImageShape->GetCanvas();
      canvas.Brush().color = Qt::white;
      canvas.FillRect(20, 10, ImageShape->width(), ImageShape->height());
    }
    // From here on FillShapeList may select and load a row again, even in new-shape mode.
    UseTemplate = true;
    Edit_TitleOfShape->setText(QStringLiteral("NewShape"));
    Edit_TitleOfShape->setFocus();
    Edit_TitleOfShape->selectAll();
    // Has the last word over the earlier enabling: in view mode the new shape cannot be saved.
    SaveButton->setEnabled(!ViewMode);
  }
  // 3.
  SaveShapeData(nullptr);
  // Paints from StepValues_, so the SaveShapeData call before it must come first.
  Redraw(0);
}

// Sets view or edit mode and the caption. For Oracle the holder's name is dropped and the write
// rights are not consulted here. For the other engines a user without write rights is forced into
// view mode, also without a name, since no lock is the reason. The buttons are not touched:
// ViewMode takes effect on them at the next UpdateButtons.
void TShapeManager::SetAccessMode(bool view, QString holder) {
  // 1.
  if (IsOracle()) {
    holder.clear();
  } else if (!view && !CanWriteShapes()) {
    holder.clear();
    view = true;
  }
  // 2-3.
  ViewMode = view;
  QString caption = view ? QStringLiteral("Shape Manager (view mode)") : QStringLiteral("Shape Manager");
  if (!holder.isEmpty()) caption += QStringLiteral(" (shape locked by ") + holder + QLatin1Char(')');
  setWindowTitle(caption);
}

// Rebuilds the list and its two hidden companions. The key of the current row is noted first,
// because the walk moves the cursor to the end, and it is then used to find that row again. If the
// table was at its end or the key is gone, the list stays without a selection.
void TShapeManager::FillShapeList() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  tables::TDBBaseTableShapeWin& shapes = neighbours.ShapeTable();
  // 1.
  const QString key = shapes.Eof() ? QString() : shapes.GetKeyShape();
  CB_ListOfAllShapes->clear();
  ShapesRecnoCB->clear();
  ShapesIdCB->clear();
  // 2.
  WalkShapesByTitle(neighbours, [this](tables::TDBBaseTableShapeWin& row) {
    CB_ListOfAllShapes->addItem(Trimmed(row.GetTitle()));
    ShapesRecnoCB->addItem(QString::number(row.RecNo()));
    ShapesIdCB->addItem(Trimmed(row.GetKeyShape()));
  });
  MarkLockedShapes();
  // 3.
  const bool found = !key.trimmed().isEmpty() && neighbours.LocateShape(core::LeftJustify(key.trimmed(), 10));
  // 4.
  CB_ListOfAllShapes->setCurrentIndex(-1);
  // A new shape that starts empty must not have its fields filled from the table, so nothing is
  // selected for it.
  if ((!NewShapeMode || UseTemplate) && found) {
    const int index = CB_ListOfAllShapes->findText(Trimmed(shapes.GetTitle()), Qt::MatchExactly);
    if (index >= 0) SelectAndLoad(index);
  }
}

void TShapeManager::SelectAndLoad(int index) {
  CB_ListOfAllShapes->setCurrentIndex(index);
  CB_ListOfAllShapesChange();
  CB_ListOfAllShapes->update();
  // Read back from the box instead of using index, because a cancelled save question puts the
  // previous row back.
  CB_ListOfAllShapes->setProperty("Tag", CB_ListOfAllShapes->currentIndex());
}

// Loads the row chosen in the list. The steps depend on their order: settle unsaved changes, move
// the cursor, obtain the lock, fill the fields, then derive the figures and the drawing. Loading
// is set throughout the filling, and each early return has to clear it, or later edits would no
// longer enable the buttons.
void TShapeManager::CB_ListOfAllShapesChange() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  tables::TDBBaseTableShapeWin& shapes = neighbours.ShapeTable();
  const int shown = CB_ListOfAllShapes->property("Tag").toInt();
  // 1-2.
  Loading = true;
  if (SaveButton->isEnabled()) {
    // The list already shows the new row, so the cursor is put back on the shape the pending edits
    // belong to before the question is asked.
    if (shown >= 0) neighbours.LocateShapeByTitle(CB_ListOfAllShapes->itemText(shown));
    if (AskSaveModification() == platform::ui::IdCancel) {
      // Cancel returns the list to the row whose values are still in the fields.
      CB_ListOfAllShapes->setCurrentIndex(shown);
      Loading = false;
      return;
    }
  }
  const int index = CB_ListOfAllShapes->currentIndex();
  if (index < 0) {
    Loading = false;
    return;
  }
  // 3.
  neighbours.LocateShapeByTitle(CB_ListOfAllShapes->itemText(index));
  // 4.
  if (!NewShapeMode) {
    // Loading a row ends keyboard browsing and tries to lock it. With the lock the shape can be
    // edited; without it the window goes to view mode and names the holder. A new shape skips
    // this, as the row is merely read as a template.
    KeyboardBrowsing = false;
    QString holder;
    if (neighbours.LockShape(Trimmed(shapes.GetKeyShape()), shapes.RecNo(), holder))
      SetAccessMode(false, neighbours.CurrentUserId());
    else
      SetAccessMode(true, holder);
  }
  // 5.
  Edit_TitleOfShape->setText(Trimmed(shapes.GetTitle()));
  SetCurrentColumnCaptions();
  // 6.
  const double factor = ShapeHistoricalMode == 1 ? shapes.GetPeakAmps() : 1.0;
  // Stored currents are per unit. In historical mode they are multiplied by the shape's peak: 0.75
  // with a peak of 400 A appears as 300. In normal mode the factor is 1.
  for (int n = 0; n < kSteps; ++n) {
    t[n]->setText(core::FormatNumber(shapes.GetT(n), 3));
    i[n]->setText(core::FormatNumber(factor * shapes.GetI(n), 2));
  }
  // 7.
  UpdateLoadFactor();
  // Must be cleared before the calls below: while Loading is set, SaveShapeData returns without
  // reading the fields and UpdateButtons does nothing.
  Loading = false;
  SaveShapeData(nullptr);
  Redraw(0);
  DrawValueAxis(factor);
  UpdateButtons(false);
  // Recorded last, so an abandoned load leaves the tag on the shape still shown.
  CB_ListOfAllShapes->setProperty("Tag", index);
}

// Sets the buttons after an edit (true) or after a load or undo (false). Because SaveButton stands
// for unsaved changes, edits in view mode leave it disabled and cause no save question. Undo is
// enabled even then. While a new shape is being edited, the list stays closed unless the window is
// in view mode.
void TShapeManager::UpdateButtons(bool modified) {
  if (Loading) return;
  if (modified) {
    SaveButton->setEnabled(!ViewMode);
    if (!NewShapeMode) SaveAsButton->setEnabled(!ViewMode);
    UndoButton->setEnabled(true);
    if (NewShapeMode) CB_ListOfAllShapes->setEnabled(ViewMode);
  } else {
    SaveButton->setEnabled(false);
    SaveAsButton->setEnabled(false);
    UndoButton->setEnabled(false);
    CB_ListOfAllShapes->setEnabled(true);
  }
}

// Draws the working values, not the text in the fields, so SaveShapeData has to run first for new
// input to appear. Callers pass -1 when no particular step is meant.
void TShapeManager::Redraw(int highlighted) {
  LoadBitmap.DrawEditedShape(ImageShape->GetCanvas(), StepValues_, highlighted, ShapeHistoricalMode == 1,
                             Edit_TitleOfShape->text());
  ImageShape->update();
}

// Both callers run this after Redraw, as it adds to the same canvas.
void TShapeManager::DrawValueAxis(double maximum) {
  LoadBitmap.DrawValueAxis(ImageShape->GetCanvas(), maximum);
  ImageShape->update();
}

void TShapeManager::DessinerSelection(QLineEdit* field) {
  const int order = TabOrderOf(field);
  // Integer division brings both fields of a pair to one step: orders 12 and 13 both highlight
  // step 5.
  if (order >= 0) Redraw((order - 2) / 2);
}

void TShapeManager::Edit_TitleOfShapeEnter() { Redraw(-1); }

// Checks the field being left, then copies all fields into StepValues_. A field without user edits
// since its last setText is skipped at once. With nullptr the range check is left out and just the
// copying is done.
bool TShapeManager::SaveShapeData(QLineEdit* sender) {
  // 1.
  if (sender && !sender->isModified()) return true;
  // 2. The value stays in the field either way; saving is not blocked by it.
  if (sender) {
    double value = 0.0;
    if (!core::ReadEditNumber(*sender, value)) return false;
    // Odd orders are currents, limited to 1.0 per unit or to the ampere maximum in historical
    // mode; even orders are durations, limited to 24 hours.
    const bool current = TabOrderOf(sender) % 2 == 1;
    const double maximum = current ? (ShapeHistoricalMode == 1 ? kHistoricalCurrentMaximum : 1.0) : 24.0;
    if (!core::CheckFloatRange(QString(), value, 0.0, maximum)) {
      sender->setFocus();
      sender->selectAll();
    }
  }
  // 3.
  if (Loading) return true;
  // Collected in a local copy, so one unreadable field leaves StepValues_ at the last complete set
  // instead of half updated.
  StepValueRows values;
  for (int n = 0; n < kSteps; ++n)
    if (!core::ReadEditNumber(*t[n], values.T[n]) || !core::ReadEditNumber(*i[n], values.I[n])) return false;
  StepValues_ = values;
  LabelTotalTime->setText(QStringLiteral("Duration = ") + QString::number(TotalDuration(), 'g', 15) +
                          QStringLiteral("/24"));
  UpdateLoadFactor();
  return true;
}

// Sums the working values, so it lags behind the typing until SaveShapeData has run.
// UpdateLoadFactor, in contrast, reads the fields directly.
double TShapeManager::TotalDuration() const {
  double total = 0.0;
  for (int n = 0; n < kSteps; ++n) total += StepValues_.T[n];
  return total;
}

// Reads the fields themselves, where text that is no number counts as 0. The start value lies
// below the minimum of 0 that SaveShapeData checks for.
float TShapeManager::PeakCurrent() const {
  float peak = -999.0f;
  for (int n = 0; n < kSteps; ++n) peak = std::max(peak, static_cast<float>(FieldValue(i[n])));
  return peak;
}

// Time-weighted mean current divided by the peak. The divisor is at least 24, so hours not covered
// by a step count as no load: 12 h at 1.0 and 6 h at 0.5 give 15 / 24 = 0.625, not 15 / 18.
// Durations adding up to more than 24 are divided by their own sum. In historical mode the peak is
// the largest current in the fields.
void TShapeManager::UpdateLoadFactor() {
  double peak = ShapeHistoricalMode == 1 ? PeakCurrent() : 1.0;
  double total = 0.0, sum = 0.0;
  for (int n = 0; n < kSteps; ++n) total += FieldValue(t[n]);
  total = std::max(total, 24.0);
  // A shape of no current at all has no load.
  if (peak <= 0.0) peak = 1.0;
  for (int n = 0; n < kSteps; ++n) sum += FieldValue(t[n]) * FieldValue(i[n]) / peak;
  LoadFactorLabel2->setText(core::FormatNumber(sum / total, 2));
}

// A new shape has no stored values to return to, so undoing it closes the window through reject,
// with its save question. Otherwise the stored row is loaded again.
void TShapeManager::UndoButtonClick() {
  if (NewShapeMode) {
    reject();
    return;
  }
  // Disabled before the reload, or CB_ListOfAllShapesChange would ask to save the very edits being
  // dropped.
  SaveButton->setEnabled(false);
  CB_ListOfAllShapesChange();
  UpdateButtons(false);
}

void TShapeManager::CopyClipButtonClick() { platform::ui::CopyImageToClipboard(ImageShape->GetCanvas().Image()); }

// ShiftStepInput, when set, replaces the input box. A cancelled box gives "0", the same as
// accepting the default.
QString TShapeManager::AskShiftStep() {
  if (ShiftStepInput) return ShiftStepInput();
  bool ok = false;
  const QString answer = QInputDialog::getText(this, QStringLiteral("Shift curve at valid duration hour"),
                                               QStringLiteral("Hour"), QLineEdit::Normal, QStringLiteral("0"), &ok);
  return ok ? answer : QStringLiteral("0");
}

// Rotates the curve so that it begins at the chosen step. With steps 0 to 4 in use and step 2
// chosen, the new order is 2, 3, 4, 0, 1. Outside Loading the rewritten fields count as an edit,
// so the result can be saved or undone.
void TShapeManager::ShiftCurveButtonClick() {
  int step = 0;
  for (;;) {
    // 1-2.
    const QString answer = AskShiftStep();
    for (QChar c : answer)
      if (!c.isDigit())
        platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok, QStringLiteral("Invalid entry!"));
    // The parse decides, not the digit check above: "-1" is reported there, still parses, and is
    // then refused by the range test. Empty text passes the digit loop silently and ends here with
    // the numbered message.
    bool number = false;
    step = answer.toInt(&number);
    if (!number) {
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
      return;
    }
    // Asks again, whereas text that is no number ends the command.
    if (step < 0 || step > kSteps - 1) {
      platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok,
                                    QStringLiteral("Value entered is out of range. The range is 0 <= x <= 23"));
      continue;
    }
    // 3.
    if (FieldValue(t[step]) == 0.0 && FieldValue(i[step]) == 0.0) {
      platform::ui::ShowMessageText(MessageKind::Plain, MessageButtons::Ok,
                                    QStringLiteral("No value associated at duration hour ") + QString::number(step) +
                                        QStringLiteral(" . Reenter please."));
      continue;
    }
    // The chosen step holds a value, so the first copying loop below writes at least one pair.
    break;
  }
  // 4.
  QStringList durations, currents;
  // All texts are copied first, because the writing below overwrites fields that are still to be
  // read.
  for (int n = 0; n < kSteps; ++n) {
    durations << t[n]->text();
    currents << i[n]->text();
  }
  int pair = 0;
  // pair is the next target position and runs on across both loops, so the two parts join without
  // a gap.
  const auto write = [&](int n) {
    t[pair]->setText(durations[n]);
    i[pair]->setText(currents[n]);
    ++pair;
  };
  for (int n = step; n < kSteps; ++n) {
    // The first step with neither duration nor current ends the used part of the curve. Without
    // this stop the empty tail would land in front of the earlier steps.
    if (durations[n].toDouble() == 0.0 && currents[n].toDouble() == 0.0) break;
    write(n);
  }
  for (int n = 0; n < step; ++n) write(n);
  // 5.
  SaveShapeData(nullptr);
  Redraw(0);
  DrawValueAxis(1.0);
}

void TShapeManager::SetCurrentColumnCaptions() {
  const bool amperes = ShapeHistoricalMode == 1;
  for (int column = 0; column < 4; ++column) {
    AmpLabel[column]->setText(amperes ? QStringLiteral(" Current") : QStringLiteral("Current"));
    PULabel[column]->setText(amperes ? QStringLiteral("[AMPS]") : QStringLiteral("[P.U.]"));
  }
}

// True means the list has been rebuilt, so callers skip their own refresh. The selected shape is
// remembered by record number, because its position in the list may have changed.
bool TShapeManager::ReloadIfChangedByOthers() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  if (!neighbours.CheckTableChangedByOthers(neighbours.ShapeTable(), true)) return false;
  const int selected = CB_ListOfAllShapes->currentIndex();
  const QString recno = selected >= 0 ? ShapesRecnoCB->itemText(selected) : QString();
  const QString title = selected >= 0 ? CB_ListOfAllShapes->itemText(selected) : QString();
  FillShapeList();
  // With no shapes left there is no row to fall back on, so nothing is selected.
  if (CB_ListOfAllShapes->count() == 0) return true;
  int index = 0;
  if (selected >= 0) {
    index = ShapesRecnoCB->findText(recno, Qt::MatchExactly);
    if (index < 0) {
      platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                    QStringLiteral("Shape \"") + title + platform::ui::StringTable::Text(1270));
      // The remembered record is gone; after the warning the first shape takes its place.
      index = 0;
    }
  }
  // The shape shown before is gone or reloaded: nothing of it is to be saved.
  SaveButton->setEnabled(false);
  SelectAndLoad(index);
  return true;
}

// Sets the icon of every row, an empty one where there is no lock, so that released locks lose
// their glyph. Outside shared mode no row is marked. The user's own lock does not count, and a row
// with record number -1 is never looked up.
void TShapeManager::MarkLockedShapes() {
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  const bool shared = neighbours.SharedDatabaseMode();
  for (int n = 0; n < CB_ListOfAllShapes->count(); ++n) {
    QString holder;
    const bool locked =
        shared && ShapesRecnoCB->itemText(n) != QLatin1String("-1") &&
        ((neighbours.FindShapeLockOwner(ShapesIdCB->itemText(n), ShapesRecnoCB->itemText(n).toInt(), holder) &&
          holder != neighbours.CurrentUserId()) ||
         (KeyboardBrowsing && n == CB_ListOfAllShapes->currentIndex()));
    CB_ListOfAllShapes->setItemIcon(n, locked ? QIcon(LockBitmap) : QIcon());
  }
}

// If others changed the table, the reload has already been done. Otherwise the current row is read
// again; setCurrentIndex does not report a user choice, so the handler is called directly, and it
// asks about unsaved edits first.
void TShapeManager::RefreshShapesComboBoxClick() {
  if (ReloadIfChangedByOthers()) return;
  const int index = CB_ListOfAllShapes->currentIndex();
  CB_ListOfAllShapes->setCurrentIndex(-1);
  CB_ListOfAllShapes->setCurrentIndex(index);
  CB_ListOfAllShapesChange();
  CB_ListOfAllShapes->update();
}

// Empties the editor. Loading keeps the clearing from counting as an edit, StepValues_ is reset
// before Redraw because the curve is painted from it, and a tag of -1 tells the next load that no
// earlier shape is shown.
void TShapeManager::ClearFields() {
  Loading = true;
  Edit_TitleOfShape->clear();
  for (int n = 0; n < kSteps; ++n) {
    t[n]->clear();
    i[n]->clear();
  }
  Loading = false;
  StepValues_ = {};
  LabelTotalTime->clear();
  LoadFactorLabel2->clear();
  CB_ListOfAllShapes->setProperty("Tag", -1);
  for (QPushButton* button : {SaveButton, SaveAsButton, DeleteButton, UndoButton}) button->setEnabled(false);
  Redraw(-1);
}

// Watches the step fields, the title and the list. Entering a step field highlights its step and
// leaving it runs the range check; entering the title or the list removes the highlight. A mouse
// press on the list first picks up changes by others, so the opened list is current. The events
// are still passed on to the base class.
bool TShapeManager::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<QLineEdit*>(watched);
  if (field && TabOrderOf(field) >= 0) {
    if (event->type() == QEvent::FocusIn) DessinerSelection(field);
    if (event->type() == QEvent::FocusOut) SaveShapeData(field);
  } else if (watched == Edit_TitleOfShape && event->type() == QEvent::FocusIn) {
    Edit_TitleOfShapeEnter();
  } else if (watched == CB_ListOfAllShapes) {
    if (event->type() == QEvent::FocusIn) Edit_TitleOfShapeEnter();
    // CB_ListOfAllShapesDropDown.
    if (event->type() == QEvent::MouseButtonPress && !ReloadIfChangedByOthers()) MarkLockedShapes();
    // CB_ListOfAllShapesKeyDown: stepping through the list gives up the lock.
    if (event->type() == QEvent::KeyPress && ShapeNeighbours().SharedDatabaseMode()) {
      switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down:
          // Set before MarkLockedShapes, which reads it to mark the current row. It stays set
          // until CB_ListOfAllShapesChange loads a row and tries for a lock again.
          KeyboardBrowsing = true;
          ShapeNeighbours().UnlockShape();
          MarkLockedShapes();
          break;
        default:
          break;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The close button is sent through reject, so it gets the same save question and unlocking as
// other ways out, and a cancel keeps the window open.
void TShapeManager::closeEvent(QCloseEvent* event) {
  event->ignore();
  reject();
}

void TShapeManager::reject() {
  // A close event arriving while QDialog::reject runs would come back here through closeEvent; the
  // flag stops that second pass.
  if (closing_) return;
  ShapeManagerNeighbours& neighbours = ShapeNeighbours();
  if (SaveButton->isEnabled() && ViewMode) {
    // Closes without asking and keeps the lock as it is.
  } else if (SaveButton->isEnabled()) {
    const int answer = platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::YesNoCancel,
                                                     QStringLiteral("Save Modification ?"));
    // SaveShape runs for Yes alone. Cancel or a failed save leaves the window open with its lock,
    // while No drops the edits and goes on to unlock.
    if (answer == platform::ui::IdCancel || (answer == platform::ui::IdYes && !SaveShape())) return;
    neighbours.UnlockShape();
  } else {
    neighbours.UnlockShape();
  }
  closing_ = true;
  QDialog::reject();
  // Cleared again so that a window shown once more can be closed.
  closing_ = false;
}

}  // namespace velcor::loads

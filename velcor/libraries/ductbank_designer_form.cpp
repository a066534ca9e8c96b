/*
 * Runs the dialog that edits one duct bank held by a painter, and keeps fields, record and drawing
 * in step. SetGraphicDuctbank must come before the dialog is shown: it keeps the record for Cancel
 * and links the painter back to the fields. Showing the dialog fills the fields from that kept
 * record. From then on an edit is checked, converted from display units to metres, written to the
 * painter's working copy and drawn. The painter may correct fields while it draws, so they are
 * written back afterwards. EditEvents tells the user's changes from the program's own.
 */
#include "velcor/libraries/ductbank_designer_form.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/help_key.h"
#include "platform/ui/string_table.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/libraries/ductbank_form_neighbours.h"

namespace velcor::libraries {
namespace {

namespace snap = designer_snapshot;

// Both count boxes offer 1 up to this number; a record with any other count falls back to 1 in
// FillFromRecord.
constexpr int kMaxRowsOrColumns = 45;
// Limits for the outside diameter, both ends allowed. They are kept in millimetres and converted
// by CheckEditValue when inches are shown, so 50 becomes about 1.97 inches.
constexpr double kSmallestDuct = 50.0;  // mm
constexpr double kLargestDuct = 700.0;  // mm

// "%10.3f" without its leading blanks.
QString Shown(double value) { return QString::number(value, 'f', 3); }

// Text that is no number gives 0. GeneralEditChange and EditExit ask core::IsValueGiven first, so
// that an empty field is not taken for a real 0.
double ValueOf(const QLineEdit* edit) { return edit->text().trimmed().toDouble(); }

// Stored metres to the millimetres or inches shown, and back.
double DisplayFactor() { return core::IsMetricUnits() ? core::MeterToMillimeterFactor() : core::MeterToInchFactor(); }
double EntryFactor() { return core::IsMetricUnits() ? core::MillimeterToMeterFactor() : core::InchToMeterFactor(); }

// A sketch of a duct bank with one dimension marked in red.
QPixmap HelpPicture(const QString& name) {
  QPixmap picture(115, 81);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The coordinates below hang together: duct centres lie at x 38, 58 and 78 and at y 30 and 50,
  // in a box from x 20 to 95. Moving the box or the circles means moving the red lines as well.
  const QRect box(20, 12, 76, 56);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(200, 200, 200));
  painter.drawRect(box);
  painter.setBrush(QColor(90, 90, 90));
  const int d = 14;
  for (int row = 0; row < 2; ++row)
    for (int column = 0; column < 3; ++column) painter.drawEllipse(QPoint(38 + column * 20, 30 + row * 20), d / 2, d / 2);
  painter.setPen(QPen(Qt::red, 2));
  // Clearances run from the edge of the bank to the centre of the nearest duct, not to its rim.
  // CheckEditValue uses the same meaning when it compares them with half a diameter.
  if (name == QLatin1String("DUCTBANK_LEFTEDGE")) painter.drawLine(box.left(), 30, 38, 30);
  if (name == QLatin1String("DUCTBANK_RIGHTEDGE")) painter.drawLine(78, 30, box.right(), 30);
  if (name == QLatin1String("DUCTBANK_TOPEDGE")) painter.drawLine(38, box.top(), 38, 30);
  if (name == QLatin1String("DUCTBANK_BOTTOMEDGE")) painter.drawLine(38, 50, 38, box.bottom());
  if (name == QLatin1String("DUCTBANK_HORDIST")) painter.drawLine(38, 50, 58, 50);
  if (name == QLatin1String("DUCTBANK_VERDIST")) painter.drawLine(58, 30, 58, 50);
  if (name == QLatin1String("DUCTBANK_ROWS")) painter.drawLine(8, 30, 8, 50);
  if (name == QLatin1String("DUCTBANK_COLUMNS")) painter.drawLine(38, 76, 78, 76);
  // The outside diameter spans the full circle, 58 - 7 to 58 + 7. The inside one takes a shorter
  // 54 to 62, since the sketch has no inner circle.
  if (name == QLatin1String("DUCTBANK_OUTDIAM")) painter.drawLine(51, 30, 65, 30);
  if (name == QLatin1String("DUCTBANK_INDIAM")) painter.drawLine(54, 50, 62, 50);
  return picture;
}

}  // namespace

// The designer as the painter sees it while it keeps the fields in step.
class TDuctbankDesignerForm::PainterLink : public drawing::DuctbankDesigner {
 public:
  // Keeps a plain reference; the form owns the link, so the form is there for as long as the link
  // is.
  explicit PainterLink(TDuctbankDesignerForm& form) : form_(form) {}
  bool IsVisible() const override { return form_.isVisible(); }
  QString WidthData() const override { return form_.WidthData->text(); }
  QString HeightData() const override { return form_.HeightData->text(); }
  void SetWidthData(const QString& text) override { form_.WidthData->setText(text.trimmed()); }
  void SetHeightData(const QString& text) override { form_.HeightData->setText(text.trimmed()); }
  void SetDistanceEdit(DistanceEdit edit, const QString& text) override {
    // Indexed by the DistanceEdit value, so the order must be that of the enumeration.
    // DimensionEdits uses another order (left, top, right, bottom), so the two lists cannot be
    // exchanged.
    QLineEdit* const edits[] = {form_.DistLeftEdgeEdit, form_.DistRightEdgeEdit, form_.DistTopEdgeEdit,
                                form_.DistBottomEdgeEdit, form_.HorDistanceEdit,  form_.VerDistanceEdit};
    edits[static_cast<int>(edit)]->setText(text.trimmed());
  }
  // Between these two calls the painter can set edit texts without GeneralEditChange checking,
  // writing and drawing again from inside the paint.
  void DisableEditEvents() override { form_.DisableEditEvents(); }
  void EnableEditEvents() override { form_.EnableEditEvents(); }

 private:
  TDuctbankDesignerForm& form_;
};

// The count boxes are filled before their signals are connected, so filling them runs no handler.
// No painter is known yet; the fields get their values when the dialog is shown.
TDuctbankDesignerForm::TDuctbankDesignerForm(QWidget* owner)
    : QDialog(owner), Link(std::make_unique<PainterLink>(*this)) {
  setObjectName(QStringLiteral("DuctbankDesignerForm"));
  platform::ui::SetHelpContext(*this, core::help::kDuctbankWindow);
  setWindowTitle(QStringLiteral("Ductbank Library designer"));
  CreateControls();
  // FormCreate.
  DesignerSnapshot = QVariantList(snap::Size);
  QStringList counts;
  for (int n = 1; n <= kMaxRowsOrColumns; ++n) counts << QString::number(n);
  RowCB->addItems(counts);
  ColumnCB->addItems(counts);

  // The numeric filter goes only on the dimension edits, as the name must accept letters. Its
  // callbacks lead to the same handlers as the two buttons.
  KeyFilter = new core::NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); }, core::NumericKeyRule::RealsOnly);
  for (QLineEdit* edit : DimensionEdits()) {
    KeyFilter->Install(edit);
    // The form watches the same edits for focus: gaining it changes the help picture, losing it
    // runs EditExit.
    edit->installEventFilter(this);
    if (edit == DiamEdit)
      connect(edit, &QLineEdit::textChanged, this, [this] { DiamEditChange(); });
    else
      connect(edit, &QLineEdit::textChanged, this, [this, edit] { GeneralEditChange(edit); });
  }
  for (QWidget* control : {static_cast<QWidget*>(DuctNameEdit), static_cast<QWidget*>(RowCB),
                           static_cast<QWidget*>(ColumnCB)})
    control->installEventFilter(this);
  // setText fires this signal again: ab1 is replaced by AB1, and the inner call runs
  // DuctNameEditChange. The outer call then returns, so the change is handled once. The cursor is
  // put back because setText moves it to the end of the text.
  connect(DuctNameEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (text != text.toUpper()) {
      const int cursor = DuctNameEdit->cursorPosition();
      DuctNameEdit->setText(text.toUpper());
      DuctNameEdit->setCursorPosition(cursor);
      return;
    }
    DuctNameEditChange();
  });
  connect(RowCB, &QComboBox::currentIndexChanged, this, [this] { RowCBChange(); });
  connect(ColumnCB, &QComboBox::currentIndexChanged, this, [this] { ColumnCBChange(); });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
}

// The painter must still exist here, because it is told to let go of Link before Link is
// destroyed. The destructor also has to stand where PainterLink is a complete type, or the
// unique_ptr could not delete it.
TDuctbankDesignerForm::~TDuctbankDesignerForm() {
  if (Painter) Painter->SetDesigner(nullptr);
}

// The variable row moves on with the last control placed on a line, so edits that stand side by
// side share one row number.
void TDuctbankDesignerForm::CreateControls() {
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  column->addLayout(grid);
  int row = 0;
  const auto label = [this, grid](const QString& text, int r, int c, const char* name = nullptr) {
    auto* l = new QLabel(text, this);
    if (name) l->setObjectName(QLatin1String(name));
    grid->addWidget(l, r, c);
    return l;
  };
  const auto edit = [this, grid](const char* name, int r, int c) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QLatin1String(name));
    grid->addWidget(e, r, c);
    return e;
  };
  const auto data = [this, grid](const char* name, int r) {
    auto* l = new QLabel(this);
    l->setObjectName(QLatin1String(name));
    l->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(l, r, 1);
    return l;
  };
  label(QStringLiteral("Ductbank name:"), row, 0);
  DuctNameEdit = edit("DuctNameEdit", row++, 1);
  DuctNameEdit->setMaxLength(20);
  HeightLabel = label(QStringLiteral("Height, meter:"), row, 0, "HeightLabel");
  HeightData = data("HeightData", row++);
  WidthLabel = label(QStringLiteral("Width, meter:"), row, 0, "WidthLabel");
  WidthData = data("WidthData", row++);
  label(QStringLiteral("Vertical ductbank edge left"), row++, 0);
  LeftEdgeLabel2 = label(QStringLiteral("and right clearances, mm:"), row, 0, "LeftEdgeLabel2");
  DistLeftEdgeEdit = edit("DistLeftEdgeEdit", row, 1);
  DistRightEdgeEdit = edit("DistRightEdgeEdit", row++, 2);
  label(QStringLiteral("Horizontal ductbank edge top"), row++, 0);
  TopEdgeLabel2 = label(QStringLiteral("and bottom clearances, mm:"), row, 0, "TopEdgeLabel2");
  DistTopEdgeEdit = edit("DistTopEdgeEdit", row, 1);
  DistBottomEdgeEdit = edit("DistBottomEdgeEdit", row++, 2);
  label(QStringLiteral("Horizontal and vertical distance"), row++, 0);
  HorLabel = label(QStringLiteral("between duct centres , mm:"), row, 0, "HorLabel");
  HorDistanceEdit = edit("HorDistanceEdit", row, 1);
  VerDistanceEdit = edit("VerDistanceEdit", row++, 2);
  label(QStringLiteral("Rows & Columns:"), row, 0);
  RowCB = new QComboBox(this);
  RowCB->setObjectName(QStringLiteral("RowCB"));
  grid->addWidget(RowCB, row, 1);
  ColumnCB = new QComboBox(this);
  ColumnCB->setObjectName(QStringLiteral("ColumnCB"));
  grid->addWidget(ColumnCB, row++, 2);
  label(QStringLiteral("Inside diameter"), row++, 0);
  InnerDiamLabel = label(QStringLiteral("of duct, mm:"), row, 0, "InnerDiamLabel");
  InnerDiamEdit = edit("InnerDiamEdit", row++, 1);
  label(QStringLiteral("Outside diameter"), row++, 0);
  DiamLabel = label(QStringLiteral("of duct, mm:"), row, 0, "DiamLabel");
  DiamEdit = edit("DiamEdit", row++, 1);

  // These tooltips double as the store of the imperial captions: SwapCaptions copies them into the
  // labels. Changing a tooltip here changes the caption shown with imperial units.
  HeightLabel->setToolTip(QStringLiteral("Height feet:"));
  WidthLabel->setToolTip(QStringLiteral("Width, feet:"));
  LeftEdgeLabel2->setToolTip(QStringLiteral("and right clearances, inch:"));
  TopEdgeLabel2->setToolTip(QStringLiteral("and bottom clearances, inch:"));
  HorLabel->setToolTip(QStringLiteral("between ducts, inch:"));
  DiamLabel->setToolTip(QStringLiteral("of duct, inch:"));
  InnerDiamLabel->setToolTip(QStringLiteral("of duct, inch:"));

  HelpImage = new QLabel(this);
  HelpImage->setObjectName(QStringLiteral("HelpImage"));
  HelpImage->setFixedSize(115, 81);
  column->addWidget(HelpImage, 0, Qt::AlignHCenter);
  column->addStretch(1);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  column->addLayout(buttons);
}

// The edits that hold lengths. The key filter, signal connections, checks and snapshot all loop
// over this list, so a new length field belongs here and needs its own case in SnapshotItemOf.
QList<QLineEdit*> TDuctbankDesignerForm::DimensionEdits() const {
  return {DistLeftEdgeEdit, DistTopEdgeEdit, DistRightEdgeEdit, DistBottomEdgeEdit,
          HorDistanceEdit,  VerDistanceEdit, InnerDiamEdit,     DiamEdit};
}

// An edit not named in the tests ends up as the bottom clearance, so call this only with members
// of DimensionEdits.
int TDuctbankDesignerForm::SnapshotItemOf(const QLineEdit* edit) const {
  if (edit == DistLeftEdgeEdit) return snap::LeftClearance;
  if (edit == DistTopEdgeEdit) return snap::TopClearance;
  if (edit == HorDistanceEdit) return snap::HorizontalDistance;
  if (edit == VerDistanceEdit) return snap::VerticalDistance;
  if (edit == DiamEdit) return snap::OutsideDiameter;
  if (edit == InnerDiamEdit) return snap::InsideDiameter;
  if (edit == DistRightEdgeEdit) return snap::RightClearance;
  return snap::BottomClearance;
}

// The painter must not be null. Call this again before each showing, since FillFromRecord reads
// KeptRecord and not the working copy. A previous painter is detached first, so that it no longer
// reaches this form.
void TDuctbankDesignerForm::SetGraphicDuctbank(drawing::TGraphicDuctbank* painter) {
  if (Painter && Painter != painter) Painter->SetDesigner(nullptr);
  Painter = painter;
  // A copy by value: later writes to the working copy leave it alone, and UndoChanges can hand it
  // back.
  KeptRecord = Painter->GetDuctbank();
  Painter->SetDesigner(Link.get());
}

void TDuctbankDesignerForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Refilling the fields then would throw away what the user has typed.
  if (!event->spontaneous()) FormShow();
}

// Metric texts are taken by position, so the two arrays must list the captions in the same order.
// Imperial texts come from each label's own tooltip.
void TDuctbankDesignerForm::SwapCaptions(bool imperial) {
  ImperialCaptions = imperial;
  static const QString metric[] = {QStringLiteral("Height, meter:"),
                                   QStringLiteral("Width, meter:"),
                                   QStringLiteral("and right clearances, mm:"),
                                   QStringLiteral("and bottom clearances, mm:"),
                                   QStringLiteral("between duct centres , mm:"),
                                   QStringLiteral("of duct, mm:"),
                                   QStringLiteral("of duct, mm:")};
  QLabel* const labels[] = {HeightLabel, WidthLabel, LeftEdgeLabel2, TopEdgeLabel2, HorLabel, DiamLabel, InnerDiamLabel};
  int i = 0;
  for (QLabel* l : labels) l->setText(imperial ? l->toolTip() : metric[i++]);
}

void TDuctbankDesignerForm::FormShow() {
  if (!Painter) throw std::logic_error("The duct-bank designer was shown without a painter");
  OkButton->setEnabled(false);
  // The captions are metric by default and are put back when the dialog closes, so only imperial
  // units need a swap here.
  if (!core::IsMetricUnits()) SwapCaptions(true);
  FillFromRecord();
  // Filling the name is no change of it.
  OkButton->setEnabled(false);
  DistLeftEdgeEdit->setFocus();
}

void TDuctbankDesignerForm::FillFromRecord() {
  // Off while the fields are filled one by one. Otherwise a setText could check a new value
  // against old neighbours, then write and paint a half-filled record.
  EditEvents = false;
  const QVariantList& r = KeptRecord;
  const double f = core::MeterToFootFactor();
  const double u = DisplayFactor();
  DuctNameEdit->setText(Read(r, ductbank::Ductbank).trimmed());
  HeightData->setText(Shown(Read(r, ductbank::Height) * f));
  WidthData->setText(Shown(Read(r, ductbank::Width) * f));
  const double left = Read(r, ductbank::OffsetX);
  const double top = Read(r, ductbank::OffsetY);
  const double right = Read(r, ductbank::OffsetX2);
  const double bottom = Read(r, ductbank::OffsetY2);
  DistLeftEdgeEdit->setText(Shown(left * u));
  DistTopEdgeEdit->setText(Shown(top * u));
  // A stored 0 means that no right clearance was given, and the left one is shown instead: left
  // 0.2 m and right 0 give 200.000 mm in both fields. Bottom follows top in the same way.
  DistRightEdgeEdit->setText(Shown((right == 0 ? left : right) * u));
  DistBottomEdgeEdit->setText(Shown((bottom == 0 ? top : bottom) * u));
  // A record without right or bottom clearance is drawn as shown, not
  // corrected from 0 behind the edits' back.
  if (right == 0) Write(Painter->WorkingCopy(), ductbank::OffsetX2, left);
  // KeptRecord still holds the 0, so Cancel gives the record back without the filled-in clearance.
  if (bottom == 0) Write(Painter->WorkingCopy(), ductbank::OffsetY2, top);
  HorDistanceEdit->setText(Shown(Read(r, ductbank::DistX) * u));
  VerDistanceEdit->setText(Shown(Read(r, ductbank::DistY) * u));
  InnerDiamEdit->setText(Shown(Read(r, ductbank::DuctInsideDiameter) * u));
  DiamEdit->setText(Shown(Read(r, ductbank::DuctOutsideDiameter) * u));

  DesignerSnapshot = QVariantList(snap::Size);
  // Selects the entry for a count, or 1 if the list has none: a new record with 0 rows finds no
  // text "0" and gets index 0. The explicit write is needed because setCurrentIndex sends no
  // signal when the box already stands at that index.
  const auto selectCount = [this](QComboBox* box, int count, IntegerItem item) {
    const int index = box->findText(QString::number(count));
    box->setCurrentIndex(index < 0 ? 0 : index);
    if (index < 0) Write(Painter->WorkingCopy(), item, 1);
  };
  selectCount(RowCB, Read(r, ductbank::TotRow), ductbank::TotRow);
  selectCount(ColumnCB, Read(r, ductbank::TotCol), ductbank::TotCol);
  // One row has no vertical spacing to set, and one column no horizontal one. This is repeated
  // here because the box handlers run only when the index changes.
  VerDistanceEdit->setEnabled(RowCB->currentText() != QLatin1String("1"));
  HorDistanceEdit->setEnabled(ColumnCB->currentText() != QLatin1String("1"));

  DesignerSnapshot[snap::Name] = DuctNameEdit->text();
  DesignerSnapshot[snap::Height] = HeightData->text().toDouble();
  DesignerSnapshot[snap::Width] = WidthData->text().toDouble();
  // Read back from the texts and not from the record, so later comparisons meet the same rounding
  // to three decimals.
  for (QLineEdit* edit : DimensionEdits()) DesignerSnapshot[SnapshotItemOf(edit)] = ValueOf(edit);
  DesignerSnapshot[snap::Rows] = RowCB->currentText().toInt();
  DesignerSnapshot[snap::Columns] = ColumnCB->currentText().toInt();
  PaintDrawing();
  // Edit events come back only after the first drawing, which still belongs to the filling.
  EditEvents = true;
}

void TDuctbankDesignerForm::PaintDrawing() {
  if (Repaint)
    Repaint();
  else
    Painter->Paint(false);
}

void TDuctbankDesignerForm::DuctNameEditChange() {
  // Any name that is not empty turns OK on, even while the form is being filled. The write to the
  // working copy, however, waits for EditEvents.
  OkButton->setEnabled(!DuctNameEdit->text().isEmpty());
  if (EditEvents && Painter) Write(Painter->WorkingCopy(), ductbank::Ductbank, DuctNameEdit->text().trimmed());
}

// Judges only the given field, against the other fields as they stand, in display units, and shows
// the reason for a refusal in the message panel. With an outside diameter of 150 mm a spacing must
// be above 150 and a clearance above 75, since both are measured from duct centres; otherwise
// ducts would touch or overlap, or reach the edge of the bank.
bool TDuctbankDesignerForm::CheckEditValue(QLineEdit* edit) {
  DuctbankFormNeighbours& neighbours = DuctbankNeighbours();
  neighbours.ClearMessagePanel();
  const double outside = ValueOf(DiamEdit);
  const double inside = ValueOf(InnerDiamEdit);
  const double value = ValueOf(edit);
  int message = 0;
  if (edit == DiamEdit) {
    // The negated comparison also refuses a NaN, for which a plain outside <= inside would be
    // false and let it through.
    if (!(outside > inside)) {
      message = 1123;
    } else {
      const bool metric = core::IsMetricUnits();
      const double low = metric ? kSmallestDuct : kSmallestDuct * core::MillimeterToInchFactor();
      const double high = metric ? kLargestDuct : kLargestDuct * core::MillimeterToInchFactor();
      if (outside < low || outside > high) {
        const QString unit = metric ? QStringLiteral("mm") : QStringLiteral("inch");
        neighbours.ShowInMessagePanel(platform::ui::StringTable::Format(2003, outside, low, high, unit));
        return false;
      }
    }
  } else if (edit == InnerDiamEdit) {
    if (!(inside < outside))
      message = 1101;
    else if (!(inside > 0))
      message = 1102;
  } else if (edit == HorDistanceEdit || edit == VerDistanceEdit) {
    if (!(value > outside)) message = 1095;
  } else if (!(value > outside / 2)) {
    message = 1094;
  }
  if (message == 0) return true;
  neighbours.ShowInMessagePanel(platform::ui::StringTable::Text(message));
  return false;
}

bool TDuctbankDesignerForm::AllDimensionsGiven() const {
  for (const QLineEdit* edit : DimensionEdits())
    if (!core::IsValueGiven(edit->text())) return false;
  return true;
}

// Exact comparison of doubles works here because both sides are parsed from field texts in the
// same display unit.
bool TDuctbankDesignerForm::IsGeometryChanged() const {
  for (const QLineEdit* edit : DimensionEdits())
    if (ValueOf(edit) != DesignerSnapshot.value(SnapshotItemOf(edit)).toDouble()) return true;
  return false;
}

// Writes all the lengths and not just the edited one, because one edit can change others: left is
// copied to right, and the painter may raise values. With millimetres shown, 150 is stored as
// 0.15. An empty field would be stored as 0, so GeneralEditChange first makes sure that all are
// given.
void TDuctbankDesignerForm::WriteDimensionItems() {
  QVariantList& r = Painter->WorkingCopy();
  const double e = EntryFactor();
  Write(r, ductbank::OffsetX, ValueOf(DistLeftEdgeEdit) * e);
  Write(r, ductbank::OffsetY, ValueOf(DistTopEdgeEdit) * e);
  Write(r, ductbank::OffsetX2, ValueOf(DistRightEdgeEdit) * e);
  Write(r, ductbank::OffsetY2, ValueOf(DistBottomEdgeEdit) * e);
  Write(r, ductbank::DistX, ValueOf(HorDistanceEdit) * e);
  Write(r, ductbank::DistY, ValueOf(VerDistanceEdit) * e);
  Write(r, ductbank::DuctInsideDiameter, ValueOf(InnerDiamEdit) * e);
  Write(r, ductbank::DuctOutsideDiameter, ValueOf(DiamEdit) * e);
}

// Takes a user's change from check to drawing. While any length is missing nothing happens, so a
// field can be cleared and typed anew. A refused value turns OK off and leaves the working copy
// with the values accepted before.
void TDuctbankDesignerForm::GeneralEditChange(QLineEdit* edit) {
  if (!EditEvents || !Painter || !AllDimensionsGiven()) return;
  if (!CheckEditValue(edit)) {
    OkButton->setEnabled(false);
    return;
  }
  // The setText runs this method again for the other edit, which is then checked in its own right.
  // Nothing is copied the other way, so for unequal clearances the user sets left first and right
  // after it.
  if (edit == DistLeftEdgeEdit) DistRightEdgeEdit->setText(edit->text());
  if (edit == DistTopEdgeEdit) DistBottomEdgeEdit->setText(edit->text());
  OkButton->setEnabled(true);
  if (IsGeometryChanged()) RequestRescale();
  WriteDimensionItems();
  // Set before the paint and cleared straight after it, so the request holds for this drawing and
  // not for later repaints.
  RequestRescale();
  PaintDrawing();
  ClearRescaleRequest();
  // The paint may have raised clearances or spacings in the edits.
  WriteDimensionItems();
  // Taken last, so that the snapshot holds the texts as corrected by the painter and the next
  // comparison starts from them.
  for (QLineEdit* e : DimensionEdits()) DesignerSnapshot[SnapshotItemOf(e)] = ValueOf(e);
}

void TDuctbankDesignerForm::DiamEditChange() {
  if (core::IsValueGiven(DiamEdit->text())) GeneralEditChange(DiamEdit);
}

// A missing or refused value does not reach the snapshot, which keeps the last acceptable one.
void TDuctbankDesignerForm::EditExit(QLineEdit* edit) {
  if (!core::IsValueGiven(edit->text()) || !CheckEditValue(edit)) return;
  DesignerSnapshot[SnapshotItemOf(edit)] = ValueOf(edit);
}

// The count goes into the snapshot and the working copy even while the form is being filled; only
// OK and the drawing wait for EditEvents. ColumnCBChange does the same for columns and the
// horizontal distance.
void TDuctbankDesignerForm::RowCBChange() {
  const int count = RowCB->currentText().toInt();
  VerDistanceEdit->setEnabled(count != 1);
  DesignerSnapshot[snap::Rows] = count;
  if (!Painter) return;
  Write(Painter->WorkingCopy(), ductbank::TotRow, count);
  if (!AllDimensionsGiven() || !EditEvents) return;
  OkButton->setEnabled(true);
  RequestRescale();
  PaintDrawing();
  ClearRescaleRequest();
}

void TDuctbankDesignerForm::ColumnCBChange() {
  const int count = ColumnCB->currentText().toInt();
  HorDistanceEdit->setEnabled(count != 1);
  DesignerSnapshot[snap::Columns] = count;
  if (!Painter) return;
  Write(Painter->WorkingCopy(), ductbank::TotCol, count);
  if (!AllDimensionsGiven() || !EditEvents) return;
  OkButton->setEnabled(true);
  RequestRescale();
  PaintDrawing();
  ClearRescaleRequest();
}

void TDuctbankDesignerForm::ShowHelpPicture(QWidget* control) {
  // A control missing from this table, such as the name edit, leaves the name empty and so clears
  // the picture.
  const QPair<QWidget*, const char*> pictures[] = {
      {DistLeftEdgeEdit, "DUCTBANK_LEFTEDGE"}, {DistRightEdgeEdit, "DUCTBANK_RIGHTEDGE"},
      {DistTopEdgeEdit, "DUCTBANK_TOPEDGE"},   {DistBottomEdgeEdit, "DUCTBANK_BOTTOMEDGE"},
      {HorDistanceEdit, "DUCTBANK_HORDIST"},   {VerDistanceEdit, "DUCTBANK_VERDIST"},
      {RowCB, "DUCTBANK_ROWS"},                {ColumnCB, "DUCTBANK_COLUMNS"},
      {DiamEdit, "DUCTBANK_OUTDIAM"},          {InnerDiamEdit, "DUCTBANK_INDIAM"}};
  QString name;
  for (const auto& picture : pictures)
    if (picture.first == control) name = QLatin1String(picture.second);
  HelpImage->setProperty("Picture", name);
  if (name.isEmpty())
    HelpImage->clear();
  else
    HelpImage->setPixmap(HelpPicture(name));
}

// Only watches: the event goes on to the base class in either case. The cast leaves out the count
// boxes, and isVisible leaves out a focus loss that arrives once the dialog is hidden.
bool TDuctbankDesignerForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (auto* control = qobject_cast<QWidget*>(watched)) ShowHelpPicture(control);
  } else if (event->type() == QEvent::FocusOut) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && edit != DuctNameEdit && isVisible()) EditExit(edit);
  }
  return QDialog::eventFilter(watched, event);
}

void TDuctbankDesignerForm::RestoreMetricCaptions() {
  if (ImperialCaptions) SwapCaptions(false);
}

// Nothing has to be copied here, because accepted changes are already in the painter's working
// copy.
void TDuctbankDesignerForm::OkButtonClick() {
  DuctbankNeighbours().ClearMessagePanel();
  RestoreMetricCaptions();
  accept();
}

// Handing back the kept record also drops the clearances and counts that FillFromRecord wrote into
// the working copy.
void TDuctbankDesignerForm::UndoChanges() {
  RestoreMetricCaptions();
  if (Painter) Painter->SetDuctbank(KeptRecord);
  DuctbankNeighbours().ClearMessagePanel();
}

void TDuctbankDesignerForm::reject() {
  // Cancel, Escape and the close box all come here.
  UndoChanges();
  QDialog::reject();
}

}  // namespace velcor::libraries

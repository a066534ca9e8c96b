/*
 * Lets the user choose an arrangement picture on one of three stacked pages and stores its code in
 * the execution window's general data. Each showing runs FormShow, which takes a snapshot of the
 * in-air settings and brings back the page and options of the remembered picture. Clicks, double
 * clicks and digit keys meet in Toggle, which keeps Selected, Code, the pressed frame and the OK
 * button in step. OkButtonClick checks and writes the values and closes, while other ways of
 * closing go through done, which puts the snapshot back. Riser values are edited in display units
 * and stored in metres.
 */
#include "velcor/dialogs/cables_in_air_form.h"

#include <QEnterEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include "platform/ui/string_table.h"
#include "velcor/core/range_checks.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/cables_in_air_pictures.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

constexpr int kFeetText = 1104;
// Upper limit of both wind velocity and riser length; OkButtonClick multiplies it by the display
// factor before comparing.
constexpr double kMaxRiserValue = 999.0;

// Indexed by code - 1 for the in-air codes 1 to 10, so code 3 reads entry 2, the triangular group.
// The order must follow the codes.
const char* const kInAirDescriptions[] = {
    "Single cable, or group of cables spaced horizontally",
    "Two cables touching, horizontal arrangement",
    "Three cables touching, triangular arrangement",
    "Three cables touching, horizontal arrangement",
    "Two cables touching, vertical arrangement",
    "Two cables, spaced one cable diameter, vertical arrangement",
    "Three cables touching, vertical arrangement",
    "Three cables, spaced one cable diameter, vertical arrangement",
    "Single cable",
    "Three cables triangular arrangement",
};

const QColor kPointedColour = Qt::red;
const QColor kChosenColour = Qt::blue;

// For these riser codes the core radio buttons are hidden, and IsSingleCore answers true without
// looking at them.
bool IsThreeCoreRiser(int code) { return code == 82 || code == 84 || code == 86; }
bool IsTrefoilInAir(int code) { return code == 3 || code == 10; }
// Codes up to 10 belong to the in-air page, those up to 52 to the grouped page and higher ones to
// the riser page.
int PageOfCode(int code) { return code <= 10 ? TCablesInAirForm::InAirPage : code <= 52 ? TCablesInAirForm::GroupedPage : TCablesInAirForm::RiserPage; }

// The labels name the keys that keyPressEvent accepts. On the grouped page 41 gives "1.", 50 gives
// n = 10 and so "0.", and 51 and 52 give "A" and "B". The in-air page shows its tenth picture as
// "10.", though its key is 0.
QString PictureLabel(int code, int page) {
  if (page == TCablesInAirForm::InAirPage) return code == TCablesInAirForm::kGroupLink ? QStringLiteral("A")
                                               : code == TCablesInAirForm::kRiserLink ? QStringLiteral("B")
                                                                                      : QString::number(code) + '.';
  const int n = code - (page == TCablesInAirForm::GroupedPage ? 40 : 80);
  if (n == 11) return QStringLiteral("A");
  if (n == 12) return QStringLiteral("B");
  return QString::number(n % 10) + '.';
}

}  // namespace

// FormShow clears the status text on each showing, so this must be wired before the dialog first
// opens.
core::WiredService<CablesInAirStatusLine>& CablesInAirStatusLineService() {
  static core::WiredService<CablesInAirStatusLine> service("status line of the cables-in-air dialog");
  return service;
}

// ---- A picture in its panel ----

ArrangementPanel::ArrangementPanel(QWidget* parent, int code, int page) : QFrame(parent), code_(code), page_(page) {
  setFrameShape(QFrame::Panel);
  setLineWidth(2);
  SetPressed(false);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(3, 3, 3, 3);
  column->setSpacing(1);
  column->addWidget(new QLabel(PictureLabel(code, page), this));
  Image = new QLabel(this);
  Image->setFixedSize(kArrangementPictureWidth, kArrangementPictureHeight);
  if (code == TCablesInAirForm::kGroupLink)
    Image->setPixmap(GroupPagePicture());
  else if (code == TCablesInAirForm::kRiserLink)
    Image->setPixmap(RiserPagePicture());
  else
    Image->setPixmap(ArrangementPicture(code));
  column->addWidget(Image);
}

// The frame shadow is the only record of the pressed state; IsPressed reads it back, so other code
// must not change the shadow for looks alone.
void ArrangementPanel::SetPressed(bool pressed) { setFrameShadow(pressed ? QFrame::Sunken : QFrame::Raised); }

// An invalid colour, such as the {} that callers pass, removes the style sheet.
void ArrangementPanel::SetHighlight(const QColor& colour) {
  setStyleSheet(colour.isValid() ? QStringLiteral("ArrangementPanel { border: 2px solid %1; }").arg(colour.name())
                                 : QString());
}

// Acts on the press, not the release. Qt delivers a press before a double click, so onClick has
// already run once when onDoubleClick comes.
void ArrangementPanel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled() && onClick) onClick();
}

void ArrangementPanel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && isEnabled() && onDoubleClick) onDoubleClick();
}

void ArrangementPanel::enterEvent(QEnterEvent* event) {
  QFrame::enterEvent(event);
  if (onEnter) onEnter();
}

// ---- The dialog ----

TCablesInAirForm& TCablesInAirForm::Of(execwindow::TExecutionForm& window) {
  if (TCablesInAirForm* form = Existing(window)) return *form;
  // The window becomes the Qt parent and deletes the form with itself; callers must not delete the
  // reference they get.
  return *new TCablesInAirForm(window);
}

TCablesInAirForm* TCablesInAirForm::Existing(execwindow::TExecutionForm& window) {
  // Searches direct children only, which is where the constructor puts the form by passing the
  // window as parent. That is how Of finds the same form again.
  return window.findChild<TCablesInAirForm*>(QString(), Qt::FindDirectChildrenOnly);
}

// Defined here because the header only forward-declares NumericKeyFilter, and the unique_ptr needs
// the complete type to delete it.
TCablesInAirForm::~TCablesInAirForm() = default;

TCablesInAirForm::TCablesInAirForm(execwindow::TExecutionForm& window) : QDialog(&window), Window(&window) {
  setObjectName(QStringLiteral("CablesInAirForm"));
  setWindowTitle(QStringLiteral("Choose a picture..."));
  auto* column = new QVBoxLayout(this);
  HeadingLabel = new QLabel(QStringLiteral("CABLES IN AIR"), this);
  QFont heading = HeadingLabel->font();
  heading.setPointSize(heading.pointSize() + 6);
  heading.setBold(true);
  HeadingLabel->setFont(heading);
  column->addWidget(HeadingLabel);
  Notebook1 = new QStackedWidget(this);
  Notebook1->setObjectName(QStringLiteral("Notebook1"));
  // The Page values serve as stack indexes, so the pages must be added in this order. CreatePage
  // also makes the two riser edits that are connected further down.
  for (int page : {InAirPage, GroupedPage, RiserPage}) Notebook1->addWidget(CreatePage(page));
  column->addWidget(Notebook1);

  auto* foot = new QHBoxLayout;
  CabInAirButton = new QPushButton(QStringLiteral("&Cables in air"), this);
  OneCoreRB = new QRadioButton(QStringLiteral("One core"), this);
  ThreeCoreRB = new QRadioButton(QStringLiteral("Three core"), this);
  PipeTypeCB = new QCheckBox(QStringLiteral("Pipe type cable"), this);
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  OneCoreRB->setChecked(true);
  OkButton->setEnabled(false);
  CabInAirButton->hide();
  // An auto-default button with the focus would take Return for itself, so Cancel could close the
  // dialog. Without it, Return reaches keyPressEvent, which goes by the state of OK.
  for (QPushButton* button : {CabInAirButton, OkButton, CancelButton}) button->setAutoDefault(false);
  foot->addWidget(CabInAirButton);
  foot->addWidget(OneCoreRB);
  foot->addWidget(ThreeCoreRB);
  foot->addWidget(PipeTypeCB);
  foot->addStretch(1);
  foot->addWidget(OkButton);
  foot->addWidget(CancelButton);
  column->addLayout(foot);

  KeyFilter = std::make_unique<core::NumericKeyFilter>(
      this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); }, core::NumericKeyRule::RealsOnly);
  for (QLineEdit* edit : {WindVelocityEdit, RiserLengthEdit}) {
    KeyFilter->Install(edit);
    connect(edit, &QLineEdit::textChanged, this, &TCablesInAirForm::RiserEditChange);
  }
  connect(OkButton, &QPushButton::clicked, this, &TCablesInAirForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(CabInAirButton, &QPushButton::clicked, this, &TCablesInAirForm::CabInAirButtonClick);
  // Uses clicked, which setChecked does not emit, so FormShow can restore the tick without forcing
  // One core.
  connect(PipeTypeCB, &QCheckBox::clicked, this, [this] {
    if (PipeTypeCB->isChecked()) OneCoreRB->setChecked(true);
  });
  // Entering OK or the bare part of a page counts as leaving the pictures; eventFilter treats
  // Cancel a little differently.
  OkButton->installEventFilter(this);
  CancelButton->installEventFilter(this);
  for (int i = 0; i < Notebook1->count(); ++i) Notebook1->widget(i)->installEventFilter(this);
}

QWidget* TCablesInAirForm::CreatePage(int page) {
  auto* widget = new QWidget(Notebook1);
  widget->setObjectName(page == InAirPage ? QStringLiteral("CablesInAir")
                                          : page == GroupedPage ? QStringLiteral("GroupIEC42") : QStringLiteral("RiserPoles"));
  auto* grid = new QGridLayout(widget);
  auto add = [&](int code, int row, int column) {
    auto* panel = new ArrangementPanel(widget, code, page);
    grid->addWidget(panel, row, column);
    panel->onEnter = [this, panel] { PointAt(panel); };
    // The two links have negative codes and stay out of Panels, so Toggle and SelectArrangement
    // cannot choose them. Their click handlers are set below.
    if (code > 0) {
      Panels[code] = panel;
      panel->onClick = [this, code] { Toggle(code); };
      panel->onDoubleClick = [this, code] { DoubleClick(code); };
    }
    return panel;
  };
  if (page == RiserPage) {
    // Two pictures to a row: n = 5 is code 85 at row 2, column 0. The edit box takes column 2
    // beside all three rows.
    for (int n = 1; n <= 6; ++n) add(80 + n, (n - 1) / 2, (n - 1) % 2);
    auto* box = new QGroupBox(widget);
    auto* fields = new QGridLayout(box);
    WindVelocityEdit = new QLineEdit(box);
    WindVelocityEdit->setObjectName(QStringLiteral("WindVelocityEdit"));
    RiserLengthEdit = new QLineEdit(box);
    RiserLengthEdit->setObjectName(QStringLiteral("RiserLengthEdit"));
    WindUnitLabel = new QLabel(QStringLiteral("m/sec"), box);
    LengthUnitLabel = new QLabel(QStringLiteral("m"), box);
    fields->addWidget(new QLabel(QStringLiteral("Wind velocity:"), box), 0, 0);
    fields->addWidget(WindVelocityEdit, 0, 1);
    fields->addWidget(WindUnitLabel, 0, 2);
    fields->addWidget(new QLabel(QStringLiteral("Riser length:"), box), 1, 0);
    fields->addWidget(RiserLengthEdit, 1, 1);
    fields->addWidget(LengthUnitLabel, 1, 2);
    grid->addWidget(box, 0, 2, 3, 1);
    return widget;
  }
  const int first = page == InAirPage ? 1 : 41;
  // Four to a row: the last, n = 9, lands at row 2, column 1, leaving columns 2 and 3 for the
  // links or for codes 51 and 52.
  for (int n = 0; n < 10; ++n) add(first + n, n / 4, n % 4);
  if (page == InAirPage) {
    CabInAirPanelA = add(kGroupLink, 2, 2);
    CabInAirPanelA->onClick = [this] { ShowGroupedPage(); };
    CabInAirPanelA->onDoubleClick = [this] { DoubleClickFlag = true; ShowGroupedPage(); };
    CabInAirPanelB = add(kRiserLink, 2, 3);
    CabInAirPanelB->onClick = [this] { ShowRiserPage(); };
    CabInAirPanelB->onDoubleClick = [this] { DoubleClickFlag = true; ShowRiserPage(); };
  } else {
    add(51, 2, 2);
    add(52, 2, 3);
  }
  return widget;
}

// SetExecutionForm can clear Window, and then this throws. RestoreArrangement and IsSingleCore
// test Window themselves and work without it.
execwindow::TExecutionForm& TCablesInAirForm::Exec() const {
  if (!Window) throw core::ServiceNotWired("execution window of the cables-in-air dialog");
  return *Window;
}

// Gives null for a code without a picture, including 0 and the two links.
ArrangementPanel* TCablesInAirForm::Panel(int code) const {
  const auto found = Panels.find(code);
  return found == Panels.end() ? nullptr : found->second;
}

void TCablesInAirForm::SetStatus(const QString& text) { CablesInAirStatusLineService()->SetStatusText(text); }

// Empty when the execution has no cables; FormShow then leaves the radio buttons as they are.
QString TCablesInAirForm::FirstCableLayout() const {
  const QVariantList cables = execution::CableTableOf(Exec().GeneralData);
  return Exec().CableCount() > 0 ? execution::CableLayoutAt(cables, 0) : QString();
}

// ---- Choosing ----

void TCablesInAirForm::SelectArrangement(int code) {
  ArrangementPanel* panel = Panel(code);
  if (!panel) return;
  // The next FormShow takes the page from this picture but Code from the record, so callers should
  // pass the code the record holds.
  if (Selected && Selected != panel) Selected->SetPressed(false);
  Selected = panel;
  panel->SetPressed(true);
}

// Presses a raised picture, or releases the pressed one. During a double click the first press has
// already toggled the picture, so DoubleClickFlag makes the second call press it in either case;
// without the flag it would be released again and OK turned off.
void TCablesInAirForm::Toggle(int code) {
  ArrangementPanel* panel = Panel(code);
  if (!panel || !panel->isEnabled()) return;
  if (!panel->IsPressed() || DoubleClickFlag) {
    panel->SetPressed(true);
    if (Selected && Selected != panel) Selected->SetPressed(false);
    Selected = panel;
    Code = code;
    OkButton->setEnabled(true);
    OkButton->setFocus();
    DoubleClickFlag = false;
  } else {
    // Releasing the picture leaves no choice at all: Code returns to 0 and OK goes off, so the
    // focus moves to Cancel.
    panel->SetPressed(false);
    Selected = nullptr;
    Code = 0;
    OkButton->setEnabled(false);
    CancelButton->setFocus();
  }
}

// The flag must be set before Toggle. OkButtonClick can still refuse a riser value, and then the
// dialog stays open with the picture pressed.
void TCablesInAirForm::DoubleClick(int code) {
  DoubleClickFlag = true;
  Toggle(code);
  if (OkButton->isEnabled()) OkButtonClick();
}

// Relies on a snapshot taken by FormShow, so a showing must have come first. The restored picture
// is not pressed here; FormShow does that at the next showing.
void TCablesInAirForm::RestoreArrangement() {
  if (Window) Write(Window->GeneralData, general::InAirSettings, SavedInAir);
  if (Selected) Selected->SetPressed(false);
  Selected = SavedSelected;
  Code = Selected ? Selected->Code() : 0;
  if (Highlighted) Highlighted->SetHighlight({});
  Highlighted = nullptr;
}

bool TCablesInAirForm::IsSingleCore() const {
  if (!Selected) return true;
  // Asks the record while there is a window, so a code toggled but not yet confirmed with OK does
  // not count.
  const int code = Window ? Read(Read(Window->GeneralData, general::InAirSettings), inair::Configuration) : Code;
  if (IsThreeCoreRiser(code)) return true;
  return !ThreeCoreRB->isChecked();
}

// ---- Pages ----

void TCablesInAirForm::ShowPage(int page) {
  // ShownPage reads this index, and both the keys and OkButtonClick go by it. The radio buttons
  // are left to the callers, since they differ between pages.
  Notebook1->setCurrentIndex(page);
  HeadingLabel->setText(page == InAirPage     ? QStringLiteral("CABLES IN AIR")
                        : page == GroupedPage ? QStringLiteral("GROUP CABLES IEC 1042")
                                              : QStringLiteral("CABLES ON RISER POLES"));
  CabInAirButton->setVisible(page != InAirPage);
  PipeTypeCB->setVisible(page == InAirPage);
}

// Turns OK off while a page other than that of the chosen picture is shown. With code 3 chosen,
// opening the riser page disables OK and returning enables it. Without a choice OK is left alone.
void TCablesInAirForm::EnableOkForPage(int page) {
  if (Selected) OkButton->setEnabled(Selected->Page() == page);
}

void TCablesInAirForm::ShowGroupedPage() {
  ShowPage(GroupedPage);
  OneCoreRB->hide();
  ThreeCoreRB->hide();
  EnableOkForPage(GroupedPage);
}

void TCablesInAirForm::ShowRiserPage() {
  // Only empty edits get a default, so typed values survive changing pages. This comes before
  // EnableOkForPage because a changed text runs RiserEditChange, which turns OK on for any chosen
  // picture.
  if (WindVelocityEdit->text().isEmpty()) WindVelocityEdit->setText(QStringLiteral("0.0"));
  if (RiserLengthEdit->text().isEmpty())
    RiserLengthEdit->setText(core::IsMetricUnits() ? QStringLiteral("1.0") : QStringLiteral("3.28"));
  ShowPage(RiserPage);
  OneCoreRB->show();
  ThreeCoreRB->show();
  const bool metric = core::IsMetricUnits();
  WindUnitLabel->setText(metric ? QStringLiteral("m/sec") : QStringLiteral("feet/sec"));
  LengthUnitLabel->setText(UnitsWord);
  EnableOkForPage(RiserPage);
}

void TCablesInAirForm::CabInAirButtonClick() {
  ShowPage(InAirPage);
  OneCoreRB->show();
  ThreeCoreRB->show();
  EnableOkForPage(InAirPage);
}

// ---- Showing ----

void TCablesInAirForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TCablesInAirForm::ShowRiserValues(const QVariantList& inAir) {
  const bool metric = core::IsMetricUnits();
  WindUnitLabel->setText(metric ? QStringLiteral("m/sec") : QStringLiteral("feet/sec"));
  LengthUnitLabel->setText(UnitsWord);
  const double f = core::MeterToFootFactor();
  // One factor serves both values, as velocity and length differ only by the time unit. The format
  // pads to seven places and trimmed drops the padding: with a factor of 1, 12.5 shows as "12.50".
  WindVelocityEdit->setText(QString::asprintf("%7.2f", Read(inAir, inair::Wind) * f).trimmed());
  RiserLengthEdit->setText(QString::asprintf("%7.2f", Read(inAir, inair::WindLength) * f).trimmed());
}

void TCablesInAirForm::FormShow() {
  // 1.
  UnitsWord = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(kFeetText);
  OneCoreRB->setEnabled(true);
  ThreeCoreRB->setEnabled(true);
  SetStatus(QString());
  // A riser-parameters showing disabled some pictures for itself only.
  for (auto& [code, panel] : Panels) panel->setEnabled(true);
  CabInAirButton->setEnabled(true);
  Highlighted = Panel(1);
  const QVariantList inAir = Read(Exec().GeneralData, general::InAirSettings);
  // Taken before anything can be changed; RestoreArrangement writes this whole list back on
  // Cancel.
  SavedInAir = inAir;
  // 2.
  if (!Selected) {
    // With no remembered picture the stored settings are not shown: the dialog starts on the
    // in-air page with default riser values and no code.
    ShowPage(InAirPage);
    OneCoreRB->show();
    ThreeCoreRB->show();
    Code = 0;
    WindVelocityEdit->setText(QStringLiteral("0.0"));
    RiserLengthEdit->setText(core::IsMetricUnits() ? QStringLiteral("1.0") : QStringLiteral("3.28"));
    return;
  }
  // 3.
  Code = Read(inAir, inair::Configuration);
  // Forms a pair with SavedInAir, so that Cancel restores the picture together with the record.
  SavedSelected = Selected;
  const QString layout = FirstCableLayout();
  switch (Selected->Page()) {
    case InAirPage: {
      ShowPage(InAirPage);
      PipeTypeCB->setChecked(Read(inAir, inair::PipeType) == 1);
      const bool radios = !IsTrefoilInAir(Code);
      OneCoreRB->setVisible(radios);
      ThreeCoreRB->setVisible(radios);
      // Layouts "s" and "c" mean One core here and any other text means Three core. The riser page
      // below accepts only "s" as One core.
      if (radios && !layout.isEmpty())
        (layout == QLatin1String("s") || layout == QLatin1String("c") ? OneCoreRB : ThreeCoreRB)->setChecked(true);
      break;
    }
    case GroupedPage:
      ShowPage(GroupedPage);
      OneCoreRB->hide();
      ThreeCoreRB->hide();
      break;
    default: {
      ShowPage(RiserPage);
      // In the parameters-only mode the user may not leave the riser page, and only pictures of
      // the same kind as the stored code stay enabled: 82, 84 and 86, or else 81, 83 and 85.
      CabInAirButton->setEnabled(!RiserParametersOnly);
      const bool three = IsThreeCoreRiser(Code);
      OneCoreRB->setVisible(!three);
      ThreeCoreRB->setVisible(!three);
      if (three) {
        if (RiserParametersOnly)
          for (int code : {81, 83, 85}) Panel(code)->setEnabled(false);
      } else {
        if (!layout.isEmpty()) (layout == QLatin1String("s") ? OneCoreRB : ThreeCoreRB)->setChecked(true);
        if (RiserParametersOnly) {
          for (int code : {82, 84, 86}) Panel(code)->setEnabled(false);
          OneCoreRB->setEnabled(false);
          ThreeCoreRB->setEnabled(false);
        }
      }
      // A text changed here runs RiserEditChange, which enables OK because a picture is chosen.
      ShowRiserValues(inAir);
    }
  }
  // 4.
  Selected->SetPressed(true);
}

// ---- OK and Cancel ----

void TCablesInAirForm::OkButtonClick() {
  // 1.
  for (auto& [code, panel] : Panels) panel->SetHighlight({});
  // Works on a copy, so a failed check below returns with the record unchanged. The loop after it
  // pads a short list until the PipeType index exists.
  QVariantList inAir = Read(Exec().GeneralData, general::InAirSettings);
  while (inAir.size() <= inair::PipeType) inAir.append(QVariant());
  // Starts from 0, so an earlier choice does not linger. Step 3 sets 1 only on the in-air page,
  // with the box ticked and not hidden.
  Write(inAir, inair::PipeType, 0);
  // 2.
  if (ShownPage() == RiserPage) {
    const double f = core::MeterToFootFactor();
    double wind = 0, length = 0;
    if (!core::ReadEditNumber(*WindVelocityEdit, wind)) return;
    // Both limits are in display units, like the typed number. Zero wind is accepted.
    if (!core::CheckFloatRange(UnitsWord, wind, 0.0, kMaxRiserValue * f)) {
      WindVelocityEdit->setFocus();
      return;
    }
    if (!core::ReadEditNumber(*RiserLengthEdit, length)) return;
    // 3.28 feet is about one metre, the same value the length edit gets by default.
    const double minimum = core::IsMetricUnits() ? 1.0 : 3.28;
    if (!core::CheckFloatRange(UnitsWord, length, minimum, kMaxRiserValue * f)) {
      RiserLengthEdit->setFocus();
      return;
    }
    // Converts only after both checks have passed; from here on the values are in metres.
    const double toMetres = core::FootToMeterFactor();
    Write(inAir, inair::Wind, wind * toMetres);
    Write(inAir, inair::WindLength, length * toMetres);
  }
  // 3.
  if (ShownPage() == InAirPage && PipeTypeCB->isVisibleTo(this) && PipeTypeCB->isChecked())
    Write(inAir, inair::PipeType, 1);
  // 4.
  Write(inAir, inair::Configuration, Code);
  Write(Exec().GeneralData, general::InAirSettings, inAir);
  // 5.
  SetStatus(QString());
  // The mode lasts for one showing, so a caller must set it again before the next. done clears it
  // for the other ways of closing.
  RiserParametersOnly = false;
  QDialog::done(Accepted);
}

// Cancel, Escape and closing the window all arrive here through QDialog::reject, so the snapshot
// is put back whichever is used.
void TCablesInAirForm::done(int result) {
  if (result != Accepted) {
    RestoreArrangement();
    SetStatus(QString());
    RiserParametersOnly = false;
  }
  QDialog::done(result);
}

// Changing only the wind or length is enough to allow OK, as long as a picture is chosen.
void TCablesInAirForm::RiserEditChange() {
  if (Selected) OkButton->setEnabled(true);
}

// ---- Keys and pointer ----

void TCablesInAirForm::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    // Return ends here even while OK is off, so QDialog does not handle it.
    if (OkButton->isEnabled()) OkButtonClick();
    return;
  }
  if (key == Qt::Key_Escape) {
    reject();
    return;
  }
  const QString text = event->text().toUpper();
  // Keys that give no single character, such as arrows and function keys, keep their usual
  // handling.
  if (text.size() != 1) return QDialog::keyPressEvent(event);
  const QChar c = text.front();
  const int page = ShownPage();
  if (c.isDigit()) {
    // The 0 key stands for the tenth picture: code 10 on the in-air page, 50 on the grouped page.
    const int n = c == u'0' ? 10 : c.digitValue();
    if (page == InAirPage) return Toggle(n);
    if (page == GroupedPage) return Toggle(40 + n);
    // There are six riser pictures. A digit pressed while one of the edits has the focus belongs
    // to the number and must not toggle a picture.
    if (n <= 6 && !WindVelocityEdit->hasFocus() && !RiserLengthEdit->hasFocus()) return Toggle(80 + n);
    return;
  }
  // On the in-air page the letters follow the links; on the grouped page they toggle codes 51 and
  // 52.
  if (c == u'A' || c == u'B') {
    if (page == InAirPage) return c == u'A' ? ShowGroupedPage() : ShowRiserPage();
    if (page == GroupedPage) return Toggle(c == u'A' ? 51 : 52);
  }
  QDialog::keyPressEvent(event);
}

void TCablesInAirForm::PointAt(ArrangementPanel* panel) {
  if (Highlighted && Highlighted != panel) Highlighted->SetHighlight({});
  Highlighted = panel;
  const int code = panel->Code();
  // The chosen picture is not marked red. Its blue mark goes while another picture is pointed at
  // and comes back in PointAtBackground.
  if (panel != Selected) panel->SetHighlight(kPointedColour);
  if (Selected && Selected != panel) Selected->SetHighlight({});
  if (code == kGroupLink || code == kRiserLink) {
    SetStatus(QString());
    OneCoreRB->hide();
    ThreeCoreRB->hide();
    PipeTypeCB->hide();
  } else if (code <= 10) {
    SetStatus(QString::fromLatin1(kInAirDescriptions[code - 1]));
    OneCoreRB->show();
    ThreeCoreRB->show();
    // For the triangular codes 3 and 10 the box shows only while Three core is chosen; the other
    // codes up to 10 always show it.
    PipeTypeCB->setVisible(!IsTrefoilInAir(code) || !OneCoreRB->isChecked());
  } else {
    const bool radios = PageOfCode(code) != RiserPage || !IsThreeCoreRiser(code);
    OneCoreRB->setVisible(radios);
    ThreeCoreRB->setVisible(radios);
  }
  // Kept so that PointAtBackground can show this text again if the picture is the chosen one.
  panel->Hint = CablesInAirStatusLineService()->StatusText();
}

// Returns the dialog to the chosen picture: its mark, its status text and the options that suit
// its code. Without a choice only the old highlight is cleared.
void TCablesInAirForm::PointAtBackground() {
  if (Highlighted && Highlighted != Selected) Highlighted->SetHighlight({});
  Highlighted = nullptr;
  if (!Selected) return;
  Selected->SetHighlight(kChosenColour);
  SetStatus(Selected->Hint);
  const bool radios = !(Selected->Page() == RiserPage && IsThreeCoreRiser(Selected->Code()));
  OneCoreRB->setVisible(radios);
  ThreeCoreRB->setVisible(radios);
  PipeTypeCB->setVisible(Selected->Page() == InAirPage &&
                         !(OneCoreRB->isChecked() && IsTrefoilInAir(Selected->Code())));
}

bool TCablesInAirForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Enter) {
    if (watched == CancelButton) {
      // Moving to Cancel just removes the red mark; the status text and the options stay as they
      // were.
      if (Highlighted && Highlighted != Selected) Highlighted->SetHighlight({});
    } else {
      PointAtBackground();
    }
  }
  // The event is only observed, so buttons and pages still receive it.
  return QDialog::eventFilter(watched, event);
}

}  // namespace velcor::dialogs

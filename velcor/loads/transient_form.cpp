/*
 * Builds the report window's widgets once, then switches them between the steady-state report, the
 * transient text, the graph and the exposure report. FormShow picks the view from the host's mode
 * flags and the transient option; ReportButtonClick flips between text and graph, and the radio
 * groups refill the memo with another section. Record, curves and report texts stay with the host,
 * so a host must be set before a view can be filled. Painting draws the graph from that data
 * without touching a widget. Closing hides the window and resets the host's flags, and the object
 * lives on for the next run.
 */
#include "velcor/loads/transient_form.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "platform/ui/help_key.h"
#include "platform/ui/string_table.h"
#include "velcor/core/help_contexts.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execwindow/ribbon_glyphs.h"
#include "velcor/loads/exposure_report.h"
#include "velcor/loads/transient_data_lists.h"

namespace velcor::loads {

using platform::ui::StringTable;

// The legend's rows are drawn by ListBox1DrawItem.
void InstallLegendRowPainter(TTransientForm& form);

namespace {

// Position of "Peak Temperature" among the captions given to TransientParticularSectionOfReportRG.
// It has to move with that caption, because ShowPeakTemperatureReport compares the chosen index
// with it.
constexpr int kPeakTemperatureItem = 1;
constexpr int kPictureSide = 22;
constexpr int kSectionColumns = 3;

// The typewriter hint and fixed pitch make Qt pick a monospaced substitute where the named family
// is missing. Texts laid out with blanks line up only when each character has the same width.
QFont FixedFont(const QString& family, int points, bool bold = false) {
  QFont font(family, points);
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setBold(bold);
  return font;
}

}  // namespace

TTransientForm::TTransientForm(QWidget* owner) : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("TransientForm"));
  platform::ui::SetHelpContext(*this, core::help::kReportWindow);
  setWindowTitle(QStringLiteral("Transient analysis:"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  Panel3 = new QWidget(this);
  Panel3->setObjectName(QStringLiteral("Panel3"));
  Panel3->setFixedHeight(32);
  auto* tools = new QHBoxLayout(Panel3);
  tools->setContentsMargins(2, 2, 2, 2);
  // ReportButton is the one button not given a picture in this constructor: its picture depends on
  // the view, so FormShow sets it. Until then it carries the hint as its text.
  const auto button = [this, tools](const char* name, const QString& hint, bool toggle) {
    auto* b = new QToolButton(Panel3);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setText(hint);
    b->setCheckable(toggle);
    tools->addWidget(b);
    return b;
  };
  ReportButton = button("ReportButton", StringTable::Text(1239), false);
  ExposureTimeReportSpeedButton =
      button("ExposureTimeReportSpeedButton", QStringLiteral("Show/Hide the Emergency Exposure Tabular Report"), true);
  LoadCurveSpeedButton = button("LoadCurveSpeedButton", QStringLiteral("Show/Hide the load curves"), true);
  HeatSourceSpeedButton = button("HeatSourceSpeedButton", QStringLiteral("Show/Hide the heat source curves"), true);
  SpeedButton1 = button("SpeedButton1", QStringLiteral("Print"), false);
  SB_CopyToClip = button("SB_CopyToClip", QStringLiteral("Copy to clipboard"), false);
  SetPicture(ExposureTimeReportSpeedButton, "EXPOSURETIME");
  SetPicture(LoadCurveSpeedButton, "LOADCURVE");
  SetPicture(HeatSourceSpeedButton, "HEATSOURCE");
  SetPicture(SpeedButton1, "PRINT");
  SetPicture(SB_CopyToClip, "COPYTOCLIP");
  ReportCreatedLabel = new QLabel(Panel3);
  ReportCreatedLabel->setObjectName(QStringLiteral("ReportCreatedLabel"));
  ReportCreatedLabel->setToolTip(QStringLiteral("Report created on"));
  ReportCreatedLabel->setFont(QFont(QStringLiteral("Arial")));
  tools->addWidget(ReportCreatedLabel);
  tools->addStretch();
  layout->addWidget(Panel3);

  const QString sectionCaption = QStringLiteral("Select a particular section of the report");
  // The captions follow the order of ReportSection, because ShowReportSection casts the chosen
  // index straight to that enum. A caption inserted here needs its enum value at the same place.
  ParticularSectionOfReportRG = new TransientRadioGroup(
      sectionCaption,
      {QStringLiteral("All "), QStringLiteral("Ampacity && Temp"), QStringLiteral("Losses"), QStringLiteral("Resistances"),
       QStringLiteral("Calculated Temp"), QStringLiteral("Standing voltages"), QStringLiteral("Thermal resistances"),
       QStringLiteral("Thermal capacitances")},
      this, kSectionColumns);
  ParticularSectionOfReportRG->setObjectName(QStringLiteral("ParticularSectionOfReportRG"));
  // The start items are chosen before Click is connected further down, so setting them cannot
  // reach a handler while there is no host.
  ParticularSectionOfReportRG->SetItemIndex(int(ReportSection::Ampacity));
  TransientParticularSectionOfReportRG =
      new TransientRadioGroup(sectionCaption, {QStringLiteral("All "), QStringLiteral("Peak Temperature")}, this);
  TransientParticularSectionOfReportRG->setObjectName(QStringLiteral("TransientParticularSectionOfReportRG"));
  TransientParticularSectionOfReportRG->SetItemIndex(kPeakTemperatureItem);
  layout->addWidget(ParticularSectionOfReportRG);
  layout->addWidget(TransientParticularSectionOfReportRG);

  const auto label = [this](const char* name, const QString& text, const QString& hint) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QString::fromLatin1(name));
    l->setToolTip(hint);
    l->setFont(FixedFont(QStringLiteral("Courier New"), 9));
    return l;
  };
  // The label starts without text and keeps the cable heading in its tip. FormShow and
  // UpdateGraphState copy either that tip or the text of the hidden FeederLabel1 into it, so both
  // serve as text stores and must not be cleared.
  HeadingLabel1 = label("HeadingLabel1", {}, QStringLiteral("               Cable                   Circ.    Ph."));
  HeadingLabel2 = label("HeadingLabel2", QStringLiteral("                 id.                         no.      id. "), {});
  FeederLabel1 = label("FeederLabel1", QStringLiteral("              Feeder                  Circ.    Ph."), {});
  LabelTitle = label("LabelTitle", {}, {});
  LabelTitle2 = label("LabelTitle2", {}, {});
  LabelTitle->setFont(FixedFont(QStringLiteral("Courier New"), 10, true));
  LabelTitle2->setFont(FixedFont(QStringLiteral("Courier New"), 10, true));
  Label1 = label("Label1", {}, QStringLiteral("#              Cable                   Circ.    Ph."));
  Label2 = label("Label2", QStringLiteral("                     id.                       no.      id. "), {});
  Label3 = label("Label3", QStringLiteral("#             Feeder                  Circ.    Ph."), {});
  // The legend's headings stand over the legend (placed by FormResize), in the
  // window's own proportional font fitted to the legend's width.
  for (QLabel* heading : {HeadingLabel1, HeadingLabel2}) {
    heading->setFont(font());
    // Pointer moves over the headings pass through to the form, so the coordinate read-out is
    // still updated there.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  for (QLabel* hidden : {FeederLabel1, LabelTitle, LabelTitle2, Label1, Label2, Label3}) hidden->hide();

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setFont(FixedFont(QStringLiteral("Fixedsys"), 9));
  layout->addWidget(Memo1, 1);
  // With the text hidden (the graph) the tool row stays at the top, not in
  // the middle across the plot.
  layout->addStretch();

  // The legend stays out of the layout and is placed by FormResize; its fixed width is what
  // ComputePlotRectangle takes off the window's width. Row i of ListBox1, ListBoxPrint and
  // CurveIndexListBox describes the same curve, so the three lists are filled and cleared
  // together.
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setFixedWidth(143);
  ListBox1->setFont(FixedFont(QStringLiteral("Courier New"), 8));
  ListBoxPrint = new QListWidget(this);
  ListBoxPrint->setObjectName(QStringLiteral("ListBoxPrint"));
  CurveIndexListBox = new QListWidget(this);
  CurveIndexListBox->setObjectName(QStringLiteral("CurveIndexListBox"));
  for (QWidget* hidden : std::initializer_list<QWidget*>{ListBox1, ListBoxPrint, CurveIndexListBox}) hidden->hide();
  ListBox1->setIconSize(QSize(15, 10));
  InstallLegendRowPainter(*this);
  // Without tracking, Qt reports moves only while a mouse button is held, and the read-out would
  // not follow the pointer.
  setMouseTracking(true);
  // Kept as a replaceable function so that a caller can supply a colour without opening the
  // dialog. A cancelled dialog returns an invalid colour, which becomes nullopt and leaves the
  // curve as it was.
  ChooseColour = [this](const QColor& current) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(current, this);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
  };
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
  connect(LoadCurveSpeedButton, &QToolButton::clicked, this, &TTransientForm::LoadCurveSpeedButtonClick);
  connect(HeatSourceSpeedButton, &QToolButton::clicked, this, &TTransientForm::HeatSourceSpeedButtonClick);

  // The button is passed as sender to mark a real press. ExposureTimeReportSpeedButtonClick calls
  // the same method with nullptr to restore a view.
  connect(ReportButton, &QToolButton::clicked, this, [this] { ReportButtonClick(ReportButton); });
  connect(ExposureTimeReportSpeedButton, &QToolButton::clicked, this, &TTransientForm::ExposureTimeReportSpeedButtonClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TTransientForm::SpeedButton1Click);
  connect(SB_CopyToClip, &QToolButton::clicked, this, &TTransientForm::SB_CopyToClipClick);
  connect(ParticularSectionOfReportRG, &TransientRadioGroup::Click, this,
          &TTransientForm::ParticularSectionOfReportRGClick);
  connect(TransientParticularSectionOfReportRG, &TransientRadioGroup::Click, this,
          &TTransientForm::TransientParticularSectionOfReportRGClick);
  // The resize event runs FormResize, which uses Panel3, the legend and the headings, so these
  // must have been created by now.
  resize(640, 480);
}

// Reads through host_ without a test, as TextMode does, so callers must have made sure of a host
// first.
int TTransientForm::Option() const { return Read(host_->Record().GeneralData, general::TransientOption); }

bool TTransientForm::TextMode() const { return host_->ReportModes().TransientTextMode; }

// Setting the text sends the cursor and the scroll position back to the start. Comparing first
// lets FollowData refresh an unchanged exposure report without losing the reader's place.
void TTransientForm::SetMemoLines(const QStringList& lines) {
  const QString text = lines.join(u'\n');
  if (Memo1->toPlainText() != text) Memo1->setPlainText(text);
}

void TTransientForm::SetPicture(QToolButton* button, const char* picture) {
  // The name is kept as a property because it cannot be read back from an icon; Picture() returns
  // it.
  button->setProperty("Picture", QString::fromLatin1(picture));
  // A speed button shows its picture; its hint stays its tip, so the tool bar
  // fits beside the execution window.
  button->setIcon(execwindow::RibbonGlyph(QString::fromLatin1(picture)));
  button->setIconSize(QSize(kPictureSide, kPictureSide));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

// The tip is popped up only while the window is visible, because FormShow can come here before the
// window is on screen. The button's own tip and text change in either case.
void TTransientForm::ShowHint(QToolButton* button, int message) {
  button->setToolTip(StringTable::Text(message));
  button->setText(button->toolTip());
  if (isVisible()) QToolTip::showText(button->mapToGlobal(QPoint(0, button->height())), button->toolTip(), button);
}

void TTransientForm::SetHeadingsVisible(bool visible) {
  HeadingLabel1->setVisible(visible);
  HeadingLabel2->setVisible(visible);
}

// Starts from a common state, with the memo hidden and empty and the headings visible, and lets
// each branch undo what it does not want. The steady-state report is tested first and returns
// early, so the transient option is not looked at for it.
void TTransientForm::FormShow() {
  if (!host_) return;
  SetPicture(ReportButton, "TABREP");
  Memo1->hide();
  Memo1->clear();
  HeadingLabel1->setText(host_->ShowsFeederIds() ? FeederLabel1->text() : HeadingLabel1->toolTip());
  FitLegendHeadings();
  SetHeadingsVisible(true);
  execwindow::TransientReportModes& modes = host_->ReportModes();
  if (modes.SteadyStateReportMode) {
    ListBox1->hide();
    SetHeadingsVisible(false);
    setWindowTitle(StringTable::Text(1230));
    Memo1->show();
    ShowReportSection(ParticularSectionOfReportRG->ItemIndex());
    ReportCreatedLabel->setText(ReportCreatedLabel->toolTip() + " " + host_->SteadyStateReportDate());
    ReportButton->setEnabled(false);
    Memo1->setFocus();
    return;
  }
  const int option = Option();
  setWindowTitle(StringTable::Text(1231) + " (" + TransientOptionCaption(option) + ")");
  ReportCreatedLabel->setText(ReportCreatedLabel->toolTip() + " " + host_->TransientReportDate());
  const QVariantList& general = host_->Record().GeneralData;
  LoadCurveSpeedButton->setVisible(option == 6);
  HeatSourceSpeedButton->setVisible(option == 6 && Read(general, general::ExternalHeat) == QLatin1String("Y") &&
                                    Read(general, general::TransientHeatSource) == QLatin1String("Y"));
  ExposureTimeReportSpeedButton->setVisible(option == 6);
  // Options up to 3 have no graph. The button is disabled and text mode is forced, so the flag
  // agrees with what is shown and GraphMode answers false.
  if (option <= 3) {
    ReportButton->setEnabled(false);
    modes.TransientTextMode = true;
    ShowTransientText();
    return;
  }
  ReportButton->setEnabled(true);
  if (modes.TransientTextMode) {
    SetPicture(ReportButton, "GRAFBAR");
    ShowTransientText();
  } else {
    TransientParticularSectionOfReportRG->hide();
    SetPicture(ReportButton, "TABREP");
    ShowHint(ReportButton, 1239);
    ListBox1->show();
    // The legend and its headings are outside the layout, so they are placed by hand before they
    // are filled.
    FormResize();
    UpdateGraphState();
  }
}

// For option 6 the radio group appears and its choice decides between the whole report and the
// peak temperatures; other options show the whole report. The caller sets TransientTextMode, since
// this method changes widgets alone.
void TTransientForm::ShowTransientText() {
  const bool sections = Option() == 6;
  TransientParticularSectionOfReportRG->setVisible(sections);
  SetHeadingsVisible(false);
  ListBox1->hide();
  Memo1->clear();
  Memo1->show();
  if (sections)
    ShowPeakTemperatureReport();
  else
    SetMemoLines(host_->TransientReport());
  Memo1->setFocus();
}

void TTransientForm::ReportButtonClick(QObject* sender) {
  if (!host_) return;
  // Choosing another view ends the exposure report. setChecked emits no clicked signal, so this
  // does not run the exposure handler and flip the view a second time.
  if (sender) ExposureTimeReportSpeedButton->setChecked(false);
  execwindow::TransientReportModes& modes = host_->ReportModes();
  if (modes.TransientTextMode) {
    SetPicture(ReportButton, "TABREP");
    ShowHint(ReportButton, 1239);
    Memo1->hide();
    modes.TransientTextMode = false;
    SetHeadingsVisible(true);
    TransientParticularSectionOfReportRG->hide();
    LoadCurveSpeedButton->setEnabled(true);
    // isHidden tells whether the button itself was hidden; isVisible would also be false while the
    // whole window is not shown.
    if (!HeatSourceSpeedButton->isHidden()) HeatSourceSpeedButton->setEnabled(true);
    ListBox1->show();
    FormResize();
    UpdateGraphState();
  } else {
    modes.TransientTextMode = true;
    SetPicture(ReportButton, "GRAFBAR");
    ShowHint(ReportButton, 1240);
    ShowTransientText();
    LoadCurveSpeedButton->setEnabled(false);
    if (!HeatSourceSpeedButton->isHidden()) HeatSourceSpeedButton->setEnabled(false);
  }
}

// Checking the button puts the exposure report in the memo and leaves TransientTextMode alone, so
// the flag still names the view to go back to.
void TTransientForm::ExposureTimeReportSpeedButtonClick() {
  if (!host_) return;
  if (ExposureTimeReportSpeedButton->isChecked()) {
    SetHeadingsVisible(false);
    Memo1->clear();
    Memo1->show();
    ExposureResults = ComputeExposureIntervals(false);
    SetMemoLines(BuildExposureReport(ExposureResults));
    Memo1->setFocus();
    return;
  }
  // Back to the view shown before the report.
  host_->ReportModes().TransientTextMode = !TextMode();
  ReportButtonClick(nullptr);
}

void TTransientForm::ParticularSectionOfReportRGClick() { ShowReportSection(ParticularSectionOfReportRG->ItemIndex()); }

void TTransientForm::TransientParticularSectionOfReportRGClick() { ShowPeakTemperatureReport(); }

void TTransientForm::ShowReportSection(int item) {
  if (!host_) return;
  Memo1->clear();
  SteadyStateSections sections(host_->SteadyStateReport(), host_->IsHistoricalLoadSimulation(), ReportCutColumn);
  // The clamp keeps the cast inside the enum: an index of -1, for instance, becomes 0 and shows
  // the first section.
  SetMemoLines(sections.Show(static_cast<ReportSection>(std::clamp(item, 0, int(ReportSection::ThermalCapacitances)))));
}

void TTransientForm::ShowPeakTemperatureReport() {
  if (!host_) return;
  Memo1->clear();
  if (TransientParticularSectionOfReportRG->ItemIndex() != kPeakTemperatureItem)
    SetMemoLines(host_->TransientReport());
  else
    SetMemoLines(PeakTemperatureReport(host_->TransientReport(), host_->HistoricalPeriodText()));
}

// Gives an empty list without a host or for an option other than 6. The inputs hold pointers to
// the local lists, so these must outlive the call below. A cable without a design is passed on as
// kNoDesignLimit.
QStringList TTransientForm::ComputeExposureIntervals(bool allCables) {
  if (!host_ || Option() != 6) return {};
  const execution::TExecutionRecord& record = host_->Record();
  const QVariantList curves = host_->TransientCurves();
  const QStringList references = host_->TransientReferenceCables();
  const QVariantList cables = execution::CableTableOf(record.GeneralData);
  ExposureInputs inputs;
  inputs.curves = &curves;
  inputs.referenceCables = &references;
  inputs.cableTable = &cables;
  inputs.historicalLoad = host_->IsHistoricalLoadSimulation();
  inputs.limitOf = [this](const QString& cableId) { return DesignLimit(cableId).value_or(kNoDesignLimit); };
  // The qualifier is needed: inside the class the bare name would find this member function
  // instead of the one in the namespace.
  return loads::ComputeExposureIntervals(inputs, allCables);
}

QStringList TTransientForm::BuildExposureReport(const QStringList& results) {
  ExposureReportTexts texts;
  texts.transientReport = host_->TransientReport();
  texts.historicalPeriod = host_->HistoricalPeriodText();
  texts.normalTemperatures = host_->ReportsNormalTemperatures();
  return loads::BuildExposureReport(results, texts);
}

// Works on all cables and replaces ExposureResults, which the exposure view also fills. For an
// option other than 6 the results are empty and the file is still written. Folder and file name
// are joined as they stand, with no separator added.
void TTransientForm::WriteExposureTimeFile() {
  if (!host_) return;
  ExposureResults = ComputeExposureIntervals(true);
  WriteExposureReportFile(host_->RunFolder() + QLatin1String(kExposureTimeFile), BuildExposureReport(ExposureResults));
}

// A paint only draws: the legend, headings and buttons follow the data where
// it changes (FollowData), since a widget changed here asks for another paint.
void TTransientForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (!GraphMode()) return;
  // The canvas is sized and drawn anew at each paint, so the image copied below fits the window as
  // it is now.
  RenderGraph();
  QPainter(this).drawImage(0, 0, graph_.Image());
}

// Ignoring the event stops Qt's own closing; FormClose hides the window instead, and the same
// object serves the next report.
void TTransientForm::closeEvent(QCloseEvent* event) {
  event->ignore();
  FormClose();
}

// The widgets are reset even without a host. The flags are cleared before ReportWindowClosed, so
// the host finds them up to date when it is told. TransientTextMode is left alone, so for options
// above 3 the next FormShow opens in the view last used.
void TTransientForm::FormClose() {
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  hide();
  LoadCurveSpeedButton->setEnabled(true);
  HeatSourceSpeedButton->setChecked(false);
  ExposureTimeReportSpeedButton->setChecked(false);
  if (!host_) return;
  execwindow::TransientReportModes& modes = host_->ReportModes();
  modes.TransientWindowHiddenOnMinimise = false;
  modes.TransientWindowShown = false;
  modes.SteadyStateReportMode = false;
  host_->ReportWindowClosed();
}

}  // namespace velcor::loads

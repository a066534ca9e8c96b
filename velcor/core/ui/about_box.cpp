/*
 * Builds the about box once and refreshes it at each showing. The constructor creates the
 * controls; showEvent calls FormShow, which puts the logo side of the credits panel back, chooses
 * the edition name, writes the version and reads the memory figures. DebugMode lives outside the
 * form, so it outlasts the box, and the " (debug)" suffix on Label4 has to be kept in step with
 * it. Double clicks arrive through an event filter, and the "Tag" property of the credits panel
 * carries the first half of the credits gesture to the key handler.
 */
#include "velcor/core/ui/about_box.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStyle>
#include <QVBoxLayout>
#include <limits>

#include "platform/os/memory_status.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/velcor_form.h"

namespace velcor::core {
namespace {

// Integer division rounds down: 1535 bytes read "1 Kb", anything below 1024 reads "0 Kb".
QString Kilobytes(std::uint64_t bytes) { return QString::number(bytes / 1024) + QStringLiteral(" Kb"); }

QProgressBar* Gauge(QWidget* parent, const char* name) {
  auto* gauge = new QProgressBar(parent);
  gauge->setObjectName(QString::fromLatin1(name));
  gauge->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: navy; }"));
  return gauge;
}

QLabel* Value(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

// A gauge holds a signed 32-bit range: larger totals are shown in tenths.
void SetGauge(QProgressBar* gauge, std::uint64_t total, std::uint64_t used) {
  // Both figures are divided alike, so the filled share stays the same: a total of 3000000000 with
  // 1500000000 used becomes 300000000 and 150000000.
  if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    total /= 10;
    used /= 10;
  }
  // Still too large on a big machine: shown in KB.
  while (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    // A total of 140737488355328 bytes (128 TB) is 14073748835532 after the division by ten; two
    // rounds here bring it to 13421772, which fits an int.
    total /= 1024;
    used /= 1024;
  }
  // The maximum goes first because QProgressBar ignores a value outside its range; the cap at
  // `total` keeps the value inside it.
  gauge->setMaximum(static_cast<int>(total));
  gauge->setValue(static_cast<int>(std::min(used, total)));
}

}  // namespace

TAboutForm::TAboutForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About"));
  CreateControls();
  setFixedSize(379, 510);
}

void TAboutForm::CreateControls() {
  auto* column = new QVBoxLayout(this);
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
  // QLabel has no double-click signal, so the form watches the picture, and below it the credits
  // panel, through eventFilter.
  Image1->installEventFilter(this);
  NameLabel = new QLabel(QStringLiteral("Velcor"), this);
  NameLabel->setObjectName(QStringLiteral("NameLabel"));
  QFont nameFont = NameLabel->font();
  nameFont.setPointSize(20);
  NameLabel->setFont(nameFont);
  Label4 = Value(this, "Label4");
  auto* head = new QHBoxLayout;
  head->addWidget(Image1);
  auto* names = new QVBoxLayout;
  names->addWidget(NameLabel);
  names->addWidget(Label4);
  head->addLayout(names, 1);
  column->addLayout(head);

  CreditsPanel = new QWidget(this);
  CreditsPanel->setObjectName(QStringLiteral("CreditsPanel"));
  CreditsPanel->setAutoFillBackground(true);
  // The selector by object name keeps the white background to the panel itself; a plain rule would
  // pass to its child widgets too. It stops matching if the object name changes.
  CreditsPanel->setStyleSheet(QStringLiteral("#CreditsPanel { background: white; }"));
  CreditsPanel->installEventFilter(this);
  auto* credits = new QVBoxLayout(CreditsPanel);
  LogoImage = new QLabel(CreditsPanel);
  LogoImage->setObjectName(QStringLiteral("LogoImage"));
  LogoImage->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(32, 32));
  credits->addWidget(LogoImage);
  for (const char* text : {"Cable rating studies developed with the power utilities of the Velcor user group",
                           "Thermal methods reviewed by the cable engineering laboratories"}) {
    auto* label = new QLabel(QString::fromLatin1(text), CreditsPanel);
    label->setWordWrap(true);
    // The labels are kept in a list so that FormShow and FormKeyDown can show or hide them
    // together with the logo.
    OrganisationLabels.append(label);
    credits->addWidget(label);
  }
  CreditsMemo = new QPlainTextEdit(CreditsPanel);
  CreditsMemo->setObjectName(QStringLiteral("CreditsMemo"));
  CreditsMemo->setReadOnly(true);
  CreditsMemo->setPlainText(QStringLiteral("Velcor\n\nDesign, engines and windows: the Velcor development team.\n"
                                           "Thanks to every engineer who reported a fault."));
  CreditsMemo->hide();
  credits->addWidget(CreditsMemo);
  column->addWidget(CreditsPanel, 1);

  // Lays out one framed box: a caption and value per row, and the gauge across both columns
  // beneath. The rows hold addresses of the label members, which are read during the call, so each
  // label must have been created before its group is built.
  const auto group = [this, column](std::initializer_list<std::pair<const char*, QLabel**>> rows,
                                    QProgressBar* gauge) {
    auto* box = new QGroupBox(this);
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (const auto& [caption, value] : rows) {
      grid->addWidget(new QLabel(QString::fromLatin1(caption), box), row, 0);
      grid->addWidget(*value, row, 1);
      ++row;
    }
    gauge->setParent(box);
    grid->addWidget(gauge, row, 0, 1, 2);
    column->addWidget(box);
  };
  LabelML = Value(this, "LabelML");
  GaugeML = Gauge(this, "GaugeML");
  group({{"Memory Load:", &LabelML}}, GaugeML);
  LabelTPM = Value(this, "LabelTPM");
  LabelPMIU = Value(this, "LabelPMIU");
  GaugePM = Gauge(this, "GaugePM");
  group({{"Total physical memory:", &LabelTPM}, {"Physical memory in use:", &LabelPMIU}}, GaugePM);
  LabelTPF = Value(this, "LabelTPF");
  LabelPFIU = Value(this, "LabelPFIU");
  GaugePF = Gauge(this, "GaugePF");
  group({{"Total page file:", &LabelTPF}, {"Page file in use:", &LabelPFIU}}, GaugePF);
  LabelTVM = Value(this, "LabelTVM");
  LabelVMIU = Value(this, "LabelVMIU");
  GaugeVM = Gauge(this, "GaugeVM");
  group({{"Total virtual memory:", &LabelTVM}, {"Virtual memory in use:", &LabelVMIU}}, GaugeVM);
}

void TAboutForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// Can run again while the box is open, as Image1DblClick does to remove the debug suffix. It
// therefore writes every changing text anew instead of adding to what is there.
void TAboutForm::FormShow() {
  LogoImage->show();
  for (QLabel* label : OrganisationLabels) label->show();
  CreditsMemo->hide();
  if (IsNetworkEdition()) {
    // The Tavoro editions are tested before the marker file, so VELCORNET.OK in the program folder
    // has no effect on them. Outside the network edition the name set by CreateControls stays.
    if (IsTavoroPrototypeEdition() || IsTavoroEdition()) {
      NameLabel->setText(QStringLiteral("TAVORO"));
    } else if (FileExists(ProgramFolder() + QStringLiteral("VELCORNET.OK"))) {
      NameLabel->setText(QStringLiteral("VELCOR/NET"));
      QFont font = NameLabel->font();
      font.setPointSize(24);
      NameLabel->setFont(font);
    } else {
      NameLabel->setText(QStringLiteral("LUMERA"));
    }
  }
  Label4->setText(IsTavoroPrototypeEdition() ? QStringLiteral("version Prototype")
                                             : QStringLiteral("version ") + GetVersionString());
  // A shown box always marks debug mode.
  if (DebugMode) {
    // Image1DblClick toggles, so the flag is cleared first: the call then adds " (debug)" and sets
    // it again. With the flag still set, the call would take its other branch and end debug mode.
    DebugMode = false;
    Image1DblClick();
  }
  ShowMemoryStatus();
}

void TAboutForm::Image1DblClick() {
  if (DebugMode) {
    // Cleared before FormShow, which would otherwise mark the box as debug again. FormShow
    // rewrites Label4 and so drops the suffix.
    DebugMode = false;
    FormShow();
  } else {
    Label4->setText(Label4->text() + QStringLiteral(" (debug)"));
    DebugMode = true;
  }
}

void TAboutForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  // Alt must come alone: with Ctrl held too, `shift` carries both modifiers and the comparison
  // fails. A "Tag" never set reads as 0, so Alt does nothing before a double click on the panel.
  if (key != Qt::Key_Alt || shift != Qt::AltModifier || CreditsPanel->property("Tag").toInt() != 1) return;
  LogoImage->hide();
  for (QLabel* label : OrganisationLabels) label->hide();
  CreditsMemo->show();
  // One double click serves for one Alt press. The logo and labels come back with the next
  // FormShow.
  CreditsPanel->setProperty("Tag", 0);
}

void TAboutForm::keyPressEvent(QKeyEvent* event) {
  FormKeyDown(event->key(), event->modifiers());
  // The base class still gets the key, so Escape goes on closing the dialog.
  QDialog::keyPressEvent(event);
}

bool TAboutForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (watched == Image1) Image1DblClick();
    else if (watched == CreditsPanel) CreditsPanelDblClick();
  }
  return QDialog::eventFilter(watched, event);
}

void TAboutForm::ShowMemoryStatus() {
  platform::os::MemoryStatus status;
  // When the status cannot be read, the labels and gauges keep what they showed before.
  if (platform::os::GetMemoryStatus(status)) ShowMemoryStatus(status);
}

void TAboutForm::ShowMemoryStatus(const platform::os::MemoryStatus& status) {
  LabelML->setText(QString::number(status.memoryLoad) + u'%');
  GaugeML->setMaximum(100);
  GaugeML->setValue(static_cast<int>(std::min<std::uint32_t>(status.memoryLoad, 100)));
  const auto pair = [](QLabel* totalLabel, QLabel* usedLabel, QProgressBar* gauge, std::uint64_t total,
                       std::uint64_t available) {
    // The figures are unsigned, so a plain subtraction would wrap to a huge number if more were
    // available than the total. With 8 GB in total and 3 GB available, the label reads "5242880
    // Kb".
    const std::uint64_t used = total > available ? total - available : 0;
    totalLabel->setText(Kilobytes(total));
    usedLabel->setText(Kilobytes(used));
    SetGauge(gauge, total, used);
  };
  pair(LabelTPM, LabelPMIU, GaugePM, status.totalPhysical, status.availablePhysical);
  pair(LabelTPF, LabelPFIU, GaugePF, status.totalPageFile, status.availablePageFile);
  pair(LabelTVM, LabelVMIU, GaugeVM, status.totalVirtual, status.availableVirtual);
}

}  // namespace velcor::core

/*
 * Builds a dialog with two pairs of radio groups and shows the pair that fits the running edition.
 * Callers speak in analysis kinds and simulation methods, which the setters and getters translate
 * to and from item positions, so the order of the items matters. A kind should be set before the
 * dialog is shown, because showEvent arranges the groups only when one was given. Apply may refuse
 * the choice with a warning; otherwise it closes the dialog, and the getters still give the
 * selection.
 */
#include "velcor/network/ui/analysis_status_flag_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_service.h"
#include "velcor/core/editions.h"
#include "velcor/core/list_item_text.h"

namespace velcor::network {
namespace {

// The positions are tied to SetAnalysisKind and GetAnalysisKind, and those from 2 on get the load
// mode added to their text. Moving an entry means changing all three methods.
const QStringList kAnalyses = {"Steady-State analysis for the design run option",
                               "Steady-State analysis for the temperature run option",
                               "Transient analysis - Steady-State initiation run option",
                               "Transient analysis - option 1", "Transient analysis - option 6"};
// The position plus 999 is the method number: the first entry is 999, the rigorous cascade 1000,
// the thermal history cascade 1002 and the continuous approach 1003.
const QStringList kMethods = {"Rigorous approach - First event", "Rigorous approach - Cascade event",
                              "Thermal history approach - First event", "Thermal history approach - Cascade event",
                              "Continuous approach - First event"};


void Warn(const char* text) {
  platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                QString::fromLatin1(text));
}

}  // namespace

TAnalysisStatusFlagForm::TAnalysisStatusFlagForm(QWidget* parent)
    : QDialog(parent),
      AnalysisForReportRG(this, QStringLiteral("Select type of analysis to make report with"), kAnalyses),
      AnalysisModeRG(this, QStringLiteral("Mode for transient analysis"), {"Step curves", "Load curves"}),
      TavoroPrototypeAnalysisRG(this, QStringLiteral("Select type of analysis to make report with"),
                                {"Extended-time Transient analysis", "Reverse ampacity analysis",
                                 "Tavoro Transient analysis"}),
      TavoroPrototypeSimulationMethodRG(this, QStringLiteral("Current simulation method selected"), kMethods) {
  setObjectName(QStringLiteral("AnalysisStatusFlagForm"));
  setWindowTitle(QStringLiteral("Change analysis status flag "));
  resize(571, 300);
  AnalysisForReportRG.Box->setObjectName(QStringLiteral("AnalysisForReportRG"));
  AnalysisModeRG.Box->setObjectName(QStringLiteral("AnalysisModeRG"));
  TavoroPrototypeAnalysisRG.Box->setObjectName(QStringLiteral("TavoroPrototypeAnalysisRG"));
  TavoroPrototypeSimulationMethodRG.Box->setObjectName(QStringLiteral("TavoroPrototypeSimulationMethodRG"));
  // The two pairs share the same area of the dialog, which works because showEvent hides one pair
  // whenever it shows the other.
  AnalysisModeRG.Box->setGeometry(8, 8, 555, 76);
  AnalysisForReportRG.Box->setGeometry(8, 90, 555, 159);
  TavoroPrototypeSimulationMethodRG.Box->setGeometry(8, 8, 555, 140);
  TavoroPrototypeAnalysisRG.Box->setGeometry(8, 153, 555, 100);
  // With these first items selected, and until a setter or the user changes them, the getters
  // return mode 0, kind 1, dynamic-rating kind 16 and method 999.
  AnalysisModeRG.SetItemIndex(0);
  AnalysisForReportRG.SetItemIndex(0);
  TavoroPrototypeAnalysisRG.SetItemIndex(0);
  TavoroPrototypeSimulationMethodRG.SetItemIndex(0);
  ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
  ApplyButton->setObjectName(QStringLiteral("ApplyButton"));
  ApplyButton->setGeometry(380, 262, 88, 28);
  ApplyButton->setDefault(true);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(475, 262, 88, 28);
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButtonClick(); });
  // The result is 2 here and 1 after Apply. Escape gives QDialog's own 0, so a caller should test
  // for 1 rather than for any nonzero result.
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(2); });
  // The clicked signal comes from the user's clicks and not from a selection made in code, which
  // is why SetTransientMode calls the handler itself.
  for (QAbstractButton* button : AnalysisModeRG.Box->findChildren<QAbstractButton*>())
    connect(button, &QAbstractButton::clicked, this, [this] { AnalysisModeRGClick(); });
  for (QAbstractButton* button : TavoroPrototypeSimulationMethodRG.Box->findChildren<QAbstractButton*>())
    connect(button, &QAbstractButton::clicked, this, [this] { TavoroPrototypeSimulationMethodRGClick(); });
}

// Refreshes the item texts too, so that their suffix agrees with the new mode.
void TAnalysisStatusFlagForm::SetTransientMode(int mode) {
  AnalysisModeRG.SetItemIndex(mode);
  AnalysisModeRGClick();
}

// From 5 up, an odd kind means load curves and an even one step curves: 15 selects the last item
// and mode 15 % 2 = 1, while 16 selects the same item and mode 0.
void TAnalysisStatusFlagForm::SetAnalysisKind(int kind) {
  if (kind == 1 || kind == 2)
    AnalysisForReportRG.SetItemIndex(kind - 1);
  else if (kind == 3 || kind == 4)
    AnalysisForReportRG.SetItemIndex(2);
  else if (kind == 5 || kind == 6)
    AnalysisForReportRG.SetItemIndex(3);
  else if (kind == 15 || kind == 16)
    AnalysisForReportRG.SetItemIndex(4);
  // The initiation run keeps the mode it has; the transient options say it.
  if (kind > 4) SetTransientMode(kind % 2);
  kindGiven_ = true;
}

// The two steady-state items ignore the mode. For the initiation run the mode decides between 3
// and 4, so a 3 set while step curves are selected is read back as 4.
int TAnalysisStatusFlagForm::GetAnalysisKind() const {
  const bool loadCurves = GetTransientMode() == 1;
  switch (AnalysisForReportRG.ItemIndex()) {
    case 0: return 1;
    case 1: return 2;
    case 2: return loadCurves ? 3 : 4;
    case 3: return loadCurves ? 5 : 6;
    default: return loadCurves ? 15 : 16;
  }
}

// Any kind other than 1 and 16 selects the last item, which GetTavoroAnalysisKind reports as 15.
void TAnalysisStatusFlagForm::SetTavoroAnalysisKind(int kind) {
  TavoroPrototypeAnalysisRG.SetItemIndex(kind == 1 ? 1 : kind == 16 ? 0 : 2);
  kindGiven_ = true;
}

int TAnalysisStatusFlagForm::GetTavoroAnalysisKind() const {
  const int item = TavoroPrototypeAnalysisRG.ItemIndex();
  return item == 0 ? 16 : item == 1 ? 1 : 15;
}

// The old suffix is cut off at its parenthesis before the new one is added, so repeated clicks do
// not pile up suffixes. Items 0 and 1 are steady-state runs and have no mode to show. This relies
// on the buttons being found in the order of kAnalyses.
void TAnalysisStatusFlagForm::AnalysisModeRGClick() {
  const QString suffix = GetTransientMode() == 0 ? QStringLiteral(" (Step Curves)") : QStringLiteral(" (Load Curves)");
  const QList<QAbstractButton*> items = AnalysisForReportRG.Box->findChildren<QAbstractButton*>();
  for (int item = 2; item < items.size(); ++item)
    items[item]->setText(core::ExtractTextBeforeParenthesis(items[item]->text()) + suffix);
}

void TAnalysisStatusFlagForm::TavoroPrototypeSimulationMethodRGClick() {
  const int item = TavoroPrototypeSimulationMethodRG.ItemIndex();
  // Without a name, findChild returns the first button it finds, which is taken to be item 0, the
  // one whose wording depends on the method. Items 2 and 3 are the thermal history methods 1001
  // and 1002.
  QAbstractButton* extendedTime = TavoroPrototypeAnalysisRG.Box->findChild<QAbstractButton*>();
  if (!extendedTime) return;
  extendedTime->setText(item == 2 || item == 3 ? QStringLiteral("Thermal history Transient analysis")
                                           : QStringLiteral("Extended-time Transient analysis"));
}

void TAnalysisStatusFlagForm::showEvent(QShowEvent* event) {
  const bool dynamicRating = core::IsDynamicRatingEdition();
  const bool prototype = core::IsTavoroPrototypeEdition() && !core::IsTavoroEdition();
  TavoroPrototypeSimulationMethodRG.Box->setVisible(dynamicRating && prototype);
  TavoroPrototypeAnalysisRG.Box->setVisible(dynamicRating);
  AnalysisForReportRG.Box->setVisible(!dynamicRating);
  AnalysisModeRG.Box->setVisible(!dynamicRating);
  if (kindGiven_) {
    if (prototype) {
      TavoroPrototypeSimulationMethodRG.Box->move(8, 8);
      // A box at y 8 with height 140 has its bottom() at 147, so this group starts at y 152.
      TavoroPrototypeAnalysisRG.Box->move(8, TavoroPrototypeSimulationMethodRG.Box->geometry().bottom() + 5);
    } else if (dynamicRating) {
      // Without the method group above it, this one takes the free height: from 8 it reaches 8 +
      // 253 = 261, just above the buttons at 262.
      TavoroPrototypeAnalysisRG.Box->setGeometry(8, 8, TavoroPrototypeAnalysisRG.Box->width(), 253);
    } else {
      AnalysisForReportRG.Box->setGeometry(8, 90, 555, 159);
    }
  }
  // The constructor sets the item texts without a suffix, so it is added here before the dialog
  // appears.
  AnalysisModeRGClick();
  QDialog::showEvent(event);
}

// The checks compare the chosen analysis with currentMethod_, not with the method selected in this
// dialog, so SetCurrentSimulationMethod has to be called first; the initial 0 matches no check.
// Method 1003, for example, lets only the third item through. After a warning the dialog stays
// open for another choice.
void TAnalysisStatusFlagForm::ApplyButtonClick() {
  if (core::IsDynamicRatingEdition()) {
    const int chosen = TavoroPrototypeAnalysisRG.ItemIndex();
    if (currentMethod_ == 1000 && chosen == 0)
      return Warn("WARNING! There's no extended-time run simulation associated with a CASCADE event...");
    if (currentMethod_ == 1002 && chosen == 0)
      return Warn("WARNING! There's no thermal history transient simulation associated with a CASCADE event...");
    if (currentMethod_ == 1003 && chosen == 0)
      return Warn("WARNING! There's no extended-time run simulation for the CONTINUOUS approach");
    if (currentMethod_ == 1003 && chosen == 1)
      return Warn("WARNING! There's no reverse ampacity run simulation for the CONTINUOUS approach");
  }
  done(1);
}

}  // namespace velcor::network

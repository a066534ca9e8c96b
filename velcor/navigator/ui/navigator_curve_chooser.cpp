// The Load and Heat source pages as the curve chooser of an execution
// window: Apply writes the chosen curve (and the factor of "&Data...") into
// the execution and closes the navigator.

#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>

#include "platform/ui/message_service.h"
#include "platform/ui/string_table.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/editions.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/dialogs/scaling_factor_dialog.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/curve_choice.h"
#include "velcor/navigator/ui/navigator_form.h"

#include "velcor/execwindow/historical_period_texts.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"

namespace velcor::navigator {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr int kNoLoadChangeText = 1250;
constexpr int kChooserHeight = 527;
constexpr int kDynamicRatingMethod = 1003;

tables::TDBBaseEngine& ChooserEngine() {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  if (!engine) throw std::logic_error("No database engine is open for the curve chooser");
  return *engine;
}

bool IsOracleEngine() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

QString NoLoadChangeText() { return platform::ui::StringTable::Text(kNoLoadChangeText); }

// A curve node's title as the chooser compares it: upper case, without its "(key) ".
QString ComparableTitle(const QString& nodeText) {
  const QString text = nodeText.trimmed().toUpper();
  const int close = text.indexOf(QStringLiteral(") "));
  return (close < 0 ? text : text.mid(close + 2)).trimmed();
}

// The selected cable count and the installation data window's list index of
// the cable it shows. Without that window the count is 0, so the selected
// cables are walked.
struct CableListPosition {
  int selectedCount = 0;
  int listIndex = -1;
};
CableListPosition CableListPositionOf(execwindow::TExecutionForm& window) {
  dialogs::TInstallationDataForm* data = dialogs::TInstallationDataForm::Existing(window);
  if (!data || data->ListBox->currentRow() < 0) return {};
  return {window.SelectedCableCount(), data->ListBox->currentRow()};
}

// Refills one list of the installation data window with the execution's painting held.
void RefillInstallationData(execwindow::TExecutionForm& window, bool heatSources) {
  dialogs::TInstallationDataForm* data = dialogs::TInstallationDataForm::Existing(window);
  if (!data) return;
  window.DisablePaint();
  heatSources ? data->FillHeatSourceList() : data->FillCableList(false);
  window.EnablePaint();
}

}  // namespace

void TNavigatorForm::CreateChooserButtons() {
  for (const NavigatorPage page : {kLoadPage, kHeatSourcePage}) {
    const bool loads = page == kLoadPage;
    QWidget* sheet = TabSheets[page];
    const QString word = loads ? QString() : QStringLiteral("HeatSource");
    auto make = [sheet, &word](const char* name, const char* caption) {
      auto* button = new QPushButton(QString::fromLatin1(caption), sheet);
      button->setObjectName(QString::fromLatin1(name).arg(word));
      button->hide();
      return button;
    };
    QPushButton* apply = make("Apply%1Button", "&Apply");
    QPushButton* close = make("Close%1Button", "&Close");
    QPushButton* data = make("Data%1Button", "&Data...");
    data->setGeometry(460, 72, 120, 26);
    (loads ? ApplyButton : ApplyHeatSourceButton) = apply;
    (loads ? CloseButton : CloseHeatSourceButton) = close;
    (loads ? DataButton : DataHeatSourceButton) = data;
    connect(apply, &QPushButton::clicked, this, [this, loads] { loads ? ApplyButtonClick() : ApplyHeatSourceButtonClick(); });
    connect(close, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    connect(data, &QPushButton::clicked, this, [this] { DataButtonClick(); });
  }
}

void TNavigatorForm::ShowLoadChooser(execwindow::TExecutionForm& window) {
  ShowCurveChooser(window, true);
  StartRankedDayExtraction(window);
}

void TNavigatorForm::StartRankedDayExtraction(execwindow::TExecutionForm& window) {
  // A window opened for a ranked day takes that day's loads, not the library's.
  if (!NavigatorNeighboursService()->IsPexalSystemSelected()) return;
  if (execwindow::HistoricalLoadControlsService()->RankingReportTag() > 0) window.ShowHistoricalLoadExtraction(QString());
}
void TNavigatorForm::ShowHeatSourceChooser(execwindow::TExecutionForm& window) { ShowCurveChooser(window, false); }
void TNavigatorForm::EndLoadChooser() { EndCurveChooser(true); }
void TNavigatorForm::EndHeatSourceChooser() { EndCurveChooser(false); }

void TNavigatorForm::ShowCurveChooser(execwindow::TExecutionForm& window, bool loads) {
  const NavigatorPage page = loads ? kLoadPage : kHeatSourcePage;
  (loads ? LoadChooser : HeatSourceChooser) = true;
  ChooserWindow = &window;
  {
    // The page is entered once, below, not as each tab goes.
    const QSignalBlocker quietPages(PageControl1);
    PageControl1->setTabVisible(page, true);
    PageControl1->setCurrentIndex(page);
    for (int other = 0; other < kPageCount; ++other)
      if (other != page) PageControl1->setTabVisible(other, false);
  }
  ScalingFactorChosen = false;
  PageControl1Change();
  setFixedHeight(kChooserHeight);
  QTreeWidget* tree = Libraries[page].tree;
  bool& built = TreeBuilt[loads ? kLoadTree : kHeatSourceTree];
  if (tree->topLevelItemCount() == 0 || !built) {
    built = false;
    loads ? BuildLoadTree(tree, 1, true) : BuildHeatSourceTree(tree, 1, true);
  }
  SetCurvePageMode(loads);
}

void TNavigatorForm::EndCurveChooser(bool loads) {
  (loads ? LoadChooser : HeatSourceChooser) = false;
  QTreeWidget* tree = Libraries[loads ? kLoadPage : kHeatSourcePage].tree;
  if (loads && tree->topLevelItemCount() > 0 && tree->topLevelItem(0)->text(0) == NoLoadChangeText()) {
    SetTag(tree, 1);
    delete tree->takeTopLevelItem(0);
    SetTag(tree, 0);
  }
  {
    const QSignalBlocker quietPages(PageControl1);
    PageControl1->setTabVisible(kPexalSystemPage, NavigatorNeighboursService()->IsPexalSystemSelected());
    for (const int page : {kCablePage, kDuctbankPage, kHeatSourcePage, kLoadPage, kShapePage, kUtilitiesPage})
      PageControl1->setTabVisible(page, true);
    SetEditionPages();
    PageControl1->setCurrentIndex(IsOracleEngine() ? kNetworkPage : kStudyPage);
  }
  // The page the chooser returns to keeps the size that shows all its controls.
  FitToPage(PageControl1->currentIndex());
  SetCurvePageMode(loads);
  ChooserWindow = nullptr;
}

void TNavigatorForm::RunCurveChooser(execwindow::TExecutionForm& window, bool heatSource) {
  // A window's modality takes effect only when it is shown again.
  if (isVisible()) hide();
  heatSource ? ShowHeatSourceChooser(window) : ShowLoadChooser(window);
  setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  // The chooser's Close (or the window's own close) hides the navigator.
  class HideWatch : public QObject {
   public:
    explicit HideWatch(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Hide) loop_.quit();
      return false;
    }

   private:
    QEventLoop& loop_;
  } watch(loop);
  installEventFilter(&watch);
  show();
  raise();
  activateWindow();
  if (isVisible()) loop.exec();
  removeEventFilter(&watch);
  setWindowModality(Qt::NonModal);
}

void TNavigatorForm::SetLoadPageMode() { SetCurvePageMode(true); }
void TNavigatorForm::SetHeatSourcePageMode() { SetCurvePageMode(false); }

void TNavigatorForm::SetCurvePageMode(bool loads) {
  LibraryPage& library = Libraries[loads ? kLoadPage : kHeatSourcePage];
  QPushButton* apply = loads ? ApplyButton : ApplyHeatSourceButton;
  QPushButton* close = loads ? CloseButton : CloseHeatSourceButton;
  QPushButton* data = loads ? DataButton : DataHeatSourceButton;
  const bool choosing = (loads ? LoadChooser : HeatSourceChooser) && ChooserWindow;
  const std::initializer_list<QPushButton*> libraryButtons{library.newButton, library.editButton, library.deleteButton,
                                                           library.deleteTaggedButton};
  if (!choosing) {
    for (QPushButton* button : {apply, close, data}) button->hide();
    for (QPushButton* button : libraryButtons) button->show();
    TrashImage->setVisible(IsXBaseEngine() && !IsOracleEngine());
    return;
  }
  apply->setGeometry(library.newButton->geometry());
  close->setGeometry(library.editButton->geometry());
  apply->show();
  close->show();
  // Only an execution given its currents scales them.
  data->setVisible(!loads || ChooserWindow->IsCurrentGivenTransientOption());
  for (QPushButton* button : libraryButtons) button->hide();
  TrashImage->hide();
  if (loads)
    SelectLoadNode(GetSelectedCablesLoadKey());
  else
    SelectHeatSourceNode(Read(ChooserWindow->GeneralData, general::HeatSourceId));
}

QString TNavigatorForm::GetSelectedCablesLoadKey() const {
  if (!ChooserWindow) return {};
  const CableListPosition position = CableListPositionOf(*ChooserWindow);
  return SelectedCablesLoadKey(ChooserWindow->GeneralData, position.selectedCount, position.listIndex);
}

void TNavigatorForm::SelectLoadNode(const QString& key) {
  QTreeWidget* tree = Libraries[kLoadPage].tree;
  if (tree->topLevelItemCount() == 0) return;
  if (key.isEmpty()) {
    auto* keep = new QTreeWidgetItem(QStringList{NoLoadChangeText()});
    SetImageIndex(keep, 5);
    tree->insertTopLevelItem(0, keep);
    tree->setCurrentItem(keep);
    return;
  }
  tables::TRecordLocation& location = NavigatorNeighboursService()->Location();
  const bool found = location.LocateLoad(core::LeftJustify(key, core::KeyWidth));
  if (IsXBaseEngine()) ChooserEngine().LoadWin->SetOrder(location.GetLoadTitleOrder());
  if (found) SelectCurveByTitle(true, ChooserEngine().LoadWin->GetTitle());
}

void TNavigatorForm::SelectHeatSourceNode(const QString& key) {
  QTreeWidget* tree = Libraries[kHeatSourcePage].tree;
  if (tree->topLevelItemCount() == 0) return;
  tables::TRecordLocation& location = NavigatorNeighboursService()->Location();
  const bool found = location.LocateHeatSource(core::LeftJustify(key, core::KeyWidth));
  if (IsXBaseEngine()) ChooserEngine().HeatSource->SetOrder(location.GetHeatSourceTitleOrder());
  if (found)
    SelectCurveByTitle(false, ChooserEngine().HeatSource->GetTitle());
  else
    HeatSourceTreeViewChange();
}

void TNavigatorForm::SelectCurveByTitle(bool loads, const QString& title) {
  QTreeWidget* tree = Libraries[loads ? kLoadPage : kHeatSourcePage].tree;
  const QString wanted = title.trimmed().toUpper();
  for (int n = 0; n < tree->topLevelItemCount(); ++n) {
    QTreeWidgetItem* node = tree->topLevelItem(n);
    if (ComparableTitle(node->text(0)) != wanted) continue;
    tree->setCurrentItem(node);
    return;
  }
}

void TNavigatorForm::DataButtonClick() {
  if (!ChooserWindow) return;
  execwindow::TExecutionForm& window = *ChooserWindow;
  const bool heatSource = PageControl1->currentIndex() == kHeatSourcePage;
  const CableListPosition position = CableListPositionOf(window);
  const std::optional<double> chosen =
      ScalingFactorChosen ? std::optional<double>(ChosenScalingFactor) : std::nullopt;
  dialogs::TScalingFactorForm dialog(this);
  dialog.ScaleFactorEdit->setText(ScalingFactorStartText(window.GeneralData, chosen, heatSource,
                                                         position.selectedCount, position.listIndex));
  double value = 0.0;
  if (dialog.exec() != QDialog::Accepted || !core::ReadEditNumber(*dialog.ScaleFactorEdit, value)) return;
  ScalingFactorChosen = true;
  ChosenScalingFactor = static_cast<float>(value);
}

void TNavigatorForm::ApplyButtonClick() {
  QTreeWidget* tree = Libraries[kLoadPage].tree;
  QTreeWidgetItem* node = tree->currentItem();
  if (!ChooserWindow || !node) return;
  execwindow::TExecutionForm& window = *ChooserWindow;
  // 1. The load of the selected node, or of the curve above a selected shape.
  LoadTreeViewChange();
  QTreeWidgetItem* curve = node->parent() ? node->parent() : node;
  LoadChoice choice;
  choice.keepLoads = curve->text(0) == NoLoadChangeText();
  if (!choice.keepLoads) {
    const QString title = core::ExtractTextAfterParenthesis(curve->text(0));
    if (!NavigatorNeighboursService()->Location().LocateLoadByTitle(title)) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                    QStringLiteral("The load \"%1\" was not found: no load was assigned.").arg(title));
      return;
    }
    choice.key = ChooserEngine().LoadWin->GetKeyLoad().trimmed();
  }
  // 2-3.
  if (ScalingFactorChosen) choice.factor = ChosenScalingFactor;
  choice.dataButtonShown = !DataButton->isHidden();
  choice.factorPosition =
      core::IsNetworkEdition() && GetTavoroSimulationMethod() == kDynamicRatingMethod ? 3 : 2;
  if (ApplyLoadChoice(window.GeneralData, choice)) {
    window.SetModified();
    // Kept loads keep the curves the execution already holds.
    if (!choice.keepLoads) window.AddLoadCurve(choice.key.toUpper());
  }
  // 4-5.
  RefillInstallationData(window, false);
  CloseButtonClick();
}

void TNavigatorForm::ApplyHeatSourceButtonClick() {
  QTreeWidgetItem* node = Libraries[kHeatSourcePage].tree->currentItem();
  if (!ChooserWindow || !node) return;
  execwindow::TExecutionForm& window = *ChooserWindow;
  // 1.
  if (node->childCount() == 0) {
    platform::ui::ShowMessageText(
        MessageKind::Information, MessageButtons::Ok,
        QStringLiteral("Incomplete curve selected! The curve has no shape. Select another one please..."));
    return;
  }
  // 2.
  if (!NavigatorNeighboursService()->Location().LocateHeatSourceByTitle(core::ExtractTextAfterParenthesis(node->text(0))))
    return;
  const tables::TDBBaseTableHeatSource& sources = *ChooserEngine().HeatSource;
  const QString key = sources.GetHeatSrcId().trimmed();
  // 3.
  if (!HeatSourceKindFits(window.GeneralData, sources.GetHeorte())) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1379);
    return;
  }
  // 4-5.
  const std::optional<double> factor =
      ScalingFactorChosen ? std::optional<double>(ChosenScalingFactor) : std::nullopt;
  if (ApplyHeatSourceChoice(window.GeneralData, key, factor)) window.SetModified();
  RefillInstallationData(window, true);
  // 6.
  CloseButtonClick();
}

void TNavigatorForm::CloseButtonClick() {
  // Hiding ends the chooser; a navigator not shown ends it here.
  if (isVisible()) {
    hide();
  } else if (LoadChooser) {
    EndLoadChooser();
  } else if (HeatSourceChooser) {
    EndHeatSourceChooser();
  }
}

}  // namespace velcor::navigator

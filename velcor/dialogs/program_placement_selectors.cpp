#include "velcor/dialogs/program_placement_selectors.h"

#include <QMdiSubWindow>

#include "platform/ui/string_table.h"
#include "platform/ui/window_rules.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ductbank_record.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/execution_window_commands.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/ductbank_table.h"

namespace velcor::dialogs {

using execwindow::DuctbankField;

QList<tables::DuctbankTitleRow> ProgramDuctbankSelectorNeighbours::LibraryInTitleOrder() {
  if (!data_.CurrentEngine || !data_.CurrentEngine->Ductbank) return {};
  return tables::ReadDuctbanksInTitleOrder(*data_.CurrentEngine->Ductbank, mainWindow_.GetDuctbankTitleOrder());
}

bool ProgramDuctbankSelectorNeighbours::LocateLibraryDuctbank(const QString& paddedId, QVariantList& record) {
  if (!data_.CurrentEngine || !data_.CurrentEngine->Ductbank || !mainWindow_.LocateDuctbank(paddedId)) return false;
  record = QVariantList(kDuctbankRecordSize);
  core::CopyDuctbankToVariant(*data_.CurrentEngine->Ductbank, record);
  return true;
}

void ProgramDuctbankSelectorNeighbours::ShowPanelMessage(const QString& text) { mainWindow_.MsgPanel->setText(text); }

namespace {
QWidget& FrameOf(execwindow::TExecutionForm& window) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
  return frame ? static_cast<QWidget&>(*frame) : static_cast<QWidget&>(window);
}

// A selector at the installation data window's edge of the work area, the
// execution window fitted into the rest.
void PlaceSelectorBesideDrawing(core::TVelcorForm& mainWindow, QWidget& selector, execwindow::TExecutionForm& window) {
  QWidget& frame = FrameOf(window);
  // The installation data window left maximised would stand over the
  // selector and its preview: back to its place at the edge.
  if (TInstallationDataForm* data = TInstallationDataForm::Existing(window); data && data->isVisible())
    platform::ui::ShowInNormalState(*data);
  const QRect area = mainWindow.WorkAreaOnScreen();
  // Its own width, whatever an earlier showing left (maximised, widened by
  // hand): the drawing beside it keeps at least half the area.
  const int selectorWidth = platform::ui::SideWindowFrameWidth(selector, area.width());
  const bool left = mainWindow.Services().WindowCommands->IsInstallationDataOnLeft(&window);
  const int selectorLeft = left ? 0 : area.width() - selectorWidth - 1;
  platform::ui::PlaceWindowFrameOnceFramed(selector, QRect(area.left() + selectorLeft, area.top(), selectorWidth, area.height()));
  platform::ui::ShowInNormalState(frame);
  if (left)
    frame.setGeometry(selectorWidth, 0, area.width() - selectorWidth - 20, area.height());
  else
    frame.setGeometry(0, 0, selectorLeft - 1, area.height());
}

}  // namespace

void ProgramDuctbankSelectorNeighbours::PlaceBesideDrawing(QWidget& selector, execwindow::TExecutionForm& window) {
  QWidget& frame = FrameOf(window);
  keptGeometry_ = frame.geometry();
  keptState_ = frame.windowState();
  PlaceSelectorBesideDrawing(mainWindow_, selector, window);
}

void ProgramDuctbankSelectorNeighbours::RestoreWindowPlacement(execwindow::TExecutionForm& window) {
  QWidget& frame = FrameOf(window);
  if (keptState_ & (Qt::WindowMaximized | Qt::WindowMinimized))
    frame.setWindowState(keptState_);
  else
    frame.setGeometry(keptGeometry_);
}

void ProgramBackfillSelectorNeighbours::PlaceBesideDrawing(QWidget& selector, execwindow::TExecutionForm& window) {
  PlaceSelectorBesideDrawing(mainWindow_, selector, window);
}

void ProgramBackfillSelectorNeighbours::SetStudyCommandsEnabled(bool enabled) {
  mainWindow_.NewStudySpeedButton->setEnabled(enabled);
  mainWindow_.OpenExecutionSpeedButton->setEnabled(enabled);
  mainWindow_.StudyComboBox->setEnabled(enabled);
}

QString SelectorPlacementFields::FieldText(DuctbankField field) {
  TDuctbankLibSelectorForm& f = form_;
  switch (field) {
    case DuctbankField::XCentre: return f.XCentreEdit->text();
    case DuctbankField::YCentre: return f.YCentreEdit->text();
    case DuctbankField::WidthLabel: return f.WidthData->text();
    case DuctbankField::HeightLabel: return f.HeightData->text();
    case DuctbankField::WidthEdit: return f.WidthEdit->text();
    case DuctbankField::HeightEdit: return f.HeightEdit->text();
    case DuctbankField::LeftEdge: return f.DistLeftEdgeEdit->text();
    case DuctbankField::RightEdge: return f.DistRightEdgeEdit->text();
    case DuctbankField::TopEdge: return f.DistTopEdgeEdit->text();
    case DuctbankField::BottomEdge: return f.DistBottomEdgeEdit->text();
    case DuctbankField::HorDistance: return f.HorDistanceEdit->text();
    case DuctbankField::VerDistance: return f.VerDistanceEdit->text();
    case DuctbankField::Diameter: return f.DiamEdit->text();
    case DuctbankField::InnerDiameter: return f.InnerDiamEdit->text();
    case DuctbankField::Rows: return f.RowCB->currentText();
    case DuctbankField::Columns: return f.ColumnCB->currentText();
  }
  return {};
}

void SelectorPlacementFields::SetFieldText(DuctbankField field, const QString& text) {
  TDuctbankLibSelectorForm& f = form_;
  switch (field) {
    case DuctbankField::XCentre: f.XCentreEdit->setText(text); break;
    case DuctbankField::YCentre: f.YCentreEdit->setText(text); break;
    case DuctbankField::WidthLabel: f.WidthData->setText(text); break;
    case DuctbankField::HeightLabel: f.HeightData->setText(text); break;
    case DuctbankField::WidthEdit: f.WidthEdit->setText(text); break;
    case DuctbankField::HeightEdit: f.HeightEdit->setText(text); break;
    default: break;  // the library geometry is only shown
  }
}

execwindow::DuctbankPlacementWindow& ProgramPlacementWindows::DuctbankDesigner() {
  throw core::ServiceNotWired("duct-bank designer beside the execution window");
}

execwindow::PlacementBox SelectorCompanions::DuctbankSelectorBox() {
  execwindow::PlacementBox box;
  box.given = core::IsValueGiven(form_.XCentreEdit->text()) && core::IsValueGiven(form_.YCentreEdit->text());
  box.centreX = form_.XCentreEdit->text().toDouble();
  box.centreY = form_.YCentreEdit->text().toDouble();
  box.width = form_.WidthValue();
  box.height = form_.HeightValue();
  box.depthToTop = form_.TopRadio->isChecked();
  return box;
}

bool ChooseLibraryDuctbankFor(execwindow::TExecutionForm& window, bool userClick) {
  TDuctbankLibSelectorForm& selector = *DuctbankSelectorService();
  selector.SetExecutionForm(&window);
  const bool matchSize = userClick && Read(window.GeneralData, general::DuctbankId).trimmed().isEmpty();
  if (!selector.CheckLibraryMatch(true, matchSize)) return false;
  return ShowDuctbankSelector(window, platform::ui::StringTable::Text(1097));
}

WiredPlacementSelectors::WiredPlacementSelectors(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : selector_(std::make_unique<TDuctbankLibSelectorForm>()),
      backfill_(std::make_unique<TBackfillSelectorForm>()),
      neighbours_(data, mainWindow),
      backfillNeighbours_(mainWindow),
      windows_(*selector_, *backfill_),
      others_(*execwindow::ExecutionWindowCompanionsService()),
      companions_(others_, *selector_, *backfill_) {
  DuctbankSelectorService().Wire(selector_.get());
  BackfillSelectorService().Wire(backfill_.get());
  BackfillSelectorNeighboursService().Wire(&backfillNeighbours_);
  DuctbankSelectorNeighboursService().Wire(&neighbours_);
  execwindow::PlacementWindowsService().Wire(&windows_);
  execwindow::ExecutionWindowCompanionsService().Wire(&companions_);
}

WiredPlacementSelectors::~WiredPlacementSelectors() {
  execwindow::ExecutionWindowCompanionsService().Wire(&others_);
  execwindow::PlacementWindowsService().Wire(nullptr);
  DuctbankSelectorNeighboursService().Wire(nullptr);
  BackfillSelectorNeighboursService().Wire(nullptr);
  BackfillSelectorService().Wire(nullptr);
  DuctbankSelectorService().Wire(nullptr);
}

}  // namespace velcor::dialogs

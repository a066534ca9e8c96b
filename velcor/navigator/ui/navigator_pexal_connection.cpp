// The study popup's connection of executions to the historical-load system:
// a connected execution carries the "connected" image and PEXAL_COMPATIBLE
// "Y", and its run folder holds the deck its window wrote while the connect
// command carried its connecting value.
#include <QAction>
#include <QMenu>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTreeWidget>
#include <stdexcept>

#include "velcor/execution/engine_execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/historical_connect_command.h"
#include "velcor/historical/execution_connection.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/navigator/ui/study_command_neighbours.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::navigator {

namespace {

const QString kConnectCaption = QStringLiteral("Connect execution to Pexal system");
const QString kDisconnectCaption = QStringLiteral("Disconnect execution from Pexal system");

class StudyTreeConnection : public historical::ExecutionConnectionSteps {
 public:
  StudyTreeConnection(TNavigatorForm& navigator, QTreeWidgetItem* node) : navigator_(navigator), node_(node) {}

  // The execution as stored: the preview is not loaded while "View
  // installation" is off, and may show another execution.
  int CheckConnectable() override {
    NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
    tables::TDBBaseEngine* engine = neighbours.Engine();
    if (!engine) throw std::logic_error("connecting an execution needs the study tables");
    const TStudyExecRec record = TNavigatorForm::StudyExecRec(node_);
    execution::TInstallationData data(record.IdStudy, record.ExecuNo, record.ExecuNo, record.ExecDate,
                                      record.Comments, false, false);
    execution::EngineExecutionTables tables(*engine, neighbours.Location());
    data.Load(tables);
    return data.CheckHistoricalConnection();
  }

  bool OpenForConnection() override {
    // An open window keeps its own, maybe unsaved, execution: the edit
    // command says so and nothing is connected.
    const bool closed = IsClosedExecutionImage(TNavigatorForm::ImageIndex(node_));
    execwindow::HistoricalConnection connecting;
    navigator_.StudyTreeView->setCurrentItem(node_);
    navigator_.EditStudyButtonClick();
    return closed;
  }

 private:
  TNavigatorForm& navigator_;
  QTreeWidgetItem* node_;
};

tables::TDBBaseEngine& StudyEngine() {
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  if (!engine) throw std::logic_error("connecting an execution needs the study tables");
  return *engine;
}

// Connects a connected, closed execution's node again: true when connected.
bool ReconnectNode(TNavigatorForm& navigator, QTreeWidgetItem* node) {
  TNavigatorForm::SetImageIndex(node, kExecutionClosedImage);
  const TStudyExecRec record = TNavigatorForm::StudyExecRec(node);
  StudyTreeConnection steps(navigator, node);
  // A refused one shows the ordinary image, and its row says so too.
  const bool connected = historical::ReconnectExecution(record.IdStudy, record.ExecuNo, steps,
                                                        StudyEngine()) == historical::ConnectionChange::Connected;
  if (connected) TNavigatorForm::SetImageIndex(node, kPexalClosedImage);
  return connected;
}

}  // namespace

void TNavigatorForm::CreatePexalConnectionItems() {
  PexalConnectionSeparator = PopupMenuStudy->addSeparator();
  StudyConnectExecutionPexalSystemMenuItem = PopupMenuStudy->addAction(kConnectCaption);
  StudyConnectExecutionPexalSystemMenuItem->setObjectName(QStringLiteral("StudyConnectExecutionPexalSystemMenuItem"));
  StudyRegenerateAllExecutionsPexalSystemMenuItem =
      PopupMenuStudy->addAction(QStringLiteral("Regenerate all executions connected to Pexal system"));
  StudyRegenerateAllExecutionsPexalSystemMenuItem->setObjectName(
      QStringLiteral("StudyRegenerateAllExecutionsPexalSystemMenuItem"));
  connect(StudyConnectExecutionPexalSystemMenuItem, &QAction::triggered, this,
          [this] { StudyConnectExecutionPexalSystemMenuItemClick(); });
  connect(StudyRegenerateAllExecutionsPexalSystemMenuItem, &QAction::triggered, this,
          [this] { StudyRegenerateAllExecutionsPexalSystemMenuItemClick(); });
  // Shown only in historical-load simulation mode, when the popup opens.
  for (QAction* item :
       {PexalConnectionSeparator, StudyConnectExecutionPexalSystemMenuItem, StudyRegenerateAllExecutionsPexalSystemMenuItem})
    item->setVisible(false);
}

void TNavigatorForm::UpdatePexalConnectionItems(QTreeWidgetItem* node) {
  const bool pexal = NavigatorNeighboursService()->IsPexalSystemSelected();
  for (QAction* item :
       {PexalConnectionSeparator, StudyConnectExecutionPexalSystemMenuItem, StudyRegenerateAllExecutionsPexalSystemMenuItem})
    item->setVisible(pexal);
  StudyConnectExecutionPexalSystemMenuItem->setText(node && ImageIndex(node) == kPexalClosedImage ? kDisconnectCaption
                                                                                                   : kConnectCaption);
  StudyConnectExecutionPexalSystemMenuItem->setEnabled(StudyTreeView->topLevelItemCount() > 0 && node &&
                                                       Level(node) == 1);
}

void TNavigatorForm::StudyConnectExecutionPexalSystemMenuItemClick() {
  QTreeWidgetItem* node = StudyTreeView->currentItem();
  if (!node || Level(node) != 1) return;
  const TStudyExecRec record = StudyExecRec(node);
  const bool connected = ImageIndex(node) == kPexalClosedImage;
  if (connected) SetImageIndex(node, kExecutionClosedImage);
  StudyTreeConnection steps(*this, node);
  if (historical::ToggleExecutionConnection(connected, record.IdStudy, record.ExecuNo, steps, StudyEngine()) ==
      historical::ConnectionChange::Connected)
    SetImageIndex(node, kPexalClosedImage);
}

void TNavigatorForm::StudyRegenerateAllExecutionsPexalSystemMenuItemClick() {
  QList<QTreeWidgetItem*> executions;
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e) executions << study->child(e);
  }
  for (QTreeWidgetItem* node : executions) {
    StudyTreeView->setCurrentItem(node);
    if (ImageIndex(node) == kPexalClosedImage) ReconnectNode(*this, node);
  }
}

bool TNavigatorForm::RegenerateConnectedExecution(const QString& idStudy, int execuNo) {
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e) {
      QTreeWidgetItem* node = study->child(e);
      const TStudyExecRec record = StudyExecRec(node);
      if (record.IdStudy.trimmed() != idStudy.trimmed() || record.ExecuNo != execuNo) continue;
      // One open in a window keeps its own, maybe unsaved, execution. (A node
      // connected by a save since the tree was built may still show the
      // ordinary image.)
      if (!IsClosedExecutionImage(ImageIndex(node))) return false;
      StudyTreeView->setCurrentItem(node);
      return ReconnectNode(*this, node);
    }
  }
  return false;
}

void TNavigatorForm::ListPexalConnectedExecutions(QStringList& list) const {
  list.clear();
  for (int s = 0; s < StudyTreeView->topLevelItemCount(); ++s) {
    const QTreeWidgetItem* study = StudyTreeView->topLevelItem(s);
    for (int e = 0; e < study->childCount(); ++e) {
      const QTreeWidgetItem* node = study->child(e);
      const int image = ImageIndex(node);
      if (image != kPexalOpenImage && image != kPexalClosedImage) continue;
      const TStudyExecRec record = StudyExecRec(node);
      const QString text = node->text(0);
      const QString timeline = record.PexalTimelineDate.trimmed();
      list << record.IdStudy + QLatin1Char('|') + QString::number(record.ExecuNo) + QLatin1Char('|') +
                  text.mid(text.indexOf(QLatin1Char(')')) + 1).trimmed() + QLatin1Char('|') +
                  (timeline.isEmpty() ? QStringLiteral("-") : record.PexalTimelineDate);
    }
  }
}

bool TNavigatorForm::PlaceWindowForConnection(execwindow::TExecutionForm& window, int windowCount) {
  if (windowCount != 1 || !execwindow::HistoricalConnectCommand::IsConnecting()) return false;
  StudyCommandNeighboursService()->ShowExecutionWindow(window, false);
  QWidget* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget()) ? window.parentWidget() : &window;
  frame->setGeometry(x() + 5, y() + 5, width() - 25, 300);
  window.repaint();
  return true;
}

bool TNavigatorForm::SolveWindowForConnection(execwindow::TExecutionForm& window) {
  if (!execwindow::HistoricalConnectCommand::IsConnecting()) return false;
  window.RunSolve(false);
  LastOpenedWindow = nullptr;
  StudyCommandNeighboursService()->FreeExecutionWindow(window);
  return true;
}

}  // namespace velcor::navigator

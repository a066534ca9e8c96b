/*
 * Builds the load list and the year and month tree from the historical-load tables.
 * FillHistoricalPeriodTree drives the tree: it sets the labels from the first and last day, adds
 * twelve month nodes under each recorded year, then lets MarkPeriodTreeMonths give the months with
 * readings the image of their year. One table object serves these queries in turn, so a row has to
 * be read before the next select.
 */
#include "velcor/historical/ui/historical_period_tree.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTreeWidget>

#include "platform/ui/message_service.h"
#include "velcor/core/dates_and_names.h"
#include "velcor/core/ui/tree_node_images.h"
#include "velcor/historical/historical_load_tables.h"

namespace velcor::historical {

QString HistoricalLoadItemText(const QString& loadId, const QString& name, const QString& status) {
  const QString code = status.trimmed().toUpper();
  const QString text = code == QStringLiteral("I")   ? QStringLiteral("INITIATION RUN")
                       : code == QStringLiteral("S") ? QStringLiteral("IN SERVICE")
                                                     : QStringLiteral("DISCONNECTED");
  const QString shown = name.trimmed().isEmpty() ? QStringLiteral("<no name>") : name.trimmed();
  return QLatin1Char('(') + loadId.trimmed() + QStringLiteral(") ") + shown + QStringLiteral("  [") + text +
         QLatin1Char(']');
}

void FillHistoricalLoadList(QComboBox& list, TDBBaseTablePexalHistoricalLoadInfo& info) {
  list.clear();
  list.addItem(QStringLiteral("Overall"));
  if (info.SelectAllLoads())
    for (; !info.Eof(); info.MoveBy(1))
      list.addItem(HistoricalLoadItemText(info.GetLoadId(), info.GetName(), info.GetStatus()));
  list.setCurrentIndex(0);
}

int LoadStatusItemIndex(const QString& status) {
  const QString code = status.trimmed().toUpper();
  return code == QStringLiteral("S") ? 1 : code == QStringLiteral("D") ? 2 : 0;
}

QTreeWidgetItem* AddPeriodTreeNode(QTreeWidget& tree, QTreeWidgetItem* parent, PeriodNodeKind kind,
                                   const QString& text) {
  if (kind == kYearNode) {
    auto* year = new QTreeWidgetItem(&tree, QStringList{text});
    core::SetNodeImage(year, kPeriodYearImage);
    return year;
  }
  // Here text plays no part. The months go in by calendar order, so month n is child n - 1, which
  // MarkPeriodTreeMonths relies on.
  for (int month = 1; month <= 12; ++month) {
    auto* node = new QTreeWidgetItem(parent, QStringList{core::MonthName(month)});
    core::SetNodeImage(node, kPeriodMonthImage);
  }
  return parent;
}

bool FillHistoricalPeriodTree(QTreeWidget& tree, TDBBaseTablePexalHistoricalLoadData& data, const QString& loadId,
                              QLabel& endLabel, QLabel& startLabel) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  tree.clear();
  if (!data.SelectDaysFrom(loadId, QString())) {
    // Put back before the message, or the hourglass would stay over the message box. The tree is
    // empty by now, while both labels keep their former text.
    QGuiApplication::restoreOverrideCursor();
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("NO HISTORICAL DATA FOUND! CANNOT CONTINUE..."));
    return false;
  }
  startLabel.setText(data.GetMyDateText());
  if (data.SelectDaysDescending(loadId)) endLabel.setText(data.GetMyDateText());
  // Painted at once, since the queries below hold up the event loop.
  startLabel.repaint();
  endLabel.repaint();
  if (data.SelectYears(loadId)) {
    QStringList years;
    for (; !data.Eof(); data.MoveBy(1)) years << data.GetYear();
    // The inner call returns the new year node, which the outer call takes as parent for the
    // months.
    for (const QString& year : years) AddPeriodTreeNode(tree, AddPeriodTreeNode(tree, nullptr, kYearNode, year), kMonthNodes, year);
    MarkPeriodTreeMonths(tree, data, loadId);
  }
  QGuiApplication::restoreOverrideCursor();
  return true;
}

void MarkPeriodTreeMonths(QTreeWidget& tree, TDBBaseTablePexalHistoricalLoadData& data, const QString& loadId) {
  if (!data.SelectMonths(loadId)) return;
  for (; !data.Eof(); data.MoveBy(1)) {
    const QString month = data.GetMonth();  // "MM/YYYY"
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
      QTreeWidgetItem* year = tree.topLevelItem(i);
      if (!month.contains(year->text(0))) continue;
      // "03/2004" gives index 2, the third child. A text that does not start with a number gives
      // -1, for which child() returns null.
      QTreeWidgetItem* node = year->child(month.left(2).toInt() - 1);
      if (node) {
        // takeChildren hands the day nodes over to the caller, so they are deleted here.
        qDeleteAll(node->takeChildren());
        core::SetNodeImage(node, core::NodeImage(year));
      }
      break;
    }
  }
}

}  // namespace velcor::historical

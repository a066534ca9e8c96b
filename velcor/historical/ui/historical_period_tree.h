#pragma once
// The historical-load page's list of recorded loads and its tree of the
// years and months with readings.

#include <QtCore/QString>

class QComboBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace velcor::historical {

class TDBBaseTablePexalHistoricalLoadData;
class TDBBaseTablePexalHistoricalLoadInfo;

// Images of ImageList2: a year, a month with readings and a complete day
// share one; a month without readings has the image of a day without any.
constexpr int kPeriodYearImage = 3;
constexpr int kPeriodMonthImage = 4;

// "(" LOAD_ID ") " name "  [" status text "]".
QString HistoricalLoadItemText(const QString& loadId, const QString& name, const QString& status);
// "Overall", then every load by name; "Overall" selected.
void FillHistoricalLoadList(QComboBox& list, TDBBaseTablePexalHistoricalLoadInfo& info);
// The item of "Current status of that load" for a status: 1 "S", 2 "D", else 0.
int LoadStatusItemIndex(const QString& status);

enum PeriodNodeKind { kYearNode = 0, kMonthNodes = 1 };
// A year node after the other top-level nodes, or the twelve months under a
// year node (the year node is returned then).
QTreeWidgetItem* AddPeriodTreeNode(QTreeWidget& tree, QTreeWidgetItem* parent, PeriodNodeKind kind,
                                   const QString& text);
// Refills the tree and both labels for one load (empty: all). False, with
// its message, when there is no reading at all.
bool FillHistoricalPeriodTree(QTreeWidget& tree, TDBBaseTablePexalHistoricalLoadData& data, const QString& loadId,
                              QLabel& endLabel, QLabel& startLabel);
void MarkPeriodTreeMonths(QTreeWidget& tree, TDBBaseTablePexalHistoricalLoadData& data, const QString& loadId);

}  // namespace velcor::historical

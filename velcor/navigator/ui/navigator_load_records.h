#pragma once
// What a node of the Load and Heat source trees carries: the curve's key and
// scaling factor, and for a shape node the shape's 24 steps. Other windows
// read a curve from these records instead of the tables.

#include <QMetaType>
#include <QString>
#include <array>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;

namespace velcor::navigator {

inline constexpr int kShapeSteps = 24;
// A picture shows at most this many shapes of a curve.
inline constexpr int kPortionWindow = 7;

struct TLoadRec {
  QString Key;                 // the load's or heat source's key, upper case
  float ScalingFactor = 0.0f;  // the shape's factor; a curve node: its largest
  double Peak = 0.0;
  double Durations[kShapeSteps] = {};
  double Values[kShapeSteps] = {};
};
// Heat-source trees keep the same layout.
using THeatSourceRec = TLoadRec;

// The record of a node, or null for a node that has none.
TLoadRec* LoadRecOf(const QTreeWidgetItem* node);
// Creates the node's record, or rewrites the one it has in place, so that
// pointers taken earlier stay valid.
TLoadRec& AttachRecord(QTreeWidgetItem* node);

// The first curve node holding a shape whose record key is `key` exactly.
QTreeWidgetItem* FindCurveNode(const QTreeWidget& tree, const QString& key);
// The curve's factor: that of the curve node above `node` (none = the
// selected node); 1.0 while the chooser shows "<No load change>".
float GetLoadScalingFactor(const QTreeWidget& tree, const QTreeWidgetItem* node = nullptr);
// A shape node's own values; 0 for a curve node.
float GetNodeScalingFactor(const QTreeWidgetItem* node);
double GetShapeNodeTime(const QTreeWidgetItem* node, int index);
double GetShapeNodeCurrent(const QTreeWidgetItem* node, int index);
double GetShapeNodePeak(const QTreeWidgetItem* node);

// Where the picture's seven-portion window starts once shape `selected`
// (from 0) of `count` is selected, from the start `first` it had.
int PortionWindowStart(int first, int selected, int count);

// Steps that add up to less than a day end with a step of value 0 filling it,
// in place of the first zero duration.
void CompleteShapeDurations(std::array<double, kShapeSteps>& durations, std::array<double, kShapeSteps>& values);

}  // namespace velcor::navigator

Q_DECLARE_METATYPE(std::shared_ptr<velcor::navigator::TLoadRec>)

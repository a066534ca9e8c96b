#include "velcor/navigator/ui/navigator_load_records.h"

#include <QTreeWidget>
#include <algorithm>

#include "velcor/navigator/ui/navigator_nodes.h"

namespace velcor::navigator {
namespace {


const QTreeWidgetItem* CurveNodeOf(const QTreeWidgetItem* node) {
  while (node && node->parent()) node = node->parent();
  return node;
}

const TLoadRec* ShapeRecOf(const QTreeWidgetItem* node) { return node && node->parent() ? LoadRecOf(node) : nullptr; }

}  // namespace

TLoadRec* LoadRecOf(const QTreeWidgetItem* node) {
  if (!node) return nullptr;
  return node->data(0, kRecordRole).value<std::shared_ptr<TLoadRec>>().get();
}

TLoadRec& AttachRecord(QTreeWidgetItem* node) {
  if (TLoadRec* held = LoadRecOf(node)) {
    *held = TLoadRec{};
    return *held;
  }
  auto record = std::make_shared<TLoadRec>();
  node->setData(0, kRecordRole, QVariant::fromValue(record));
  return *record;
}

QTreeWidgetItem* FindCurveNode(const QTreeWidget& tree, const QString& key) {
  for (int n = 0; n < tree.topLevelItemCount(); ++n) {
    QTreeWidgetItem* curve = tree.topLevelItem(n);
    for (int s = 0; s < curve->childCount(); ++s) {
      const TLoadRec* record = LoadRecOf(curve->child(s));
      if (record && record->Key == key) return curve;
    }
  }
  return nullptr;
}

float GetLoadScalingFactor(const QTreeWidget& tree, const QTreeWidgetItem* node) {
  if (tree.topLevelItemCount() > 0 && tree.topLevelItem(0)->text(0) == QLatin1String("<No load change>")) return 1.0f;
  const TLoadRec* record = LoadRecOf(CurveNodeOf(node ? node : tree.currentItem()));
  return record ? record->ScalingFactor : 0.0f;
}

float GetNodeScalingFactor(const QTreeWidgetItem* node) {
  const TLoadRec* record = ShapeRecOf(node);
  return record ? record->ScalingFactor : 0.0f;
}

double GetShapeNodeTime(const QTreeWidgetItem* node, int index) {
  const TLoadRec* record = ShapeRecOf(node);
  return record && index >= 0 && index < kShapeSteps ? record->Durations[index] : 0.0;
}

double GetShapeNodeCurrent(const QTreeWidgetItem* node, int index) {
  const TLoadRec* record = ShapeRecOf(node);
  return record && index >= 0 && index < kShapeSteps ? record->Values[index] : 0.0;
}

double GetShapeNodePeak(const QTreeWidgetItem* node) {
  const TLoadRec* record = ShapeRecOf(node);
  return record ? record->Peak : 0.0;
}

int PortionWindowStart(int first, int selected, int count) {
  if (count < kPortionWindow) return 0;
  if (selected > first + kPortionWindow - 1) first = selected - (kPortionWindow - 1);
  else if (selected < first) first = selected;
  return std::clamp(first, 0, count - kPortionWindow);
}

}  // namespace velcor::navigator

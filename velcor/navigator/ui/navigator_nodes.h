#pragma once
// What the navigator's tree nodes and buttons carry beside their text.

#include <QTreeWidgetItem>
#include <QVariant>
#include <QWidget>

#include "velcor/core/ui/tree_node_images.h"

namespace velcor::navigator {

// Node data: the node image, the state image, the execution record, the
// cable id of a cable node.
using core::kImageRole;
using core::kStateRole;
constexpr int kRecordRole = Qt::UserRole + 3;
constexpr int kCableIdRole = Qt::UserRole + 4;

// Button and tree tags: 99 a view-only button (or a tree its builder could
// not fill), 100 a Delete button that must stay disabled.
constexpr int kViewOnlyTag = 99;
constexpr int kKeepDeleteDisabledTag = 100;

inline int Tag(const QObject* object) { return object->property("tag").toInt(); }
inline void SetTag(QObject* object, int tag) { object->setProperty("tag", tag); }

}  // namespace velcor::navigator

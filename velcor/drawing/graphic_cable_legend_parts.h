#pragma once
// Small pieces the legend's writers share: the rectangles of a legend line
// and placeholder filling.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/core/record_layout.h"

namespace velcor::drawing {

// "3\rR" and "SS\RD": the geometry lines of three-core cables.
inline bool IsGeometryKey(const QString& key) {
  return key == QLatin1String("3\\rR") || key == QLatin1String("SS\\RD");
}

inline void PutRect(QVariantList& line, IntegerItem first, int left, int top, int right, int bottom) {
  Write(line, first, left);
  Write(line, IntegerItem{first + legend_line::RectTop}, top);
  Write(line, IntegerItem{first + legend_line::RectRight}, right);
  Write(line, IntegerItem{first + legend_line::RectBottom}, bottom);
}

// The text with the first `placeholder` replaced; `replaced` counts it.
inline QString ReplaceFirst(QString text, const QString& placeholder, const QString& value, int* replaced = nullptr) {
  const int at = text.indexOf(placeholder);
  if (at >= 0) {
    text.replace(at, placeholder.size(), value);
    if (replaced) ++*replaced;
  }
  return text;
}

}  // namespace velcor::drawing

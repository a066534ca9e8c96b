#pragma once
// The comparison of two simulation approaches of the dynamic-rating
// editions: the current report's lines and the other approach's report
// lines, paired by position, merged into one text whose data lines carry
// both values, and a legend naming the two approaches.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::network {

enum class ComparisonLayout {
  Ranking,          // rankings: "*" marks a section that differs
  OptionSix,        // transient option 6 reports
  ReverseAmpacity,  // the reverse ampacity (design) run
};

// "Rigorous approach", "Stored thermal approach" or "Continuous approach".
QString ApproachName(int method);
// "    <old approach> ( <new approach> )".
QString ComparisonLegend(int oldMethod, int newMethod);

QStringList MergeComparedReports(const QStringList& oldLines, const QStringList& newLines, ComparisonLayout layout,
                                 int oldMethod, int newMethod);

}  // namespace velcor::network

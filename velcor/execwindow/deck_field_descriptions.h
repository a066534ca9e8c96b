#pragma once
// The words under a difference in the settings file or the first four deck
// files: "          Item IX(<field>):  <text>", fields counted from 1, lines
// as counted within a record. A field without a text gives nothing after
// "):  ".

#include <QtCore/QString>

namespace velcor::execwindow {

QString DescribeSettingsItem(int field);
QString DescribeD1Item(int field, int line);
QString DescribeD2Item(int field);
// Line 9 holds what the first field of line 7 (`armourDataFlag`) says.
QString DescribeD3Item(int field, int line, int armourDataFlag);
QString DescribeD4Item(int field, int line);

}  // namespace velcor::execwindow

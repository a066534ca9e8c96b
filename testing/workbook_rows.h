#pragma once
// The rows of a workbook that sorvik wrote: its entries are stored, not
// compressed, so each sheet's XML stands in the file as written.

#include <map>
#include <string>
#include <vector>

namespace velcor::testing {

using WorkbookRow = std::vector<std::string>;  // the cells' texts by column; an empty cell is ""

// The rows of each sheet, by the sheet's name.
std::map<std::string, std::vector<WorkbookRow>> WorkbookSheetRows(const std::string& workbookBytes);

// The rows of a report sheet (part, of, quantity, value, unit, tag) whose tag is `tag`, in order.
std::vector<WorkbookRow> WorkbookRowsOfTag(const std::vector<WorkbookRow>& rows, const std::string& tag);

// A cell's number, read in the C format whatever the locale (the workbook
// stores it so); NaN when the cell holds none.
double WorkbookNumber(const std::string& cell);

}  // namespace velcor::testing

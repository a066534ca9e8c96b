// Every numbered text of the program, one line each, kept in number order.
// A module that needs a new text adds its line here.

#include "platform/ui/string_table_entries.h"

namespace platform::ui {
namespace {

constexpr StringTableEntry kStringTableTexts[] = {
    // Files
    {1247, "Open file error %d for %s"},
    {1335, "Error! File '%s' doesn't exist. Cannot copy it to file '%s'."},
    // Range checks
    {2000, "%d is out of range. Range allowed is %d to %d"},
    {2001, "%.4f is out of range. Range allowed is %.4f to %.4f"},
    {2002, "%f is too big. Maximum value allowed here is %f"},
    {2003, "%.4f is out of range. Range allowed is %.4f to %.4f %s"},
    {2004, "%.4f is out of range but accepted. Range is %.4f to %.4f %s"},
    // Month names
    {5000, "January"},
    {5001, "February"},
    {5002, "March"},
    {5003, "April"},
    {5004, "May"},
    {5005, "June"},
    {5006, "July"},
    {5007, "August"},
    {5008, "September"},
    {5009, "October"},
    {5010, "November"},
    {5011, "December"},
};

}  // namespace

std::span<const StringTableEntry> StringTableEntries() {
  return kStringTableTexts;
}

}  // namespace platform::ui

#pragma once
// The numbers of every file, deck, table, server column and command line are
// written and read in the C format ("." decimal point, no grouping). A Qt
// application object takes the user's locale for every category; each program
// calls KeepCNumbers right after making it, so that the C library's number
// conversions keep the C format while texts, collation and messages follow
// the user.

namespace platform::os {

// Sets the numeric category of the process locale to "C".
void KeepCNumbers();

}  // namespace platform::os

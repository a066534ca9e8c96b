#pragma once
// The records of "TRANS.DAT", the results that the main program's transient
// results viewer loads: one header per option and contingency, then rows whose
// fields the viewer splits at commas. Times are those of the deck (no offset).

#include <string>

namespace engines::lornw {

// "1," to "6," and the number of cables, free format.
std::string OptionHeaderRecord(int option, int cables);
std::string Option1ResultRow(int cable, double scale, double current);
std::string Option2ResultRow(int cable, double temperature);
std::string Option3ResultRow(int cable, double hours);
// Options 4 to 6: the cable number before the rows of each evaluated cable.
std::string CableNumberRecord(int cable);
std::string Option4ResultRow(double scale, double current, double temperature);
std::string Option5ResultRow(double scale, double current, double hours);
std::string Option6ResultRow(double hours, double temperature);

}  // namespace engines::lornw

#pragma once
// Small steady-state decks for tests: the control and design records of
// D1PC.TXT, the ten general-data records of one case in D4PC.TXT and the
// construction records of a cable type in D3PC.TXT.

#include <map>
#include <string>

namespace kestw_test {

// The 19 control items, 0 unless given (item -> value).
inline std::string ControlRecord(const std::map<int, int>& items) {
  std::string record;
  for (int item = 1; item <= 19; ++item) {
    auto found = items.find(item);
    record += std::to_string(found == items.end() ? 0 : found->second) + (item == 19 ? "\r\n" : ",");
  }
  return record;
}

// Flags 1..30 of one design and its extra integer; flag 4 single-core, flag 6 XLPE and flag 22
// buried unless given.
inline std::string DesignRecord(const std::map<int, int>& flags) {
  std::map<int, int> all = {{4, 1}, {6, 12}, {13, 1}, {22, 2}};
  for (auto [flag, value] : flags) all[flag] = value;
  std::string record;
  for (int flag = 1; flag <= 30; ++flag) record += std::to_string(all.count(flag) ? all[flag] : 0) + ",";
  return record + "0\r\n";
}

// Records A to J of one case with the given cable and type counts.
inline std::string GeneralDataRecords(int cables, int types, int migration = 0) {
  return std::to_string(migration) + ",5.0,0\r\n" +                        // A
         std::to_string(cables) + "," + std::to_string(types) +
         ",0.1,0.5,30,1,0,0,0.1\r\n"                                        // B
         "20.0,0.0,0.0,999.0,0.0,0.0,0\r\n"                                 // C
         "0.0,0.0,0.0,0.0\r\n"                                              // D
         "0.0,0.0,0.0,0.0,0.0\r\n"                                          // E
         "-2,0.0,0.0,0,0,1.2,2.5\r\n"                                       // F
         "-2,0.0,0.0,0,0,0.9,2.0\r\n"                                       // G
         "80.0,20.0,80.0,20.0,50.0\r\n"                                     // H
         "1.0\r\n"                                                          // I
         "0\r\n";                                                           // J
}

// Records C1 to C9 of a single-core cable type in D3PC.TXT: 240 mm2 copper,
// lead sheath, concentric wires (METLAYERS 2), no custom material.
inline std::string CableTypeRecords(const std::string& title = "TYPE 240 CU") {
  return title + "\r\n"
         "SECOND TEXT\r\n"
         "1,0.00024,0.0185,0.0195,0.0,0.0,0.0,0.0,0.0,0,0.0,0.05\r\n"  // C3
         "132000.0,0.045,0.047,0.0,0.0,0.001,0.0\r\n"                   // C4
         "0.056,0.002,0.0,0.0,0.0,0.0,0,0.0,0.0\r\n"                    // C5
         "0.065,0.004,0.0,0.0\r\n"                                      // C6
         "2\r\n"                                                        // C7
         "0.06,0.002,0.5,20\r\n"                                        // C8 wires
         "0.068,0.0,0.0\r\n";                                           // C9
}

}  // namespace kestw_test

#pragma once
// Steady-state decks of one case whose cable types are chosen record by
// record: the cable echo and the XML report are read off their output.

#include <map>
#include <string>
#include <vector>

namespace kestw_test {

// One cable type: its design flags over a lead-sheathed single-core 240 mm2
// copper XLPE cable, buried and bonded at both ends, and its D3PC.TXT records.
struct DescribedType {
  std::map<int, int> flags;
  std::string voltage = "33000.0";
  std::string insulation = "0.035,0.037,0.0,0.0,0.0,0.0";                              // C4 after the voltage
  std::string conductor = "1,0.00024,0.0185,0.0195,0.0,0.0,0.0,0.0,0.0,0,0.0,0.05";  // C3
  std::string sheath = "0.041,0.002,0.0,0.0,0.0,0.0,0,0.0,0.0";                      // C5
  std::string coverings = "0.049,0.004,0.0,0.0";                                       // C6
  std::string metallicLayers = "1\r\n0.0,0.0,0.0,0";                                   // C7 and C8
  std::string overall = "0.049,0.0,0.0";                                               // C9
  std::string materials;  // its D5PC.TXT records, each ending in CR LF
};

// Copper armour wires (70 of 2 mm on 49 mm) over a polyethylene jacket of 37
// to 45 mm and a polyethylene serving of 3 mm, without a sheath.
inline DescribedType ArmourWiredType() {
  DescribedType type;
  type.flags = {{12, 0}, {17, 4}, {19, 4}};
  type.sheath = "0.0,0.0,0.0,0.0,0.0,0.0,0,0.0,0.0";
  type.coverings = "0.045,0.004,0.0,0.003";
  type.metallicLayers = "5\r\n0.049,0.002,1.0,70";
  type.overall = "0.055,0.0,0.0";
  return type;
}

struct DescribedCable {
  int type = 1;
  double x = 0, y = 1.0;
  int circuit = 1;
  char phase = 'A';
  double fraction = 1.0;  // of the reference, written in mode 2 only
};

struct DescribedCase {
  std::map<int, int> control;  // items over IC2 = 5, IC3 = 1
  std::vector<DescribedType> types{DescribedType{}};
  std::vector<DescribedCable> cables{DescribedCable{}};
  bool metric = true;
  double rhos = 1.0, rhob = 0.0;
  double xb = 0, yb = 0, alb = 0;  // backfill or duct bank
  double powerFactor = 1.0;
};

inline std::map<std::string, std::string> DescribedDeck(const std::vector<DescribedCase>& cases) {
  std::string d1, d2, d3, d4 = std::to_string(cases.size()) + ",0\r\n", d5, d8 = "STUDY\r\n";
  int index = 0;
  for (const DescribedCase& c : cases) {
    ++index;
    std::map<int, int> control = {{2, 5}, {3, 1}};
    for (auto [item, value] : c.control) control[item] = value;
    for (int item = 1; item <= 19; ++item)
      d1 += std::to_string(control.count(item) ? control[item] : 0) + (item == 19 ? "\r\n" : ",");
    d5 += "1.0\r\n";
    for (const DescribedType& t : c.types) {
      std::map<int, int> flags = {{1, 1}, {2, 1}, {4, 1}, {6, 12}, {12, 2}, {13, 1}, {15, 4}, {22, 2}};
      for (auto [flag, value] : t.flags) flags[flag] = value;
      for (int flag = 1; flag <= 30; ++flag) d1 += std::to_string(flags.count(flag) ? flags[flag] : 0) + ",";
      d1 += "0\r\n";
      d3 += "TYPE\r\nSECOND TEXT\r\n" + t.conductor + "\r\n" + t.voltage + "," + t.insulation + "\r\n" + t.sheath +
            "\r\n" + t.coverings + "\r\n" + t.metallicLayers + "\r\n" + t.overall + "\r\n";
      d5 += t.materials;
    }
    int number = 0;
    const bool unequal = control[3] == 2;
    for (const DescribedCable& cable : c.cables)
      d2 += std::to_string(cable.circuit) + "," + cable.phase + "," + std::to_string(cable.type) + "," +
            std::to_string(cable.x) + "," + std::to_string(cable.y) + ",90.0," +
            (unequal ? std::to_string(cable.fraction) + "," : std::string()) + "1.0," + std::to_string(++number) + "\r\n";
    d4 += "0,5.0,0\r\n" + std::to_string(c.cables.size()) + "," + std::to_string(c.types.size()) +
          ",0.01,0.01,50,1,0,0,0.1\r\n"
          "20.0,0.0,0.0,999.0,0.0,0.0,0\r\n"
          "0.0,0.0,0.0,0.0\r\n" +
          std::to_string(c.xb) + "," + std::to_string(c.yb) + ",0.0," + std::to_string(c.alb) + ",0.0\r\n" +
          "-2,0.0,0.0,0,0," + std::to_string(c.rhos) + ",2.5\r\n" + "-2,0.0,0.0,0,0," + std::to_string(c.rhob) +
          ",2.0\r\n"
          "80.0,20.0,80.0,20.0,90.0\r\n" +
          std::to_string(c.powerFactor) + "\r\n0\r\n";
    d8 += "      " + std::to_string(index % 10) + "CASE " + std::to_string(index) + "\r\n0,0,0\r\n";
  }
  const std::string units = cases.empty() || cases.front().metric ? "M" : "E";
  return {{"SETTINGS.ASC", units + ",COLOR,VGA,60\r\n"}, {"D1PC.TXT", d1}, {"D2PC.TXT", d2}, {"D3PC.TXT", d3},
          {"D4PC.TXT", d4}, {"D5PC.TXT", d5}, {"D8P.TXT", d8}};
}

}  // namespace kestw_test

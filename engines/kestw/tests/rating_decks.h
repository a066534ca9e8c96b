#pragma once
// Whole steady-state decks of buried cables for the runs of kestw: one cable
// type (240 mm2 copper, XLPE, 15 kV, polyethylene jacket, no metallic layers,
// 45 mm overall; or with a 2 mm lead sheath, solidly bonded, 49 mm overall)
// and any number of cases of given cables.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestw_test {

struct RatingCable {
  int circuit = 1;
  char phase = 'A';
  double x = 0, y = 1.0;
  double limit = 90.0;     // conductor temperature; the current in mode 3
  double fraction = 1.0;   // mode 2 only
  // Short circuit: initial temperature (0: the computed one), and the final
  // temperature or the current; written only when one of them is given.
  double scStart = 0, scValue = 0;
  // Network-study fields: cable number, network field, design temperature, extra value.
  int id = 0, tag = 0;
  double designTemperature = 0, extra = 0;
  int type = 1;  // 2: the case's second type (RatingCase::secondTypeArea)
  int outerLayer = 0;  // temperature option: the limit is that of an outer layer (1: the screen)
  bool HasTail() const {
    return scStart != 0 || scValue != 0 || id != 0 || tag != 0 || designTemperature != 0 || extra != 0 || outerLayer != 0;
  }
};

struct RatingCase {
  int mode = 1;
  int printLevel = 5;
  std::vector<RatingCable> cables;
  double xb = 0, yb = 0, alb = 0;  // backfill or duct bank
  double rhos = 1.0, rhob = 1.0;
  int maxIterations = 50;
  bool leadSheath = false;
  std::string voltage = "15000.0";    // V, of the cable type, as the deck gives it
  int migration = 0;                  // MIGFLAG
  double airTemperature = 999.0;      // AIRTEMP; 999 isothermal surface
  double criticalTemperature = 90.0;  // TCRIT
  double drySoil = 2.5;               // RHDX
  double temperatureStep = 5.0;       // of RESTNCE.DAT
  double ductInner = 0, ductOuter = 0;  // m, of the type's duct
  std::map<int, int> controlItems;    // further control items
  std::map<int, int> designFlags;     // design flags in place of the type's own
  int shortCircuitKind = 0;           // SCKIND
  double shortCircuitTime = 0.1;      // SCTIME, s
  int multibank = 0;                  // MULTIBANK: 1 takes T4 from the finite-element library
  std::string heatSource = "0.0,0.0,0.0,0.0";  // SPX, SPY, SPD, SPT of the external heat source
  double secondTypeArea = 0;  // m2: a second type, the first with this conductor area (0: none)
};

// A flat circuit of three cables 0.2 m apart, 1 m deep, in soil of 1 K.m/W.
inline RatingCase FlatCircuit() {
  RatingCase c;
  c.cables = {{1, 'A', -0.2, 1.0}, {1, 'B', 0.0, 1.0}, {1, 'C', 0.2, 1.0}};
  return c;
}

// A deck file with its first `from` made `to`; a deck without it is a fault of the test.
inline void ReplaceInDeck(std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at == std::string::npos) throw std::invalid_argument("the deck holds no " + from);
  text.replace(at, from.size(), to);
}

inline std::string DeckNumber(double v) {
  std::string text = std::to_string(v);
  return text;
}

inline std::map<std::string, std::string> RatingDeck(const std::vector<RatingCase>& cases) {
  std::string d1, d2, d3, d4 = std::to_string(cases.size()) + ",0\r\n", d5, d8 = "STUDY\r\n";
  int index = 0;
  for (const RatingCase& c : cases) {
    ++index;
    std::string control;
    for (int item = 1; item <= 19; ++item) {
      int value = item == 2 ? c.printLevel : item == 3 ? c.mode : 0;
      if (c.controlItems.count(item)) value = c.controlItems.at(item);
      control += std::to_string(value) + (item == 19 ? "\r\n" : ",");
    }
    std::string design;
    for (int flag = 1; flag <= 30; ++flag) {
      std::map<int, int> flags = {{1, 1}, {2, 1}, {4, 1},  {6, 12},
                                  {12, c.leadSheath ? 2 : 0}, {13, 1}, {15, 4}, {22, 2}};
      for (auto [given, value] : c.designFlags) flags[given] = value;
      design += std::to_string(flags.count(flag) ? flags.at(flag) : 0) + ",";
    }
    const int types = c.secondTypeArea > 0 ? 2 : 1;
    d1 += control + design + "0\r\n";
    if (types == 2) d1 += design + "0\r\n";
    int number = 0;
    for (const RatingCable& cable : c.cables) {
      ++number;
      d2 += std::to_string(cable.circuit) + "," + cable.phase + "," + std::to_string(cable.type) + "," + DeckNumber(cable.x) + "," +
            DeckNumber(cable.y) + "," + DeckNumber(cable.limit) + "," +
            (c.mode == 2 ? DeckNumber(cable.fraction) + "," : std::string()) + "1.0," + std::to_string(number) +
            (cable.HasTail() ? "," + std::to_string(cable.id) + "," + std::to_string(cable.tag) + "," +
                                   DeckNumber(cable.designTemperature) + "," + DeckNumber(cable.extra) + "," +
                                   DeckNumber(cable.scStart) + "," + DeckNumber(cable.scValue) +
                                   (cable.outerLayer != 0 ? ",0.0,0.0," + std::to_string(cable.outerLayer) : std::string())
                             : std::string()) +
            "\r\n";
    }
    for (int type = 1; type <= types; ++type) {
      const std::string area = type == 1 ? std::string("0.00024") : DeckNumber(c.secondTypeArea);
      d3 += "TYPE 240 CU XLPE\r\nSECOND TEXT\r\n"
            "1," + area + ",0.0185,0.0195,0.0,0.0,0.0,0.0,0.0,0,0.0,0.05\r\n" +
            c.voltage + ",0.035,0.037,0.0,0.0,0.0,0.0\r\n"
            + std::string(c.leadSheath ? "0.041,0.002,0.0,0.0,0.0,0.0,0,0.0,0.0\r\n"
                                         "0.049,0.004,0.0,0.0\r\n"
                                       : "0.0,0.0,0.0,0.0,0.0,0.0,0,0.0,0.0\r\n"
                                         "0.045,0.004,0.0,0.0\r\n") +
            "1\r\n"
            "0.0,0.0,0.0,0\r\n" +
            (c.leadSheath ? "0.049," : "0.045,") +
            (c.ductOuter > 0 ? DeckNumber(c.ductInner) + "," + DeckNumber(c.ductOuter) : std::string("0.0,0.0")) + "\r\n";
    }
    d4 += std::to_string(c.migration) + "," + DeckNumber(c.temperatureStep) + ",0\r\n" + std::to_string(c.cables.size()) + "," + std::to_string(types) + ",0.01,0.01," + std::to_string(c.maxIterations) +
          ",1," + std::to_string(c.multibank) + "," + std::to_string(c.shortCircuitKind) + "," + DeckNumber(c.shortCircuitTime) + "\r\n"
          "20.0,0.0,0.0," + DeckNumber(c.airTemperature) + ",0.0,0.0,0\r\n" +
          c.heatSource + "\r\n" +
          DeckNumber(c.xb) + "," + DeckNumber(c.yb) + ",0.0," + DeckNumber(c.alb) + ",0.0\r\n" +
          "-2,0.0,0.0,0,0," + DeckNumber(c.rhos) + "," + DeckNumber(c.drySoil) + "\r\n" + "-2,0.0,0.0,0,0," + DeckNumber(c.rhob) +
          ",2.0\r\n"
          "80.0,20.0,80.0,20.0," + DeckNumber(c.criticalTemperature) + "\r\n"
          "1.0\r\n"
          "0\r\n";
    d5 += "1.0\r\n";
    d8 += "      " + std::to_string(index % 10) + "CASE " + std::to_string(index) + "\r\n0,0,0\r\n";
  }
  return {{"SETTINGS.ASC", "M,COLOR,VGA,60\r\n"}, {"D1PC.TXT", d1}, {"D2PC.TXT", d2}, {"D3PC.TXT", d3},
          {"D4PC.TXT", d4},       {"D5PC.TXT", d5},                   {"D8P.TXT", d8}};
}

}  // namespace kestw_test

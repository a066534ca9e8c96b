#pragma once
// A transient case set up in-process for the core and the searches: cables
// 0.2 m apart at 1 m depth in soil of 1 K.m/W at 20 degC, their load curves
// and an optional resistance table; the run reads them on its first call.

#include <array>
#include <string>
#include <vector>

#include "engines/lornw/tests/transient_test_folder.h"
#include "engines/lornw/transient_temperature.h"

class TransientCoreTest : public TransientFolderTest {
 public:
  // "1": the 2000-hour step; "A": constant; "OFF": 100 h on, then off.
  static std::string Curves() {
    return "1         Step load lasting 2000 hours\r\n 1\r\n 1\r\n 1.0 2000.\r\n 1\r\n 1\r\n"
           "A         Constant\r\n 1\r\n 1\r\n 1.0 24.\r\n 1\r\n 1\r\n"
           "OFF       On, then off\r\n 2\r\n 1\r\n 1.0 100.\r\n 1\r\n 0.0 50000.\r\n 2\r\n 1 2\r\n";
  }
  // Cable records with T1 0.4, T2 0.2, T3 0.1 K.m/W, no loss factors.
  static std::string BaseData(int cables) {
    std::string text = " " + std::to_string(cables) + "\r\n 1.0 0.0 0.0 0.0 0.0 20.0\r\n 0.0\r\n";
    for (int c = 0; c < cables; ++c)
      text += " 1 2.0E-5 0.0 0.0 0.0 0.4 0.2 0.1 1000. 900. 800. 700. 0.05 " + std::to_string(0.2 * c) +
              " 1.0 0.0\r\n";
    return text;
  }
  // Resistance rising by 20 % from 20 to 120 degC.
  static std::string Resistances(int cables) {
    std::string text = " 2\r\n";
    for (int c = 0; c < cables; ++c) text += " 20. 2.0E-5 0.0 0.0\r\n 120. 2.4E-5 0.0 0.0\r\n";
    return text;
  }

 protected:
  void SetUpCase(int cables, const std::string& curve, const std::string& resistances = " 0\r\n",
                 const std::string& curves = Curves()) {
    folder_.Write(engines::lornw::kLoadCurveFile, curves);
    OpenInput(engines::lornw::unit::kBaseData, engines::lornw::kBaseDataFile, BaseData(cables));
    OpenInput(engines::lornw::unit::kResistances, engines::lornw::kResistancesFile,
              resistances == "table" ? Resistances(cables) : resistances);
    Open(engines::lornw::unit::kTemperatureRows, engines::lornw::kTemperatureRowsFile,
         engines::common::OpenStatus::Replaced);
    run.CASE_INDEX = 1;
    run.CASE.SizeEntries(cables);
    run.CASE.CORE_OPTION = 1;
    run.LOAD_SCALE_WEIGHT = 1.0;
    std::string id = curve;
    id.resize(10, ' ');
    for (int j = 0; j < cables; ++j) {
      run.CASE.LOAD_CURVE_ID[static_cast<size_t>(j)] = id;
      run.CASE.SCALE_AS_READ[static_cast<size_t>(j)] = 1.0;
      run.CASE.INITIAL_SCALE_FACTOR[static_cast<size_t>(j)] = 1.0;
      run.CASE.TARGET_TEMPERATURE[static_cast<size_t>(j)] = 60.0;
    }
    core.scaleFactors.assign(static_cast<size_t>(cables), 1.0);
    core.ratingFlags.assign(static_cast<size_t>(cables), 1);
    core.baseCurrents.assign(static_cast<size_t>(cables), 1000.0);
  }

  std::array<double, 4> At(double hours, int k = 1, double scale = 1.0) {
    std::array<double, 4> result{-1.0, -1.0, -1.0, -1.0};
    engines::lornw::TRANSIENT_TEMPERATURE_RISE(run, scale, result, core, k, hours, hours, 1.0);
    return result;
  }

  engines::lornw::CoreArguments& core = run.CASE.CORE_ARGUMENTS;
};

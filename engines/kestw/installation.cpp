#include "engines/kestw/installation.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation_echo.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/status_records.h"

namespace engines::kestw {

PerCable<int> CCT_NO{};
PerCable<int> PHASE_CODE{};
PerCable<std::string> PHASE_ID{};
PerCable<int> CABLE_TYPE{};
PerCable<double> XL{};
PerCable<double> YL{};
PerCable<double> COND_TEMP{};
PerCable<double> COND_CURRENT{};
PerCable<double> GIVEN_CURRENT{};
PerCable<double> REF_FRACTION{};
PerCable<double> LOAD_FACTOR{};
PerCable<std::string> LOAD_CURVE_ID{};
PerCable<int> DUCT_NO{};
PerCable<int> CABLE_ID{};
PerCable<int> CABLE_TAG{};
PerCable<double> MAX_DESIGN_TEMP{};
PerCable<double> EXTRA_VALUE{};
PerCable<double> SC_START_TEMP{};
PerCable<double> SC_VALUE{};
PerCable<double> PEAK_HOURS{};
PerCable<double> OFFPEAK_RATIO{};
PerCable<int> TEMP_OPTION{};
PerCable<int> PHASE_NUMBER{};

double MAX_DESIGN_TEMP_GIVEN = 0.0;
std::array<int, kMaxDucts + 1> DUCT_CABLE_COUNT{};
int NCIRC = 1;
std::array<int, kMaxCircuits + 1> CIRCUIT_CABLE_COUNT{};
std::array<int, kMaxCircuits + 1> PIPE_COUNT{};
std::array<PipeCentre, kMaxCircuits + 1> PIPE_CENTRE{};
std::array<std::array<PipeCentre, 4>, kMaxCircuits + 1> PHASE_PIPE_CENTRE{};

namespace {

constexpr int kIntegerWidth = 12;
constexpr int kRealWidth = 15;
constexpr int kRealDecimals = 7;
constexpr int kPhaseIdWidth = 3;

enum class InstallationFieldKind { Integer, Hexadecimal, Real };

struct InstallationField {
  InstallationFieldKind kind;
  PerCable<int>* integers;
  PerCable<double>* reals;
};

InstallationField IntegerField(PerCable<int>& values) { return {InstallationFieldKind::Integer, &values, nullptr}; }
InstallationField RealField(PerCable<double>& values) { return {InstallationFieldKind::Real, nullptr, &values}; }

// The fields of one record in the order of the mode; the unequal mode puts the
// fraction of the reference after the temperature.
std::vector<InstallationField> FieldsOfMode(int mode) {
  std::vector<InstallationField> fields = {IntegerField(CCT_NO),
                                           {InstallationFieldKind::Hexadecimal, &PHASE_CODE, nullptr},
                                           IntegerField(CABLE_TYPE),
                                           RealField(XL),
                                           RealField(YL)};
  if (mode == kCurrentMode) {
    fields.push_back(RealField(COND_CURRENT));
  } else {
    fields.push_back(RealField(COND_TEMP));
    if (mode == kUnequalMode) fields.push_back(RealField(REF_FRACTION));
  }
  for (auto field : {RealField(LOAD_FACTOR), IntegerField(DUCT_NO), IntegerField(CABLE_ID), IntegerField(CABLE_TAG),
                     RealField(MAX_DESIGN_TEMP), RealField(EXTRA_VALUE), RealField(SC_START_TEMP), RealField(SC_VALUE),
                     RealField(PEAK_HOURS), RealField(OFFPEAK_RATIO), IntegerField(TEMP_OPTION)})
    fields.push_back(field);
  return fields;
}

std::string HexDigits(int value) {
  static const char kDigits[] = "0123456789ABCDEF";
  unsigned magnitude = static_cast<unsigned>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), kDigits[magnitude % 16]);
    magnitude /= 16;
  } while (magnitude != 0);
  return digits;
}

// The phase as the engine prints it: hexadecimal digits, left-aligned in three characters.
std::string PhaseIdOf(int phaseCode) {
  std::string digits = HexDigits(phaseCode);
  if (digits.size() > kPhaseIdWidth) return std::string(kPhaseIdWidth, '*');
  return common::FormatText(digits, kPhaseIdWidth);
}

[[noreturn]] void StopOnInstallationRecord(const common::Channel& channel, int cable, const std::string& what) {
  common::StopOnFileError(channel.Unit(), channel.Path(), "cable " + std::to_string(cable) + ": " + what);
}

void ReadCableRecord(common::Channel& channel, int cable, const std::vector<InstallationField>& fields) {
  std::string record;
  if (!channel.ReadRecord(record)) StopOnInstallationRecord(channel, cable, "end of file during read");
  common::FieldReader reader(std::move(record));
  const auto index = static_cast<size_t>(cable);
  for (size_t f = 0; f < fields.size(); ++f) {
    const InstallationField& field = fields[f];
    common::ReadStatus status = common::ReadStatus::Ok;
    switch (field.kind) {
      case InstallationFieldKind::Integer:
        status = reader.I((*field.integers)[index], kIntegerWidth);
        break;
      case InstallationFieldKind::Hexadecimal:
        status = reader.Z((*field.integers)[index], kIntegerWidth);
        break;
      case InstallationFieldKind::Real:
        status = reader.F((*field.reals)[index], kRealWidth, kRealDecimals);
        break;
    }
    if (status != common::ReadStatus::Ok)
      StopOnInstallationRecord(channel, cable, "invalid value in field " + std::to_string(f + 1));
  }
}

void RefuseInstallationNumber(const common::Channel& channel, int cable, const char* what, int value, int last) {
  if (value < 1 || value > last)
    StopOnInstallationRecord(channel, cable,
                             std::string(what) + " " + std::to_string(value) + " outside 1.." + std::to_string(last));
}

// Circuit, duct and type numbers index the engine's tables: refused before any use.
void CheckTableNumbers(const common::Channel& channel, int cable) {
  const auto index = static_cast<size_t>(cable);
  RefuseInstallationNumber(channel, cable, "circuit number", CCT_NO[index], kMaxCircuits);
  RefuseInstallationNumber(channel, cable, "duct number", DUCT_NO[index], kMaxDucts);
  RefuseInstallationNumber(channel, cable, "cable type", CABLE_TYPE[index], CaseGeneralData.NTYPES);
}

std::string InstallationCopyRecord(int cable, const std::vector<InstallationField>& fields) {
  const auto index = static_cast<size_t>(cable);
  common::FormattedRecord record;
  for (const InstallationField& field : fields) {
    switch (field.kind) {
      case InstallationFieldKind::Integer:
        record.I((*field.integers)[index], kIntegerWidth);
        break;
      case InstallationFieldKind::Hexadecimal: {
        std::string digits = HexDigits((*field.integers)[index]);
        record.X(kIntegerWidth - static_cast<int>(digits.size())).Text(digits);
        break;
      }
      case InstallationFieldKind::Real:
        record.F((*field.reals)[index], kRealWidth, kRealDecimals);
        break;
    }
  }
  return record.Str();
}

void ReportInvalidMode() {
  common::WriteRecord(REPORT_UNIT, "");
  common::WriteRecord(REPORT_UNIT, "");
  common::WriteRecord(REPORT_UNIT, "FLAG IX(3) DOES NOT CORRESPOND TO A CALCULATION OPTION");
}

// 1, 2, 3 for the phase texts "A", "B", "C" (either case); 0 for any other.
int PhaseIndexOf(const std::string& phaseId) {
  std::string trimmed = phaseId.substr(0, phaseId.find_last_not_of(' ') + 1);
  if (trimmed.size() != 1) return 0;
  int letter = std::toupper(static_cast<unsigned char>(trimmed[0]));
  return letter >= 'A' && letter <= 'C' ? letter - 'A' + 1 : 0;
}

void DerivePipes() {
  for (int i = 1; i <= CaseGeneralData.NCAB; ++i) {
    const auto cable = static_cast<size_t>(i);
    const auto circuit = static_cast<size_t>(CCT_NO[cable]);
    const int type = CABLE_TYPE[cable];
    const auto& flags = FlagsOfType(type);
    PIPE_COUNT[circuit] = 0;
    if (!(flags[23] == -21 || flags[23] == 111 || IsPipeTypeCable(type))) continue;
    bool onePipe = flags[4] >= 2 || (flags[4] == 1 && CIRCUIT_CABLE_COUNT[circuit] == 1);
    PipeCentre centre{XL[cable], YL[cable]};
    if (onePipe) {
      PIPE_COUNT[circuit] = 1;
      PIPE_CENTRE[circuit] = centre;
      continue;
    }
    PIPE_COUNT[circuit] = 3;
    if (int phase = PhaseIndexOf(PHASE_ID[cable]); phase != 0)
      PHASE_PIPE_CENTRE[circuit][static_cast<size_t>(phase)] = centre;
  }
}

}  // namespace

void DERIVE_INSTALLATION_TABLES() {
  const int ncab = CaseGeneralData.NCAB;
  const bool networkSolved = CONTROL_FLAGS[13] == 1;

  MAX_DESIGN_TEMP_GIVEN = 0.0;
  for (int i = 1; i <= ncab; ++i)
    if (MAX_DESIGN_TEMP[static_cast<size_t>(i)] != 0.0) MAX_DESIGN_TEMP_GIVEN = 1.0;

  // Every duct is cleared, not only the first NCAB: duct numbers run to 400.
  DUCT_CABLE_COUNT.fill(0);
  for (int i = 1; i <= ncab; ++i) {
    const int type = CABLE_TYPE[static_cast<size_t>(i)];
    int& count = DUCT_CABLE_COUNT[static_cast<size_t>(DUCT_NO[static_cast<size_t>(i)])];
    // A pipe or a duct of touching single cores holds one three-phase group.
    if (!networkSolved && (IsPipeTypeCable(type) || SharesOneDuct(type)))
      count = 3;
    else
      ++count;
  }

  for (int i = 1; i <= ncab; ++i) {
    const auto cable = static_cast<size_t>(i);
    if (FlagsOfType(CABLE_TYPE[cable])[13] != 2) continue;
    int phase = PhaseIndexOf(PHASE_ID[cable]);
    PHASE_NUMBER[cable] = phase == 1 || phase == 2 ? phase : 3;
  }

  NCIRC = 1;
  for (int i = 1; i <= ncab; ++i) NCIRC = std::max(NCIRC, CCT_NO[static_cast<size_t>(i)]);
  std::fill(CIRCUIT_CABLE_COUNT.begin(), CIRCUIT_CABLE_COUNT.begin() + NCIRC + 1, 0);
  for (int i = 1; i <= ncab; ++i) ++CIRCUIT_CABLE_COUNT[static_cast<size_t>(CCT_NO[static_cast<size_t>(i)])];

  DerivePipes();

  // Single-core cables in one duct or pipe count as one group of phase A.
  if (!networkSolved && CONTROL_FLAGS[5] == 0 && CaseGeneralData.MULTIBANK != 1)
    for (int i = 1; i <= ncab; ++i) {
      const auto cable = static_cast<size_t>(i);
      if (HasDuct(CABLE_TYPE[cable]) && IsTouchingSingleCore(CABLE_TYPE[cable])) PHASE_ID[cable] = "A  ";
    }
}

int READ_INSTALLATION(int mode, int printFlag) {
  if (mode < kTemperatureMode || mode > kCurrentMode) {
    // An error, not a quiet end: the main program would take a quiet end for success without results.
    ReportInvalidMode();
    return ReportErrorCode(kCalculationModeInvalid);
  }

  const bool firstPass = PASSFLAG == 0;
  common::Channel& source = common::ChannelOf(firstPass ? unit::kInstallation : unit::kInstallationCopy);
  const bool writeCopy = firstPass && !InNetworkStudy();
  const std::vector<InstallationField> fields = FieldsOfMode(mode);
  const int ncab = CaseGeneralData.NCAB;
  for (int i = 1; i <= ncab; ++i) {
    ReadCableRecord(source, i, fields);
    CheckTableNumbers(source, i);
    PHASE_ID[static_cast<size_t>(i)] = PhaseIdOf(PHASE_CODE[static_cast<size_t>(i)]);
    if (writeCopy) common::WriteRecord(unit::kInstallationCopy, InstallationCopyRecord(i, fields));
  }
  if (mode == kCurrentMode)
    for (int i = 1; i <= ncab; ++i) GIVEN_CURRENT[static_cast<size_t>(i)] = COND_CURRENT[static_cast<size_t>(i)];
  FIRST_CABLE_TAG = CABLE_TAG[1];

  // The temperature mode prints its echo on the first pass only.
  bool echoThisPass = mode != kTemperatureMode || firstPass;
  if (CONTROL_FLAGS[2] < 10 && printFlag > 0 && !InNetworkStudy() && echoThisPass) PRINT_INSTALLATION_ECHO(mode);

  DERIVE_INSTALLATION_TABLES();
  return 0;
}

void ResetInstallation() {
  for (auto* values : {&CCT_NO, &PHASE_CODE, &CABLE_TYPE, &DUCT_NO, &CABLE_ID, &CABLE_TAG, &TEMP_OPTION, &PHASE_NUMBER})
    values->fill(0);
  for (auto* values : {&XL, &YL, &COND_TEMP, &COND_CURRENT, &GIVEN_CURRENT, &REF_FRACTION, &LOAD_FACTOR,
                       &MAX_DESIGN_TEMP, &EXTRA_VALUE, &SC_START_TEMP, &SC_VALUE, &PEAK_HOURS, &OFFPEAK_RATIO})
    values->fill(0.0);
  PHASE_ID.fill(std::string(kPhaseIdWidth, ' '));
  LOAD_CURVE_ID.fill(std::string(10, ' '));
  FIRST_CABLE_TAG = 0;
  MAX_DESIGN_TEMP_GIVEN = 0.0;
  DUCT_CABLE_COUNT.fill(0);
  NCIRC = 1;
  CIRCUIT_CABLE_COUNT.fill(0);
  PIPE_COUNT.fill(0);
  PIPE_CENTRE.fill(PipeCentre{});
  PHASE_PIPE_CENTRE.fill({});
}

}  // namespace engines::kestw

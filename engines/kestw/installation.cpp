/*
 * Loads the cables of a case into per-cable arrays and derives the duct, phase, circuit and pipe
 * tables from them. The first pass reads fixed-width records and may write a free-form copy; a
 * later pass reads that copy. One field list per mode drives both readers and the copy writer,
 * which keeps their field order the same. Table numbers are checked as each record is read,
 * because the derivation uses them as indexes without further tests.
 */
#include "engines/kestw/installation.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation_echo.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/scratch_line.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {



namespace {

// Widths in characters of the fixed fields, taken one after another, so a changed width shifts
// every field behind it. A temperature-mode record has 7 integer or hexadecimal fields and 10
// reals: 7 x 12 + 10 x 15 = 234 characters.
constexpr int kIntegerWidth = 12;
constexpr int kRealWidth = 15;
constexpr int kRealDecimals = 7;
constexpr int kPhaseIdWidth = 3;

enum class InstallationFieldKind { Integer, Hexadecimal, Real };

// One field of a record, pointing at the run's array for it, so that reading stores straight into
// the run. Exactly one pointer is set: reals for Real, integers for the other two kinds. The run
// must outlive the list.
struct InstallationField {
  InstallationFieldKind kind;
  PerCable<int>* integers;
  PerCable<double>* reals;
};

InstallationField IntegerField(PerCable<int>& values) { return {InstallationFieldKind::Integer, &values, nullptr}; }
InstallationField RealField(PerCable<double>& values) { return {InstallationFieldKind::Real, nullptr, &values}; }

// The fields of one record in the order of the mode; the unequal mode puts the
// fraction of the reference after the temperature.
std::vector<InstallationField> FieldsOfMode(SteadyStateRun& run, int mode) {
  std::vector<InstallationField> fields = {IntegerField(run.CCT_NO),
                                           {InstallationFieldKind::Hexadecimal, &run.PHASE_CODE, nullptr},
                                           IntegerField(run.CABLE_TYPE),
                                           RealField(run.XL),
                                           RealField(run.YL)};
  // The sixth field is a current in the current mode and a temperature otherwise; the array that
  // is not listed keeps what it held.
  if (mode == kCurrentMode) {
    fields.push_back(RealField(run.COND_CURRENT));
  } else {
    fields.push_back(RealField(run.COND_TEMP));
    if (mode == kUnequalMode) fields.push_back(RealField(run.REF_FRACTION));
  }
  for (auto field : {RealField(run.LOAD_FACTOR), IntegerField(run.DUCT_NO), IntegerField(run.CABLE_ID), IntegerField(run.CABLE_TAG),
                     RealField(run.MAX_DESIGN_TEMP), RealField(run.EXTRA_VALUE), RealField(run.SC_START_TEMP), RealField(run.SC_VALUE),
                     RealField(run.PEAK_HOURS), RealField(run.OFFPEAK_RATIO), IntegerField(run.TEMP_OPTION)})
    fields.push_back(field);
  return fields;
}

std::string HexDigits(int value) {
  static const char kDigits[] = "0123456789ABCDEF";
  unsigned magnitude = static_cast<unsigned>(value);
  std::string digits;
  // The loop runs at least once, so 0 gives "0". The value is taken as unsigned: 10 gives "A", 171
  // gives "AB", and a negative code gives a long string that PhaseIdOf turns into asterisks.
  do {
    digits.insert(digits.begin(), kDigits[magnitude % 16]);
    magnitude /= 16;
  } while (magnitude != 0);
  return digits;
}

// The phase as the engine prints it: hexadecimal digits, left-aligned in three characters.
std::string PhaseIdOf(int phaseCode) {
  std::string digits = HexDigits(phaseCode);
  // Asterisks mark a code too long for the field; PhaseIndexOf then takes it as no phase.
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
        // The phase letter is itself a hexadecimal digit: "A" is stored as 10, "C" as 12.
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

// Returns only for a number within 1 to last, both included. With four cable types, type 5 stops
// the run, and so does 0.
void RefuseInstallationNumber(const common::Channel& channel, int cable, const char* what, int value, int last) {
  if (value < 1 || value > last)
    StopOnInstallationRecord(channel, cable,
                             std::string(what) + " " + std::to_string(value) + " outside 1.." + std::to_string(last));
}

// Circuit, duct and type numbers index the engine's tables: refused before any use.
void CheckTableNumbers(SteadyStateRun& run, const common::Channel& channel, int cable) {
  const auto index = static_cast<size_t>(cable);
  RefuseInstallationNumber(channel, cable, "circuit number", run.CCT_NO[index], kMaxCircuits);
  // Checked for cables without a duct as well, since the duct count is indexed by this number for
  // every cable.
  RefuseInstallationNumber(channel, cable, "duct number", run.DUCT_NO[index], kMaxDucts);
  RefuseInstallationNumber(channel, cable, "cable type", run.CABLE_TYPE[index], run.CaseGeneralData.NTYPES);
}

// The copy is free-form: its reals must read back exactly, which a fixed
// field cannot hold. Its text is made only should the dry-out pass read it.
void WriteInstallationCopyRecord(int cable, const std::vector<InstallationField>& fields) {
  const auto index = static_cast<size_t>(cable);
  struct Value {
    bool real;
    double value;  // an integer's value is exact in a double
  };
  // The values are taken now, because the text may be made later: changes to the run's arrays
  // after this point do not reach the copy.
  std::vector<Value> values;
  values.reserve(fields.size());
  for (const InstallationField& field : fields) {
    const bool real = field.kind == InstallationFieldKind::Real;
    values.push_back({real, real ? (*field.reals)[index] : (*field.integers)[index]});
  }
  common::WriteDeferredRecord(unit::kInstallationCopy, [values = std::move(values)](std::string& out) {
    ScratchLine line;
    for (const Value& v : values) {
      if (v.real) line << v.value;
      else line << static_cast<int>(v.value);
    }
    out += line.Str();
  });
}

// Counterpart of WriteInstallationCopyRecord: the same field list in the same order, with the
// phase code read as an ordinary integer and not as hexadecimal.
void ReadCopyRecord(common::Channel& channel, int cable, const std::vector<InstallationField>& fields) {
  std::string record;
  if (!channel.ReadRecord(record)) StopOnInstallationRecord(channel, cable, "end of file during read");
  common::TextRecord text(record);
  common::ListReader reader(text);
  const auto index = static_cast<size_t>(cable);
  for (size_t f = 0; f < fields.size(); ++f) {
    const InstallationField& field = fields[f];
    const common::ReadStatus status =
        field.kind == InstallationFieldKind::Real ? reader.Read((*field.reals)[index]) : reader.Read((*field.integers)[index]);
    if (status != common::ReadStatus::Ok)
      StopOnInstallationRecord(channel, cable, "invalid value in field " + std::to_string(f + 1));
  }
}

void ReportInvalidMode(SteadyStateRun& run) {
  common::WriteRecord(run.REPORT_UNIT, "");
  common::WriteRecord(run.REPORT_UNIT, "");
  common::WriteRecord(run.REPORT_UNIT, "FLAG IX(3) DOES NOT CORRESPOND TO A CALCULATION OPTION");
}

// 1, 2, 3 for the phase texts "A", "B", "C" (either case); 0 for any other.
int PhaseIndexOf(const std::string& phaseId) {
  // For an all-blank text the search returns npos, and npos + 1 wraps to 0, which leaves an empty
  // string and so the result 0.
  std::string trimmed = phaseId.substr(0, phaseId.find_last_not_of(' ') + 1);
  if (trimmed.size() != 1) return 0;
  int letter = std::toupper(static_cast<unsigned char>(trimmed[0]));
  return letter >= 'A' && letter <= 'C' ? letter - 'A' + 1 : 0;
}

// Walks the cables but writes per circuit, so the last cable of a circuit settles its pipe count.
// It needs the circuit cable counts and the phase letters as read. A count of 0 leaves earlier
// centres in place, so the count has to be looked at before a centre.
void DerivePipes(SteadyStateRun& run) {
  for (int i = 1; i <= run.CaseGeneralData.NCAB; ++i) {
    const auto cable = static_cast<size_t>(i);
    const auto circuit = static_cast<size_t>(run.CCT_NO[cable]);
    const int type = run.CABLE_TYPE[cable];
    const auto& flags = FlagsOfType(run, type);
    run.PIPE_COUNT[circuit] = 0;
    if (!(flags[kFlagDuct] == -21 || flags[kFlagDuct] == 111 || IsPipeTypeCable(run, type))) continue;
    // Core arrangement 1 depends on the circuit: a lone cable has one pipe around it, while three
    // cables give three pipes, each centred on the cable of its phase.
    bool onePipe = flags[kFlagCoreArrangement] >= 2 || (flags[kFlagCoreArrangement] == 1 && run.CIRCUIT_CABLE_COUNT[circuit] == 1);
    PipeCentre centre{run.XL[cable], run.YL[cable]};
    if (onePipe) {
      run.PIPE_COUNT[circuit] = 1;
      run.PIPE_CENTRE[circuit] = centre;
      continue;
    }
    run.PIPE_COUNT[circuit] = 3;
    // A cable whose phase is not A, B or C sets no centre.
    if (int phase = PhaseIndexOf(run.PHASE_ID[cable]); phase != 0)
      run.PHASE_PIPE_CENTRE[circuit][static_cast<size_t>(phase)] = centre;
  }
}

}  // namespace

void DERIVE_INSTALLATION_TABLES(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;

  run.MAX_DESIGN_TEMP_GIVEN = 0.0;
  for (int i = 1; i <= ncab; ++i)
    if (run.MAX_DESIGN_TEMP[static_cast<size_t>(i)] != 0.0) run.MAX_DESIGN_TEMP_GIVEN = 1.0;

  // Every duct is cleared, not only the first NCAB: duct numbers run to 400.
  run.DUCT_CABLE_COUNT.Reset();
  // The group count is assigned, not added: a touching group entered as one cable or as three
  // gives 3 either way. With the metallic network solved, each cable counts for itself.
  for (int i = 1; i <= ncab; ++i) {
    const int type = run.CABLE_TYPE[static_cast<size_t>(i)];
    int& count = run.DUCT_CABLE_COUNT[static_cast<size_t>(run.DUCT_NO[static_cast<size_t>(i)])];
    // A pipe or a duct of touching single cores holds one three-phase group.
    if (!networkSolved && (IsPipeTypeCable(run, type) || SharesOneDuct(run, type)))
      count = 3;
    else
      ++count;
  }

  // Only types with bonding 2 get a number here; other cables keep the one they had. Phase C and
  // unknown phases both become 3.
  for (int i = 1; i <= ncab; ++i) {
    const auto cable = static_cast<size_t>(i);
    if (FlagsOfType(run, run.CABLE_TYPE[cable])[kFlagBonding] != 2) continue;
    int phase = PhaseIndexOf(run.PHASE_ID[cable]);
    run.PHASE_NUMBER[cable] = phase == 1 || phase == 2 ? phase : 3;
  }

  // The highest circuit number, not the number of circuits in use: cables in circuits 1 and 5 give
  // 5, with counts of 0 for 2 to 4. Counts above NCIRC are not cleared.
  run.NCIRC = 1;
  for (int i = 1; i <= ncab; ++i) run.NCIRC = std::max(run.NCIRC, run.CCT_NO[static_cast<size_t>(i)]);
  for (int circuit = 0; circuit <= run.NCIRC; ++circuit) run.CIRCUIT_CABLE_COUNT[static_cast<size_t>(circuit)] = 0;
  for (int i = 1; i <= ncab; ++i) ++run.CIRCUIT_CABLE_COUNT[static_cast<size_t>(run.CCT_NO[static_cast<size_t>(i)])];

  // Has to stand between the circuit counts above, which it reads, and the loop below, which
  // overwrites phase letters it needs.
  DerivePipes(run);

  // Single-core cables in one duct or pipe count as one group of phase A.
  if (!networkSolved && run.CONTROL_FLAGS[kIcInAir] == 0 && run.CaseGeneralData.MULTIBANK != 1)
    for (int i = 1; i <= ncab; ++i) {
      const auto cable = static_cast<size_t>(i);
      // Only the text changes: PHASE_CODE keeps the phase as read, and PHASE_NUMBER was already
      // set from the original letter. The next reading rebuilds the text from the code.
      if (HasDuct(run, run.CABLE_TYPE[cable]) && IsTouchingSingleCore(run, run.CABLE_TYPE[cable])) run.PHASE_ID[cable] = "A  ";
    }
}

int READ_INSTALLATION(SteadyStateRun& run, int mode, int printFlag) {
  // Tested before a channel is taken or a field list built, so a refused mode leaves the cable
  // arrays untouched.
  if (mode < kTemperatureMode || mode > kCurrentMode) {
    // An error, not a quiet end: the main program would take a quiet end for success without results.
    ReportInvalidMode(run);
    return ReportErrorCode(run, kCalculationModeInvalid);
  }

  const bool firstPass = run.PASSFLAG == 0;
  common::Channel& source = common::ChannelOf(firstPass ? unit::kInstallation : unit::kInstallationCopy);
  // A network study reads its cases once, unless the dry-out pass reads the copy again.
  const bool writeCopy = firstPass && (!InNetworkStudy(run) || run.CaseGeneralData.MIGFLAG != 0);
  const std::vector<InstallationField> fields = FieldsOfMode(run, mode);
  const int ncab = run.CaseGeneralData.NCAB;
  for (int i = 1; i <= ncab; ++i) {
    if (firstPass) ReadCableRecord(source, i, fields);
    else ReadCopyRecord(source, i, fields);
    // Follows each record at once, so a bad number stops the run before the record is copied or
    // the tables are derived.
    CheckTableNumbers(run, source, i);
    run.PHASE_ID[static_cast<size_t>(i)] = PhaseIdOf(run.PHASE_CODE[static_cast<size_t>(i)]);
    if (writeCopy) WriteInstallationCopyRecord(i, fields);
  }
  // Keeps the currents as read, apart from COND_CURRENT.
  if (mode == kCurrentMode)
    for (int i = 1; i <= ncab; ++i) run.GIVEN_CURRENT[static_cast<size_t>(i)] = run.COND_CURRENT[static_cast<size_t>(i)];
  run.FIRST_CABLE_TAG = run.CABLE_TAG[1];

  // The temperature mode prints its echo on the first pass only.
  bool echoThisPass = mode != kTemperatureMode || firstPass;
  // Printed before the tables are derived, so the echo comes while the phase texts are still those
  // read, not yet set to "A" for grouped single cores.
  if (run.CONTROL_FLAGS[kIcPrintLevel] < 10 && printFlag > 0 && !InNetworkStudy(run) && echoThisPass) PRINT_INSTALLATION_ECHO(run, mode);

  DERIVE_INSTALLATION_TABLES(run);
  return 0;
}

}  // namespace engines::kestw

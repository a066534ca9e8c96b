#include "engines/kestw/case_record.h"

#include <span>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/field_read.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

CaseRecord CaseGeneralData;
int PASSFLAG = 0;
double NU = 1.0;
int CASE_GROUPS = 1;
std::array<bool, kMaxCableTypes + 1> TYPE_GROUPED{};
double NEUTRAL_RETURN_FRACTION = 1.0;

namespace {

using common::FreeFormRecord;
using common::ReadList;

void RefuseCountOutsideTable(int count, int limit, const char* what, int unit) {
  if (count < 0 || count > limit)
    common::StopOnFileError(unit, common::ChannelOf(unit).Path(),
                            std::string("number of ") + what + " " + std::to_string(count) + " outside 0.." +
                                std::to_string(limit));
}

void CheckCaseCounts(int unit) {
  RefuseCountOutsideTable(CaseGeneralData.NCAB, kMaxCables, "cables", unit);
  RefuseCountOutsideTable(CaseGeneralData.NTYPES, kMaxCableTypes, "cable types", unit);
}

// Records C to H, free-form, from either file.
void ReadRecordsCToH(int unit) {
  auto& c = CaseGeneralData;
  ReadList(unit, c.AMBIENT, c.SOLAR, c.ABSORB, c.AIRTEMP, c.WIND, c.RISERLEN, c.RISERVENT);
  ReadList(unit, c.SPX, c.SPY, c.SPD, c.SPT);
  ReadList(unit, c.XB, c.YB, c.AXB, c.ALB, c.E5);
  ReadList(unit, c.F1, c.F2, c.F3, c.F4, c.F5, c.RHOS, c.RHDX);
  ReadList(unit, c.G1, c.G2, c.G3, c.G4, c.G5, c.RHOB, c.RBOX);
  ReadList(unit, std::span<double>(c.H), c.TCRIT);
}

void WriteGeneralDataCopy() {
  const auto& c = CaseGeneralData;
  const int copy = unit::kGeneralDataCopy;
  common::WriteRecord(copy, common::FormattedRecord()
                                .I(c.NCAB, 4).X(1)
                                .I(c.NTYPES, 4).X(1)
                                .F(c.TEMTOL, 9, 5).X(1)
                                .F(c.AMPTOL, 9, 5).X(1)
                                .I(c.MAXNIT, 4).X(1)
                                .I(c.IREF, 4).X(1)
                                .Str());
  common::WriteRecord(copy, FreeFormRecord()
                                .Add(c.AMBIENT).Add(c.SOLAR).Add(c.ABSORB).Add(c.AIRTEMP)
                                .Add(c.WIND).Add(c.RISERLEN).Add(c.RISERVENT)
                                .Str());
  common::WriteRecord(copy, FreeFormRecord().Add(c.SPX).Add(c.SPY).Add(c.SPD).Add(c.SPT).Str());
  common::WriteRecord(copy, FreeFormRecord().Add(c.XB).Add(c.YB).Add(c.AXB).Add(c.ALB).Add(c.E5).Str());
  common::WriteRecord(copy, FreeFormRecord()
                                .Add(c.F1).Add(c.F2).Add(c.F3).Add(c.F4).Add(c.F5).Add(c.RHOS).Add(c.RHDX)
                                .Str());
  common::WriteRecord(copy, FreeFormRecord()
                                .Add(c.G1).Add(c.G2).Add(c.G3).Add(c.G4).Add(c.G5).Add(c.RHOB).Add(c.RBOX)
                                .Str());
  common::WriteRecord(copy, FreeFormRecord().Add(c.H[0]).Add(c.H[1]).Add(c.H[2]).Add(c.H[3]).Add(c.TCRIT).Str());
}

void ReadGeneralDataFromDeck() {
  auto& c = CaseGeneralData;
  const int deck = unit::kGeneralData;
  ReadList(deck, c.NCAB, c.NTYPES, c.TEMTOL, c.AMPTOL, c.MAXNIT, c.IREF, c.MULTIBANK, c.SCKIND, c.SCTIME);
  CheckCaseCounts(deck);
  ReadRecordsCToH(deck);
  ReadList(deck, c.POWER_FACTOR);
  ReadList(deck, c.J);
  c.REPORT_RHOS = c.RHOS;
  c.REPORT_RHOB = c.RHOB;
  WriteGeneralDataCopy();
}

void ReadGeneralDataFromCopy() {
  auto& c = CaseGeneralData;
  const int copy = unit::kGeneralDataCopy;
  common::FieldReader b = common::ReadFieldRecord(copy);
  b.I(c.NCAB, 4);
  b.X(1);
  b.I(c.NTYPES, 4);
  b.X(1);
  b.F(c.TEMTOL, 9, 5);
  b.X(1);
  b.F(c.AMPTOL, 9, 5);
  b.X(1);
  b.I(c.MAXNIT, 4);
  b.X(1);
  b.I(c.IREF, 4);
  CheckCaseCounts(copy);
  ReadRecordsCToH(copy);
}

}  // namespace

void READ_CASE_RECORD_A() {
  auto& c = CaseGeneralData;
  ReadList(unit::kGeneralData, c.MIGFLAG, c.TRSTEP, c.REASSIGN);
}

void READ_CASE_GENERAL_DATA() {
  if (PASSFLAG == 1)
    ReadGeneralDataFromCopy();
  else
    ReadGeneralDataFromDeck();
}

void READ_NEUTRAL_RETURN_FRACTION(bool fromScratchCopy) {
  if (fromScratchCopy) {
    ReadList(unit::kMaterialsCopy, NEUTRAL_RETURN_FRACTION);
    return;
  }
  ReadList(unit::kMaterials, NEUTRAL_RETURN_FRACTION);
  common::WriteRecord(unit::kMaterialsCopy, FreeFormRecord().Add(NEUTRAL_RETURN_FRACTION).Str());
}

void COUNT_CASE_GROUPS() {
  const bool networkSolved = CONTROL_FLAGS[13] == 1;
  CASE_GROUPS = 1;
  for (int i = 1; i <= CaseGeneralData.NCAB; ++i) {
    int type = CABLE_TYPE[i];
    TYPE_GROUPED[static_cast<size_t>(type)] = IsGroupedType(type);
    if (i == 1) continue;
    bool joinsPreviousDuct = networkSolved && TYPE_GROUPED[static_cast<size_t>(type)] && DUCT_NO[i] == DUCT_NO[i - 1];
    if (!joinsPreviousDuct) ++CASE_GROUPS;
  }
}

void ResetCaseRecord() {
  CaseGeneralData = CaseRecord{};
  PASSFLAG = 0;
  NU = 1.0;
  CASE_GROUPS = 1;
  TYPE_GROUPED.fill(false);
  NEUTRAL_RETURN_FRACTION = 1.0;
}

}  // namespace engines::kestw

/*
 * Reads the case-level data into the run, from the deck or, when PASSFLAG is 1, from a scratch
 * copy that the deck path writes. Reads are sequential, so the order of calls decides which record
 * each one gets. The copy's writer and reader must agree on field order and widths. Once cable
 * types and duct numbers are known, the last routine counts the groups of cables.
 */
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
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

using common::FreeFormRecord;
using common::ReadList;

// Both ends pass, 0 and the limit itself. The message carries the path of the unit that was read,
// deck or copy.
void RefuseCountOutsideTable(int count, int limit, const char* what, int unit) {
  if (count < 0 || count > limit)
    common::StopOnFileError(unit, common::ChannelOf(unit).Path(),
                            std::string("number of ") + what + " " + std::to_string(count) + " outside 0.." +
                                std::to_string(limit));
}

// Checked before the later records are read, because NCAB goes on to bound loops over the
// per-cable tables.
void CheckCaseCounts(SteadyStateRun& run, int unit) {
  RefuseCountOutsideTable(run.CaseGeneralData.NCAB, kMaxCables, "cables", unit);
  RefuseCountOutsideTable(run.CaseGeneralData.NTYPES, kMaxCableTypes, "cable types", unit);
}

// Records C to H, free-form, from either file.
void ReadRecordsCToH(SteadyStateRun& run, int unit) {
  auto& c = run.CaseGeneralData;
  ReadList(unit, c.AMBIENT, c.SOLAR, c.ABSORB, c.AIRTEMP, c.WIND, c.RISERLEN, c.RISERVENT);
  ReadList(unit, c.SPX, c.SPY, c.SPD, c.SPT);
  ReadList(unit, c.XB, c.YB, c.AXB, c.ALB, c.E5);
  ReadList(unit, c.F1, c.F2, c.F3, c.F4, c.F5, c.RHOS, c.RHDX);
  ReadList(unit, c.G1, c.G2, c.G3, c.G4, c.G5, c.RHOB, c.RBOX);
  // H is filled element by element before TCRIT, the order in which the copy writes them.
  ReadList(unit, std::span<double>(c.H), c.TCRIT);
}

// The copy's records are made only should the dry-out pass read them: each
// case writes them, few read them.
void WriteGeneralDataCopy(SteadyStateRun& run) {
  // The record may be built much later, so the lambda holds its own copy of the data as read,
  // untouched by later changes to the run.
  common::WriteDeferredRecord(unit::kGeneralDataCopy, [c = run.CaseGeneralData](std::string& out) {
    // Fixed columns, which ReadGeneralDataFromCopy steps through with the same widths. The
    // tolerances come back rounded to five decimals.
    out += common::FormattedRecord()
           .I(c.NCAB, 4).X(1)
           .I(c.NTYPES, 4).X(1)
           .F(c.TEMTOL, 9, 5).X(1)
           .F(c.AMPTOL, 9, 5).X(1)
           .I(c.MAXNIT, 4).X(1)
           .I(c.IREF, 4).X(1)
           .Str();
    // The line ends split this one deferred text into seven records: the fixed-column one and the
    // six that ReadRecordsCToH takes.
    out += "\r\n";
    out += FreeFormRecord()
           .Add(c.AMBIENT).Add(c.SOLAR).Add(c.ABSORB).Add(c.AIRTEMP)
           .Add(c.WIND).Add(c.RISERLEN).Add(c.RISERVENT)
           .Str();
    out += "\r\n";
    out += FreeFormRecord().Add(c.SPX).Add(c.SPY).Add(c.SPD).Add(c.SPT).Str();
    out += "\r\n";
    out += FreeFormRecord().Add(c.XB).Add(c.YB).Add(c.AXB).Add(c.ALB).Add(c.E5).Str();
    out += "\r\n";
    out += FreeFormRecord()
           .Add(c.F1).Add(c.F2).Add(c.F3).Add(c.F4).Add(c.F5).Add(c.RHOS).Add(c.RHDX)
           .Str();
    out += "\r\n";
    out += FreeFormRecord()
           .Add(c.G1).Add(c.G2).Add(c.G3).Add(c.G4).Add(c.G5).Add(c.RHOB).Add(c.RBOX)
           .Str();
    out += "\r\n";
    out += FreeFormRecord().Add(c.H[0]).Add(c.H[1]).Add(c.H[2]).Add(c.H[3]).Add(c.TCRIT).Str();
  });
}

void ReadGeneralDataFromDeck(SteadyStateRun& run) {
  auto& c = run.CaseGeneralData;
  const int deck = unit::kGeneralData;
  // MULTIBANK, SCKIND and SCTIME, like POWER_FACTOR and J below, are not in the copy; a read from
  // the copy leaves them as they stand.
  ReadList(deck, c.NCAB, c.NTYPES, c.TEMTOL, c.AMPTOL, c.MAXNIT, c.IREF, c.MULTIBANK, c.SCKIND, c.SCTIME);
  CheckCaseCounts(run, deck);
  ReadRecordsCToH(run, deck);
  ReadList(deck, c.POWER_FACTOR);
  ReadList(deck, c.J);
  // Set from the deck only, so reading the copy does not touch the values kept for the report.
  c.REPORT_RHOS = c.RHOS;
  c.REPORT_RHOB = c.RHOB;
  WriteGeneralDataCopy(run);
}

void ReadGeneralDataFromCopy(SteadyStateRun& run) {
  auto& c = run.CaseGeneralData;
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
  CheckCaseCounts(run, copy);
  ReadRecordsCToH(run, copy);
}

}  // namespace

void READ_CASE_RECORD_A(SteadyStateRun& run) {
  auto& c = run.CaseGeneralData;
  ReadList(unit::kGeneralData, c.MIGFLAG, c.TRSTEP, c.REASSIGN);
}

void READ_CASE_GENERAL_DATA(SteadyStateRun& run) {
  if (run.PASSFLAG == 1)
    ReadGeneralDataFromCopy(run);
  else
    ReadGeneralDataFromDeck(run);
}

// Reading the deck also queues the scratch record that a call with fromScratchCopy takes.
void READ_NEUTRAL_RETURN_FRACTION(SteadyStateRun& run, bool fromScratchCopy) {
  if (fromScratchCopy) {
    ReadList(unit::kMaterialsCopy, run.NEUTRAL_RETURN_FRACTION);
    return;
  }
  ReadList(unit::kMaterials, run.NEUTRAL_RETURN_FRACTION);
  common::WriteDeferredRecord(unit::kMaterialsCopy, [fraction = run.NEUTRAL_RETURN_FRACTION](std::string& out) {
    out += FreeFormRecord().Add(fraction).Str();
  });
}

// A cable joins the group before it only if the network flag is 1, its type is grouped and it
// shares the duct of the cable just before it. With grouped types in ducts 1, 1, 2, 1 the count is
// 3, since the last cable is not next to the first two; with another flag value it is 4.
void COUNT_CASE_GROUPS(SteadyStateRun& run) {
  const bool networkSolved = run.CONTROL_FLAGS[kIcMetallicNetwork] == 1;
  run.CASE_GROUPS = 1;
  for (int i = 1; i <= run.CaseGeneralData.NCAB; ++i) {
    int type = run.CABLE_TYPE[i];
    // Done before the first cable is skipped, so that its type is marked too.
    run.TYPE_GROUPED[static_cast<size_t>(type)] = IsGroupedType(run, type);
    if (i == 1) continue;
    bool joinsPreviousDuct = networkSolved && run.TYPE_GROUPED[static_cast<size_t>(type)] && run.DUCT_NO[i] == run.DUCT_NO[i - 1];
    if (!joinsPreviousDuct) ++run.CASE_GROUPS;
  }
}

}  // namespace engines::kestw

#pragma once
// The engine's per-cable records of a network study ("SRA_TEMP.DAT" of a
// temperature run, "SRA_AMP.DAT" of a design run, and the standing voltages
// of single-point bonded cables in "fort.58" and "fort.59") as the report
// rows of the server, without their key columns. The temperature run's limit
// columns come from the cable library (AddTemperatureLimits), not from the
// engine's record.

#include <QtCore/QString>
#include <vector>

#include "section_rows.h"

namespace netsolver {

// The records in the run folder, in the engine's order; none when the file
// is missing. A field the engine filled with asterisks (too wide) is NULL.
std::vector<ColumnValues> ReadCableResultRecords(const QString& folder, RunKind run);
// CABINDEX, PHASEID, SHTHNEUTVOLT (V/m) and VOLTANGLE of each bonded cable.
std::vector<ColumnValues> ReadStandingVoltageRecords(const QString& folder, RunKind run);

// What a design run's detail record ("SR_AMP.DAT") says of the case: FREQ,
// RESIS and GFACT; none when the engine wrote no such record.
ColumnValues ReadDesignCaseRecord(const QString& folder);

}  // namespace netsolver

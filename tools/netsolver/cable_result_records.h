#pragma once
// The engine's per-cable records of a network study ("SRA_TEMP.DAT" of a
// temperature run, "SRA_AMP.DAT" of a design run, and the standing voltages
// of single-point bonded cables in "fort.58" and "fort.59") as the report
// rows of the server, without their key columns. The temperature run's limit
// columns come from the cable library (AddTemperatureLimits), not from the
// engine's record. The losses come from the printed report's table
// ("Report2.dat"), which only a run outside a network study writes.

#include <QtCore/QString>
#include <vector>

#include "section_rows.h"

namespace netsolver {

// The records in the run folder, in the engine's order; none when the file
// is missing. A field the engine filled with asterisks (too wide) is NULL.
std::vector<ColumnValues> ReadCableResultRecords(const QString& folder, RunKind run);
// CABINDEX, PHASEID, SHTHNEUTVOLT (V/m) and VOLTANGLE of each bonded cable.
std::vector<ColumnValues> ReadStandingVoltageRecords(const QString& folder, RunKind run);

// The losses rows of a run: the records of "Report2.dat" in `reportFolder`
// (conductor, sheath, armour, dielectric and total losses, W/m, one per
// installed cable) paired in order with the network study's cable rows,
// which give each its cable, phase and the conductor's a.c. resistances
// (SKINEFFECT R(1 + ys), TOTALACRES R(1 + ys + yp), ohm/m). A dry-out pass
// prints the table again: the last records are the final pass's, as the
// study's are. None when the report has fewer records than the study.
std::vector<ColumnValues> ReadLossRecords(const QString& reportFolder, const std::vector<ColumnValues>& cables);

// What a design run's detail record ("SR_AMP.DAT") says of the case: FREQ,
// RESIS and GFACT; none when the engine wrote no such record.
ColumnValues ReadDesignCaseRecord(const QString& folder);

}  // namespace netsolver

/*
 * Describes the columns of four load-flow tables and runs the lookups on them. Each lookup binds
 * its arguments as named parameters, text ones trimmed first, and passes its SQL to SelectBound,
 * which reports whether a row was found. The caller then reads the current row through the
 * getters, except after SelectSectionSegments, which walks the rows itself and fills three lists.
 */
#include "velcor/network/load_flow_tables.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::RealColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// The import keys none of these rows uniquely; BRANCHID only orders the legs.
const TableCatalogue& PrimaryLoadFlowCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("PRIMARYLF"),
      {IntegerColumn("SECTIONID").Key(), IntegerColumn("CONTINGENCYID").Key(), TextColumn("FEEDERID", 10).Key(),
       TextColumn("LEGFROM", 20), TextColumn("LEGTO", 20), TextColumn("NETWORKID", 3), TextColumn("BOROUGH", 10),
       RealColumn("AMPS"), RealColumn("KW"), RealColumn("KVAR"), RealColumn("KVA"), IntegerColumn("BRANCHID")});
  return catalogue;
}

const TableCatalogue& SecondaryLoadFlowCatalogue() {
  // SEGMENTID is not marked as a key, so section and contingency together can stand for several
  // rows, one per segment.
  static const TableCatalogue catalogue(
      QStringLiteral("SECONDARYLF"),
      {IntegerColumn("SECTIONID").Key(), IntegerColumn("CONTINGENCYID").Key(), IntegerColumn("SEGMENTID"),
       TextColumn("NETWORKID", 3), IntegerColumn("NBCABLE"), RealColumn("AMPS"), RealColumn("KW"), RealColumn("KVAR"),
       RealColumn("KVA")});
  return catalogue;
}

const TableCatalogue& CableSegmentCatalogue() {
  static const TableCatalogue catalogue(
      QStringLiteral("CABLESEG"),
      {IntegerColumn("SECTIONID").Key(), IntegerColumn("RECORDID"), TextColumn("NETWORKID", 3),
       IntegerColumn("SEGMENTID"), IntegerColumn("PHCABLE"), IntegerColumn("NBPHCAB"), TextColumn("PHCABLEID", 20),
       IntegerColumn("NBNEUTSET"), IntegerColumn("NBNEUT"), TextColumn("NEUTID", 20)});
  return catalogue;
}

const TableCatalogue& LoadEstimatesCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("LOAD_ESTIMATES"),
                                        {TextColumn("CABLESPEC", 20).Key(), RealColumn("AMPS")});
  return catalogue;
}

bool TDBOracleTableParvoPrimaryLoadFlow::SelectSectionAmps(int sectionId, int contingencyId, const QString& feederId,
                                                           const QString& networkId) {
  // The WHERE clause fixes the first three sort columns, so the legs come out by LEGFROM, LEGTO
  // and then BRANCHID. The result holds no leg names, so a reader can tell the values apart only
  // by this order. Trimming touches the arguments, not the stored columns.
  return SelectBound(*this,
                     QStringLiteral("Select AMPS from PRIMARYLF WHERE SECTIONID = :SECTIONID AND CONTINGENCYID = "
                                    ":CONTINGENCYID AND FEEDERID = :FEEDERID AND NETWORKID = :NETWORKID "
                                    "ORDER BY SECTIONID,CONTINGENCYID,FEEDERID,LEGFROM,LEGTO,BRANCHID"),
                     {{QStringLiteral("SECTIONID"), sectionId},
                      {QStringLiteral("CONTINGENCYID"), contingencyId},
                      {QStringLiteral("FEEDERID"), feederId.trimmed()},
                      {QStringLiteral("NETWORKID"), networkId.trimmed()}});
}

bool TDBOracleTableParvoSecondaryLoadFlow::SelectSectionAmps(int sectionId, int contingencyId) {
  // No network is asked for: if a section id occurs in two networks, rows of both come back,
  // sorted by segment first and network second.
  return SelectBound(*this,
                     QStringLiteral("Select AMPS,NBCABLE from SECONDARYLF WHERE SECTIONID = :SECTIONID AND "
                                    "CONTINGENCYID = :CONTINGENCYID ORDER BY SECTIONID,CONTINGENCYID,SEGMENTID,NETWORKID"),
                     {{QStringLiteral("SECTIONID"), sectionId}, {QStringLiteral("CONTINGENCYID"), contingencyId}});
}

int TDBOracleTableParvoCableSegment::FindSegmentCable(int sectionId, int recordId, int segmentId,
                                                      const QString& phCableId) {
  const bool found =
      SelectBound(*this,
                  // PHCABLE is read too: the event walk takes it as the phase count of the flow rows.
                  QStringLiteral("Select SEGMENTID,RECORDID,PHCABLE,NBPHCAB,PHCABLEID from CABLESEG WHERE SECTIONID = :SECTIONID "
                                 "AND RECORDID = :RECORDID AND SEGMENTID = :SEGMENTID AND PHCABLEID = :PHCABLEID"),
                  {{QStringLiteral("SECTIONID"), sectionId},
                   {QStringLiteral("RECORDID"), recordId},
                   {QStringLiteral("SEGMENTID"), segmentId},
                   {QStringLiteral("PHCABLEID"), phCableId.trimmed()}});
  // The WHERE clause already demands this segment id, so a hit returns the segmentId passed in.
  // What the caller gains is the proof that the cable exists and its row left current, with
  // PHCABLE and NBPHCAB to read.
  return found ? GetSegmentId() : -1;
}

bool TDBOracleTableParvoCableSegment::SelectSectionSegments(int sectionId, const QString& networkId,
                                                            QStringList& records, QStringList& segments,
                                                            QStringList& phaseCables) {
  const bool found = SelectBound(*this,
                                 QStringLiteral("Select * from CABLESEG WHERE SECTIONID = :SECTIONID AND NETWORKID = "
                                                ":NETWORKID ORDER BY SECTIONID,RECORDID,SEGMENTID"),
                                 {{QStringLiteral("SECTIONID"), sectionId}, {QStringLiteral("NETWORKID"), networkId.trimmed()}});
  // The lists are appended to, not cleared, and stay as they were when the section has no rows.
  if (!found) return false;
  // Entry i of the three lists is the section's i-th secondary cable.
  for (; !Eof(); MoveBy(1))
    for (int i = 0; i < GetPhCable(); ++i) {
      // Two rows with PHCABLE 3 and 1 give four entries, the first three alike; a row with 0 adds
      // none. The three appends belong together, since readers match the lists by index.
      phaseCables << GetPhCableId().trimmed();
      segments << QString::number(GetSegmentId());
      records << QString::number(GetRecordId());
    }
  // The walk has run past the last row, so the getters no longer stand on a cable. True means rows
  // were found, even if PHCABLE was 0 in all of them.
  return true;
}

bool TDBOracleTableParvoLoadEstimates::SelectCableSpecAmps(const QString& cableSpec) {
  // CABLESPEC is the catalogue's key, so one row at most is expected and no order is asked for.
  return SelectBound(*this, QStringLiteral("Select AMPS from LOAD_ESTIMATES WHERE CABLESPEC = :CABLESPEC"),
                     {{QStringLiteral("CABLESPEC"), cableSpec.trimmed()}});
}

}  // namespace velcor::network

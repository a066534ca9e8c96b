/*
 * Defines the column layouts of the borough, network and feeder tables, and the query for a
 * network's import lock. Each catalogue is a function-local static, built on first call and alive
 * until the program ends, so the table classes can keep its address.
 */
#include "velcor/network/network_structure_tables.h"

namespace velcor::network {

using tables::IntegerColumn;
using tables::TableCatalogue;
using tables::TextColumn;

// Column names must match the strings used by the accessors of the table class.
const TableCatalogue& BoroughNameCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("BOROUGH_NAME"),
                                        {TextColumn("BOROUGH", 10).Key(), TextColumn("NAME", 60)});
  return catalogue;
}

const TableCatalogue& NetworkBoroughCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("NETWORK_BOROUGH"),
                                        {TextColumn("NETWORKID", 3).Key(), TextColumn("BOROUGH", 10)});
  return catalogue;
}

const TableCatalogue& NetworkNameCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("NETWORK_NAME"),
                                        {TextColumn("NETWORKID", 3).Key(), TextColumn("NAME", 60)});
  return catalogue;
}

// IMPORT_LOCK is the column IsImportLocked selects; renaming it means changing that query too.
const TableCatalogue& NetworkCaseCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("NETWORKCASE"),
                                        {TextColumn("NETWORKID", 3).Key(), TextColumn("DIRECTORY", 254),
                                         IntegerColumn("LASTIMPORT_NETWORK"), IntegerColumn("LASTIMPORT_RESULTS"),
                                         IntegerColumn("NBSECTIONS"), IntegerColumn("IMPORT_LOCK")});
  return catalogue;
}

// Keyed by feeder alone, so a feeder has one borough and one network.
const TableCatalogue& FeederLocationCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("FEEDER_LOCATION"),
                                        {TextColumn("FEEDERID", 10).Key(), TextColumn("BOROUGH", 10),
                                         TextColumn("NETWORKID", 3), IntegerColumn("NBSECTIONS")});
  return catalogue;
}

bool TDBOracleTableParvoNetworkCase::IsImportLocked(const QString& networkId) {
  SetSQL(QStringLiteral("Select IMPORT_LOCK from NETWORKCASE where NETWORKID = :NETWORKID"));
  BindSQLParameter(QStringLiteral("NETWORKID"), networkId.trimmed());
  // A failed query counts as locked, so an unreadable state holds the caller back.
  if (!ExecSQL()) return true;
  // Eof is tested first because without a row there is no lock value to read.
  return !Eof() && GetImportLock() != 0;
}

}  // namespace velcor::network

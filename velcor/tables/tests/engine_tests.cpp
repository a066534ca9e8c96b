/*
 * Checks how the xBase and Access engines create table objects and which of their fields stay
 * null. An engine's create calls put the new object into the caller's pointer and remember it, so
 * that TableObject can find it later. The Access engine also hands each object the connection and
 * command that suit its role, taken from the data object it was built on.
 */
#include <gtest/gtest.h>

#include "sample_table.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::tables {
namespace {

using testing::TDBBaseTableSample;
using testing::TDBDAOTableSample;
using testing::TDBXBaseTableSample;

// Some tables have no class on a given backend, and their fields stay null, so code that serves
// both engines must test the pointer before using it.
TEST(DatabaseEngines, KindsAndFieldsThatStayEmpty) {
  TXBaseEngine xbase;
  TDAOData data;
  TDAOEngine access(data);
  EXPECT_EQ(xbase.GetKind(), XBaseKind);
  EXPECT_EQ(access.GetKind(), AccessKind);
  EXPECT_EQ(xbase.CablesInstallation, nullptr);
  EXPECT_EQ(xbase.MultipleLayerInstallation, nullptr);
  EXPECT_EQ(access.Undelete, nullptr);
  EXPECT_EQ(access.OldLoads, nullptr);
  EXPECT_EQ(access.StudySync, nullptr);
}

// TableObject answers for objects the engine itself created. A null field and an object made
// elsewhere both give null.
TEST(DatabaseEngines, TableObjectFindsWhatAFieldHolds) {
  TXBaseEngine engine;
  TDBBaseTableSample* field = nullptr;
  engine.CreateXBase<TDBXBaseTableSample>(field);
  EXPECT_EQ(engine.TableObject(field), static_cast<TDBBaseTable*>(field));
  EXPECT_EQ(engine.TableObject(engine.CablesInstallation), nullptr);
  TDBXBaseTableSample foreign;
  EXPECT_EQ(engine.TableObject(&foreign), nullptr);
}

TEST(DatabaseEngines, AccessObjectsGetTheirConnectionsCommandsAndKinds) {
  TDAOData data;
  TDAOEngine engine(data);
  TDBBaseTableSample* primary = nullptr;
  TDBBaseTableSample* second = nullptr;
  TDBBaseTableSample* system = nullptr;
  TDBBaseTableSample* dbf = nullptr;
  // The second object of a pair gets its own connection and command, so it can work beside the
  // first.
  engine.CreatePair<TDBDAOTableSample>(primary, second);
  engine.CreateSystem<TDBDAOTableSample>(system);
  // An Access engine can hold xBase objects too, so the kind must be asked of the table and not of
  // its engine.
  engine.CreateXBase<TDBXBaseTableSample>(dbf);

  EXPECT_EQ(primary->ADOCommand, &data.ADOVelcorCommand);
  EXPECT_EQ(primary->ADODataSet, &data.ADOVelcorConnection);
  EXPECT_EQ(second->ADOCommand, &data.ADOVelcorCommand2);
  // Re-pointing the second object at another database leaves the data connection alone.
  EXPECT_EQ(second->ADODataSet, &data.ADOVelcorConnection2);
  EXPECT_EQ(system->ADOCommand, &data.ADOSystemCommand);
  EXPECT_EQ(system->ADODataSet, &data.ADOSystemConnection);
  EXPECT_EQ(primary->GetKind(), AccessKind);
  EXPECT_EQ(dbf->GetKind(), XBaseKind);
  // The data module's second tables lie on the second connection.
  EXPECT_EQ(&data.ADOStudyTable2.Connection(), &data.ADOVelcorConnection2);
  EXPECT_EQ(data.ADOHeatSourceTable.TableName(), "HEATSRCLIB");
  EXPECT_EQ(&data.ADOCableFilterTable.Connection(), &data.ADOSystemConnection);
}

}  // namespace
}  // namespace velcor::tables

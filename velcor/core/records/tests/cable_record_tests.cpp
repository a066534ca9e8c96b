/*
 * Checks that a cable record survives being saved to a table row and loaded back, for library and
 * study rows and for both engine kinds. Each test builds on one record whose items are all
 * distinct, changes the few items it is about, saves, loads into a new record and compares. The
 * writer's rules are tested the same way: the shield diameter, the columns left alone and the
 * stamps. The engine kind is global to the process, so the fixtures set it before a test runs.
 */
#include <gtest/gtest.h>

#include "velcor/core/records/cable_record.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/core/variant_items.h"
#include "velcor/tables/tests/cable_tables_fixture.h"

namespace velcor::core {
namespace {

using velcor::tables::TDBBaseTableCables;

// Every item distinct: texts, integers and reals by their item type.
QVariantList DistinctRecord() {
  // The item number is part of the value: item 20 becomes "T20", 20 or 20.25 depending on its
  // type. A copy that mixes up two columns therefore shows in the comparison. Items without a
  // column stay unassigned, as no copy fills them.
  QVariantList record = NewCableRecord();
  for (int item = 0; item < kCableRecordSize; ++item) {
    const CableRecordItem& def = CableRecordItems()[static_cast<std::size_t>(item)];
    if (!def.column) continue;
    switch (def.type) {
      case CableItemType::Text: record[item] = QStringLiteral("T%1").arg(item); break;
      case CableItemType::Integer: record[item] = item; break;
      case CableItemType::Real: record[item] = item + 0.25; break;
    }
  }
  record[104] = QStringLiteral("Custom oversheath");  // OVSHTHCNAM
  record[115] = QStringLiteral("25000,250,90,0.5,1");
  // The load computes this flag again from the two diameters, and 47.25 over 46.25 gives 1. With 0
  // here the save would replace item 47 by 46.25 and the round trip would not compare equal.
  record[design::ConductorShield] = 1;  // CONSHDI 47.25 over CONDIAM 46.25
  return record;
}

QVariantList ExpectedAfterLoad(const QVariantList& written, bool keepsShortCircuit) {
  // Where the short-circuit data is not kept, its items come back as the empty value of their type
  // ("", 0 or 0.0) and not as unassigned items.
  QVariantList expected = written;
  if (!keepsShortCircuit)
    for (int item = design::FirstShortCircuitItem; item <= design::LastShortCircuitItem; ++item)
      expected[item] = CableRecordItems()[static_cast<std::size_t>(item)].type == CableItemType::Text ? QVariant(QString())
                       : CableRecordItems()[static_cast<std::size_t>(item)].type == CableItemType::Integer ? QVariant(0)
                                                                                                          : QVariant(0.0);
  return expected;
}

void ExpectSameRecord(const QVariantList& actual, const QVariantList& expected) {
  // A wrong size ends this helper before the loop indexes past the end of the record.
  ASSERT_EQ(actual.size(), kCableRecordSize);
  for (int item = 0; item < kCableRecordSize; ++item)
    EXPECT_EQ(actual[item], expected[item]) << "item " << item << " ("
                                             << (CableRecordItems()[static_cast<std::size_t>(item)].column ?: "-") << ")";
}

void SaveStudyCable(TDBBaseTableCables& table, QVariantList& record) {
  table.Append();
  // The study id and execution number are set on the row itself, between the append and the copy,
  // because the copy only brings the cable's own items. The copy does not post, so the row is
  // stored by the call below.
  table.SetIdStudy(QStringLiteral("ST1"));
  table.SetExecuNo(2);
  CopyVariantToCable(table, record);
  ASSERT_TRUE(table.Post());
}

class AccessCableRecord : public velcor::tables::testing::AccessCableTables {
 protected:
  void SetUp() override {
    AccessCableTables::SetUp();
    SetCurrentEngineKind(EngineKind::Access);
  }
  // The kind outlives the fixture, so it goes back to xBase. Otherwise later tests that do not set
  // it would run under the Access rules.
  void TearDown() override { SetCurrentEngineKind(EngineKind::XBase); }

  testing::FakeRecordNeighbours neighbours;
};

class XBaseCableRecord : public velcor::tables::testing::XBaseCableTables {
 protected:
  void SetUp() override {
    XBaseCableTables::SetUp();
    SetCurrentEngineKind(EngineKind::XBase);
  }
  testing::FakeRecordNeighbours neighbours;

  // Saves a record as a new library row and loads it back.
  QVariantList SaveAndLoad(QVariantList record) {
    // The record is taken by value because the save may change item 47, and the caller's record
    // must stay as it was. The new row is appended at the end, so moving to the last row finds it
    // again without a key.
    cables.Append();
    CopyVariantToCable(cables, record);
    cables.Post();
    cables.Last();
    QVariantList loaded = NewCableRecord();
    CopyCableToVariant(cables, loaded);
    return loaded;
  }
};

TEST_F(AccessCableRecord, EveryItemGoesThroughBothTablesAndBackUnchanged) {
  QVariantList record = DistinctRecord();
  cables.Append();
  CopyVariantToCable(cables, record);
  ASSERT_TRUE(cables.Post());
  ASSERT_TRUE(cables.Locate(QStringLiteral("T0")));
  QVariantList loaded = NewCableRecord();
  CopyCableToVariant(cables, loaded);
  // The expected record is built anew instead of taken from the one just saved, so a change the
  // save made to its argument cannot hide a difference.
  ExpectSameRecord(loaded, ExpectedAfterLoad(DistinctRecord(), true));

  SaveStudyCable(studCab, record);
  ASSERT_TRUE(studCab.LocateStudyCable(QStringLiteral("ST1"), 2, QStringLiteral("T0")));
  // A new record makes sure that no item left over from the library row can pass for one loaded
  // from the study row.
  loaded = NewCableRecord();
  CopyCableToVariant(studCab, loaded);
  ExpectSameRecord(loaded, ExpectedAfterLoad(DistinctRecord(), true));
}

TEST_F(XBaseCableRecord, EveryItemButTheShortCircuitDataGoesThroughBothTablesAndBack) {
  QVariantList record = DistinctRecord();
  ExpectSameRecord(SaveAndLoad(record), ExpectedAfterLoad(DistinctRecord(), false));

  SaveStudyCable(studCab, record);
  studCab.First();
  QVariantList loaded = NewCableRecord();
  CopyCableToVariant(studCab, loaded);
  ExpectSameRecord(loaded, ExpectedAfterLoad(DistinctRecord(), false));
}

TEST_F(XBaseCableRecord, LoadComputesTheShieldFlagAndRepairsAThreeCoreScreenOfZero) {
  struct Case {
    int numbCon, install, insushi;
    double condiam, conshdi;
    int expectedInsushi, expectedShield;
  };
  const Case cases[] = {
      {3, 4, 0, 20.0, 21.6, 1, 1},  // three-core, not pipe type: belted at least
      {3, 1, 0, 20.0, 20.0, 0, 0},  // pipe type keeps 0
      {1, 4, 0, 20.0, 19.0, 0, 0},
      {3, 4, 2, 20.0, 20.0, 2, 0},
  };
  for (const Case& c : cases) {
    // The flag keeps its 1 from the base record, so the save stores the given shield diameter as
    // it is. A loaded 0 must then come from comparing the diameters: 21.6 over 20 gives 1, while
    // 20 over 20 and 19 over 20 give 0.
    QVariantList record = DistinctRecord();
    record[design::NumbCon] = c.numbCon;
    record[design::Install] = c.install;
    record[design::InsuShi] = c.insushi;
    record[design::ConDiam] = c.condiam;
    record[design::ConShDi] = c.conshdi;
    const QVariantList loaded = SaveAndLoad(record);
    EXPECT_EQ(loaded[design::InsuShi].toInt(), c.expectedInsushi) << c.numbCon << " cores, install " << c.install;
    EXPECT_EQ(loaded[design::ConductorShield].toInt(), c.expectedShield) << c.conshdi;
  }
}

// With the flag at 0 the stored diameter becomes 18.4 instead of 20.0. If 20.0 were stored, the
// next load would find it larger than 18.4 and report a shield.
TEST_F(XBaseCableRecord, WithoutAConductorShieldTheSavedShieldDiameterIsTheConductors) {
  QVariantList record = DistinctRecord();
  record[design::ConductorShield] = 0;
  record[design::ConDiam] = 18.4;
  record[design::ConShDi] = 20.0;
  const QVariantList loaded = SaveAndLoad(record);
  EXPECT_DOUBLE_EQ(loaded[design::ConShDi].toDouble(), 18.4);
}

// The overall diameter, jacket resistivity and jacket material of a pipe-type
// design belong to the execution's pipe outside Access.
TEST_F(XBaseCableRecord, PipeTypeAndUnsetDesignsLeaveOverallDiameterAndJacketAlone) {
  struct Case {
    EngineKind engine;
    int install;
    bool writesDiameterAndRhj, writesJackMat;
  };
  const Case cases[] = {
      {EngineKind::XBase, 0, false, true},
      {EngineKind::XBase, 1, false, false},
      {EngineKind::XBase, 2, true, true},
      {EngineKind::Access, 1, true, true},
  };
  for (const Case& c : cases) {
    // The table is an xBase one in each case and only the global kind changes, so the rule depends
    // on that kind and not on the table's type.
    SetCurrentEngineKind(c.engine);
    cables.Append();
    // These three values mark the columns before the copy. A column that still holds its mark
    // after the post was left alone by the copy.
    cables.SetOverDiam(99.0);
    cables.SetRhj(9.0);
    cables.SetJackMat(9);
    QVariantList record = DistinctRecord();
    record[design::Install] = c.install;
    CopyVariantToCable(cables, record);
    cables.Post();
    EXPECT_EQ(cables.GetOverDiam() != 99.0, c.writesDiameterAndRhj) << c.install;
    EXPECT_EQ(cables.GetRhj() != 9.0, c.writesDiameterAndRhj) << c.install;
    EXPECT_EQ(cables.GetJackMat() != 9, c.writesJackMat) << c.install;
  }
}

TEST_F(XBaseCableRecord, OnlyLibraryRowsInASharedFolderRecordTheirWriter) {
  neighbours.UserId = QStringLiteral("ALICE");
  QVariantList record = DistinctRecord();
  SaveAndLoad(record);
  // The first save runs before the folder is marked as shared and must leave the column empty,
  // although a user id is already known.
  EXPECT_EQ(cables.GetLockedBy(), "");
  neighbours.Shared = true;
  SaveAndLoad(record);
  EXPECT_EQ(cables.GetLockedBy(), "ALICE");
  EXPECT_TRUE(cables.GetLockTStamp().contains(u':'));
}

TEST(CableRecordItems, MisfitRecordsRaiseTheVariantError) {
  velcor::tables::TDBXBaseTableCables table;
  // One item fewer than the 128 a record needs.
  QVariantList shortRecord(127);
  EXPECT_THROW(CopyCableToVariant(table, shortRecord), VariantError);
  EXPECT_THROW(ItemAsInteger(QVariant(QStringLiteral("three"))), VariantError);
  // An unassigned item counts as 0 and a text that reads as a number is converted. Only a text
  // such as "three" raises the error.
  EXPECT_EQ(ItemAsInteger(QVariant()), 0);
  EXPECT_EQ(ItemAsFloat(QVariant(QStringLiteral("2.5"))), 2.5);
}

}  // namespace
}  // namespace velcor::core

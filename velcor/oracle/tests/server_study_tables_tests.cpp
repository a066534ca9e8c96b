// The study, cable library and study-cable objects of the server engine on
// databases of this program with the shipped schema: the main one and a
// second one as the synchronise side, both logged on as a velcor_user login.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "platform/sql/oracle_session.h"
#include "platform/ui/message_answerer.h"
#include "testing/server_databases.h"
#include "velcor/oracle/tests/server_engine_suite.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/core/tests/fake_record_neighbours.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/oracle_engine.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/oracle_table_cables.h"
#include "velcor/tables/oracle_sessions.h"
#include "velcor/tables/oracle_table_study.h"
#include "velcor/tables/sql_state.h"

namespace velcor::oracle {
namespace {

using platform::sql::OracleSession;
using platform::sql::RowSet;
using velcor::testing::ServerDatabases;
using velcor::testing::ServerLogin;

// A defaults record of 43 items, 0 but where given.
QVariantList DefaultsRecord(const std::map<int, QVariant>& items) {
  QVariantList record;
  // The fill has to come before the overrides, because operator[] of a QVariantList reaches
  // existing elements and does not grow the list.
  for (int i = 0; i < tables::kStudyDefaultItems; ++i) record << 0;
  // Keys of items must therefore lie between 0 and kStudyDefaultItems - 1. For example {{1, 25.0}}
  // gives 0, 25.0, 0 and so on, with the length unchanged.
  for (const auto& [index, value] : items) record[index] = value;
  return record;
}

// Fixture for the three tables that the tests below fill. It logs the master on for them and hands
// out the study and study-cable tables under their Oracle types, which the tests use for members
// such as SharedReadMarks and the Describe texts.
class ServerStudyTables : public ServerEngineSuite {
 protected:
  ServerStudyTables() : ServerEngineSuite({"STUDYHED", "STUDCAB", "CABLES"}) {}
  void SetUp() override {
    // The base set-up runs first, since the test of engine below reads what it leaves behind.
    // Without an engine the master is not logged on.
    ServerEngineSuite::SetUp();
    if (engine) LogOnMaster();
  }

  // The cast is unchecked, so Study and StudCab may be called only while engine holds the Oracle
  // tables.
  tables::TDBOracleTableStudy& Study() { return static_cast<tables::TDBOracleTableStudy&>(*engine->Study); }
  tables::TDBOracleTableStudCab& StudCab() { return static_cast<tables::TDBOracleTableStudCab&>(*engine->StudCab); }

};

// ---- study table

TEST_F(ServerStudyTables, DefaultedStudyColumnsReadNullAsTheDefaultAndKeepNullOnlyWhereNullWas) {
  // Section 1 has no ambient temperature, while section 2 stores 25, the same number as the
  // default used below. The two read alike, so only the read marks can tell them apart when the
  // value is written back.
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, AMBIENT, ALB, DUCTYPOS, CABINAIR) VALUES "
                                  "('N1', 1, NULL, 2.5, 0, NULL), ('N1', 2, 25, 2.5, 0, 'N')"));
  tables::TDBOracleTableStudy& study = Study();
  // Item 1 is the default of AMBIENT, item 3 that of the depth ALB and item 7 that of CABINAIR,
  // where true reads as "Y".
  const QVariantList defaults = DefaultsRecord({{1, 25.0}, {3, 1.0}, {7, true}});
  // Writes one section without reading it first, so the marks left by an earlier Locate and getter
  // decide what Post stores. The ASSERT leaves just this lambda; the test body goes on after a
  // failed Post.
  const auto write = [&](int execuNo, const std::function<void()>& set) {
    study.Edit();
    study.SetIdStudy(QStringLiteral("N1"));
    study.SetExecuNo(execuNo);
    set();
    ASSERT_TRUE(study.Post()) << study.GetLastError().toStdString();
  };
  const auto ambient = [&](int execuNo) {
    return Main(QStringLiteral("SELECT AMBIENT FROM STUDYHED WHERE EXECUNO = %1").arg(execuNo)).Value(0);
  };

  // Read as NULL: the default, marked -1; written back it stays NULL.
  study.SetDefaultValues(defaults, {});
  ASSERT_TRUE(study.Locate(QStringLiteral("N1"), 1));
  EXPECT_EQ(study.GetAmbient(), 25.0);
  // The marks are keyed by the item number of the defaults record, so 1 here means AMBIENT and not
  // section 1.
  EXPECT_EQ(study.SharedReadMarks()->value(1), -1);
  EXPECT_EQ(study.GetCabInAir(), "Y");
  write(1, [&] { study.SetAmbient(25.0); });
  EXPECT_TRUE(ambient(1).isNull());
  // Another value is stored.
  write(1, [&] { study.SetAmbient(30.0); });
  // The mark -1 keeps NULL for a value equal to the default. 30 differs from 25, so it reaches the
  // column although the same mark was in force.
  EXPECT_EQ(ambient(1).toDouble(), 30.0);

  // A stored value equal to the default: marked 1 and stored again.
  study.SetDefaultValues(defaults, {});
  ASSERT_TRUE(study.Locate(QStringLiteral("N1"), 2));
  EXPECT_EQ(study.GetAmbient(), 25.0);
  EXPECT_EQ(study.SharedReadMarks()->value(1), 1);
  EXPECT_EQ(study.GetCabInAir(), "N");
  // The same call with the same 25.0 left NULL in section 1. Here the mark is 1, so the number is
  // stored and a value somebody entered does not turn into a default.
  write(2, [&] { study.SetAmbient(25.0); });
  EXPECT_EQ(ambient(2).toDouble(), 25.0);

  // Before any read the default stores NULL, and so does a depth within 0.01
  // of its default; DUCTYPOS then keeps its stored value and reads 1.
  study.SetDefaultValues(defaults, {});
  // Setting the defaults again has dropped the mark 1 that section 2 got above. Without that, the
  // 25 would be stored as before instead of becoming NULL.
  write(2, [&] {
    study.SetAmbient(25.0);
    // 1.005 lies 0.005 from the default 1.0, inside the tolerance, so ALB becomes NULL.
    study.SetAlb(1.005);
    study.SetDuctYPos(7);
  });
  EXPECT_TRUE(ambient(2).isNull());
  const RowSet depth = Main(QStringLiteral("SELECT ALB, DUCTYPOS FROM STUDYHED WHERE EXECUNO = 2"));
  EXPECT_TRUE(depth.Value(0).isNull());
  // The 7 set together with the depth was not written: the column still holds the 0 of the insert.
  EXPECT_EQ(depth.AsInteger(1), 0);
  ASSERT_TRUE(study.Locate(QStringLiteral("N1"), 2));
  // The getter does not return the stored 0, because a depth of NULL makes the position read as 1.
  EXPECT_EQ(study.GetDuctYPos(), 1);
  // A depth that is written carries its DUCTYPOS.
  write(2, [&] {
    // 3.0 is 2.0 away from the default, so the depth is stored, and the 7 goes into DUCTYPOS with
    // it.
    study.SetAlb(3.0);
    study.SetDuctYPos(7);
  });
  EXPECT_EQ(Main(QStringLiteral("SELECT DUCTYPOS FROM STUDYHED WHERE EXECUNO = 2")).AsInteger(0), 7);
}

// SetDefaultValues is not called here at all. A NULL number must then read as 0 and a NULL flag as
// "N", the same as with a record of zeros, and the getters must cope with the absent record.
TEST_F(ServerStudyTables, AccessorsBeforeAnyDefaultsRecordCountEveryItemAsZero) {
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, RHOS) VALUES ('N1', 1, NULL)"));
  tables::TDBOracleTableStudy& study = Study();
  ASSERT_TRUE(study.Locate(QStringLiteral("N1"), 1));
  EXPECT_EQ(study.GetRhos(), 0.0);
  EXPECT_EQ(study.GetMigFlag(), "N");
  // The study exists but has no section 2, so both parts of the key have to match.
  EXPECT_FALSE(study.Locate(QStringLiteral("N1"), 2));
}

TEST_F(ServerStudyTables, TitlesAndLabels) {
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, DUCTBANK, OPTICALC, AMBIENT, "
                                  "UPDUCTFLAG, TR_HEATSRC) VALUES ('N1', 1, '#12: Main St', -7, 12, 21.5, 'Y', NULL), "
                                  "('N1', 2, '#7 x', 2, 3, 20.126, 'N', 'y')"));
  tables::TDBOracleTableStudy& study = Study();
  study.SetDefaultValues(DefaultsRecord({}), {});
  ASSERT_TRUE(study.Locate(QStringLiteral("N1"), 1));
  // The leading "#" goes, and so does the character after the colon: "#12: Main St" becomes "12:
  // Main St" and then "12:Main St". The stored title keeps both, so code that needs the column's
  // text must use GetStoredExecuTitle.
  EXPECT_EQ(study.GetExecuTitle(), "12:Main St");
  EXPECT_EQ(study.GetStoredExecuTitle(), "#12: Main St");
  // The Describe texts return their "%1" unfilled, so replacing it is left to the caller.
  EXPECT_EQ(study.DescribeExecuTitle(), "Section title(%1):   12:Main St");
  EXPECT_EQ(study.DescribeDuctbank(), "Ductbank construction flag(%1):   User supplies RHD with PVC duct in concrete");
  EXPECT_EQ(study.DescribeOptiCalc(),
            "Ductbank optimizer calculation option(%1):   LOWEST OVERALL ampacity within section for SPECIFIC CIRCUIT");
  EXPECT_EQ(study.DescribeAmbient(), "Ambient temperature(%1):   21.5");
  EXPECT_EQ(study.DescribeUpDuctFlag(), "Upper ducts option with ductbank optimizer(%1):   YES");
  EXPECT_EQ(study.DescribeTrHeatSrc(), "Flag for transient heat source(%1):   N");
  // Here the label is missing too, unlike the optimizer option of section 2 below, which keeps its
  // label when its value has no wording.
  EXPECT_EQ(study.DescribeOptiCircNo(), "");

  ASSERT_TRUE(study.Locate(QStringLiteral("N1"), 2));
  EXPECT_EQ(study.GetExecuTitle(), " x");  // no colon: the new first character goes
  // A construction flag without a wording falls back to its number, whereas the optimizer option 3
  // in the next check leaves the place after the label blank.
  EXPECT_EQ(study.DescribeDuctbank(), "Ductbank construction flag(%1):   2");
  EXPECT_EQ(study.DescribeOptiCalc(), "Ductbank optimizer calculation option(%1):   ");
  // Numbers are rounded to at most two decimals, so 20.126 gives 20.13, while 21.5 above gets no
  // trailing zero.
  EXPECT_EQ(study.DescribeAmbient(), "Ambient temperature(%1):   20.13");
  // The flag is shown as stored, without a change to upper case; the NULL of section 1 gave "N".
  EXPECT_EQ(study.DescribeTrHeatSrc(), "Flag for transient heat source(%1):   y");
}

TEST_F(ServerStudyTables, CopyExecutionCopiesNullsAsNullAndClearsTheChangeMarksOnBothSides) {
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, EXECUTITLE, AMBIENT, RHOS, USERID, "
                                  "ALTERED_ON) VALUES ('N1', 1, '#1: A', NULL, 1.5, 'ann', '2026-01-01')"));
  // The target row exists already, with 30 where the source has NULL, so the copy has to clear a
  // value and not merely skip the empty column.
  Insert(master, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, AMBIENT, USERID) VALUES ('N1', 1, 30, 'bob')"));
  const QVariantList defaults = DefaultsRecord({{1, 25.0}, {2, 1.2}});
  // Both sides get a default of 25 for AMBIENT. A copy going through the plain getter would read
  // the source's NULL as 25, so this shows that the NULL itself travels.
  engine->Study->SetDefaultValues(defaults, {});
  engine->StudySync->SetDefaultValues(defaults, {});
  // CopyExecution takes the source's current row, so the source must be located first. The key
  // passed to it names the row to write in the target.
  ASSERT_TRUE(engine->Study->Locate(QStringLiteral("N1"), 1));
  engine->StudySync->CopyExecution(engine->Study, QStringLiteral("N1"), 1);

  const RowSet copied = Committed(master, QStringLiteral("SELECT EXECUTITLE, AMBIENT, RHOS, USERID, ALTERED_ON FROM STUDYHED"));
  ASSERT_EQ(copied.RecordCount(), 1);
  EXPECT_EQ(copied.AsString(0), "#1: A");
  EXPECT_TRUE(copied.Value(1).isNull());
  EXPECT_DOUBLE_EQ(copied.AsFloat(2), 1.5);
  EXPECT_TRUE(copied.Value(3).isNull());
  EXPECT_TRUE(copied.Value(4).isNull());
  // The copy writes to its source as well: user and time are emptied there, so a section copied
  // across no longer counts as modified on either side.
  const RowSet source = Main(QStringLiteral("SELECT USERID, ALTERED_ON FROM STUDYHED"));
  EXPECT_TRUE(source.Value(0).isNull());
  EXPECT_TRUE(source.Value(1).isNull());
}

TEST_F(ServerStudyTables, CopyExecutionClearsTheSourceMarksUnderTheSourceRowsOwnKey) {
  // The master keys the section M1/2; locally M1/2 is another, still modified section.
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, USERID, ALTERED_ON) VALUES "
                                  "('L1', 1, 'ann', '2026-01-01'), ('M1', 2, 'eve', '2026-02-02')"));
  Insert(master, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, USERID) VALUES ('M1', 2, 'bob')"));
  ASSERT_TRUE(engine->Study->Locate(QStringLiteral("L1"), 1));
  // Source and target keys differ: the row read is L1/1, the row written is M1/2. Clearing the
  // source under the passed key would wipe the marks of eve's unrelated section and leave L1
  // marked.
  engine->StudySync->CopyExecution(engine->Study, QStringLiteral("M1"), 2);

  const RowSet marks = Main(QStringLiteral("SELECT IDSTUDY, USERID, ALTERED_ON FROM STUDYHED ORDER BY IDSTUDY"));
  ASSERT_EQ(marks.RecordCount(), 2);
  // RowSet is copied because MoveBy changes the position and marks is const.
  RowSet row = marks;
  EXPECT_EQ(row.AsString(0), "L1");
  EXPECT_TRUE(row.Value(1).isNull());
  EXPECT_TRUE(row.Value(2).isNull());
  row.MoveBy(1);
  EXPECT_EQ(row.AsString(1), "eve");
  EXPECT_EQ(row.AsString(2), "2026-02-02");
  EXPECT_TRUE(Committed(master, QStringLiteral("SELECT USERID FROM STUDYHED")).Value(0).isNull());
}

TEST_F(ServerStudyTables, StudiesOfAUserAreFoundByTheTrimmedUpperCaseIdAsAValue) {
  Insert(observer, QStringLiteral("INSERT INTO STUDYHED (IDSTUDY, EXECUNO, USERID) VALUES ('N1', 1, 'Ann'), "
                                  "('N2', 1, 'bob'), ('N1', 2, 'ann')"));
  tables::TDBBaseTableStudy& study = *engine->Study;
  // " ann " is trimmed and compared without regard to case, so it matches both 'Ann' and 'ann'.
  ASSERT_TRUE(study.SelectStudiesOfUser(QStringLiteral(" ann ")));
  EXPECT_EQ(study.GetIdStudy(), "N1");
  // Two sections of N1 match, yet one step reaches the end: the result lists studies, not
  // sections, and N1 appears once.
  study.MoveBy(1);
  EXPECT_TRUE(study.Eof());
  // Taken as part of the statement, this text would make the condition true for the rows; as a
  // value it is just a user id that no row has.
  EXPECT_FALSE(study.SelectStudiesOfUser(QStringLiteral("x' OR '1'='1")));
}

// ---- cable library

TEST_F(ServerStudyTables, LibraryCablesKeepTheirTagAndReadABlankTitleAsUntitled) {
  tables::TDBBaseTableCables& cables = *engine->Cables;
  // An empty library gives false and stands at the end at once, so a caller may loop on Eof
  // without looking at the result.
  EXPECT_FALSE(cables.SelectAllById());
  EXPECT_TRUE(cables.Eof());
  // Neither title nor tag is set for C1. Post must supply the tag "F" itself, and the title stays
  // empty for the reading check below.
  cables.Append();
  cables.SetIdCab(QStringLiteral("C1"));
  ASSERT_TRUE(cables.Post()) << cables.GetLastError().toStdString();
  Insert(observer, QStringLiteral("INSERT INTO CABLES (IDCAB, CABTITLE, TAG) VALUES ('C2', '   ', 'T'), ('C3', ' A ', 'F')"));
  cables.Edit();
  // In an edit the id chooses the row to update. No tag is set here, and the "T" that C2 already
  // has must survive the Post.
  cables.SetIdCab(QStringLiteral("C2"));
  cables.SetComments(QStringLiteral("edited"));
  ASSERT_TRUE(cables.Post());

  const RowSet tags = Main(QStringLiteral("SELECT IDCAB, TAG, COMMENTS FROM CABLES ORDER BY IDCAB"));
  ASSERT_EQ(tags.RecordCount(), 3);
  EXPECT_EQ(tags.AsString(1), "F");
  RowSet second = tags;
  second.MoveBy(1);
  EXPECT_EQ(second.AsString(1), "T");
  EXPECT_EQ(second.AsString(2), "edited");

  ASSERT_TRUE(cables.SelectAllById());
  // In order of id these are C1 without a title, C2 with blanks and C3 with ' A ', which shows
  // that titles are trimmed before they are tested for being empty.
  for (const char* title : {"untitled cable", "untitled cable", "A"}) {
    ASSERT_FALSE(cables.Eof());
    EXPECT_EQ(cables.GetCabTitle(), title);
    cables.MoveBy(1);
  }
  EXPECT_TRUE(cables.Eof());
  // The id is trimmed before the search, so the blanks around C2 do not matter.
  ASSERT_TRUE(cables.Locate(QStringLiteral("  C2 ")));
  EXPECT_TRUE(cables.GetTag());
  EXPECT_FALSE(cables.Locate(QStringLiteral("C2' OR 'x'='x")));
}

TEST_F(ServerStudyTables, CopyCableInsertsANewIdUntaggedAndUpdatesAKnownOneButItsTag) {
  Insert(observer, QStringLiteral("INSERT INTO CABLES (IDCAB, CABTITLE, VOLTAGE, TAG, USERID) VALUES "
                                  "('SRC', 'source', 11000, 'T', 'ann'), ('OLD', 'old', 400, 'T', 'bob')"));
  tables::TDBBaseTableCables& cables = *engine->Cables;
  tables::TDBBaseTableCables& source = *engine->CablesSync;
  Insert(master, QStringLiteral("INSERT INTO CABLES (IDCAB, CABTITLE, VOLTAGE, TAG, USERID) VALUES "
                                "('SRC', 'source', 11000, 'T', 'ann')"));
  // CopyCable reads the source's current row, and its second argument is the id to write in the
  // target. The source is located again before the second copy so that this does not depend on
  // where the first one left it.
  ASSERT_TRUE(source.Locate(QStringLiteral("SRC")));
  cables.CopyCable(&source, QStringLiteral("NEW"));
  ASSERT_TRUE(source.Locate(QStringLiteral("SRC")));
  cables.CopyCable(&source, QStringLiteral("OLD"));
  const RowSet rows = Main(QStringLiteral("SELECT IDCAB, CABTITLE, VOLTAGE, TAG, USERID FROM CABLES "
                                          "WHERE IDCAB <> 'SRC' ORDER BY IDCAB"));
  ASSERT_EQ(rows.RecordCount(), 2);
  RowSet row = rows;
  // NEW gets "F" although its source is tagged "T". The user id is copied here, replacing 'bob' in
  // OLD, whereas copying a study section empties it.
  for (const char* expected : {"NEW|source|11000|F|ann", "OLD|source|11000|T|ann"}) {
    EXPECT_EQ(QStringList({row.AsString(0), row.AsString(1), QString::number(row.AsFloat(2)), row.AsString(3),
                           row.AsString(4)})
                  .join(u'|'),
              expected);
    row.MoveBy(1);
  }
}

TEST_F(ServerStudyTables, EditPartialChangesOnlyTheJacketColumns) {
  Insert(observer, QStringLiteral("INSERT INTO CABLES (IDCAB, CABTITLE, JACKMAT, RHO, OVERSHEATH, OVERDIAM) VALUES "
                                  "('C1', 'kept', 0, 3.5, 4, 0.05)"));
  tables::TDBBaseTableCables& cables = *engine->Cables;
  // EditPartial narrows what the next Post writes to the jacket columns, OVERSHEATH and OVERDIAM
  // among them. Other setters may still be called, but their values do not reach the row.
  cables.EditPartial();
  cables.SetIdCab(QStringLiteral("C1"));
  cables.SetJackMat(4);
  cables.SetRhj(3.5);
  cables.SetOverSheath(0);
  cables.SetJackdia(0.06);
  cables.SetJackthi(0.004);
  cables.SetOverDiam(0.06);
  // This setter is accepted without an error, and the title must still read "kept" after the Post.
  cables.SetCabTitle(QStringLiteral("not written"));
  ASSERT_TRUE(cables.Post()) << cables.GetLastError().toStdString();
  const RowSet row = Main(QStringLiteral("SELECT CABTITLE, JACKMAT, RHJ, OVERSHEATH, JACKDIA, JACKTHI, OVERDIAM, RHO "
                                         "FROM CABLES"));
  EXPECT_EQ(row.AsString(0), "kept");
  EXPECT_EQ(row.AsInteger(1), 4);
  EXPECT_DOUBLE_EQ(row.AsFloat(2), 3.5);
  EXPECT_EQ(row.AsInteger(3), 0);
  EXPECT_DOUBLE_EQ(row.AsFloat(4), 0.06);
  EXPECT_DOUBLE_EQ(row.AsFloat(5), 0.004);
  EXPECT_DOUBLE_EQ(row.AsFloat(6), 0.06);
  // RHO and RHJ are separate columns: RHO keeps the 3.5 of the insert, while the RHJ checked above
  // was NULL before this Post.
  EXPECT_DOUBLE_EQ(row.AsFloat(7), 3.5);
}

TEST_F(ServerStudyTables, ACableSavedByTheSharedWriterCarriesItsWriterAndTime) {
  core::testing::FakeRecordNeighbours neighbours;
  // The neighbours object is passed to no call below, yet this id is the one that ends up in
  // USERID.
  neighbours.UserId = QStringLiteral("ann");
  neighbours.Shared = true;  // the lock setters then run, and do nothing here
  // The engine kind is set outside the engine object and outlives the test, so it is set to Oracle
  // around the copy and the Post and put to XBase before the checks.
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  QVariantList record = core::NewCableRecord();
  record[design::IdCab] = QStringLiteral("C9");
  record[design::CabTitle] = QStringLiteral("saved");
  engine->Cables->Append();
  core::CopyVariantToCable(*engine->Cables, record);
  ASSERT_TRUE(engine->Cables->Post()) << engine->Cables->GetLastError().toStdString();
  core::SetCurrentEngineKind(core::EngineKind::XBase);
  const RowSet row = Main(QStringLiteral("SELECT CABTITLE, USERID, ALTERED_ON FROM CABLES WHERE IDCAB = 'C9'"));
  ASSERT_EQ(row.RecordCount(), 1);
  EXPECT_EQ(row.AsString(0), "saved");
  EXPECT_EQ(row.AsString(1), "ann");
  // The time of saving cannot be known beforehand, so the check asks merely that one was written.
  EXPECT_FALSE(row.AsString(2).isEmpty());
}

// ---- study cables

TEST_F(ServerStudyTables, StudyCableDefaultsDependOnThePlaceOfTheCable) {
  // All columns but the key are NULL, so each value read below comes from the defaults record and
  // the two flags.
  Insert(observer, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 1, 'C1')"));
  tables::TDBOracleTableStudCab& cables = StudCab();
  // Sets the record and both flags before the select, so that the getters that follow see one
  // consistent set of defaults for the row.
  const auto read = [&](const QVariantList& defaults, bool primary, bool threeCore) {
    cables.SetDefaultValues(defaults, QVariantList{});
    cables.SetDefaultsChoice(primary);
    cables.SetDefaultBondingFlag(threeCore);
    EXPECT_TRUE(cables.SelectStudyCable(QStringLiteral("N1"), 1, QStringLiteral("C1")));
  };
  read(DefaultsRecord({{32, 1}, {33, 0}, {36, 5}, {42, 0.5}}), false, false);
  // With item 33 at 0, a cable that is not the primary one gets bonding 3, or 7 when the bonding
  // flag is set, as in the second read.
  EXPECT_EQ(cables.GetBonding(), 3);
  EXPECT_EQ(cables.GetMinSecLe(), 0);  // item 32 is not 2
  EXPECT_EQ(cables.GetLosFact(), -1);
  EXPECT_EQ(cables.GetAlos(), 0.5);
  EXPECT_EQ(cables.SharedReadMarks()->value(32), -1);
  read(DefaultsRecord({{32, 2}, {33, 0}, {36, 5}}), false, true);
  EXPECT_EQ(cables.GetBonding(), 7);
  // Now that item 32 is 2, the minor section length comes from item 36, which is 5; in the first
  // read the same 5 was ignored.
  EXPECT_EQ(cables.GetMinSecLe(), 5);
  read(DefaultsRecord({{32, 1}, {37, 0}, {39, 0.9}, {40, 0.3}, {34, 2}, {35, 1}}), true, false);
  EXPECT_EQ(cables.GetBonding(), 1);
  EXPECT_EQ(cables.GetLosFact(), 1);
  // For the primary cable ALOS takes its default from item 40, here 0.3, while the first read took
  // it from item 42.
  EXPECT_EQ(cables.GetAlos(), 0.3);
  EXPECT_EQ(cables.GetSecSpac(), 2);
  EXPECT_EQ(cables.GetInstSpec(), 0);  // no default: NULL reads 0

  // The marks of an execution are one object for its study and its cables.
  Study().SetDefaultValues(DefaultsRecord({}), {});
  cables.ShareReadMarks(Study().SharedReadMarks());
  Run(observer, QStringLiteral("UPDATE STUDCAB SET BONDING = 1"));
  // Oracle shows a session's changes to others only after a commit, so the update must be
  // committed before the cable table selects the row again.
  observer.Commit();
  ASSERT_TRUE(cables.SelectStudyCable(QStringLiteral("N1"), 1, QStringLiteral("C1")));
  EXPECT_EQ(cables.GetBonding(), 1);
  // The study has read nothing itself. The 1 was set by the cable's GetBonding on the shared
  // marks, where bonding is item 32.
  EXPECT_EQ(Study().SharedReadMarks()->value(32), 1);
}

TEST_F(ServerStudyTables, StudyCableWritesKeepNullForTheDefaultReadAsNullUnlessAllIsWritten) {
  Insert(observer, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 1, 'C1')"));
  tables::TDBOracleTableStudCab& cables = StudCab();
  cables.SetDefaultValues(DefaultsRecord({{33, 0}}), QVariantList{});
  cables.SetDefaultsChoice(false);
  cables.SetDefaultBondingFlag(true);
  const auto write = [&](int bonding) {
    // The select and the getter are part of the write: reading the NULL as 7 sets the mark that
    // later makes Post keep NULL for a 7.
    ASSERT_TRUE(cables.SelectStudyCable(QStringLiteral("N1"), 1, QStringLiteral("C1")));
    ASSERT_EQ(cables.GetBonding(), 7);
    cables.Edit();
    cables.SetIdStudy(QStringLiteral("N1"));
    cables.SetExecuNo(1);
    cables.SetIdCab(QStringLiteral("C1"));
    cables.SetBonding(bonding);
    ASSERT_TRUE(cables.Post()) << cables.GetLastError().toStdString();
  };
  const auto stored = [&] { return Main(QStringLiteral("SELECT BONDING FROM STUDCAB")).Value(0); };
  write(7);
  EXPECT_TRUE(stored().isNull());
  // Between these two calls the marks are overruled, and the 7 that left NULL a moment ago is
  // stored as 7. The pair must be closed, or later writes would store defaults too.
  cables.BeginWriteAll();
  write(7);
  cables.EndWriteAll();
  EXPECT_EQ(stored().toInt(), 7);
  // Back to NULL, so that the next read is again a default. The 3 then shows that a value other
  // than the default is stored even under the mark for NULL.
  Run(observer, QStringLiteral("UPDATE STUDCAB SET BONDING = NULL"));
  observer.Commit();
  write(3);
  EXPECT_EQ(stored().toInt(), 3);
}

TEST_F(ServerStudyTables, StudyCableSelectsTrimTheCableKeyButNotTheStudyOfAnExecution) {
  Insert(observer, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 1, 'C1'), "
                                  "('N1', 1, 'C2')"));
  tables::TDBBaseTableCables& cables = *engine->StudCab;
  // Both text keys are trimmed here, and C2 is found rather than the first row of the execution.
  EXPECT_TRUE(cables.SelectStudyCable(QStringLiteral(" N1 "), 1, QStringLiteral(" C2 ")));
  EXPECT_EQ(cables.GetIdCab(), "C2");
  // The study id is compared as given, so the same padded " N1 " finds nothing; callers of
  // SelectExecution must pass it exactly as stored.
  EXPECT_FALSE(cables.SelectExecution(QStringLiteral(" N1 "), 1));
  ASSERT_TRUE(cables.SelectExecution(QStringLiteral("N1"), 1));
  // The execution has two cables, so two steps from the first row go past the last.
  cables.MoveBy(2);
  EXPECT_TRUE(cables.Eof());
  EXPECT_FALSE(cables.SelectExecution(QStringLiteral("N1' OR ''='"), 1));
}

TEST_F(ServerStudyTables, StudyCableCopyExecutionReplacesTheTargetRowsWithNullsKept) {
  Insert(observer, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB, TAG, JACKMAT, RHJ, BONDING, ALOS, "
                                  "INSTSPEC, OVERDIAM) VALUES ('N1', 1, 'C1', 'T', 2, 3.5, NULL, 0.3, 4, 0.1), "
                                  "('N1', 1, 'C2', 'T', 2, 3.5, 5, NULL, 2, 0.2)"));
  // OLD belongs to the execution being replaced and must go, while OTHER is in execution 2 of the
  // same study and must stay.
  Insert(master, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 1, 'OLD'), "
                                "('N1', 2, 'OTHER')"));
  tables::TDBBaseTableCables& target = *engine->StudCabSync;
  // Defaults equal to the stored values: the copy still stores them.
  target.SetDefaultValues(DefaultsRecord({{42, 0.3}}), QVariantList{});
  // The last two arguments are the source's execution and then the target's, as the call with 9
  // and 1 below shows.
  target.CopyExecution(engine->StudCab, QStringLiteral("N1"), QStringLiteral("N1"), 1, 1);
  const RowSet rows = Committed(master, QStringLiteral("SELECT IDCAB, TAG, JACKMAT, RHJ, BONDING, ALOS, INSTSPEC, "
                                                       "OVERDIAM FROM STUDCAB WHERE EXECUNO = 1 ORDER BY IDCAB"));
  ASSERT_EQ(rows.RecordCount(), 2);
  RowSet row = rows;
  EXPECT_EQ(row.AsString(0), "C1");
  // Columns 1 to 3 are TAG, JACKMAT and RHJ, which hold 'T', 2 and 3.5 in the source but are not
  // carried over. Column 4 is BONDING, NULL in the source and kept so.
  for (int column : {1, 2, 3, 4}) EXPECT_TRUE(row.Value(column).isNull()) << column;
  EXPECT_DOUBLE_EQ(row.AsFloat(5), 0.3);
  EXPECT_EQ(row.AsInteger(6), 4);
  row.MoveBy(1);
  EXPECT_EQ(row.AsInteger(4), 5);
  EXPECT_TRUE(row.Value(5).isNull());
  EXPECT_DOUBLE_EQ(row.AsFloat(7), 0.2);
  EXPECT_EQ(Committed(master, QStringLiteral("SELECT * FROM STUDCAB WHERE EXECUNO = 2")).RecordCount(), 1);

  // From an execution without rows: none left.
  target.CopyExecution(engine->StudCab, QStringLiteral("N1"), QStringLiteral("N1"), 9, 1);
  EXPECT_EQ(Committed(master, QStringLiteral("SELECT * FROM STUDCAB WHERE EXECUNO = 1")).RecordCount(), 0);
}

TEST_F(ServerStudyTables, AFailedStudyCableCopyLeavesTheTargetRowsAsTheyWere) {
  Insert(master, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 1, 'KEPT')"));
  Insert(observer, QStringLiteral("INSERT INTO STUDCAB (IDSTUDY, EXECUNO, IDCAB) VALUES ('N1', 1, 'NEW')"));
  // The source's session is lost and stays lost: its query fails.
  tables::SharedSqlState().ReconnectOnError = false;
  OracleDataModule->MainSession.LogOff();
  engine->StudCabSync->CopyExecution(engine->StudCab, QStringLiteral("N1"), QStringLiteral("N1"), 1, 1);
  // CopyExecution returns nothing that is checked here; the failure is found in the last error of
  // the source table, not of the target.
  EXPECT_FALSE(engine->StudCab->GetLastError().isEmpty());
  const RowSet rows = Committed(master, QStringLiteral("SELECT IDCAB FROM STUDCAB"));
  ASSERT_EQ(rows.RecordCount(), 1);
  // KEPT would be gone had the old rows been deleted and committed before the source's query
  // failed.
  EXPECT_EQ(rows.AsString(0), "KEPT");
  // The hold on commits is state outside the two tables, so the copy has to release it on the
  // failing path as well, or later writes would go on uncommitted.
  EXPECT_FALSE(tables::CommitsHeld());
}

}  // namespace
}  // namespace velcor::oracle

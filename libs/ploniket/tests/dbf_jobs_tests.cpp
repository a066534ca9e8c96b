// The exported table and index classes over tables defined in a host's string table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "libs/ploniket/dbf_jobs.h"
#include "libs/ploniket/get_field_str.h"
#include "libs/ploniket/index_jobs.h"
#include "libs/ploniket/library_texts.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/val.h"
#include "platform/os/files.h"
#include "platform/ui/message_answerer.h"
#include "platform/xbase/table.h"
#include "testing/temp_folder.h"

namespace ploniket {
namespace {

// Field definitions 100.., tag definitions 200.. of the host.
enum : unsigned short { kName = 100, kCount = 101, kBorn = 102, kByName = 200, kUniqueName = 201, kByCount = 202 };

// Sends openAll and closeAll to the base class's own open and close and lets checkData answer 1,
// so the tests meet DbfJobs itself with nothing table-specific added.
class PeopleTable : public DbfJobs {
 public:
  using DbfJobs::DbfJobs;
  int openAll() override { return open(); }
  int closeAll() override { return close(); }
  int checkData() override { return 1; }
};

// Each test gets its own folder, string table and shared context. Tables that must exist
// beforehand are written through platform::xbase::Table, so the class under test does not prepare
// its own input.
class DbfJobsTest : public ::testing::Test {
 protected:
  // Definitions are found by id, and ids in a row belong together: a table given kName and 3 takes
  // 100, 101 and 102, and an index given kByName and 2 takes 200 and 201.
  DbfJobsTest()
      : host_{{kName, "NAME C 10"},
              {kCount, "COUNT N 5 1"},
              {kBorn, "BORN D 8 0"},
              {kByName, "BYNAME NAME"},
              {kUniqueName, "UNAME NAME 0 20 0"},
              {kByCount, "BYCOUNT COUNT"}} {
    HandTextsToToolbox();
    vessomir::Val::setValInstance(&host_);
    DbfJobs::initDB("s");
  }
  // The body runs before the members are destroyed, so the address of host_ is withdrawn while
  // host_ still exists. One test has already called closeDB by then, so a second call has to do no
  // harm.
  ~DbfJobsTest() override {
    DbfJobs::closeDB();
    vessomir::GMSG::setInstance(nullptr);
    vessomir::Val::setValInstance(nullptr);
  }

  std::string Folder() const { return folder_.Path().string(); }
  std::string TablePath() const { return (folder_ / "PEOPLE.DBF").string(); }
  // Fills only the field at index 0, so NAME has to come first in the given fields; the others
  // stay blank. Each record is posted before the next one is appended.
  void WritePeople(const std::vector<platform::xbase::FieldDef>& fields, const std::vector<std::string>& names) const {
    platform::xbase::Table::Create(TablePath(), fields);
    platform::xbase::Table table;
    table.Open(TablePath(), platform::xbase::OpenMode::Exclusive);
    for (const std::string& name : names) {
      table.AppendBlank();
      table.SetFieldAsStringByIndex(0, name);
      table.Post();
    }
    table.Close();
  }
  void WritePeople(const std::vector<std::string>& names) const {
    WritePeople({{"NAME", 'C', 10, 0}, {"COUNT", 'N', 5, 1}, {"BORN", 'D', 8, 0}}, names);
  }
  // Comparing the whole list checks the order of the messages and also that no further one was
  // shown.
  std::vector<int> Numbers(const platform::ui::MessageAnswerer& answers) const {
    std::vector<int> numbers;
    for (const auto& message : answers.Messages()) numbers.push_back(message.number);
    return numbers;
  }

  vessomir::ResourceModule host_;
  velcor::testing::TempFolder folder_;
};

TEST_F(DbfJobsTest, DefinitionsReadWithTheirDefaults) {
  const GetFieldStr count(kCount, false);
  EXPECT_EQ(count.getFldName(), "COUNT");
  EXPECT_EQ(count.getFldType(), 'N');
  EXPECT_EQ(count.getFldLength(), 5);
  EXPECT_EQ(count.getFldDec(), 1);
  // The fifteen characters of the name are cut to the first ten, LONGFIELDN, and the decimals left
  // out of the text become 0.
  host_.SetString(kName, "LONGFIELDNAME12 C 10");
  const GetFieldStr name(kName, false);
  EXPECT_EQ(name.getFldName(), "LONGFIELDN");
  EXPECT_EQ(name.getFldDec(), 0);

  // With true the text is read as a tag. It stops after the expression, so filter, duplicate and
  // descending take their defaults.
  const GetFieldStr plain(kByName, true);
  EXPECT_EQ(plain.getTagNameIndex(), "BYNAME");
  EXPECT_EQ(plain.getExprIndex(), "NAME");
  EXPECT_EQ(plain.getFilterIndex(), "");
  EXPECT_EQ(plain.getDuplicateIndex(), 0);
  EXPECT_EQ(plain.getDescendingIndex(), 0);
  EXPECT_EQ(GetFieldStr(kUniqueName, true).getDuplicateIndex(), kUniqueTag);
  EXPECT_EQ(GetFieldStr().getFldType(), ' ');
}

TEST_F(DbfJobsTest, MissingTableIsCreatedFromItsDefinitions) {
  platform::ui::MessageAnswerer answers;
  // The last argument 0 opens the table for writing, which lets the missing file be created; the
  // read-only case below passes 1.
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  ASSERT_TRUE(people.isOpened());
  EXPECT_TRUE(people.isCreated());
  EXPECT_EQ(answers.Count(), 0u);
  people.appendBlank();
  people.assignVal(kName, "Ada");
  people.assignVal(kCount, 12.5f);
  // The date goes in and comes back as a day number, while the file holds the text 19991231, as
  // the last check shows.
  people.assignVal(kBorn, DayNumberOf("19991231"), 1);
  people.flush();
  EXPECT_EQ(people.getStr(kName), "Ada");
  EXPECT_EQ(people.getFullStr(kName), "Ada       ");
  EXPECT_DOUBLE_EQ(people.getDouble(kCount), 12.5);
  EXPECT_EQ(people.getLong(kBorn), DayNumberOf("19991231"));
  people.close();

  // The file is read through the platform's table after people is closed, so the check does not
  // rest on the object that wrote it.
  platform::xbase::Table table;
  table.Open(TablePath(), platform::xbase::OpenMode::Shared, true);
  const std::vector<platform::xbase::FieldDef> expected = {
      {"NAME", 'C', 10, 0}, {"COUNT", 'N', 5, 1}, {"BORN", 'D', 8, 0}};
  EXPECT_EQ(table.Fields(), expected);
  table.First();
  EXPECT_EQ(table.GetFieldAsDate("BORN"), "19991231");
}

TEST_F(DbfJobsTest, MissingReadOnlyTableIsRefused) {
  platform::ui::MessageAnswerer answers;
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 1);
  EXPECT_FALSE(people.isOpened());
  // A read-only opening may not write the missing table, so it ends with a message and leaves no
  // file behind.
  EXPECT_EQ(Numbers(answers), std::vector<int>{1367});
  EXPECT_FALSE(platform::os::FileExists(TablePath()));
}

TEST_F(DbfJobsTest, TablesNeedTheSharedContext) {
  // Takes away the context the fixture set up. The constructor then throws, where other failures
  // leave an object whose isOpened is false.
  DbfJobs::closeDB();
  EXPECT_THROW(PeopleTable(Folder(), "PEOPLE", 0, kName, 3, 0), std::logic_error);
}

TEST_F(DbfJobsTest, FieldOfAnotherTypeIsRefusedAndTheTableLeftClosed) {
  // COUNT is stored as C 5 where its definition says N 5 1. One field of the wrong type is enough
  // to refuse the whole table.
  WritePeople({{"NAME", 'C', 10, 0}, {"COUNT", 'C', 5, 0}, {"BORN", 'D', 8, 0}}, {"Ada"});
  platform::ui::MessageAnswerer answers;
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  EXPECT_FALSE(people.isOpened());
  EXPECT_EQ(Numbers(answers), std::vector<int>{1353});
}

TEST_F(DbfJobsTest, MoveSkipsForwardAndIgnoresUnknownWays) {
  WritePeople({"A", "B", "C"});
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  ASSERT_TRUE(people.isOpened());
  // 10 goes to the first record, 12 one record on and 11 to the last one. From A the skip reaches
  // B; from C it runs past the end and returns 3.
  EXPECT_EQ(people.move(10), 0);
  EXPECT_EQ(people.move(12), 0);
  EXPECT_EQ(people.getStr(kName), "B");
  // An unknown way moves nothing and repeats the previous result. A 0 here could also mean
  // success, so the same call is made again after the failed skip, where it must give 3.
  EXPECT_EQ(people.move(14), 0);
  EXPECT_EQ(people.getStr(kName), "B");
  EXPECT_EQ(people.move(11), 0);
  EXPECT_EQ(people.move(12), 3);
  EXPECT_EQ(people.move(14), 3);  // the last result again
  EXPECT_TRUE(people.eof());
}

TEST_F(DbfJobsTest, StaleIndexIsBuiltAgainAndFollowsTheTable) {
  WritePeople({"Bob", "Ada"});
  {
    PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
    ASSERT_TRUE(people.openIndex(IndexJobs(Folder(), "PEOPLE", 0, kByName, 1)));
    people.close();
  }
  const std::string tagFile = IndexJobs(Folder(), "PEOPLE", 0, kByName, 1).tagFiles().at(0);
  ASSERT_TRUE(platform::os::FileExists(tagFile));
  // A tag file left by a proper close carries the table's own write time. Equal times are what
  // mark it as current.
  EXPECT_EQ(platform::os::GetFileWriteTime(tagFile), platform::os::GetFileWriteTime(TablePath()));

  // Another program appends a record without the index.
  {
    platform::xbase::Table table;
    table.Open(TablePath(), platform::xbase::OpenMode::Exclusive);
    table.AppendBlank();
    table.SetFieldAsString("NAME", "Abe");
    table.Close();
  }
  // The times are set a minute apart because two writes in quick succession could end up with the
  // same time, and the index would then not look stale.
  platform::os::SetFileWriteTime(tagFile, *platform::os::GetFileWriteTime(TablePath()) - std::chrono::seconds(60));

  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  ASSERT_TRUE(people.openIndex(IndexJobs(Folder(), "PEOPLE", 0, kByName, 1)));
  std::vector<std::string> names;
  // The records lie in the file as Bob, Ada, Abe. Reading them sorted, with Abe among them, shows
  // that the index was rebuilt and is the order in use.
  for (people.goTop(); !people.eof(); people.skip()) names.push_back(people.getStr(kName));
  EXPECT_EQ(names, (std::vector<std::string>{"Abe", "Ada", "Bob"}));
  // Two characters of the key are enough to find Bob.
  EXPECT_EQ(people.seek("Bo", 2), 0);
  EXPECT_EQ(people.getStr(kName), "Bob");
}

TEST_F(DbfJobsTest, TagMissingFromAnIndexMakesItBeBuiltAgain) {
  WritePeople({"Bob", "Ada"});
  {
    PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
    ASSERT_TRUE(people.openIndex(IndexJobs(Folder(), "PEOPLE", 0, kByName, 1)));
  }
  // Id 201 follows kByName, so an index of two tags now includes it. The new text also drops the
  // unique setting, so no question about duplicates can come up.
  host_.SetString(kUniqueName, "BYCOUNT COUNT");  // the index now has a second tag
  platform::ui::MessageAnswerer answers;
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  const IndexJobs index(Folder(), "PEOPLE", 0, kByName, 2);
  ASSERT_TRUE(people.openIndex(index));
  EXPECT_EQ(answers.Count(), 0u);
  for (const std::string& file : index.tagFiles()) EXPECT_TRUE(platform::os::FileExists(file)) << file;
  EXPECT_TRUE(people.selectIndex(kUniqueName));
  // Tags are chosen by definition id. 203 belongs to neither tag of this index, so the choice is
  // refused.
  EXPECT_FALSE(people.selectIndex(kByCount + 1));
}

TEST_F(DbfJobsTest, DuplicateKeysAreRemovedAfterYes) {
  // The first two names give the same key AB, since case and leading blanks do not count. Record 1
  // is kept and record 2 goes.
  WritePeople({"ab", "  AB", "cd"});
  platform::ui::MessageAnswerer answers;
  // The answer has to be waiting before openIndex asks its question.
  answers.Answer(vessomir::IDYES);
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  ASSERT_TRUE(people.openIndex(IndexJobs(Folder(), "PEOPLE", 0, kUniqueName, 1)));
  EXPECT_EQ(Numbers(answers), std::vector<int>{1375});
  // The duplicate is gone from the file and not just marked as deleted, or the count would still
  // be 3.
  EXPECT_EQ(people.recCount(), 2);
  EXPECT_TRUE(platform::os::FileExists((folder_ / "PEOPLE.bak").string()));
  std::ifstream report(folder_ / "PEOPLE.NAME");
  std::stringstream text;
  text << report.rdbuf();
  EXPECT_NE(text.str().find("Record 2 has been deleted because the key 'AB' was duplicated."), std::string::npos)
      << text.str();
  std::vector<std::string> names;
  for (people.goTop(); !people.eof(); people.skip()) names.push_back(people.getStr(kName));
  EXPECT_EQ(names, (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(DbfJobsTest, DuplicateKeysStayAfterNo) {
  WritePeople({"ab", "  AB"});
  platform::ui::MessageAnswerer answers;
  answers.Answer(vessomir::IDNO);
  PeopleTable people(Folder(), "PEOPLE", 0, kName, 3, 0);
  // Without a Yes the unique index cannot be built, so openIndex fails; no backup is made and both
  // records stay.
  EXPECT_FALSE(people.openIndex(IndexJobs(Folder(), "PEOPLE", 0, kUniqueName, 1)));
  EXPECT_EQ(Numbers(answers), std::vector<int>{1375});
  EXPECT_FALSE(platform::os::FileExists((folder_ / "PEOPLE.bak").string()));
  platform::xbase::Table table;
  table.Open(TablePath(), platform::xbase::OpenMode::Shared, true);
  EXPECT_EQ(table.RecCount(), 2u);
}

}  // namespace
}  // namespace ploniket

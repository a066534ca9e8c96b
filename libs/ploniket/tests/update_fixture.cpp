/*
 * Sets up real files for an update run and starts it: a test first writes tables into the data
 * folder and update.dat into the program folder, then calls Run and reads the outcome back from
 * disk.
 */
#include "libs/ploniket/tests/update_fixture.h"

#include "libs/ploniket/library_texts.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/val.h"
#include "platform/xbase/table.h"

namespace ploniket::testing {

UpdateTest::UpdateTest() { HandTextsToToolbox(); }

// Both instances outlive the fixture unless they are reset, so one left set would be met by the
// next test.
UpdateTest::~UpdateTest() {
  vessomir::GMSG::setInstance(nullptr);
  vessomir::Val::setValInstance(nullptr);
}

void UpdateTest::WriteTable(const std::string& name, const std::vector<platform::xbase::FieldDef>& fields,
                            const std::vector<std::vector<std::string>>& rows) const {
  const std::string path = (data_ / name).string();
  platform::xbase::Table::Create(path, fields);
  if (rows.empty()) return;
  platform::xbase::Table table;
  table.Open(path, platform::xbase::OpenMode::Exclusive);
  for (const auto& row : rows) {
    // A row shorter than the field list leaves its remaining fields blank.
    table.AppendBlank();
    for (std::size_t field = 0; field < row.size(); ++field)
      table.SetFieldAsStringByIndex(static_cast<int>(field), row[field]);
    table.Post();
  }
  table.Close();
}

std::vector<platform::xbase::FieldDef> UpdateTest::FieldsOf(const std::string& name) const {
  platform::xbase::Table table;
  table.Open((data_ / name).string(), platform::xbase::OpenMode::Shared, true);
  return table.Fields();
}

void UpdateTest::WriteScript(const std::string& text) const { program_.Write("update.dat", text); }
std::string UpdateTest::ScriptPath() const { return (program_ / "update.dat").string(); }
std::string UpdateTest::DataFolder() const { return data_.Path().string(); }

int UpdateTest::Run(RecordingEngine& engine, std::vector<std::string>& results) {
  engine.SetVersionFileName("dbf.ver");
  engine.SetScriptPath(ScriptPath());
  return engine.updateDirectory(DataFolder(), 0, 4.2f, results);
}

}  // namespace ploniket::testing

#pragma once
// The update script in memory: one entry per table and field, in the order
// of their first line, repeated lines merged into the first.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ploniket {

class ScriptFile;

struct ModifDb {
  std::string name;  // file name as found; for Access the database file, ";" and the table
  float version = 0;
  std::string fieldName;
  std::string newName;
  char type = ' ';
  int length = 0;
  int decimals = 0;
  char operation = ' ';  // '+' add, '-' delete, anything else modify
  int position = 0;      // 1-based place of an added field; 0 at the end
  std::string defaultValue;  // a literal, or "@" and a field name

  bool operator==(const ModifDb&) const = default;
};

class ModifDbList {
 public:
  ModifDbList() = default;
  virtual ~ModifDbList();
  ModifDbList(const ModifDbList&) = delete;
  ModifDbList& operator=(const ModifDbList&) = delete;

  // Reads the script's lines newer than the folder's version; 1 when at
  // least one entry was kept.
  int readUpdateFile(ScriptFile& script, const std::string& folder, float currentVersion);

  const std::vector<std::unique_ptr<ModifDb>>& entries() const { return entries_; }

 protected:
  std::vector<std::unique_ptr<ModifDb>> entries_;

 private:
  // Adds the entry or merges it into the earlier one of its table and field.
  void keep(std::unique_ptr<ModifDb> entry, bool hasOperation, bool hasDefault);

  std::unordered_map<std::string, ModifDb*> byTableAndField_;
};

// The folder with a separator, unless it ends with one or with ":".
std::string WithSeparator(const std::string& folder);

// ASCII letters in upper case, as DBF field names are stored.
std::string UpperCase(std::string text);
// The text without blanks at either end.
std::string WithoutOuterBlanks(std::string_view text);

}  // namespace ploniket

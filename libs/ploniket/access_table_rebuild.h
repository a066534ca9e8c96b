#pragma once
// The rebuild of a table of an Access database through the temporary table
// "TMPTABLE08955" in the same database. One table's rebuild is one
// transaction: a failure at any step leaves the database as it was.

#include <QList>
#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "libs/ploniket/dao_routines.h"

namespace ploniket {

struct ModifDb;

class AccessTableRebuild {
 public:
  enum class Opened { Yes, TableMissing, Failed };

  AccessTableRebuild();
  ~AccessTableRebuild();

  // Opens the database (closing the one before) and the table; fills the
  // field descriptions and the dictionary of names as stored.
  Opened openTable(const std::string& databasePath, const std::string& table, std::vector<std::string>& descriptions,
                   std::unordered_map<std::string, int>& fieldIndexes);
  // An Access table is open for the current table of the run.
  bool active() const { return oldRows_ != nullptr || !table_.isEmpty(); }

  // Each 1 on success; 0 after its message, with the database rolled back.
  int createNewStructure(const std::vector<std::string>& descriptions);
  int copyData(const std::vector<std::string>& descriptions, const std::vector<ModifDb*>& lines);
  long recordCount();
  int openTemporaryRecordset();
  int removeOldTable(bool backup);
  int renameNewTable();
  // After a failed copy.
  void discardNewTable();
  // After each table: forgets its definitions; a rebuild left unfinished is undone.
  void closeTableDefs();

 private:
  int fail();
  void setDefault(const ModifDb& line, int oldOrdinal);

  DaoRoutines dao_;
  QString table_;
  QList<platform::sql::AccessField> oldFields_;
  std::unique_ptr<DaoRecordset> oldRows_;
  std::unique_ptr<DaoRecordset> newRows_;
};

// A field's description: name, letter, size (Text) or 0, 0, zero-length flag.
std::string DescribeAccessField(const platform::sql::AccessField& field);
// The type letter of a Jet type; blank for the types without one.
char AccessLetterOf(platform::sql::AccessFieldType type);
platform::sql::AccessFieldType AccessTypeOfLetter(char letter);

}  // namespace ploniket

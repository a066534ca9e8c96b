#include "libs/ploniket/access_table_rebuild.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <unordered_set>

#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/upd_dbf_engine.h"
#include "platform/sql/access_connection.h"
#include "platform/sql/access_table.h"
#include "platform/sql/sql_error.h"

namespace ploniket {
namespace {

using platform::sql::AccessField;
using platform::sql::AccessFieldType;

struct TypeLetter {
  char letter;
  AccessFieldType type;
};

constexpr TypeLetter kTypeLetters[] = {
    {'L', AccessFieldType::Boolean}, {'B', AccessFieldType::Byte},       {'I', AccessFieldType::Integer},
    {'N', AccessFieldType::Long},    {'R', AccessFieldType::Currency},   {'S', AccessFieldType::Single},
    {'D', AccessFieldType::Double},  {'T', AccessFieldType::Date},       {'C', AccessFieldType::Text},
    {'Y', AccessFieldType::LongBinary}, {'M', AccessFieldType::Memo},    {'G', AccessFieldType::Guid},
};

const QString kTemporaryTable = QString::fromLatin1(kTemporaryAccessTable);

// A description with three or four commas: name, letter, length, decimals and the zero-length flag.
struct DescribedField {
  std::string name;
  char letter = ' ';
  int length = 0;
  bool allowZeroLength = false;
};

std::optional<DescribedField> ReadDescription(const std::string& description) {
  const auto commas = std::count(description.begin(), description.end(), ',');
  if (commas != 3 && commas != 4) return std::nullopt;
  std::vector<std::string> parts;
  std::stringstream text(description);
  for (std::string part; std::getline(text, part, ',');) parts.push_back(part);
  parts.resize(5);
  DescribedField field;
  field.name = parts[0];
  field.letter = parts[1].empty() ? ' ' : parts[1][0];
  field.length = std::atoi(parts[2].c_str());
  field.allowZeroLength = parts[4] == "1";
  return field;
}

bool IsTrueText(const std::string& text) {
  for (const char* yes : {"T", "t", "TRUE", "true", "Y", "y", "YES", "yes"})
    if (text == yes) return true;
  return false;
}

}  // namespace

char AccessLetterOf(AccessFieldType type) {
  for (const TypeLetter& entry : kTypeLetters)
    if (entry.type == type) return entry.letter;
  return ' ';
}

AccessFieldType AccessTypeOfLetter(char letter) {
  for (const TypeLetter& entry : kTypeLetters)
    if (entry.letter == letter) return entry.type;
  return AccessFieldType::Unknown;
}

std::string DescribeAccessField(const AccessField& field) {
  const bool text = field.declaration.type == AccessFieldType::Text;
  return field.name.toStdString() + ',' + AccessLetterOf(field.declaration.type) + ',' +
         (text ? std::to_string(field.declaration.size) + ",0" : std::string("0,0")) + ',' +
         (field.declaration.allowZeroLength ? '1' : '0');
}

AccessTableRebuild::AccessTableRebuild() = default;
AccessTableRebuild::~AccessTableRebuild() { closeTableDefs(); }

AccessTableRebuild::Opened AccessTableRebuild::openTable(const std::string& databasePath, const std::string& table,
                                                         std::vector<std::string>& descriptions,
                                                         std::unordered_map<std::string, int>& fieldIndexes) {
  closeTableDefs();
  if (dao_.openDatabase(databasePath, true) != 1) return Opened::Failed;
  const QString name = QString::fromStdString(table);
  if (!dao_.tableExists(name)) return Opened::TableMissing;
  const auto fields = dao_.openTableDef(name);
  if (!fields) return Opened::Failed;
  oldRows_ = dao_.openRecordset(name);
  if (!oldRows_) return Opened::Failed;
  table_ = name;
  oldFields_ = *fields;
  for (const AccessField& field : oldFields_) {
    fieldIndexes[field.name.toStdString()] = static_cast<int>(descriptions.size());
    descriptions.push_back(DescribeAccessField(field));
  }
  return Opened::Yes;
}

int AccessTableRebuild::fail() {
  platform::sql::AccessConnection& connection = dao_.connection();
  if (connection.InTransaction()) connection.RollbackTransaction();
  newRows_.reset();
  return 0;
}

int AccessTableRebuild::createNewStructure(const std::vector<std::string>& descriptions) {
  dao_.connection().BeginTransaction();
  if (dao_.tableExists(kTemporaryTable) && !dao_.deleteTableDef(kTemporaryTable)) return fail();
  if (!dao_.createTableDef(kTemporaryTable)) return fail();
  for (const std::string& description : descriptions) {
    const auto described = ReadDescription(description);
    if (!described) continue;
    AccessField field;
    field.name = QString::fromStdString(described->name);
    field.declaration.type = AccessTypeOfLetter(described->letter);
    field.declaration.size = described->letter == 'C' ? described->length : 0;
    field.declaration.allowZeroLength = described->allowZeroLength;
    dao_.createField(field);  // a field that cannot be made is left out after its message
  }
  return dao_.appendTableDef() ? 1 : fail();
}

long AccessTableRebuild::recordCount() { return oldRows_ ? dao_.recordCount(*oldRows_) : -1; }

int AccessTableRebuild::openTemporaryRecordset() {
  newRows_ = dao_.openRecordset(kTemporaryTable);
  return newRows_ ? 1 : fail();
}

int AccessTableRebuild::copyData(const std::vector<std::string>& descriptions, const std::vector<ModifDb*>& lines) {
  std::unordered_set<std::string> described;  // the names of the new table's fields
  for (const std::string& description : descriptions)
    if (const auto field = ReadDescription(description)) described.insert(field->name);
  if (!openTemporaryRecordset()) return 0;

  // Where each old field goes in the new table (-1: nowhere).
  std::vector<int> targets;
  for (const AccessField& field : oldFields_) {
    const std::string name = field.name.toStdString();
    int target = -1;
    if (described.count(name)) {
      target = DaoRoutines::fieldOrdinal(newRows_->fields, field.name) - 1;
      if (target < 0) return fail();
    } else {
      for (const ModifDb* line : lines)
        if (line->fieldName == name) {
          target = std::max(DaoRoutines::fieldOrdinal(newRows_->fields, QString::fromStdString(line->newName)) - 1, -1);
          break;
        }
    }
    targets.push_back(target);
  }

  platform::sql::RowSet& rows = oldRows_->rows->Rows();
  for (rows.First(); !rows.Eof(); rows.MoveBy(1)) {
    if (!dao_.addRecord(*newRows_)) return fail();
    for (int at = 0; at < static_cast<int>(oldFields_.size()); ++at) {
      const auto value = dao_.fieldValue(*oldRows_, at);
      if (!value) return fail();
      if (targets[at] >= 0 && !dao_.setFieldValue(*newRows_, targets[at], *value)) return fail();
    }
    for (const ModifDb* line : lines) {
      const int target = DaoRoutines::fieldOrdinal(newRows_->fields, QString::fromStdString(line->fieldName));
      if (target < 1 || line->operation != '+' || line->defaultValue.empty()) continue;
      if (DaoRoutines::fieldOrdinal(oldFields_, QString::fromStdString(line->fieldName)) >= 1) continue;
      QVariant value;
      if (line->defaultValue[0] == '@') {
        const QString source = QString::fromStdString(line->defaultValue.substr(1));
        const int inOld = DaoRoutines::fieldOrdinal(oldFields_, source);
        const int inNew = DaoRoutines::fieldOrdinal(newRows_->fields, source);
        if (inOld < 1 && inNew < 1) continue;
        const auto read = inOld >= 1 ? dao_.fieldValue(*oldRows_, inOld - 1) : dao_.fieldValue(*newRows_, inNew - 1);
        if (!read) return fail();
        value = *read;
      } else {
        const std::string& text = line->defaultValue;
        switch (line->type) {
          case 'S':
          case 'D': value = std::atof(text.c_str()); break;
          case 'I':
          case 'N': value = static_cast<qlonglong>(std::atol(text.c_str())); break;
          case 'L': value = IsTrueText(text); break;
          case 'C':
          case 'M': value = QString::fromStdString(text); break;
          default: continue;
        }
      }
      if (!dao_.setFieldValue(*newRows_, target - 1, value)) return fail();
    }
    if (!dao_.updateRecord(*newRows_)) return fail();
  }
  return 1;
}

void AccessTableRebuild::discardNewTable() { fail(); }

int AccessTableRebuild::removeOldTable(bool backup) {
  oldRows_.reset();
  if (!backup) return dao_.deleteTableDef(table_) ? 1 : fail();
  const QString backupName = table_ + QStringLiteral("_BAK");
  if (dao_.tableExists(backupName) && !dao_.deleteTableDef(backupName)) return fail();
  return dao_.renameTableDef(table_, backupName) ? 1 : fail();
}

int AccessTableRebuild::renameNewTable() {
  newRows_.reset();
  if (!dao_.renameTableDef(kTemporaryTable, table_)) return fail();
  try {
    dao_.connection().CommitTransaction();
  } catch (const platform::sql::SqlError&) {
    return fail();
  }
  return 1;
}

void AccessTableRebuild::closeTableDefs() {
  oldRows_.reset();
  newRows_.reset();
  oldFields_.clear();
  table_.clear();
  if (dao_.databaseOpen() && dao_.connection().InTransaction()) dao_.connection().RollbackTransaction();
}

}  // namespace ploniket

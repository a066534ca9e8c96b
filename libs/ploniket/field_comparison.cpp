// A table's fields as texts, and the script's entries applied to them.
#include <string>

#include "libs/ploniket/dbf_result_codes.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/run_messages.h"
#include "libs/ploniket/upd_dbf_engine.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/xbase/xbase_error.h"

namespace ploniket {
namespace {

// A zero byte inside a description would end it early wherever it is logged through c_str(), so a
// blank stands in for it.
char Letter(char type) { return type == '\0' ? ' ' : type; }

// name,type,length,decimals
std::string Describe(const std::string& name, char type, int length, int decimals) {
  // A field NAME of type C and length 20 gives "NAME,C,20,0". compareField compares these texts
  // whole, so a difference in any part counts as a change.
  return name + ',' + Letter(type) + ',' + std::to_string(length) + ',' + std::to_string(decimals);
}

}  // namespace

// Gathers the entries of one table in script order, even when entries of other tables stand
// between them. The pointers are borrowed from entries_, which must stay unchanged while lines_ is
// in use.
void UpdDbfEngine::collectTableLines(const std::string& name) {
  lines_.clear();
  for (const auto& entry : entries_)
    if (entry->name == name) lines_.push_back(entry.get());
}

// Returns 1 when the table is open. On 0, accessTableMissing_ tells a database without that table,
// which runTables skips, from the failures that end the run.
int UpdDbfEngine::openTable(const std::string& path, const std::string& accessTable) {
  fieldIndexes_.clear();
  descriptions_.clear();
  accessTableMissing_ = false;
  closeAccessTableDefs();  // the definitions of the table before
  if (!accessTable.empty()) {
    const AccessOpen opened = openAccessTable(path, accessTable);
    accessTableMissing_ = opened == AccessOpen::TableMissing;
    return opened == AccessOpen::Opened ? 1 : 0;
  }
  try {
    oldTable_.Open(path, platform::xbase::OpenMode::Shared, true);
  } catch (const platform::xbase::XBaseError& failure) {
    ShowRunMessage(kOpenFailedWithCode, kRunCaption, vessomir::MB_ICONHAND, path.c_str(),
                   DbfResultOf(failure, DbfStep::Open));
    return 0;
  }
  // fieldIndexes_ maps the upper-case name to the field's place in descriptions_, so a script may
  // write a DBF field's name in any case.
  for (const platform::xbase::FieldDef& field : oldTable_.Fields()) {
    const std::string name = UpperCase(field.name);
    fieldIndexes_[name] = static_cast<int>(descriptions_.size());
    descriptions_.push_back(Describe(name, field.type, field.length, field.decimals));
  }
  return 1;
}

// Applies one entry to descriptions_ and returns 1 when that changed something. Later entries are
// compared with the outcome of earlier ones, so the script's order matters.
int UpdDbfEngine::compareField(const ModifDb& entry, bool access) {
  const std::string name = access ? entry.fieldName : UpperCase(entry.fieldName);
  const std::string& shownName = entry.newName.empty() ? name : entry.newName;
  const auto found = fieldIndexes_.find(name);

  if (found != fieldIndexes_.end()) {
    std::string& description = descriptions_[static_cast<std::size_t>(found->second)];
    if (entry.operation == '-') {
      // The name is dropped but its slot in descriptions_ stays, marked as deleted, so the indexes
      // of the other fields remain right.
      fieldIndexes_.erase(found);
      description = kDeletedField;
      log_.write("- %s   %s %s\n", entry.name.c_str(), kDeletedField, name.c_str());
      return 1;
    }
    std::string modified = Describe(shownName, entry.type, entry.length, entry.decimals);
    // Access descriptions carry a fifth part. It is taken over from the existing description, so
    // it cannot by itself make the field look changed.
    if (access) modified += std::string(",") + (description.empty() ? '0' : description.back());
    if (modified == description) return 0;
    log_.write("+m %s  %s ---- %s\n", entry.name.c_str(), modified.c_str(), description.c_str());
    description = modified;
    return 1;
  }

  if (entry.operation != '+') {
    logMissingField(entry);
    if (!quiet_)
      ShowRunMessage(kFieldMissing, kRunCaption, vessomir::MB_OK, entry.fieldName.c_str(), entry.name.c_str());
    return 0;
  }
  if (!entry.newName.empty() &&
      fieldIndexes_.count(access ? entry.newName : UpperCase(entry.newName)) != 0)
    return 0;  // added or renamed by an earlier run
  // The trailing comma opens the fifth part, which is filled only for Access: 1 for types C and M,
  // 0 for the others.
  std::string added = Describe(shownName, entry.type, entry.length, entry.decimals) + ',';
  if (access) added += entry.type == 'C' || entry.type == 'M' ? '1' : '0';
  int index = static_cast<int>(descriptions_.size());
  if (entry.position != 0) {
    // A place beyond the end (or before the start) adds nothing.
    if (entry.position < 0 || descriptions_.size() < static_cast<std::size_t>(entry.position - 1)) {
      log_.write("+ position invalide  %s %s --> %d\n", entry.name.c_str(), added.c_str(), entry.position);
      return 0;
    }
    // Positions count from 1. With three fields, position 4 still fits and adds at the end, while
    // 5 is refused above.
    index = entry.position - 1;
    // Fields at or behind the new place move up by one before the insertion. With A at 0 and B at
    // 1, a field added at position 2 takes index 1 and B goes to 2.
    for (auto& [field, at] : fieldIndexes_)
      if (at >= index) ++at;
    descriptions_.insert(descriptions_.begin() + index, added);
  } else {
    descriptions_.push_back(added);
  }
  fieldIndexes_[name] = index;
  log_.write("+ %s  %s ---- %s\n", entry.name.c_str(), added.c_str(), "");
  return 1;
}

void UpdDbfEngine::logMissingField(const ModifDb& entry) {
  log_.write("%sd'un champs non existant --- %s, %s, %s, %c, %d, %d\n",
             entry.operation == '-' ? "Suppression " : "Modification ", entry.name.c_str(), entry.fieldName.c_str(),
             entry.newName.c_str(), Letter(entry.type), entry.length, entry.decimals);
}

}  // namespace ploniket

// The last two steps of a DBF table's rebuild: the old table retired (kept
// as ".BAK" and ".DBK" with backups on) and the new table put under its
// name. The new table takes the name by renames only, so a step that fails
// leaves the old table whole under its name; index files whose keys name a
// field that changed are deleted, for the preparation to build them again.
#include <cctype>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "libs/ploniket/access_table_rebuild.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/ploniket/upd_dbf_engine.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/os/paths.h"
#include "platform/xbase/ntx_file.h"
#include "platform/xbase/xbase_error.h"

namespace ploniket {
namespace {

std::string BaseOf(const std::string& path) {
  const std::size_t dot = path.find_last_of('.');
  const std::size_t slash = path.find_last_of("/\\");
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? path.substr(0, dot) : path;
}

bool CannotErase(const std::string& path) {
  ShowRunMessage(kCannotEraseWhileOpen, kRunCaption, vessomir::MB_ICONHAND, path.c_str());
  return false;
}

bool CannotRename(const std::string& path) {
  ShowRunMessage(kCannotRenameWhileOpen, kRunCaption, vessomir::MB_ICONHAND, path.c_str());
  return false;
}

// The names in an index key expression, in upper case.
std::set<std::string> NamesIn(const std::string& expression) {
  std::set<std::string> names;
  std::string name;
  for (char c : expression + ' ') {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (!name.empty()) {
      names.insert(name);
      name.clear();
    }
  }
  return names;
}

std::string ReadIndexFile(const std::string& path) {
  std::ifstream file(platform::os::NativePath(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace

int UpdDbfEngine::removeOldTable(const std::string& path) {
  if (accessTableOpen()) return access_->removeOldTable(backup_ != 0);
  oldTable_.Close();
  const std::string base = BaseOf(path);
  const std::string memo = base + ".DBT";
  if (!backup_) {
    // Nothing goes before the new table replaces it; only whether it could.
    for (const std::string& file : {path, memo})
      if (platform::os::FileExists(file) &&
          (platform::os::IsReadOnly(file) || platform::os::IsFileHeld(file)))
        return CannotErase(file);
    return 1;
  }
  const std::string backup = base + ".BAK";
  const std::string memoBackup = base + ".DBK";
  for (const std::string& file : {backup, memoBackup})
    if (platform::os::FileExists(file) && !platform::os::DeleteFile(file)) return CannotErase(file);
  if (!platform::os::RenameFile(path, backup)) return CannotRename(path);
  if (platform::os::FileExists(memo) && !platform::os::RenameFile(memo, memoBackup)) {
    platform::os::RenameFile(backup, path);
    return CannotRename(memo);
  }
  return 1;
}

int UpdDbfEngine::renameNewTable(const std::string& path) {
  if (accessTableOpen()) return access_->renameNewTable();
  newTable_.Close();
  const std::string base = BaseOf(path);
  const std::string temporaryBase = BaseOf(temporaryTablePath_);
  std::string newMemo, memoTarget;
  for (const char* extension : {".DBT", ".FPT"})
    if (platform::os::FileExists(temporaryBase + extension)) {
      newMemo = temporaryBase + extension;
      memoTarget = base + extension;
      break;
    }
  // With backups on the old files are already at ".BAK" and ".DBK"; else
  // the old memo waits beside until the new table has the name.
  const std::string oldMemo = base + ".DBT";
  const std::string oldMemoAside = temporaryBase + ".DBK";
  const bool memoAside = !backup_ && platform::os::FileExists(oldMemo);
  const auto restore = [&] {
    if (memoAside) platform::os::MoveFileReplacing(oldMemoAside, oldMemo);
    if (backup_) {
      platform::os::RenameFile(base + ".BAK", path);
      if (platform::os::FileExists(base + ".DBK")) platform::os::RenameFile(base + ".DBK", oldMemo);
    }
  };
  if (memoAside && !platform::os::MoveFileReplacing(oldMemo, oldMemoAside)) return CannotRename(oldMemo);
  if (!newMemo.empty() && !platform::os::MoveFileReplacing(newMemo, memoTarget)) {
    restore();
    return CannotRename(memoTarget);
  }
  if (!platform::os::MoveFileReplacing(temporaryTablePath_, path)) {
    if (!newMemo.empty()) platform::os::MoveFileReplacing(memoTarget, newMemo);
    restore();
    return CannotRename(path);
  }
  if (memoAside) platform::os::DeleteFile(oldMemoAside);
  deleteIndexesOfChangedFields();
  return 1;
}

void UpdDbfEngine::deleteIndexesOfChangedFields() const {
  std::set<std::string> changed;
  for (const platform::xbase::FieldDef& old : oldFields_) {
    bool kept = false;
    for (const platform::xbase::FieldDef& field : newFields_)
      kept = kept || (UpperCase(field.name) == UpperCase(old.name) && field.type == old.type &&
                      field.length == old.length && field.decimals == old.decimals);
    if (!kept) changed.insert(UpperCase(old.name));
  }
  if (changed.empty()) return;
  for (const std::string& name : platform::os::FindFiles(folder_ + "*.NTX")) {
    const std::string path = folder_ + name;
    try {
      const std::set<std::string> named =
          NamesIn(platform::xbase::DecodeNtx(ReadIndexFile(path)).definition.keyExpression);
      for (const std::string& field : changed)
        if (named.count(field)) {
          platform::os::DeleteFile(path);
          break;
        }
    } catch (const platform::xbase::XBaseError&) {
      // An index that cannot be read is rebuilt when its table opens it.
    }
  }
}

}  // namespace ploniket

/*
 * Builds, opens and closes the index of a table, one file per tag, with the tag definitions read
 * afresh from the string table. open uses the files when all are there and otherwise goes through
 * create, which looks for repeated keys in unique tags before it lets buildTags write the files.
 * When it finds some, repairDuplicates asks the user, backs the table up, removes the records and
 * builds the tags itself. orders_ maps each upper-case tag name to its order number in the table,
 * and table_ points to a table that this class does not own.
 */
#include "libs/ploniket/index_jobs.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <string_view>

#include "libs/ploniket/dbf_result_codes.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/api_file.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace ploniket {
namespace {

constexpr unsigned short kIndexCaption = 1372;
constexpr unsigned short kIndexTableCaption = 1350;

// The table file's name without ".DBF": what the questions and the report name.
std::string WithoutExtension(const std::string& path) {
  // A dot before the last separator belongs to a folder: "v1.2/orders" stays whole, while
  // "v1.2/orders.dbf" loses its last four characters.
  const std::size_t dot = path.find_last_of('.');
  const std::size_t separator = path.find_last_of("/\\");
  if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return path;
  return path.substr(0, dot);
}

std::string BaseName(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string JoinedFileName(const std::string& path, const std::string& fileName) {
  std::string joined = path;
  if (!joined.empty() && joined.back() != '/' && joined.back() != '\\') joined += '/';
  return joined + fileName;
}

std::string RepairKey(const platform::xbase::Table& table, const std::string& expression) {
  std::string key;
  std::size_t start = 0;
  while (start <= expression.size()) {
    std::size_t plus = expression.find('+', start);
    if (plus == std::string::npos) plus = expression.size();
    std::string part = expression.substr(start, plus - start);
    // The first ')' and the last '(' before it enclose the innermost argument. In
    // "UPPER(NAME)+CITY" the first part has them at 10 and 5, which leaves the four characters
    // NAME; CITY has none and stays whole. A part that then names no field adds nothing to the
    // key.
    const std::size_t close = part.find(')');
    const std::size_t open = part.find_last_of('(', close);
    if (open != std::string::npos) part = part.substr(open + 1, close == std::string::npos ? close : close - open - 1);
    part = WithoutOuterBlanks(part);
    if (table.FieldIndex(part) >= 0) key += table.GetFieldAsString(part);
    start = plus + 1;
  }
  return UpperCase(WithoutOuterBlanks(key));
}

IndexJobs::IndexJobs(const std::string& path, const std::string& fileName, int multiUser, unsigned short firstTag,
                     int tagCount)
    : multiUser_(multiUser) {
  setFullName(path, fileName);
  setTags(firstTag, tagCount);
}

void IndexJobs::setFullName(const std::string& path, const std::string& fileName) {
  pathName_ = path;
  fileName_ = fileName;
  fullName_ = JoinedFileName(path, fileName);
}

void IndexJobs::setTags(unsigned short firstTag, int tagCount) {
  firstTag_ = firstTag;
  tagCount_ = tagCount;
}

std::string IndexJobs::getFullName() const {
  std::string name = UpperCase(fullName_);
  if (name.find(".IDX") == std::string::npos) name += ".CDX";
  return name;
}

// For the name "data/orders.cdx" and the tag "name" this gives "data/orders_NAME.NTX".
std::string IndexJobs::tagFile(const std::string& tag) const {
  return WithoutExtension(fullName_) + "_" + UpperCase(tag) + ".NTX";
}

std::vector<GetFieldStr> IndexJobs::tags() const {
  std::vector<GetFieldStr> definitions;
  for (int at = 0; at < tagCount_; ++at) definitions.emplace_back(static_cast<unsigned short>(firstTag_ + at), true);
  return definitions;
}

std::vector<std::string> IndexJobs::tagFiles() const {
  std::vector<std::string> files;
  for (const GetFieldStr& tag : tags()) files.push_back(tagFile(tag.getTagNameIndex()));
  return files;
}

int IndexJobs::fileExists(const std::string& name) { return platform::os::FileExists(name) ? 1 : 0; }

int IndexJobs::fileExists() const {
  const std::vector<std::string> files = tagFiles();
  // An index without tags counts as absent, which sends open down the building path.
  if (files.empty()) return 0;
  for (const std::string& file : files)
    if (!fileExists(file)) return 0;
  return 1;
}

void IndexJobs::deleteFiles() const {
  for (const std::string& file : tagFiles())
    if (platform::os::FileExists(file)) platform::os::DeleteFile(file);
}

int IndexJobs::orderOf(const std::string& tag) const {
  const auto found = orders_.find(UpperCase(tag));
  return found == orders_.end() ? 0 : found->second;
}

// The indexes are closed before their files are deleted, then the tags are created in the order of
// the definitions. The first failure ends the loop with a message and 0; table_ is set only once
// all tags are there.
int IndexJobs::buildTags(platform::xbase::Table& table, const std::vector<GetFieldStr>& definitions) {
  table.CloseIndexes();
  orders_.clear();
  deleteFiles();
  for (const GetFieldStr& tag : definitions) {
    try {
      orders_[UpperCase(tag.getTagNameIndex())] =
          table.CreateIndex(tagFile(tag.getTagNameIndex()), tag.getExprIndex(), tag.getFilterIndex(),
                            tag.getDescendingIndex() != 0, tag.getDuplicateIndex() == kUniqueTag);
    } catch (const platform::xbase::ExpressionError&) {
      errorCode_ = -1;
      ShowRunMessage(1373, kIndexCaption, vessomir::MB_ICONHAND, getFullName().c_str(), errorCode_);
      return 0;
    } catch (const platform::xbase::XBaseError&) {
      errorCode_ = kDbfCreateFailed;
      ShowRunMessage(1370, kIndexCaption, vessomir::MB_ICONHAND, getFullName().c_str());
      return 0;
    }
  }
  errorCode_ = 0;
  table_ = &table;
  return 1;
}

int IndexJobs::create(platform::xbase::Table& table) {
  const std::vector<GetFieldStr> definitions = tags();
  // Duplicates in a unique tag are what the repair offers to remove, so they
  // are found with the repair's own key.
  bool duplicates = false;
  // Only tags marked unique are scanned, and records already marked deleted do not count. With the
  // keys A, B, A the third insert fails, so duplicates turns true and the scan stops there.
  for (const GetFieldStr& tag : definitions) {
    if (tag.getDuplicateIndex() != kUniqueTag) continue;
    std::set<std::string> seen;
    table.SetOrder(0);
    for (table.First(); !table.Eof() && !duplicates; table.Skip()) {
      if (table.IsDeleted()) continue;
      duplicates = !seen.insert(RepairKey(table, tag.getExprIndex())).second;
    }
  }
  if (duplicates) {
    // Set before the question, so a user who answers No leaves this code behind; a successful
    // buildTags resets it to 0.
    errorCode_ = kDbfDuplicateKey;
    return repairDuplicates(table, definitions);
  }
  return buildTags(table, definitions);
}

// Closes and deletes the index first, so even a No leaves the table without index files. After
// that the order matters: backup, exclusive open, removal, return to the former open mode, and the
// indexes last, because packing changes record numbers.
int IndexJobs::repairDuplicates(platform::xbase::Table& table, const std::vector<GetFieldStr>& definitions) {
  table.CloseIndexes();
  deleteFiles();
  const std::string tablePath = table.Path();
  const std::string tableName = WithoutExtension(tablePath);
  const std::string alias = BaseName(tableName);
  if (ShowRunMessage(1375, kIndexCaption, vessomir::MB_YESNO | vessomir::MB_ICONQUESTION, tableName.c_str(),
                     alias.c_str()) != vessomir::IDYES)
    return 0;
  if (platform::os::IsReadOnly(tablePath)) {
    ShowRunMessage(1367, kIndexTableCaption, vessomir::MB_ICONHAND, tablePath.c_str());
    return 0;
  }
  const bool wasExclusive = table.Exclusive();
  const std::string backup = vessomir::APIFile::backupName(tablePath);
  if (vessomir::APIFile::Exists(backup)) {
    if (ShowRunMessage(1379, kIndexCaption, vessomir::MB_YESNO | vessomir::MB_ICONQUESTION, backup.c_str()) !=
        vessomir::IDYES)
      return 0;
    platform::os::DeleteFile(platform::os::NativePath(backup));
  }
  table.Close();
  // A backup that fails is reported with its code, and a Yes goes on without it.
  if (const int code = vessomir::APIFile::createBak(tablePath); code != 0) {
    if (ShowRunMessage(1380, kIndexCaption, vessomir::MB_YESNO | vessomir::MB_ICONQUESTION, backup.c_str(), code) !=
        vessomir::IDYES)
      return 0;
  }
  try {
    table.Open(tablePath, platform::xbase::OpenMode::Exclusive);
  } catch (const platform::xbase::XBaseError&) {
    errorCode_ = -1;
    ShowRunMessage(kOpenFailedWithCode, kIndexTableCaption, vessomir::MB_ICONHAND, tablePath.c_str(), errorCode_);
    return 0;
  }
  for (const GetFieldStr& tag : definitions)
    if (tag.getDuplicateIndex() == kUniqueTag) removeDuplicateKeys(table, tag.getExprIndex());
  if (!wasExclusive) {
    table.Close();
    table.Open(tablePath, platform::xbase::OpenMode::Shared);
  }
  table.First();
  if (!buildTags(table, definitions)) return 0;
  return 1;
}

int IndexJobs::removeDuplicateKeys(platform::xbase::Table& table, const std::string& expression) {
  std::ofstream report(platform::os::NativePath(WithoutExtension(fullName_) + "." + expression));
  std::string line;
  vessomir::GMSG::getString(1376, line, expression.c_str(), BaseName(WithoutExtension(table.Path())).c_str());
  report << line;
  std::set<std::string> seen;
  bool deleted = false;
  // In plain record order the first record of a key is kept and the later ones go. Records 1 to 4
  // with the keys A, empty, A, B lose 2 and 3.
  table.SetOrder(0);
  for (table.First(); !table.Eof(); table.Skip()) {
    if (table.IsDeleted()) continue;
    const std::string key = RepairKey(table, expression);
    // An empty key never reaches the set, so a record with one is deleted even if it is the only
    // one.
    if (!key.empty() && seen.insert(key).second) continue;
    table.Delete();
    deleted = true;
    const long record = static_cast<long>(table.RecNo());
    if (key.empty())
      vessomir::GMSG::getString(1377, line, record);
    else
      vessomir::GMSG::getString(1378, line, record, key.c_str());
    report << line;
  }
  report << '\n';
  report.close();
  // Packing waits for the end of the walk, because it renumbers the records that the loop and the
  // report refer to.
  if (deleted) table.Pack();
  return 1;
}

int IndexJobs::open(platform::xbase::Table& table) {
  if (table_) close();
  orders_.clear();
  bool build = !fileExists();
  if (!build) {
    for (const GetFieldStr& tag : tags()) {
      try {
        orders_[UpperCase(tag.getTagNameIndex())] = table.OpenIndex(tagFile(tag.getTagNameIndex()));
      } catch (const platform::xbase::IndexError&) {
        build = true;  // a broken index is built again
        break;
      } catch (const platform::xbase::XBaseError&) {
        errorCode_ = -1;
        ShowRunMessage(1371, kIndexCaption, vessomir::MB_ICONHAND, getFullName().c_str());
        table.CloseIndexes();
        return 0;
      }
    }
  }
  if (build) {
    // Tags opened before the broken one must be let go as well, since deleteFiles removes the
    // whole set.
    table.CloseIndexes();
    orders_.clear();
    deleteFiles();
    if (firstTag_ > 0 && !create(table)) return 0;
  }
  // Set before the order check, so close can release the indexes even when the first tag is not
  // found.
  table_ = &table;
  const std::string first = firstTag_ > 0 ? GetFieldStr().getTagNameIndex(firstTag_) : std::string();
  const int order = orderOf(first);
  if (order == 0) {
    ShowRunMessage(1369, kIndexCaption, vessomir::MB_ICONHAND, first.c_str(), getFullName().c_str());
    return 0;
  }
  table.SetOrder(order);
  return 1;
}

// Closes the indexes only and leaves the table open. A second call finds table_ null and changes
// nothing; the call must come before the table object goes away.
int IndexJobs::close() {
  if (table_) table_->CloseIndexes();
  table_ = nullptr;
  orders_.clear();
  return 1;
}

}  // namespace ploniket

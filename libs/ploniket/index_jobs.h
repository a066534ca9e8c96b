#pragma once
// One index of a table kept by another program, its tags defined in the
// host's string table. The index is kept as NTX files, one per tag, named
// after the index and the tag; a tag file missing or older than the table
// makes the whole index be built again.

#include <map>
#include <string>
#include <vector>

#include "libs/ploniket/get_field_str.h"

namespace platform::xbase {
class Table;
}

namespace ploniket {

class IndexJobs {
 public:
  IndexJobs() = default;
  IndexJobs(const std::string& path, const std::string& fileName, int multiUser, unsigned short firstTag,
            int tagCount);

  void setFullName(const std::string& path, const std::string& fileName);
  void setTags(unsigned short firstTag, int tagCount);
  void setMultiUser(int multiUser) { multiUser_ = multiUser; }
  const std::string& getPathName() const { return pathName_; }
  const std::string& getFileName() const { return fileName_; }
  // Upper case, ".CDX" added unless the name holds ".IDX".
  std::string getFullName() const;
  int getErrorCode() const { return errorCode_; }
  int isOpened() const { return table_ != nullptr; }
  // 1 when every tag file of the index exists.
  int fileExists() const;
  static int fileExists(const std::string& name);

  // 1 once the index is built over the table (after the duplicate repair, when asked).
  int create(platform::xbase::Table& table);
  // Opens or builds the index and makes the first tag the table's order.
  int open(platform::xbase::Table& table);
  int close();

  // The tag's order in the open table; 0 when the index lacks it.
  int orderOf(const std::string& tag) const;
  // Every tag file, in the order of the definitions.
  std::vector<std::string> tagFiles() const;
  void deleteFiles() const;
  unsigned short firstTag() const { return firstTag_; }
  int tagCount() const { return tagCount_; }

 private:
  std::string tagFile(const std::string& tag) const;
  std::vector<GetFieldStr> tags() const;
  int buildTags(platform::xbase::Table& table, const std::vector<GetFieldStr>& tags);
  int repairDuplicates(platform::xbase::Table& table, const std::vector<GetFieldStr>& tags);
  int removeDuplicateKeys(platform::xbase::Table& table, const std::string& expression);

  std::string pathName_;
  std::string fileName_;
  std::string fullName_;  // path and name without extension
  int errorCode_ = 0;
  unsigned short firstTag_ = 0;
  int tagCount_ = 0;
  int multiUser_ = 0;
  platform::xbase::Table* table_ = nullptr;
  std::map<std::string, int> orders_;
};

// The path, a separator unless it ends with one, and the file name.
std::string JoinedFileName(const std::string& path, const std::string& fileName);

// The key of a record as the duplicate repair sees it: the text of the
// fields the expression names, blanks at both ends removed, upper case.
std::string RepairKey(const platform::xbase::Table& table, const std::string& expression);

}  // namespace ploniket

#pragma once
// One DBF table of another program, its fields defined in the host's string
// table (numbers first .. first + count - 1). Opening checks the fields'
// types, creates a missing table and keeps its index in step with it.
// Every operation that reaches the table keeps its result (getErrorCode):
// 0 done, 2 after the sought key, 3 end of file, negative for failures.

#include <memory>
#include <string>
#include <unordered_map>

#include "libs/ploniket/dbf_context.h"
#include "libs/ploniket/get_field_str.h"
#include "libs/ploniket/index_jobs.h"

namespace platform::xbase {
class Table;
}

namespace ploniket {

class DbfJobs {
 public:
  // The shared context: before any table; a mode starting with "o" opens tables for exclusive use.
  static void initDB(const char* mode);
  static void closeDB();
  static std::unique_ptr<DbfContext> pCb;

  DbfJobs();
  DbfJobs(const std::string& path, const std::string& fileName, int multiUser, unsigned short firstDefinition,
          int definitionCount, int readOnly);
  virtual ~DbfJobs();
  DbfJobs(const DbfJobs&) = delete;
  DbfJobs& operator=(const DbfJobs&) = delete;

  int init(const std::string& path, const std::string& fileName, int multiUser, unsigned short firstDefinition,
           int definitionCount, int readOnly);
  int open(unsigned short firstDefinition, int definitionCount);
  int open() { return open(firstDefinition_, definitionCount_); }
  int create(unsigned short firstDefinition, int definitionCount);
  int close();
  void clear();

  int openIndex(const IndexJobs& index);
  int selectIndex(unsigned short tagDefinition);

  // Writes go through the table's own short locks, so these only answer.
  int lockFile(int report = 1);
  int lockAll(int report = 1);
  int lockAddAll();
  int groupLock();
  int groupUnlock();
  int groupLockClear();
  int isLocked();
  int unlock();

  int assignVal(unsigned short field, char value);
  int assignVal(unsigned short field, const char* value);
  int assignVal(unsigned short field, const std::string& value);
  int assignVal(unsigned short field, int value);
  int assignVal(unsigned short field, unsigned int value);
  int assignVal(unsigned short field, long value, int asDate = 0);
  int assignVal(unsigned short field, float value, const char* format = nullptr);
  int assignVal(unsigned short field, double value, const char* format);
  int assignDouble(unsigned short field, double value);
  int assignMemoVal(unsigned short field, const char* bytes, unsigned size);
  std::string getStr(unsigned short field);
  std::string getFullStr(unsigned short field);
  char getChar(unsigned short field);
  int getInt(unsigned short field);
  long getLong(unsigned short field, int asDate = 0);
  float getFloat(unsigned short field);
  double getDouble(unsigned short field);
  std::string getMemo(unsigned short field);

  int appendBlank();
  int seek(const char* key, int keyLength);
  // 10 first, 11 last, 12 next, 13 previous; else the last result.
  int move(int where);
  int goTop();
  int goBottom();
  int skip(long count = 1);
  int go(long record);
  int bof();
  int eof();
  int noteof() { return !eof(); }
  int deleteRec();
  int isDeleted();
  long recCount();
  long recNo();
  int numFields();
  int flush();
  int pack();
  int zap();
  int memoCompress();
  int reindex();
  void setNeedToBePack(int need = 1) { needsPack_ = need != 0; }

  int isOpened() const;
  int isCreated() const { return created_ ? 1 : 0; }
  int isReadOnly() const { return readOnly_ ? 1 : 0; }
  const std::string& getPathName() const { return pathName_; }
  const std::string& getFileName() const { return fileName_; }
  const std::string& getFullName() const { return fullName_; }
  platform::xbase::Table& getDbName() { return *table_; }
  void setFullName(const std::string& path, const std::string& fileName);
  void setMultiUser(int multiUser) { multiUser_ = multiUser; }
  int getErrorCode() const { return errorCode_; }

  // For the programs that keep such tables; the library calls none of them.
  virtual int openAll() = 0;
  virtual int closeAll() = 0;
  virtual int checkData() = 0;

 private:
  int fileExists(const std::string& name, int report);
  // The table's field index of a definition; -1 when it has none.
  int getFldDef(unsigned short field);
  int openFile();
  int fail(int code);
  // Runs a table operation; the result: -1 when it failed, 3 when it ends at the end of file.
  template <class Operation>
  int attempt(Operation operation, bool reportsEnd);

  std::unordered_map<unsigned short, int> fields_;
  std::unique_ptr<platform::xbase::Table> table_;
  IndexJobs index_;
  std::string fileName_;
  std::string pathName_;
  std::string fullName_;
  int errorCode_ = 0;
  int multiUser_ = 0;
  unsigned short firstDefinition_ = 0;
  int definitionCount_ = 0;
  bool created_ = false;
  bool readOnly_ = false;
  bool needsPack_ = false;
};

// Day numbers of dates (1 January 4713 BC is day 0), as "YYYYMMDD" texts.
long DayNumberOf(const std::string& date);
std::string DateOfDayNumber(long day);

}  // namespace ploniket

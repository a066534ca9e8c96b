/*
 * Works on one xBase table through field numbers instead of names: open() finds the column of each
 * numbered definition and keeps it in fields_, and the assign and get calls go through that map.
 * initDB has to run first, since open() throws without the shared context, and openIndex comes
 * after the open because it needs an active table. A missing table can be created from the same
 * definitions. Values travel as text: the setters format numbers and dates for the column, and the
 * getters parse what is stored. errorCode_ keeps the outcome of the latest call that sets it.
 */
#include "libs/ploniket/dbf_jobs.h"

#include <sys/resource.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "libs/ploniket/dbf_result_codes.h"
#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/message_box_style.h"
#include "platform/os/files.h"
#include "platform/xbase/field.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace ploniket {
namespace {

constexpr unsigned short kDbfTableCaption = 1350;
// Results of seek and the moves: 3 when the table stands at its end, 2 when seek missed the key
// but a record is still current.
constexpr int kEndOfFile = 3;
constexpr int kAfter = 2;
constexpr int kOpenFiles = 150;
// A file held by another program is tried again once a second for this long.
constexpr auto kHeldFileWait = std::chrono::seconds(10);

template <class... Arguments>
std::string Formatted(const char* format, Arguments... arguments) {
  char text[64];
  std::snprintf(text, sizeof text, format, arguments...);
  return text;
}

}  // namespace

std::unique_ptr<DbfContext> DbfJobs::pCb;

long DayNumberOf(const std::string& date) {
  // Short or blank text is an empty date and gives 0, which DateOfDayNumber turns back into eight
  // blanks.
  if (date.size() < 8 || WithoutOuterBlanks(date).empty()) return 0;
  const long year = std::atol(date.substr(0, 4).c_str());
  const long month = std::atol(date.substr(4, 2).c_str());
  const long day = std::atol(date.substr(6, 2).c_str());
  // Counts the year from March, so the leap day falls at its end. For 20000101, a is 1, y is 6799
  // and m is 10, and the sum comes to 2451545, the Julian day number.
  const long a = (14 - month) / 12;
  const long y = year + 4800 - a;
  const long m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

std::string DateOfDayNumber(long number) {
  if (number <= 0) return std::string(8, ' ');
  // Reverses DayNumberOf by splitting off centuries, then years, then months counted from March.
  // For 2451545, b is 67, d is 99, e is 306 and m is 10, which gives day 1, month 1 and year 6700
  // + 99 - 4800 + 1 = 2000.
  const long a = number + 32044;
  const long b = (4 * a + 3) / 146097;
  const long c = a - 146097 * b / 4;
  const long d = (4 * c + 3) / 1461;
  const long e = c - 1461 * d / 4;
  const long m = (5 * e + 2) / 153;
  const long day = e - (153 * m + 2) / 5 + 1;
  const long month = m + 3 - 12 * (m / 10);
  const long year = 100 * b + d - 4800 + m / 10;
  return Formatted("%04ld%02ld%02ld", year, month, day);
}

// Turns the outcome of one table operation into a code: -1 after an exception, 3 at the end of the
// table, otherwise 0. With reportsEnd false the position plays no part in the result.
template <class Operation>
int DbfJobs::attempt(Operation operation, bool reportsEnd) {
  try {
    operation();
  } catch (const platform::xbase::XBaseError&) {
    return errorCode_ = -1;
  }
  return errorCode_ = reportsEnd && table_->Eof() ? kEndOfFile : 0;
}

void DbfJobs::initDB(const char* mode) {
  rlimit limit{};
  // Raises the soft limit only, and no further than the hard limit allows: a soft limit of 100
  // under a hard limit of 120 becomes 120.
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < static_cast<rlim_t>(kOpenFiles)) {
    limit.rlim_cur = std::min<rlim_t>(kOpenFiles, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
  }
  pCb = std::make_unique<DbfContext>();
  pCb->exclusive = mode != nullptr && (mode[0] == 'o' || mode[0] == 'O');
}

void DbfJobs::closeDB() { pCb.reset(); }

DbfJobs::DbfJobs() : table_(std::make_unique<platform::xbase::Table>()) {}

DbfJobs::DbfJobs(const std::string& path, const std::string& fileName, int multiUser,
                 unsigned short firstDefinition, int definitionCount, int readOnly)
    : DbfJobs() {
  init(path, fileName, multiUser, firstDefinition, definitionCount, readOnly);
}

// Closes the table directly, without the index time stamps that close() sets, and swallows a
// failure, because an exception leaving a destructor would end the process.
DbfJobs::~DbfJobs() {
  if (table_ && table_->Active()) {
    try {
      table_->Close();
    } catch (const platform::xbase::XBaseError&) {
    }
  }
}

// Returns 0, the failure value of calls that give 1 on success. Calls that return errorCode_
// itself use 0 for success, so they cannot end with this.
int DbfJobs::fail(int code) {
  errorCode_ = code;
  return 0;
}

void DbfJobs::setFullName(const std::string& path, const std::string& fileName) {
  pathName_ = path;
  fileName_ = fileName;
  fullName_ = JoinedFileName(path, fileName);
  // Only the file name is searched for a dot, so one in the folder path does not count: CLIENTS
  // becomes CLIENTS.DBF and OLD.DAT stays.
  if (fileName.find('.') == std::string::npos) fullName_ += ".DBF";
}

int DbfJobs::init(const std::string& path, const std::string& fileName, int multiUser,
                  unsigned short firstDefinition, int definitionCount, int readOnly) {
  // The name, the read-only flag and the sharing mode have to be set before open(), which uses
  // them to open the file.
  setFullName(path, fileName);
  readOnly_ = readOnly != 0;
  setMultiUser(multiUser);
  firstDefinition_ = firstDefinition;
  definitionCount_ = definitionCount;
  return open(firstDefinition, definitionCount);
}

void DbfJobs::clear() {
  // Closing comes first because close() still needs the file name and the index to stamp the index
  // files.
  if (table_->Active()) close();
  fields_.clear();
  index_ = IndexJobs();
  fileName_.clear();
  pathName_.clear();
  fullName_.clear();
  errorCode_ = 0;
  multiUser_ = 0;
  firstDefinition_ = 0;
  definitionCount_ = 0;
  created_ = readOnly_ = needsPack_ = false;
}

int DbfJobs::fileExists(const std::string& name, int report) {
  if (platform::os::FileExists(name)) return 1;
  if (report) ShowRunMessage(1358, kDbfTableCaption, vessomir::MB_ICONHAND, name.c_str());
  return 0;
}

int DbfJobs::openFile() {
  // A single-user table is opened exclusively, and the shared setting can force this on a
  // multi-user one.
  const bool exclusive = !multiUser_ || (pCb && pCb->exclusive);
  const auto giveUp = std::chrono::steady_clock::now() + kHeldFileWait;
  for (;;) {
    try {
      table_->Open(fullName_, exclusive ? platform::xbase::OpenMode::Exclusive : platform::xbase::OpenMode::Shared,
                   readOnly_);
      errorCode_ = 0;
      return 1;
    } catch (const platform::xbase::TableInUseError&) {
      // Only a held file is tried again; other table errors leave the loop at once. The deadline
      // is tested after the attempt, so the file is tried at least once.
      errorCode_ = kDbfFileInUse;
    } catch (const platform::xbase::XBaseError&) {
      // Separates a file that is there but cannot be opened, -1, from one that does not exist.
      errorCode_ = platform::os::FileExists(fullName_) ? -1 : kDbfOpenFailed;
      break;
    }
    if (std::chrono::steady_clock::now() >= giveUp) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  if (errorCode_ == kDbfFileInUse)
    ShowRunMessage(1363, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str(), kDbfFileInUse);
  else if (errorCode_ == kDbfOpenFailed)
    ShowRunMessage(1352, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str());
  else
    ShowRunMessage(kOpenFailedWithCode, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str(), errorCode_);
  return 0;
}

int DbfJobs::open(unsigned short firstDefinition, int definitionCount) {
  if (!pCb) throw std::logic_error("DbfJobs used before DbfJobs::initDB");
  if (table_->Active() && !close()) return 0;
  fields_.clear();
  created_ = false;
  // A missing file is reported here only when there are no definitions to create it from. For a
  // writable table that case still returns 1, but with no table open, so isOpened() gives 0.
  if (!fileExists(fullName_, firstDefinition == 0)) {
    if (readOnly_) {
      ShowRunMessage(1367, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str());
      return 0;
    }
    if (firstDefinition == 0) return 1;  // nothing to create
    return create(firstDefinition, definitionCount);
  }
  if (!openFile()) return 0;

  std::unordered_map<unsigned short, int> found;
  // The file may hold more fields than the definitions, and in another order, but each defined
  // field has to be found with the same type letter, compared without case. Lengths and decimals
  // are not compared.
  bool matches = table_->FieldCount() >= definitionCount;
  for (int at = 0; matches && at < definitionCount; ++at) {
    const auto number = static_cast<unsigned short>(firstDefinition + at);
    const GetFieldStr definition(number, false);
    const int index = table_->FieldIndex(definition.getFldName());
    matches = index >= 0 && std::toupper(static_cast<unsigned char>(table_->Fields()[index].type)) ==
                                std::toupper(static_cast<unsigned char>(definition.getFldType()));
    if (matches) found[number] = index;
  }
  if (!matches) {
    ShowRunMessage(1353, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str());
    table_->Close();
    return 0;
  }
  fields_ = std::move(found);
  return 1;
}

int DbfJobs::create(unsigned short firstDefinition, int definitionCount) {
  // The definitions are all checked before the file is made, so a bad type or length leaves no
  // file behind.
  std::vector<platform::xbase::FieldDef> fields;
  for (int at = 0; at < definitionCount; ++at) {
    const GetFieldStr definition(static_cast<unsigned short>(firstDefinition + at), false);
    const char type = static_cast<char>(std::toupper(static_cast<unsigned char>(definition.getFldType())));
    if (std::string("CNDLM").find(type) == std::string::npos || type == '\0') {
      ShowRunMessage(1354, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str(),
                     definition.getFldDefinition().c_str());
      return 0;
    }
    if (definition.getFldLength() < 1) {
      ShowRunMessage(1355, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str(),
                     definition.getFldDefinition().c_str());
      return 0;
    }
    fields.push_back({definition.getFldName(), type, definition.getFldLength(), definition.getFldDec()});
  }
  try {
    platform::xbase::Table::Create(fullName_, fields);
  } catch (const platform::xbase::XBaseError&) {
    errorCode_ = platform::os::FileExists(fullName_) ? -1 : kDbfCreateFailed;
    if (errorCode_ == kDbfCreateFailed)
      ShowRunMessage(1356, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str());
    else
      ShowRunMessage(1362, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str(), errorCode_);
    return 0;
  }
  if (!openFile()) return 0;
  if (table_->FieldCount() != definitionCount) {
    ShowRunMessage(1354, kDbfTableCaption, vessomir::MB_ICONHAND, fullName_.c_str(), "");
    return 0;
  }
  for (int at = 0; at < definitionCount; ++at) fields_[static_cast<unsigned short>(firstDefinition + at)] = at;
  // Tells openIndex that index files already on disk belong to an earlier table and have to go.
  created_ = true;
  return 1;
}

int DbfJobs::close() {
  if (!table_->Active()) return 1;
  try {
    if (needsPack_ && !readOnly_ && table_->Exclusive()) table_->Pack();
    needsPack_ = false;
    index_.close();
    table_->Close();
  } catch (const platform::xbase::XBaseError&) {
    return fail(-1);
  }
  // The index files carry the table file's times, so a later open can tell a stale index.
  if (!readOnly_) {
    // Runs after the table is closed, so that closing it cannot move its time past the one copied.
    // Without the copy, an index last written before the table would look stale at the next open.
    if (const auto time = platform::os::GetFileWriteTime(fullName_))
      for (const std::string& file : index_.tagFiles())
        if (platform::os::FileExists(file)) platform::os::SetFileWriteTime(file, *time);
  }
  errorCode_ = 0;
  return 1;
}

int DbfJobs::openIndex(const IndexJobs& index) {
  if (!table_->Active()) return 0;
  index_ = index;
  const std::vector<std::string> files = index_.tagFiles();
  bool anyFile = false;
  for (const std::string& file : files) anyFile = anyFile || platform::os::FileExists(file);
  if (anyFile && !created_) {
    const auto tableTime = platform::os::GetFileWriteTime(fullName_);
    bool stale = false;
    for (const std::string& file : files) {
      const auto indexTime = platform::os::GetFileWriteTime(file);
      // An index is stale when one of its files is older than the table or has no time to read;
      // equal times pass, which is what close() leaves behind. A table at 12:00 with an index file
      // at 11:59 is stale.
      stale = stale || !indexTime || (tableTime && *indexTime < *tableTime);
    }
    if (stale) {
      bool readOnlyIndex = false;
      for (const std::string& file : files)
        readOnlyIndex = readOnlyIndex || (platform::os::FileExists(file) && platform::os::IsReadOnly(file));
      // A stale index is refused only when the table is read-only and an index file is
      // write-protected too; otherwise its files are deleted before the index is opened.
      if (readOnly_ && readOnlyIndex) {
        ShowRunMessage(1366, 1372, vessomir::MB_ICONHAND, index_.getFullName().c_str());
        return 0;
      }
      index_.deleteFiles();
    }
  } else if (!anyFile && readOnly_) {
    ShowRunMessage(1366, 1372, vessomir::MB_ICONHAND, index_.getFullName().c_str());
    return 0;
  } else if (created_) {
    index_.deleteFiles();
  }
  const int opened = index_.open(*table_);
  errorCode_ = index_.getErrorCode();
  if (!opened) {
    // A failed index closes the table as well, so the caller has to open both again.
    index_.close();
    table_->Close();
  }
  return opened;
}

int DbfJobs::selectIndex(unsigned short tagDefinition) {
  if (!table_->Active()) return 0;
  // Order 0 walks the records without a tag. An unknown tag returns 0 further down and leaves the
  // current order in place.
  if (tagDefinition == 0) {
    table_->SetOrder(0);
    return 1;
  }
  const int order = index_.orderOf(GetFieldStr().getTagNameIndex(tagDefinition));
  if (order == 0) return 0;
  table_->SetOrder(order);
  return 1;
}

// The locking calls touch neither the table nor errorCode_ and report success at once.
int DbfJobs::lockFile(int) { return 1; }
int DbfJobs::lockAll(int) { return 1; }
int DbfJobs::lockAddAll() { return 1; }
int DbfJobs::groupLock() { return 1; }
int DbfJobs::groupUnlock() { return 1; }
int DbfJobs::groupLockClear() { return 1; }
int DbfJobs::isLocked() { return 1; }
int DbfJobs::unlock() { return 1; }

// Gives the column of a field number, or -1 when the map lacks it, as it does for every number
// after an open without definitions.
int DbfJobs::getFldDef(unsigned short field) {
  const auto found = fields_.find(field);
  return found == fields_.end() ? -1 : found->second;
}

int DbfJobs::assignVal(unsigned short field, const std::string& value) {
  const int index = getFldDef(field);
  if (index < 0 || !table_->Active()) return fail(-1);
  try {
    // The table is put into edit mode before the field is set. The other overloads turn their
    // value into text and end up here.
    table_->Edit();
    table_->SetFieldAsStringByIndex(index, value);
  } catch (const platform::xbase::XBaseError&) {
    return fail(-1);
  }
  errorCode_ = 0;
  return 1;
}

int DbfJobs::assignVal(unsigned short field, const char* value) { return assignVal(field, std::string(value)); }
int DbfJobs::assignVal(unsigned short field, char value) { return assignVal(field, std::string(1, value)); }
int DbfJobs::assignVal(unsigned short field, int value) { return assignVal(field, static_cast<long>(value)); }
int DbfJobs::assignVal(unsigned short field, unsigned int value) {
  return assignVal(field, static_cast<long>(value));
}

int DbfJobs::assignVal(unsigned short field, long value, int asDate) {
  const int index = getFldDef(field);
  if (index < 0) return fail(-1);
  const platform::xbase::FieldDef& definition = table_->Fields()[index];
  // A date column takes the value as a day number even without asDate, so 2451545 is stored as
  // 20000101. Other columns get it right-aligned: 42 in a width of 6 becomes four blanks and 42.
  if (asDate || definition.type == 'D') return assignVal(field, DateOfDayNumber(value));
  return assignVal(field, Formatted("%*ld", definition.length, value));
}

int DbfJobs::assignVal(unsigned short field, float value, const char* format) {
  const int index = getFldDef(field);
  if (index < 0) return fail(-1);
  const platform::xbase::FieldDef& definition = table_->Fields()[index];
  if (definition.type == 'C') {
    const double number = value;
    // Few digits hide the noise of a float widened to double: 0.1f is about 0.10000000149 there,
    // but %g writes 0.1. Larger numbers get seven or eight digits, and the text is cut to 12
    // characters.
    const char* chosen = format ? format : std::fabs(number) < 1000 ? "%g" : std::fabs(number) < 10000 ? "%.7g" : "%.8g";
    return assignVal(field, Formatted(chosen, number).substr(0, 12));
  }
  return assignVal(field, Formatted("%*.*f", definition.length, definition.decimals, static_cast<double>(value)));
}

int DbfJobs::assignVal(unsigned short field, double value, const char* format) {
  const int index = getFldDef(field);
  if (index < 0) return fail(-1);
  const platform::xbase::FieldDef& definition = table_->Fields()[index];
  if (definition.type == 'C') return assignVal(field, Formatted(format ? format : "%lg", value).substr(0, 12));
  return assignVal(field, Formatted("%*.*f", definition.length, definition.decimals, value));
}

int DbfJobs::assignDouble(unsigned short field, double value) {
  const int index = getFldDef(field);
  if (index < 0) return fail(-1);
  const platform::xbase::FieldDef& definition = table_->Fields()[index];
  // Asks for 22 digits and keeps as many characters as the column holds: 0.1 in a width of 10 is
  // stored as 0.10000000.
  if (definition.type == 'C')
    return assignVal(field, Formatted("%.22g", value).substr(0, static_cast<std::size_t>(definition.length)));
  return assignVal(field, Formatted("%*.*f", definition.length, definition.decimals, value));
}

int DbfJobs::assignMemoVal(unsigned short field, const char* bytes, unsigned size) {
  return assignVal(field, std::string(bytes, size));
}

std::string DbfJobs::getFullStr(unsigned short field) {
  const int index = getFldDef(field);
  // At the end of the table, or for an unknown field, the text is empty; getChar makes a zero
  // character of it and the number getters make 0.
  if (index < 0 || !table_->Active() || table_->Eof()) return {};
  const platform::xbase::FieldDef& definition = table_->Fields()[index];
  // Dates as stored ("YYYYMMDD"), as the day-number conversions read them.
  std::string text = definition.type == 'D' ? table_->GetFieldAsDate(definition.name)
                                            : table_->GetFieldAsStringByIndex(index);
  if (definition.type != 'M' && text.size() < static_cast<std::size_t>(definition.length))
    text.resize(static_cast<std::size_t>(definition.length), ' ');
  return text;
}

std::string DbfJobs::getStr(unsigned short field) { return WithoutOuterBlanks(getFullStr(field)); }
char DbfJobs::getChar(unsigned short field) {
  const std::string text = getFullStr(field);
  return text.empty() ? '\0' : text[0];
}
int DbfJobs::getInt(unsigned short field) { return static_cast<int>(getLong(field)); }

long DbfJobs::getLong(unsigned short field, int asDate) {
  const int index = getFldDef(field);
  if (index < 0) return 0;
  // Date columns give their day number, so a value read here can go back through assignVal
  // unchanged.
  if (asDate || table_->Fields()[index].type == 'D') return DayNumberOf(getFullStr(field));
  return std::atol(getStr(field).c_str());
}

float DbfJobs::getFloat(unsigned short field) { return static_cast<float>(getDouble(field)); }
double DbfJobs::getDouble(unsigned short field) { return std::atof(getStr(field).c_str()); }
std::string DbfJobs::getMemo(unsigned short field) { return getFullStr(field); }

int DbfJobs::appendBlank() { return attempt([&] { table_->AppendBlank(); }, false); }

int DbfJobs::seek(const char* key, int keyLength) {
  std::string padded(key);
  // The key is filled with blanks or cut to keyLength: AB with a length of 5 is sought as AB and
  // three blanks. A negative length counts as 0.
  padded.resize(static_cast<std::size_t>(std::max(keyLength, 0)), ' ');
  try {
    if (table_->Seek(padded)) return errorCode_ = 0;
    return errorCode_ = table_->Eof() ? kEndOfFile : kAfter;
  } catch (const platform::xbase::XBaseError&) {
    return errorCode_ = -1;
  }
}

// A code outside 10 to 13 moves nothing and returns the code kept from an earlier call.
int DbfJobs::move(int where) {
  switch (where) {
    case 10: return goTop();
    case 11: return goBottom();
    case 12: return skip(1);
    case 13: return skip(-1);
    default: return errorCode_;
  }
}

int DbfJobs::goTop() { return attempt([&] { table_->First(); }, true); }

int DbfJobs::goBottom() { return attempt([&] { table_->Last(); }, true); }

int DbfJobs::skip(long count) { return attempt([&] { table_->Skip(count); }, true); }

int DbfJobs::go(long record) { return attempt([&] { table_->GoTo(static_cast<std::uint32_t>(record)); }, false); }

int DbfJobs::bof() { return table_->Active() && table_->Bof() ? 1 : 0; }
// A table that is not open counts as being at its end but not at its beginning, so a loop that
// runs until eof() stops at once.
int DbfJobs::eof() { return !table_->Active() || table_->Eof() ? 1 : 0; }

int DbfJobs::deleteRec() { return attempt([&] { table_->Delete(); }, false); }

int DbfJobs::isDeleted() { return table_->Active() && !table_->Eof() && table_->IsDeleted() ? 1 : 0; }
long DbfJobs::recCount() { return table_->Active() ? static_cast<long>(table_->RecCount()) : 0; }
long DbfJobs::recNo() { return table_->Active() ? static_cast<long>(table_->RecNo()) : 0; }
int DbfJobs::numFields() { return table_->Active() ? table_->FieldCount() : 0; }
int DbfJobs::isOpened() const { return table_->Active() ? 1 : 0; }

int DbfJobs::flush() { return attempt([&] { table_->Flush(); }, false); }

int DbfJobs::pack() { return attempt([&] { table_->Pack(); }, false); }

int DbfJobs::zap() { return attempt([&] { table_->Zap(); }, false); }

// The memo file is rewritten by the pack; nothing is left to compress.
int DbfJobs::memoCompress() { return errorCode_ = 0; }

int DbfJobs::reindex() {
  // Without an open index there is nothing to rebuild, and this counts as success.
  if (!index_.isOpened()) return errorCode_ = 0;
  return index_.create(*table_) ? (errorCode_ = 0) : (errorCode_ = -1);
}

}  // namespace ploniket

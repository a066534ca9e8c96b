#pragma once
// The update engine of the data folders: checks a folder, takes its run
// marker, reads the update script for it, compares every table that the
// script names with the script's entries and, once the user agrees, rebuilds
// the tables whose structure differs; at the end it writes the folder's
// version file.
//
// The rebuild steps and the confirmation are virtual operations; tables of
// Access databases are rebuilt by AccessTableRebuild.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/update_log.h"
#include "libs/vessomir/window_handle.h"
#include "platform/os/held_files.h"
#include "platform/xbase/table.h"

namespace vessomir {
class QuomMeter;
}

namespace ploniket {

class DlgReadyUpdDbf;
class AccessTableRebuild;

// What the run needs of the object that owns the engine.
class UpdateRunOwner {
 public:
  virtual ~UpdateRunOwner() = default;
  // 1 when the user agreed to a change in the folder, 0 when none was made.
  virtual void setChangeResult(int result) = 0;
  // The owner of the run's dialogs and message boxes.
  virtual vessomir::WindowHandle jobWindow() const = 0;
};

inline constexpr char kRunMarkerName[] = "UPDDBF.RUN";
inline constexpr char kDeletedField[] = "Field_deleted";
inline constexpr char kTemporaryAccessTable[] = "TMPTABLE08955";
inline constexpr char kTemporaryTableName[] = "TMPx8z5w.DBF";

class UpdDbfEngine : public ModifDbList {
 public:
  // mode 0 to 5 (above 5 as 4); the three switches of the argument line.
  UpdDbfEngine(UpdateRunOwner& owner, int mode, int versionCheck, int versionWrite, int backup);
  ~UpdDbfEngine() override;

  void SetVersionFileName(const std::string& name) { versionFileName_ = name; }
  void SetScriptPath(const std::string& path) { scriptPath_ = path; }

  // 10 a folder, 15 nothing there (no message), 20 an empty path or no folder
  // (with a message under `caption`).
  int checkDirectory(const std::string& path, const std::string& caption);
  // 1 when the folder is usable and the script has lines newer than its version.
  int checkUpdateDirectory(const std::string& folder);
  // 0 with version checking off or without a version file.
  float getDatabaseVersion(const std::string& folder);
  // The folder run: 1 when the table loop was reached and ended, 0 when it
  // stopped before. `results` gets a status and a table name per rebuilt table.
  // The folder's own version is read from its version file; `currentVersion`
  // is not used.
  int updateDirectory(const std::string& folder, float currentVersion, float targetVersion,
                      std::vector<std::string>& results);

  void collectTableLines(const std::string& name);
  // 1 when the table is open with its descriptions and field dictionary.
  int openTable(const std::string& path, const std::string& accessTable);
  // 1 when the entry changed a field description.
  int compareField(const ModifDb& entry, bool access);
  // Existing unless a read test says there is no such file.
  static int engineFileExists(const std::string& path);

  const std::vector<std::string>& descriptions() const { return descriptions_; }
  int mode() const { return mode_; }
  int backup() const { return backup_; }

 protected:
  enum class AccessOpen { Opened, TableMissing, Failed };

  // Rebuild of a due table; each 1 on success, 0 after its own message.
  virtual int createNewStructure(const std::string& path, const std::string& accessTable, const std::string& folder);
  virtual int copyData(const std::string& path);
  virtual int removeOldTable(const std::string& path);
  virtual int renameNewTable(const std::string& path);
  // After a failed copy: both tables closed, the temporary table removed
  // (its DBF file and memo file).
  virtual void discardNewTable(const std::string& path);
  // Asks once per folder; 1 when the user goes on. `backup` takes the user's choice.
  virtual int confirmUpdate(const std::string& folder, float folderVersion, float targetVersion, int versionCheck,
                            int& backup);
  virtual void closeConfirmation();

  // Access tables: open with descriptions, count, open a record set on the
  // empty temporary table, close the table definitions.
  virtual AccessOpen openAccessTable(const std::string& databasePath, const std::string& table);
  virtual long accessRecordCount();
  virtual int openTemporaryAccessRecordset();
  virtual void closeAccessTableDefs();

  // Members the rebuild steps work on.
  std::string folder_;  // ends with a separator
  int versionCheck_;
  int versionWrite_;
  int backup_;
  std::string temporaryTablePath_;
  std::unordered_map<std::string, int> fieldIndexes_;
  std::vector<ModifDb*> lines_;
  std::vector<std::string> descriptions_;
  std::unique_ptr<vessomir::QuomMeter> meter_;
  // The Access database of the run and its current table.
  std::unique_ptr<AccessTableRebuild> access_;
  bool accessTableOpen() const;
  platform::xbase::Table oldTable_;
  platform::xbase::Table newTable_;
  std::vector<platform::xbase::FieldDef> oldFields_;  // of the table being rebuilt
  std::vector<platform::xbase::FieldDef> newFields_;

 private:
  // The version file's "Version", whatever the checking switch says.
  float readVersionFile(const std::string& folder) const;
  void writeVersionFile(float version) const;
  bool otherUsersPresent() const;
  // The folder run once the marker is taken.
  int runTables(const std::string& folder, float targetVersion, std::vector<std::string>& results);
  // The status line of the log and the result list's pair.
  void recordStatus(const std::string& status, const std::string& name, const std::string& listedName,
                    std::vector<std::string>& results);
  void logMissingField(const ModifDb& entry);
  // Ends a run: tables, confirmation, marker, log, meter and cursor.
  void endRun();
  void closeTables();
  // After a table is put in place: the folder's index files whose keys name
  // a field that changed or went.
  void deleteIndexesOfChangedFields() const;

  std::string versionFileName_;
  std::string scriptPath_;
  int mode_;
  int quiet_;  // 1 in every mode but 0: no report of an up-to-date folder or a missing field
  UpdateRunOwner& owner_;
  std::unordered_set<std::string> processed_;
  platform::os::HeldFile marker_;
  std::string markerPath_;
  UpdateLog log_;
  bool waitCursor_ = false;
  bool accessTableMissing_ = false;  // the last openTable found no such table in its database
  std::unique_ptr<DlgReadyUpdDbf> confirmation_;
};

}  // namespace ploniket

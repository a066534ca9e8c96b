// The run in one data folder: marker, log, tables compared one after the
// other, the rebuilds the user agreed to, and the version file.
#include <QCoreApplication>
#include <QGuiApplication>
#include <string>
#include <vector>

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/ploniket/upd_dbf_engine.h"
#include "libs/vessomir/api_file.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/val.h"
#include "platform/os/files.h"

namespace ploniket {
namespace {

// The table of an entry: its file, and for Access the table in that file.
struct TablePlace {
  std::string path;
  std::string accessTable;
  std::string temporaryAccessTable;
  std::string listedName;  // in the result list: the entry's name, or the database path "," the table
  bool access = false;
};

// With the folder "/data/", the name "STOCK" gives "/data/STOCK.DBF". "STOCK;Clients" gives the
// table Clients in "/data/STOCK.MDB". An extension already in the name is kept.
TablePlace PlaceOf(const std::string& folder, const std::string& name) {
  TablePlace place;
  const std::size_t semicolon = name.find(';');
  place.access = semicolon != std::string::npos;
  std::string file = place.access ? name.substr(0, semicolon) : name;
  if (file.find('.') == std::string::npos) file += place.access ? ".MDB" : ".DBF";
  place.path = folder + file;
  if (place.access) {
    place.accessTable = name.substr(semicolon + 1);
    place.temporaryAccessTable = kTemporaryAccessTable;
  }
  place.listedName = place.access ? place.path + "," + place.accessTable : name;
  return place;
}

}  // namespace

// Status and name are pushed together because DlgResult reads the list in pairs. The log gets the
// script's name, the list the one meant for display.
void UpdDbfEngine::recordStatus(const std::string& status, const std::string& name, const std::string& listedName,
                                std::vector<std::string>& results) {
  log_.write("\nSTATUS %s %s\n\n", status.c_str(), name.c_str());
  results.push_back(status);
  results.push_back(listedName);
}

// Checks the folder, takes the marker and only then runs the tables. The version passed in is not
// used; runTables reads it from the folder when it asks for confirmation.
int UpdDbfEngine::updateDirectory(const std::string& folder, float, float targetVersion,
                                  std::vector<std::string>& results) {
  folder_ = WithSeparator(folder);
  if (!checkUpdateDirectory(folder)) {
    owner_.setChangeResult(0);
    return 0;
  }

  markerPath_ = folder_ + kRunMarkerName;
  // A marker that can be deleted is a leftover and does not stop the run; one that resists is
  // taken as held by another run.
  if (platform::os::PathExists(markerPath_) && !platform::os::DeleteFile(markerPath_)) {
    ShowRunMessage(kAnotherRunHoldsFolder, kRunCaption, vessomir::MB_ICONHAND, folder.c_str());
    return 0;
  }
  marker_ = platform::os::HeldFile::Hold(markerPath_, platform::os::HoldMode::CreateEmpty);
  if (!marker_) return 0;

  try {
    // runTables calls endRun on its own returns, so only an exception needs it here. It is then
    // passed on to the caller.
    return runTables(folder, targetVersion, results);
  } catch (...) {
    endRun();
    throw;
  }
}

// Returns 0 when the run is given up early. A failed rebuild still returns 1: the failure shows in
// runFailed and, once a status is recorded, in results.
int UpdDbfEngine::runTables(const std::string& folder, float targetVersion, std::vector<std::string>& results) {
  if (mode_ == 3) log_.open(folder_);
  processed_.clear();
  fieldIndexes_.clear();
  lines_.clear();
  descriptions_.clear();
  results.clear();
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {  // none in a program without windows
    // Qt stacks override cursors, so this one needs exactly one restore; waitCursor_ remembers
    // that it was set.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    waitCursor_ = true;
  }

  const bool asks = mode_ >= 0 && mode_ <= 3;
  bool asked = false;
  bool runFailed = false;
  for (std::size_t at = 0; at < entries_.size(); ++at) {
    const std::string name = entries_[at]->name;
    // The first entry of a table handles all of its entries through collectTableLines, so later
    // ones with the same name are skipped.
    if (processed_.count(name)) continue;
    collectTableLines(name);
    const TablePlace place = PlaceOf(folder_, name);

    bool opened = false;
    bool readOnly = false;
    if (engineFileExists(place.path)) {
      readOnly = vessomir::APIFile::isReadOnly(place.path) != 0;
      if (!openTable(place.path, place.accessTable)) {
        // A table missing from its database is passed over like a missing file; any other failure
        // to open ends the run.
        if (accessTableMissing_) {
          processed_.insert(name);
          continue;
        }
        endRun();
        return 0;
      }
      opened = true;
    }

    bool due = false;
    if (opened)
      for (const ModifDb* entry : lines_) due = compareField(*entry, place.access) != 0 || due;

    if (due) {
      if (readOnly) {
        ShowRunMessage(kReadOnlyTable, kRunCaption, vessomir::MB_ICONHAND, place.path.c_str());
        endRun();
        return 0;
      }
      // The user is asked once per run, before the first rebuild, and the answer holds for the
      // tables that follow.
      if (asks && !asked) {
        if (mode_ == 1 && otherUsersPresent()) {
          ShowRunMessage(kOtherUsersAtWork, kRunCaption, vessomir::MB_ICONHAND, folder.c_str());
          endRun();
          return 0;
        }
        asked = true;
        if (!confirmUpdate(folder, readVersionFile(folder), targetVersion, versionCheck_, backup_)) {
          endRun();
          return 0;
        }
      }
      // The confirmation dialog made itself the target of Val when it was shown, so the job window
      // is set again.
      vessomir::Val::setValHandle(owner_.jobWindow());

      if (!createNewStructure(place.path, place.temporaryAccessTable, folder_)) {
        runFailed = true;
        break;
      }
      const long records = place.access ? accessRecordCount() : static_cast<long>(oldTable_.RecCount());
      // An empty DBF table needs no copying and counts as copied. An empty Access table still
      // needs its temporary recordset opened.
      const bool copied =
          records > 0 ? copyData(place.path) != 0 : !place.access || openTemporaryAccessRecordset() != 0;
      if (!copied) {
        // The old table is removed only after a complete copy, so here just the new one is thrown
        // away.
        discardNewTable(place.path);
        recordStatus("ERR_COPY", name, place.listedName, results);
        runFailed = true;
        break;
      }
      const char* const suffix = place.access ? "_DAO" : "";
      std::string status;
      // With backup on, a failure here is reported as a failed rename, otherwise as a failed
      // deletion. For Access the suffix makes it "ERR_DEL_DAO", the form DlgResult looks up.
      if (!removeOldTable(place.path))
        status = std::string(backup_ ? "ERR_REN" : "ERR_DEL") + suffix;
      else if (!renameNewTable(place.path))
        status = std::string("ERR_REN") + suffix;
      if (place.access) closeAccessTableDefs();
      if (status.empty()) {
        status = std::string("OK") + suffix;
      } else {
        runFailed = true;  // the next table still goes
      }
      recordStatus(status, name, place.listedName, results);
    }

    processed_.insert(name);
    closeTables();
    lines_.clear();
    fieldIndexes_.clear();
    descriptions_.clear();
  }

  // The change result is 1 when the user was asked and agreed, 0 when no table was due or the mode
  // does not ask.
  if (!runFailed) owner_.setChangeResult(asked ? 1 : 0);
  // One failed table keeps the version file from being written. The version comes from the
  // script's last entry.
  if (versionWrite_ && !runFailed) writeVersionFile(entries_.back()->version);
  endRun();
  return 1;
}

}  // namespace ploniket

/*
 * Handles what surrounds the rebuilding of a folder's tables: its version file, the confirmation,
 * the traces of other users and the release of what a run holds. writeVersionFile and
 * otherUsersPresent append names straight to folder_, which must therefore end with a separator by
 * then. endRun is the full clean-up; the destructor closes only the tables and a meter that is
 * still there.
 */
#include "libs/ploniket/upd_dbf_engine.h"

#include <unistd.h>

#include <QGuiApplication>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "libs/ploniket/access_table_rebuild.h"
#include "libs/ploniket/dlg_ready_upd_dbf.h"
#include "libs/vessomir/quom_date.h"
#include "libs/vessomir/quom_meter.h"
#include "platform/os/files.h"
#include "platform/os/ini_file.h"
#include "platform/os/paths.h"

namespace ploniket {
UpdDbfEngine::UpdDbfEngine(UpdateRunOwner& owner, int mode, int versionCheck, int versionWrite, int backup)
    : versionCheck_(versionCheck),
      versionWrite_(versionWrite),
      backup_(backup),
      mode_(mode),
      quiet_(mode != 0 ? 1 : 0),
      owner_(owner) {}

UpdDbfEngine::~UpdDbfEngine() {
  closeTables();
  if (meter_) meter_->deleteMeter();
}

int UpdDbfEngine::engineFileExists(const std::string& path) {
  // A file that exists but may not be read fails with EACCES and still counts as existing; ENOENT
  // alone gives 0.
  if (::access(platform::os::NativePath(path).c_str(), R_OK) == 0) return 1;
  return errno == ENOENT ? 0 : 1;
}

// A missing version file and a text that starts with no number both come out as 0.
float UpdDbfEngine::readVersionFile(const std::string& folder) const {
  const std::string path = WithSeparator(folder) + versionFileName_;
  if (versionFileName_.empty() || !platform::os::FileExists(path)) return 0;
  return static_cast<float>(std::atof(platform::os::ReadIniString(path, "UPDATE", "Version", "0.0").c_str()));
}

void UpdDbfEngine::writeVersionFile(float version) const {
  const std::string path = folder_ + versionFileName_;
  const vessomir::QuomDate today;
  char text[64];
  // Day first, parted by backslashes and without leading zeros: the fifth of March begins 5\3\.
  std::snprintf(text, sizeof text, "%d\\%d\\%d", today.getDay(), today.getMonth(), today.getYear());
  platform::os::WriteIniString(path, "UPDATE", "Date", text);
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(version));
  platform::os::WriteIniString(path, "UPDATE", "Version", text);
}

bool UpdDbfEngine::otherUsersPresent() const {
  return !platform::os::FindFiles(folder_ + "*.USR").empty() || !platform::os::FindFiles(folder_ + "*.USQ").empty();
}

void UpdDbfEngine::closeTables() {
  if (oldTable_.Active()) oldTable_.Close();
  if (newTable_.Active()) newTable_.Close();
}

void UpdDbfEngine::endRun() {
  closeTables();
  closeConfirmation();
  // Only a run that holds the marker deletes its file; one that never got it must leave the file
  // to its holder.
  if (marker_) {
    marker_.Release();
    platform::os::DeleteFile(markerPath_);
  }
  log_.close();
  if (meter_) meter_->deleteMeter();
  meter_.reset();
  // Override cursors stack in Qt, so the flag keeps this to one restore for one override.
  if (waitCursor_) QGuiApplication::restoreOverrideCursor();
  waitCursor_ = false;
}

void UpdDbfEngine::discardNewTable(const std::string&) {
  if (accessTableOpen()) access_->discardNewTable();
  closeTables();
  if (temporaryTablePath_.empty()) return;
  // The last four characters are taken as the extension: TMPx8z5w.DBF gives TMPx8z5w, the name
  // that the memo files share.
  if (temporaryTablePath_.size() < 4) return;
  const std::string base = temporaryTablePath_.substr(0, temporaryTablePath_.size() - 4);
  for (const char* extension : {".DBF", ".DBT", ".FPT"})
    if (platform::os::FileExists(base + extension)) platform::os::DeleteFile(base + extension);
}
int UpdDbfEngine::confirmUpdate(const std::string& folder, float folderVersion, float targetVersion,
                                int versionCheck, int& backup) {
  confirmation_ = std::make_unique<DlgReadyUpdDbf>(owner_.jobWindow(), folder, folderVersion, targetVersion,
                                                   versionCheck, backup, mode_);
  // exec() waits for the user. On a refusal `backup` keeps its value; the dialog object stays
  // until closeConfirmation.
  confirmation_->exec();
  if (!confirmation_->accepted()) return 0;
  backup = confirmation_->getBackupSwitch();
  return 1;
}

void UpdDbfEngine::closeConfirmation() { confirmation_.reset(); }

}  // namespace ploniket

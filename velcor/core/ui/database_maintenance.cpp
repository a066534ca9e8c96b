/*
 * Runs the maintenance jobs on the program's database one at a time. Each job returns early when
 * another is running or the data, engine or main form is missing, and some also when the engine is
 * of the wrong kind. A Running object then holds `running_` for the length of the job, so a call
 * that comes in during it, for example from the events of an open window, does nothing.
 */
#include "velcor/core/ui/database_maintenance.h"

#include "platform/os/files.h"
#include "platform/ui/message_service.h"
#include "velcor/core/folders.h"
#include "velcor/core/data/database_repairs.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::core {
namespace {

// Clears the flag on every way out, exceptions included. It sets false rather than the earlier
// value, so it may be created only after `running_` was found false. A copy would clear the flag
// too early, hence no copying.
class Running {
 public:
  explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
  ~Running() { flag_ = false; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

 private:
  bool& flag_;
};

bool Ready() { return VelcorData && VelcorData->CurrentEngine && VelcorForm; }

}  // namespace

void ProgramDatabaseMaintenance::CleanStudyCables() {
  if (running_ || !Ready() || VelcorData->CurrentEngine->GetKind() != tables::AccessKind) return;
  Running running(running_);
  CleanStudyCableRows(*VelcorData->CurrentEngine, *VelcorForm, VelcorData->DataFolder);
}

void ProgramDatabaseMaintenance::LinkStudyDuctbanksToLibrary() {
  if (running_ || !Ready() || VelcorData->CurrentEngine->GetKind() != tables::XBaseKind) return;
  Running running(running_);
  // Without appended rows the index still fits the table, so nothing is closed or rebuilt.
  if (LinkStudyDuctbankRows(*VelcorData->CurrentEngine, *VelcorForm) == 0) return;
  // The key index is built again from the rows appended.
  TVelcorData& data = *VelcorData;
  for (tables::ApolloTable* table : {&data.ApolloDuctbank, &data.ApolloStudy}) {
    if (!table->Active()) continue;
    table->CloseIndexes();
    table->Close();
  }
  // Windows does not normally delete a file that is held open, so the tables and their indexes are
  // closed first.
  platform::os::DeleteFile((AddTrailingBackslash(data.ApolloDuctbank.DatabaseName) + QStringLiteral("DUBANKID.NTX")).toStdString());
  VelcorForm->OpenDatabases();
}

void ProgramDatabaseMaintenance::CheckOversheathCables() {
  if (running_ || !Ready()) return;
  Running running(running_);
  VelcorForm->CheckOversheathCables(true);
}

bool ProgramDatabaseMaintenance::OfferAccessConversion() {
  if (running_ || !Ready()) return true;
  Running running(running_);
  TConvertDBFToMDBForm window(VelcorForm);
  // Only Close or Escape counts as declining. A failed conversion (2) returns true like a finished
  // one (1), as it has already shown its own messages; true is also the answer when no offer could
  // be made.
  if (window.exec() != QDialog::Rejected) return true;
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
      QStringLiteral("Database conversion canceled! It's highly recommended to make the conversion from XBASE to "
                     "Microsoft Access Database database files because all new features of VELCOR not working "
                     "anymore under XBASE format."));
  return false;
}

}  // namespace velcor::core

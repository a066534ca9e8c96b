#pragma once
// The shared neighbours of the library windows in the running program,
// answered by the application data object and the main window; each
// window's program neighbours derive from it over their own interface.

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/velcor_form.h"

namespace velcor::libraries {

template <class Interface>
class ProgramLibraryNeighbours : public Interface {
 public:
  ProgramLibraryNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
      : data_(data), mainWindow_(mainWindow) {}

  bool SharedDatabaseMode() override { return core::SharedDatabaseMode; }
  bool IsUserLoggedOn() override { return data_.Services().Logon->IsUserLoggedOn(); }
  QString CurrentUserId() override { return data_.CurrentUserId(); }
  int AccessRightOfDatabase(const QString& databaseName) override {
    return data_.Services().Logon->AccessRightOfDatabase(databaseName);
  }
  bool CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) override {
    return data_.CheckTableChangedByOthers(table, refresh);
  }
  void OpenDatabases() override { mainWindow_.OpenDatabases(); }
  void SetHideDeleted(bool hide) override { data_.SetHideDeleted(hide); }
  void ClearMessagePanel() override { mainWindow_.MsgPanel->clear(); }
  void ShowInMessagePanel(const QString& text) override { mainWindow_.MsgPanel->setText(text); }
  void DisableHintDisplay() override { mainWindow_.DisableHintDisplay(); }

 protected:
  core::TVelcorData& data_;
  core::TVelcorForm& mainWindow_;
};

}  // namespace velcor::libraries

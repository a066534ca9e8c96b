#pragma once
// The record routines' neighbours in the running program: the main
// window's locates, the data object's deleted-record switch and cable
// library, and the logon's user and shared mode. Start-up wires it once the
// main window exists and unwires it before the window goes.

#include "velcor/core/record_neighbours.h"

namespace velcor::core {

class TVelcorData;
class TVelcorForm;

class ProgramRecordNeighbours : public RecordNeighbours {
 public:
  ProgramRecordNeighbours(TVelcorData& data, TVelcorForm& mainWindow) : data_(data), mainWindow_(mainWindow) {}

  bool LocateCable(const QString& paddedId) override;
  bool LocateDuctbank(const QString& paddedId) override;
  void SetHideDeleted(bool hide) override;
  velcor::tables::TDBBaseTableCables* CableLibrary() override;
  QString CurrentUserId() override;
  bool SharedDatabaseMode() override;

 private:
  TVelcorData& data_;
  TVelcorForm& mainWindow_;
};

}  // namespace velcor::core

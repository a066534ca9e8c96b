#pragma once
// The record routines' neighbours as a test gives them: each answer a
// function the test sets (by default nothing is found, no library, nobody
// logged on, unshared), wired while the fake lives.

#include <functional>

#include "velcor/core/record_neighbours.h"

namespace velcor::core::testing {

struct FakeRecordNeighbours : RecordNeighbours {
  FakeRecordNeighbours() { RecordNeighboursService().Wire(this); }
  ~FakeRecordNeighbours() override { RecordNeighboursService().Wire(nullptr); }
  FakeRecordNeighbours(const FakeRecordNeighbours&) = delete;
  FakeRecordNeighbours& operator=(const FakeRecordNeighbours&) = delete;

  bool LocateCable(const QString& id) override { return Cable ? Cable(id) : false; }
  bool LocateDuctbank(const QString& id) override { return Ductbank ? Ductbank(id) : false; }
  void SetHideDeleted(bool hide) override {
    if (HideDeleted) HideDeleted(hide);
  }
  velcor::tables::TDBBaseTableCables* CableLibrary() override { return Library ? Library() : nullptr; }
  QString CurrentUserId() override { return UserId; }
  bool SharedDatabaseMode() override { return Shared; }

  std::function<bool(const QString&)> Cable;
  std::function<bool(const QString&)> Ductbank;
  std::function<void(bool)> HideDeleted;
  std::function<velcor::tables::TDBBaseTableCables*()> Library;
  QString UserId;
  bool Shared = false;
};

}  // namespace velcor::core::testing

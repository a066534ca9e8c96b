#pragma once
// The program's one-time maintenance of older databases, run by the main
// window while it opens its tables: the repairs, the oversheath report and
// the offer to convert an xBase folder into the Access database.

#include "velcor/core/ui/velcor_form_services.h"

namespace velcor::core {

class ProgramDatabaseMaintenance : public DatabaseMaintenance {
 public:
  void CleanStudyCables() override;
  void LinkStudyDuctbanksToLibrary() override;
  void CheckOversheathCables() override;
  bool OfferAccessConversion() override;

 private:
  // The repairs reopen the tables, and the reopening calls the hooks again:
  // those nested calls do nothing.
  bool running_ = false;
};

}  // namespace velcor::core

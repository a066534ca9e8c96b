#pragma once
// The copy of tagged items' neighbours in the running program: the
// multi-user logon of the application data object.

#include "velcor/navigator/ui/copy_tagged_neighbours.h"

namespace velcor::core {
class TVelcorData;
}

namespace velcor::navigator {

class ProgramCopyTaggedNeighbours : public CopyTaggedNeighbours {
 public:
  explicit ProgramCopyTaggedNeighbours(core::TVelcorData& data) : data_(data) {}
  bool IsStandaloneAdministrator() override;
  QString AdministratorId() override;
  QString AllUsersInfo() override;

 private:
  core::TVelcorData& data_;
};

}  // namespace velcor::navigator

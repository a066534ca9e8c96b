#pragma once
// What the copy of tagged items needs of the logon: whether the administrator
// works standalone in this program, the administrator's id and the user list
// of the server. The program wires its owner at start; a copy made before
// that throws ServiceNotWired.

#include <QtCore/QString>

#include "velcor/core/wired_service.h"

namespace velcor::navigator {

class CopyTaggedNeighbours {
 public:
  virtual ~CopyTaggedNeighbours() = default;
  // The logged-on user is the administrator and this program holds the
  // administrator's lock of the data folder.
  virtual bool IsStandaloneAdministrator() = 0;
  virtual QString AdministratorId() = 0;
  // The user ids of the server, separated by "|".
  virtual QString AllUsersInfo() = 0;
};

core::WiredService<CopyTaggedNeighbours>& CopyTaggedNeighboursService();

}  // namespace velcor::navigator

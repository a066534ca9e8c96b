#pragma once
// The logon and the change notices of the running program, over the logon
// library it is given and the application data object's data folder.

#include "velcor/core/data/change_notices.h"
#include "velcor/core/data/logon_library.h"
#include "velcor/core/data/multi_user_logon.h"

namespace velcor::core {

struct MultiUserServices {
  explicit MultiUserServices(LogonLibrary& library);
  MultiUserServices(const MultiUserServices&) = delete;
  MultiUserServices& operator=(const MultiUserServices&) = delete;

  void WireInto(TVelcorDataServices& services);

  ChangeNoticeFiles notices;
  TMultiUserLogon logon;
};

}  // namespace velcor::core

/*
 * Answers questions about the administrator and the users by asking the multi-user logon, which is
 * fetched again from the data object's services on each call, so no answer is cached here.
 */
#include "velcor/navigator/ui/program_copy_tagged.h"

#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/velcor_data.h"

namespace velcor::navigator {

namespace copy_tagged_program_detail {

core::TMultiUserLogon& Logon(core::TVelcorData& data) { return core::WiredMultiUserLogon(data.Services()); }

}  // namespace copy_tagged_program_detail

// The second question is asked only when the first is true.
bool ProgramCopyTaggedNeighbours::IsStandaloneAdministrator() {
  core::TMultiUserLogon& logon = copy_tagged_program_detail::Logon(data_);
  return logon.HoldsAdministratorLock() && logon.IsAdministratorLockHeld();
}
QString ProgramCopyTaggedNeighbours::AdministratorId() { return copy_tagged_program_detail::Logon(data_).GetAdministratorId(); }
QString ProgramCopyTaggedNeighbours::AllUsersInfo() { return copy_tagged_program_detail::Logon(data_).GetAllUsersInfo(); }

}  // namespace velcor::navigator

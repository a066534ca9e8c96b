#include "velcor/core/data/multi_user_services.h"

#include "velcor/core/data/velcor_data.h"

namespace velcor::core {
namespace {

QString DataObjectFolder() {
  if (!VelcorData) throw std::logic_error("The multi-user files are used before the application data object exists");
  return VelcorData->DataFolder;
}

}  // namespace

MultiUserServices::MultiUserServices(LogonLibrary& library)
    : notices([this] { return logon.LogonUserId(); }, DataObjectFolder),
      logon(library, notices, DataObjectFolder) {}

void MultiUserServices::WireInto(TVelcorDataServices& services) {
  services.Logon.Wire(&logon);
  services.Notices.Wire(&notices);
}

}  // namespace velcor::core

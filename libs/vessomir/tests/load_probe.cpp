// A host of the toolbox library that a test loads and unloads with dlopen:
// it reads and changes the library's class-wide state through its C calls.
#include <cstdio>
#include <string>

#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/ud_manager.h"
#include "libs/vessomir/val.h"

using vessomir::GMSG;
using vessomir::Val;

extern "C" {

// "option=1 errors=0 titles='','' dest='' keywords=ready" for a freshly loaded library.
__attribute__((visibility("default"))) int ProbeDescribeState(char* buf, int len) {
  if (!GMSG::current()) return std::snprintf(buf, static_cast<std::size_t>(len), "no message object");
  return std::snprintf(buf, static_cast<std::size_t>(len), "option=%d errors=%zu titles='%s','%s' dest='%s' keywords=%s",
                       static_cast<int>(GMSG::getErrorReportingOption()), GMSG::getLstErrors().size(),
                       GMSG::getAppTitle().c_str(), Val::getAppTitle().c_str(), GMSG::getDestName().c_str(),
                       vessomir::UDManager::oGroups ? "ready" : "none");
}

__attribute__((visibility("default"))) void ProbeChangeState(const char* logPath) {
  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
  GMSG::OpenLogFile(logPath);
  GMSG::errorMsg("%s", 0, "before unload");
  GMSG::setAppTitle("Host");
  GMSG::setDestName("Software/Host");
  char title[] = "Dialogs";
  Val::setAppTitle(title);
}

__attribute__((visibility("default"))) void ProbeReportIntoTheList(const char* text) {
  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
  GMSG::errorMsg("%s", 0, text);
}

}

#include "platform/os/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/paths.h"

namespace platform::os {

namespace {

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
  if (const passwd* entry = ::getpwuid(::geteuid())) return entry->pw_dir;
  return {};
}

// An XDG variable counts only with an absolute path, as the rules say.
std::string XdgFolder(const char* variable, const char* underHome) {
  if (const char* chosen = std::getenv(variable); chosen && *chosen == '/') return AddTrailingSeparator(chosen);
  const std::string home = HomeFolder();
  return home.empty() ? std::string() : AddTrailingSeparator(home) + underHome;
}

}  // namespace

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share/"); }

std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config/"); }

std::string UserReportFolder() {
  const std::string documents = XdgFolder("XDG_DOCUMENTS_DIR", "Documents/");
  return documents.empty() ? std::string() : documents + "Velcor Reports/";
}

}  // namespace platform::os

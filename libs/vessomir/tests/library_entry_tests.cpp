#include <gtest/gtest.h>
#include <dlfcn.h>

#include <fstream>
#include <string>

#include "testing/temp_folder.h"

namespace {

using velcor::testing::ReadFileBytes;
using velcor::testing::TempFolder;

using DescribeState = int (*)(char*, int);
using ChangeState = void (*)(const char*);
using ReportIntoTheList = void (*)(const char*);

bool ToolboxIsMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.find("libvessomir.so") != std::string::npos) return true;
  return false;
}

class LoadedHost {
 public:
  LoadedHost() : handle_(::dlopen(VESSOMIR_LOAD_PROBE, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) ADD_FAILURE() << ::dlerror();
  }
  ~LoadedHost() { Unload(); }
  void Unload() {
    if (handle_) ::dlclose(handle_);
    handle_ = nullptr;
  }
  template <class Function>
  Function Call(const char* name) const {
    return reinterpret_cast<Function>(::dlsym(handle_, name));
  }
  std::string State() const {
    char buf[256] = "";
    Call<DescribeState>("ProbeDescribeState")(buf, sizeof buf);
    return buf;
  }
  bool Loaded() const { return handle_ != nullptr; }

 private:
  void* handle_;
};

constexpr const char* kFreshState = "option=1 errors=0 titles='','' dest='' keywords=ready";

TEST(LibraryEntry, LoadingSetsUpAFreshMessageServiceAndUnloadingReleasesIt) {
  TempFolder folder;
  const std::string log = (folder.Path() / "errors.log").string();
  ASSERT_FALSE(ToolboxIsMapped());
  {
    LoadedHost host;
    ASSERT_TRUE(host.Loaded());
    EXPECT_TRUE(ToolboxIsMapped());
    EXPECT_EQ(host.State(), kFreshState);
    host.Call<ChangeState>("ProbeChangeState")(log.c_str());
    EXPECT_EQ(host.State(), "option=2 errors=1 titles='Host','Dialogs' dest='Software/Host' keywords=ready");
  }
  EXPECT_FALSE(ToolboxIsMapped()) << "the library really left the process";
  EXPECT_EQ(ReadFileBytes(log), "before unload\r\n");

  LoadedHost again;
  ASSERT_TRUE(again.Loaded());
  EXPECT_EQ(again.State(), kFreshState);
  again.Call<ReportIntoTheList>("ProbeReportIntoTheList")("after reload");
  EXPECT_EQ(again.State(), "option=2 errors=1 titles='','' dest='' keywords=ready");
  EXPECT_EQ(ReadFileBytes(log), "before unload\r\n") << "no log is open after a reload";
}

}  // namespace

// The administration tool's stand-in as a program: passwords come from standard input only.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "libs/dormikal/data_module.h"
#include "libs/dormikal/stored_password.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"

namespace {

// Runs the tool with `input` on its standard input; its exit status.
int RunTool(const std::vector<std::string>& arguments, const std::string& input = {}) {
  const std::string program = velcor::testing::ProgramPath("dormikal-admin").string();
  // argv holds bare pointers into program and arguments, which both outlive the fork. execv takes
  // non-const pointers but does not change the texts.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int in[2];
  if (::pipe(in) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], STDIN_FILENO);
    ::close(in[0]);
    ::close(in[1]);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  // Closing the write end afterwards gives the tool its end of input; with it open, a tool that
  // reads to the end would wait, and waitpid with it. Empty input means an immediate end of file.
  if (!input.empty() && ::write(in[1], input.data(), input.size()) != static_cast<ssize_t>(input.size())) return -1;
  ::close(in[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A tool ended by a signal gives -1, which no exit status can equal; 127 means that execv
  // failed.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(AdministrationTool, WritesUsersWithPasswordsReadFromStandardInputOnly) {
  velcor::testing::TempFolder server;
  const std::string folder = server.Path().string();
  EXPECT_EQ(RunTool({"create", folder, "The Administrator"}), 0);
  EXPECT_EQ(RunTool({"password", folder, "ADMINISTRATOR"}, "boss\n"), 0);
  EXPECT_EQ(RunTool({"add-user", folder, "ann", "Ann"}), 0);
  // Ids are compared without case, so ANN is already taken by ann.
  EXPECT_EQ(RunTool({"add-user", folder, "ANN", "Ann again"}), 1);
  EXPECT_EQ(RunTool({"add-user", folder, "../x", "Nobody"}), 1);
  EXPECT_EQ(RunTool({"grant", folder, "1", "ann", "CABLES", "1"}), 0);
  // A password among the arguments is a usage error with status 2, even though standard input
  // offers one too; refused data gives 1.
  EXPECT_EQ(RunTool({"password", folder, "ann", "pw"}, "pw\n"), 2);
  EXPECT_EQ(RunTool({"password", folder, "ann"}, "pw\n"), 0);

  dormikal::TData data;
  data.OpenTables(QString::fromStdString(folder));
  data.AdminTable.First();
  EXPECT_TRUE(dormikal::StoredPasswordMatches(QString::fromStdString(data.AdminTable.GetFieldAsString("PASSWORD")), "boss"));
  data.UsersTable.First();
  // The id keeps the case it was added with, while the access key below holds it in upper case
  // after the program number.
  EXPECT_EQ(data.UsersTable.GetFieldAsString("USERID"), "ann");
  EXPECT_TRUE(dormikal::StoredPasswordMatches(QString::fromStdString(data.UsersTable.GetFieldAsString("PASSWORD")), "pw"));
  EXPECT_TRUE(data.AccessTable.Seek("1 ANN"));
}

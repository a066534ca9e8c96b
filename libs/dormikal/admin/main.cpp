// Stand-in of the administration tool: writes the user administration tables.
// Passwords are read from the terminal (or standard input), never from the arguments.
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "libs/dormikal/admin/admin_commands.h"
#include "libs/dormikal/dormikal.h"
#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"

namespace {

const char kUsage[] =
    "usage: dormikal-admin create FOLDER ADMINISTRATOR-NAME\n"
    "       dormikal-admin add-user FOLDER USERID USERNAME\n"
    "       dormikal-admin grant FOLDER PROGRAM(1-4) USERID DBNAME LEVEL\n"
    "       dormikal-admin password FOLDER USERID|ADMINISTRATOR   (the password is read from the terminal)\n"
    "       dormikal-admin logon DATA-FOLDER [SERVER-LOCATION [USERID]]   (shows the logon dialog)\n";

// One line from standard input; on a terminal without echo, after a prompt.
std::string ReadSecretLine(const char* prompt) {
  const bool terminal = ::isatty(STDIN_FILENO);
  termios saved{};
  if (terminal) {
    std::fputs(prompt, stderr);
    ::tcgetattr(STDIN_FILENO, &saved);
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

QString Arg(char** argv, int i) { return QString::fromLocal8Bit(argv[i]); }

// Shows the library's logon dialog as the main program calls it, under the main
// program's application object and message boxes, and prints what it hands back.
int Logon(int argc, char** argv) {
  platform::ui::Application application(argc, argv);
  platform::ui::InstallMessageBoxes();
  const auto buffer = [](std::size_t size, const char* text) {
    std::string bytes(size, '\0');
    bytes.assign(text, std::min(std::strlen(text), size - 1));
    bytes.resize(size, '\0');
    return bytes;
  };
  std::string location = buffer(204, argc > 3 ? argv[3] : "");
  std::string userId = buffer(24, argc > 4 ? argv[4] : "");
  std::string rights = buffer(201, std::string(200, ' ').c_str());
  std::string administrator = buffer(24, "");
  std::string copy = buffer(601, "");
  char* outputs[] = {location.data(), userId.data(), rights.data(), administrator.data(), copy.data()};
  bool copyFlag = false;
  if (ShowLogonDialog(0, argv[2], &outputs[0], &outputs[1], &outputs[2], &outputs[3], &outputs[4], &copyFlag) == 0) {
    std::puts("cancelled");
    return 1;
  }
  std::printf("server location: %s\nuser id: %s\nrights: %s\nadministrator: %s\ncopy: %s\ncopy instruction: %s\n",
              outputs[0], outputs[1], outputs[2], outputs[3], copyFlag ? "yes" : "no", outputs[4]);
  ReleaseLogonFiles();
  return 0;
}

int Run(int argc, char** argv) {
  using namespace dormikal::admin;
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "create" && argc == 4) {
    CreateServer(Arg(argv, 2), Arg(argv, 3));
  } else if (command == "add-user" && argc == 5) {
    AddUser(Arg(argv, 2), Arg(argv, 3), Arg(argv, 4));
  } else if (command == "grant" && argc == 7) {
    bool number = false;
    const int program = Arg(argv, 3).toInt(&number);
    GrantRight(Arg(argv, 2), number ? program : 0, Arg(argv, 4), Arg(argv, 5), Arg(argv, 6));
  } else if (command == "logon" && argc >= 3 && argc <= 5) {
    return Logon(argc, argv);
  } else if (command == "password" && argc == 4) {
    const std::string password = ReadSecretLine("Password: ");
    if (::isatty(STDIN_FILENO) && ReadSecretLine("Password again: ") != password) {
      std::fputs("dormikal-admin: the two passwords differ\n", stderr);
      return 1;
    }
    SetPassword(Arg(argv, 2), Arg(argv, 3), QString::fromLocal8Bit(password.c_str()));
  } else {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "dormikal-admin: %s\n", error.what());
    return 1;
  }
}

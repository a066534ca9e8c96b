/*
 * Composes the text of a failed assertion's message box from the string table and acts on the
 * button pressed. The program path, file and expression are each shortened to fit before they are
 * joined. The text is built in one string shared by all calls, which the assertion handler copies
 * before it opens the box. The handler returns to the failed code only for Ignore.
 */
#include "libs/vessomir/assertion_report.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/resource_module.h"

namespace vessomir {
namespace {

constexpr unsigned kFirstText = 1060;
constexpr int kTextRoom = 59;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr int IDABORT = 3;
constexpr int IDIGNORE = 5;

std::string Text(unsigned offset) {
  char buffer[kTextRoom] = "";
  LoadMainModuleString(kFirstText + offset, buffer, kTextRoom);
  return buffer;
}

std::string ProgramPath() {
  char buffer[4096];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  // readlink adds no terminating zero, so the length bounds the string; a failure gives an empty
  // path, which the report replaces by its placeholder.
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

// The last `keep` characters of `text` with their first three made "...".
std::string KeepEnd(const std::string& text, long keep) {
  if (keep <= 0) return {};
  std::string end = text.substr(text.size() - static_cast<std::size_t>(keep));
  end.replace(0, std::min<std::size_t>(3, end.size()), std::string(std::min<std::size_t>(3, end.size()), '.'));
  return end;
}

std::string KeepStart(const std::string& text, long keep) {
  return text.substr(0, static_cast<std::size_t>(std::max(0L, keep))) + "...";
}

// Keeps the returned pointer valid after the call, but only until the next report is built.
std::string report;

}  // namespace

const char* AssertionReportText(const char* expression, const char* file, int line, const char* programPath) {
  const std::string program = programPath && *programPath ? programPath : "<program name unknown>";
  const std::string programLabel = Text(1), fileLabel = Text(2), expressionLabel = Text(4), closing = Text(5);
  const long programLabelLength = static_cast<long>(programLabel.size());
  const long fileLabelLength = static_cast<long>(fileLabel.size());

  std::string shownProgram = program;
  // With a label of 10 characters, a path of up to 49 is shown whole; a longer one keeps its last
  // 49, dots included, because the program's name stands at the end.
  if (programLabelLength + static_cast<long>(program.size()) + 1 > 60)
    shownProgram = KeepEnd(program, std::min<long>(59 - programLabelLength, static_cast<long>(program.size())));
  std::string shownFile = file ? file : "";
  // Here the start is kept: with a label of 10, a name of 50 or more becomes 46 characters plus
  // "...".
  if (fileLabelLength + static_cast<long>(shownFile.size()) + 1 >= 61)
    shownFile = KeepStart(shownFile, 56 - fileLabelLength);

  report = Text(0) + "\n\n" + programLabel + shownProgram + "\n" + fileLabel + shownFile + "\n" + Text(3) +
           std::to_string(line) + "\n\n" + expressionLabel;
  std::string shownExpression = expression ? expression : "";
  const long soFar = static_cast<long>(report.size());
  // With 200 characters so far, the expression is cut to 540 - 266 = 274 plus the dots; if no room
  // is left, only the dots remain.
  if (soFar + static_cast<long>(shownExpression.size() + closing.size()) + 3 >= 541)
    shownExpression = KeepStart(shownExpression, 540 - (soFar + 66));
  report += shownExpression + "\n\n" + closing + "\n\n";
  return report.c_str();
}

extern "C" int _qzassert(const char* expression, const char* file, int line) {
  const std::string text = AssertionReportText(expression, file, line, ProgramPath().c_str());
  WindowHandle noOwner = nullptr;
  const int answer = ShowOwnedMessageBox(noOwner, text, Text(6),
                                         MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_TASKMODAL | MB_SETFOREGROUND);
  if (answer == IDABORT) {
    std::raise(SIGABRT);
    // Reached when a handler for the signal returns; _exit ends the process without running exit
    // handlers.
    _exit(3);
  }
  if (answer == IDIGNORE) return answer;
  std::abort();
}

}  // namespace vessomir

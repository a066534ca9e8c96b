/*
 * Builds the texts that mark a run's start and end and writes them to the console or to one-record
 * files. The begin and end lines both take their date from DateTimeText, so they share one layout.
 * Console lines pass through WriteConsoleLine, which does not flush; the start banner and the end
 * lines flush once after their last line. The process-id file is closed at once, the message file
 * stays open.
 */
#include "engines/common/run_messages.h"

#include <cstdio>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "platform/os/process.h"

namespace engines::common {

namespace {

constexpr int kBannerColumn = 16;

// Framed texts of the banner, 47 characters each.
constexpr const char* kBannerRule = "+=============================================+";
constexpr const char* kBannerTexts[] = {
    "| 32/64-bit Power for Lumera Computer Systems |",
    "|                     Version 104.61          |",
    "|     Cable ampacity and temperature engine   |",
    "|        IEC 60287 / IEC 60853 / IEC 60949    |",
};

// Checked when compiling: a frame text edited to another length stops the build instead of
// shifting the right border.
constexpr bool FramedWidthsHold() {
  auto length = [](const char* text) {
    int n = 0;
    while (text[n]) ++n;
    return n;
  };
  if (length(kBannerRule) != 47) return false;
  for (const char* text : kBannerTexts)
    if (length(text) != 47) return false;
  return true;
}
static_assert(FramedWidthsHold(), "banner frames are 47 characters wide");

// The digit takes column 1 and 14 blanks fill columns 2 to 15, so the frame starts at column 16.
// The text is copied because Str() only views the temporary record.
std::string BannerLine(int digit, const char* framed) {
  return std::string(FormattedRecord().I(digit, 1).X(kBannerColumn - 2).Text(framed).Str());
}

}  // namespace

std::string DateTimeText(const RunDateTime& at) {
  return std::string(FormattedRecord()
      .I(at.year, 4)
      .Text("-")
      .I(at.month, 2, 2)
      .Text("-")
      .I(at.day, 2, 2)
      .X(2)
      .I(at.hour, 2, 2)
      .Text(":")
      .I(at.minute, 2, 2)
      .Text(":")
      .I(at.second, 2, 2)
      .Text(":")
      .I(at.millisecond, 3, 3)
      .Str());
}

std::string BeginLine(const RunDateTime& at) { return "Begin calculation at: " + DateTimeText(at); }

std::string EndLine(const RunDateTime& at) { return "Ending calculation at: " + DateTimeText(at); }

double ElapsedSeconds(double startSecondsSinceMidnight, double nowSecondsSinceMidnight) {
  double elapsed = nowSecondsSinceMidnight - startSecondsSinceMidnight;
  // Started at 86390 and now at 5, the difference of -86385 becomes 15 seconds. Only one midnight
  // can be made good this way.
  return elapsed < 0.0 ? elapsed + 86400.0 : elapsed;
}

void WriteMessageFile(int unit, const std::string& name, const std::string& text) {
  // Only a closed unit is opened; while it is open, name is not looked at.
  if (!IsChannelOpen(unit)) OpenChannel(unit, name, OpenStatus::Created);
  ChannelOf(unit).ReplaceContents(text);
}

// Written over the last run's in place: emptying the file first would have the
// file system force the new record to disk at the close.
void WriteProcessIdFile(int unit, const std::string& name) {
  OpenChannel(unit, name, OpenStatus::Created);
  ChannelOf(unit).ReplaceContents(FormatInteger(platform::os::CurrentProcessId(), 12));
  CloseChannel(unit);
}

void WriteConsoleLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fwrite("\r\n", 1, 2, stdout);
}

void WriteClearScreenLine() { WriteConsoleLine(" \x1b[2J"); }

void WriteStartBanner(const RunDateTime& at) {
  WriteConsoleLine("1");
  WriteConsoleLine(BannerLine(2, kBannerRule));
  // The four texts take the digits 3 to 6, between the rules numbered 2 and 7.
  for (int i = 0; i < 4; ++i) WriteConsoleLine(BannerLine(3 + i, kBannerTexts[i]));
  WriteConsoleLine(BannerLine(7, kBannerRule));
  WriteConsoleLine("8");
  WriteConsoleLine(BeginLine(at));
  WriteConsoleLine(kCalculationInProgress);
  std::fflush(stdout);
}

void WriteConsoleEndLines(const RunDateTime& at, double elapsedSeconds) {
  WriteConsoleLine(" " + EndLine(at));
  WriteConsoleLine("Elapsed Time:" + FormatFixed(elapsedSeconds, 10, 3) + "  seconds");
  std::fflush(stdout);
}

}  // namespace engines::common

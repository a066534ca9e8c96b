// Status codes and the page breaks of the steady-state report.
#include <gtest/gtest.h>

#include "platform/ui/string_table.h"
#include "velcor/execwindow/engine_status.h"

namespace velcor::execwindow {
namespace {

TEST(EngineStatus, CodesAreSortedByWhatTheyMeanForTheResults) {
  using S = SteadyStateStatus;
  const std::pair<int, S> cases[] = {{0, S::Solved},           {5, S::FiniteElementFailure}, {26004, S::SolvedWithWarning},
                                     {26006, S::Error},        {26009, S::ElementError},     {26023, S::SolvedWithWarning},
                                     {26024, S::Error},        {26030, S::SolvedWithWarning}, {26031, S::NotConverged},
                                     {21003, S::Error},        {1, S::Error}};
  for (const auto& [code, status] : cases) EXPECT_EQ(ClassifySteadyStateStatus(code), status) << code;
}

// The cable without room names itself on the line after its 26031, also behind an earlier
// warning; a 26031 without that line is an iteration that did not converge.
TEST(EngineStatus, ACableWithoutRoomIsReadFromTheLineAfterItsCode) {
  const std::pair<QStringList, std::optional<CableWithoutRoom>> cases[] = {
      {{"26031", "    3    1"}, CableWithoutRoom{3, 1}},
      {{"26015", "26031", "   12    2"}, CableWithoutRoom{12, 2}},
      {{"26031"}, std::nullopt},
      {{"26031", "41000"}, std::nullopt},
      {{"26015", "    3    1"}, std::nullopt}};
  for (const auto& [lines, expected] : cases) {
    const auto found = CableWithoutRoomOf(lines);
    ASSERT_EQ(found.has_value(), expected.has_value()) << lines.join('|').toStdString();
    if (found) {
      EXPECT_EQ(std::pair(found->record, found->cause), std::pair(expected->record, expected->cause));
    }
  }
}

// Why a run stopped: the last code other than 0, after any warnings; an element
// error with the two numbers of the line after it; nothing for a good end.
TEST(EngineStatus, TheStopTextNamesTheLastCodeOfTheStatusFile) {
  using platform::ui::StringTable;
  const auto named = [](const QString& text, int code) {
    return text.trimmed() + QStringLiteral(" (steady-state engine code %1)").arg(code);
  };
  const std::pair<QStringList, QString> cases[] = {
      {{}, QString()},
      {{"    0"}, QString()},
      {{"26031", "21001"}, named(StringTable::Text(21001), 21001)},
      // 21002 has no text: the console names the refused value.
      {{"26031", "21002"}, QStringLiteral("Steady-state engine code 21002")},
      {{"26008", "3,4"}, named(StringTable::Format(26008, 3, 4), 26008)}};
  for (const auto& [lines, text] : cases) EXPECT_EQ(SteadyStateStopText(lines), text) << lines.join('|').toStdString();
}

// A report whose result block starts at line index 5 ("SOLUTION CONVERGED" at
// position 2), with the headings and the closing "1" at the given positions.
QStringList Report(int attained, int losses, int pageBreak) {
  QStringList lines;
  for (int i = 0; i < 4; ++i) lines << "preamble";
  for (int position = 1; position <= pageBreak + 3; ++position) {
    QString line = "  values";
    if (position == 2) line = "  SOLUTION CONVERGED";
    if (position == attained) line = "  TEMPERATURE ATTAINED";
    if (position == losses) line = "  CURRENT DEPENDENT LOSSES";
    if (position == pageBreak) line = "1";
    lines << line;
  }
  return lines;
}

TEST(EngineStatus, ALongResultBlockBreaksAboveItsHeadings) {
  struct Case {
    int pageBreak;
    QList<int> breaksAbove;  // positions of the headings that start a page
  };
  for (const Case& c : {Case{60, {}}, Case{82, {40}}, Case{120, {40, 70}}}) {
    QStringList lines = Report(40, 70, c.pageBreak);
    const QStringList before = lines;
    PaginateSteadyStateReport(lines);
    QStringList expected = before;
    for (const int at : c.breaksAbove) expected[3 + at - 1] = "1";
    EXPECT_EQ(lines, expected) << c.pageBreak;
  }
}

}  // namespace
}  // namespace velcor::execwindow

// The key filter of the numeric edits, typed into real edits on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "velcor/core/ui/numeric_key_filter.h"

namespace velcor::core {
namespace {

void Type(QLineEdit& edit, const QString& keys) {
  for (const QChar key : keys) {
    QKeyEvent press(QEvent::KeyPress, key.unicode(), Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(&edit, &press);
  }
}

struct FilterBench {
  explicit FilterBench(NumericKeyRule rule = NumericKeyRule::TaggedIntegers)
      : keys(&edit, &ok, [this] { ++oks; }, [this] { ++cancels; }, rule) {
    keys.Install(&edit);
  }
  QLineEdit edit;
  QPushButton ok;
  int oks = 0;
  int cancels = 0;
  NumericKeyFilter keys;
};

struct TypingCase {
  const char* start;
  int caret;          // -1: the whole text selected
  int tag;
  const char* typed;
  const char* result;
};

TEST(NumericKeyFilter, TypingKeepsOnlyWhatCanBelongToANumber) {
  const TypingCase cases[] = {
      {"", 0, 0, "1,5", "1.5"},
      {"", 0, 1, ",.", ""},        // an integer edit takes no decimal point
      {"12", 2, 1, "3", "123"},
      {"2.5", 3, 0, ".", "2.5"},   // a second point at the end
      {"2.5", -1, 0, ".", "."},    // over the whole selection
      {"", 0, 0, "-", "-"},
      {"5", 0, 0, "-", "5"},       // caret at the start, still refused
      {"5", -1, 0, "-", "-"},
      {"-5", 0, 0, "3", "3-5"},    // the test looks at the text, not the caret
      {"", 0, 0, "a +eE\xe9", ""},
  };
  for (const TypingCase& c : cases) {
    FilterBench bench;
    bench.edit.setProperty("Tag", c.tag);
    bench.edit.setText(QString::fromLatin1(c.start));
    if (c.caret < 0) bench.edit.selectAll();
    else bench.edit.setCursorPosition(c.caret);
    Type(bench.edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(bench.edit.text(), QString::fromLatin1(c.result)) << c.start << " + " << c.typed;
  }
}

TEST(NumericKeyFilter, EnterRunsOkOnlyWhileItIsEnabledAndEscAlwaysCancels) {
  FilterBench bench;
  bench.ok.setEnabled(false);
  Type(bench.edit, QStringLiteral("\r"));
  EXPECT_EQ(bench.oks, 0);
  bench.ok.setEnabled(true);
  Type(bench.edit, QStringLiteral("\r"));
  EXPECT_EQ(bench.oks, 1);
  Type(bench.edit, QString(QChar(0x1B)));
  EXPECT_EQ(bench.cancels, 1);
  EXPECT_EQ(bench.edit.text(), "");
}

TEST(NumericKeyFilter, RealOnlyAndEnterEscOnlyRules) {
  FilterBench reals(NumericKeyRule::RealsOnly);
  reals.edit.setProperty("Tag", 1);
  Type(reals.edit, QStringLiteral("1,5"));
  EXPECT_EQ(reals.edit.text(), "1.5");

  FilterBench titles(NumericKeyRule::EnterEscOnly);
  Type(titles.edit, QStringLiteral("Feeder A, 2"));
  EXPECT_EQ(titles.edit.text(), "Feeder A, 2");
  Type(titles.edit, QStringLiteral("\r"));
  EXPECT_EQ(titles.oks, 1);
}

TEST(NumericKeyFilter, AnEditThatHoldsNoNumberSays1030) {
  platform::ui::MessageAnswerer answerer;
  QLineEdit edit;
  double value = 7;
  for (const char* text : {"", "-.", "1e", "abc"}) {
    edit.setText(QString::fromLatin1(text));
    EXPECT_FALSE(ReadEditNumber(edit, value)) << text;
  }
  EXPECT_EQ(answerer.Numbers(), (std::vector<int>{1030, 1030, 1030, 1030}));
  edit.setText(QStringLiteral(" -0.25 "));
  ASSERT_TRUE(ReadEditNumber(edit, value));
  EXPECT_DOUBLE_EQ(value, -0.25);
}

}  // namespace
}  // namespace velcor::core

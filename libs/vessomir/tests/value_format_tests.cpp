#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>

#include "libs/vessomir/format_dialogs.h"
#include "libs/vessomir/format_dlg.h"
#include "libs/vessomir/formated_values.h"
#include "libs/vessomir/ud_key_data.h"
#include "testing/comma_locale.h"

namespace vessomir {
namespace {

NumberFormat Number(int width, Justification justify) {
  NumberFormat format;
  format.setFormat(width, justify);
  return format;
}

RealFormat Real(int width, int precision, Justification justify = RightJustify) {
  RealFormat format;
  EXPECT_EQ(format.setFormat(width, precision, justify), 1);
  return format;
}

StringFormat Text(int width, Justification justify) {
  StringFormat format;
  format.setFormat(width, justify);
  return format;
}

TEST(ValueFormats, NumbersRenderInTheirFieldOrInScientificNotation) {
  struct Case {
    int width;
    Justification justify;
    int value;
    const char* text;
  } cases[] = {
      {5, RightJustify, 42, "   42"},  {5, RightJustify, -1234, "-1234"}, {5, RightJustify, 123456, "1e+05"},
      {6, LeftJustify, 7, "7     "},   {5, RightJustify, 0, "    0"},     {4, RightJustify, -1234, "-1e+"},
      {0, RightJustify, 42, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Number(c.width, c.justify).getString(c.value), c.text) << c.width << " " << c.value;
  }
}

TEST(ValueFormats, RealsLoseDecimalsBeforeTurningScientific) {
  struct Case {
    int width, precision;
    Justification justify;
    double value;
    const char* text;
  } cases[] = {
      {8, 2, RightJustify, 3.14159, "    3.14"},   {8, 2, RightJustify, 12345.678, "12345.68"},
      {8, 2, RightJustify, 123456.7, "123456.7"},  {8, 2, RightJustify, 0.5, "    0.50"},
      {8, 2, RightJustify, 0.0, "    0.00"},       {8, 2, LeftJustify, -2.5, "-2.50   "},
      {10, 3, RightJustify, 1e20, " 1.000e+20"},   {6, 1, RightJustify, -123456.0, "-1e+05"},
      {4, 2, RightJustify, 0.0, " 0.0"},  // zero counts as signed, so it loses a decimal
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Real(c.width, c.precision, c.justify).getString(c.value), c.text) << c.value;
  }
}

TEST(ValueFormats, RealsUseADecimalPointWhateverTheLocale) {
  const velcor::testing::CommaDecimalLocale comma(LC_NUMERIC);
  if (!comma.available()) GTEST_SKIP() << "no locale with a decimal comma";
  EXPECT_EQ(Real(8, 2).getString(3.14159), "    3.14");
}

TEST(ValueFormats, TextsAreCutOrPadded) {
  EXPECT_EQ(Text(4, LeftJustify).getString("abcdef"), "abcd");
  EXPECT_EQ(Text(4, LeftJustify).getString("ab"), "ab  ");
  EXPECT_EQ(Text(4, RightJustify).getString("ab"), "  ab");
}

TEST(ValueFormats, DefaultFormatsRenderNothingAndKeepTheirKindsDefaults) {
  EXPECT_EQ(NumberFormat().getString(42), "");
  EXPECT_EQ(RealFormat().getString(3.5), "");
  EXPECT_EQ(StringFormat().getString("abc"), "");
  EXPECT_EQ(NumberFormat().getJustify(), RightJustify);
  EXPECT_EQ(RealFormat().getJustify(), RightJustify);
  EXPECT_EQ(StringFormat().getJustify(), LeftJustify);
}

TEST(ValueFormats, RealSettersRefuseShortWidthsAndWidePrecisions) {
  RealFormat format;
  EXPECT_EQ(format.setWidth(1), 0);
  EXPECT_EQ(format.getWidth(), 0);
  EXPECT_EQ(format.setWidth(8), 1);
  EXPECT_EQ(format.setPrecision(7), 0);
  EXPECT_EQ(format.getPrecision(), 0);
  EXPECT_EQ(format.setPrecision(6), 1);
  EXPECT_EQ(format.getPrecision(), 6);
  // A refused width stops the rest of the settings.
  EXPECT_EQ(format.setFormat(1, 0, LeftJustify), 0);
  EXPECT_EQ(format.getJustify(), RightJustify);
  EXPECT_EQ(StringFormat().setPrecision(2), 0);
  EXPECT_EQ(NumberFormat().setPrecision(2), 1);
}

TEST(ValueFormats, SavedTextsReadBack) {
  RealFormat real = Real(12, 4, LeftJustify);
  EXPECT_EQ(real.saveStringFormat(), "  12-   4-L");
  RealFormat restored;
  EXPECT_EQ(restored.restoreStringFormat("  12-   4-L"), 1);
  EXPECT_TRUE(restored == real);

  NumberFormat number = Number(10, RightJustify);
  EXPECT_EQ(number.saveStringFormat(), "  10-R");
  StringFormat text;
  EXPECT_EQ(text.restoreStringFormat("  10-R"), 1);
  EXPECT_EQ(text.getWidth(), 10);
  EXPECT_EQ(text.getJustify(), RightJustify);
  EXPECT_EQ(NoFormatType().saveStringFormat(), "");
}

TEST(ValueFormats, RefusedSavedTexts) {
  RealFormat real = Real(8, 2);
  EXPECT_EQ(real.restoreStringFormat(""), 0);
  EXPECT_TRUE(real == Real(8, 2));
  EXPECT_EQ(real.restoreStringFormat("  10-R"), 0);  // a number format's text
  EXPECT_TRUE(real == Real(8, 2));

  // A wrong letter still sets width and precision.
  EXPECT_EQ(real.restoreStringFormat("  12-   3-X"), 0);
  EXPECT_EQ(real.getWidth(), 12);
  EXPECT_EQ(real.getPrecision(), 3);
  NumberFormat number;
  EXPECT_EQ(number.restoreStringFormat("   7-X"), 0);
  EXPECT_EQ(number.getWidth(), 7);

  // The precision is tried even when the width is refused.
  RealFormat narrow;
  EXPECT_EQ(narrow.restoreStringFormat("   1-  -5-R"), 0);
  EXPECT_EQ(narrow.getPrecision(), -5);
  EXPECT_EQ(NoFormatType().restoreStringFormat("  10-R"), 0);
}

TEST(ValueFormats, ComparingAndCopyingAcrossKinds) {
  const RealFormat real = Real(8, 2);
  const NumberFormat number = Number(8, RightJustify);
  const FormatType& anyReal = real;
  const FormatType& anyNumber = number;
  EXPECT_FALSE(anyNumber == anyReal);
  EXPECT_TRUE(anyReal == Real(8, 2));
  EXPECT_FALSE(anyReal == Real(8, 3));

  NumberFormat fromReal(static_cast<const FormatType&>(real));
  EXPECT_EQ(fromReal.getWidth(), 0);
  EXPECT_EQ(fromReal.getJustify(), RightJustify);
  EXPECT_EQ(fromReal.setFormat(static_cast<const FormatType&>(real)), 0);

  NumberFormat copy;
  static_cast<FormatType&>(copy).setFormat(number);
  EXPECT_TRUE(copy == number);

  const NoFormatType none;
  EXPECT_TRUE(none == anyReal);
  EXPECT_EQ(none.isA(none), 0);
  EXPECT_EQ(real.isA(none), 0);
  EXPECT_EQ(real.isA(RealFormatedValue()), 1);
}

TEST(FormatedValues, RealsCompareWithinTheirPrecision) {
  struct Case {
    int precision;
    double a, b;
    bool equal;
  } cases[] = {{2, 1.004, 1.0, true}, {2, 1.02, 1.0, false}, {0, 1.05, 1.0, true}, {0, 1.2, 1.0, false}};
  for (const Case& c : cases) {
    RealFormatedValue a, b;
    a.setFormat(10, c.precision, RightJustify);
    b.setFormat(10, c.precision, RightJustify);
    a = c.a;
    b = c.b;
    EXPECT_EQ(a == b, c.equal) << c.precision << " " << c.a;
  }
}

TEST(FormatedValues, TextsCompareByFormatOnlyAndNumbersByBoth) {
  StringFormatedValue a, b;
  a.setFormat(6, LeftJustify);
  b.setFormat(6, LeftJustify);
  a = std::string("one");
  b = std::string("other");
  EXPECT_TRUE(a == b);
  b.setJustify(RightJustify);
  EXPECT_FALSE(a == b);

  NumberFormatedValue m, n;
  m = 3;
  n = 4;
  EXPECT_FALSE(m == n);
  n = 3;
  EXPECT_TRUE(m == n);
}

TEST(FormatedValues, RenderTheirValueAndCopyWhole) {
  RealFormatedValue real;
  real.setFormat(8, 2, RightJustify);
  real = 3.14159;
  const RealFormatedValue copy(real);
  EXPECT_EQ(const_cast<RealFormatedValue&>(copy).getStringValue(), "    3.14");
  EXPECT_STREQ(copy.getClassName(), "RealFormatedValue");

  FormatedValue& value = real;
  EXPECT_EQ(value.getWidth(), 8);
  EXPECT_EQ(value.isReal(), 1);

  NoFormatedValue none;
  EXPECT_EQ(none.getStringValue(), "");
  EXPECT_EQ(none.isA(none), 0);
  EXPECT_STREQ(none.getClassName(), "NoFormatType");
}

class RecordingDialogs : public FormatDialogs {
 public:
  int run(FormatDialogKind kind, WindowHandle, UDKeyData& key) override {
    ran = kind;
    keyName = key.getKeyStr();
    return 1;
  }
  FormatDialogKind ran = FormatDialogKind::String;
  std::string keyName;
};

TEST(ValueFormats, EditingDialogsOpenOnlyForTheirKind) {
  UDKeyData key("AMP|REAL|Ampacity|  10-   3-R,Amps,A");
  ASSERT_EQ(key.getKeyStr(), "AMP");
  SetFormatDialogs(nullptr);  // the library wires its own at load
  NumberFormat number;
  EXPECT_EQ(number.setFormatDlg(nullptr, key), 0);  // no dialogs wired, none needed
  RealFormat real;
  EXPECT_THROW(real.setFormatDlg(nullptr, key), std::logic_error);

  RecordingDialogs dialogs;
  SetFormatDialogs(&dialogs);
  EXPECT_EQ(real.setFormatDlg(nullptr, key), 1);
  EXPECT_EQ(dialogs.ran, FormatDialogKind::Real);
  EXPECT_EQ(dialogs.keyName, "AMP");
  SetFormatDialogs(&LibraryFormatDialogs());
}

}  // namespace
}  // namespace vessomir

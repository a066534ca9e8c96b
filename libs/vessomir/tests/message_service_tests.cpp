#include <gtest/gtest.h>

#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "libs/vessomir/err_obj.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

using velcor::testing::ReadFileBytes;
using velcor::testing::TempFolder;

class MessageTextsTest : public ToolboxTest {};

int LoadWithArgumentList(unsigned short id, char* buf, int len, ...) {
  va_list args;
  va_start(args, len);
  const int length = GMSG::getStringVaList(id, buf, len, args);
  va_end(args);
  return length;
}

TEST_F(MessageTextsTest, TextsComeFromTheSetModuleThenTheMainModule) {
  std::string out;
  EXPECT_EQ(GMSG::getString(kMainOnly, out, 5), 7);
  EXPECT_EQ(out, "main 5");
  EXPECT_EQ(GMSG::getString(kHostOnly, out, "x"), 0) << "no module set: only the main module";
  EXPECT_EQ(out, "");

  GMSG::setInstance(&host_);
  EXPECT_EQ(GMSG::getString(kHostOnly, out, "x"), 7);
  EXPECT_EQ(out, "host x");
  EXPECT_EQ(GMSG::getString(kShared, out), 18);
  EXPECT_EQ(out, "host's shared text");
  EXPECT_EQ(GMSG::getString(kMainOnly, out, 9), 7) << "missing in the module, found in the main module";
  EXPECT_EQ(out, "main 9");
}

TEST_F(MessageTextsTest, CharBufferFormsReturnTheLoadedLengthAndTreatUnknownIdsApart) {
  char buf[32] = "kept";
  EXPECT_EQ(GMSG::getString(60999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "") << "getString empties the buffer first";

  std::strcpy(buf, "kept");
  EXPECT_EQ(LoadWithArgumentList(60999, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "kept") << "getStringVaList leaves it as it was";

  EXPECT_EQ(GMSG::getString(kMainOnly, buf, sizeof buf, 123456), 7) << "length of the text before formatting";
  EXPECT_STREQ(buf, "main 123456");
}

TEST_F(MessageTextsTest, ComposedTextsAreCutAtTheCallersBufferAndAtTheClassWideOne) {
  char buf[12];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(LoadWithArgumentList(kAsIs, buf, 8, "abcdefghijklmnopqrst"), 2);
  EXPECT_STREQ(buf, "abcdefg");
  EXPECT_EQ(buf[8], '#') << "nothing written past len";

  const std::string longText(700, 'x');
  std::string out;
  GMSG::getString(kAsIs, out, longText.c_str());
  EXPECT_EQ(out, std::string(511, 'x'));
  char big[1024];
  GMSG::getString(kAsIs, big, sizeof big, longText.c_str());
  EXPECT_EQ(std::strlen(big), 511u);
}

TEST_F(MessageTextsTest, ReplicateAndPaddingShapeTheComposedText) {
  std::string out;
  EXPECT_EQ(GMSG::getStringReplicate(kDashes, out, 5), 3);
  EXPECT_EQ(out, "-----");

  struct Case {
    int (*pad)(unsigned short, std::string&, char, int, ...);
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {GMSG::getStringPadMid, 9, "**abcd***"}, {GMSG::getStringPadMid, 4, "abcd"},
      {GMSG::getStringPadMid, 2, "abcd"},      {GMSG::getStringPadLeft, 7, "***abcd"},
      {GMSG::getStringPadRight, 6, "abcd**"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.pad(kFourLetters, out, '*', c.width), 4);
    EXPECT_EQ(out, c.expected) << "width " << c.width;
  }
}

TEST_F(MessageTextsTest, SystemErrorTextsAreCutAtTheCallersBuffer) {
  char buf[16];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(GMSG::getLastErrorMsg(2, buf, 11), 10);
  EXPECT_STREQ(buf, "The system");
  EXPECT_EQ(buf[11], '#');

  char whole[128] = "kept";
  EXPECT_EQ(GMSG::getLastErrorMsg(99999, whole, sizeof whole), 0);
  EXPECT_STREQ(whole, "kept");
  EXPECT_EQ(GMSG::getLastErrorMsg(5, whole, sizeof whole), 19);
  EXPECT_STREQ(whole, "Access is denied.\r\n");
}

class ErrorReportingTest : public ToolboxTest {
 protected:
  ErrorReportingTest() { ::setenv("VELCOR_WINDOWS_FOLDER", (folder_.Path() / "Windows").c_str(), 1); }
  ~ErrorReportingTest() override { ::unsetenv("VELCOR_WINDOWS_FOLDER"); }

  std::vector<std::filesystem::path> ErrFiles() const {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path() / "Windows/TEMP"))
      if (entry.path().filename().string().rfind("ERR", 0) == 0) files.push_back(entry.path());
    return files;
  }

  TempFolder folder_;
};

TEST_F(ErrorReportingTest, OptionZeroReportsNothingAndOptionOneShowsABoxWithTheTitle) {
  GMSG::setErrorReportingOption(GMSG::NoReporting);
  EXPECT_EQ(GMSG::errorMsg(kMainOnly, MB_ICONHAND, 1), 0);
  EXPECT_EQ(GMSG::errorMsg("plain", MB_ICONHAND), 0);
  EXPECT_EQ(answerer_.Count(), 0u);

  GMSG::setErrorReportingOption(GMSG::ReportInMessageBox);
  GMSG::setAppTitle("Velcor Jobs");
  answerer_.Answer(IDNO);
  EXPECT_EQ(GMSG::errorMsg(kMainOnly, MB_YESNO | MB_ICONQUESTION, 42), IDNO);
  EXPECT_EQ(answerer_.Last().text, "main 42");
  EXPECT_EQ(answerer_.Last().caption, "Velcor Jobs");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Confirmation);
  EXPECT_EQ(answerer_.Last().buttons, platform::ui::MessageButtons::YesNo);

  EXPECT_EQ(GMSG::errorMsg(60999, MB_ICONHAND), 0) << "an unknown text shows nothing";
  EXPECT_EQ(GMSG::errorMsg("%d files", MB_OK, 3), IDOK);
  EXPECT_EQ(answerer_.Last().text, "3 files");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Plain) << "no icon added to style 0";
  EXPECT_EQ(answerer_.Count(), 2u);
}

TEST_F(ErrorReportingTest, AnOwnerWindowThatIsGoneIsForgottenBeforeTheBox) {
  auto* owner = new QWidget;
  GMSG::setParent(owner);
  EXPECT_EQ(GMSG::isValidParent(), 1);
  GMSG::errorMsg("first", MB_OK);
  EXPECT_EQ(answerer_.Last().owner, owner);

  delete owner;
  EXPECT_EQ(GMSG::isValidParent(), 0);
  GMSG::errorMsg("second", MB_OK);
  EXPECT_EQ(answerer_.Last().owner, nullptr);
  EXPECT_EQ(GMSG::getParent(), nullptr);
}

TEST_F(ErrorReportingTest, OptionTwoCollectsTheReportsAndWritesThemToTheLogInCrLfLines) {
  const std::string log = (folder_.Path() / "errors.log").string();
  velcor::testing::WriteFileBytes(log, "old contents\r\n");
  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
  EXPECT_EQ(GMSG::getLstErrorsInString(), "");
  EXPECT_EQ(GMSG::getLastErrorMsg(), "");
  ASSERT_EQ(GMSG::OpenLogFile(log), 1);

  EXPECT_EQ(GMSG::errorMsg(kMainOnly, MB_ICONHAND, 7), 0);
  EXPECT_EQ(GMSG::errorMsg("two\nlines", MB_ICONHAND), 0);
  EXPECT_EQ(GMSG::errorMsg(60999, MB_ICONHAND), 0);
  EXPECT_EQ(answerer_.Count(), 0u);
  EXPECT_EQ(GMSG::getLstErrors(), (std::vector<std::string>{"main 7", "two\nlines"}));
  EXPECT_EQ(GMSG::getLstErrorsInString(), "main 7\ntwo\nlines\n");
  EXPECT_EQ(GMSG::getLastErrorMsg(), "two\nlines");
  EXPECT_EQ(ReadFileBytes(log), "main 7\r\ntwo\r\nlines\r\n");

  GMSG::CloseLogFile();
  GMSG::errorMsg("after close", MB_ICONHAND);
  EXPECT_EQ(ReadFileBytes(log), "main 7\r\ntwo\r\nlines\r\n");
  EXPECT_EQ(GMSG::getLstErrors().size(), 3u);

  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
  EXPECT_TRUE(GMSG::getLstErrors().empty()) << "setting option 2 again empties the list";
}

TEST_F(ErrorReportingTest, AnEmptyLogNameCreatesANewErrFileEachTime) {
  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
  ASSERT_EQ(GMSG::OpenLogFile(""), 1);
  GMSG::errorMsg("a", MB_OK);
  GMSG::CloseLogFile();
  ASSERT_EQ(GMSG::OpenLogFile(""), 1);
  GMSG::CloseLogFile();

  const auto files = ErrFiles();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(ReadFileBytes(files[0]) + ReadFileBytes(files[1]), "a\r\n");
}

TEST_F(ErrorReportingTest, ALogThatCannotBeOpenedLeavesNoStreamButTheListStillFills) {
  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
  EXPECT_EQ(GMSG::OpenLogFile((folder_.Path() / "missing/err.log").string()), 0);
  GMSG::errorMsg("kept", MB_OK);
  EXPECT_EQ(GMSG::getLstErrorsInString(), "kept\n");
}

TEST_F(ErrorReportingTest, AHostObjectBecomesCurrentAndTheLibrarysOneReturnsWhenItIsGone) {
  GMSG* library = GMSG::current();
  {
    GMSG host;
    EXPECT_EQ(GMSG::current(), &host);
    GMSG::setErrorReportingOption(GMSG::ReportInErrorList);
    GMSG::errorMsg("into the host's list", MB_OK);
    GMSG copy(host);
    EXPECT_EQ(GMSG::current(), &host) << "a copy is not made current";
  }
  EXPECT_EQ(GMSG::current(), library);
  EXPECT_EQ(GMSG::getErrorReportingOption(), GMSG::ReportInMessageBox);
  EXPECT_TRUE(GMSG::getLstErrors().empty());
}

TEST(ErrObj, HasAPrivateTextOrTheDefaultTextOfItsLanguage) {
  ErrObj withText(3, "Disk full");
  EXPECT_STREQ(withText.getText(), "Disk full");
  EXPECT_EQ(static_cast<int>(withText), 3);

  ErrObj noText(7, "");
  EXPECT_STREQ(noText.getText(), "Condition # 7 detectee");
  ErrObj::setLanguage(ErrObj::English);
  EXPECT_STREQ(noText.getText(), "Condition # 7 detected");
  ErrObj::setLanguage(ErrObj::French);

  ErrObj copy(withText);
  withText.setText(nullptr).setCode(4);
  EXPECT_STREQ(copy.getText(), "Disk full") << "the copy keeps its own text";
  copy = copy;
  EXPECT_STREQ(copy.getText(), "Disk full");
  copy = withText;
  EXPECT_EQ(static_cast<int>(copy), 4);
  EXPECT_STREQ(copy.getText(), "Condition # 4 detectee");
}

}  // namespace
}  // namespace vessomir::testing

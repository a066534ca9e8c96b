#include "libs/vessomir/tests/toolbox_fixture.h"

#include "platform/ui/string_table.h"

namespace vessomir::testing {
namespace {

const platform::ui::StringTableEntry kMainTexts[] = {
    {kMainOnly, "main %d"},
    {kShared, "main's shared text"},
    {kDashes, "-=-"},
    {kFourLetters, "abcd"},
    {kAsIs, "%s"},
};

}  // namespace

ToolboxTest::ToolboxTest()
    : host_{{kHostOnly, "host %s"}, {kShared, "host's shared text"}} {
  platform::ui::StringTable::Register(kMainTexts);
}

ToolboxTest::~ToolboxTest() {
  GMSG::CloseLogFile();
  GMSG::setErrorReportingOption(GMSG::ReportInMessageBox);
  GMSG::setErrorReportingOption(GMSG::ReportInErrorList);  // empties the list
  GMSG::setErrorReportingOption(GMSG::ReportInMessageBox);
  GMSG::setInstance(nullptr);
  GMSG::setParent(nullptr);
  GMSG::setAppTitle("");
}

}  // namespace vessomir::testing

// The folder-browse component over folder fixtures, the chooser answered as a user would.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/folder_browser_dialog.h"
#include "platform/ui/message_answerer.h"
#include "platform/ui/tests/qstring_printer.h"
#include "testing/temp_folder.h"
#include "velcor/navigator/browse_folder/browse_folder.h"

using platform::ui::FolderBrowserDialog;
using velcor::navigator::bff_RootClsid;
using velcor::navigator::TBrowseFolder;
using velcor::testing::TempFolder;

namespace {

QString PathOf(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

// One browser runs three times: OK pressed while disabled, OK on an allowed folder, then Cancel.
// Directory must change in the second run only.
TEST(BrowseFolder, HandlersSeeEveryNoticeAndSteerStatusAndOk) {
  TempFolder root;
  root.Write("Data/CABLES.DBF", "");
  root.Write("Empty/.keep", "");
  platform::ui::MessageAnswerer messages;
  TBrowseFolder browser;
  browser.Title = "Backup directory:";
  browser.BFF_Options = velcor::navigator::bff_ReturnOnlyFSDirs | velcor::navigator::bff_Statustext;
  std::vector<int> notices;
  browser.OnInitialized = [&](TBrowseFolder& sender) {
    notices.push_back(sender.CallbackMessage);
    sender.SelectDirectory(PathOf(root / "data"));  // found whatever its letter case
  };
  browser.OnSelectItem = [&](TBrowseFolder& sender) {
    notices.push_back(sender.CallbackMessage);
    // Data holds CABLES.DBF, so highlighting it sets the status text and disables OK; Empty holds
    // none, so it only enables OK again.
    const bool database = std::filesystem::exists(sender.CallbackParam.toStdString() + "/CABLES.DBF");
    if (database) sender.SetStatusText("Velcor databases found...");
    sender.EnableOK(!database);
  };

  QString statusSeen;
  bool okSeen = true;
  {
    // The answerer plays the user inside Run: returning true presses OK, returning false cancels.
    platform::ui::FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
      EXPECT_EQ(dialog.Title(), "Backup directory:");
      statusSeen = dialog.StatusText();
      okSeen = dialog.OkEnabled();
      return true;  // OK pressed while disabled: nothing chosen
    });
    EXPECT_FALSE(browser.Execute(nullptr));
  }
  // Only a lower bound, because the test fixes the first notice and the last one but not how many
  // selection changes come between.
  ASSERT_GE(notices.size(), 2u);
  EXPECT_EQ(notices.front(), 1);
  EXPECT_EQ(notices.back(), 2);
  EXPECT_EQ(browser.CallbackParam, PathOf(root / "Data"));
  EXPECT_EQ(statusSeen, "Velcor databases found...");
  EXPECT_FALSE(okSeen);
  EXPECT_TRUE(browser.Directory.isEmpty());

  {
    platform::ui::FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
      // Selecting Empty raises a further selection notice, and its handler enables OK before the
      // answer is given.
      EXPECT_TRUE(dialog.SelectFolder(PathOf(root / "Empty")));
      EXPECT_EQ(dialog.StatusText(), "Velcor databases found...");  // an empty folder leaves the text
      return true;
    });
    ASSERT_TRUE(browser.Execute(nullptr));
  }
  EXPECT_EQ(browser.Directory, PathOf(root / "Empty"));
  // No message in either run also shows that the lower-case "data" was found, since a miss would
  // have reported "Dir <...> not Found".
  EXPECT_EQ(messages.Count(), 0u);

  platform::ui::FolderBrowserAnswerer cancel([](FolderBrowserDialog&) { return false; });
  EXPECT_FALSE(browser.Execute(nullptr));
  // Cancel returns before the result fields are written, so the folder of the second run is still
  // there.
  EXPECT_EQ(browser.Directory, PathOf(root / "Empty"));
}

TEST(BrowseFolder, RootsAndStartFoldersThatCannotBeFoundAreReported) {
  TempFolder root;
  root.Write("Inside/.keep", "");
  // Tells a run that failed on its root, before a dialog was shown, from one that was cancelled in
  // the dialog.
  bool opened = false;
  platform::ui::FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
    opened = true;
    EXPECT_FALSE(dialog.SelectFolder("/"));  // outside the root
    return false;
  });
  platform::ui::MessageAnswerer messages;

  TBrowseFolder missingRoot;
  missingRoot.RootDir = PathOf(root / "Gone");
  EXPECT_FALSE(missingRoot.Execute(nullptr));
  EXPECT_EQ(messages.Last().text, "BFF:RootDir <" + PathOf(root / "Gone") + "> not Found");

  TBrowseFolder printers;
  printers.RootClsid = bff_RootClsid::bff_PRINTERS;
  EXPECT_FALSE(printers.Execute(nullptr));
  EXPECT_EQ(messages.Last().text, "BFF:SpecialFolder not Found");
  // Both bad roots were refused before the chooser opened, so the answerer has not been called
  // yet.
  EXPECT_FALSE(opened);

  TBrowseFolder rooted;
  rooted.RootDir = PathOf(root / "Inside");
  // A start folder that is missing is reported but does not end the run: the chooser still opens,
  // and Execute is false only because the answer cancels.
  rooted.OnInitialized = [&](TBrowseFolder& sender) { sender.SelectDirectory(PathOf(root / "Nowhere")); };
  EXPECT_FALSE(rooted.Execute(nullptr));
  EXPECT_TRUE(opened);
  EXPECT_EQ(messages.Last().text, "Dir <" + PathOf(root / "Nowhere") + "> not Found");
}

TEST(BrowseFolder, ItemPathsByNameKind) {
  TempFolder root;
  root.Write("Studies/.keep", "");
  TBrowseFolder browser;
  // The added slash checks that the path is cleaned before its name is taken.
  const QString item = PathOf(root / "Studies") + "/";
  EXPECT_EQ(browser.GetItemPath(item, velcor::navigator::ForParsing), PathOf(root / "Studies"));
  EXPECT_EQ(browser.GetItemPath(item, velcor::navigator::InFolder), "Studies");
  EXPECT_EQ(browser.GetItemPath(item, velcor::navigator::Normal), "Studies");
  // A folder that does not exist gives an empty text, not the path that was passed in.
  EXPECT_EQ(browser.GetItemPath(PathOf(root / "Gone"), velcor::navigator::ForParsing), "");
}

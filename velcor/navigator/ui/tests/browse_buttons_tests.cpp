// The Utilities page's browse buttons: the status line and OK of the folder
// chooser by folder and button, and the data folder refused as a target.
#include <QKeyEvent>
#include <QApplication>

#include "platform/ui/folder_browser_dialog.h"
#include "velcor/navigator/ui/tests/utilities_fixture.h"

namespace velcor::navigator::testing {
namespace {

using platform::ui::FolderBrowserAnswerer;
using platform::ui::FolderBrowserDialog;

class BrowseButtons : public UtilitiesFixture {
 protected:
  // A folder holding the named files, with its separator.
  QString FolderWith(const char* name, std::initializer_list<const char*> files) {
    const QString folder = Target(name) + u'/';
    QDir().mkpath(folder);
    for (const char* file : files) QFile(folder + file).open(QIODevice::WriteOnly);
    return folder;
  }
  struct Seen {
    QString status;
    bool ok;
  };
  static Seen Highlight(FolderBrowserDialog& dialog, const QString& folder) {
    EXPECT_TRUE(dialog.SelectFolder(folder));
    return {dialog.StatusText(), dialog.OkEnabled()};
  }
};

TEST_F(BrowseButtons, TheStatusLineAndOkFollowTheHighlightedFolder) {
  const QString database = FolderWith("db", {"CABLES.DBF"});
  const QString dos = FolderWith("dos", {"LOGON.SRV", "LOADS.DBF"});
  const QString empty = FolderWith("empty", {});
  std::vector<Seen> seen;
  {
    FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
      EXPECT_EQ(dialog.Title(), QStringLiteral("Backup directory:"));
      seen.push_back(Highlight(dialog, database));
      seen.push_back(Highlight(dialog, empty));
      seen.push_back(Highlight(dialog, dos));
      return false;
    });
    form.BackupBrowseButton->click();
  }
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].status, QStringLiteral(" Velcor databases found..."));
  EXPECT_FALSE(seen[0].ok);
  EXPECT_EQ(seen[1].status, QStringLiteral(" Velcor databases found..."));  // kept
  EXPECT_TRUE(seen[1].ok);
  EXPECT_EQ(seen[2].status, QStringLiteral("Network Velcor DOS databases found..."));
  EXPECT_EQ(form.BackupEdit->text(), QStringLiteral("Click browse to change location"));

  {
    FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
      seen.push_back(Highlight(dialog, database));
      return true;
    });
    form.RestoreBrowseButton->click();
  }
  EXPECT_TRUE(seen.back().ok);
  EXPECT_EQ(form.RestoreEdit->text(), database);
  EXPECT_TRUE(form.RestoreApplyButton->isEnabled());
}

TEST_F(BrowseButtons, TheDataFolderInAnotherCaseIsRefusedAndTheChooserComesBack) {
  // The restore's chooser: the backup's keeps OK off over any database.
  int runs = 0;
  {
    FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
      if (++runs > 1) return false;  // Cancel the second time
      Highlight(dialog, neighbours.dataFolder.toUpper());
      return true;
    });
    form.RestoreBrowseButton->click();
  }
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(answers.Numbers(), std::vector<int>{1084});
  EXPECT_EQ(form.RestoreEdit->text(), QStringLiteral("Click browse to change location"));
  EXPECT_FALSE(form.RestoreApplyButton->isEnabled());
}

TEST_F(BrowseButtons, TheChosenDataFolderIsSelectedOrAddedOnce) {
  const QString other = FolderWith("other", {});
  for (int run = 0; run < 2; ++run) {
    FolderBrowserAnswerer answer([&](FolderBrowserDialog& dialog) {
      Highlight(dialog, other.chopped(1));
      return true;
    });
    form.BrowseChangeCurrentDirButton->click();
  }
  EXPECT_EQ(form.PathComboBox->count(), 2);
  EXPECT_EQ(form.PathComboBox->currentText(), other);
}

TEST_F(BrowseButtons, TypingIntoTheTargetBoxesChangesNothing) {
  for (QLineEdit* edit : {form.BackupEdit, form.RestoreEdit}) {
    const QString before = edit->text();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QApplication::sendEvent(edit, &press);
    EXPECT_EQ(edit->text(), before);
  }
}

}  // namespace
}  // namespace velcor::navigator::testing

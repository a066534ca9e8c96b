#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>

#include "libs/vessomir/browse_for_folder.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/file_choosers.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/select_folder_dialog.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "platform/ui/folder_browser_dialog.h"
#include "testing/temp_folder.h"

namespace vessomir::testing {
namespace {

using velcor::testing::TempFolder;

class ChooserTest : public ToolboxTest {
 protected:
  ChooserTest() {
    host_.SetString(1089, "The folder holds no %s.");
    GMSG::setInstance(&host_);
    folder_.Write("data/db.dbf", "x");
  }
  std::string Folder(const std::string& name = "") const { return (folder_ / name).string(); }

  // Chooses as the user would: `typed` in the path box, then Select.
  std::string Choose(CSelectFolderDialog& dialog, const std::string& typed) {
    qobject_cast<QLineEdit*>(FindControl(&dialog, CSelectFolderDialog::kPathEdit))->setText(QString::fromStdString(typed));
    qobject_cast<QPushButton*>(FindControl(&dialog, CSelectFolderDialog::kSelect))->click();
    return dialog.GetSelectedPath();
  }

  TempFolder folder_;
};

TEST_F(ChooserTest, TypedFolderIsTakenWithOneTrailingSeparator) {
  const std::string data = Folder("data");
  for (const std::string& typed : {data, data + "/", data + "\\"}) {
    CSelectFolderDialog dialog(0, "Database folder", Folder().c_str());
    EXPECT_EQ(Choose(dialog, typed), data + "/") << typed;
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  CSelectFolderDialog dialog(0, "Database folder", data.c_str());
  EXPECT_EQ(Choose(dialog, ""), data + "/");  // the folder the list shows
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(ChooserTest, DoubledSeparatorAfterANameIsRefused) {
  CSelectFolderDialog dialog(0, "Database folder", Folder().c_str());
  dialog.show();
  EXPECT_EQ(Choose(dialog, Folder() + "//data"), "");
  EXPECT_EQ(answerer_.Last().text, "Invalid Folder");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Error);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ChooserTest, MissingFolderIsCreatedOrAcceptedAsItIs) {
  CSelectFolderDialog refused(0, "Database folder", Folder().c_str());
  answerer_.Answer(IDNO);
  const std::string missing = Folder("new/deeper");
  EXPECT_EQ(Choose(refused, missing), missing + "/");
  EXPECT_EQ(answerer_.Last().text.toStdString(), missing + "\n\nThis path does not exist. Do you want to create it?");
  EXPECT_FALSE(std::filesystem::exists(missing));

  CSelectFolderDialog created(0, "Database folder", Folder().c_str());
  answerer_.Answer(IDYES);
  EXPECT_EQ(Choose(created, missing), missing + "/");
  EXPECT_TRUE(std::filesystem::is_directory(missing));
}

TEST_F(ChooserTest, MustExistFileKeepsTheDialogOpenUntilFound) {
  CSelectFolderDialog dialog(0, "Database folder", Folder().c_str());
  dialog.setMustExistFile("study.dbf");
  dialog.show();
  EXPECT_EQ(Choose(dialog, Folder("data")), "");
  EXPECT_EQ(answerer_.Last().text, "The folder holds no study.dbf.");
  EXPECT_TRUE(dialog.isVisible());
  dialog.setMustExistFile("db.dbf");
  EXPECT_EQ(Choose(dialog, Folder("data")), Folder("data") + "/");
}

TEST_F(ChooserTest, FileTypeRowOnlyWhenFilesAreShownWithAFilter) {
  const char filter[] = "Tables\0*.dbf\0Indexes\0*.ntx\0";
  CSelectFolderDialog foldersOnly(0, "T", Folder().c_str(), 6, filter);
  foldersOnly.show();
  EXPECT_FALSE(FindControl(&foldersOnly, CSelectFolderDialog::kFileTypeList)->isVisible());
  EXPECT_FALSE(FindControl(&foldersOnly, CSelectFolderDialog::kFileTypeLabel)->isVisible());
  CSelectFolderDialog withFiles(1, "T", Folder().c_str(), 6, filter);
  withFiles.show();
  auto* types = qobject_cast<QComboBox*>(FindControl(&withFiles, CSelectFolderDialog::kFileTypeList));
  ASSERT_TRUE(types->isVisible());
  EXPECT_EQ(types->count(), 2);
  EXPECT_EQ(types->itemText(1), "Indexes");
}

// Acts on the next file dialog that opens, as the user would.
void OnNextFileDialog(std::function<void(QFileDialog*)> act) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      act(dialog);
    }
  });
  poll->start(10);
}

// Types the full path into the name box and presses the button: a selection
// made through the list would wait for the folder to be read.
void ChooseFile(QFileDialog* dialog, const std::string& path) {
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(name, nullptr);
  name->setText(QString::fromStdString(path));
  QMetaObject::invokeMethod(dialog, "accept");
}

TEST_F(ChooserTest, SaveAcceptsANewNameAndAsksBeforeOverwriting) {
  char file[260] = "";
  const std::string fresh = Folder("data/new.dat");
  OnNextFileDialog([fresh](QFileDialog* dialog) { ChooseFile(dialog, fresh); });
  EXPECT_NE(QZGetSaveFileName(nullptr, file, sizeof file, "dat", "Scripts\0*.dat\0", Folder().c_str(), "Save"), 0);
  EXPECT_EQ(file, fresh);
  EXPECT_EQ(answerer_.Count(), 0u);

  const std::string existing = Folder("data/db.dbf");
  OnNextFileDialog([existing](QFileDialog* dialog) {
    ChooseFile(dialog, existing);
    OnNextFileDialog([](QFileDialog* again) { again->reject(); });  // No: the chooser is back
  });
  answerer_.Answer(IDNO);
  EXPECT_EQ(QZGetSaveFileName(nullptr, file, sizeof file, "", nullptr, Folder().c_str(), "Save"), 0);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().buttons, platform::ui::MessageButtons::YesNo);

  OnNextFileDialog([existing](QFileDialog* dialog) { ChooseFile(dialog, existing); });
  answerer_.Answer(IDYES);
  EXPECT_NE(QZGetSaveFileName(nullptr, file, sizeof file, "", nullptr, Folder().c_str(), "Save"), 0);
  EXPECT_EQ(file, existing);
}

TEST_F(ChooserTest, OpenFillsTheBufferOrReportsItTooSmall) {
  char file[260] = "*.dbf";
  const std::string existing = Folder("data/db.dbf");
  OnNextFileDialog([existing](QFileDialog* dialog) { ChooseFile(dialog, existing); });
  EXPECT_NE(QZGetOpenFileName(nullptr, file, sizeof file, "dbf", "Tables\0*.dbf\0", Folder().c_str(), "Open", 1), 0);
  EXPECT_EQ(file, existing);

  char tiny[4] = "";
  OnNextFileDialog([existing](QFileDialog* dialog) { ChooseFile(dialog, existing); });
  EXPECT_EQ(QZGetOpenFileName(nullptr, tiny, sizeof tiny, "", nullptr, Folder().c_str(), "Open", 1), 0);
  EXPECT_EQ(CommDlgExtendedError(), FNERR_BUFFERTOOSMALL);
}

TEST_F(ChooserTest, OpenWithoutMustExistAsksBeforeANewName) {
  char file[260] = "";
  const std::string fresh = Folder("data/new.dat");
  OnNextFileDialog([fresh](QFileDialog* dialog) {
    ChooseFile(dialog, fresh);
    OnNextFileDialog([](QFileDialog* again) { again->reject(); });  // No: the chooser is back
  });
  answerer_.Answer(IDNO);
  EXPECT_EQ(QZGetOpenFileName(nullptr, file, sizeof file, "dat", nullptr, Folder().c_str(), "Open", 0), 0);
  ASSERT_EQ(answerer_.Count(), 1u);
  EXPECT_EQ(answerer_.Last().text.toStdString(), fresh + "\nThis file does not exist.\nDo you want to create it?");
  EXPECT_EQ(answerer_.Last().buttons, platform::ui::MessageButtons::YesNo);

  OnNextFileDialog([fresh](QFileDialog* dialog) { ChooseFile(dialog, fresh); });
  answerer_.Answer(IDYES);
  EXPECT_NE(QZGetOpenFileName(nullptr, file, sizeof file, "dat", nullptr, Folder().c_str(), "Open", 0), 0);
  EXPECT_EQ(file, fresh);
  EXPECT_FALSE(std::filesystem::exists(fresh));  // asked, not created

  const std::string existing = Folder("data/db.dbf");
  OnNextFileDialog([existing](QFileDialog* dialog) { ChooseFile(dialog, existing); });
  EXPECT_NE(QZGetOpenFileName(nullptr, file, sizeof file, "", nullptr, Folder().c_str(), "Open", 0), 0);
  EXPECT_EQ(answerer_.Count(), 2u);
}

TEST_F(ChooserTest, BrowserOpensAtTheInitialFolderAndGivesTheChosenOne) {
  const std::string data = Folder("data");
  std::string chosen = "unchanged";
  {
    platform::ui::FolderBrowserAnswerer cancel([](platform::ui::FolderBrowserDialog&) { return false; });
    EXPECT_EQ(QZSHBrowseForFolder(data, "Pick", chosen, nullptr), 0);
    EXPECT_EQ(chosen, "unchanged");
  }
  QString shown, status;
  platform::ui::FolderBrowserAnswerer pick([&](platform::ui::FolderBrowserDialog& browser) {
    shown = browser.SelectedFolder();
    status = browser.StatusText();
    return true;
  });
  EXPECT_EQ(QZSHBrowseForFolder(data, "Pick", chosen, nullptr), 1);
  EXPECT_EQ(shown.toStdString(), data);
  EXPECT_EQ(status, shown);
  EXPECT_EQ(chosen, data);
}

}  // namespace
}  // namespace vessomir::testing

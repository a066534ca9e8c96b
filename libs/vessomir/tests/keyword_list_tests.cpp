#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "libs/vessomir/class_library_resources.h"
#include "libs/vessomir/dlg_modal.h"
#include "libs/vessomir/list_tab_stops.h"
#include "libs/vessomir/tests/dialog_host.h"
#include "libs/vessomir/tests/keyword_host.h"
#include "libs/vessomir/tests/toolbox_fixture.h"
#include "libs/vessomir/ud_key_list_dlg.h"
#include "platform/os/ini_file.h"

namespace vessomir::testing {
namespace {

constexpr const char* kAmpacity = "AMP|REAL|Ampacity|   8-   2-R,Current,A";
constexpr const char* kCircuits = "NCIR|NUM|Circuits|   4-R,Count";
constexpr const char* kCable = "CAB|STRING|Cable name|  10-L";

// Acts on the next format dialog, opened from within the keyword list.
void WhenFormatDialogShown(std::function<void(QDialog*)> act) {
  auto* poll = new QTimer;
  auto ticks = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, [poll, ticks, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!(dialog && FindControl(dialog, 7603)) && ++*ticks < 500) return;
    poll->stop();
    poll->deleteLater();
    if (dialog && FindControl(dialog, 7603)) act(dialog);
    else ADD_FAILURE() << "no format dialog showed";
  });
  poll->start(5);
}

void Press(QWidget* dialog, unsigned id) { Control<QPushButton>(dialog, id)->click(); }

// Opens the format dialog of the current line and enters `width` (empty: cancels).
void EditWidth(QDialog* list, const QString& width) {
  WhenFormatDialogShown([width](QDialog* format) {
    if (width.isEmpty()) return Press(format, 2);
    Control<QLineEdit>(format, 7603)->setText(width);
    Press(format, 1);
  });
  Press(list, 7902);
}

QListWidget* List(QDialog* dialog) { return Control<QListWidget>(dialog, 7901); }

class KeywordListTest : public ToolboxTest {
 protected:
  KeywordListTest() : profile_((folder_ / "host.ini").string()), host_keywords_(profile_) {
    AddDialogHostTemplates(host_);
    AfxSetResourceHandle(&host_);
    Dialog::setInstance(&host_);
    Register(host_keywords_, 10, kAmpacity);
    Register(host_keywords_, 20, kCircuits);
    Register(host_keywords_, 30, kCable);
    host_keywords_.initUDApp();
    host_keywords_.setMatching({10, 20, 30});
  }
  ~KeywordListTest() override {
    AfxSetResourceHandle(nullptr);
    Dialog::setInstance(nullptr);
  }

  velcor::testing::TempFolder folder_{"vessomir-keyword-list"};
  std::string profile_;
  KeywordHost host_keywords_;
};

TEST_F(KeywordListTest, EachLineShowsKeyDescriptionTypeAndFormat) {
  WhenModalShown([](QDialog* dialog) {
    QListWidget* list = List(dialog);
    ASSERT_EQ(list->count(), 3);
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) lines << list->item(row)->text();
    lines.sort();
    EXPECT_EQ(lines, QStringList({"AMP\tAmpacity\tReal\t8-   2-R", "CAB\tCable name\tString\t10-L",
                                  "NCIR\tCircuits\tNumber\t4-R"}));
    EXPECT_EQ(list->currentRow(), 0);  // no selected keyword: the first line
    const int average = QFontMetrics(dialog->font()).averageCharWidth();
    EXPECT_EQ(ListTabStops(list), (std::vector<int>{55 * average / 4, 230 * average / 4, 260 * average / 4}));
    EXPECT_EQ(dialog->windowTitle(), "Modify keywords");
    EXPECT_TRUE(Control<QPushButton>(dialog, 7902)->isEnabled());
    Press(dialog, 2);
  });
  ModifyTypeDlg dialog(&host_keywords_);
  EXPECT_EQ(dialog.run(nullptr), 0);
}

TEST_F(KeywordListTest, AnEmptyMatchingSetGivesAnEmptyListAndOkStillCloses) {
  host_keywords_.freeMatchingKey();
  WhenModalShown([](QDialog* dialog) {
    EXPECT_EQ(List(dialog)->count(), 0);
    Press(dialog, 7902);  // nothing to edit: only refills
    Press(dialog, 1);
  });
  UDKeyListDlg dialog(&host_keywords_);
  EXPECT_EQ(dialog.run(nullptr), 1);
  EXPECT_TRUE(dialog.getModifiedKey().empty());
}

TEST_F(KeywordListTest, AKeywordChangedTwiceKeepsOneCopyWithTheLastChange) {
  host_keywords_.setSelection(10u);
  ModifyTypeDlg dialog(&host_keywords_);
  WhenModalShown([](QDialog* list) {
    const int row = List(list)->currentRow();
    ASSERT_TRUE(List(list)->item(row)->text().startsWith("AMP\t"));
    EditWidth(list, "12");
    EditWidth(list, "14");
    EXPECT_TRUE(List(list)->item(row)->text().endsWith("\t14-   2-R"));
    EditWidth(list, "");    // cancelled
    EditWidth(list, "14");  // no change
    Press(list, 2);
  });
  dialog.run(nullptr);
  // run after Cancel drops the copies; the dialog object kept none while it ran.
  EXPECT_TRUE(dialog.getModifiedKey().empty());
  EXPECT_EQ(host_keywords_.getKeyData(10u).getFormat()->getWidth(), 8);
}

TEST_F(KeywordListTest, OkStoresTheChangesInTheCatalogueAndTheProfile) {
  host_keywords_.setSelection(10u);
  ModifyTypeDlg dialog(&host_keywords_);
  WhenModalShown([](QDialog* list) {
    EditWidth(list, "12");
    EditWidth(list, "14");
    Press(list, 1);
  });
  ASSERT_EQ(dialog.run(nullptr), 1);
  ASSERT_EQ(dialog.getModifiedKey().size(), 1u);
  EXPECT_EQ(dialog.getModifiedKey()[0].getFormat()->getWidth(), 14);
  EXPECT_EQ(host_keywords_.getKeyData(10u).getFormat()->getWidth(), 14);
  EXPECT_EQ(platform::os::ReadIniString(profile_, "UDManager", "AMP", ""),
            "|" + std::string(64 - 8, ' ') + "Ampacity|  14-   2-R,Current,A");
  EXPECT_EQ(host_keywords_.getSelectionId(), 10u);
  EXPECT_EQ(answerer_.Count(), 0u);
}

TEST_F(KeywordListTest, AnUnwritableProfileIsReportedOncePerKeywordAndTheDialogCloses) {
  KeywordHost unwritable((folder_ / "missing" / "host.ini").string());
  unwritable.setMatching({10, 20, 30});
  ModifyTypeDlg dialog(&unwritable);
  WhenModalShown([](QDialog* list) {
    for (int row : {0, 1}) {
      List(list)->setCurrentRow(row);
      EditWidth(list, "9");
    }
    Press(list, 1);
  });
  EXPECT_EQ(dialog.run(nullptr), 1);
  EXPECT_EQ(dialog.getModifiedKey().size(), 2u);
  ASSERT_EQ(answerer_.Count(), 2u);
  EXPECT_EQ(answerer_.Last().text, "The keyword could not be saved.");
  EXPECT_EQ(answerer_.Last().caption, "");
  EXPECT_EQ(answerer_.Last().kind, platform::ui::MessageKind::Error);
}

TEST_F(KeywordListTest, InTheSelectionListADoubleClickPicksTheKeyword) {
  host_keywords_.setSelection(10u);
  SelectionTypeDlg dialog(&host_keywords_);
  std::string picked;
  WhenModalShown([&picked](QDialog* list) {
    EXPECT_FALSE(Control<QPushButton>(list, 7902)->isEnabled());
    EXPECT_EQ(list->windowTitle(), "Select a keyword");
    QListWidget* lines = List(list);
    const int row = lines->currentRow() == 0 ? 1 : 0;
    picked = lines->item(row)->text().section('\t', 0, 0).toStdString();
    lines->setCurrentRow(row);
    emit lines->itemDoubleClicked(lines->item(row));
  });
  EXPECT_EQ(dialog.run(nullptr), 1);
  EXPECT_EQ(host_keywords_.getSelection(), UDManager::IdList{host_keywords_.getId(picked)});
  EXPECT_TRUE(dialog.getModifiedKey().empty());
}

}  // namespace
}  // namespace vessomir::testing

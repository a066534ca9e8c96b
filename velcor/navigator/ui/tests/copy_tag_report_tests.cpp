// The message to every user of a server folder after a copy into it: one
// line per sending at the top of each user's ".dbmsg" file.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/navigator/ui/copy_tag_report_msg_form.h"
#include "velcor/navigator/ui/copy_tagged_neighbours.h"

namespace velcor::navigator::testing {
namespace {

// Answers the dialog's questions about users. Tests fill `users` with ids separated by bars before
// they send.
class UserList : public CopyTaggedNeighbours {
 public:
  bool IsStandaloneAdministrator() override { return true; }
  QString AdministratorId() override { return QStringLiteral("ADMINISTRATOR"); }
  QString AllUsersInfo() override { return users; }
  QString users;
};

class CopyTagReport : public ::testing::Test {
 protected:
  CopyTagReport() { CopyTaggedNeighboursService().Wire(&list); }
  ~CopyTagReport() override { CopyTaggedNeighboursService().Wire(nullptr); }

  // The closing slash matters, because file names are appended directly.
  QString Folder() const { return QString::fromStdString(folder.Path().string()) + u'/'; }
  QByteArray File(const char* user) const {
    QFile file(Folder() + QLatin1String(user) + QStringLiteral(".dbmsg"));
    // The word "missing" tells a file that cannot be opened from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
  }
  // Sends `message` as the dialog does; answers the status line it wrote.
  QString Send(const QString& message) {
    // Each sending uses a new dialog, so only the files carry anything over. FormShow is called by
    // hand because the dialog is never shown.
    TCopyTagReportMsgForm dialog(nullptr);
    dialog.SetTargetFolder(Folder());
    dialog.FormShow();
    dialog.MsgMemo->setPlainText(message);
    dialog.SendMessageButton->click();
    // This holds even when one user's file could not be written.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    return dialog.ReportMessageLabel->text();
  }

  velcor::testing::TempFolder folder;
  UserList list;
  platform::ui::MessageAnswerer answers;
};

TEST_F(CopyTagReport, EachSendingPutsItsLineFirstAndMarksTheOlderOnes) {
  list.users = QStringLiteral("ADMINISTRATOR|ANN");
  const QString first = Send(QStringLiteral("  New cables  \nsecond line"));
  EXPECT_TRUE(first.startsWith(QStringLiteral("Velcor server databases updated on ")));
  // Only the first line of the message is kept, without its outer blanks. The 0 marks the newest
  // line.
  const QByteArray once = (first + QStringLiteral("|New cables|0\r\n\r\n")).toUtf8();
  EXPECT_EQ(File("ADMINISTRATOR"), once);
  EXPECT_EQ(File("ANN"), once);
  const QString second = Send(QString());
  // An empty text becomes "No message", and the older line moves down with its 0 turned to 1.
  EXPECT_EQ(File("ANN"), (second + QStringLiteral("|No message|0\r\n") + first +
                          QStringLiteral("|New cables|1\r\n\r\n")).toUtf8());
  EXPECT_EQ(answers.Count(), 0u);
}

TEST_F(CopyTagReport, UnsafeIdsAreSkippedABarBecomesABlankAndAFailedFileIsReported) {
  // BOB stands before ANN, so ANN's file proves that the sending goes on after a failure.
  list.users = QStringLiteral("../ESCAPE|BOB|ANN");
  // Bob's file cannot be written; Ann's still is.
  QDir().mkdir(Folder() + QStringLiteral("BOB.dbmsg"));
  const QString status = Send(QStringLiteral("a|b"));
  // The bar separates the fields of a line, so one inside the message is replaced.
  EXPECT_EQ(File("ANN"), (status + QStringLiteral("|a b|0\r\n\r\n")).toUtf8());
  EXPECT_TRUE(QFileInfo(Folder() + QStringLiteral("BOB.dbmsg")).isDir());
  EXPECT_FALSE(QFile::exists(Folder() + QStringLiteral("../ESCAPE.dbmsg")));
  // One message for BOB alone: the skipped id raises none.
  ASSERT_EQ(answers.Count(), 1u);
  EXPECT_TRUE(answers.Last().text.contains(QStringLiteral("BOB.dbmsg")));
}

}  // namespace
}  // namespace velcor::navigator::testing

/*
 * Shows a dialog that writes one status line into the message file of each listed user of a server
 * folder. Showing it stamps the time into the red label, and that label's text becomes the first
 * field of the line, so the form has to be shown before it sends. Sending joins the label with the
 * first line of the memo, then rewrites the users' files one by one with the new line on top.
 * SetTargetFolder must be called beforehand, because file paths are made by joining folder and
 * user id as plain text.
 */
#include "velcor/navigator/ui/copy_tag_report_msg_form.h"

#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>

#include "platform/os/paths.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/folders.h"
#include "velcor/core/write_stamp.h"
#include "velcor/navigator/ui/copy_tagged_neighbours.h"

namespace velcor::navigator {

namespace copy_tag_report_detail {

// Changes family and weight only, so the label keeps the size of the font passed in.
QFont BoldArial(QFont font) {
  font.setFamily(QStringLiteral("Arial"));
  font.setBold(true);
  return font;
}

}  // namespace copy_tag_report_detail

TCopyTagReportMsgForm::TCopyTagReportMsgForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("CopyTagReportMsgForm"));
  setWindowTitle(QStringLiteral("Velcor Server databases updated (send a message to all users)"));
  // With these hints the title bar shows its title but no close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setFixedSize(480, 260);
  Label2 = new QLabel(QStringLiteral("Status message send to all users:"), this);
  Label2->setFont(copy_tag_report_detail::BoldArial(Label2->font()));
  Label2->setGeometry(12, 8, 456, 20);
  ReportMessageLabel = new QLabel(QStringLiteral("Report message"), this);
  ReportMessageLabel->setObjectName(QStringLiteral("ReportMessageLabel"));
  ReportMessageLabel->setStyleSheet(QStringLiteral("color: red"));
  ReportMessageLabel->setGeometry(12, 30, 456, 20);
  Label1 = new QLabel(QStringLiteral("Message for users:"), this);
  Label1->setFont(copy_tag_report_detail::BoldArial(Label1->font()));
  Label1->setGeometry(12, 58, 456, 20);
  MsgMemo = new QPlainTextEdit(this);
  MsgMemo->setObjectName(QStringLiteral("MsgMemo"));
  MsgMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MsgMemo->setGeometry(12, 80, 456, 120);
  SendMessageButton = new QPushButton(QStringLiteral("&Send message to all users"), this);
  SendMessageButton->setObjectName(QStringLiteral("SendMessageButton"));
  SendMessageButton->setGeometry(12, 216, 200, 28);
  // Without it a failed sending could never close the dialog.
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(380, 216, 88, 28);
  connect(SendMessageButton, &QPushButton::clicked, this, [this] { SendMessageButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopyTagReportMsgForm::SetTargetFolder(const QString& folder) { TargetFolder = core::AddTrailingBackslash(folder); }

// Runs on every showing, so a form shown again carries a fresh time.
void TCopyTagReportMsgForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TCopyTagReportMsgForm::FormShow() {
  ReportMessageLabel->setText(QStringLiteral("Velcor server databases updated on ") + core::WriteTimeText());
}

QString TCopyTagReportMsgForm::BuildMessageLine() const {
  QString message = MsgMemo->document()->firstBlock().text();
  // Only the first line as displayed is sent: a long paragraph is cut where the memo wraps it.
  // Before the text has been laid out there are no lines, and the whole first paragraph is taken.
  if (MsgMemo->document()->firstBlock().layout() && MsgMemo->document()->firstBlock().layout()->lineCount() > 0) {
    const QTextLine first = MsgMemo->document()->firstBlock().layout()->lineAt(0);
    message = message.mid(first.textStart(), first.textLength());
  }
  // The logon library splits each line at "|".
  message = message.trimmed().replace(u'|', u' ');
  if (message.isEmpty()) message = QStringLiteral("No message");
  // Three fields, for example "Velcor server databases updated on <time>|New cables|0". The
  // closing 0 marks a current line, which WriteUserMessageFile turns into 1 when a newer one
  // arrives.
  return ReportMessageLabel->text() + u'|' + message + QStringLiteral("|0");
}

bool WriteUserMessageFile(const QString& folder, const QString& userId, const QString& line) {
  const QString path = QString::fromStdString(platform::os::NativePath((folder + userId + QStringLiteral(".dbmsg")).toStdString()));
  QStringList lines{line};
  QFile file(path);
  if (file.exists()) {
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&file);
    while (!in.atEnd()) {
      QString old = in.readLine().trimmed();
      // Drops blank lines, among them the one written at the end of the file, so they do not pile
      // up with each rewrite.
      if (old.size() < 3) continue;
      // The last character is the mark: "a|b|0" becomes "a|b|1", and a line already ending in 1
      // stays as it is.
      old.chop(1);
      lines << old + u'1';
    }
    file.close();
  }
  // The old lines are in memory by now, so the file can be emptied. It is opened without text mode
  // so that the "\r\n" endings go out unchanged.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&file);
  for (const QString& l : lines) out << l << "\r\n";
  out << "\r\n";
  // The stream buffers its output, so a failed write shows in the checks below only after the
  // flush.
  out.flush();
  return out.status() == QTextStream::Ok && file.error() == QFileDevice::NoError;
}

void TCopyTagReportMsgForm::SendMessageButtonClick() {
  QStringList users;
  core::SplitQuotedToStringList(CopyTaggedNeighboursService()->AllUsersInfo(), u'|', users);
  const QString line = BuildMessageLine();
  QStringList failed;
  for (const QString& listed : users) {
    const QString user = listed.trimmed();
    // An id names a file in the server folder: one plain name only.
    if (!core::IsPlainFileNamePart(user)) continue;
    // A failure for one user does not stop the others; the names are gathered for a single
    // message.
    if (!WriteUserMessageFile(TargetFolder, user, line)) failed << user + QStringLiteral(".dbmsg");
  }
  if (!failed.isEmpty()) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("The message could not be written into ") + failed.join(QStringLiteral(", ")));
  }
  accept();
}

}  // namespace velcor::navigator

/*
 * Lets the user pick a server databases directory and a local working directory, and shows the
 * administrator's messages for that pair. Showing the dialog fills both fields from the remembered
 * paths; a change in either field refreshes the grid, whose current row feeds the memo. Ok checks
 * the pair, asks before overwriting or creating, remembers the paths and copies the message file,
 * but not the databases. The name of the message file comes from userId_, so that has to be set
 * before the dialog is shown.
 */
#include "libs/dormikal/ui/copy_server_databases_form.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "libs/dormikal/text_routines.h"
#include "platform/os/files.h"
#include "platform/ui/message_service.h"
#include "velcor/navigator/browse_folder/browse_folder.h"

namespace dormikal {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;
using velcor::navigator::TBrowseFolder;

namespace {

bool Exists(const QString& path) { return platform::os::PathExists(path.toStdString()); }

}  // namespace

TCopyServerDatabasesForm::TCopyServerDatabasesForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Copy Velcor server databases on my machine"));
  ServerDatabaseEdit = new QLineEdit(this);
  ServerBrowseButton = new QPushButton(QStringLiteral("&Browse..."), this);
  TargetWorkingDirectoryEdit = new QLineEdit(this);
  TargetBrowseButton = new QPushButton(QStringLiteral("B&rowse..."), this);
  CopiedButton = new QPushButton(QStringLiteral("Copied"), this);
  StatusReportButton = new QPushButton(QStringLiteral("Status report"), this);
  // These two buttons serve as headings over the grid, whose own header is hidden. They are flat,
  // take no focus and have no click handler.
  for (QPushButton* heading : {CopiedButton, StatusReportButton}) {
    heading->setFlat(true);
    heading->setFocusPolicy(Qt::NoFocus);
  }
  DBUpdateMsgStringGrid = new QTableWidget(0, 3, this);
  DBUpdateMsgStringGrid->horizontalHeader()->hide();
  DBUpdateMsgStringGrid->verticalHeader()->hide();
  DBUpdateMsgStringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBUpdateMsgStringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  DBUpdateMsgStringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBUpdateMsgStringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DBUpdateMsgStringGrid->horizontalHeader()->setStretchLastSection(true);
  MsgMemo = new QPlainTextEdit(QStringLiteral("No message"), this);
  MsgMemo->setReadOnly(true);
  StartCheckBox = new QCheckBox(QStringLiteral("Start into the working directory"), this);
  StartCheckBox->setChecked(true);
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);

  auto* paths = new QGridLayout;
  paths->addWidget(new QLabel(QStringLiteral("Copy from the Velcor server databases directory:"), this), 0, 0, 1, 2);
  paths->addWidget(ServerDatabaseEdit, 1, 0);
  paths->addWidget(ServerBrowseButton, 1, 1);
  paths->addWidget(new QLabel(QStringLiteral("Copy to the new or existing local working directory:"), this), 2, 0, 1, 2);
  paths->addWidget(TargetWorkingDirectoryEdit, 3, 0);
  paths->addWidget(TargetBrowseButton, 3, 1);
  auto* headings = new QHBoxLayout;
  headings->addWidget(CopiedButton);
  headings->addWidget(StatusReportButton, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(StartCheckBox);
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(paths);
  layout->addWidget(new QLabel(QStringLiteral("Last status of Velcor server databases:"), this));
  layout->addLayout(headings);
  layout->addWidget(DBUpdateMsgStringGrid, 1);
  layout->addWidget(new QLabel(QStringLiteral("Message from database administrator:"), this));
  layout->addWidget(MsgMemo);
  layout->addLayout(buttons);
  // Ties the window to the size its contents ask for, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Both fields lead to the same slot because the message status depends on both directories. The
  // signal also fires on setText, so a folder chosen in Browse refreshes the grid without a
  // further call.
  connect(ServerDatabaseEdit, &QLineEdit::textChanged, this, &TCopyServerDatabasesForm::ServerDatabaseEditChange);
  connect(TargetWorkingDirectoryEdit, &QLineEdit::textChanged, this,
          &TCopyServerDatabasesForm::ServerDatabaseEditChange);
  // The signal carries the new and the previous cell; the lambda takes just the first argument,
  // the new row. It is -1 when no cell is current, which the handler copes with.
  connect(DBUpdateMsgStringGrid, &QTableWidget::currentCellChanged, this,
          [this](int row) { DBUpdateMsgStringGridSelectCell(row); });
  connect(ServerBrowseButton, &QPushButton::clicked, this, [this] { Browse(CopyField::ServerDatabase); });
  connect(TargetBrowseButton, &QPushButton::clicked, this, [this] { Browse(CopyField::WorkingDirectory); });
  connect(OkButton, &QPushButton::clicked, this, &TCopyServerDatabasesForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TCopyServerDatabasesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show event comes from the window system, for instance when a minimized window is
  // restored. Reloading the remembered paths then would overwrite what the user has typed.
  if (!event->spontaneous()) FormShow();
}

void TCopyServerDatabasesForm::FormShow() {
  const RememberedCopyPaths paths = ReadCopyPaths();
  ServerDatabaseEdit->setText(paths.ServerDatabase);
  TargetWorkingDirectoryEdit->setText(paths.WorkingDirectory);
  // setText sends no signal when the text stays the same, for example with both paths empty. The
  // direct call makes sure the grid is filled in that case too.
  ServerDatabaseEditChange();
}

QLineEdit* TCopyServerDatabasesForm::Field(CopyField field) const {
  return field == CopyField::ServerDatabase ? ServerDatabaseEdit : TargetWorkingDirectoryEdit;
}

void TCopyServerDatabasesForm::FocusField(CopyField field) { Field(field)->setFocus(); }

void TCopyServerDatabasesForm::ServerDatabaseEditChange() {
  // With an empty field PathInFolder yields the bare file name, so the current folder is searched.
  if (FileInFolder(ServerDatabaseEdit->text(), MessageFileName(userId_))) {
    ShowMessageStatus();
    return;
  }
  // The rows go first: removing the current row can trigger the cell handler, which would blank
  // the memo. Setting the text afterwards leaves "No message" standing.
  DBUpdateMsgStringGrid->setRowCount(0);
  MsgMemo->setPlainText(QStringLiteral("No message"));
}

void TCopyServerDatabasesForm::ShowMessageStatus() {
  const std::vector<MessageRow> rows =
      MessageStatus(ServerDatabaseEdit->text(), TargetWorkingDirectoryEdit->text(), userId_);
  DBUpdateMsgStringGrid->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const MessageRow& row = rows[static_cast<std::size_t>(i)];
    // The table takes ownership of the items and deletes those they replace, so repeated refreshes
    // need no clean-up.
    DBUpdateMsgStringGrid->setItem(i, 0, new QTableWidgetItem(row.Copied));
    DBUpdateMsgStringGrid->setItem(i, 1, new QTableWidgetItem(row.Title));
    DBUpdateMsgStringGrid->setItem(i, 2, new QTableWidgetItem(row.Message));
  }
  // Called directly because the current row may keep its number while its text has changed, and
  // then no signal comes. Before any selection the current row is -1, which is raised to 0 to show
  // the first message.
  DBUpdateMsgStringGridSelectCell(std::max(DBUpdateMsgStringGrid->currentRow(), 0));
}

void TCopyServerDatabasesForm::DBUpdateMsgStringGridSelectCell(int row) {
  // item returns nullptr for a row outside the table, such as -1 or row 0 of an empty grid; the
  // memo is then cleared.
  const QTableWidgetItem* message = DBUpdateMsgStringGrid->item(row, 2);
  MsgMemo->setPlainText(message ? message->text() : QString());
}

void TCopyServerDatabasesForm::Browse(CopyField field) {
  const QString startFolder = Field(field)->text();
  TBrowseFolder browser;
  browser.BFF_Options = velcor::navigator::bff_ReturnOnlyFSDirs | velcor::navigator::bff_Statustext;
  browser.Title = field == CopyField::ServerDatabase ? QStringLiteral("Select Velcor server database directory:")
                                                     : QStringLiteral("Select a working directory:");
  // The callbacks run while Execute is on the stack, so the reference to startFolder stays valid.
  // The browser thus opens at the folder already in the field.
  browser.OnInitialized = [&](TBrowseFolder& sender) { sender.SelectDirectory(startFolder); };
  // Runs for each folder the user selects: CopyBrowseStatus judges it by the rules for this field,
  // and the result sets the status text and whether the browser's OK can be pressed.
  browser.OnSelectItem = [field](TBrowseFolder& sender) {
    const BrowseStatus status =
        CopyBrowseStatus(RemoveTrailingBackslash(sender.GetItemPath(sender.CallbackParam, 0)), field);
    sender.SetStatusText(status.Text);
    sender.EnableOK(status.OkEnabled);
  };
  // The logon dialog owns the browser, as it owns this dialog.
  if (browser.Execute(parentWidget() ? parentWidget() : this)) Field(field)->setText(browser.Directory);
  // The browser belongs to the parent window, so this dialog is brought back to the front once the
  // browser has closed.
  raise();
  activateWindow();
}

// Works through the checks in order and returns at the first one that fails or is declined. The
// dialog then stays open with the focus on the field to correct, and no paths have been remembered
// yet.
void TCopyServerDatabasesForm::OkButtonClick() {
  const QString server = ServerDatabaseEdit->text();
  const QString working = TargetWorkingDirectoryEdit->text();
  if (const std::optional<DirectoryProblem> problem = CheckDirectories(server, working)) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, problem->Message);
    FocusField(problem->Focus);
    return;
  }
  if (Exists(working)) {
    // The file test comes first, so an existing folder without VelcorData.MDB passes with no
    // question. Any answer but Yes counts as a refusal.
    if (FileInFolder(working, QStringLiteral("VelcorData.MDB")) &&
        platform::ui::ShowMessageText(
            MessageKind::Information, MessageButtons::YesNo,
            QStringLiteral("WARNING! Velcor databases already exist in directory '%1'.\\n\\nDo you want to overwrite it?")
                .arg(working)) != platform::ui::IdYes) {
      FocusField(CopyField::WorkingDirectory);
      return;
    }
  } else {
    if (platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNo,
                                      QStringLiteral("Directory '%1' not exists. Do you want to create it?").arg(working)) !=
        platform::ui::IdYes) {
      FocusField(CopyField::WorkingDirectory);
      return;
    }
    // Success is taken from both the result of the call and a second look at the disk; if either
    // fails, the user has to enter another directory.
    if (!platform::os::CreateFolders(working.toStdString()) || !platform::os::FolderExists(working.toStdString())) {
      platform::ui::ShowMessageText(
          MessageKind::Error, MessageButtons::Ok,
          QStringLiteral("Error! Directory '%1' not created. Illegal directory name. Enter another one please...")
              .arg(working));
      FocusField(CopyField::WorkingDirectory);
      return;
    }
  }
  // Stored just when all checks are passed, so Cancel keeps the earlier paths. The next FormShow
  // reads these back.
  WriteCopyPaths({server, working});
  const QString messageFile = PathInFolder(server, MessageFileName(userId_));
  // A failed copy of the message file is not reported.
  if (platform::os::FileExists(messageFile.toStdString()))
    platform::os::CopyFile(messageFile.toStdString(), PathInFolder(working, MessageFileName(userId_)).toStdString(),
                           false);
  accept();
}

}  // namespace dormikal

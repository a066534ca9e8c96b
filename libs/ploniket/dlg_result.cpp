/*
 * Turns the status and name pairs of a run into lines of text and shows them in a list. All the
 * work on the texts happens in the constructor, so lines() and caption() are ready before the
 * dialog is shown; showEvent only copies them into the list and the title bar.
 */
#include "libs/ploniket/dlg_result.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "libs/ploniket/library_texts.h"
#include "libs/ploniket/run_messages.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/val.h"

namespace ploniket {
namespace {

constexpr int kLineLength = 199;

// The texts of a table's lines by its status; none for an unknown status.
std::vector<unsigned short> TextsOf(const std::string& status) {
  if (status == "OK") return {kResultUpdated};
  if (status == "ERR_DEL") return {kResultNotErased};
  if (status == "ERR_REN") return {kResultNotRenamed};
  if (status == "ERR_COPY") return {kResultNotCompleted};
  if (status == "OK_DAO") return {kResultAccessUpdated};
  if (status == "ERR_DEL_DAO") return {kResultAccessNotErased, kResultAccessNotErasedWhy};
  if (status == "ERR_REN_DAO") return {kResultAccessNotRenamed, kResultAccessNotRenamedWhy};
  return {};
}

// Cuts a text to at most kLineLength UTF-16 units; shorter ones pass unchanged.
QString Line(const std::string& text) { return QString::fromStdString(text).left(kLineLength); }

}  // namespace

DlgResult::DlgResult(vessomir::WindowHandle owner, const std::string& folder,
                     const std::vector<std::string>& statuses)
    : QDialog(owner) {
  std::string text;
  vessomir::GMSG::getString(kResultFolderLine, text, folder.c_str());
  lines_ << Line(text);
  bool failed = false;
  // Takes two elements at a time; a last status without a name is passed over.
  for (std::size_t at = 0; at + 1 < statuses.size(); at += 2) {
    const std::string& status = statuses[at];
    const std::string& name = statuses[at + 1];
    // A status that TextsOf does not know adds no line of its own but still counts as a failure.
    failed = failed || (status != "OK" && status != "OK_DAO");
    const std::size_t comma = name.find(',');
    for (unsigned short id : TextsOf(status)) {
      if (comma == std::string::npos) {
        vessomir::GMSG::getString(id, text, name.c_str());
      } else {
        // An Access table: "database path,table".
        const std::string database = name.substr(0, comma);
        // Either separator ends the folder part: "/data/STOCK.MDB,Clients" gives the table
        // "Clients" and the file "STOCK.MDB".
        const std::size_t slash = database.find_last_of("/\\");
        const std::string file = slash == std::string::npos ? database : database.substr(slash + 1);
        vessomir::GMSG::getString(id, text, name.substr(comma + 1).c_str(), file.c_str());
      }
      lines_ << Line(text);
    }
  }
  // An empty line sets the reminder apart from the tables. One failed table is enough for it and
  // for the other caption.
  if (failed) lines_ << QString() << Line(LoadText(kResultNotCompleted));
  caption_ = QString::fromStdString(LoadText(failed ? kRunCaption : kUpdateCompletedCaption));

  setWindowTitle(QStringLiteral("List of databases updated"));
  setMinimumSize(535, 323);
  auto* list = new QListWidget(this);
  vessomir::SetControlId(list, kList);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  vessomir::SetControlId(ok, kOk);
  vessomir::SetControlId(cancel, kCancel);
  ok->setDefault(true);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list, 1);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Replaces the constructor's title with the caption of this result. The list is cleared first, so
// a second showing does not double the lines.
void DlgResult::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  vessomir::Val::setValHandle(this);
  setWindowTitle(caption_);
  auto* list = static_cast<QListWidget*>(vessomir::FindControl(this, kList));
  list->clear();
  list->addItems(lines_);
}

}  // namespace ploniket

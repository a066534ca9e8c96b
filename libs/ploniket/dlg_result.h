#pragma once
// The result list "List of databases updated" shown after a folder run: a
// line for the folder, one or two per rebuilt table, and when a table
// failed, the reminder that the update must be made again.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "libs/vessomir/window_handle.h"

namespace ploniket {

class DlgResult : public QDialog {
 public:
  enum Control : unsigned short { kList = 1351, kOk = 1, kCancel = 2 };

  // statuses: pairs of a status ("OK", "ERR_REN", ...) and a table name.
  DlgResult(vessomir::WindowHandle owner, const std::string& folder, const std::vector<std::string>& statuses);

  const QStringList& lines() const { return lines_; }
  const QString& caption() const { return caption_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QStringList lines_;
  QString caption_;
};

}  // namespace ploniket

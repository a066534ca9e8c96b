#pragma once
// The xBase table component: a DBF table with the properties the table
// objects and the data module set before opening it (folder, file name,
// driver, exclusive), a tag, and the two events that the application data
// object hangs on it (after open, before delete).

#include <QtCore/QString>
#include <functional>

#include "platform/xbase/table.h"

namespace velcor::tables {

class ApolloTable : public platform::xbase::Table {
 public:
  // Tag value that asks the next open to write the user's change notice.
  static constexpr int kModifiedTag = 99;

  QString DatabaseName;  // folder of the DBF file
  QString TableName;     // DBF file name
  QString TableType = QStringLiteral("NTX");
  bool Exclusive = false;
  int Tag = 0;
  std::function<void(ApolloTable&)> AfterOpen;
  std::function<void(ApolloTable&)> BeforeDelete;

  // DatabaseName followed by TableName.
  QString FilePath() const;
  // Opens the file, shared unless Exclusive is set; then AfterOpen.
  void OpenTable();
  // BeforeDelete, then the deleted mark on the current record.
  void DeleteRecord();
};

}  // namespace velcor::tables

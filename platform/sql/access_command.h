#pragma once
// A command on an Access database connection: a statement text with ":NAME" markers
// and its declared parameters, executed without a result or as a query.

#include <QString>

#include "platform/sql/parameter_list.h"
#include "platform/sql/row_set.h"

namespace platform::sql {

class AccessConnection;

class AccessCommand {
 public:
  explicit AccessCommand(AccessConnection& connection) : connection_(&connection) {}

  AccessConnection& Connection() const { return *connection_; }
  void SetText(const QString& text) { text_ = text; }
  QString Text() const { return text_; }
  ParameterList& Parameters() { return parameters_; }
  const ParameterList& Parameters() const { return parameters_; }

  // Runs the statement; returns the number of rows it changed. Throws SqlError.
  int Execute();
  // Runs a SELECT and returns all its rows, the first one current. Throws SqlError.
  RowSet Query();

 private:
  AccessConnection* connection_;
  QString text_;
  ParameterList parameters_;
};

}  // namespace platform::sql

#pragma once
// The one exception type of the SQL layer: a database error with the text to show
// and the error number that callers test (Oracle's for the server, Jet's for the
// Access database).

#include <QString>
#include <stdexcept>

namespace platform::sql {

class SqlError : public std::runtime_error {
 public:
  // Database: the database refused the statement; Layer: the call itself was wrong (no
  // session, an undeclared parameter, a value that does not convert, ...).
  enum class Source { Database, Layer };

  // code: the Oracle or Jet error number (0 when none applies); nativeCode: the engine's own code.
  explicit SqlError(const QString& message, int code = 0, const QString& nativeCode = {}, Source source = Source::Layer);

  QString Message() const { return message_; }
  int Code() const { return code_; }
  QString NativeCode() const { return nativeCode_; }
  bool IsDatabaseError() const { return source_ == Source::Database; }

 private:
  QString message_;
  int code_;
  QString nativeCode_;
  Source source_;
};

}  // namespace platform::sql

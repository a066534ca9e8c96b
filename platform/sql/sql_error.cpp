#include "platform/sql/sql_error.h"

namespace platform::sql {

SqlError::SqlError(const QString& message, int code, const QString& nativeCode)
    : std::runtime_error(message.toStdString()), message_(message), code_(code), nativeCode_(nativeCode) {}

}  // namespace platform::sql

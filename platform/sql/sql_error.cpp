/*
 * Builds the exception, keeping the QString message beside the std::string copy that what()
 * returns.
 */
#include "platform/sql/sql_error.h"

namespace platform::sql {

SqlError::SqlError(const QString& message, int code, const QString& nativeCode, Source source)
    : std::runtime_error(message.toStdString()), message_(message), code_(code), nativeCode_(nativeCode), source_(source) {}

}  // namespace platform::sql

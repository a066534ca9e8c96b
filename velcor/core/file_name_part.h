#pragma once
// Text that users typed (record keys, study ids) made into one file-name
// part, the same rule in every program that names files or folders after it.

#include <QtCore/QString>

namespace velcor::core {

// Capitals, digits, "-" and "_" as they are, every other byte of the text's
// UTF-8 as "%" and two capital hex digits. Never a separator, "." or "..";
// distinct texts give names that differ also when letter case is ignored.
QString KeyFileNamePart(const QString& key);

}  // namespace velcor::core

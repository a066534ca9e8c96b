#pragma once
// Text that users typed or servers hold (record keys, study ids, result
// keys) made into one file-name part, the same rules in every program that
// names files or folders after it.

#include <QtCore/QString>

namespace velcor::core {

// Letters of either case, digits, blank, "-", "_" and a "." that is neither
// first nor last as they are; every other byte of the text's UTF-8 as "%"
// and two capital hex digits. Never a separator, a hidden name, "." or "..".
QString KeyFileNamePart(const QString& key);

// For names that are looked up ignoring letter case and end their key with
// a "." (record locks, execution counters): only capitals, digits, "-" and
// "_" as they are, so distinct texts give names that differ also when
// letter case is ignored.
QString CaseSafeKeyFileNamePart(const QString& key);

}  // namespace velcor::core

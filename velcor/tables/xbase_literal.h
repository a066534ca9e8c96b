#pragma once
// Texts written into an xBase filter or locate expression.

#include <QtCore/QString>

namespace velcor::tables {

// The text as an xBase text literal, whatever quote characters it holds:
// 'text', "text" when it holds a ', else pieces joined with + so that a key
// holding both quote characters still compares equal.
QString XBaseTextLiteral(const QString& text);

}  // namespace velcor::tables

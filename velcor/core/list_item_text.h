#pragma once
// Texts of list-box items and tree nodes: "(KEY) Title", "12) Title",
// "Name (first, second)" and "Name (KEY=value, more)".

#include <QtCore/QRect>
#include <QtCore/QString>

namespace velcor::core {

// The text after the first ") "; unchanged when there is none.
QString StripItemNumber(const QString& text);
// The key of a key-and-title text: between the first character (after
// leading blanks) and the first ")", trimmed.
QString ExtractTextInParentheses(const QString& text);
// The text after the first ")", trimmed.
QString ExtractTextAfterParenthesis(const QString& text);
// The text before the first "(", trimmed (the whole text when there is none).
QString ExtractTextBeforeParenthesis(const QString& text);
// "Name (first, second)" gives " second".
QString ExtractTextAfterComma(const QString& text);
// "Name (KEY=value, more)" gives "value".
QString ExtractValueAfterEquals(const QString& text);
// Borders included: left() <= x <= right() and top() <= y <= bottom().
bool PointInRect(int x, int y, const QRect& rect);

}  // namespace velcor::core

#pragma once
// Words and characters of texts typed by users or read from files.

#include <QtCore/QString>

namespace velcor::core {

// The n-th word (from 1) of a text whose words are separated by runs of
// blanks; the last word when there are fewer than n.
QString GetWord(const QString& text, int n);
QString RemoveSpaces(const QString& text);
QString ReplaceSpacesWithBars(const QString& text);
// `count` characters removed from the 1-based position `index`; an index
// outside the text removes nothing.
QString DeleteChars(const QString& text, int index, int count);
// Removes carriage returns and the punctuation marks other than "%", "&" and
// "_"; line feeds stay.
QString RemovePunctuation(const QString& text);
// A comment on one line, as typed: each line break (CR LF, CR or LF) becomes a blank.
QString CommentLine(const QString& text);
// The format of the labels of report lines.
QString GetReportLineFormat();

}  // namespace velcor::core

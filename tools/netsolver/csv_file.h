#pragma once
// A CSV file of a network's import folder: a header line of column names,
// then one record per line. Fields are separated by commas; a field that
// holds a comma, a double quote or a line break stands between double
// quotes, a quote inside it doubled. UTF-8, lines ended by LF or CR LF;
// blank lines are skipped. What cannot be read is reported with its line
// and field, never guessed.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace netsolver {

// Where something is wrong: the line (1 the header) and the field (1 the
// first; 0 when it concerns the whole line or file).
struct CsvPlace {
  int line = 0;
  int field = 0;
};

struct CsvProblem {
  CsvPlace place;
  QString text;
};

struct CsvRecord {
  int line = 0;  // where the record starts
  QStringList fields;
};

struct CsvFile {
  QStringList header;  // the names as written, trimmed
  QList<CsvRecord> records;
};

// Parses the text of a file; problems are appended (an unterminated quote,
// a quote inside an unquoted field, a record whose field count differs
// from the header's). Records with problems are left out.
CsvFile ParseCsv(const QString& text, QList<CsvProblem>& problems);

}  // namespace netsolver

#pragma once
// The files of a network's import folder: one CSV file per table the
// import fills, named after the table ("SECTION.csv", any letter case),
// whose header names the table's own columns. Each value is read by the
// column's type in the table's catalogue (numbers in the C format: "." the
// decimal separator, no thousands separator); an empty field is NULL. A
// problem is reported with the file, its line and its column.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <vector>

namespace netsolver {

// Which pass of an import reads a file: the network's input data
// (IMPORT_NETWORK, its study cases) or its load-flow results (IMPORT_RESULTS).
enum class ImportPart { InputData, LoadFlows };

struct ImportFileKind {
  QString table;  // the table it fills; the file is this name with ".csv"
  ImportPart part = ImportPart::InputData;
  bool required = true;
  QStringList requiredColumns;  // the header must name these
  QStringList refusedColumns;   // columns of the table the file may not give: the import or the program writes them
  QStringList key;              // no two rows of the file share these
};

// Every file an import reads, in the order it reads them.
const std::vector<ImportFileKind>& ImportFileKinds();
const ImportFileKind& ImportFileKindOf(const QString& table);

// One IMPORT_LOG line: the file, its line and column when known, and what is wrong.
struct ImportProblem {
  QString file;
  int line = 0;
  QString column;
  QString text;
  QString Text() const;
};

struct ImportRow {
  int line = 0;
  QVariantList values;  // by the table's columns below; invalid: NULL
};

// A file as read: its columns (the server's names, in header order) and rows.
struct ImportTable {
  const ImportFileKind* kind = nullptr;
  QString fileName;  // as found in the folder, or the name looked for
  bool present = false;
  // Every row the file holds was read: false for a missing required file, an
  // unreadable one, a refused header or a refused row. What other files name
  // of an incomplete one may be in what was refused, and is not reported again.
  bool complete = false;
  QStringList columns;
  QList<ImportRow> rows;

  bool Has(const QString& column) const { return columns.contains(column); }
  QVariant Value(const ImportRow& row, const QString& column) const;
  QString Text(const ImportRow& row, const QString& column) const { return Value(row, column).toString().trimmed(); }
  // A problem at a row's line and column.
  ImportProblem Problem(const ImportRow& row, const QString& column, const QString& text) const;
};

// Reads the file of `kind` in `folder`: a missing optional file is read as
// absent without a problem; a missing required one, an unreadable file, a
// header that names an unknown, refused or repeated column or lacks a
// required one, a value that is not of its column's type, a key column left
// empty and a key given twice are problems. Rows with problems are left out.
// A first line that names no column of the table is one problem: the header
// line is missing.
ImportTable ReadImportTable(const QString& folder, const ImportFileKind& kind, QList<ImportProblem>& problems);

}  // namespace netsolver

/*
 * Reads a folder's CSV files into typed rows for the server's tables, gathering problems instead
 * of stopping at the first. A table of file kinds says which columns a file must have, may not
 * have and is keyed by; ReadImportTable finds the file, decodes and parses it, matches its header
 * to the table's catalogue, then types and checks each row. A fault in the file or header ends the
 * read without rows, while a fault in a row drops that row alone and marks the table as not
 * complete.
 */
#include "import_files.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QStringDecoder>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "catalogue_rows.h"
#include "csv_file.h"
#include "velcor/tables/column_catalogue.h"

namespace netsolver {
namespace {

using velcor::tables::Column;
using velcor::tables::ColumnType;
using velcor::tables::TableCatalogue;

// Matches in any letter case, and only columns the server stores; nullptr for another name. The
// pointer leads into the catalogue, so it is good only as long as the catalogue is.
const Column* ServerColumn(const TableCatalogue& catalogue, const QString& name) {
  for (const Column& column : catalogue.Columns())
    if (column.StoredIn(velcor::tables::InOracle) && column.ServerName().compare(name, Qt::CaseInsensitive) == 0)
      return &column;
  return nullptr;
}

// The file of the folder named `name` in any letter case, as on Windows.
QString FindFile(const QString& folder, const QString& name) {
  // The file system may tell letter case apart, so the entries are compared one by one; the first
  // match wins.
  const QDir dir(folder);
  for (const QString& entry : dir.entryList(QDir::Files))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return {};
}

// The value of a field by its column's type: invalid (NULL) when empty.
QVariant TypedValue(const Column& column, const QString& field, QString& error) {
  // The trimmed text serves the empty test, numbers and flags. Texts go back as given: " AB "
  // keeps its blanks, while a field of blanks alone becomes NULL.
  const QString text = field.trimmed();
  if (text.isEmpty()) return {};
  switch (column.type) {
    case ColumnType::Integer: {
      bool ok = false;
      // Refuses fractions and values beyond an int, such as "12.5" or "3000000000". The value is
      // then 0, so the caller must look at `error` before using it.
      const int value = text.toInt(&ok);
      if (!ok) error = QStringLiteral("\"%1\" is not a whole number").arg(text);
      return value;
    }
    case ColumnType::Real: {
      bool ok = false;
      const double value = text.toDouble(&ok);
      if (!ok || !std::isfinite(value)) error = QStringLiteral("\"%1\" is not a number").arg(text);
      return value;
    }
    case ColumnType::Flag:
      // Either letter case is taken and the capital is returned: "y" becomes "Y".
      if (text.size() != 1) error = QStringLiteral("\"%1\" is not a one-letter flag").arg(text);
      return text.toUpper();
    case ColumnType::Text:
    case ColumnType::Memo:
      if (field.size() > velcor::tables::kServerTextLength)
        error = QStringLiteral("a text of %1 characters, more than the %2 a column holds")
                    .arg(field.size())
                    .arg(velcor::tables::kServerTextLength);
      // A cable id is a library key: longer, it would match no cable.
      else if (column.name == QLatin1String("IDCAB") && text.size() > column.width)
        error = QStringLiteral("the cable id \"%1\" is longer than the library's %2 characters").arg(text).arg(column.width);
      return field;
  }
  return field;
}

}  // namespace

// Each entry gives the table, its part, whether the file is required, the columns required, those
// refused, and the key. Key columns must also be among the required ones: a key column missing
// from the header would read as empty and drop every row. Names are in the catalogue's server
// spelling, since they are compared with it exactly.
const std::vector<ImportFileKind>& ImportFileKinds() {
  using P = ImportPart;
  // Static, so references and the `kind` pointer of a table read with an entry stay valid. The key
  // decides what counts as a duplicate: NETWORK_BOROUGH is keyed by NETWORKID alone, so a second
  // borough for the same network is refused.
  static const std::vector<ImportFileKind> kinds = {
      {"BOROUGH_NAME", P::InputData, true, {"BOROUGH", "NAME"}, {}, {"BOROUGH"}},
      {"NETWORK_NAME", P::InputData, true, {"NETWORKID", "NAME"}, {}, {"NETWORKID"}},
      {"NETWORK_BOROUGH", P::InputData, true, {"NETWORKID", "BOROUGH"}, {}, {"NETWORKID"}},
      {"FEEDER_LOCATION", P::InputData, true, {"FEEDERID", "NETWORKID"}, {}, {"FEEDERID"}},
      {"SECTION", P::InputData, true, {"SECTIONID", "FROMID", "TOID"}, {}, {"SECTIONID"}},
      // The maintenance flags are the program's.
      {"SECTION_INT", P::InputData, true, {"SECTIONID", "IDSTUDY", "EXECUNO"}, {"MAINTENANCE"}, {"SECTIONID"}},
      {"SECTION_LOCATION", P::InputData, true, {"IDSTUDY", "EXECUNO", "FEEDERID"}, {}, {"IDSTUDY", "EXECUNO", "FEEDERID"}},
      {"CONTINGENCY", P::InputData, true, {"CONTINGENCYID", "NETWORKID", "CONTINGENCYTAG"}, {}, {"CONTINGENCYID"}},
      // Each section's installation and cables, from which its study case is made.
      {"STUDYHED", P::InputData, true, {"IDSTUDY", "EXECUNO"}, {"USERID", "ALTERED_ON"}, {"IDSTUDY", "EXECUNO"}},
      {"CABLES_INST", P::InputData, true, {"IDSTUDY", "EXECUNO", "CABINDEX", "CIRCUIT", "IDCAB"}, {},
       {"IDSTUDY", "EXECUNO", "CABINDEX"}},
      {"CABLESEG", P::InputData, false, {"SECTIONID", "RECORDID", "NETWORKID", "SEGMENTID"}, {},
       {"SECTIONID", "RECORDID", "SEGMENTID"}},
      {"LOAD_ESTIMATES", P::InputData, false, {"CABLESPEC", "AMPS"}, {}, {"CABLESPEC"}},
      {"PRIMARYLF", P::LoadFlows, true, {"SECTIONID", "CONTINGENCYID", "FEEDERID", "LEGFROM", "LEGTO", "NETWORKID", "AMPS"},
       {}, {"SECTIONID", "CONTINGENCYID", "FEEDERID", "LEGFROM", "LEGTO"}},
      {"SECONDARYLF", P::LoadFlows, false, {"SECTIONID", "CONTINGENCYID", "SEGMENTID", "NETWORKID", "NBCABLE", "AMPS"},
       {}, {"SECTIONID", "CONTINGENCYID", "SEGMENTID", "NETWORKID"}},
  };
  return kinds;
}

// The name must match in letter case too. An unknown table is a mistake in the calling code, not
// in the user's files, so it throws instead of reporting a problem.
const ImportFileKind& ImportFileKindOf(const QString& table) {
  for (const ImportFileKind& kind : ImportFileKinds())
    if (kind.table == table) return kind;
  throw std::logic_error("no import file of that table");
}

QString ImportProblem::Text() const {
  QString where = file;
  if (line > 0) where += QStringLiteral(", line %1").arg(line);
  if (!column.isEmpty()) where += QStringLiteral(", column %1").arg(column);
  return where.isEmpty() ? text : where + QStringLiteral(": ") + text;
}

// An invalid value means either an empty field or a column the header does not name; callers
// cannot tell them apart here.
QVariant ImportTable::Value(const ImportRow& row, const QString& column) const {
  const qsizetype index = columns.indexOf(column);
  return index < 0 ? QVariant() : row.values.value(index);
}

ImportProblem ImportTable::Problem(const ImportRow& row, const QString& column, const QString& text) const {
  return ImportProblem{fileName, row.line, column, text};
}

ImportTable ReadImportTable(const QString& folder, const ImportFileKind& kind, QList<ImportProblem>& problems) {
  ImportTable table;
  table.kind = &kind;
  table.fileName = kind.table + QStringLiteral(".csv");
  const QString path = FindFile(folder, table.fileName);
  // An absent optional file is no problem: it counts as complete with no rows, and `present` tells
  // it from an empty file.
  if (path.isEmpty()) {
    if (kind.required) problems << ImportProblem{table.fileName, 0, {}, QStringLiteral("the file is missing")};
    table.complete = !kind.required;
    return table;
  }
  // From here on problems give the name as it is spelt on disk.
  table.fileName = QFileInfo(path).fileName();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    problems << ImportProblem{table.fileName, 0, {}, QStringLiteral("the file cannot be read: ") + file.errorString()};
    return table;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(file.readAll());
  if (utf8.hasError()) {
    problems << ImportProblem{table.fileName, 0, {}, QStringLiteral("the file is not UTF-8 text")};
    return table;
  }
  table.present = true;

  QList<CsvProblem> csvProblems;
  const CsvFile csv = ParseCsv(text, csvProblems);
  // Parsing faults do not end the read: the header and the rows that were parsed are still
  // checked, so the user gets the faults together.
  for (const CsvProblem& problem : csvProblems)
    problems << ImportProblem{table.fileName, problem.place.line,
                              problem.place.field > 0 ? QStringLiteral("%1").arg(problem.place.field) : QString(),
                              problem.text};

  // The header.
  const TableCatalogue& catalogue = ServerCatalogue(kind.table);
  // Runs parallel to table.columns and to each record's fields, so one index serves all three.
  QList<const Column*> columns;
  bool headerSound = true;
  // Notes the fault and lets the loop go on, so that one read lists every bad header field; fields
  // are counted from 1.
  const auto headerProblem = [&](int field, const QString& message) {
    problems << ImportProblem{table.fileName, 1, QStringLiteral("%1").arg(field), message};
    headerSound = false;
  };
  // One known name is enough to take the line as a header; the others are then reported singly.
  const bool namesAColumn = std::any_of(csv.header.begin(), csv.header.end(),
                                       [&](const QString& name) { return ServerColumn(catalogue, name) != nullptr; });
  if (!namesAColumn) {
    // Data in the first line: one fault, not one per field.
    problems << ImportProblem{table.fileName, 1, {}, QStringLiteral("the header line naming the columns is missing")};
    return table;
  }
  for (qsizetype i = 0; i < csv.header.size(); ++i) {
    const QString& name = csv.header.at(i);
    const int field = static_cast<int>(i) + 1;
    const Column* column = ServerColumn(catalogue, name);
    if (!column) {
      headerProblem(field, QStringLiteral("\"%1\" is no column of %2").arg(name, kind.table));
    } else if (kind.refusedColumns.contains(column->ServerName())) {
      headerProblem(field, QStringLiteral("%1 is not imported: the %2").arg(column->ServerName(),
                                                                            kind.table == QLatin1String("SECTION_INT")
                                                                                ? QStringLiteral("program sets it")
                                                                                : QStringLiteral("import writes it")));
    } else if (table.columns.contains(column->ServerName())) {
      headerProblem(field, QStringLiteral("%1 is named twice").arg(column->ServerName()));
    }
    // An unknown name is added too, as a null pointer, to keep the positions aligned. The null is
    // not followed, because the header is then unsound and the read ends before the rows.
    columns << column;
    table.columns << (column ? column->ServerName() : name.toUpper());
  }
  // An unknown or misspelt name can thus bring two problems: one for the field, one for the
  // required column it leaves missing.
  for (const QString& required : kind.requiredColumns)
    if (!table.columns.contains(required)) {
      problems << ImportProblem{table.fileName, 1, {}, QStringLiteral("the header lacks the column %1").arg(required)};
      headerSound = false;
    }
  if (!headerSound) return table;

  // The rows.
  table.complete = csvProblems.isEmpty();
  QHash<QString, int> keys;  // key text -> line of its first row
  for (const CsvRecord& record : csv.records) {
    ImportRow row;
    row.line = record.line;
    bool sound = true;
    // Goes through all the fields even after a fault, so each bad one is reported. The value is
    // added regardless, which keeps row.values in step with the columns.
    for (qsizetype i = 0; i < columns.size(); ++i) {
      QString error;
      const QVariant value = TypedValue(*columns.at(i), record.fields.at(i), error);
      if (!error.isEmpty()) {
        problems << ImportProblem{table.fileName, record.line, table.columns.at(i), error};
        sound = false;
      }
      row.values << value;
    }
    // Dropped before the key check, so its key is not remembered: a later sound row with the same
    // key is still taken.
    if (!sound) {
      table.complete = false;
      continue;
    }
    QStringList key;
    for (const QString& column : kind.key) {
      // Keys are compared by their typed values, trimmed: "01" and "1" are the same key in an
      // integer column, and "A1 " equals "A1" in a text column.
      const QVariant value = table.Value(row, column);
      if (!value.isValid() || value.toString().trimmed().isEmpty()) {
        problems << table.Problem(row, column, QStringLiteral("the key column is empty"));
        sound = false;
      }
      key << value.toString().trimmed();
    }
    if (!sound) {
      table.complete = false;
      continue;
    }
    // The separator is a control character not expected in data; without it the keys "1", "23" and
    // "12", "3" would both read "123".
    const QString keyText = key.join(QLatin1Char('\x1f'));
    // The first row with a key is kept and later ones are dropped, each naming the line of the
    // first.
    if (keys.contains(keyText)) {
      problems << table.Problem(row, kind.key.first(),
                                QStringLiteral("%1 %2 is given twice (first at line %3)")
                                    .arg(kind.key.join(QLatin1Char('/')), key.join(QLatin1Char('/')))
                                    .arg(keys.value(keyText)));
      table.complete = false;
      continue;
    }
    keys.insert(keyText, row.line);
    table.rows << row;
  }
  // May hold sound rows although others were dropped; `complete` tells whether the rows are all
  // there.
  return table;
}

}  // namespace netsolver

/*
 * Parses CSV text in two passes. The first walks the characters once and cuts them into raw
 * records, tracking quotes and line numbers; the second takes the first non-blank record as the
 * header, drops broken records and checks the field counts of the rest. Both passes append to the
 * caller's problem list, whose new entries are then put in line order.
 */
#include "csv_file.h"

#include <algorithm>

namespace netsolver {
namespace {

// One record as read, before it is checked against the header.
struct RawRecord {
  int line = 0;
  QStringList fields;
  bool blank = true;
  bool broken = false;
};

}  // namespace

CsvFile ParseCsv(const QString& text, QList<CsvProblem>& problems) {
  // Marks where this call's problems begin, so the final sort leaves the caller's earlier entries
  // in place.
  const qsizetype problemsBefore = problems.size();
  QList<RawRecord> raw;
  RawRecord record;
  QString field;
  bool quoted = false;      // inside a quoted field
  bool wasQuoted = false;   // the current field began with a quote
  bool afterQuote = false;  // a quoted field's closing quote was read
  int line = 1;
  record.line = 1;
  // Quoted text is kept as read, spaces included, while unquoted text is trimmed; an empty quoted
  // field still makes its record non-blank.
  const auto endField = [&] {
    record.fields << (wasQuoted ? field : field.trimmed());
    if (!field.trimmed().isEmpty() || wasQuoted) record.blank = false;
    field.clear();
    wasQuoted = false;
    afterQuote = false;
  };
  const auto endRecord = [&] {
    endField();
    raw << record;
    record = RawRecord{};
    record.line = line;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (quoted) {
      if (c == u'"') {
        // A doubled quote stands for one: "a""b" reads as a"b.
        if (i + 1 < text.size() && text.at(i + 1) == u'"') {
          field += u'"';
          ++i;
        } else {
          quoted = false;
          afterQuote = true;
        }
      } else {
        if (c == u'\n') ++line;
        // A CR LF inside a field is kept as the line break it stands for.
        if (!(c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')) field += c;
      }
      continue;
    }
    if (c == u',') {
      endField();
    } else if (c == u'\n' || c == u'\r') {
      if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
      // Counted before endRecord, which stamps the next record with this number.
      ++line;
      endRecord();
    } else if (c == u'"' && field.trimmed().isEmpty() && !afterQuote) {
      quoted = true;
      wasQuoted = true;
      // Drops the spaces that stood before the opening quote.
      field.clear();
    } else if (afterQuote) {
      if (!c.isSpace() && !record.broken) {
        problems << CsvProblem{{record.line, static_cast<int>(record.fields.size()) + 1},
                               QStringLiteral("text follows the closing quote of a quoted field")};
        record.broken = true;
      }
    } else {
      if (c == u'"' && !record.broken) {
        problems << CsvProblem{{record.line, static_cast<int>(record.fields.size()) + 1},
                               QStringLiteral("a quote inside a field that does not begin with one")};
        record.broken = true;
      }
      field += c;
    }
  }
  if (quoted) {
    problems << CsvProblem{{record.line, static_cast<int>(record.fields.size()) + 1},
                           QStringLiteral("a quoted field is not closed before the end of the file")};
    record.broken = true;
  }
  // Takes in a last line without a line break; after a final break nothing is pending and no empty
  // record is added.
  if (!field.isEmpty() || wasQuoted || !record.fields.isEmpty()) endRecord();

  CsvFile file;
  bool header = true;
  for (const RawRecord& r : raw) {
    // A line holding only commas counts as blank too.
    if (r.blank && !r.broken) continue;
    // Tested before the broken check below, so a damaged header still serves as the header and no
    // data record takes its place.
    if (header) {
      header = false;
      for (const QString& name : r.fields) file.header << name.trimmed();
      continue;
    }
    if (r.broken) continue;
    if (r.fields.size() != file.header.size()) {
      problems << CsvProblem{{r.line, 0}, QStringLiteral("%1 field(s) where the header names %2")
                                              .arg(r.fields.size())
                                              .arg(file.header.size())};
      continue;
    }
    file.records << CsvRecord{r.line, r.fields};
  }
  // In the order of the file, whichever reading found them.
  std::stable_sort(problems.begin() + problemsBefore, problems.end(), [](const CsvProblem& a, const CsvProblem& b) {
    return a.place.line < b.place.line;
  });
  return file;
}

}  // namespace netsolver

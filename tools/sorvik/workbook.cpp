/*
 * Turns sheets of cells into the bytes of an .xlsx package, and reads the numbers of report texts.
 * WorkbookBytes goes over the sheets once to build the content types, the sheet list and the
 * relationships, then gives these and the XML of each sheet to a ZipWriter. A sheet's position
 * plus one serves as its file number, sheetId and relationship id, so the places that use it must
 * change together. Texts pass through Escape and numbers through NumberText on their way into the
 * XML.
 */
#include "tools/sorvik/workbook.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "tools/sorvik/zip_writer.h"

namespace sorvik {

namespace {

// Serves both element text and attribute values, hence the quote. Bytes from 0x80 up pass
// unchanged, so the text must already be UTF-8, as the XML declares. Line breaks are dropped with
// the other control characters: "a\nb" becomes "ab".
std::string Escape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default:
        // Control characters have no place in the package's XML.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

// Letters count without a zero digit, so one is subtracted at each step: column 0 gives A, 25
// gives Z, and 26 starts with n = 27, which yields A, then n = 1 and another A, so AA.
std::string ColumnName(std::size_t column) {
  std::string name;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
  return name;
}

// Shortest text that reads back as the same double, whatever the locale.
std::string NumberText(double value) {
  // The shortest form of a double needs at most 24 characters, so the conversion cannot run out of
  // room and its error code is not looked at.
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string SheetXml(const Sheet& sheet) {
  std::size_t columns = 0;
  for (const auto& row : sheet.rows) columns = std::max(columns, row.size());
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";
  // The format wants at least one col inside cols, so a sheet without cells leaves the element
  // out; when present it must precede sheetData.
  if (columns > 0) {
    xml += "<cols>";
    for (std::size_t c = 0; c < columns; ++c) {
      // Only texts set the width, counted in bytes. A column of numbers gets 8 + 2 = 10, a 48-byte
      // label gets 50, and anything longer than 58 stops at 60.
      std::size_t widest = 8;
      for (const auto& row : sheet.rows)
        if (c < row.size() && !row[c].isNumber) widest = std::max(widest, row[c].text.size());
      const std::string n = std::to_string(c + 1);
      xml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" + std::to_string(std::min<std::size_t>(widest + 2, 60)) +
             "\" customWidth=\"1\"/>";
    }
    xml += "</cols>";
  }
  xml += "<sheetData>";
  for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
    const std::string rowNumber = std::to_string(r + 1);
    xml += "<row r=\"" + rowNumber + "\">";
    for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
      const Cell& cell = sheet.rows[r][c];
      const std::string ref = ColumnName(c) + rowNumber;
      // A NaN or infinity has no form in a v element and falls through to the text branch, where
      // Cell::Number has left the text empty, so no cell is written. Gaps do no harm because each
      // cell names its own reference.
      if (cell.isNumber && std::isfinite(cell.value))
        xml += "<c r=\"" + ref + "\"><v>" + NumberText(cell.value) + "</v></c>";
      else if (!cell.text.empty())
        xml += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + Escape(cell.text) + "</t></is></c>";
    }
    xml += "</row>";
  }
  return xml + "</sheetData></worksheet>\n";
}

}  // namespace

// Leaves value untouched whenever it returns false.
bool ReadNumber(const std::string& text, double& value) {
  std::string t = text;
  // For a text of blanks only, the search gives npos and this erases everything, which the empty
  // check then refuses.
  t.erase(0, t.find_first_not_of(' '));
  t.erase(t.find_last_not_of(' ') + 1);
  if (t.empty()) return false;
  // The engines write "-.5" and "+1.0E+01"; from_chars wants a digit first.
  bool negative = false;
  if (t[0] == '+' || t[0] == '-') {
    negative = t[0] == '-';
    t.erase(0, 1);
  }
  // "-.5" has lost its sign by now, becomes "0.5" here and is returned as -0.5.
  if (!t.empty() && t[0] == '.') t.insert(0, "0");
  // Also keeps out "inf" and "nan", which from_chars would accept, and a second sign as in "--5".
  if (t.empty() || !std::isdigit(static_cast<unsigned char>(t[0]))) return false;
  double read = 0.0;
  const auto result = std::from_chars(t.data(), t.data() + t.size(), read);
  // The number must take up the whole text: "0.16135 + j 0.10500" is refused, as is a value
  // outside the range of a double.
  if (result.ec != std::errc() || result.ptr != t.data() + t.size()) return false;
  value = negative ? -read : read;
  return true;
}

std::string WorkbookBytes(const std::vector<Sheet>& sheets) {
  std::string types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>";
  std::string workbook =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>";
  std::string relations =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  ZipWriter zip;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    workbook += "<sheet name=\"" + Escape(sheets[i].name) + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
    relations += "<Relationship Id=\"rId" + n +
                 "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                 "Target=\"worksheets/sheet" + n + ".xml\"/>";
  }
  zip.Add("[Content_Types].xml", types + "</Types>\n");
  // The package's entry point: a reader follows this relationship to xl/workbook.xml, and from
  // there the rId numbers to the sheets, whose targets are relative to xl/.
  zip.Add("_rels/.rels",
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
          "<Relationship Id=\"rId1\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
          "Target=\"xl/workbook.xml\"/></Relationships>\n");
  zip.Add("xl/workbook.xml", workbook + "</sheets></workbook>\n");
  zip.Add("xl/_rels/workbook.xml.rels", relations + "</Relationships>\n");
  // Numbers the files exactly as the loop above announced them; a mismatch would leave a
  // relationship pointing at nothing.
  for (std::size_t i = 0; i < sheets.size(); ++i)
    zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", SheetXml(sheets[i]));
  return zip.Bytes();
}

}  // namespace sorvik

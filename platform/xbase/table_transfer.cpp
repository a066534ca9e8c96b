// Copying a table out and appending into it from other tables and from text files.

#include <fcntl.h>
#include <unistd.h>

#include "platform/os/error.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/xbase/field_codec.h"
#include "platform/xbase/memo_file.h"
#include "platform/xbase/shared_update.h"
#include "platform/xbase/table.h"
#include "platform/xbase/table_files.h"
#include "platform/xbase/xbase_error.h"

namespace platform::xbase {

namespace {

// Strips spaces only, not tabs. The result is a view into the caller's text and must not outlive
// it.
std::string_view TrimmedField(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// A text value of an imported line in a field's bytes; a date that does not read stays blank.
std::string TextIntoField(std::string_view text, const FieldDef& field) {
  // An imported line never fills a memo field; it stays blank whatever the value.
  if (field.type == 'M') return BlankField(field);
  if (field.type == 'D') {
    auto date = ParseDate(text);
    return date ? *date : BlankField(field);
  }
  return EncodeText(text, field);
}

// Comma-separated values of a delimited line; double quotes group and are removed.
std::vector<std::string> SplitDelimited(std::string_view line) {
  // One empty value to start with, so an empty line gives one value and a trailing comma a last
  // empty one. The line "A,B",7 gives A,B and 7.
  std::vector<std::string> parts(1);
  bool quoted = false;
  for (char c : line) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && !quoted)
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Gives one value per field, cut by the field lengths: with lengths 3 and 5, "ABC12" gives "ABC"
// and "12". Fields past the line's end get empty values.
std::vector<std::string> SplitFixedWidth(std::string_view line, const std::vector<FieldDef>& fields) {
  std::vector<std::string> parts;
  std::size_t at = 0;
  for (const auto& field : fields) {
    parts.emplace_back(at < line.size() ? line.substr(at, static_cast<std::size_t>(field.length)) : std::string_view());
    at += static_cast<std::size_t>(field.length);
  }
  return parts;
}

std::vector<std::string_view> Lines(std::string_view text) {
  // Text ends at the first 0x1A, the DOS end-of-file mark; nothing after it is imported.
  auto end = text.find('\x1A');
  if (end != std::string_view::npos) text = text.substr(0, end);
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto newline = text.find('\n');
    // Without a newline this takes the rest, so an unterminated last line counts. "A\r\n\r\nB\n"
    // gives A, an empty line and B, with no fourth line.
    auto line = text.substr(0, newline);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (newline == std::string_view::npos) break;
    text.remove_prefix(newline + 1);
  }
  return lines;
}

}  // namespace

void Table::CopyStructure(const std::string& path) const {
  RequireOpen();
  Create(path, layout_.Fields());
}

void Table::CopyTo(const std::string& path) {
  RequireOpen();
  // The copy is made from the files, not from memory, so this comes first.
  Flush();
  SharedUpdate lock(*this, false);  // no other program writes while the files are copied
  if (!os::CopyFile(path_, path, false))
    throw XBaseError("Cannot copy " + path_ + " to " + path + " (error " + std::to_string(os::LastError()) + ")");
  if (memo_ && memo_->IsOpen() && !os::CopyFile(MemoPathOf(path_), MemoPathOf(os::NativePath(path)), false))
    throw XBaseError("Cannot copy the memo file of " + path_ + " (error " + std::to_string(os::LastError()) + ")");
}

// Takes a whole record image, deletion flag in byte 0. It replaces the buffer of the record
// AppendBlank has just added, and dirty_ is set by hand because no field setter runs.
void Table::AppendFilled(const std::string& record) {
  AppendBlank();
  buffer_ = record;
  dirty_ = true;
  Post();
}

std::string Table::ConvertField(const Table& source, const std::string& sourceRecord, int sourceIndex,
                                int targetIndex) {
  const auto& from = source.layout_.Field(sourceIndex);
  const auto& to = layout_.Field(targetIndex);
  auto raw = source.layout_.Raw(sourceRecord, sourceIndex);
  // A memo field holds a block number of its own table's memo file, so its bytes mean nothing in
  // another table. The text itself is carried over, and this test must stay ahead of the
  // equal-fields shortcut below.
  if (from.type == 'M' || to.type == 'M') {
    std::string text = from.type == 'M' ? source.MemoText(from, raw) : std::string(TrimmedField(raw));
    if (to.type != 'M') return EncodeText(text, to);
    return MemoFieldBytes(to, text);
  }
  if (from.type == to.type && from.length == to.length && from.decimals == to.decimals) return std::string(raw);
  Value value = DecodeField(raw, from);
  switch (value.kind) {
    case Value::Kind::Number:
      // A character field gets the digits as the source wrote them, so "  12.50" becomes "12.50";
      // other targets are encoded from the decoded number.
      return to.type == 'C' ? EncodeText(TrimmedField(raw), to) : EncodeNumber(value.number, to);
    case Value::Kind::Logical:
      return EncodeLogical(value.logical, to);
    default:
      // Leading spaces are kept for a character target only.
      return TextIntoField(to.type == 'C' ? std::string_view(raw) : TrimmedField(raw), to);
  }
}

std::uint32_t Table::AppendFrom(const std::string& path, std::string_view condition) {
  RequireWritable();
  PostPending();
  Table source;
  source.Open(path, OpenMode::Shared, true);
  std::optional<Expression> filter;
  // Compiled against the source's fields, so it tests source records before conversion. A blank
  // condition leaves the filter unset and takes them all.
  if (!TrimmedField(condition).empty()) filter = CompileCondition(condition, source.layout_);
  std::vector<std::pair<int, int>> matches;  // (source field, our field)
  for (int i = 0; i < layout_.FieldCount(); ++i) {
    // Fields pair by name, not position: source fields NAME, AGE into AGE, CITY give the single
    // pair (1, 0). CITY stays blank and NAME is dropped.
    int from = source.layout_.Find(layout_.Field(i).name);
    if (from >= 0) matches.emplace_back(from, i);
  }
  std::uint32_t appended = 0;
  for (std::uint32_t recno = 1; recno <= source.recordCount_; ++recno) {
    std::string from = source.ReadRecord(recno);
    // This table's own hideDeleted_ decides, not the source's.
    if (hideDeleted_ && from[0] == '*') continue;
    if (filter && !filter->Test(from)) continue;
    std::string record = layout_.BlankRecord();
    // When deleted records are not skipped, they arrive still marked as deleted.
    record[0] = from[0];
    // Each converted value must be exactly as long as its target field, or the fields after it
    // would shift.
    for (auto [sourceIndex, targetIndex] : matches)
      record.replace(static_cast<std::size_t>(layout_.Offset(targetIndex)),
                     static_cast<std::size_t>(layout_.Field(targetIndex).length),
                     ConvertField(source, from, sourceIndex, targetIndex));
    AppendFilled(record);
    ++appended;
  }
  return appended;
}

std::uint32_t Table::AppendFromText(const std::string& path, TextFormat format, std::string_view condition) {
  RequireWritable();
  PostPending();
  std::string native = os::NativePath(path);
  int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw XBaseError("File not found: " + native);
  // Closes the file on every way out, also when a read or an append throws.
  FileDescriptor guard(fd);
  std::string text;
  // The length read so far is the next offset; the empty chunk at the end of the file stops the
  // loop.
  for (std::string chunk; !(chunk = ReadAt(fd, 1 << 16, static_cast<off_t>(text.size()))).empty();) text += chunk;
  std::optional<Expression> filter;
  if (!TrimmedField(condition).empty()) filter = CompileCondition(condition, layout_);

  std::uint32_t appended = 0;
  // The lines are views into text, which must stay unchanged during the loop.
  for (auto line : Lines(text)) {
    auto values = format == TextFormat::Delimited ? SplitDelimited(line) : SplitFixedWidth(line, layout_.Fields());
    std::string record = layout_.BlankRecord();
    // Values fill the fields by position. Missing ones leave blanks, and surplus ones are ignored.
    for (int i = 0; i < layout_.FieldCount() && i < static_cast<int>(values.size()); ++i)
      record.replace(static_cast<std::size_t>(layout_.Offset(i)), static_cast<std::size_t>(layout_.Field(i).length),
                     TextIntoField(values[static_cast<std::size_t>(i)], layout_.Field(i)));
    // Tests the record as built for this table, after conversion, whereas AppendFrom tests the
    // source's record.
    if (filter && !filter->Test(record)) continue;
    AppendFilled(record);
    ++appended;
  }
  return appended;
}

}  // namespace platform::xbase

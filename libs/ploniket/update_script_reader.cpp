// The update script read for one folder: lines newer than the folder's
// version, expanded over the files they name, merged by table and field.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "libs/ploniket/modif_db.h"
#include "libs/ploniket/script_file.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/xbase/field.h"
#include "platform/xbase/table.h"
#include "platform/xbase/xbase_error.h"

namespace ploniket {
namespace {

// The fields of a line, as far as they could be read.
struct ScriptLine {
  std::string table, version, field, newName, type;
  int length = 0, decimals = 0;
  std::string operation;
  int position = 0;
  std::string defaultValue;
  int count = 0;
};

// An integer field as the line's reader takes it: an optional sign and digits.
bool ReadInteger(const std::string& text, int& value) {
  std::size_t at = text[0] == '+' || text[0] == '-' ? 1 : 0;
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return false;
  value = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
  return true;
}

// Commas are separators like blanks; runs of them make one separator.
ScriptLine SplitLine(std::string text) {
  std::replace(text.begin(), text.end(), ',', ' ');
  std::vector<std::string> words;
  std::size_t at = 0;
  while (words.size() < 10) {
    at = text.find_first_not_of(" \t", at);
    if (at == std::string::npos) break;
    const std::size_t end = text.find_first_of(" \t", at);
    words.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  ScriptLine line;
  std::string* const texts[] = {&line.table, &line.version, &line.field, &line.newName, &line.type};
  const std::size_t textWidths[] = {99, 14, 79, 79, 19};
  for (const std::string& word : words) {
    const int index = line.count;
    if (index < 5) {
      *texts[index] = word.substr(0, textWidths[index]);
    } else if (index == 5 || index == 6 || index == 8) {
      int& number = index == 5 ? line.length : index == 6 ? line.decimals : line.position;
      if (!ReadInteger(word, number)) break;
    } else if (index == 7) {
      line.operation = word.substr(0, 4);
    } else {
      line.defaultValue = word.substr(0, 79);
    }
    ++line.count;
  }
  return line;
}

// One double quote at the start and one at the end go.
void Unquote(std::string& field) {
  if (!field.empty() && field.front() == '"') field.erase(0, 1);
  if (!field.empty() && field.back() == '"') field.pop_back();
}

char AccessTypeLetter(const std::string& typeName) {
  const std::string name = UpperCase(typeName);
  static const struct {
    const char* name;
    char letter;
  } kTypes[] = {{"BOOLEAN", 'L'}, {"BYTE", 'B'},       {"INTEGER", 'I'}, {"LONG", 'N'},
                {"CURRENCY", 'R'}, {"SINGLE", 'S'},     {"DOUBLE", 'D'},  {"DATE", 'T'},
                {"TEXT", 'C'},     {"LONGBINARY", 'Y'}, {"MEMO", 'M'},    {"GUID", 'G'}};
  for (const auto& type : kTypes)
    if (name == type.name) return type.letter;
  return ' ';
}

bool HasWildcard(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

// A "+N" line for a missing file creates the table with that one field.
void CreateTableOfOneField(const std::string& path, const ModifDb& field) {
  // A name with wildcards names no file that could be created.
  if (HasWildcard(platform::os::FileNamePart(path)) || platform::os::PathExists(path)) return;
  const std::string name = UpperCase(field.fieldName.substr(0, 10));
  try {
    platform::xbase::Table::Create(path, {platform::xbase::FieldDef{name, field.type, field.length, field.decimals}});
  } catch (const platform::xbase::XBaseError&) {
    // Not reported: the line then names no file and adds nothing.
  }
}

}  // namespace

int ModifDbList::readUpdateFile(ScriptFile& script, const std::string& folder, float currentVersion) {
  entries_.clear();
  char current[32];
  std::snprintf(current, sizeof current, "%g", static_cast<double>(currentVersion));
  const std::string folderPath = WithSeparator(folder);

  for (;;) {
    const std::string text = script.readLine();
    if (text.empty() || text.front() == '[') break;
    ScriptLine line = SplitLine(text);
    Unquote(line.table);
    Unquote(line.type);
    if (!line.table.empty() && line.table.front() == ';') continue;  // a comment
    for (std::string* field : {&line.version, &line.field, &line.newName, &line.operation, &line.defaultValue})
      Unquote(*field);
    if (line.count < 6 || std::strcmp(line.version.c_str(), current) <= 0) continue;

    const std::size_t semicolon = line.table.find(';');
    const bool access = semicolon != std::string::npos;
    const std::string path = folderPath + (access ? line.table.substr(0, semicolon) : line.table);
    char type = ' ';
    if (access) {
      type = AccessTypeLetter(line.type);
    } else if (!line.type.empty()) {
      type = line.type[0] == 'A' || line.type[0] == 'a' ? 'C' : line.type[0];
    }
    const bool sizedType = !access || type == 'C';

    ModifDb model;
    model.version = static_cast<float>(std::atof(line.version.c_str()));
    model.fieldName = line.field;
    model.newName = line.newName;
    model.type = type;
    model.length = sizedType ? line.length : 0;
    model.decimals = sizedType ? line.decimals : 0;
    model.operation = line.operation.empty() ? ' ' : line.operation[0];
    model.position = line.position;
    model.defaultValue = line.defaultValue;

    if (!access && (line.operation == "+N" || line.operation == "+n")) CreateTableOfOneField(path, model);

    for (const std::string& match : platform::os::FindFiles(path)) {
      auto entry = std::make_unique<ModifDb>(model);
      entry->name = access ? match + ";" + line.table.substr(semicolon + 1) : match;
      keep(std::move(entry), !line.operation.empty(), !line.defaultValue.empty());
    }
  }
  byTableAndField_.clear();
  return entries_.empty() ? 0 : 1;
}

}  // namespace ploniket

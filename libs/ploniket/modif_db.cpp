/*
 * Merges repeated table-and-field entries into one list and offers text helpers for paths, names
 * and keys. The list owns the entries, while the map holds plain pointers to them for lookup.
 */
#include "libs/ploniket/modif_db.h"

#include <cctype>

namespace ploniket {

ModifDbList::~ModifDbList() = default;

// A repeat changes the first entry in place and keeps its position. With an operation other than
// '+' it replaces only that; otherwise it brings new name, type, length and decimals, and the
// default only when given.
void ModifDbList::keep(std::unique_ptr<ModifDb> entry, bool hasOperation, bool hasDefault) {
  const std::string key = entry->name + entry->fieldName;
  const auto found = byTableAndField_.find(key);
  if (found == byTableAndField_.end()) {
    byTableAndField_.emplace(key, entry.get());
    entries_.push_back(std::move(entry));
    return;
  }
  ModifDb& earlier = *found->second;
  const bool takesStructure = !hasOperation || entry->operation == '+';
  if (hasOperation) earlier.operation = entry->operation;
  if (!takesStructure) return;
  earlier.newName = entry->newName;
  earlier.type = entry->type;
  earlier.length = entry->length;
  earlier.decimals = entry->decimals;
  if (hasDefault) earlier.defaultValue = entry->defaultValue;
}

std::string WithSeparator(const std::string& folder) {
  if (folder.empty()) return folder;  // never the root folder
  const char last = folder.back();
  // A trailing ':' stays, as a slash would turn a drive's current folder into its root.
  return last == '/' || last == '\\' || last == ':' ? folder : folder + '/';
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string WithoutOuterBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace ploniket

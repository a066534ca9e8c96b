/*
 * Loads a string by id from the resource module first and then from the platform's string table;
 * an empty entry counts as missing, and failure leaves the old value untouched.
 */
#include "libs/vessomir/toolbox_strings.h"

#include "libs/vessomir/class_library_resources.h"
#include "platform/ui/string_table.h"

namespace vessomir {

template <class Kind>
bool ToolboxString<Kind>::LoadString(UINT id) {
  if (const ResourceModule* module = AfxGetResourceHandle()) {
    if (const std::string* text = module->FindString(id); text && !text->empty()) {
      assign(*text);
      return true;
    }
  }
  const int number = static_cast<int>(id);
  if (!platform::ui::StringTable::Contains(number)) return false;
  std::string text = platform::ui::StringTable::Text(number).toStdString();
  if (text.empty()) return false;
  assign(std::move(text));
  return true;
}

// The template's body is visible only here, so each kind in use needs an instantiation.
template class ToolboxString<CStringKind>;
template class ToolboxString<RWCStringKind>;
template class ToolboxString<RWCollectableStringKind>;

}  // namespace vessomir

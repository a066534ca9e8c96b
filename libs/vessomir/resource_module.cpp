/*
 * Looks resources up by id or name in the maps of a module and reports a missing one as null, a
 * null icon or length 0. The string loaders all end in CopyText, which bounds the copy, and the
 * fallback loader chains the module's table and the main one by testing for length 0.
 */
#include "libs/vessomir/resource_module.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/string_table.h"

namespace vessomir {
namespace {

int CopyText(const std::string& text, char* buf, int room) {
  if (text.empty() || !buf || room < 1) return 0;
  // One byte is held back for the NUL: "abcdef" with a room of 5 copies "abcd" and returns 4.
  const int count = std::min(static_cast<int>(text.size()), room - 1);
  std::memcpy(buf, text.data(), static_cast<std::size_t>(count));
  buf[count] = '\0';
  return count;
}

}  // namespace

const std::string* ResourceModule::FindString(unsigned id) const {
  const auto found = strings_.find(id);
  return found == strings_.end() ? nullptr : &found->second;
}

int LoadModuleString(const ResourceModule* module, unsigned id, char* buf, int room) {
  if (!module) return 0;
  const std::string* text = module->FindString(id);
  return text ? CopyText(*text, buf, room) : 0;
}

int LoadMainModuleString(unsigned id, char* buf, int room) {
  const int number = static_cast<int>(id);
  if (!platform::ui::StringTable::Contains(number)) return 0;
  return CopyText(platform::ui::StringTable::Text(number).toStdString(), buf, room);
}

int LoadStringWithFallback(const ResourceModule* module, unsigned id, char* buf, int room) {
  const int length = LoadModuleString(module, id, buf, room);
  // An empty text also has length 0, so it falls through to the main module just as a missing one
  // does.
  return length > 0 ? length : LoadMainModuleString(id, buf, room);
}

QMenu* ResourceModule::LoadMenu(unsigned id) const {
  const auto found = menus_.find(id);
  // The stored factory runs on each call, so two loads of one id are two separate builds.
  return found == menus_.end() ? nullptr : found->second();
}

QMenu* ResourceModule::LoadMenu(const std::string& name) const {
  const auto found = namedMenus_.find(name);
  return found == namedMenus_.end() ? nullptr : found->second();
}

const ResourceModule::AcceleratorTable* ResourceModule::LoadAccelerators(unsigned id) const {
  const auto found = accelerators_.find(id);
  return found == accelerators_.end() ? nullptr : &found->second;
}

QIcon ResourceModule::LoadIcon(unsigned id) const {
  const auto found = icons_.find(id);
  return found == icons_.end() ? QIcon() : found->second;
}

}  // namespace vessomir

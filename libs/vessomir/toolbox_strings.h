#pragma once
// The 8-bit string classes of the toolbox's exported interface: CString,
// RWCString and RWCollectableString are one implementation over std::string
// (as the message service keeps its texts) under three distinct types, so
// that an overload per string type stays an overload. The interface's typed
// array and map are standard containers.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vessomir {

using UINT = unsigned;

template <class Kind>
class ToolboxString : public std::string {
 public:
  ToolboxString() = default;
  ToolboxString(const char* text) : std::string(text ? text : "") {}
  ToolboxString(std::string text) : std::string(std::move(text)) {}

  int GetLength() const { return static_cast<int>(size()); }
  bool IsEmpty() const { return empty(); }
  // Text `id` of the class library's resource module, else of the main
  // module; false (the string unchanged) when neither has a non-empty text.
  bool LoadString(UINT id);
};

struct CStringKind;
struct RWCStringKind;
struct RWCollectableStringKind;
using CString = ToolboxString<CStringKind>;
using RWCString = ToolboxString<RWCStringKind>;
using RWCollectableString = ToolboxString<RWCollectableStringKind>;

extern template class ToolboxString<CStringKind>;
extern template class ToolboxString<RWCStringKind>;
extern template class ToolboxString<RWCollectableStringKind>;

// The typed array (elements by value) and the map of the interface.
template <class Type, class ArgType>
using CArray = std::vector<Type>;
template <class Key, class ArgKey, class Value, class ArgValue>
using CMap = std::unordered_map<Key, Value>;

}  // namespace vessomir

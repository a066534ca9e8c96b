#pragma once
// Named values bound to a statement: whole numbers as integers (a command's
// id 64 bits wide), the rest as text.

#include <QtCore/QVariant>
#include <initializer_list>
#include <utility>

#include "platform/sql/parameter_list.h"

namespace netsolver {

inline platform::sql::ParameterList Bound(std::initializer_list<std::pair<const char*, QVariant>> values) {
  using platform::sql::ParameterType;
  platform::sql::ParameterList list;
  for (const auto& [name, value] : values) {
    const ParameterType type = value.typeId() == QMetaType::Int        ? ParameterType::Integer
                               : value.typeId() == QMetaType::LongLong ? ParameterType::Integer64
                                                                       : ParameterType::Text;
    list.Add(QString::fromLatin1(name), type, 0, value);
  }
  return list;
}

}  // namespace netsolver

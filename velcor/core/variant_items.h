#pragma once
// Items of the variant arrays that records travel in. An unassigned item
// counts as 0 (or empty text); an item that does not convert, or an index
// beyond the caller's array, is the variant error the caller sees.

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantList>
#include <stdexcept>

namespace velcor::core {

class VariantError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The item at `index`; VariantError when the array is shorter.
const QVariant& ItemAt(const QVariantList& items, int index);
QVariant& ItemAt(QVariantList& items, int index);
// Throws VariantError unless the array has at least `count` items.
void RequireItems(const QVariantList& items, int count);

int ItemAsInteger(const QVariant& item);
double ItemAsFloat(const QVariant& item);
QString ItemAsText(const QVariant& item);

}  // namespace velcor::core

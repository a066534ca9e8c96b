#pragma once
// Copies into the caller's fixed buffers without ever writing past them.

#include <QByteArray>
#include <cstddef>

namespace dormikal {

// Writes the text and its terminator, cut to size - 1 bytes at a whole UTF-8 character.
void CopyToBuffer(char* buffer, std::size_t size, const QByteArray& text);

// Like CopyToBuffer for a "|"-separated list: a list that does not fit ends at its last whole item.
void CopyListToBuffer(char* buffer, std::size_t size, const QByteArray& list);

}  // namespace dormikal

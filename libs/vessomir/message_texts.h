#pragma once
// The two class-wide text buffers of the message service: the loaded text
// (a string-table entry of at most 511 bytes) and the composed text (after
// printf formatting, cut at 511 bytes).

#include <cstdarg>

#include "libs/vessomir/resource_module.h"

namespace vessomir {

constexpr int kMessageTextRoom = 512;

// Loads text `id` from `module`, else from the main module, into the loaded
// text; its length, 0 when neither has it.
int LoadMessageText(const ResourceModule* module, unsigned short id);
const char* LoadedMessageText();

// Formats `format` with `args` into the composed text, cut at the buffer.
const char* ComposeMessageText(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
const char* ComposedMessageText();

// printf into `buf` of `room` bytes with "." numbers, cut at the buffer; an
// encoding error leaves the empty text.
void ComposeInto(char* buf, int room, const char* format, va_list args) __attribute__((format(printf, 3, 0)));

// Copies `text` into `buf` cut to `len` - 1 bytes and a NUL (nothing for `len` < 1).
void CopyCut(const char* text, char* buf, int len);

}  // namespace vessomir

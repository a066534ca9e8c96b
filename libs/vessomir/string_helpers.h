#pragma once
// Message boxes without an owner, texts of a module kept in a ring of
// buffers, and blanks cut from C texts in place.

#include "libs/vessomir/resource_module.h"

namespace vessomir {

// A task-modal box without owner; the button that closed it.
int ShowMsgBox(const char* caption, const char* text, unsigned type);

// Text `id` of `module` (the main module when null), at most 254 bytes, in
// the next of 16 buffers: valid until 16 more calls. A missing text is
// reported in a box and its id is returned in decimal.
char* GetString(const ResourceModule* module, unsigned id);

// Removes the leading blanks of `text` (of length `len`); the new length,
// 0 with the text unchanged when it holds blanks only.
int Lead(char* text, int len);
// Ends `text` after its last character that is no NUL, line end or blank;
// its length. A text made of those only is left as it is.
int Trail(char* text, int len);

}  // namespace vessomir

/*
 * Shows message boxes without an owner, loads resource texts into a shared ring of static buffers,
 * and trims text in place.
 */
#include "libs/vessomir/string_helpers.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "libs/vessomir/message_box_style.h"

namespace vessomir {
namespace {

constexpr int kRingBuffers = 16;
constexpr int kRingRoom = 255;

char ring[kRingBuffers][kRingRoom];
int ringIndex = -1;

}  // namespace

int ShowMsgBox(const char* caption, const char* text, unsigned type) {
  WindowHandle noOwner = nullptr;
  return ShowOwnedMessageBox(noOwner, text ? text : "", caption ? caption : "", type | MB_TASKMODAL);
}

char* GetString(const ResourceModule* module, unsigned id) {
  // Each call takes the next buffer, so a returned pointer keeps its text for 15 more calls and is
  // overwritten by the 16th.
  ringIndex = (ringIndex + 1) % kRingBuffers;
  char* buffer = ring[ringIndex];
  const int copied = module ? LoadModuleString(module, id, buffer, kRingRoom)
                            : LoadMainModuleString(id, buffer, kRingRoom);
  if (copied == 0) {
    const std::string number = std::to_string(id);
    ShowMsgBox("Fatal error", ("String resource not found\n\nResource ID = " + number).c_str(), MB_ICONHAND);
    // The caller still gets usable text: a missing id 1234 yields "1234".
    std::snprintf(buffer, kRingRoom, "%s", number.c_str());
  }
  return buffer;
}

int Lead(char* text, int len) {
  int blanks = 0;
  while (blanks < len && text[blanks] == ' ') ++blanks;
  if (blanks == len) return 0;
  if (blanks == 0) return len;
  // The ranges overlap, hence memmove; the extra byte brings the NUL along. "  ab" with length 4
  // moves 3 bytes and returns 2.
  std::memmove(text, text + blanks, static_cast<std::size_t>(len - blanks + 1));
  return len - blanks;
}

int Trail(char* text, int len) {
  for (int at = len - 1; at >= 0; --at) {
    const char c = text[at];
    if (c == '\0' || c == '\n' || c == '\r' || c == ' ') continue;
    // When the last character is kept, this writes at text[len], so the buffer needs len + 1
    // bytes.
    text[at + 1] = '\0';
    return at + 1;
  }
  return static_cast<int>(std::strlen(text));
}

}  // namespace vessomir

#pragma once
// Dialog values: a control of the current dialog written from, or read into,
// an int, long, float, double or text, with the read numbers checked against
// a range resource of the host ("message,minimum,maximum"). `Val` and `GMSG`
// each keep their own dialog, module and caption language; both run these.

#include <string>
#include <vector>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

struct DialogValueSource {
  WindowHandle& dialog;          // whose controls; owns the range messages (forgotten when gone)
  const ResourceModule* module;  // searched first; null: no range check is made
  int language;                  // range-message caption: 0 "Error", otherwise "Erreur"
};

// Room of a resource loaded by the dialog values, and of a control's text read as a number.
constexpr int kResourceRoom = 257;
constexpr int kNumberTextRoom = 40;

void SetIntValue(const DialogValueSource& source, unsigned short ctrlId, long value);
void SetDoubleValue(const DialogValueSource& source, unsigned short ctrlId, double value, int decimals);
void SetFormatDoubleValue(const DialogValueSource& source, unsigned short ctrlId, double value,
                          unsigned short formatId);
// Limits an edit to `maxLen` - 1 characters, then selects and sets the text.
void SetStringValue(const DialogValueSource& source, unsigned short ctrlId, const char* text, int maxLen);

// Each stores what the control holds (not a number: 0), then checks it against
// range `checkId` (0: none); 1 when accepted.
int GetIntValue(const DialogValueSource& source, unsigned short ctrlId, int& value, unsigned short checkId);
int GetLongValue(const DialogValueSource& source, unsigned short ctrlId, long& value, unsigned short checkId);
int GetFloatValue(const DialogValueSource& source, unsigned short ctrlId, float& value, unsigned short checkId);
int GetDoubleValue(const DialogValueSource& source, unsigned short ctrlId, double& value,
                   unsigned short checkId);
int GetFloatText(const DialogValueSource& source, unsigned short ctrlId, char* buf, int len,
                 unsigned short checkId);
int CheckDoubleValue(const DialogValueSource& source, double& value, unsigned short checkId);

// The control's text cut to `len` - 1 bytes; its length.
int GetStringValue(const DialogValueSource& source, unsigned short ctrlId, char* buf, int len);
int GetStringValue(const DialogValueSource& source, unsigned short ctrlId, std::string& out, int len);

// The fields of a resource, split at commas with empty fields skipped.
std::vector<std::string> ResourceFields(const char* resource);

}  // namespace vessomir

/*
 * Carries numbers and text between variables and the controls of a dialog. Setters turn the value
 * into text and hand it to SetText; numeric getters go through GetNumber, which reads the control,
 * stores the number and then calls CheckRange. Range and format resources are comma-separated:
 * field 0 is the message, 1 and 2 are the bounds, and 3 is the format used by
 * SetFormatDoubleValue. The dialog, module and language come in with each call through
 * DialogValueSource.
 */
#include "libs/vessomir/dialog_values.h"

#include <cstring>

#include "libs/vessomir/classic_numbers.h"
#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/message_texts.h"
#include "libs/vessomir/number_text.h"
#include "platform/ui/text_format.h"

namespace vessomir {
namespace {

// Control text and range bounds both pass through here, so they are rounded alike: for float, a
// typed "0.1" and a bound "0.1" both become 0.1f and compare equal.
template <class T>
T ReadAs(const std::string& text) {
  if constexpr (std::is_same_v<T, int>) return ReadInt(text.c_str());
  else if constexpr (std::is_same_v<T, long>) return ReadLong(text.c_str());
  else return static_cast<T>(ReadDouble(text.c_str()));
}

// The range check; `value` is already in the caller's variable.
template <class T>
int CheckRange(const DialogValueSource& source, T value, unsigned short checkId) {
  // Without a range id or a module there is nothing to compare with, so the value is accepted.
  if (checkId == 0 || !source.module) return 1;
  char resource[kResourceRoom];
  // A range that was asked for but cannot be loaded, or has fewer than three fields, refuses the
  // value without a message box.
  if (LoadStringWithFallback(source.module, checkId, resource, kResourceRoom) == 0) return 0;
  const std::vector<std::string> fields = ResourceFields(resource);
  if (fields.size() < 3) return 0;
  const T minimum = ReadAs<T>(fields[1]);
  const T maximum = ReadAs<T>(fields[2]);
  // Both bounds are allowed values: with "1" and "10", 1 and 10 pass and 11 does not. A NaN fails
  // both comparisons and is refused.
  if (minimum <= value && value <= maximum) return 1;
  // %d, %ld or %g of the host's message take the bounds as the check reads them.
  using Shown = std::conditional_t<std::is_floating_point_v<T>, double, T>;
  const QString message = platform::ui::FormatText(
      QString::fromStdString(fields[0]), {static_cast<Shown>(minimum), static_cast<Shown>(maximum)},
      platform::ui::FormatRules::Printf);
  std::string text = message.toStdString();
  if (text.size() > 259) text.resize(259);
  ShowOwnedMessageBox(source.dialog, text, source.language == 0 ? "Error" : "Erreur",
                      MB_TASKMODAL | MB_ICONQUESTION | MB_OK);
  return 0;
}

template <class T>
int GetNumber(const DialogValueSource& source, unsigned short ctrlId, T& value, unsigned short checkId) {
  // Stored before the check, so the caller sees the number even when it is refused. At most 39
  // bytes of the control's text are read.
  value = ReadAs<T>(GetControlText(source.dialog, ctrlId, kNumberTextRoom));
  return CheckRange(source, value, checkId);
}

void SetText(const DialogValueSource& source, unsigned short ctrlId, const char* text) {
  // Selection comes first so that the exact text has the last word: in an editable combo box "12"
  // may select "125", and the next call then puts "12" in the edit. A combo box that is not
  // editable keeps just the selection.
  SelectComboString(source.dialog, ctrlId, text);
  SetControlText(source.dialog, ctrlId, text);
}

}  // namespace

// Skipped empty fields move the later ones down: "a,,b" gives "a" at 0 and "b" at 1. A message
// therefore cannot contain a comma, as its second part would be read as the minimum. `resource`
// must not be null.
std::vector<std::string> ResourceFields(const char* resource) {
  std::vector<std::string> fields;
  std::string field;
  for (const char* c = resource;; ++c) {
    // The terminating null is handled like a comma so that the last field is stored before the
    // loop ends.
    if (*c == ',' || *c == '\0') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
      if (*c == '\0') break;
    } else {
      field += *c;
    }
  }
  return fields;
}

void SetIntValue(const DialogValueSource& source, unsigned short ctrlId, long value) {
  char text[32];
  SetText(source, ctrlId, ntoa(value, text, 0));
}

void SetDoubleValue(const DialogValueSource& source, unsigned short ctrlId, double value, int decimals) {
  // The largest double has 309 digits before the point in fixed notation, hence the large buffer.
  char text[400];
  SetText(source, ctrlId, ftoa(value, decimals, text, 0));
}

void SetFormatDoubleValue(const DialogValueSource& source, unsigned short ctrlId, double value,
                          unsigned short formatId) {
  char resource[kResourceRoom];
  if (formatId != 0 && LoadStringWithFallback(source.module, formatId, resource, kResourceRoom) > 0) {
    const std::vector<std::string> fields = ResourceFields(resource);
    // The format is the fourth field: with "%.2f" there, 3.14159 becomes "3.14". A shorter
    // resource falls through to one decimal.
    if (fields.size() >= 4) {
      const QString text = platform::ui::FormatText(QString::fromStdString(fields[3]), {value},
                                                    platform::ui::FormatRules::Printf);
      SetText(source, ctrlId, text.toStdString().c_str());
      return;
    }
  }
  SetDoubleValue(source, ctrlId, value, 1);
}

void SetStringValue(const DialogValueSource& source, unsigned short ctrlId, const char* text, int maxLen) {
  // The limit is set before the text, so the new text is held to it as well: a `maxLen` of 20
  // allows 19 characters.
  LimitControlText(source.dialog, ctrlId, maxLen - 1);
  SetText(source, ctrlId, text ? text : "");
}

int GetIntValue(const DialogValueSource& source, unsigned short ctrlId, int& value, unsigned short checkId) {
  return GetNumber(source, ctrlId, value, checkId);
}

int GetLongValue(const DialogValueSource& source, unsigned short ctrlId, long& value, unsigned short checkId) {
  return GetNumber(source, ctrlId, value, checkId);
}

int GetFloatValue(const DialogValueSource& source, unsigned short ctrlId, float& value, unsigned short checkId) {
  return GetNumber(source, ctrlId, value, checkId);
}

int GetDoubleValue(const DialogValueSource& source, unsigned short ctrlId, double& value,
                   unsigned short checkId) {
  return GetNumber(source, ctrlId, value, checkId);
}

int GetFloatText(const DialogValueSource& source, unsigned short ctrlId, char* buf, int len,
                 unsigned short checkId) {
  if (checkId == 0 || !source.module) return 1;
  GetStringValue(source, ctrlId, buf, len);
  // This number serves only the range check; the caller gets the text in `buf` and the verdict.
  float value = 0;
  return GetFloatValue(source, ctrlId, value, checkId);
}

int CheckDoubleValue(const DialogValueSource& source, double& value, unsigned short checkId) {
  return CheckRange(source, value, checkId);
}

int GetStringValue(const DialogValueSource& source, unsigned short ctrlId, char* buf, int len) {
  if (!buf || len < 1) return 0;
  // The text is already cut to `len` - 1 bytes here, so the returned length is that of the cut
  // text and not of all the control holds.
  const std::string text = GetControlText(source.dialog, ctrlId, len);
  CopyCut(text.c_str(), buf, len);
  return static_cast<int>(text.size());
}

int GetStringValue(const DialogValueSource& source, unsigned short ctrlId, std::string& out, int len) {
  out = GetControlText(source.dialog, ctrlId, len);
  return static_cast<int>(out.size());
}

}  // namespace vessomir

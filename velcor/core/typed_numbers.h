#pragma once
// On its way to a number a typed text passes through forms that are no number
// yet: "-", ".", "-.", "1e", "1e-". A change handler that read them as wrong
// entries would break into the typing with a message box, so it reads them as
// not given yet; the check when the field is left, or on OK, still refuses
// a text that stays so.

#include <QtCore/QString>

namespace velcor::core {

// True for a text (blanks around it ignored) that is no number but that more
// keys can still make one, also the empty text.
bool IsNumberBeingTyped(const QString& text);

// What a change handler reads as a given value: a text that is a number, or
// one that no more typing can make a number (which it may refuse at once).
inline bool IsTypedValueGiven(const QString& text) { return !IsNumberBeingTyped(text); }

}  // namespace velcor::core

/*
 * Holds an error code with an owned copy of its text, and builds a default text from the code when
 * there is none. The language and the buffer for default texts are shared by all objects, without
 * locking.
 */
#include "libs/vessomir/err_obj.h"

#include <cstdio>
#include <cstring>

namespace vessomir {

ErrObj::Language ErrObj::lang = ErrObj::French;

namespace {
char gDefaultText[256];
}

ErrObj::ErrObj(int code, const char* text) : code(code) { setText(text); }

// The member initialisers have already set the text to null, so the assignment has no stray
// pointer to free.
ErrObj::ErrObj(const ErrObj& other) { *this = other; }

ErrObj& ErrObj::operator=(const ErrObj& other) {
  if (this == &other) return *this;
  code = other.code;
  return setText(other.text);
}

ErrObj::~ErrObj() { delete[] text; }

ErrObj& ErrObj::setText(const char* newText) {
  // Copying before the delete lets newText be this object's own text.
  char* copy = nullptr;
  if (newText && *newText) {
    copy = new char[std::strlen(newText) + 1];
    std::strcpy(copy, newText);
  }
  delete[] text;
  text = copy;
  return *this;
}

ErrObj& ErrObj::setCode(int newCode) {
  code = newCode;
  return *this;
}

const char* ErrObj::getText() const {
  if (text) return text;
  if (lang == English) std::snprintf(gDefaultText, sizeof gDefaultText, "Condition # %d detected", code);
  else if (lang == French) std::snprintf(gDefaultText, sizeof gDefaultText, "Condition # %d detectee", code);
  return gDefaultText;
}

void ErrObj::setLanguage(Language language) { lang = language; }
ErrObj::Language ErrObj::getLanguage() { return lang; }

}  // namespace vessomir

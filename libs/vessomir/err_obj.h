#pragma once
// An error condition: a code and an optional text, with a default text in the
// class-wide language when it has none.

namespace vessomir {

class ErrObj {
 public:
  enum Language { English = 0, French = 1 };

  ErrObj() = default;
  ErrObj(int code, const char* text);
  ErrObj(const ErrObj& other);
  ErrObj& operator=(const ErrObj& other);
  virtual ~ErrObj();

  operator int() const { return code; }
  // Keeps a copy of `text`; a null or empty text leaves none.
  ErrObj& setText(const char* text);
  ErrObj& setCode(int newCode);
  // The text, or the default one ("Condition # 7 detected"), which stays
  // valid until the next default text is made.
  const char* getText() const;

  static void setLanguage(Language language);
  static Language getLanguage();

 private:
  char* text = nullptr;
  int code = 0;

  static Language lang;
};

}  // namespace vessomir

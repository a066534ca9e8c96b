#pragma once
// Numbers read and written with "." as the decimal separator whatever the
// process locale says (a Qt program runs under the user's locale, where a
// C library conversion could write "1,5").

#include <clocale>
#include <locale.h>

namespace vessomir {

// While it lives, the C library's conversions on this thread use the "C" numbers.
class ClassicNumbers {
 public:
  ClassicNumbers();
  ~ClassicNumbers();
  ClassicNumbers(const ClassicNumbers&) = delete;
  ClassicNumbers& operator=(const ClassicNumbers&) = delete;

 private:
  locale_t previous_;
};

// atoi, atol and atof: the leading number of `text`, 0 when there is none.
int ReadInt(const char* text);
long ReadLong(const char* text);
double ReadDouble(const char* text);

}  // namespace vessomir

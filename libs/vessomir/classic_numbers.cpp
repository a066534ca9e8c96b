/*
 * Puts the calling thread under the C locale for the lifetime of a ClassicNumbers object, then
 * restores the previous one; null text reads as zero.
 */
#include "libs/vessomir/classic_numbers.h"

#include <cstdlib>

namespace vessomir {
namespace {

locale_t ClassicLocale() {
  // Created on first use and kept, so later conversions share it.
  static const locale_t classic = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return classic;
}

}  // namespace

ClassicNumbers::ClassicNumbers() : previous_(::uselocale(ClassicLocale())) {}

ClassicNumbers::~ClassicNumbers() { ::uselocale(previous_); }

int ReadInt(const char* text) { return text ? std::atoi(text) : 0; }

long ReadLong(const char* text) { return text ? std::atol(text) : 0; }

double ReadDouble(const char* text) {
  if (!text) return 0.0;
  ClassicNumbers classic;
  return std::atof(text);
}

}  // namespace vessomir

#pragma once
// Trace and debug entry points that hosts may leave in their code: the library
// keeps the trace category mask and otherwise produces no output.

#include <cstdint>

namespace vessomir {

class CQzTrace {
 public:
  static void SetCurrentTraceCategoryEnabled(std::uint32_t mask);
  static std::uint32_t GetCurrentTraceCategoryEnabled();
  // Formats an enabled category's message (cut at 512 characters) and discards it.
  static void Trace(std::uint32_t category, const char* format, ...)
      __attribute__((format(printf, 2, 3)));

  CQzTrace& operator=(const CQzTrace&) { return *this; }

 private:
  static std::uint32_t m_eCurrentTraceCategoryEnabled;
};

// These read none of their arguments.
void Debug(const char* format, ...);
void Debug2(const char* format, ...);
void Debug3(const char* format, ...);
void Debug4(const char* format, ...);
void InitConsole();
void DestroyConsole();

}  // namespace vessomir

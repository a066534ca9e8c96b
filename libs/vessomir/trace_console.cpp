#include "libs/vessomir/trace_console.h"

#include <cstdarg>
#include <cstdio>

namespace vessomir {

namespace {
void DiscardTrace(const char*) {}
}  // namespace

std::uint32_t CQzTrace::m_eCurrentTraceCategoryEnabled = 0;

void CQzTrace::SetCurrentTraceCategoryEnabled(std::uint32_t mask) { m_eCurrentTraceCategoryEnabled = mask; }

std::uint32_t CQzTrace::GetCurrentTraceCategoryEnabled() { return m_eCurrentTraceCategoryEnabled; }

void CQzTrace::Trace(std::uint32_t category, const char* format, ...) {
  if ((category & m_eCurrentTraceCategoryEnabled) == 0 || !format) return;
  char buffer[512];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  DiscardTrace(buffer);
}

void Debug(const char*, ...) {}
void Debug2(const char*, ...) {}
void Debug3(const char*, ...) {}
void Debug4(const char*, ...) {}
void InitConsole() {}
void DestroyConsole() {}

}  // namespace vessomir

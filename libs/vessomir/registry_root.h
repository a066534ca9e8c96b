#pragma once
// The root keys of profile values in the registry, with their Win32 numbers.

namespace vessomir {

enum HKEY : unsigned long {
  HKEY_CLASSES_ROOT = 0x80000000UL,
  HKEY_CURRENT_USER = 0x80000001UL,
  HKEY_LOCAL_MACHINE = 0x80000002UL,
  HKEY_USERS = 0x80000003UL,
};

}  // namespace vessomir

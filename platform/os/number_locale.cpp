/*
 * Resets number formatting alone; the other locale categories stay as set.
 */
#include "platform/os/number_locale.h"

#include <clocale>

namespace platform::os {

void KeepCNumbers() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace platform::os

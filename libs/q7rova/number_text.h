#pragma once
// Number texts of messages and files, with "." whatever the locale.

#include "platform/os/number_text.h"

namespace q7rova {

using platform::os::FixedField;
using platform::os::FixedText;
using platform::os::GeneralText;
using platform::os::IntegerField;

}  // namespace q7rova

/*
 * Puts a warning code on the warning channel as one record of its own.
 */
#include "engines/common/warning_code.h"

#include "engines/common/channel.h"
#include "engines/common/record_format.h"

namespace engines::common {

void WRITE_WARNING_CODE(int code) { WriteRecord(kWarningUnit, FormatInteger(code, 5)); }

}  // namespace engines::common

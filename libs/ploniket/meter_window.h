#pragma once
// The progress window of a table rebuild: the meter's template "DLG_METER"
// in the library's own module, so that a long copy shows how far it is.

#include "libs/vessomir/resource_module.h"

namespace ploniket {

vessomir::ResourceModule::DialogTemplate MeterWindowTemplate();

}  // namespace ploniket

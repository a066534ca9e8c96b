#pragma once
// The host module of the report, page set-up and hover-tip tests: icon 12001,
// texts 1080 to 1088, the find dialog 1001 (edit 1000, check boxes 1001 and
// 1002, OK, Cancel) and "D_PRT_PAGESETUP" with its controls.

#include "libs/vessomir/resource_module.h"

namespace vessomir::testing {

void AddReportHostResources(ResourceModule& host);

}  // namespace vessomir::testing

#pragma once
// The library's own string table: every message, caption and dialog line of
// the structure update, by number.

#include "libs/vessomir/resource_module.h"

namespace ploniket {

// Numbers of the texts that the library's code names.
enum Text : unsigned short {
  kResultFolderLine = 1395,
  kReadOnlyTable = 1401,
  kLineLengthCaption = 1489,
  kLineTooLong = 1504,
  kRunCaption = 1534,
  kFolderErrorCaption = 1540,
  kAlreadyUpToDate = 1550,
  kNoVersionFileName = 1551,
  kFieldMissing = 1552,
  kOtherUsersAtWork = 1555,
  kAnotherRunHoldsFolder = 1556,
  kInvalidOrBusyFile = 1571,
  kFolderAccessDenied = 1573,
  kReadOnlyFileAsFolder = 1607,
  kFileAsFolder = 1610,
  kOpenFailedWithCode = 1361,
  kResultNotRenamed = 1396,
  kResultNotErased = 1397,
  kResultUpdated = 1398,
  kResultNotCompleted = 1400,
  kResultAccessNotRenamed = 1402,
  kResultAccessNotRenamedWhy = 1403,
  kResultAccessNotErased = 1404,
  kResultAccessNotErasedWhy = 1405,
  kResultAccessUpdated = 1406,
  kApplicationName = 1491,
  kWindowTitle = 1492,
  kMeterTitle = 1514,
  kMeterRecordLine = 1515,
  kVersionNotAvailable = 1516,
  kFullStop = 1517,
  kUpdateCompletedCaption = 1539,
  kCannotEraseWhileOpen = 1553,
  kCannotRenameWhileOpen = 1554,
  kDiskFull = 1558,
  kConversionError = 1559,
};

// The library's module, made once and kept until the library is unloaded.
vessomir::ResourceModule& LibraryTexts();

// Makes the library's module the source of the toolbox's texts (GMSG and Val).
void HandTextsToToolbox();

}  // namespace ploniket

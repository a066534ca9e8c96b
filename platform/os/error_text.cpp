/*
 * Turns a Win32 error code into a fixed English sentence through one switch, adding the line
 * ending in a single place.
 */
#include "platform/os/error_text.h"

#include "platform/os/error.h"

namespace platform::os {

std::string SystemErrorText(int code) {
  const char* text = nullptr;
  switch (code) {
    case kNoError: text = "The operation completed successfully."; break;
    // Codes written as bare numbers have no enumerator in ErrorCode, and ErrorFromErrno does not
    // produce them.
    case 1: text = "Incorrect function."; break;
    case kFileNotFound: text = "The system cannot find the file specified."; break;
    case kPathNotFound: text = "The system cannot find the path specified."; break;
    case 4: text = "The system cannot open the file."; break;
    case kAccessDenied: text = "Access is denied."; break;
    case 6: text = "The handle is invalid."; break;
    case 8: text = "Not enough storage is available to process this command."; break;
    case 15: text = "The system cannot find the drive specified."; break;
    case 18: text = "There are no more files."; break;
    case kGeneralFailure: text = "A device attached to the system is not functioning."; break;
    case kSharingViolation:
      text = "The process cannot access the file because it is being used by another process.";
      break;
    case 33: text = "The process cannot access the file because another process has locked a portion of the file."; break;
    case 39: text = "The disk is full."; break;
    case kFileExists: text = "The file exists."; break;
    case 87: text = "The parameter is incorrect."; break;
    case kDiskFull: text = "There is not enough space on the disk."; break;
    case kInvalidName: text = "The filename, directory name, or volume label syntax is incorrect."; break;
    case kDirectoryNotEmpty: text = "The directory is not empty."; break;
    case kAlreadyExists: text = "Cannot create a file when that file already exists."; break;
    case 206: text = "The filename or extension is too long."; break;
    case kWaitTimeout: text = "The wait operation timed out."; break;
    case kDatatypeMismatch: text = "Data of this type is not supported."; break;
    // Returning here skips the line ending, so an unknown code gives an empty string and not a
    // lone CR LF.
    default: return {};
  }
  // A new case must set text before its break, since building a std::string from a null pointer is
  // undefined. Code 5 gives 19 characters: 17 of text, then CR LF.
  return std::string(text) + "\r\n";
}

}  // namespace platform::os

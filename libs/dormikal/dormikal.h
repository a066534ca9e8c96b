#pragma once
// The logon library's entry points, as the main program links them. Texts
// cross as zero-terminated 8-bit strings in buffers that the caller owns; a
// text slot is the address of the caller's pointer to its buffer.

#include <cstdint>

extern "C" {

// Runs the logon dialog over the data folder. Buffers: server location 204 bytes,
// user id 24, rights 201, administrator id 24, program folder / copy instruction 601.
// -1 when the user logged on, with every output written (cut to its buffer); 0 when
// the dialog was cancelled, with the rights slot pointing at an empty text of the library.
std::int32_t ShowLogonDialog(std::int32_t unused, const char* dataFolder, char** serverLocation, char** userId,
                             char** accessRights, char** administratorId, char** copyInstruction, bool* copyFlag);

// The level of a database in a rights string; -1 when the name has no entry.
std::int32_t GetAccessRightOfDatabase(const char* databaseName, const char* accessRights);

// Copies the user ids of the server loaded last ("ADMINISTRATOR|A|B") into a
// 1024-byte buffer; a longer list ends at its last whole id.
void GetAllUsersInfo(char** userIds);

// The presence file and the standalone lock of the last logon stay held after
// ShowLogonDialog returns; the main program holds them itself (sharing the
// process's hold) and then lets the library give up its share.
void ReleaseLogonFiles();
}

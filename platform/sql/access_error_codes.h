#pragma once
// The Jet error numbers that callers of the Access database test.

namespace platform::sql {

inline constexpr int kJetTableExists = 3010;
inline constexpr int kJetFileNotFound = 3024;
inline constexpr int kJetFieldDefinedTwice = 3191;
inline constexpr int kJetItemNotFound = 3265;
inline constexpr int kJetUnrecognizedDatabaseFormat = 3343;

}  // namespace platform::sql

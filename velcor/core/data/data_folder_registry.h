#pragma once
// Where the registry keeps the data folder: the default value of "Path"
// under the program's key, with one value per first run named by its date.

namespace velcor::core {

inline constexpr char kVelcorRegistryKey[] = "Software\\Quom\\Velcor";
inline constexpr char kDataFolderRegistryKey[] = "Software\\Quom\\Velcor\\Path";

}  // namespace velcor::core

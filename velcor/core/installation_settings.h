#pragma once
// Installation-wide settings kept in "Velcor.ini" of the program folder.
//
//   [Installation]
//   Edition=Network
//
// marks the network edition: the server engine, the network windows and the
// network edition's titles. Any other value, or no file, is the standalone
// edition.

namespace velcor::core {

bool ReadNetworkEditionSetting();

}  // namespace velcor::core

#include "velcor/navigator/ui/navigator_neighbours.h"

#include "velcor/navigator/ui/copy_tagged_neighbours.h"
#include "velcor/navigator/ui/data_folder_neighbours.h"
#include "velcor/navigator/ui/navigator_library_windows.h"
#include "velcor/navigator/ui/study_command_neighbours.h"

namespace velcor::navigator {

core::WiredService<NavigatorNeighbours>& NavigatorNeighboursService() {
  static core::WiredService<NavigatorNeighbours> service("NavigatorNeighbours");
  return service;
}

core::WiredService<StudyCommandNeighbours>& StudyCommandNeighboursService() {
  static core::WiredService<StudyCommandNeighbours> service("StudyCommandNeighbours");
  return service;
}

core::WiredService<NavigatorLibraryWindows>& NavigatorLibraryWindowsService() {
  static core::WiredService<NavigatorLibraryWindows> service("NavigatorLibraryWindows");
  return service;
}

core::WiredService<DataFolderNeighbours>& DataFolderNeighboursService() {
  static core::WiredService<DataFolderNeighbours> service("DataFolderNeighbours");
  return service;
}

core::WiredService<CopyTaggedNeighbours>& CopyTaggedNeighboursService() {
  static core::WiredService<CopyTaggedNeighbours> service("CopyTaggedNeighbours");
  return service;
}

}  // namespace velcor::navigator

#include "velcor/execution/ui/outside_viewer.h"

#include "platform/os/process.h"
#include "platform/ui/message_service.h"
#include "velcor/core/program_folder.h"

namespace velcor::execution {

bool StartOutsideViewer(const QString& program, const QStringList& files) {
  platform::os::ProcessStart start{(core::ProgramFolder() + program).toStdString(), {}, {}, false};
  for (const QString& file : files) start.arguments.push_back(file.toStdString());
  platform::os::Process viewer;
  if (viewer.Start(start)) return true;
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                "\"" + program + "\" cannot be started.");
  return false;
}

}  // namespace velcor::execution

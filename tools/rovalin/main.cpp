// rovalin: the cable position optimiser, started by the main program as
// "rovalin -k" in the folder of the engine deck.

#include <QtCore/QCoreApplication>
#include <QtWidgets/QApplication>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os/number_locale.h"
#include "tools/rovalin/optimizer.h"
#include "tools/rovalin/progress_window.h"
#include "tools/rovalin/stop_request.h"

int main(int argc, char** argv) {
  // Without a display the run goes on without its window.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  platform::os::KeepCNumbers();
  rovalin::ProgressWindow window;
  window.show();
  QCoreApplication::processEvents();

  // The words as the program was given them, split again by the same rule
  // wherever they came from.
  std::string commandLine;
  for (int i = 1; i < argc; ++i) commandLine += std::string(argv[i]) + " ";
  rovalin::InstallStopHandler();
  // Under a file-size limit a write fails and the run says so, rather than the
  // system ending the program with the main program's deck set aside. The
  // engine starts with the default action and is ended by the system.
  std::signal(SIGXFSZ, SIG_IGN);
  rovalin::COptimizer optimizer;
  // The engine is the one beside this program.
  optimizer.engineFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  // The window shows how far the rating is and answers its Stop meanwhile.
  optimizer.onProgress = [&window](long long rated, long long total) { window.ShowProgress(rated, total); };
  const int result = optimizer.Run(rovalin::SplitCommandLine(commandLine));
  // Lines a full disk held back get a last chance, now the run's files are
  // gone; what still finds no room goes to the standard error.
  if (!rovalin::FlushErrorLog())
    for (const std::string& line : rovalin::UnwrittenErrorLines()) std::fprintf(stderr, "%s\n", line.c_str());
  window.close();
  return result;
}

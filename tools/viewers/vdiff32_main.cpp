// vdiff32 FILE1 FILE2: shows two text files side by side, differing lines marked.
#include <memory>

#include <QApplication>
#include <QMessageBox>

#include "platform/os/number_locale.h"
#include "tools/viewers/difference_viewer.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::os::KeepCNumbers();
  // QApplication has already taken out the options it handles itself; the program name stays as
  // entry 0, so two files make three entries.
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 3) {
    QMessageBox::critical(nullptr, "vdiff32", "usage: vdiff32 FILE1 FILE2");
    return 2;
  }
  // Declared after the application, so the window is destroyed before it.
  std::unique_ptr<QWidget> viewer(velcor::viewers::NewDifferenceViewer(arguments[1], arguments[2]));
  if (!viewer) {
    QMessageBox::critical(nullptr, "vdiff32", "Cannot open " + arguments[1] + " or " + arguments[2]);
    return 2;
  }
  viewer->show();
  return QApplication::exec();
}

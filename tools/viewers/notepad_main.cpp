// notepad FILE: shows a text file.
#include <memory>

#include <QApplication>
#include <QMessageBox>

#include "platform/os/number_locale.h"
#include "tools/viewers/text_viewer.h"

// The argument count includes the program's name, hence 2. A wrong call and an unreadable file
// both end with exit code 2.
int main(int argc, char** argv) {
  QApplication application(argc, argv);
  platform::os::KeepCNumbers();
  const QStringList arguments = QApplication::arguments();
  if (arguments.size() != 2) {
    QMessageBox::critical(nullptr, "notepad", "usage: notepad FILE");
    return 2;
  }
  // Declared after the application, so the widget is destroyed before it.
  std::unique_ptr<QWidget> viewer(velcor::viewers::NewTextViewer(arguments[1]));
  if (!viewer) {
    QMessageBox::critical(nullptr, "notepad", "Cannot open " + arguments[1]);
    return 2;
  }
  viewer->show();
  return QApplication::exec();
}

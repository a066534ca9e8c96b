// The main program: the application object, then start-up runs everything.
#include <QApplication>

#include "velcor/core/ui/startup.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return velcor::core::RunVelcor();
}

// A main that opens its own window and never wires the program.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return application.exec();
}

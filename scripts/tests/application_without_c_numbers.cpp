// Planted for the number locale check: an application object that leaves the
// numbers to the user's locale, and a derived one whose constructor does too.
#include <QApplication>

class PlantedApplication : public QApplication {
 public:
  PlantedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
};

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  return QApplication::exec();
}

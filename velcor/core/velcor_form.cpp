#include "velcor/core/velcor_form.h"

#include <QCloseEvent>

#include "velcor/core/run_flags.h"
#include "velcor/core/short_date_format.h"
#include "velcor/core/splash_screen_form.h"

namespace velcor::core {

TVelcorForm* VelcorForm = nullptr;

TVelcorForm::TVelcorForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("VelcorForm"));
  MDIClient = new QMdiArea(this);
  setCentralWidget(MDIClient);
  FormCreate();
}

void TVelcorForm::FormCreate() {
  // Every text file of the program is written with this date format.
  SetShortDateFormat(QStringLiteral("mm/dd/yy"));
  setWindowTitle(ApplicationTitle());
  resize(1024, 700);
}

void TVelcorForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  FormShow();
}

void TVelcorForm::FormShow() {
  delete SplashScreenForm;
  SplashScreenForm = nullptr;
}

void TVelcorForm::closeEvent(QCloseEvent* event) {
  event->accept();
  emit Closed();
}

}  // namespace velcor::core

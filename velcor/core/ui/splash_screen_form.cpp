#include "velcor/core/ui/splash_screen_form.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"

namespace velcor::core {
namespace {

constexpr int kSplashWidth = 390;
constexpr int kSplashHeight = 192;

bool ProgramFolderHolds(const char* marker) { return FileExists(ProgramFolder() + QLatin1String(marker)); }

// A cable cross-section on a dark blue ground.
QPixmap SplashPicture() {
  QPixmap picture(kSplashWidth, kSplashHeight);
  QPainter painter(&picture);
  QLinearGradient ground(0, 0, 0, kSplashHeight);
  ground.setColorAt(0, QColor(16, 40, 96));
  ground.setColorAt(1, QColor(4, 12, 40));
  painter.fillRect(picture.rect(), ground);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPoint centres[] = {{300, 70}, {270, 122}, {330, 122}};
  for (const QPoint& centre : centres) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 40, 40));
    painter.drawEllipse(centre, 28, 28);
    painter.setBrush(QColor(200, 200, 210));
    painter.drawEllipse(centre, 20, 20);
    painter.setBrush(QColor(205, 120, 50));
    painter.drawEllipse(centre, 12, 12);
  }
  return picture;
}

QLabel* PlacedLabel(QWidget* parent, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(place);
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  return label;
}

}  // namespace

TSplashScreenForm* SplashScreenForm = nullptr;

TSplashScreenForm::TSplashScreenForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setFixedSize(kSplashWidth, kSplashHeight);
  Image1 = new QLabel(this);
  Image1->setGeometry(0, 0, kSplashWidth, kSplashHeight);
  Image1->setPixmap(SplashPicture());

  NameLabel = PlacedLabel(this, QStringLiteral("Velcor"), QRect(16, 8, 240, 64));
  // Impact where it is installed, else a narrow sans family Linux ships: left
  // to itself, fontconfig may stand in a symbol font for a missing family.
  QFont nameFont;
  nameFont.setFamilies({QStringLiteral("Impact"), QStringLiteral("Liberation Sans Narrow"),
                        QStringLiteral("Nimbus Sans Narrow"), QStringLiteral("DejaVu Sans Condensed"),
                        QStringLiteral("DejaVu Sans")});
  nameFont.setStyleHint(QFont::SansSerif);
  nameFont.setBold(true);
  nameFont.setPixelSize(48);
  NameLabel->setFont(nameFont);
  Label4 = PlacedLabel(this, QStringLiteral("version "), QRect(20, 80, 220, 20));
  Label1 = PlacedLabel(this, QStringLiteral("Application is loading. One moment..."), QRect(20, 140, 250, 20));
  ProgressBar = new QProgressBar(this);
  ProgressBar->setGeometry(20, 166, 350, 14);
  ProgressBar->hide();

  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->geometry().center() - rect().center());
}

void TSplashScreenForm::ChooseEditionName() {
  if (ProgramFolderHolds("TAVORO_PROTOTYPE.OK") || ProgramFolderHolds("TAVORO.OK")) {
    NameLabel->setText(QStringLiteral("TAVORO"));
  } else if (ProgramFolderHolds("VELCORNET.OK")) {
    NameLabel->setText(QStringLiteral("VELCOR/NET"));
    QFont font = NameLabel->font();
    font.setPointSize(26);
    NameLabel->setFont(font);
    NameLabel->move(NameLabel->x(), 14);
  } else if (IsNetworkEdition()) {
    NameLabel->setText(QStringLiteral("LUMERA"));
  }
}

void TSplashScreenForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TSplashScreenForm::FormShow() {
  if (ProgramFolderHolds("TAVORO_PROTOTYPE.OK"))
    Label4->setText(QStringLiteral("version Prototype"));
  else
    Label4->setText(QStringLiteral("version ") + GetVersionString());
}

}  // namespace velcor::core

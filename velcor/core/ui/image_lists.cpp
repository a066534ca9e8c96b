#include "velcor/core/ui/image_lists.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include <QPainter>
#include <QPainterPath>

#include "platform/ui/cursors.h"

namespace velcor::core {
namespace {

enum class Drawing { Led, Dot, Folder, Cabinet, Cable, Mark, Box, Disk, Bin };

struct BitmapPicture {
  const char* name;
  Drawing drawing;
  QRgb colour;
  const char* mark;  // the letter of a Mark, the cores of a Cable
};

const BitmapPicture kBitmaps[] = {
    {"LEDGREEN_OFF", Drawing::Led, 0xff1e4d1e, ""},
    {"LEDGREEN_ON", Drawing::Led, 0xff20e020, ""},
    {"LEDRED_ON", Drawing::Led, 0xffe02020, ""},
    {"CUTMODE", Drawing::Mark, 0xff000000, "X"},
    {"CABINETOPEN", Drawing::Cabinet, 0xff808080, "o"},
    {"CABINETSHUT", Drawing::Cabinet, 0xff808080, ""},
    {"FLDROPEN", Drawing::Folder, 0xffe0c050, "o"},
    {"FLDRSHUT", Drawing::Folder, 0xffe0c050, ""},
    {"CABTHREEPHASE", Drawing::Cable, 0xffc06020, "3"},
    {"CABONEPHASE", Drawing::Cable, 0xffc06020, "1"},
    {"CABSECTORSHAPED", Drawing::Cable, 0xffc06020, "s"},
    {"CHECKMODE", Drawing::Mark, 0xff008000, "v"},
    {"LOCKSHUT", Drawing::Mark, 0xff804000, "L"},
    {"CABPIPECRADLED", Drawing::Cable, 0xff606060, "c"},
    {"CABPIPETRIANGULAR", Drawing::Cable, 0xff606060, "t"},
    {"FLDROPEN_PEXAL", Drawing::Folder, 0xff50a0e0, "o"},
    {"FLDRCLOSE_PEXAL", Drawing::Folder, 0xff50a0e0, ""},
    {"DUCTBANK", Drawing::Cabinet, 0xffa0a0a0, "d"},
    {"ITEM_LOADED", Drawing::Led, 0xff20c020, ""},
    {"ITEM_HALF_LOADED", Drawing::Led, 0xffe0c020, ""},
    {"ITEM_NOT_LOADED", Drawing::Led, 0xffc0c0c0, ""},
    {"ITEM_MISSING", Drawing::Mark, 0xffc00000, "?"},
    {"ITEM_SOLVED_EXCEEDED", Drawing::Mark, 0xffc00000, "!"},
    {"QUESTION_MARK", Drawing::Mark, 0xff0000c0, "?"},
    {"RED_DOT", Drawing::Dot, 0xffd01010, ""},
    {"CHECKED_BOX", Drawing::Box, 0xff000000, "v"},
    {"UNCHECKED_BOX", Drawing::Box, 0xff000000, ""},
    {"DISKSAVE", Drawing::Disk, 0xff2050a0, ""},
    {"TRASH", Drawing::Bin, 0xff707070, ""},
};

void DrawPicture(QPainter& painter, const BitmapPicture& picture) {
  const QColor colour = QColor::fromRgba(picture.colour);
  const bool open = QLatin1String(picture.mark) == QLatin1String("o");
  painter.setPen(QColor(40, 40, 40));
  switch (picture.drawing) {
    case Drawing::Led:
      painter.setBrush(colour);
      painter.drawEllipse(QRectF(3, 3, 10, 10));
      break;
    case Drawing::Dot:
      painter.setPen(Qt::NoPen);
      painter.setBrush(colour);
      painter.drawEllipse(QRectF(5, 5, 6, 6));
      break;
    case Drawing::Folder: {
      painter.setBrush(colour);
      QPainterPath folder;
      folder.addRect(1, 4, 14, 10);
      folder.addRect(1, 2, 6, 2);
      painter.drawPath(folder);
      if (open) painter.drawLine(3, 14, 5, 7);
      break;
    }
    case Drawing::Cabinet:
      painter.setBrush(colour);
      painter.drawRect(3, 1, 10, 14);
      painter.drawLine(3, 8, 13, 8);
      if (open) painter.drawRect(13, 1, 2, 7);
      break;
    case Drawing::Cable:
      painter.setBrush(QColor(30, 30, 30));
      painter.drawEllipse(QRectF(1, 1, 14, 14));
      painter.setBrush(colour);
      painter.drawEllipse(QRectF(4, 4, 8, 8));
      break;
    case Drawing::Mark: {
      QFont font = painter.font();
      font.setPixelSize(13);
      font.setBold(true);
      painter.setFont(font);
      painter.setPen(colour);
      painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(picture.mark));
      break;
    }
    case Drawing::Box:
      painter.setBrush(Qt::white);
      painter.setPen(colour);
      painter.drawRect(2, 2, 11, 11);
      if (*picture.mark) painter.drawPolyline(QPolygon({QPoint(4, 8), QPoint(7, 11), QPoint(12, 4)}));
      break;
    case Drawing::Disk:  // a diskette: its shutter above, its label below
      painter.setBrush(colour);
      painter.drawRect(1, 1, 14, 14);
      painter.setBrush(QColor(200, 200, 200));
      painter.drawRect(4, 1, 8, 5);
      painter.setBrush(Qt::white);
      painter.drawRect(3, 9, 10, 6);
      break;
    case Drawing::Bin:
      painter.setBrush(colour);
      painter.drawRect(2, 3, 12, 2);
      painter.drawRect(6, 1, 4, 2);
      painter.drawPolygon(QPolygon({QPoint(3, 5), QPoint(13, 5), QPoint(12, 15), QPoint(4, 15)}));
      break;
  }
}

}  // namespace

QList<QPixmap> ImageList;
QList<QPixmap> ImageList2;

QPixmap BitmapResource(const QString& name) {
  const auto picture = std::find_if(std::begin(kBitmaps), std::end(kBitmaps),
                                    [&name](const BitmapPicture& p) { return name == QLatin1String(p.name); });
  // A name without a drawing left its button an empty square.
  if (picture == std::end(kBitmaps)) throw std::logic_error("No picture is drawn for " + name.toStdString());
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  DrawPicture(painter, *picture);
  return pixmap;
}

void FillImageListsAndCursors() {
  const char* const first[] = {"LEDGREEN_OFF", "LEDGREEN_ON",  "LEDRED_ON",       "CUTMODE",        "CABINETOPEN",
                               "CABINETSHUT",  "FLDROPEN",     "FLDRSHUT",        "CABTHREEPHASE",  "CABONEPHASE",
                               "CABSECTORSHAPED", "CHECKMODE", "LOCKSHUT",        "CABPIPECRADLED", "CABPIPETRIANGULAR",
                               "FLDROPEN_PEXAL",  "FLDRCLOSE_PEXAL"};
  const char* const second[] = {"DUCTBANK",        "ITEM_LOADED",  "ITEM_HALF_LOADED",
                                "ITEM_NOT_LOADED", "ITEM_MISSING", "ITEM_SOLVED_EXCEEDED"};
  ImageList.clear();
  for (const char* name : first) ImageList.append(BitmapResource(QLatin1String(name)));
  ImageList2.clear();
  for (const char* name : second) ImageList2.append(BitmapResource(QLatin1String(name)));

  const char* const cursors[] = {"HANDPNT_1", "HANDFLAT", "HANDGRAB", "HELP_1"};
  for (int number = 1; number <= 4; ++number)
    platform::ui::RegisterCursor(number, platform::ui::CursorResource(QLatin1String(cursors[number - 1])));
}

}  // namespace velcor::core

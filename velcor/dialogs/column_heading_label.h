#pragma once
// A heading over a fixed-pitch list: its caption is kept as written, and each
// part of it (words apart by two or more blanks) is drawn over its column of
// the list's lines, whatever the label's own font.

#include <QLabel>
#include <QList>
#include <QRect>
#include <QStringList>
#include <vector>

class QListWidget;

namespace velcor::dialogs {

struct HeadingColumn {
  // First character of the column in the list's lines, or kPictureColumn:
  // the picture drawn at the right end of each line.
  int first = 0;
  int width = 0;  // characters
  Qt::Alignment alignment = Qt::AlignLeft;
};

inline constexpr int kPictureColumn = -1;
// The picture's right edge lies this far inside the line.
inline constexpr int kPictureInset = 9;

class ColumnHeadingLabel : public QLabel {
 public:
  // `textInset`: how far inside a line's row its text starts.
  ColumnHeadingLabel(const QString& caption, const QListWidget& list, std::vector<HeadingColumn> columns,
                     QWidget* parent, int textInset = 0);

  // The text inset of a list whose lines the style's own item delegate draws.
  static int StyledItemTextInset(const QListWidget& list);

  // The parts of the caption and where each is drawn, in this label's coordinates.
  static QStringList Parts(const QString& caption);
  QList<QRect> PartAreas() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QListWidget& list_;
  std::vector<HeadingColumn> columns_;
  int textInset_ = 0;
};

}  // namespace velcor::dialogs

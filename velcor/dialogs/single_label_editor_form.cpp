/*
 * Lets the user choose a label's background colour, its text colour and one of eight connection
 * ports, shown as small pictures on panels. FormShow loads the choices from LabelRecord, which
 * therefore has to be filled before the dialog is shown. Picking a colour runs ColorChange and
 * pressing a picture runs TogglePort; both enable OK once two colours and a port are chosen.
 * SelectedPanel and ChosenPort change together, while PointedPanel only tracks the hover colour.
 * OK just accepts, and the result is then in ChosenPort and the two colour getters.
 */
#include "velcor/dialogs/single_label_editor_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/drawing/drawing_colours.h"

namespace velcor::dialogs {
namespace {

// A list's first entry stands for this code, so code = index + first. Index 3 is code 5, Fuchsia,
// in the label list but code 4, Red, in the text list.
constexpr int kFirstLabelColour = 2;  // the label list starts at Aqua
constexpr int kFirstTextColour = 1;   // the text list at Black
// Ordered by colour code: code c is at position c - 1. Inserting or moving a name shifts the codes
// of those after it.
const QStringList kColourNames{
    QStringLiteral("Black"),  QStringLiteral("Aqua"),   QStringLiteral("Blue"),  QStringLiteral("Red"),
    QStringLiteral("Fuchsia"), QStringLiteral("Purple"), QStringLiteral("Green"), QStringLiteral("Lime"),
    QStringLiteral("Maroon"), QStringLiteral("Navy"),   QStringLiteral("Teal"),  QStringLiteral("Yellow"),
    QStringLiteral("Olive"),  QStringLiteral("Silver"), QStringLiteral("Gray"),  QStringLiteral("Light Gray"),
    QStringLiteral("White")};

// Ports 1..8 by panel 1..8: the upper row shows the bottom ports, the lower row the top ones.
constexpr std::array<int, TSingleLabelEditorForm::kPortCount> kPortOfPanel{6, 7, 8, 5, 3, 2, 1, 4};

// The panel is larger than its picture, leaving 8 pixels at the left and right. The red and blue
// of PaintPanel show in this rim.
constexpr QSize kPanelSize(113, 79);
constexpr QSize kPictureSize(97, 64);
constexpr QSize kPreviewSize(221, 43);

QColor Colour(int code) {
  QColor colour;
  drawing::ColourOfIndex(code, colour);
  return colour;
}

}  // namespace

TSingleLabelEditorForm::TSingleLabelEditorForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("SingleLabelEditorForm"));
  setWindowTitle(QStringLiteral("Label Editor"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* colours = new QGridLayout;
  // The list and the swatch are references to the members, which are assigned here. activated is
  // sent only for a choice by the user, so setCurrentIndex in FormShow does not run ColorChange.
  const auto colourRow = [this, colours](int row, const QString& caption, QComboBox*& list, QLabel*& swatch,
                                         const char* listName, const char* swatchName, int first, int last) {
    colours->addWidget(new QLabel(caption, this), row, 0);
    list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(listName));
    for (int code = first; code <= last; ++code) list->addItem(kColourNames.at(code - 1));
    colours->addWidget(list, row, 1);
    swatch = new QLabel(this);
    swatch->setObjectName(QString::fromLatin1(swatchName));
    swatch->setFixedSize(24, 16);
    colours->addWidget(swatch, row, 2);
    connect(list, &QComboBox::activated, this, &TSingleLabelEditorForm::ColorChange);
  };
  // Codes 2 to 16 leave Black and White out of the label colours; the text list below offers all
  // 17.
  colourRow(0, QStringLiteral("Label color:"), ResultLabelColorCB, ColorImage, "ResultLabelColorCB", "ColorImage",
            kFirstLabelColour, 16);
  colourRow(1, QStringLiteral("Text color:"), ResultTextLabelColorCB, ColorImage2, "ResultTextLabelColorCB",
            "ColorImage2", kFirstTextColour, 17);
  top->addLayout(colours);
  auto* previewBox = new QGroupBox(this);
  auto* previewLayout = new QVBoxLayout(previewBox);
  PreviewImage = new QLabel(previewBox);
  PreviewImage->setObjectName(QStringLiteral("PreviewImage"));
  PreviewImage->setFixedSize(kPreviewSize);
  previewLayout->addWidget(PreviewImage);
  top->addWidget(previewBox);
  column->addLayout(top);

  PortGroupBox = new QGroupBox(QStringLiteral("Select one port connector"), this);
  PortGroupBox->setObjectName(QStringLiteral("PortGroupBox"));
  auto* ports = new QGridLayout(PortGroupBox);
  for (int panel = 1; panel <= kPortCount; ++panel) {
    auto* frame = new QFrame(PortGroupBox);
    frame->setObjectName(QStringLiteral("ConnectionPortPanel%1").arg(panel));
    frame->setFixedSize(kPanelSize);
    // Without this the frame would not paint its own background, and the palette colour set by
    // PaintPanel would not be seen.
    frame->setAutoFillBackground(true);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("ConnectionPortImage%1").arg(panel));
    picture->setFixedSize(kPictureSize);
    // Tracking delivers mouse moves with no button held, which the hover colour needs. The filter
    // sits on the picture, so a press on the rim around it selects nothing.
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    inside->addWidget(picture, 0, Qt::AlignCenter);
    ConnectionPortPanels.at(panel - 1) = frame;
    ConnectionPortImages.at(panel - 1) = picture;
    RaisePanel(*frame);
    // Two rows of four: panel 4 goes to row 0, column 3 and panel 5 to row 1, column 0.
    ports->addWidget(frame, (panel - 1) / 4, (panel - 1) % 4);
  }
  column->addWidget(PortGroupBox);

  auto* bottom = new QHBoxLayout;
  ApplyToAllLabelsCheckBox = new QCheckBox(QStringLiteral("Apply to all labels"), this);
  ApplyToAllLabelsCheckBox->setObjectName(QStringLiteral("ApplyToAllLabelsCheckBox"));
  bottom->addWidget(ApplyToAllLabelsCheckBox);
  bottom->addStretch(1);
  bottom->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok")));
  column->addLayout(bottom);
  // OkButton is set by AddOkCancelButtons above, so this has to follow that call.
  OkButton->setMouseTracking(true);
  OkButton->installEventFilter(this);
  connect(ApplyToAllLabelsCheckBox, &QCheckBox::toggled, this, &TSingleLabelEditorForm::ApplyToAllLabelsClick);
  connect(OkButton, &QPushButton::clicked, this, &TSingleLabelEditorForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Inverse of PortOfPanel: port 6 gives panel 1 and port 4 gives panel 8. A port outside 1 to 8
// gives 0, which FormShow takes as no selection.
int TSingleLabelEditorForm::PanelOfPort(int port) {
  for (int panel = 1; panel <= kPortCount; ++panel)
    if (kPortOfPanel.at(panel - 1) == port) return panel;
  return 0;
}

int TSingleLabelEditorForm::PortOfPanel(int panel) {
  return panel >= 1 && panel <= kPortCount ? kPortOfPanel.at(panel - 1) : 0;
}

// Draws a label box with a leader leaving it at the given port. Ports 1 to 3 lie on the top edge,
// 4 and 5 at the sides, 6 to 8 on the bottom edge, numbered from left to right.
QImage TSingleLabelEditorForm::PortPicture(int port) {
  QImage picture(kPictureSize, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  const QRect box(28, 20, 40, 22);
  // The port's point on the border and the way the leader leaves it.
  const int column = (port == 1 || port == 4 || port == 6) ? 0 : (port == 2 || port == 7) ? 1 : 2;
  const int row = port <= 3 ? 0 : port <= 5 ? 1 : 2;
  // Steps by half the width and height from the corner. Port 8 has column 2 and row 2, which gives
  // (68, 42). QRect::right() would be one pixel short of the outline that drawRect draws.
  const QPoint point(box.left() + column * box.width() / 2, box.top() + row * box.height() / 2);
  // Column and row minus 1 give the direction, so a middle position does not move on that axis.
  // Port 8 ends at (90, 58) and port 2 goes straight up from (48, 20) to (48, 4), both inside the
  // 97 by 64 picture.
  const QPoint away(point.x() + (column - 1) * 22, point.y() + (row - 1) * 16);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(QColor(255, 255, 0));
  painter.drawRect(box);
  painter.drawLine(point, away);
  painter.setBrush(Qt::black);
  painter.drawEllipse(away, 3, 3);
  // The red dot is drawn last so that it covers the border and the start of the leader.
  painter.setBrush(Qt::red);
  painter.drawEllipse(point, 2, 2);
  return picture;
}

void TSingleLabelEditorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TSingleLabelEditorForm::FormShow() {
  for (int panel = 1; panel <= kPortCount; ++panel) {
    PortImage(panel)->setPixmap(QPixmap::fromImage(PortPicture(PortOfPanel(panel))));
    RaisePanel(*PortPanel(panel));
  }
  // Has to be cleared before TogglePort below. If the panel from the last showing were still
  // selected, the same port would be switched off instead of on.
  SelectedPanel = nullptr;
  PointedPanel = nullptr;
  ChosenPort = 0;
  const int labelColour = core::ItemAsInteger(LabelRecord.value(label::BackgroundColor));
  const int textColour = core::ItemAsInteger(LabelRecord.value(label::FontColor));
  // A code outside a list leaves that list without a choice.
  const auto entry = [](const QComboBox& list, int code, int first) {
    // For the label list code 2 gives entry 0 and code 16 gives entry 14, while 1 and 17 give -1.
    return code >= first && code - first < list.count() ? code - first : -1;
  };
  ResultLabelColorCB->setCurrentIndex(entry(*ResultLabelColorCB, labelColour, kFirstLabelColour));
  ResultTextLabelColorCB->setCurrentIndex(entry(*ResultTextLabelColorCB, textColour, kFirstTextColour));
  DrawSwatch(*ColorImage, GetLabelColorCode());
  DrawSwatch(*ColorImage2, GetTextColorCode());
  DrawPreview();
  const int chosen = core::ItemAsInteger(LabelRecord.value(label::ConnectedLine));
  // A non-zero ConnectedLine wins; UsedConnection is only the fallback.
  const int port = chosen != 0 ? chosen : core::ItemAsInteger(LabelRecord.value(label::UsedConnection));
  if (const int panel = PanelOfPort(port)) TogglePort(panel);
  // TogglePort may just have enabled OK for the loaded port, so it is switched off afterwards. The
  // dialog opens with OK off until the user picks something.
  OkButton->setEnabled(false);
}

// 0 means that no colour is chosen; DrawSwatch shows it as an empty swatch.
int TSingleLabelEditorForm::GetLabelColorCode() const {
  return ResultLabelColorCB->currentIndex() < 0 ? 0 : ResultLabelColorCB->currentIndex() + kFirstLabelColour;
}

int TSingleLabelEditorForm::GetTextColorCode() const {
  return ResultTextLabelColorCB->currentIndex() < 0 ? 0 : ResultTextLabelColorCB->currentIndex() + kFirstTextColour;
}

bool TSingleLabelEditorForm::BothColoursChosen() const {
  return ResultLabelColorCB->currentIndex() >= 0 && ResultTextLabelColorCB->currentIndex() >= 0;
}

void TSingleLabelEditorForm::DrawSwatch(QLabel& swatch, int colourCode) {
  if (colourCode == 0) {
    swatch.clear();
    return;
  }
  QPixmap fill(swatch.size());
  fill.fill(Colour(colourCode));
  swatch.setPixmap(fill);
}

void TSingleLabelEditorForm::DrawPreview() {
  Preview = QImage(kPreviewSize, QImage::Format_RGB32);
  Preview.fill(Colour(GetLabelColorCode()));
  QPainter painter(&Preview);
  QFont font = painter.font();
  font.setPointSize(15);
  font.setBold(false);
  painter.setFont(font);
  painter.setPen(Colour(GetTextColorCode()));
  painter.drawText(QRect(60, 10, kPreviewSize.width() - 60, kPreviewSize.height() - 10), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Hello world!"));
  // Painting on the image is ended before it is converted to a pixmap.
  painter.end();
  PreviewImage->setPixmap(QPixmap::fromImage(Preview));
}

// Picking the entry that is already current also counts as a choice and can enable OK.
void TSingleLabelEditorForm::ColorChange() {
  DrawSwatch(*ColorImage, GetLabelColorCode());
  DrawSwatch(*ColorImage2, GetTextColorCode());
  DrawPreview();
  if (ChosenPort != 0 && BothColoursChosen()) {
    OkButton->setEnabled(true);
    OkButton->setFocus();
  }
}

void TSingleLabelEditorForm::RaisePanel(QFrame& panel) {
  panel.setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel.setLineWidth(2);
}

void TSingleLabelEditorForm::PressPanel(QFrame& panel) {
  panel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel.setLineWidth(1);
}

// A null panel is ignored, so callers can pass PointedPanel or SelectedPanel unchecked. An invalid
// colour, written as {} by the callers, restores the dialog's own background.
void TSingleLabelEditorForm::PaintPanel(QFrame* panel, const QColor& colour) {
  if (!panel) return;
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, colour.isValid() ? colour : this->palette().color(QPalette::Window));
  panel->setPalette(palette);
}

// Pressing the selected picture again clears the choice; pressing another moves it, so at most one
// panel is sunken. The argument is a panel number, and ChosenPort gets the port behind it: panel 1
// stores port 6.
void TSingleLabelEditorForm::TogglePort(int picture) {
  QFrame* panel = PortPanel(picture);
  if (panel == SelectedPanel) {
    RaisePanel(*panel);
    SelectedPanel = nullptr;
    ChosenPort = 0;
    // Without a port OK is not available, so the focus moves to Cancel.
    OkButton->setEnabled(false);
    CancelButton->setFocus();
    return;
  }
  PressPanel(*panel);
  if (SelectedPanel) RaisePanel(*SelectedPanel);
  SelectedPanel = panel;
  ChosenPort = PortOfPanel(picture);
  if (BothColoursChosen()) {
    OkButton->setEnabled(true);
    OkButton->setFocus();
  }
}

// Keeps one hovered panel red and restores the previous one. The selected panel is not painted
// red, but one pressed while already red keeps that colour until the pointer reaches another
// picture or OK.
void TSingleLabelEditorForm::PointerOverPicture(int picture) {
  QFrame* panel = PortPanel(picture);
  if (PointedPanel && PointedPanel != panel) PaintPanel(PointedPanel, {});
  if (panel != SelectedPanel) PaintPanel(panel, Qt::red);
  PointedPanel = panel;
}

void TSingleLabelEditorForm::PointerOverOk() {
  // Plain first, then blue: the hovered and the selected panel are often the same, and the other
  // order would wipe out the blue.
  PaintPanel(PointedPanel, {});
  PaintPanel(SelectedPanel, Qt::blue);
}

void TSingleLabelEditorForm::OkButtonClick() {
  // RaisePanel in FormShow resets the frame style but not the colour, so the highlights are
  // removed here before closing.
  PaintPanel(PointedPanel, {});
  PaintPanel(SelectedPanel, {});
  accept();
}

void TSingleLabelEditorForm::ApplyToAllLabelsClick() {
  // Hiding the ports leaves SelectedPanel and ChosenPort untouched, so unticking the box brings
  // back the same selection.
  PortGroupBox->setVisible(!ApplyToAllLabelsCheckBox->isChecked());
}

bool TSingleLabelEditorForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == OkButton) {
    if (event->type() == QEvent::Enter) PointerOverOk();
    // False lets the event go on to the button, which still handles it normally; the filter only
    // watches.
    return false;
  }
  for (int panel = 1; panel <= kPortCount; ++panel) {
    if (watched != PortImage(panel)) continue;
    // TogglePort runs on the press, not on the release, and for any mouse button.
    if (event->type() == QEvent::MouseButtonPress) TogglePort(panel);
    else if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) PointerOverPicture(panel);
    break;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace velcor::dialogs

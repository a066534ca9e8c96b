#pragma once
// The result label editor of one double-clicked label: its background and
// text colours, the port of its border where the leader line ends, and
// "Apply to all labels" for the colours of every label.

#include <QDialog>
#include <array>
#include <QImage>
#include <QVariantList>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velcor::dialogs {

class TSingleLabelEditorForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kPortCount = 8;

  explicit TSingleLabelEditorForm(QWidget* owner = nullptr);

  // A copy of the cable's label record; called before the dialog shows.
  void SetLabelRecord(const QVariantList& label) { LabelRecord = label; }
  // The label list's index + 2 and the text list's index + 1 (the painter's colour codes).
  int GetLabelColorCode() const;
  int GetTextColorCode() const;
  // The chosen port 1..8, 0 none.
  int GetConnectionPort() const { return ChosenPort; }

  void FormShow();
  void ColorChange();
  void TogglePort(int picture);
  void PointerOverPicture(int picture);
  void PointerOverOk();
  void OkButtonClick();
  void ApplyToAllLabelsClick();

  // The panel (1..8) that shows the picture of `port`, and back.
  static int PanelOfPort(int port);
  static int PortOfPanel(int panel);
  // Our drawing of a label with its leader line leaving at `port`.
  static QImage PortPicture(int port);
  // What the preview shows.
  QImage PreviewPicture() const { return Preview; }

  QComboBox* ResultLabelColorCB;
  QComboBox* ResultTextLabelColorCB;
  QLabel* ColorImage;
  QLabel* ColorImage2;
  QLabel* PreviewImage;
  QGroupBox* PortGroupBox;
  // ConnectionPortPanel1..8 and their pictures ConnectionPortImage1..8.
  QFrame* PortPanel(int panel) const { return ConnectionPortPanels.at(panel - 1); }
  QLabel* PortImage(int panel) const { return ConnectionPortImages.at(panel - 1); }
  QCheckBox* ApplyToAllLabelsCheckBox;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DrawSwatch(QLabel& swatch, int colourCode);
  void DrawPreview();
  void RaisePanel(QFrame& panel);
  void PressPanel(QFrame& panel);
  void PaintPanel(QFrame* panel, const QColor& colour);
  bool BothColoursChosen() const;

  std::array<QFrame*, kPortCount> ConnectionPortPanels{};
  std::array<QLabel*, kPortCount> ConnectionPortImages{};
  QVariantList LabelRecord;
  int ChosenPort = 0;
  QFrame* SelectedPanel = nullptr;
  QFrame* PointedPanel = nullptr;
  QImage Preview;
};

}  // namespace velcor::dialogs

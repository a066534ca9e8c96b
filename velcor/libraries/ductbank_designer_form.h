#pragma once
// The duct-bank library designer: the modal side panel in which the user
// sets a library duct bank's name, rows and columns, clearances, spacings
// and duct diameters. Every accepted change goes at once into the painter's
// working copy and the drawing follows; Cancel hands the record as it was
// given back to the painter. It never touches the database.

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtCore/QVariantList>
#include <functional>
#include <memory>

#include "velcor/drawing/graphic_ductbank.h"

namespace velcor::core {
class NumericKeyFilter;
}

namespace velcor::libraries {

// Items of the designer's snapshot of the values shown, in display units.
namespace designer_snapshot {
inline constexpr int Name = 0;
inline constexpr int Height = 1;
inline constexpr int Width = 2;
inline constexpr int LeftClearance = 5;
inline constexpr int TopClearance = 6;
inline constexpr int HorizontalDistance = 7;
inline constexpr int VerticalDistance = 8;
inline constexpr int Rows = 9;
inline constexpr int Columns = 10;
inline constexpr int OutsideDiameter = 11;
inline constexpr int InsideDiameter = 12;
inline constexpr int RightClearance = 13;
inline constexpr int BottomClearance = 14;
inline constexpr int Size = 15;
}  // namespace designer_snapshot

class TDuctbankDesignerForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDuctbankDesignerForm(QWidget* owner = nullptr);
  ~TDuctbankDesignerForm() override;

  // Remembers the painter and keeps a copy of its record for Cancel.
  void SetGraphicDuctbank(drawing::TGraphicDuctbank* painter);
  // How the drawing is redone after a change; without it the painter paints.
  void SetRepaint(std::function<void()> repaint) { Repaint = std::move(repaint); }
  bool IsRescaleRequested() const { return RescaleRequested; }
  void RequestRescale() { RescaleRequested = true; }
  void ClearRescaleRequest() { RescaleRequested = false; }
  void DisableEditEvents() { EditEvents = false; }
  void EnableEditEvents() { EditEvents = true; }
  bool AreEditEventsOn() const { return EditEvents; }

  void FormShow();
  void FillFromRecord();
  void DuctNameEditChange();
  bool CheckEditValue(QLineEdit* edit);
  void GeneralEditChange(QLineEdit* edit);
  void DiamEditChange();
  void EditExit(QLineEdit* edit);
  void RowCBChange();
  void ColumnCBChange();
  bool IsGeometryChanged() const;
  void ShowHelpPicture(QWidget* control);
  void OkButtonClick();
  void CancelButtonClick() { reject(); }
  void RestoreMetricCaptions();
  void UndoChanges();

  const QVariantList& Snapshot() const { return DesignerSnapshot; }

  QLineEdit* DuctNameEdit;
  QLabel* HeightData;
  QLabel* WidthData;
  QLineEdit* DistLeftEdgeEdit;
  QLineEdit* DistTopEdgeEdit;
  QLineEdit* DistRightEdgeEdit;
  QLineEdit* DistBottomEdgeEdit;
  QLineEdit* HorDistanceEdit;
  QLineEdit* VerDistanceEdit;
  QComboBox* RowCB;
  QComboBox* ColumnCB;
  QLineEdit* InnerDiamEdit;
  QLineEdit* DiamEdit;
  QLabel* HeightLabel;
  QLabel* WidthLabel;
  QLabel* LeftEdgeLabel2;
  QLabel* TopEdgeLabel2;
  QLabel* HorLabel;
  QLabel* DiamLabel;
  QLabel* InnerDiamLabel;
  QLabel* HelpImage;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class PainterLink;
  void CreateControls();
  void SwapCaptions(bool imperial);
  void PaintDrawing();
  void WriteDimensionItems();
  bool AllDimensionsGiven() const;
  int SnapshotItemOf(const QLineEdit* edit) const;
  QList<QLineEdit*> DimensionEdits() const;

  drawing::TGraphicDuctbank* Painter = nullptr;
  QVariantList KeptRecord;
  QVariantList DesignerSnapshot;
  bool EditEvents = true;
  bool RescaleRequested = false;
  bool ImperialCaptions = false;
  std::function<void()> Repaint;
  std::unique_ptr<PainterLink> Link;
  core::NumericKeyFilter* KeyFilter;
};

}  // namespace velcor::libraries

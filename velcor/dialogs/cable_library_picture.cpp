// The placement dialog's picture of the chosen library cable, drawn by the
// cable painter the cable design window uses.
#include "velcor/dialogs/cable_library_form.h"
#include "velcor/dialogs/cable_library_neighbours.h"

namespace velcor::dialogs {

void TCableLibraryForm::ShowCablePicture(const QVariantList* record) {
  CablePictureShown = record != nullptr;
  if (record) {
    CablePainter.SetCableRecord(*record);
    const bool wide = CableLibraryNeighboursService()->MainClientWidth() > 699;
    CablePainter.SetCentre(90, wide ? 70 : 45);
    CablePainter.SetScale(wide ? 17 : 13);
    CablePainter.SetLegendTop(12);
  }
  CableImage->Repaint();
}

void TCableLibraryForm::PaintCableImage() {
  if (!CablePictureShown) return;
  CablePainter.SetCanvas(&CableImage->GetCanvas());
  CablePainter.SetDrawArea(0, 0, CableImage->width(), CableImage->height());
  // Without the DETAILS texts the legend cannot be worded; the cross-section still is drawn.
  const drawing::CableDetailSource* texts = CableLibraryNeighboursService()->CableDetailTexts();
  CablePainter.SetDetailSource(texts);
  if (texts) CablePainter.ShowDetails(false);
  else CablePainter.HideDetails();
  CablePainter.Paint();
}

}  // namespace velcor::dialogs

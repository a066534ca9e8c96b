// The opener's preparation of the general data dialog for one installation
// type: its caption, the data group and its page, the controls that do not
// apply, the layout and the imperial label texts; all undone after.

#include "platform/ui/string_table.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/general_data_form.h"

namespace velcor::dialogs {
namespace {

// Used for types 1, 2 and 6 when no layer is edited. Types 3, 4, 5 and 7 get a height worked out
// from the data group and the OK button instead.
constexpr int kRaisedHeight = 477;
// The dialog title of each installation type, and of a layer.
constexpr int kTitles[] = {1034, 1035, 1036, 1037, 1038, 1039, 1395};

}  // namespace

// Unless layerEdit is set, type has to be 1 to 7, because type - 1 indexes kTitles.
void TGendataForm::PrepareForType(int type, bool layerEdit) {
  // The positions, texts and height saved below must be those of the untouched form. Without this
  // undo, a second call would save already moved buttons as the originals.
  UndoPreparation();
  Preparation& p = preparation_;
  p.active = true;
  p.height = height();
  p.okTop = OkButton->y();
  for (QWidget* w : std::initializer_list<QWidget*>{DataGroupBox2, DifferentDuctSizesCB, OkButton, CancelButton})
    p.tops[w] = w->y();
  p.dataGroupTitle = DataGroupBox2->title();

  setWindowTitle(platform::ui::StringTable::Text(layerEdit ? 1395 : kTitles[type - 1]));
  // A layer is handled as type 7, while type 7 opened without layerEdit is handled as type 3,
  // although its title is still that of type 7.
  SetInstallationType(layerEdit ? 7 : type == 7 ? 3 : type);

  // Records just the widgets it hides itself, so that the undo does not reveal one that was hidden
  // before.
  const auto hide = [&p](std::initializer_list<QWidget*> widgets) {
    for (QWidget* w : widgets) {
      if (w->isHidden()) continue;
      w->hide();
      p.hidden.append(w);
    }
  };
  const auto dryOut = {static_cast<QWidget*>(MigflagCheckBox), static_cast<QWidget*>(DrySoilLabel),
                       static_cast<QWidget*>(DrySoilEdit), static_cast<QWidget*>(DryBackfillLabel),
                       static_cast<QWidget*>(DrybackfillEdit)};
  const auto airAmbient = {static_cast<QWidget*>(IsotCheckBox), static_cast<QWidget*>(AirAmbientLabel),
                           static_cast<QWidget*>(AirAmbientEdit)};
  QList<QLabel*> imperial;
  bool raised = false;
  switch (type) {
    case 1:
      DataGroupBox2->show();
      Notebook1->setCurrentIndex(0);
      hide(airAmbient);
      hide(dryOut);
      // These labels bypass hide because the undo returns them to a fixed state: duct labels
      // shown, backfill labels hidden.
      for (QLabel* l : {XBackfillLabel, YBackfillLabel, BackfillThermalLabel}) l->hide();
      for (QLabel* l : {XDuctLabel, YDuctLabel, DuctThermalLabel}) l->show();
      imperial = {HeightLabel, WidthLabel, XDuctLabel, YDuctLabel, InnerDuctLabel, OuterDuctLabel};
      raised = true;
      break;
    case 2:
      DataGroupBox2->show();
      Notebook1->setCurrentIndex(0);
      DataGroupBox2->setTitle(platform::ui::StringTable::Text(1040));
      hide(dryOut);
      for (QLabel* l : {XDuctLabel, YDuctLabel, DuctThermalLabel}) l->hide();
      for (QLabel* l : {XBackfillLabel, YBackfillLabel, BackfillThermalLabel}) l->show();
      imperial = {HeightLabel, WidthLabel, XBackfillLabel, YBackfillLabel};
      raised = true;
      break;
    case 6:
      DataGroupBox2->show();
      Notebook1->setCurrentIndex(1);
      DataGroupBox2->setTitle(platform::ui::StringTable::Text(1042));
      hide(airAmbient);
      hide(dryOut);
      raised = true;
      break;
    case 4:
    case 5:
      // Types 4 and 5 lose the dry-out controls before sharing the default branch; type 3 keeps
      // them.
      hide(dryOut);
      [[fallthrough]];
    default:
      DataGroupBox2->hide();
      break;
  }
  if (layerEdit) {
    LayerIdentifierGroupBox->setTitle(platform::ui::StringTable::Text(1395));
    LayerIdentifierGroupBox->show();
    SetFocusField(4);
  } else if (raised) {
    // The data group takes the layer box's place and the other controls rise by that box's height:
    // with a box 60 high, a button at 500 goes to 440.
    const int shift = LayerIdentifierGroupBox->height();
    DataGroupBox2->move(DataGroupBox2->x(), LayerIdentifierGroupBox->y());
    for (QWidget* w : std::initializer_list<QWidget*>{DifferentDuctSizesCB, OkButton, CancelButton})
      w->move(w->x(), w->y() - shift);
    setFixedHeight(kRaisedHeight);
  } else {
    const int buttonHeight = OkButton->height();
    // With a data group 300 high and buttons 24 high, the form becomes 300 + 72 = 372 high and the
    // buttons go to 372 - 48 - 3 = 321.
    const int compact = DataGroupBox2->height() + 3 * buttonHeight;
    setFixedHeight(compact);
    const int top = compact - 2 * buttonHeight - qRound(buttonHeight / 8.0);
    OkButton->move(OkButton->x(), top);
    CancelButton->move(CancelButton->x(), top);
  }
  // The imperial text of a label is kept in its tool tip. The metric text is saved for the undo;
  // the list is empty except for types 1 and 2.
  if (!core::IsMetricUnits()) {
    for (QLabel* label : imperial) {
      p.captions[label] = label->text();
      label->setText(label->toolTip());
    }
  }
}

// Does nothing when no preparation is active. The window title, notebook page and installation
// type stay as they were last set.
void TGendataForm::UndoPreparation() {
  Preparation& p = preparation_;
  if (!p.active) return;
  LayerIdentifierGroupBox->hide();
  for (QWidget* w : p.hidden) w->show();
  for (auto it = p.captions.cbegin(); it != p.captions.cend(); ++it) it.key()->setText(it.value());
  DataGroupBox2->setTitle(p.dataGroupTitle);
  DataGroupBox2->show();
  for (QLabel* l : {XBackfillLabel, YBackfillLabel, BackfillThermalLabel}) l->hide();
  for (QLabel* l : {XDuctLabel, YDuctLabel, DuctThermalLabel}) l->show();
  for (auto it = p.tops.cbegin(); it != p.tops.cend(); ++it) it.key()->move(it.key()->x(), it.value());
  setFixedHeight(p.height);
  // Clearing the record also resets the active flag, so a second undo has no effect.
  p = Preparation();
}

}  // namespace velcor::dialogs

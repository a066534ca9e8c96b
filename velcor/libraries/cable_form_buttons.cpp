// The row of core, type and layer buttons of the cable design window: set
// from the painter's record, and each click changing that record with the
// rules of the cable kind.
#include <algorithm>

#include <QFont>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"

namespace velcor::libraries {
namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
constexpr int kNoItem = -1;  // a layer button without a record item (insulation)
constexpr int kPanelWidth = 46;

const QStringList kOneCoreTypes = {QStringLiteral("PIPE TYPE (TRIANGULAR)"), QStringLiteral("PIPE TYPE (CRADLED)"),
                                   QStringLiteral("LPOF"),
                                   QStringLiteral("CONCENTRIC NEUTRAL"),
                                   QStringLiteral("EXTRUDED"),
                                   QStringLiteral("OTHER"),
                                   QStringLiteral("EUROPEAN CONSTRUCTION")};
const QStringList kThreeCoreTypes = {QStringLiteral("LPOF"), QStringLiteral("CONCENTRIC NEUTRAL"),
                                     QStringLiteral("EXTRUDED"), QStringLiteral("OTHER")};

int Tag(const QToolButton* button) { return button->property("Tag").toInt(); }
void SetTag(QToolButton* button, int tag) { button->setProperty("Tag", tag); }

}  // namespace

void TCableForm::CreateLayerButtons() {
  auto* column = new QVBoxLayout(LayerPanel);
  column->setContentsMargins(4, 0, 4, 0);
  auto* coreRow = new QHBoxLayout;
  const auto core = [this, coreRow](QToolButton*& b, const char* name, const char* text, const char* glyph) {
    b = new QToolButton(LayerPanel);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    b->setIcon(core::BitmapResource(QLatin1String(glyph)));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setCheckable(true);
    coreRow->addWidget(b);
  };
  core(OneCoreSpeedButton, "OneCoreSpeedButton", "One Core", "CABONEPHASE");
  core(ThreeCoreSpeedButton, "ThreeCoreSpeedButton", "Three Core", "CABTHREEPHASE");
  CableTypeCB = new QComboBox(LayerPanel);
  CableTypeCB->setObjectName(QStringLiteral("CableTypeCB"));
  CableTypeCB->setMinimumWidth(220);
  coreRow->addWidget(CableTypeCB);
  coreRow->addStretch(1);
  column->addLayout(coreRow);

  auto* row = new QWidget(LayerPanel);
  row->setObjectName(QStringLiteral("LayerRow"));
  row->setMinimumHeight(44);
  column->addWidget(row);
  // Panels side by side, each at least as wide as its caption.
  int left = 0;
  const auto layer = [row, &left](QWidget*& panel, QToolButton*& b, QLabel*& label, const char* name,
                                  const char* caption, int width, const char* other = nullptr) {
    panel = new QWidget(row);
    label = new QLabel(QLatin1String(caption), panel);
    QFont underlined = label->font();
    underlined.setUnderline(true);
    label->setFont(underlined);
    const QFontMetrics metrics(underlined);
    for (const char* text : {caption, other})
      if (text) width = std::max(width, metrics.horizontalAdvance(QLatin1String(text)) + 6);
    panel->setGeometry(left, 0, width, 44);
    left += width;
    label->setGeometry(0, 0, width, 16);
    label->setAlignment(Qt::AlignCenter);
    b = new QToolButton(panel);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(true);
    b->setText(kNo);
    b->setGeometry((width - 40) / 2, 18, 40, 24);
    b->setEnabled(false);
  };
  QWidget* unused = nullptr;
  layer(unused, ConductorShieldSpeedButton, ConductorShieldLabel, "ConductorShieldSpeedButton", "C. Shield?",
        kPanelWidth);
  layer(unused, InsulationSpeedButton, InsulationLabel, "InsulationSpeedButton", "Insulation?", kPanelWidth);
  layer(unused, InsulationScreenSpeedButton, InsulationScreenLabel, "InsulationScreenSpeedButton", "Ins. screen?",
        2 * kPanelWidth - 12);
  SheathLeft = left;
  layer(SheathPanel, SheathSpeedButton, SheathLabel, "SheathSpeedButton", "Sheath?", kPanelWidth);
  SheathWidth = SheathPanel->width();
  ReinforcementLeft = left;
  // In the pipe-type layout the tape caption spans the sheath's and this panel's width.
  const QString tapeCaption = QStringLiteral("Tape Over Ins. screen?");
  const int tapeWidth = QFontMetrics(SheathLabel->font()).horizontalAdvance(tapeCaption) + 6 - SheathWidth;
  layer(SheathReinforcementPanel, SheathReinforcementSpeedButton, SheathReinforcementLabel,
        "SheathReinforcementSpeedButton", "Sheath Reinf.?", std::max(76, tapeWidth));
  TapeOverInsulationLabel = new QLabel(tapeCaption, SheathReinforcementPanel);
  TapeOverInsulationLabel->setGeometry(SheathReinforcementLabel->geometry());
  TapeOverInsulationLabel->hide();
  SkidLeft = left;
  layer(SkidPanel, SkidSpeedButton, SkidLabel, "SkidSpeedButton", "Skid wires?", kPanelWidth + 20, "Conc. wires?");
  SkidWidth = SkidPanel->width();
  ConcWiresLabel = new QLabel(QStringLiteral("Conc. wires?"), SkidPanel);
  ConcWiresLabel->setGeometry(SkidLabel->geometry());
  SkidLabel->hide();
  layer(unused, BeddingSpeedButton, BeddingLabel, "BeddingSpeedButton", "Bedding?", kPanelWidth + 8);
  layer(unused, ArmourSpeedButton, ArmourLabel, "ArmourSpeedButton", "Armour?", kPanelWidth + 8);
  layer(unused, ServingSpeedButton, ServingLabel, "ServingSpeedButton", "Serving?", kPanelWidth + 8);
  layer(unused, JacketSpeedButton, JacketLabel, "JacketSpeedButton", "Jacket?", kPanelWidth + 8);
  layer(OversheathPanel, OversheathSpeedButton, OversheathLabel, "OversheathSpeedButton", "Oversheath?",
        kPanelWidth + 30);
  row->setMinimumWidth(left);
  OversheathPanel->hide();

  connect(OneCoreSpeedButton, &QToolButton::clicked, this, [this] { OneCoreSpeedButtonClick(); });
  connect(ThreeCoreSpeedButton, &QToolButton::clicked, this, [this] { ThreeCoreSpeedButtonClick(); });
  connect(CableTypeCB, &QComboBox::activated, this, [this] { CableTypeCBChange(); });
  connect(ConductorShieldSpeedButton, &QToolButton::clicked, this, [this] { ConductorShieldSpeedButtonClick(); });
  connect(InsulationSpeedButton, &QToolButton::clicked, this, [this] { InsulationSpeedButtonClick(); });
  connect(InsulationScreenSpeedButton, &QToolButton::clicked, this, [this] { InsulationScreenSpeedButtonClick(); });
  connect(SheathSpeedButton, &QToolButton::clicked, this, [this] { SheathSpeedButtonClick(true); });
  connect(SheathReinforcementSpeedButton, &QToolButton::clicked, this,
          [this] { SheathReinforcementSpeedButtonClick(); });
  connect(SkidSpeedButton, &QToolButton::clicked, this, [this] { SkidSpeedButtonClick(true); });
  connect(BeddingSpeedButton, &QToolButton::clicked, this, [this] { BeddingSpeedButtonClick(); });
  connect(ArmourSpeedButton, &QToolButton::clicked, this, [this] { ArmourSpeedButtonClick(); });
  connect(ServingSpeedButton, &QToolButton::clicked, this, [this] { ServingSpeedButtonClick(); });
  connect(JacketSpeedButton, &QToolButton::clicked, this, [this] { JacketSpeedButtonClick(); });
  connect(OversheathSpeedButton, &QToolButton::clicked, this, [this] { OversheathSpeedButtonClick(); });
}

// ---- Looks ----

void TCableForm::LockLayerButton(QToolButton* button, QLabel* label) {
  label->setStyleSheet(QStringLiteral("color: black"));
  button->setChecked(false);
  button->setText(QString());
  button->setIcon(core::BitmapResource(QStringLiteral("LOCKSHUT")));
}

void TCableForm::SetLayerOn(QToolButton* button, QLabel* label, const QString& key, int item) {
  QFont font = button->font();
  font.setPointSize(10);
  font.setBold(true);
  font.setItalic(true);
  font.setUnderline(true);
  button->setFont(font);
  button->setStyleSheet(QStringLiteral("color: red"));
  button->setIcon(QIcon());
  button->setText(kYes);
  label->setStyleSheet(QStringLiteral("color: blue"));
  button->setChecked(true);
  if (Synchronising) return;
  if (item != kNoItem) {
    if (key == QLatin1String("CONDSHLD"))
      SetItem(item, 1);
    else
      SetItem(item, Tag(button) != 0 ? Tag(button) : 99);
  }
  Painter.SetSelectedLayer(key);
  if (IsThreeCoreProper())
    Write(Painter.CableRecord, design::ConSpac,
          Painter.ComputeCoreDiameter(SheathSpeedButton->isChecked(), SkidSpeedButton->isChecked()));
}

void TCableForm::SetLayerOff(QToolButton* button, QLabel* label, const QString& key, int item) {
  QFont font = button->font();
  font.setPointSize(10);
  font.setBold(false);
  font.setItalic(false);
  font.setUnderline(false);
  button->setFont(font);
  button->setStyleSheet(QStringLiteral("color: black"));
  button->setIcon(QIcon());
  button->setText(kNo);
  label->setStyleSheet(QStringLiteral("color: black"));
  if (!Synchronising && item != kNoItem) {
    if (key == QLatin1String("CONDSHLD")) {
      SetItem(item, 0);
    } else if (Item(item) != 0) {
      SetTag(button, Item(item) == 99 ? 0 : Item(item));
      SetItem(item, 0);
    }
    if (IsThreeCoreProper())
      Write(Painter.CableRecord, design::ConSpac,
            Painter.ComputeCoreDiameter(SheathSpeedButton->isChecked(), SkidSpeedButton->isChecked()));
  }
  Painter.SetSelectedLayer(QString());
  button->setChecked(false);
}

void TCableForm::UpdateCableGlyph() {
  const int index = CablesCB->currentIndex();
  if (index < 0) return;
  int kind = -1;
  const int install = Item(design::Install);
  if (OneCoreSpeedButton->isChecked())
    kind = install != 1 ? 9 : (Item(design::PipConfi) != 1 ? 13 : 14);
  else if (ThreeCoreSpeedButton->isChecked())
    kind = Item(design::CondCon) != 6 ? 8 : 10;
  const QPixmap glyph = kind >= 0 && kind < core::ImageList.size() ? core::ImageList.at(kind)
                                                                   : core::BitmapResource(QStringLiteral("QUESTION_MARK"));
  const QSignalBlocker blocker(CablesCB);
  CablesCB->setItemIcon(index, QIcon(glyph));
  CablesCB->setItemData(index, kind);
}

void TCableForm::SetStandardPanelLayout(bool european) {
  SheathPanel->show();
  SheathReinforcementPanel->show();
  SkidPanel->show();
  SheathReinforcementLabel->show();
  TapeOverInsulationLabel->hide();
  const int reinforcementWidth = SkidLeft - ReinforcementLeft;
  SheathReinforcementSpeedButton->move((reinforcementWidth - SheathReinforcementSpeedButton->width()) / 2,
                                       SheathReinforcementSpeedButton->y());
  SheathReinforcementPanel->resize(reinforcementWidth, SheathReinforcementPanel->height());
  SheathReinforcementLabel->resize(reinforcementWidth, SheathReinforcementLabel->height());
  if (european) {  // skid (concentric) wires first, then sheath and reinforcement
    SkidPanel->move(SheathLeft, 0);
    SheathPanel->move(SheathLeft + SkidWidth, 0);
    SheathReinforcementPanel->move(SheathLeft + SkidWidth + SheathWidth, 0);
  } else {
    SheathPanel->move(SheathLeft, 0);
    SheathReinforcementPanel->move(ReinforcementLeft, 0);
    SkidPanel->move(SkidLeft, 0);
  }
  PipeLayoutShown = false;
}

void TCableForm::SetPipeTypePanelLayout() {
  if (PipeLayoutShown) return;
  SheathPanel->move(SheathLeft, 0);
  SkidPanel->move(SkidLeft, 0);
  SheathPanel->hide();
  SheathReinforcementLabel->hide();
  TapeOverInsulationLabel->show();
  // The tape panel takes the sheath's place up to the skid panel.
  SheathReinforcementPanel->setGeometry(SheathLeft, 0, SkidLeft - SheathLeft, SheathReinforcementPanel->height());
  TapeOverInsulationLabel->setGeometry(0, 0, SkidLeft - SheathLeft, 16);
  TapeOverInsulationLabel->setAlignment(Qt::AlignCenter);
  SheathReinforcementSpeedButton->move((SkidLeft - SheathLeft - SheathReinforcementSpeedButton->width()) / 2,
                                       SheathReinforcementSpeedButton->y());
  PipeLayoutShown = true;
}

// ---- Set from the record ----

void TCableForm::ShowLayerButtons() {
  Synchronising = true;
  const QList<QToolButton*> layers = {ConductorShieldSpeedButton, InsulationSpeedButton, InsulationScreenSpeedButton,
                                      SheathSpeedButton, SheathReinforcementSpeedButton, SkidSpeedButton,
                                      BeddingSpeedButton, ArmourSpeedButton, ServingSpeedButton, JacketSpeedButton,
                                      OversheathSpeedButton};
  const QList<QLabel*> labels = {ConductorShieldLabel, InsulationLabel, InsulationScreenLabel, SheathLabel,
                                 SheathReinforcementLabel, SkidLabel, BeddingLabel, ArmourLabel, ServingLabel,
                                 JacketLabel, OversheathLabel};
  const int numbCon = Item(design::NumbCon);
  if (numbCon == 99) {
    OneCoreSpeedButton->setChecked(false);
    ThreeCoreSpeedButton->setChecked(false);
    CableTypeCB->setCurrentIndex(-1);
    CableTypeCB->setEnabled(false);
    Painter.HideDetails();
    for (int i = 0; i < layers.size(); ++i) {
      SetLayerOff(layers[i], labels[i], QString(), kNoItem);
      layers[i]->setEnabled(false);
    }
    // Synchronising stays on until a later call runs to its end.
    return;
  }
  const bool oneCoreLike = IsOneCoreLike();
  OneCoreSpeedButton->setChecked(oneCoreLike);
  ThreeCoreSpeedButton->setChecked(!oneCoreLike);
  (oneCoreLike ? OneCoreSpeedButton : ThreeCoreSpeedButton)->setEnabled(true);
  if (ResetButton->isVisible()) ResetButton->setEnabled(true);

  const int install = Item(design::Install);
  {
    const QSignalBlocker blocker(CableTypeCB);
    CableTypeCB->clear();
    CableTypeCB->addItems(oneCoreLike ? kOneCoreTypes : kThreeCoreTypes);
    int index = -1;
    if (oneCoreLike) {
      if (install == 1) index = Item(design::PipConfi) == 1 ? 0 : 1;
      if (install >= 2 && install <= 6) index = install;
    } else if (install >= 2 && install <= 5) {
      index = install - 2;
    }
    CableTypeCB->setCurrentIndex(index);
    if (index < 0) return;
  }
  UpdateCableGlyph();

  if (EditCableMode || TemplateMode) {
    CableTypeCB->setEnabled(TemplateMode && !EditCableMode);
    (oneCoreLike ? ThreeCoreSpeedButton : OneCoreSpeedButton)->setEnabled(false);
  } else {
    ThreeCoreSpeedButton->setEnabled(install != 1);
  }

  SetLayerOn(InsulationSpeedButton, InsulationLabel, QString(), kNoItem);
  if (numbCon == 3 && Item(design::CondCon) == 6) {
    LockLayerButton(ConductorShieldSpeedButton, ConductorShieldLabel);
  } else if (Read(Painter.CableRecord, design::ConShDi) <= Read(Painter.CableRecord, design::ConDiam) &&
             Item(design::ConductorShield) != 1) {
    SetItem(design::ConductorShield, 0);
    SetLayerOff(ConductorShieldSpeedButton, ConductorShieldLabel, QStringLiteral("CONDSHLD"), design::ConductorShield);
  } else {
    SetItem(design::ConductorShield, 1);
    SetLayerOn(ConductorShieldSpeedButton, ConductorShieldLabel, QStringLiteral("CONDSHLD"), design::ConductorShield);
  }
  const auto byItem = [this](QToolButton* b, QLabel* l, const char* key, int item) {
    if (Item(item) != 0)
      SetLayerOn(b, l, QLatin1String(key), item);
    else
      SetLayerOff(b, l, QLatin1String(key), item);
  };
  byItem(InsulationScreenSpeedButton, InsulationScreenLabel, "INSUSHI", design::InsuShi);

  if (install == 1) {
    SetPipeTypePanelLayout();
    byItem(SheathReinforcementSpeedButton, TapeOverInsulationLabel, "TAPINPIP", design::TapInPip);
    SkidLabel->show();
    ConcWiresLabel->hide();
    byItem(SkidSpeedButton, SkidLabel, "SKIDCON", design::SkidCon);
  } else {
    if (install != 6 || PipeLayoutShown) SetStandardPanelLayout(install == 6);
    const int sheath = Item(design::SheaMat);
    if (sheath != 0) {
      SetLayerOn(SheathSpeedButton, SheathLabel, QStringLiteral("SHEAMAT"), design::SheaMat);
      if (sheath == 3)
        byItem(SheathReinforcementSpeedButton, SheathReinforcementLabel, "TAPINPIP", design::TapInPip);
      else
        SetLayerOff(SheathReinforcementSpeedButton, SheathReinforcementLabel, QStringLiteral("TAPINPIP"),
                    design::TapInPip);
    } else {
      SetLayerOff(SheathSpeedButton, SheathLabel, QStringLiteral("SHEAMAT"), design::SheaMat);
      LockLayerButton(SheathReinforcementSpeedButton, SheathReinforcementLabel);
      SetItem(design::TapInPip, 0);
    }
    ConcWiresLabel->show();
    SkidLabel->hide();
    byItem(SkidSpeedButton, ConcWiresLabel, "SKIDCON", design::SkidCon);
  }
  if (OversheathPanelShown) {
    if (oneCoreLike)
      LockLayerButton(OversheathSpeedButton, OversheathLabel);
    else
      byItem(OversheathSpeedButton, OversheathLabel, "OVERSHEATH", design::OverSheath);
  }
  if (install == 1) {
    for (auto [b, l] : {std::pair{BeddingSpeedButton, BeddingLabel}, std::pair{ArmourSpeedButton, ArmourLabel},
                        std::pair{ServingSpeedButton, ServingLabel}, std::pair{JacketSpeedButton, JacketLabel}})
      LockLayerButton(b, l);
  } else {
    byItem(BeddingSpeedButton, BeddingLabel, "ARMBED", design::ArmBed);
    byItem(ArmourSpeedButton, ArmourLabel, Painter.HasArmourWires() ? "ARMREIN_W" : "ARMREIN_T", design::ArmRein);
    byItem(ServingSpeedButton, ServingLabel, "ARMSERV", design::ArmServ);
    byItem(JacketSpeedButton, JacketLabel, "JACKMAT", design::JackMat);
  }
  Synchronising = false;
}

bool TCableForm::EnableLayerButtons() {
  if (ConductorShieldSpeedButton->isEnabled()) return false;
  if (IsNewWithoutTemplate()) {
    if (Read(Painter.CableRecord, design::Voltage) == 0 || Read(Painter.CableRecord, design::ConArea) == 0)
      return false;
    ViewDetails->setChecked(true);
    Painter.ShowDetails(false);
    CompleteCableButton->setEnabled(true);
  }
  for (QToolButton* b : {ConductorShieldSpeedButton, InsulationSpeedButton, InsulationScreenSpeedButton,
                         SheathSpeedButton, SheathReinforcementSpeedButton, SkidSpeedButton, BeddingSpeedButton,
                         ArmourSpeedButton, ServingSpeedButton, JacketSpeedButton})
    b->setEnabled(true);
  OversheathSpeedButton->setEnabled(OversheathPanelShown);
  return true;
}

void TCableForm::EnableCableTypeList() {
  CableTypeCB->setEnabled(true);
  if (Item(design::Install) == 99) CableTypeCB->setFocus();
}

// ---- Core buttons ----

void TCableForm::OneCoreSpeedButtonClick() {
  if (!IsNewWithoutTemplate() || ExecutionMode) {
    ShowLayerButtons();
    return;
  }
  SetItem(design::NumbCon, CableTypeCB->isEnabled() && Item(design::Install) == 1 ? 3 : 1);
  SetItem(design::InsuShi, 0);
  EnableCableTypeList();
  ShowLayerButtons();
  FormPaint();
}

void TCableForm::ThreeCoreSpeedButtonClick() {
  if (!IsNewWithoutTemplate() || ExecutionMode) {
    ShowLayerButtons();
    return;
  }
  SetItem(design::NumbCon, 3);
  SetItem(design::InsuShi, 1);
  if (Item(design::Install) == 1) SetItem(design::Install, 99);
  EnableCableTypeList();
  ShowLayerButtons();
  FormPaint();
}

// ---- Layer buttons ----

// A locked button (no caption) only springs back; while the buttons are
// being set from the record a click changes only the look.
#define VELCOR_LAYER_CLICK_GUARD(button) \
  if ((button)->text().isEmpty()) {      \
    (button)->setChecked(false);         \
    return;                              \
  }                                      \
  if (Synchronising) return;

void TCableForm::ConductorShieldSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(ConductorShieldSpeedButton)
  QVariantList& r = Painter.CableRecord;
  if (ConductorShieldSpeedButton->isChecked()) {
    Write(r, design::ConShDi, Read(r, design::ConDiam) + RememberedShieldThickness);
    SetLayerOn(ConductorShieldSpeedButton, ConductorShieldLabel, QStringLiteral("CONDSHLD"), design::ConductorShield);
  } else {
    RememberedShieldThickness = Read(r, design::ConShDi) - Read(r, design::ConDiam);
    Write(r, design::ConShDi, Read(r, design::ConDiam));
    SetLayerOff(ConductorShieldSpeedButton, ConductorShieldLabel, QStringLiteral("CONDSHLD"), design::ConductorShield);
  }
  FormPaint();
}

void TCableForm::InsulationSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(InsulationSpeedButton)
  InsulationSpeedButton->setChecked(true);
  FormPaint();
}

void TCableForm::InsulationScreenSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(InsulationScreenSpeedButton)
  if (ThreeCoreSpeedButton->isChecked())
    InsulationScreenSpeedButton->setChecked(true);
  else if (InsulationScreenSpeedButton->isChecked())
    SetLayerOn(InsulationScreenSpeedButton, InsulationScreenLabel, QStringLiteral("INSUSHI"), design::InsuShi);
  else
    SetLayerOff(InsulationScreenSpeedButton, InsulationScreenLabel, QStringLiteral("INSUSHI"), design::InsuShi);
  FormPaint();
}

void TCableForm::SheathSpeedButtonClick(bool userClick) {
  VELCOR_LAYER_CLICK_GUARD(SheathSpeedButton)
  const bool pipeType = IsPipeType();
  if (SheathSpeedButton->isChecked()) {
    QString key = QStringLiteral("SHEAMAT");
    if (IsThreeCoreProper() && Item(design::CondCon) != 6 && userClick &&
        platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation, platform::ui::MessageButtons::YesNo,
                                          1228) == platform::ui::IdYes) {
      SetItem(design::InsuShi, 2);
      SetItem(design::SlcShTh, 1);
      SetItem(design::SlcConc, 2);
      key = QStringLiteral("SLCSHTH");
    }
    SetLayerOn(SheathSpeedButton, SheathLabel, key, design::SheaMat);
    if (!pipeType) {
      if (Item(design::SheaMat) == 3)
        SetLayerOn(SheathReinforcementSpeedButton, SheathReinforcementLabel, QStringLiteral("TAPINPIP"),
                   design::TapInPip);
      else
        SetLayerOff(SheathReinforcementSpeedButton, SheathReinforcementLabel, QStringLiteral("TAPINPIP"),
                    design::TapInPip);
    }
  } else {
    SetItem(design::SlcShTh, 2);
    if (SheathReinforcementSpeedButton->isChecked()) {
      if (!pipeType && Item(design::SheaMat) == 3) SetItem(design::SheaMat, 2);
      SetLayerOff(SheathReinforcementSpeedButton, SheathReinforcementLabel, QStringLiteral("TAPINPIP"),
                  design::TapInPip);
    }
    SetLayerOff(SheathSpeedButton, SheathLabel, QStringLiteral("SHEAMAT"), design::SheaMat);
  }
  ShowLayerButtons();
  FormPaint();
}

void TCableForm::SheathReinforcementSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(SheathReinforcementSpeedButton)
  QLabel* label = IsPipeType() ? TapeOverInsulationLabel : SheathReinforcementLabel;
  if (SheathReinforcementSpeedButton->isChecked()) {
    SetLayerOn(SheathReinforcementSpeedButton, label, QStringLiteral("TAPINPIP"), design::TapInPip);
    if (!IsPipeType()) SetItem(design::SheaMat, 3);
  } else {
    SetLayerOff(SheathReinforcementSpeedButton, label, QStringLiteral("TAPINPIP"), design::TapInPip);
    if (!IsPipeType()) {
      const int sheathTag = Tag(SheathSpeedButton);
      SetItem(design::SheaMat, IsNewWithoutTemplate() ? (sheathTag == 0 ? 99 : sheathTag) : 2);
    }
  }
  FormPaint();
}

void TCableForm::SkidSpeedButtonClick(bool userClick) {
  VELCOR_LAYER_CLICK_GUARD(SkidSpeedButton)
  const bool pipeType = IsPipeType();
  QLabel* label = pipeType ? SkidLabel : ConcWiresLabel;
  if (SkidSpeedButton->isChecked()) {
    QString key = QStringLiteral("SKIDCON");
    if (!pipeType && IsThreeCoreProper() && Item(design::CondCon) != 6 && userClick &&
        platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Confirmation, platform::ui::MessageButtons::YesNo,
                                          1229) == platform::ui::IdYes) {
      SetItem(design::InsuShi, 2);
      SetItem(design::SlcConc, 1);
      SetItem(design::SlcShTh, 2);
      key = QStringLiteral("SLCCONC");
    }
    SetLayerOn(SkidSpeedButton, label, key, design::SkidCon);
  } else {
    if (!pipeType) SetItem(design::SlcConc, 2);
    SetLayerOff(SkidSpeedButton, label, QStringLiteral("SKIDCON"), design::SkidCon);
  }
  FormPaint();
}

namespace {
QString ArmourKey(const drawing::TGraphicCable& painter) {
  return painter.HasArmourWires() ? QStringLiteral("ARMREIN_W") : QStringLiteral("ARMREIN_T");
}
}  // namespace

void TCableForm::BeddingSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(BeddingSpeedButton)
  if (BeddingSpeedButton->isChecked()) {
    if (JacketSpeedButton->isChecked())
      SetLayerOff(JacketSpeedButton, JacketLabel, QStringLiteral("JACKMAT"), design::JackMat);
    if (!ArmourSpeedButton->isChecked())
      SetLayerOn(ArmourSpeedButton, ArmourLabel, ArmourKey(Painter), design::ArmRein);
    SetLayerOn(BeddingSpeedButton, BeddingLabel, QStringLiteral("ARMBED"), design::ArmBed);
  } else {
    SetLayerOff(BeddingSpeedButton, BeddingLabel, QStringLiteral("ARMBED"), design::ArmBed);
  }
  FormPaint();
}

void TCableForm::ArmourSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(ArmourSpeedButton)
  if (ArmourSpeedButton->isChecked()) {
    if (JacketSpeedButton->isChecked())
      SetLayerOff(JacketSpeedButton, JacketLabel, QStringLiteral("JACKMAT"), design::JackMat);
    SetLayerOn(ArmourSpeedButton, ArmourLabel, ArmourKey(Painter), design::ArmRein);
  } else {
    SetLayerOff(ServingSpeedButton, ServingLabel, QStringLiteral("ARMSERV"), design::ArmServ);
    SetLayerOff(ArmourSpeedButton, ArmourLabel, ArmourKey(Painter), design::ArmRein);
    SetLayerOff(BeddingSpeedButton, BeddingLabel, QStringLiteral("ARMBED"), design::ArmBed);
  }
  FormPaint();
}

void TCableForm::ServingSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(ServingSpeedButton)
  if (ServingSpeedButton->isChecked()) {
    if (JacketSpeedButton->isChecked())
      SetLayerOff(JacketSpeedButton, JacketLabel, QStringLiteral("JACKMAT"), design::JackMat);
    if (!ArmourSpeedButton->isChecked())
      SetLayerOn(ArmourSpeedButton, ArmourLabel, ArmourKey(Painter), design::ArmRein);
    SetLayerOn(ServingSpeedButton, ServingLabel, QStringLiteral("ARMSERV"), design::ArmServ);
  } else {
    SetLayerOff(ServingSpeedButton, ServingLabel, QStringLiteral("ARMSERV"), design::ArmServ);
  }
  FormPaint();
}

void TCableForm::JacketSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(JacketSpeedButton)
  if (JacketSpeedButton->isChecked()) {
    if (ServingSpeedButton->isChecked())
      SetLayerOff(ServingSpeedButton, ServingLabel, QStringLiteral("ARMSERV"), design::ArmServ);
    if (ArmourSpeedButton->isChecked())
      SetLayerOff(ArmourSpeedButton, ArmourLabel, ArmourKey(Painter), design::ArmRein);
    if (BeddingSpeedButton->isChecked())
      SetLayerOff(BeddingSpeedButton, BeddingLabel, QStringLiteral("ARMBED"), design::ArmBed);
    SetLayerOn(JacketSpeedButton, JacketLabel, QStringLiteral("JACKMAT"), design::JackMat);
  } else {
    SetLayerOff(JacketSpeedButton, JacketLabel, QStringLiteral("JACKMAT"), design::JackMat);
  }
  FormPaint();
}

void TCableForm::OversheathSpeedButtonClick() {
  VELCOR_LAYER_CLICK_GUARD(OversheathSpeedButton)
  if (OversheathSpeedButton->isChecked())
    SetLayerOn(OversheathSpeedButton, OversheathLabel, QStringLiteral("OVERSHEATH"), design::OverSheath);
  else
    SetLayerOff(OversheathSpeedButton, OversheathLabel, QStringLiteral("OVERSHEATH"), design::OverSheath);
  FormPaint();
}

// ---- Cable type ----

void TCableForm::CableTypeCBChange() {
  const int old = Item(design::Install);
  const int index = CableTypeCB->currentIndex();
  if (index < 0) return;
  const bool oneCoreList = OneCoreSpeedButton->isChecked();
  if (oneCoreList && index <= 1) {
    SetItem(design::Install, 1);
    SetItem(design::NumbCon, 3);
    SetItem(design::PipConfi, index == 1 ? 2 : 1);
  } else if (oneCoreList) {
    SetItem(design::Install, index);
    SetItem(design::NumbCon, 1);
  } else {
    SetItem(design::Install, index + 2);
    SetItem(design::NumbCon, 3);
  }
  const int install = Item(design::Install);
  const bool plainDefaults = install != 5 && install != 6;
  if (!EditCableMode) {
    if (plainDefaults && (old == 5 || old == 6)) {
      UseDefaultsForDimensions->setChecked(UseDefaultsTag == 1);
      DefaultDimensionsButton->setVisible(UseDefaultsTag == 1);
      DefaultDimensionsButton->setEnabled(UseDefaultsTag == 1 && !DefaultsApplied);
      SetStandardPanelLayout(old == 6);
    } else if (!plainDefaults) {
      UseDefaultsTag = UseDefaultsForDimensions->isChecked() ? 1 : 2;
      UseDefaultsForDimensions->setChecked(false);
      DefaultDimensionsButton->hide();
      SetStandardPanelLayout(install == 6);
    }
  }
  if (plainDefaults) {
    DefaultDimensionsButton->show();
    UseDefaultsForDimensions->setChecked(true);
  }
  QVariantList& r = Painter.CableRecord;
  if (IsNewWithoutTemplate() && (Read(r, design::Voltage) == 0 || Read(r, design::ConArea) == 0)) {
    CableTypeCBTag = -1;
    if (Read(r, design::Voltage) == 0) CableDesignCompanionsService()->EditVoltage(*this);
    if (Read(Painter.CableRecord, design::Voltage) != 0) FormPaint();
    if (Read(Painter.CableRecord, design::ConArea) == 0) CableDesignCompanionsService()->EditConductorArea(*this);
    CableTypeCBTag = 0;
    EnableLayerButtons();
    if (ConductorShieldSpeedButton->isEnabled() && Read(Painter.CableRecord, design::Voltage) != 0 &&
        Read(Painter.CableRecord, design::ConArea) != 0) {
      ShowLayerButtons();
      FormPaint();
    }
    return;
  }
  if (install == 1) {
    if (LoadedCableType == 1 && RememberedJacket != 99) SetItem(design::JackMat, RememberedJacket);
    if (OneCoreSpeedButton->isChecked()) SetItem(design::NumbCon, 3);
  }
  if (old == 1 && install != 1 && LoadedCableType == 1) {
    RememberedJacket = Item(design::JackMat);
    SetItem(design::JackMat, 0);
  }
  if (!EditCableMode && UseDefaultsForDimensions->isChecked() && plainDefaults && Item(design::CondCon) != 99) {
    if (CableDesignCompanionsService()->IsConstructionLocked(*this)) SetItem(design::CondCon, 99);
    const int insulation = Item(design::InsTyp) == -1 ? 0 : Item(design::InsTyp);
    if (insulation != 99 && CableDesignCompanionsService()->IsInsulationLocked(*this, insulation))
      SetItem(design::InsTyp, 99);
  }
  ShowLayerButtons();
  FormPaint();
}

}  // namespace velcor::libraries

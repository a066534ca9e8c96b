#pragma once
// Small cable designs and installations for the deck writer tests.

#include <QtCore/QString>
#include <QtCore/QVariantList>

#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/design_deck_source.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution::deck_fixtures {

// A single-core 132 kV copper XLPE cable of library materials with a plain
// lead sheath, no wires and no armour.
inline QVariantList PlainCable() {
  QVariantList cable(128, QVariant(0));
  using namespace design;
  cable[IdCab] = QStringLiteral("CAB1");
  cable[CabTitle] = QStringLiteral("132 kV 630 mm2 Cu XLPE");
  cable[Comments] = QStringLiteral("Feeder cable");
  cable[Install] = 2;
  cable[CondMat] = 1;
  cable[CondCon] = 2;
  cable[ConLos] = 1;
  cable[InsTyp] = 12;
  cable[Dielec] = 1;
  cable[SheaMat] = 2;
  cable[Corrug] = 1;
  cable[JackMat] = 1;
  cable[InsuShi] = 1;
  cable[NumbCon] = 1;
  cable[ConArea] = 0.00063;
  cable[ConDiam] = 0.0302;
  cable[ConShDi] = 0.0332;
  cable[Voltage] = 132000.0;
  cable[InsuDia] = 0.0732;
  cable[InsHiDi] = 0.0762;
  cable[InsThic] = 0.02;
  cable[CInsShTh] = 0.0015;
  cable[RadCirc] = 0.0151;
  cable[SheathDi] = 0.0862;
  cable[SheThic] = 0.0028;
  cable[JackDia] = 0.0962;
  cable[JackThi] = 0.005;
  cable[OverDiam] = 0.0962;
  return cable;
}

inline QVariantList PlainSpecificData() {
  QVariantList specific(21, QVariant(0));
  specific[0] = QStringLiteral("CAB1");
  specific[specific::Bonding] = 1;
  specific[specific::LossFactor] = 0.3;
  specific[specific::DuctConstruction] = 99;
  specific[specific::MinSecLe] = 1;
  specific[specific::SecSpac] = 1;
  specific[specific::Spacings] = QVariantList(20, QVariant(0.0));
  specific[specific::DuctInsideDiameter] = 0.15;
  specific[specific::DuctOutsideDiameter] = 0.16;
  return specific;
}

inline QVariantList PlainGeneralData() { return QVariantList(94, QVariant(0)); }

inline DesignDeckSource PlainDesign(InstallationKind kind = InstallationKind::DirectlyBuried) {
  DesignDeckSource source;
  source.cable = PlainCable();
  source.specific = PlainSpecificData();
  source.generalData = PlainGeneralData();
  source.installation = kind;
  return source;
}

// The message with which `write` refuses the deck; empty when it does not.
template <class Write>
QString RefusalOf(Write write) {
  try {
    write();
  } catch (const DeckRefused& refusal) {
    return refusal.Message();
  }
  return {};
}

}  // namespace velcor::execution::deck_fixtures

#pragma once
// Small cable designs for the painter tests, lengths in metres.

#include <QtCore/QMap>
#include <QtCore/QVariantList>

#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_record.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing::testing {

// Lengths computed along different paths agree to this.
inline constexpr double kTolerance = 1e-12;

template <class T, class V>
void Set(QVariantList& record, RecordItem<T> item, V value) {
  Write(record, item, static_cast<T>(value));
}

// DETAILS texts: a row per code given, "Code, material" for any other.
class DetailTexts : public CableDetailSource {
 public:
  QString DetailText(const QString& code, bool) const override {
    return rows.contains(code) ? rows.value(code) : code + QStringLiteral(", material");
  }
  QMap<QString, QString> rows;
};

// Single-core XLPE cable: conductor 30 mm, shield, insulation, screen,
// lead sheath and jacket, every thickness consistent with the diameters.
inline QVariantList SingleCoreCable() {
  QVariantList r = core::NewCableRecord();
  Set(r, design::NumbCon, 1);
  Set(r, design::Install, 0);
  Set(r, design::CondMat, 1);
  Set(r, design::CondCon, 1);
  Set(r, design::InsTyp, 1);
  Set(r, design::InsuShi, 2);
  Set(r, design::SheaMat, 2);
  Set(r, design::JackMat, 1);
  Set(r, design::SlcShTh, 2);
  Set(r, design::SlcConc, 2);
  Set(r, design::ConductorShield, 1);
  Set(r, design::ConDiam, 0.030);
  Set(r, design::ConShDi, 0.032);
  Set(r, design::InsuDia, 0.052);
  Set(r, design::InsHiDi, 0.054);
  Set(r, design::SheathDi, 0.058);
  Set(r, design::SheThic, 0.002);
  Set(r, design::JackDia, 0.066);
  Set(r, design::JackThi, 0.004);
  Set(r, design::OverDiam, 0.066);
  Set(r, design::Voltage, 138000.0);
  Set(r, design::ConArea, 0.0008);
  return r;
}

// Three cores of round conductors with a belt, an oversheath and wire armour.
inline QVariantList ThreeCoreCable() {
  QVariantList r = SingleCoreCable();
  Set(r, design::NumbCon, 3);
  Set(r, design::InsuShi, 1);
  Set(r, design::OverSheath, 1);
  Set(r, design::JackMat, 0);
  Set(r, design::ArmRein, 2);
  Set(r, design::ArmWirNu, 40);
  Set(r, design::ConSpac, 0.052);
  return r;
}

inline QVariantList SectorCable() {
  QVariantList r = ThreeCoreCable();
  Set(r, design::CondCon, 6);
  Set(r, design::ConEqDi, 0.020);
  Set(r, design::InsThic, 0.004);
  return r;
}

inline QVariantList PipeTypeCable() {
  QVariantList r = ThreeCoreCable();
  Set(r, design::Install, 1);
  return r;
}

}  // namespace velcor::drawing::testing

/*
 * Copies the columns of one execution row into numbered items of the caller's GeneralData list, a
 * group of items to a function. The functions do not call one another and share nothing but that
 * list. They assign by index and do not lengthen it, so it must already reach the highest item
 * written; the nested in-air list is the exception and is padded here. Several numeric columns
 * treat a stored 0 as "not set" and take a default or another column's value in its place.
 */
#include "velcor/execution/study_row_items.h"

#include <QtCore/QString>
#include <QtCore/QtGlobal>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/execution_tables.h"

namespace velcor::execution {
namespace {

// A QVariant keeps the type it was made from, so the two overloads leave a real item real and a
// whole-number item whole. A stored 0.0 with fallback 0.1 gives 0.1, while a negative value passes
// through as stored.
QVariant NonZeroOr(double stored, double fallback) { return stored == 0.0 ? fallback : stored; }
QVariant NonZeroOr(int stored, int fallback) { return stored == 0 ? fallback : stored; }

}  // namespace

void ReadGroundAndDuctbank(const ExecutionRow& study, QVariantList& g) {
  g[general::Ambient] = study.Real(QStringLiteral("AMBIENT"));
  g[general::Rhos] = study.Real(QStringLiteral("RHOS"));
  g[general::BankWidth] = study.Real(QStringLiteral("XB"));
  g[general::BankHeight] = study.Real(QStringLiteral("YB"));
  g[general::Rhob] = study.Real(QStringLiteral("RHOB"));
  g[general::DuctbankCode] = study.Integer(QStringLiteral("DUCTBANK"));
  g[general::Rhd] = study.Real(QStringLiteral("RHD"));
  // Trimmed like the name below, so padding around the stored text does not become part of the
  // item; a column of blanks gives an empty string.
  g[general::DuctbankId] = study.Text(QStringLiteral("DUCTBANKID")).trimmed();
  g[general::DuctYPos] = study.Integer(QStringLiteral("DUCTYPOS"));
  g[general::DuctName] = study.Text(QStringLiteral("DUCTNAME")).trimmed();
}

void CopyDuctGeometry(const ExecutionRow& row, QVariantList& g) {
  // The first offsets are held in locals because they are also the fallback of the second pair at
  // the end.
  const double offsetX = row.Real(QStringLiteral("OFFSETX"));
  const double offsetY = row.Real(QStringLiteral("OFFSETY"));
  g[general::OffsetX] = offsetX;
  g[general::OffsetY] = offsetY;
  g[general::DistX] = row.Real(QStringLiteral("DISTX"));
  g[general::DistY] = row.Real(QStringLiteral("DISTY"));
  g[general::TotRow] = row.Integer(QStringLiteral("TOTROW"));
  g[general::TotCol] = row.Integer(QStringLiteral("TOTCOL"));
  g[general::DuctInsideDiameter] = row.Real(QStringLiteral("DUPIINDI"));
  g[general::DuctOutsideDiameter] = row.Real(QStringLiteral("DUPIOTDI"));
  // The axes fall back independently: OFFSETX 0.3 with OFFSETX2 0 gives 0.3 twice, while an
  // OFFSETY2 of 0.5 in the same row is kept.
  g[general::OffsetX2] = NonZeroOr(row.Real(QStringLiteral("OFFSETX2")), offsetX);
  g[general::OffsetY2] = NonZeroOr(row.Real(QStringLiteral("OFFSETY2")), offsetY);
}

void ReadSolverSettings(const ExecutionRow& study, QVariantList& g) {
  // Taken as stored, so a fraction of 0 stays 0, unlike the tolerances and counts that follow.
  g[general::Fract] = study.Real(QStringLiteral("FRACT"));
  g[general::TemTol] = NonZeroOr(study.Real(QStringLiteral("TEMTOL")), 0.1);
  g[general::AmpTol] = NonZeroOr(study.Real(QStringLiteral("AMPTOL")), 1.0);
  g[general::MaxNit] = NonZeroOr(study.Integer(QStringLiteral("MAXNIT")), 100);
  g[general::TrTol] = NonZeroOr(study.Real(QStringLiteral("TRTOL")), 0.5);
  g[general::TrStep] = NonZeroOr(study.Real(QStringLiteral("TRSTEP")), 5.0);
  g[general::TrMaxNit] = NonZeroOr(study.Integer(QStringLiteral("TRMAXNIT")), 50);
  g[general::PrintI] = study.Integer(QStringLiteral("PRINTI"));
  g[general::Print] = study.Integer(QStringLiteral("PRINT")) == 7 ? 7 : 6;
}

void ReadSurroundings(const ExecutionRow& study, QVariantList& g) {
  // The in-air settings are a list inside an item, and toList gives a copy. It is padded with null
  // values until index WindLength exists, so the assignments by index stay in range; entries
  // beyond the three set here keep their values. The copy must be stored back at the end or the
  // changes are lost.
  QVariantList inAir = g[general::InAirSettings].toList();
  while (inAir.size() <= inair::WindLength) inAir.append(QVariant());
  inAir[inair::Configuration] = study.Integer(QStringLiteral("CAAIRAR"));
  inAir[inair::Wind] = study.Real(QStringLiteral("WIND"));
  inAir[inair::WindLength] = study.Real(QStringLiteral("WLENGTH"));
  g[general::InAirSettings] = inAir;

  g[general::Shaded] = study.Integer(QStringLiteral("SHADED")) == 1 ? kFlagYes : kFlagNo;
  // These two have a floor and not a default: an intensity of 0 or 0.4 becomes 1.0, and an
  // absorption of 0 becomes 0.01.
  g[general::SunIntensity] = qMax(study.Real(QStringLiteral("SUNINTEN")), 1.0);
  g[general::SunAbsorption] = qMax(study.Real(QStringLiteral("SUNABSO")), 0.01);

  g[general::Isot] = study.Text(QStringLiteral("ISOT"));
  g[general::AmbAir] = study.Integer(QStringLiteral("AMBAIR"));
  g[general::MigFlag] = study.Text(QStringLiteral("MIGFLAG"));
  g[general::Rhdx] = study.Real(QStringLiteral("RHDX"));
  g[general::Rbox] = study.Real(QStringLiteral("RBOX"));
  g[general::Moisture] = study.Real(QStringLiteral("MOISTURE"));
  g[general::InAir] = study.Text(QStringLiteral("CABINAIR"));
}

void ReadHeatSource(const ExecutionRow& study, QVariantList& g) {
  const int heatKind = study.Integer(QStringLiteral("HEORTE"));
  // The kind is an offset from item 46, so kind 3 sets item 49. A kind outside 1 to 4 sets none,
  // and the range test keeps the write off the neighbouring items. Flags of the other kinds are
  // not cleared; they keep what the list held.
  if (heatKind >= 1 && heatKind <= 4) g[general::ExternalHeat + heatKind] = kFlagYes;
  g[general::HeatTemp] = study.Real(QStringLiteral("HEATEMP"));
  g[general::XHeat] = study.Real(QStringLiteral("XLHEAT"));
  g[general::YHeat] = study.Real(QStringLiteral("YLHEAT"));
  g[general::HeatDiameter] = study.Real(QStringLiteral("DIAHEAT"));
  g[general::TransientHeatSource] = study.Text(QStringLiteral("TR_HEATSRC")) == kFlagYes ? kFlagYes : kFlagNo;
  g[general::HeatSourceId] = study.Text(QStringLiteral("HEATSRC_ID"));
  g[general::HeatSourceScale] = study.Real(QStringLiteral("HEATSRC_SF"));
  // Compared in upper case but stored as read, so a lower-case yes keeps its case; any other text
  // becomes kFlagNo.
  const QString externalHeat = study.Text(QStringLiteral("EXTHEAT"));
  g[general::ExternalHeat] = externalHeat.toUpper() == kFlagYes ? externalHeat : kFlagNo;
}

}  // namespace velcor::execution

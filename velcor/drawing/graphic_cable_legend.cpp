// The legend lists of the cable painter and their lookups.

#include <QtCore/QStringList>

#include "velcor/core/record_layout.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing {
namespace {

// Key of the single record that stands in for an empty list, so a reset list still holds one
// entry.
const QString kPlaceholderKey = QStringLiteral("init");

QVariantList Placeholder() { return QVariantList{QVariant(QVariantList{kPlaceholderKey})}; }

bool IsPlaceholderList(const QVariantList& list) {
  return list.size() == 1 && Read(list.first().toList(), legend_line::Key) == kPlaceholderKey;
}

// The first record added replaces the placeholder.
void Append(QVariantList& list, const QVariantList& record) {
  if (IsPlaceholderList(list)) list.clear();
  list.append(QVariant(record));
}

QVariantList Zeros(int count) {
  QVariantList items;
  for (int i = 0; i < count; ++i) items.append(0);
  return items;
}

// Returns the index of the first record with this key, or -1. Empty records are skipped before
// their key is read.
int FindKey(const QVariantList& list, const QString& key) {
  for (int i = 0; i < list.size(); ++i) {
    const QVariantList record = list[i].toList();
    if (!record.isEmpty() && Read(record, legend_line::Key) == key) return i;
  }
  return -1;
}

}  // namespace

// The tests run in order, so a scale of 20 or less gives 13 even in results mode. Otherwise
// results mode gives 50, a scale of 35 or more 35, and one between them, such as 30, gives 31.
// LayerList is not reset here.
void TGraphicCable::ResetLegend() {
  LegendLines = Placeholder();
  PropertyTextRects = Placeholder();
  if (Scale <= 20) {
    LegendRowStep = 13;
  } else if (ResultsMode) {
    LegendRowStep = 50;
  } else if (Scale >= 35) {
    LegendRowStep = 35;
  } else {
    LegendRowStep = 31;
  }
}

// Adds a legend line on each call that is not filtered out, but a LayerList entry only for a key
// not yet listed. Repeated drawing therefore keeps existing layer entries.
void TGraphicCable::AddLegendLine(const QString& key, int centreX, int centreY, int radius) {
  if (ResultsMode) {
    static const QStringList kNoResults = {"CONDSHLD", "BELTINSU", "INSUSHI", "TAPINPIP",
                                           "OVERSHEATH", "ARMBED", "ARMSERV"};
    if (kNoResults.contains(key)) return;
    if (key == QLatin1String("SLCCONC") || key == QLatin1String("SKIDCON")) {
      // The wires' losses are shown on the sheath when there is one.
      for (const char* sheath : {"SHEACOR", "LONGSHEACOR", "SHEAMAT", "SLCSHTH"}) {
        // The search is in LayerList, so the sheath must have been recorded before the wires for
        // their line to be left out.
        if (FindLayer(QString::fromLatin1(sheath)) >= 0) return;
      }
    }
  }
  QVariantList line = Zeros(legend_line::kSize);
  Write(line, legend_line::Key, key);
  Write(line, legend_line::CentreX, centreX);
  Write(line, legend_line::CentreY, centreY);
  Write(line, legend_line::Radius, radius);
  Append(LegendLines, line);
  if (FindLayer(key) < 0) {
    QVariantList entry = Zeros(cable_layer::kSize);
    Write(entry, cable_layer::Key, key);
    Append(LayerList, entry);
  }
}

void TGraphicCable::AddPropertyTextRect(const QString& layerKey, const QString& propertyKey, int left, int top,
                                        int right, int bottom) {
  Append(PropertyTextRects, QVariantList{layerKey, propertyKey, left, top, right, bottom});
}

int TGraphicCable::FindLegendLine(const QString& key) const { return FindKey(LegendLines, key); }

int TGraphicCable::FindLayer(const QString& key) const { return FindKey(LayerList, key); }

}  // namespace velcor::drawing

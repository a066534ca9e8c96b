#pragma once
// A load library held in memory: loads, heat sources and shapes by key.

#include <QMap>

#include "velcor/execwindow/execution_load_curves.h"

namespace velcor::execwindow::testing {

class MemoryLoadLibrary : public LoadLibrary {
 public:
  std::optional<LibraryCurve> FindLoad(const QString& id) override { return Find(loads, id); }
  std::optional<LibraryCurve> FindHeatSource(const QString& id) override { return Find(heatSources, id); }
  std::optional<LibraryShape> FindShape(const QString& key) override {
    return shapes.contains(key) ? std::optional<LibraryShape>(shapes.value(key)) : std::nullopt;
  }

  // A load of one day portion, the shape "S1", whose 24 hourly steps are all 1.
  void AddFlatLoad(const QString& id, const QString& title) {
    LibraryShape flat;
    flat.hours.fill(1.0f);
    flat.values.fill(1.0f);
    shapes[QStringLiteral("S1")] = flat;
    loads[id] = LibraryCurve{title, {{QStringLiteral("S1"), 1.0}}};
  }

  QMap<QString, LibraryCurve> loads, heatSources;
  QMap<QString, LibraryShape> shapes;

 private:
  static std::optional<LibraryCurve> Find(const QMap<QString, LibraryCurve>& map, const QString& id) {
    return map.contains(id) ? std::optional<LibraryCurve>(map.value(id)) : std::nullopt;
  }
};

}  // namespace velcor::execwindow::testing

#pragma once
// The duct-bank designer and the placement selectors beside a window under
// test: fields the test sets, writes and edit-event switches noted in order.

#include <QMap>
#include <QStringList>

#include "velcor/execwindow/placement_windows.h"

namespace velcor::execwindow::testing {

class TestDuctbankWindow : public DuctbankPlacementWindow {
 public:
  QString FieldText(DuctbankField field) override { return fields.value(field); }
  void SetFieldText(DuctbankField field, const QString& text) override {
    fields[field] = text;
    calls.append(QStringLiteral("set %1 %2").arg(static_cast<int>(field)).arg(text));
  }
  bool IsSizeShown() override { return sizeShown; }
  bool IsDepthToTop() override { return depthToTop; }
  int Tag() override { return tag; }
  void DisableEditEvents() override { calls.append("disable"); }
  void EnableEditEvents() override { calls.append("enable"); }
  bool IsRescaleRequested() override { return rescaleRequested; }
  void ClearRescaleRequest() override { rescaleRequested = false; }

  QMap<DuctbankField, QString> fields;
  bool sizeShown = true;
  bool depthToTop = false;
  int tag = 1;
  bool rescaleRequested = false;
  QStringList calls;
};

class TestBackfillSelector : public BackfillSelectorWindow {
 public:
  bool IsNewBackfillChecked() override { return newBackfill; }
  bool IsShowAllAreasChecked() override { return showAll; }
  bool IsTextureFillChosen() override { return texture; }
  int ColourIndex() override { return colour; }
  int TextureIndex() override { return textureIndex; }
  bool IsFreeAreaListEmpty() override { return listed == 0; }
  void FillFreeAreaList() override { ++listed; }
  void ClearFreeAreaList() override { listed = 0; }
  void SetFreeAreaListTag(int tag) override { listTag = tag; }
  bool ChooseTaggedFreeArea() override {
    if (listTag < 0) return false;
    chosenArea = listTag;
    return true;
  }
  int chosenArea = -1;
  bool AreCoordinatesShown() override { return false; }
  bool IsScreenCoordinates() override { return true; }
  QString CoordinateText(int) override { return {}; }

  bool newBackfill = false;
  bool showAll = true;
  bool texture = false;
  int colour = 0;
  int textureIndex = 0;
  int listed = 0;
  int listTag = -1;
};

class TestPlacementWindows : public PlacementWindows {
 public:
  TestPlacementWindows() { PlacementWindowsService().Wire(this); }
  ~TestPlacementWindows() override { PlacementWindowsService().Wire(nullptr); }
  TestPlacementWindows(const TestPlacementWindows&) = delete;
  TestPlacementWindows& operator=(const TestPlacementWindows&) = delete;
  DuctbankPlacementWindow& DuctbankDesigner() override { return designer; }
  DuctbankPlacementWindow& DuctbankSelector() override { return selector; }
  BackfillSelectorWindow& BackfillSelector() override { return backfill; }

  TestDuctbankWindow designer;
  TestDuctbankWindow selector;
  TestBackfillSelector backfill;
};

}  // namespace velcor::execwindow::testing

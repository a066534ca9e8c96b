/*
 * Gives drawing tests a ready painter and helpers for editing its nested record lists. The helpers
 * copy a list out, change it and write it back, because an edited copy alone would not reach the
 * painter. Nothing here paints: a test sets up its record first and then calls painter.Paint.
 */
#pragma once
// A painter on an 800 x 600 canvas with the real installation drawing wired
// and a metric record, laid out by a first paint.

#include <gtest/gtest.h>

#include "platform/ui/canvas.h"
#include "platform/ui/drawing_recorder.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/drawing/tests/installation_records.h"

namespace velcor::drawing::testing {

class InstallationDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::SetMetricUnits(true);
    InstallationFeaturesService().Wire(&drawing);
    painter.GeneralData = GeneralRecord();
    painter.CableDesigns = {QVariant(Design(QStringLiteral("C"), 0.05))};
    painter.SetDrawArea(0, 0, 800, 600);
    painter.SetViewWidth(800);
    painter.SetMainFormWidth(1024);
    painter.SetMainFormHeight(768);
  }
  // Unwires the drawing before it is destroyed with the fixture, so the service does not keep a
  // dangling pointer.
  void TearDown() override { InstallationFeaturesService().Wire(nullptr); }
  // Leaves flags set earlier as they are; the reload makes the painter take up the change.
  void SetFlag(TextItem flag) {
    Write(painter.GeneralData, flag, kFlagYes);
    painter.LoadInstallationType();
  }
  // A single standard duct bank of rows x columns ducts 0.3 m apart, its
  // centre 1.5 m deep, ducts 0.15 m inside and 0.17 m outside.
  void SetDuctbank(int rows, int columns) {
    SetFlag(general::InDuctbank);
    QVariantList& g = painter.GeneralData;
    Write(g, general::DuctName, QStringLiteral("Bank"));
    Write(g, general::BankX, 0.0);
    Write(g, general::BankDepth, 1.5);
    // Three columns give 1.1 m: 0.25 to the first duct, two steps of 0.3, and 0.25 again.
    Write(g, general::BankWidth, 0.3 * columns + 0.2);
    Write(g, general::BankHeight, 0.3 * rows + 0.2);
    Write(g, general::OffsetX, 0.25);
    Write(g, general::OffsetX2, 0.0);
    Write(g, general::OffsetY, 0.25);
    Write(g, general::OffsetY2, 0.0);
    Write(g, general::DistX, 0.3);
    Write(g, general::DistY, 0.3);
    Write(g, general::TotRow, rows);
    Write(g, general::TotCol, columns);
    Write(g, general::DuctOutsideDiameter, 0.17);
    Write(g, general::DuctInsideDiameter, 0.15);
    painter.DuctPositions.clear();
    for (int i = 0; i < rows * columns; ++i) painter.DuctPositions.append(QVariant(DuctPositionEntry(0)));
    painter.SetDuctPositionCount(rows * columns);
  }
  // Call it after SetDuctbank, which rebuilds the entries; the index must be below rows x columns.
  void SetDuctState(int index, int state) {
    QVariantList position = painter.DuctPositions[index].toList();
    Write(position, duct::State, state);
    painter.DuctPositions[index] = position;
  }
  QVariantList Cables() const { return Read(painter.GeneralData, general::CableTable); }
  template <class T>
  T CableField(int n, RecordItem<T> field) const {
    // All cables share one flat list, so cable n starts at item n * kCableFieldCount.
    return Read(Cables(), cable::At(n * kCableFieldCount, field));
  }
  template <class T>
  void SetCableField(int n, RecordItem<T> field, const T& value) {
    QVariantList cables = Cables();
    Write(cables, cable::At(n * kCableFieldCount, field), value);
    Write(painter.GeneralData, general::CableTable, cables);
  }

  // Declared before the painter, which is constructed from it and so must be destroyed first.
  platform::ui::Canvas canvas{800, 600};
  InstallationDrawing drawing;
  TGraphicInstallation painter{canvas};
};

}  // namespace velcor::drawing::testing

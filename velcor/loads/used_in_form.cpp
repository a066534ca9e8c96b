/*
 * Shows the titles of the loads and heat sources whose day portions refer to the shape table's
 * current row. The list is rebuilt each time the dialog is shown, so the shape table has to stand
 * on the wanted row before that. Filling it walks the day portions of that shape and looks up the
 * curve key of each, which moves the load and heat source tables; with the XBase engine their
 * positions are put back at the end.
 */
#include "velcor/loads/used_in_form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "velcor/core/fixed_width.h"
#include "velcor/loads/load_manager_neighbours.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::loads {

TUsedInForm::TUsedInForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("UsedInForm"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Shape Used In Load"));
  setFixedSize(400, 300);
  TitleLabel = new QLabel(this);
  TitleLabel->setGeometry(8, 8, 384, 16);
  ListBoxUse = new QListWidget(this);
  ListBoxUse->setGeometry(8, 30, 384, 226);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setGeometry(162, 266, 75, 25);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TUsedInForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TUsedInForm::FormActivate() {
  LoadManagerNeighbours& neighbours = LoadNeighbours();
  tables::TDBBaseEngine& engine = neighbours.Engine();
  tables::TRecordLocation& location = neighbours.Location();
  tables::TDBBaseTableShapeWin& shapes = *engine.ShapeWin;
  tables::TDBBaseTableDayWin& days = *engine.DayWin;
  tables::TDBBaseTableLoadWin& loads = *engine.LoadWin;
  tables::TDBBaseTableHeatSource& heatSources = *engine.HeatSource;
  const bool xbase = engine.GetKind() == tables::XBaseKind;
  // 1.
  const int loadRecord = xbase ? loads.RecNo() : 0;
  // Both positions are read before the lookups move the tables; 0 means there is nothing to
  // restore.
  const int heatRecord = xbase ? heatSources.RecNo() : 0;
  ListBoxUse->clear();
  // 2.
  TitleLabel->setText(QStringLiteral("Shape:") + shapes.GetTitle().trimmed());
  // 3.
  const QString shapeKey = shapes.GetKeyShape().trimmed();
  if (location.LocateDayPortionsOfShape(core::LeftJustify(shapeKey, kCurveKeyWidth))) {
    QString lastKey;
    // Ends at the first row of another shape, so the rows of one shape must stand together.
    for (; !days.Eof() && days.GetKeyShape().trimmed().compare(shapeKey, Qt::CaseInsensitive) == 0; days.MoveBy(1)) {
      const QString curveKey = days.GetKeyLoad().trimmed();
      const QString padded = core::LeftJustify(curveKey, kCurveKeyWidth);
      QString title;
      // Loads come first: a key found there is not looked up among the heat sources, and a key
      // found in neither gives no entry.
      if (location.LocateLoad(padded))
        title = loads.GetTitle().trimmed();
      else if (location.LocateHeatSource(padded))
        title = heatSources.GetTitle().trimmed();
      else
        continue;
      // Drops only repeats that follow each other: keys A, A, B give two entries, while A, B, A
      // would give three.
      if (curveKey.compare(lastKey, Qt::CaseInsensitive) == 0) continue;
      ListBoxUse->addItem(title);
      lastKey = curveKey;
    }
  }
  // 4-6.
  if (xbase) {
    days.SetOrder(location.GetDayLoadOrder());
    loads.SetOrder(location.GetLoadTitleOrder());
    heatSources.SetOrder(location.GetHeatSourceTitleOrder());
  }
  if (ListBoxUse->count() == 0) ListBoxUse->addItem(QStringLiteral("This shape is not used by a load"));
  if (xbase) {
    if (loadRecord > 0) loads.SetRecNo(loadRecord);
    if (heatRecord > 0) heatSources.SetRecNo(heatRecord);
  }
}

}  // namespace velcor::loads

#pragma once
// Study tables in memory for the loader: rows as column -> value maps,
// located by the keys the loader passes.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include "velcor/execution/execution_tables.h"

namespace velcor::execution::testing {

class FakeRow : public ExecutionRows {
 public:
  FakeRow() = default;
  FakeRow(std::initializer_list<std::pair<QString, QVariant>> values) {
    for (const auto& [name, value] : values) values_[name] = value;
  }
  FakeRow& Set(const QString& column, const QVariant& value) {
    values_[column] = value;
    return *this;
  }
  QString Text(const QString& column) const override { return values_.value(column).toString(); }
  int Integer(const QString& column) const override { return values_.value(column).toInt(); }
  double Real(const QString& column) const override { return values_.value(column).toDouble(); }
  bool Eof() const override { return true; }
  void MoveBy(int) override {}

 private:
  QHash<QString, QVariant> values_;
};

class FakeRowList : public ExecutionRows {
 public:
  QList<FakeRow> rows;
  int position = 0;
  QString Text(const QString& column) const override { return rows.at(position).Text(column); }
  int Integer(const QString& column) const override { return rows.at(position).Integer(column); }
  double Real(const QString& column) const override { return rows.at(position).Real(column); }
  bool Eof() const override { return position >= rows.size(); }
  void MoveBy(int n) override { position += n; }
};

class FakeExecutionTables : public ExecutionTables {
 public:
  explicit FakeExecutionTables(int kind) : kind_(kind) {}

  int kind_;
  QMap<QString, FakeRow> study;          // "id/n"
  QMap<QString, FakeRow> calc;           // "id/n"
  QMap<QString, FakeRow> studyCables;    // cable id
  QMap<QString, QVariantList> studyRecords;
  QMap<QString, FakeRow> spacings;       // cable id
  QMap<QString, FakeRow> transient;      // "id/n"
  QMap<QString, FakeRow> library;        // padded cable id
  QMap<QString, QVariantList> libraryRecords;
  QMap<QString, FakeRow> ductbanks;      // padded id
  QMap<QString, FakeRow> loads;          // padded id
  QMap<QString, FakeRow> dayPortions;    // load id
  QMap<QString, FakeRow> shapes;         // key
  FakeRowList cableRows;
  FakeRowList layerRows;
  bool pexal = false;
  bool specificDay = false;
  QString selectorId;
  QList<bool> bondingFlags;

  static QString Key(const QString& id, int n) { return id + QLatin1Char('/') + QString::number(n); }

  int GetKind() const override { return kind_; }
  const ExecutionRow* LocateStudyExecution(const QString& id, int n) override { return Find(study, Key(id, n)); }
  const ExecutionRow* LocateCalcType(const QString& id, int n) override { return Find(calc, Key(id, n)); }
  const ExecutionRow* LocateStudyCable(const QString&, int, const QString& cableId) override {
    current_ = cableId;
    return Find(studyCables, cableId);
  }
  const ExecutionRow* LocateSpacing(const QString&, int, const QString& cableId) override {
    return Find(spacings, cableId);
  }
  const ExecutionRow* LocateTransient(const QString& id, int n) override { return Find(transient, Key(id, n)); }
  const ExecutionRow* LocateCable(const QString& padded) override {
    currentLibrary_ = padded;
    return Find(library, padded);
  }
  const ExecutionRow* LocateDuctbank(const QString& padded) override {
    currentDuctbank_ = padded;
    return Find(ductbanks, padded);
  }
  const ExecutionRow* LocateLoad(const QString& padded) override { return Find(loads, padded); }
  const ExecutionRow* LocateDayPortionsOfLoad(const QString& loadId) override { return Find(dayPortions, loadId); }
  const ExecutionRow* LocateShape(const QString& key) override { return Find(shapes, key); }
  ExecutionRows* SelectCableInstallationRows(const QString&, int) override {
    cableRows.position = 0;
    return cableRows.rows.isEmpty() ? nullptr : &cableRows;
  }
  ExecutionRows* SelectMultipleLayerRows(const QString&, int) override {
    layerRows.position = 0;
    return layerRows.rows.isEmpty() ? nullptr : &layerRows;
  }
  void CopyDuctbankToVariant(QVariantList& record) override {
    const FakeRow& row = ductbanks.value(currentDuctbank_);
    const char* columns[] = {"DUCTBANKID", "DUCTBANK", "HEIGHT", "WIDTH", "AXB", "ALB", "OFFSETX", "OFFSETY",
                             "OFFSETX2", "OFFSETY2", "DISTX", "DISTY", "TOTROW", "TOTCOL", "DUPIINDI", "DUPIOTDI"};
    // Typed as the library table gives them: two texts, then lengths, the grid's rows and columns whole.
    for (int i = 0; i < 16; ++i) {
      const QString column = QLatin1String(columns[i]);
      record[i] = i < 2 ? QVariant(row.Text(column)) : i == 12 || i == 13 ? QVariant(row.Integer(column)) : QVariant(row.Real(column));
    }
  }
  QVariantList CopyStudyCableToVariant() override { return studyRecords.value(current_); }
  QVariantList CopyLibraryCableToVariant() override { return libraryRecords.value(currentLibrary_); }
  void SetDefaultBondingFlag(bool threeCore) override { bondingFlags.append(threeCore); }
  void SetCableLoadFactorDefaults(bool, double, double, const QString&) override {}
  bool IsPexalSystemSelected() const override { return pexal; }
  bool IsWorkingOnSpecificDay() const override { return specificDay; }
  void SetDuctbankSelectorId(const QString& id) override { selectorId = id; }

 private:
  static const ExecutionRow* Find(const QMap<QString, FakeRow>& rows, const QString& key) {
    const auto it = rows.find(key);
    return it == rows.end() ? nullptr : &it.value();
  }
  QString current_;
  QString currentLibrary_;
  QString currentDuctbank_;
};

}  // namespace velcor::execution::testing

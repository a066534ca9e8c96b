#pragma once
// The editor of NETWORK_FACTORS: one daily load factor and one loss factor
// per network, both between 0.01 and 1. It writes the changed rows and
// tells its caller which kind of factor changed, so that the caller clears
// the results that depend on it.

#include <QDialog>
#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::network {

class TNetworkLists;

class TNetworkLoadFactorTableForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHeaderRows = 3;
  static constexpr int kLoadFactorColumn = 1;
  static constexpr int kLossFactorColumn = 2;

  TNetworkLoadFactorTableForm(tables::TDBBaseEngine& engine, const TNetworkLists& lists, QWidget* parent = nullptr);
  // 1 after "&Apply" wrote the changes, 2 otherwise.
  int ShowModal() { return exec(); }
  bool GetLoadFactorChanged() const { return loadFactorChanged_; }
  bool GetLossFactorChanged() const { return lossFactorChanged_; }

  void FormShow();
  void LoadFactorTableStringGridClick();
  // The character the current cell's editor takes for `key`; a null one
  // drops it. Enter runs "&Apply" while enabled, Escape "&Cancel".
  QChar LoadFactorTableStringGridKeyPress(QChar key, const QString& cellText);
  void ApplyButtonClick();
  void CancelButtonClick() { done(2); }

  QTableWidget* LoadFactorTableStringGrid = nullptr;
  QPushButton* ApplyButton = nullptr;
  QPushButton* CancelButton = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct BackupRow {
    QString networkId;
    QString loadFactor;
    QString lossFactor;
  };
  void FillGrid();
  bool ValidateFactors();
  bool TestChanges();
  bool SaveChanges();
  QString CellText(int row, int column) const;

  tables::TDBBaseEngine& engine_;
  const TNetworkLists& lists_;
  std::vector<BackupRow> backup_;
  bool loadFactorChanged_ = false;
  bool lossFactorChanged_ = false;
  bool armed_ = false;
  bool filled_ = false;
};

}  // namespace velcor::network

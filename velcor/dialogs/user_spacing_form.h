#pragma once
// The spacings a user supplies for one cable design: up to ten pairs of
// ALS and GMD, one pair a row, stored in metres as item 12 of the design's
// specific data. Complete rows move up on OK; incomplete ones are cleared.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantList>
#include <array>

namespace velcor::dialogs {

class TSpecDataForm;

inline constexpr int kSpacingPairCount = 10;

// Clears the rows whose ALS or GMD is 0 and moves the complete rows up in
// their order (pairs at 2k and 2k+1); the tenth row is never cleared.
void CompactSpacingRows(QVariantList& values);

class TALSSSForm : public QDialog {
  Q_OBJECT

 public:
  // Edits the design the specific data dialog shows.
  TALSSSForm(const TSpecDataForm& specificData, QWidget* owner = nullptr);

  // The 20 values in metres, as OK left them.
  QVariantList Spacings() const { return Values; }

  void FormShow();
  void OkButtonClick();
  void CancelButtonClick();

  QLabel* ALSPanel;
  QLabel* SSPanel;
  std::array<QLineEdit*, 2 * kSpacingPairCount> Edits{};  // Edit1 .. Edit20
  QPushButton* OkButton;
  QPushButton* CancelButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TSpecDataForm& SpecificDataForm;
  QVariantList Values;
};

}  // namespace velcor::dialogs

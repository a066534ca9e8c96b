#pragma once
// The small dialog that asks for a library cable's id, title and comments,
// and refuses an id that another library cable uses (also one marked deleted).

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velcor::core {
class DisabledOkReason;
}

namespace velcor::libraries {

class TNewCableForm : public QDialog {
  Q_OBJECT

 public:
  explicit TNewCableForm(QWidget* owner = nullptr);

  void SetEditMode() { EditMode = true; }
  void SetNewMode() { EditMode = false; }
  void SetCableId(const QString& id) { IDCableEdit->setText(id); }
  QString GetCableId() const { return IDCableEdit->text(); }
  void SetCableTitle(const QString& title) { CableTitleEdit->setText(title); }
  QString GetCableTitle() const { return CableTitleEdit->text(); }
  // Comments are one text, lines separated by CR LF.
  void SetComments(const QString& comments);
  QString GetComments() const;

  void FormShow();
  void IdOrTitleChange(bool titleChanged);
  void CommentsChange();
  void CheckCableId();

  QLabel* CableIdentificationLabel;
  QLineEdit* IDCableEdit;
  QLineEdit* CableTitleEdit;
  QPlainTextEdit* CommentsMemo;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  // Says beside OK why it is disabled.
  core::DisabledOkReason* OkReason;
  QString WhyOkIsDisabled() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  bool EditMode = false;
  QString ShownTitle;
  QString ShownId;
  QString ShownComments;
};

}  // namespace velcor::libraries

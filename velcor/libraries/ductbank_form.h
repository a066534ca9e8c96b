#pragma once
// The duct-bank design window: the editor of the duct-bank library, one
// instance for the life of the program, shown modally by the navigator. It
// lists the library, shows one duct bank as a scaled drawing through its
// painter (whose working copy the designer edits), compares that copy with
// the record as loaded to know whether there is something to save, takes
// the shown duct bank's record lock, and saves, saves as, prints and copies.

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolButton>
#include <QtCore/QVariantList>
#include <functional>

#include "platform/ui/canvas_widget.h"
#include "velcor/core/data/record_locks.h"
#include "velcor/drawing/graphic_ductbank.h"

namespace velcor::libraries {

class TDuctbankDesignerForm;

// The library's name in the rights and the record locks.
inline const QString kDuctbankRight = QStringLiteral("DUCTBANK");

// The list of duct banks; it tells the window before it drops down.
class DuctbankListBox : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> BeforeDropDown;
  void showPopup() override {
    if (BeforeDropDown) BeforeDropDown();
    QComboBox::showPopup();
  }
};

class TDuctbankForm : public QDialog {
  Q_OBJECT

 public:
  explicit TDuctbankForm(QWidget* owner = nullptr);
  ~TDuctbankForm() override;

  // Set before each showing.
  void SetAccessMode(bool viewOnly, const QString& lockHolder);
  void SetEditDuctbankMode() { EditDuctbankMode = true; }
  void SetNewDuctbankMode() { EditDuctbankMode = false; }
  void SetTemplateMode() { TemplateMode = true; }
  void SetDuctbankRecord(const QVariantList& record);
  void SetStartDuctbank(const QString& text) { StartDuctbank = text; }
  // The template's name (the window's hint text).
  void SetTemplateName(const QString& name) { TemplateName = name; }

  // Read after it closed: the selected entry and its name.
  int SelectedIndex() const { return DuctbanksCB->currentIndex(); }
  QString SelectedName() const { return DctIndexCB->currentText(); }
  bool IsEditDuctbankMode() const { return EditDuctbankMode; }
  bool IsNewWithoutTemplate() const { return !EditDuctbankMode && !TemplateMode; }
  bool IsNewFromTemplate() const { return !EditDuctbankMode && TemplateMode; }
  bool IsViewOnly() const { return ViewOnly; }

  // Showing, listing and loading.
  void FormShow();
  void FillDuctbankList();
  void DuctbanksCBChange();
  void ResetDuctbankRecord();
  bool IsDuctbankModified() const;
  bool RefreshDuctbankList();
  void RefreshDuctbankComboBoxClick();

  // Saving.
  bool SaveDuctbankSpeedButtonClick();
  void SaveAs1Click();
  int AskSaveChanges(int entryIndex);

  // Drawing, designer and commands.
  void FormPaint();
  void FormMouseMove(const QPoint& position);
  void FormClick();
  void OpenDimensionsEditor();
  void Print1Click();
  void PrintSetup1Click();
  void EditCopytoclipboardClick();
  void UnitSpeedButtonClick();
  void File1Click();
  void Edit1Click();

  // Controls.
  QWidget* ToolBar = nullptr;
  QToolButton* SaveDuctbankSpeedButton = nullptr;
  QToolButton* PrintSpeedButton = nullptr;
  QToolButton* UnitSpeedButton = nullptr;
  QLabel* ListLabel = nullptr;
  DuctbankListBox* DuctbanksCB = nullptr;
  QComboBox* DctIndexCB = nullptr;         // hidden: trimmed names
  QComboBox* DuctbanksRecnoCB = nullptr;   // hidden: record numbers, "-1" for a duct bank not saved yet
  QLabel* DuctbankHeaderLabel = nullptr;   // printing only
  QLabel* DuctbankTitleLabel = nullptr;
  platform::ui::CanvasWidget* DrawingArea = nullptr;
  QMenuBar* MainMenu = nullptr;
  QMenu* File1 = nullptr;
  QMenu* Edit1 = nullptr;
  QMenu* PopupMenuDuctbank = nullptr;
  QAction* Save1 = nullptr;
  QAction* SaveAs1 = nullptr;
  QAction* Print1 = nullptr;
  QAction* PrintSetup1 = nullptr;
  QAction* Exit1 = nullptr;
  QAction* DuctbankDimensions = nullptr;
  QAction* EditCopytoclipboard = nullptr;
  QAction* Resynchronize = nullptr;
  QTimer* DesignerTimer = nullptr;
  TDuctbankDesignerForm* Designer = nullptr;

  // The two records: the duct bank as loaded or saved, and the painter's working copy.
  QVariantList DuctbankRecord;
  drawing::TGraphicDuctbank Painter;

  // Window state.
  bool EditDuctbankMode = true;
  bool TemplateMode = false;
  bool ViewOnly = false;
  bool JustAppended = false;
  bool Showing = false;
  bool PopupOnRightClick = false;
  bool KeyboardBrowsing = false;
  int ShownEntry = -1;  // the list entry shown; -1 loads the next selection unconditionally
  QString StartDuctbank;
  QString TemplateName;
  QString LockHolder;
  core::RecordLockHandle DuctbankLock;

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateControls();
  void CreateMenus();
  void ConnectHandlers();
  void AddEntry(const QString& text, const QString& name, const QString& recordNumber);
  void SelectEntry(int index);
  void RemoveEntry(int index);
  void MarkLockedEntries();
  QString WorkingEntryText() const;
  bool LoadEntry(int index);
  bool IsNameTakenByOther(const QString& name, const QString& ownId);
  bool PostWorkingCopy();
  bool PointerInOutline = false;
  QPoint LastPointer;
};

// The one window of the program; created at start-up.
extern TDuctbankForm* DuctbankForm;

}  // namespace velcor::libraries

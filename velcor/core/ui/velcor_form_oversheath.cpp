// The oversheath report panel of the main window: library cables that still
// carry the oversheath layer, converted where it was the outer layer and
// listed for the user to edit otherwise.
#include <QFont>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "platform/ui/printing.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/list_item_text.h"
#include "velcor/core/data/database_repairs.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::core {

// Builds the panel's widgets and connects them. The panel itself must exist already, as it is
// their parent and owns them. The other oversheath methods use these widgets without a null test,
// so this has to run before any of them.
void TVelcorForm::CreateOversheathPanel() {
  OversheathToJacketMemo = new QPlainTextEdit(OversheathToJacketPanel);
  OversheathToJacketMemo->setObjectName(QStringLiteral("OversheathToJacketMemo"));
  OversheathToJacketMemo->setReadOnly(true);
  OversheathToJacketMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  OversheathToJacketListBox = new QListWidget(OversheathToJacketPanel);
  OversheathToJacketListBox->setObjectName(QStringLiteral("OversheathToJacketListBox"));
  // Takes the member pointer by reference, so the new button is stored in the form's own field.
  auto button = [this](QPushButton*& b, const char* name, const char* text) {
    b = new QPushButton(QString::fromLatin1(text), OversheathToJacketPanel);
    b->setObjectName(QString::fromLatin1(name));
  };
  button(OversheathToJacketEditButton, "OversheathToJacketEditButton", "&Edit...");
  button(OversheathToJacketPrintButton, "OversheathToJacketPrintButton", "&Print...");
  button(OversheathToJacketCloseButton, "OversheathToJacketCloseButton", "&Close");
  OversheathToJacketShowModifRB =
      new QRadioButton(QStringLiteral("Showing report of cables with OVERSHEATH"), OversheathToJacketPanel);
  OversheathToJacketShowModifRB->setObjectName(QStringLiteral("OversheathToJacketShowModifRB"));
  // Set to match the start state below, where the list and the Edit button are hidden. The two
  // radio buttons share a parent, so Qt keeps just one of them checked.
  OversheathToJacketShowModifRB->setChecked(true);
  OversheathToJacketEditCableModeRB = new QRadioButton(
      QStringLiteral("Access list of cables need to replace or remove OVERSHEATH material "), OversheathToJacketPanel);
  OversheathToJacketEditCableModeRB->setObjectName(QStringLiteral("OversheathToJacketEditCableModeRB"));

  auto* modes = new QHBoxLayout;
  modes->addWidget(OversheathToJacketShowModifRB);
  modes->addWidget(OversheathToJacketEditCableModeRB);
  modes->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OversheathToJacketEditButton);
  buttons->addStretch();
  buttons->addWidget(OversheathToJacketPrintButton);
  buttons->addWidget(OversheathToJacketCloseButton);
  auto* layout = new QVBoxLayout(OversheathToJacketPanel);
  layout->addLayout(modes);
  // Memo and list have the same stretch and are shown one at a time, so whichever is visible fills
  // the panel.
  layout->addWidget(OversheathToJacketMemo, 1);
  layout->addWidget(OversheathToJacketListBox, 1);
  layout->addLayout(buttons);
  OversheathToJacketListBox->hide();
  OversheathToJacketEditButton->hide();

  connect(OversheathToJacketEditButton, &QPushButton::clicked, this, [this] { OversheathToJacketEditButtonClick(); });
  connect(OversheathToJacketPrintButton, &QPushButton::clicked, this, [this] { OversheathToJacketPrintButtonClick(); });
  connect(OversheathToJacketCloseButton, &QPushButton::clicked, this, [this] { OversheathToJacketCloseButtonClick(); });
  // The clicked signal comes from the user's click and not from setChecked, so code that checks a
  // button must call the handler itself, as CheckOversheathCables does.
  connect(OversheathToJacketShowModifRB, &QRadioButton::clicked, this, [this] { OversheathToJacketShowModifRBClick(); });
  connect(OversheathToJacketEditCableModeRB, &QRadioButton::clicked, this,
          [this] { OversheathToJacketEditCableModeRBClick(); });
}

void TVelcorForm::EnableStudyCommands(bool enabled) {
  NewStudySpeedButton->setEnabled(enabled);
  OpenExecutionSpeedButton->setEnabled(enabled);
  NewStudy1->setEnabled(enabled);
  Open1->setEnabled(enabled);
}

// Converts what can be converted, reports it, and lists the cables left for the user. Runs for
// xBase only. With showReport false it refreshes the report and the list without the message and
// without bringing up the panel, as after an edit.
void TVelcorForm::CheckOversheathCables(bool showReport) {
  if (!VelcorData || !VelcorData->CurrentEngine || VelcorData->CurrentEngine->GetKind() != tables::XBaseKind) return;
  platform::ui::HourglassCursor hourglass;
  OversheathToJacketMemo->clear();
  OversheathToJacketListBox->clear();
  tables::TDBBaseEngine& engine = *VelcorData->CurrentEngine;
  // The conversion happens here, before the user sees any message; the findings tell what was
  // changed and what is left.
  const OversheathFindings found = ConvertOversheathCables(engine);
  if (found.Any() && showReport) {
    services_.Navigator->HideNavigator();
    platform::ui::ShowMessageText(
        platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
        QStringLiteral("VELCOR has detected in the Cable Library cable(s) with OVERSHEATH. This material is no longer "
                       "supported. It's possible that some cables will need to be changed manually. Click OK to "
                       "continue"));
    if (centralWidget()) OversheathToJacketPanel->setGeometry(centralWidget()->geometry());
    OversheathToJacketPanel->raise();
    OversheathToJacketPanel->show();
    // Every new report starts in report mode. The handler is called by hand because setChecked
    // does not send clicked.
    OversheathToJacketShowModifRB->setChecked(true);
    OversheathToJacketShowModifRBClick();
  }
  if (!found.converted.isEmpty()) {
    // The converted rows are read again through freshly opened tables.
    TVelcorData& data = *VelcorData;
    // Both must be closed for OpenDatabases to read them again, since it passes over active xBase
    // tables.
    for (tables::ApolloTable* table : {&data.ApolloCable, &data.ApolloStudCab}) {
      if (!table->Active()) continue;
      table->CloseIndexes();
      table->Close();
    }
    // This leads back to MaintainOpenedXBaseFolder, which returns at once for a folder it has
    // already recorded.
    OpenDatabases();
  }
  OversheathToJacketMemo->setPlainText(found.ReportLines().join(u'\n'));
  OversheathToJacketListBox->addItems(found.ToEdit());
  // The list decides whether the user may go on. With two cables left, Close and the study
  // commands are disabled; once the last one is edited the count is 0 and both are enabled again.
  const bool nothingToEdit = OversheathToJacketListBox->count() == 0;
  OversheathToJacketCloseButton->setEnabled(nothingToEdit);
  EnableStudyCommands(nothingToEdit);
}

void TVelcorForm::OversheathToJacketShowModifRBClick() {
  OversheathToJacketMemo->show();
  OversheathToJacketListBox->hide();
  OversheathToJacketEditButton->hide();
}

void TVelcorForm::OversheathToJacketEditCableModeRBClick() {
  OversheathToJacketMemo->hide();
  OversheathToJacketEditButton->show();
  OversheathToJacketListBox->show();
}

// Edits the selected cable and then runs the check again, which rebuilds the list. When nothing is
// left to edit, the panel closes by itself.
void TVelcorForm::OversheathToJacketEditButtonClick() {
  const QListWidgetItem* item = OversheathToJacketListBox->currentItem();
  if (!item) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("No cable selected! Please select a cable before editing..."));
    return;
  }
  const QString text = item->text();
  const int open = text.indexOf(u'(');
  // The cable's key stands between parentheses. In "X (AB12)" open is 2 and close is 7, so four
  // characters from position 3 give "AB12". An item without both parentheses is ignored.
  const int close = text.indexOf(u')', open + 1);
  if (open < 0 || close < 0) return;
  // Brought to KeyWidth, as the search compares keys of fixed width.
  const QString idCab = LeftJustify(text.mid(open + 1, close - open - 1), KeyWidth);
  // Must come before the editor, which works on the library's current row and gets only a title.
  if (!LocateCable(idCab)) return;
  services_.CableEditor->EditLibraryCable(StripItemNumber(text));
  // Clears the list and with it the selected item, so the item pointer must not be used after this
  // call.
  CheckOversheathCables(false);
  if (OversheathToJacketListBox->count() == 0) OversheathToJacketCloseButtonClick();
}

// Prints the report text line by line in the memo's font. Cancelling the dialog, or a document
// that cannot be started, ends it without printing.
void TVelcorForm::OversheathToJacketPrintButtonClick() {
  if (!platform::ui::RunPrintDialog(this)) return;
  platform::ui::HourglassCursor hourglass;
  platform::ui::PrinterCanvas canvas;
  const QFont memoFont = OversheathToJacketMemo->font();
  canvas.Font().name = memoFont.family();
  // Qt answers -1 as point size when a font is set in pixels; the canvas then keeps its own size.
  canvas.Font().size = memoFont.pointSize() > 0 ? memoFont.pointSize() : canvas.Font().size;
  if (!canvas.BeginDoc()) return;
  const QStringList lines = OversheathToJacketMemo->toPlainText().split(u'\n');
  const int lineHeight = canvas.TextHeight(QStringLiteral("X"));
  int n = 1;
  for (const QString& line : lines) {
    // Row 0 stays empty as a top margin, and a line is printed only if its whole height fits. With
    // a line height of 100 and a page height of 1000, rows 1 to 9 are used and the next line
    // starts a new page at row 1.
    if ((n + 1) * lineHeight > canvas.PageHeight()) {
      canvas.NewPage();
      n = 1;
    }
    canvas.TextOut(0, n * lineHeight, QStringLiteral("   ") + line);
    ++n;
  }
  canvas.EndDoc();
}

// Ends the report: releases the study commands, hides the panel and makes the conversion offer
// that was held back while it was showing.
void TVelcorForm::OversheathToJacketCloseButtonClick() {
  EnableStudyCommands(true);
  OversheathToJacketPanel->hide();
  // The navigator was hidden when the report came up. It returns unless the user declines the
  // conversion.
  if (services_.Maintenance->OfferAccessConversion()) services_.Navigator->ShowNavigator();
}

}  // namespace velcor::core

/*
 * Runs one search window for studies, cables and thermal sections, switched by SearchKind, which
 * must be set before the window is shown. Showing it picks the title, radio group and layout for
 * that kind and loads the search strings kept in the registry for it. Find remembers the text and
 * passes the search to the navigator. A study search by cable ID differs: it takes the ID from a
 * list filled from the engine's cable table and remembers no text.
 */
#include "velcor/navigator/ui/study_search_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <initializer_list>
#include <set>

#include "platform/os/registry.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/ui/image_lists.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::navigator {
namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 303;

// Inserts the text where a sorted list wants it.
int InsertSorted(QComboBox* box, const QString& text, const QIcon& icon = QIcon()) {
  // Stops at the first entry that sorts after the text, ignoring case, so equal texts go behind
  // those already there: "b" goes into "a", "B", "c" at index 2. The box must already be in this
  // order.
  int at = 0;
  while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0) ++at;
  box->insertItem(at, icon, text);
  return at;
}

}  // namespace

// Stacks one radio button per text, 22 pixels apart. Click is tied to idClicked, which a click
// raises and setChecked does not, so SetItemIndex doesn't set off the form's handlers.
SearchRadioGroup::SearchRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent) {
  auto* buttons = new QButtonGroup(this);
  int top = 18;
  for (const QString& text : items) {
    auto* item = new QRadioButton(text, this);
    item->setGeometry(10, top, 220, 20);
    top += 22;
    buttons->addButton(item, static_cast<int>(items_.size()));
    items_ << item;
  }
  connect(buttons, &QButtonGroup::idClicked, this, [this] { emit Click(); });
}

int SearchRadioGroup::ItemIndex() const {
  for (qsizetype n = 0; n < items_.size(); ++n)
    if (items_[n]->isChecked()) return static_cast<int>(n);
  return -1;
}

void SearchRadioGroup::SetItemIndex(int index) {
  // An index out of range makes value() return null, which leaves the choice as it is.
  if (QRadioButton* item = items_.value(index)) item->setChecked(true);
}

// The two "Apply search to" groups share one place, as do the text box and the cable list;
// FormShow and the radio handlers decide which of them is visible.
TStudySearchUtilityForm::TStudySearchUtilityForm(TNavigatorForm& navigator, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), navigator_(navigator) {
  setObjectName(QStringLiteral("StudySearchUtilityForm"));
  setFixedSize(kWidth, kHeight);
  ApplyStudySearchToRadioGroup = new SearchRadioGroup(
      QStringLiteral("Apply search to:"), {QStringLiteral("Study title"), QStringLiteral("Execution title"),
                                           QStringLiteral("Cable ID")},
      this);
  ApplyStudySearchToRadioGroup->setObjectName(QStringLiteral("ApplyStudySearchToRadioGroup"));
  ApplyStudySearchToRadioGroup->setGeometry(8, 4, 544, 86);
  ApplyStudySearchToRadioGroup->SetItemIndex(kStudyTitleSearch);
  ApplyCableSearchToRadioGroup = new SearchRadioGroup(
      QStringLiteral("Apply search to:"), {QStringLiteral("Cable title"), QStringLiteral("Cable ID")}, this);
  ApplyCableSearchToRadioGroup->setObjectName(QStringLiteral("ApplyCableSearchToRadioGroup"));
  ApplyCableSearchToRadioGroup->setGeometry(ApplyStudySearchToRadioGroup->geometry());
  ApplyCableSearchToRadioGroup->SetItemIndex(kCableTitleSearch);
  ApplyCableSearchToRadioGroup->hide();
  StudyStringToSearchLabel = new QLabel(QStringLiteral("String to search:"), this);
  StudyStringToSearchLabel->setObjectName(QStringLiteral("StudyStringToSearchLabel"));
  // The tool tip keeps the original caption, from which ShowStringBox restores the label after a
  // cable ID search has changed it.
  StudyStringToSearchLabel->setToolTip(QStringLiteral("String to search:"));
  StudyStringToSearchLabel->setGeometry(8, 100, 140, 20);
  // Stays hidden; it only holds the caption that the visible label takes for a cable ID search.
  CableSearchIDLabel = new QLabel(QStringLiteral("Cable ID to search:"), this);
  CableSearchIDLabel->setObjectName(QStringLiteral("CableSearchIDLabel"));
  CableSearchIDLabel->hide();
  StringToSearchCB = new QComboBox(this);
  StringToSearchCB->setObjectName(QStringLiteral("StringToSearchCB"));
  StringToSearchCB->setEditable(true);
  StringToSearchCB->setInsertPolicy(QComboBox::NoInsert);
  StringToSearchCB->setGeometry(150, 98, 400, 24);
  CableListComboBox = new QComboBox(this);
  CableListComboBox->setObjectName(QStringLiteral("CableListComboBox"));
  CableListComboBox->setGeometry(StringToSearchCB->geometry());
  CableListComboBox->hide();
  CaseSensitiveCheckBox = new QCheckBox(QStringLiteral("&Case Sensitive"), this);
  CaseSensitiveCheckBox->setObjectName(QStringLiteral("CaseSensitiveCheckBox"));
  CaseSensitiveCheckBox->setGeometry(8, 130, 260, 20);
  KeepTaggedCheckBox = new QCheckBox(QStringLiteral("&Keep tagged items of the last search"), this);
  KeepTaggedCheckBox->setObjectName(QStringLiteral("KeepTaggedCheckBox"));
  KeepTaggedCheckBox->setGeometry(8, 152, 300, 20);
  DirectionRadioGroup = new SearchRadioGroup(QStringLiteral("Direction"),
                                             {QStringLiteral("&Forward"), QStringLiteral("&Backward")}, this);
  DirectionRadioGroup->setObjectName(QStringLiteral("DirectionRadioGroup"));
  DirectionRadioGroup->setGeometry(8, 178, 200, 70);
  DirectionRadioGroup->SetItemIndex(0);
  OriginRadioGroup = new SearchRadioGroup(QStringLiteral("Origin"),
                                          {QStringLiteral("Fro&m cursor"), QStringLiteral("Entire &scope")}, this);
  OriginRadioGroup->setObjectName(QStringLiteral("OriginRadioGroup"));
  OriginRadioGroup->setGeometry(216, 178, 200, 70);
  OriginRadioGroup->SetItemIndex(1);
  FindButton = new QPushButton(QStringLiteral("&Find"), this);
  FindButton->setObjectName(QStringLiteral("FindButton"));
  FindButton->setGeometry(380, 266, 80, 26);
  FindButton->setDefault(true);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setGeometry(470, 266, 80, 26);

  connect(ApplyStudySearchToRadioGroup, &SearchRadioGroup::Click, this, [this] { ApplyStudySearchToRadioGroupClick(); });
  connect(ApplyCableSearchToRadioGroup, &SearchRadioGroup::Click, this, [this] { ApplyCableSearchToRadioGroupClick(); });
  // The activated signal comes from the user's choice, so filling the list or setting its index in
  // code leaves LastCableListIndex alone.
  connect(CableListComboBox, &QComboBox::activated, this, [this] { CableListComboBoxChange(); });
  connect(FindButton, &QPushButton::clicked, this, [this] { FindButtonClick(); });
  connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TStudySearchUtilityForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TStudySearchUtilityForm::closeEvent(QCloseEvent* event) {
  // The cable list is read again at the next use.
  CableListComboBox->clear();
  UseSectionLayout(false);
  QWidget::closeEvent(event);
}

void TStudySearchUtilityForm::FormShow() {
  // An empty box makes ShowStringBox load the strings again, now from the registry key of the
  // current SearchKind.
  StringToSearchCB->clear();
  UseSectionLayout(SearchKind == kSectionSearch);
  if (SearchKind == kSectionSearch) {
    setWindowTitle(QStringLiteral("Search Utility for Thermal Sections"));
    ApplyStudySearchToRadioGroup->hide();
    ApplyCableSearchToRadioGroup->hide();
    ShowStringBox(true);
  } else if (SearchKind == kCableSearch) {
    setWindowTitle(QStringLiteral("Search Utility for Cables"));
    ApplyCableSearchToRadioGroup->setGeometry(ApplyStudySearchToRadioGroup->geometry());
    ApplyCableSearchToRadioGroup->show();
    ApplyStudySearchToRadioGroup->hide();
    ApplyCableSearchToRadioGroupClick();
  } else {
    setWindowTitle(QStringLiteral("Search Utility for Studies"));
    ApplyStudySearchToRadioGroup->show();
    ApplyCableSearchToRadioGroup->hide();
    ApplyStudySearchToRadioGroupClick();
  }
}

// A section search shows no radio group at the top, so the controls below it move up 66 pixels and
// the window's height shrinks from 303 to 237; switching back adds the same 66.
void TStudySearchUtilityForm::UseSectionLayout(bool on) {
  // The shifts are relative, so applying the same layout twice would move the controls 66 pixels
  // too far.
  if (on == sectionLayout_) return;
  sectionLayout_ = on;
  constexpr int kGroupHeight = 66;
  const int shift = on ? -kGroupHeight : kGroupHeight;
  for (QWidget* control : std::initializer_list<QWidget*>{StudyStringToSearchLabel, StringToSearchCB, CableListComboBox,
                                                         CaseSensitiveCheckBox, KeepTaggedCheckBox, DirectionRadioGroup,
                                                         OriginRadioGroup, FindButton, CloseButton})
    control->move(control->x(), control->y() + shift);
  setFixedSize(width(), height() + shift);
}

void TStudySearchUtilityForm::ShowStringBox(bool caseSensitiveEnabled) {
  CaseSensitiveCheckBox->setEnabled(caseSensitiveEnabled);
  StringToSearchCB->show();
  CableListComboBox->hide();
  StudyStringToSearchLabel->setText(StudyStringToSearchLabel->toolTip());
  if (StringToSearchCB->count() == 0) LoadFindStrings();
}

// Title searches use the text box; a cable ID search swaps it for the list, which is filled at
// first need and kept until the window closes.
void TStudySearchUtilityForm::ApplyStudySearchToRadioGroupClick() {
  if (ApplyStudySearchToRadioGroup->ItemIndex() != kCableIdSearch) {
    ShowStringBox(true);
    return;
  }
  CaseSensitiveCheckBox->setEnabled(false);
  StringToSearchCB->hide();
  StudyStringToSearchLabel->setText(CableSearchIDLabel->text());
  CableListComboBox->setGeometry(StringToSearchCB->geometry());
  CableListComboBox->show();
  if (CableListComboBox->count() == 0) FillCableList();
  // The list is refilled after a close and may have become shorter, so the remembered index has to
  // be checked against it.
  if (LastCableListIndex >= 0 && LastCableListIndex < CableListComboBox->count())
    CableListComboBox->setCurrentIndex(LastCableListIndex);
}

// Going back from ID to title enables the case box again but leaves it unticked.
void TStudySearchUtilityForm::ApplyCableSearchToRadioGroupClick() {
  const bool byTitle = ApplyCableSearchToRadioGroup->ItemIndex() == kCableTitleSearch;
  // An id search ignores case.
  if (!byTitle) CaseSensitiveCheckBox->setChecked(false);
  ShowStringBox(byTitle);
}

void TStudySearchUtilityForm::CableListComboBoxChange() { LastCableListIndex = CableListComboBox->currentIndex(); }

// The number has a meaning only together with SearchKind: 1 is the execution title for studies but
// the cable ID for cables.
int TStudySearchUtilityForm::GetApplySearchTo() const {
  return (SearchKind == kCableSearch ? ApplyCableSearchToRadioGroup : ApplyStudySearchToRadioGroup)->ItemIndex();
}

// Reads the ID back from an entry built by FillCableList: "(C12) Feeder" has its brackets at 0 and
// 4, so the 3 characters from position 1 give "C12". An empty list gives an empty ID.
QString TStudySearchUtilityForm::GetSelectedCableId() const {
  const QString entry = CableListComboBox->currentText();
  const qsizetype open = entry.indexOf(u'(');
  const qsizetype close = entry.indexOf(u')', open + 1);
  return open < 0 || close < 0 ? QString() : entry.mid(open + 1, close - open - 1);
}

// Loading and remembering both take the key from here, which keeps the three kinds of search apart
// and makes both use the same place.
std::string TStudySearchUtilityForm::FindStringsKey() const {
  return std::string(core::kVelcorRegistryKey) +
         (SearchKind == kCableSearch     ? "\\Cable find string list"
          : SearchKind == kSectionSearch ? "\\Section find string list"
                                         : "\\Study find string list");
}

void TStudySearchUtilityForm::LoadFindStrings() {
  FindStrings.clear();
  const platform::os::Registry registry;
  const std::string key = FindStringsKey();
  for (const std::string& name : registry.ValueNames(key)) {
    if (name.empty()) continue;
    FindStrings << QString::fromStdString(registry.ReadString(key, name).value_or(std::string()));
  }
  for (const QString& text : FindStrings) InsertSorted(StringToSearchCB, text);
}

// The registry value is named by the new count: after three known texts the next is stored as "4".
// A text that differs only in case counts as known. The drop-down shows a new text when it is next
// loaded.
void TStudySearchUtilityForm::RememberFindString(const QString& text) {
  for (const QString& known : FindStrings)
    if (known.compare(text, Qt::CaseInsensitive) == 0) return;
  FindStrings << text;
  platform::os::Registry().WriteString(FindStringsKey(), std::to_string(FindStrings.size()), text.toStdString());
}

// Without an engine or its StudCab table, or if SelectAll fails, the list stays empty and the next
// use tries again.
void TStudySearchUtilityForm::FillCableList() {
  if (CableListComboBox->count() > 0) return;
  tables::TDBBaseEngine* engine = NavigatorNeighboursService()->Engine();
  if (!engine || !engine->StudCab) return;
  tables::TDBBaseTableCables& rows = *engine->StudCab;
  // The walk runs on the engine's own table object and leaves its cursor at the end.
  if (IsXBaseEngine())
    rows.First();
  else if (!rows.SelectAll())
    return;
  // A cable ID can occur in several rows; the first one met supplies the title and icon. IDs are
  // compared trimmed and with regard to case.
  std::set<QString> seen;
  for (; !rows.Eof(); rows.MoveBy(1)) {
    const QString id = rows.GetIdCab().trimmed();
    if (id.isEmpty() || !seen.insert(id).second) continue;
    const int image = TNavigatorForm::GetCableImageIndex(rows);
    const QIcon icon = image >= 0 && image < core::ImageList.size() ? QIcon(core::ImageList[image]) : QIcon();
    InsertSorted(CableListComboBox, QLatin1Char('(') + id + QStringLiteral(") ") + rows.GetCabTitle().trimmed(), icon);
  }
}

void TStudySearchUtilityForm::FindButtonClick() {
  const QString text = StringToSearchCB->currentText();
  const int choice = GetApplySearchTo();
  if (SearchKind == kSectionSearch) {
    RememberFindString(text);
    navigator_.SearchSectionByName(text);
    return;
  }
  if (SearchKind == kCableSearch) {
    RememberFindString(text);
    navigator_.FindInCableTree(text);
    return;
  }
  // This search runs only with ViewCableCB ticked; otherwise the user gets message 1351 and the
  // tree is not searched.
  if (choice == kCableIdSearch) {
    if (navigator_.ViewCableCB->isChecked())
      navigator_.FindCableInStudyTree(GetSelectedCableId());
    else
      platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, 1351);
    return;
  }
  RememberFindString(text);
  // The preview would redraw at every match.
  const bool preview = navigator_.StudyViewInstallationCB->isChecked();
  navigator_.StudyViewInstallationCB->setChecked(false);
  navigator_.FindTitleInStudyTree(text);
  // Puts back the user's setting, so a preview that was off stays off.
  navigator_.StudyViewInstallationCB->setChecked(preview);
}

}  // namespace velcor::navigator

// The clean-up of the navigator's folder list: what the dialog offers,
// its buttons, and what OK and Cancel do to the list and the registry.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QtCore/QDir>
#include <cstdlib>

#include "platform/os/registry.h"
#include "testing/temp_folder.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/remove_unused_dir_form.h"
#include "velcor/navigator/ui/tests/navigator_test_neighbours.h"

namespace velcor::navigator::testing {
namespace {

// Tests the removal of folders from the navigator's list against a registry file in a temporary
// folder. The fixture points the registry at that file, stores five values and lets the utilities
// page fill its combo box from them. One test drives the dialog by itself. The other two trigger
// the popup command, act on the modal dialog from a timer, and then check the registry's value
// names and the combo box.
constexpr const char* kKey = core::kDataFolderRegistryKey;

class RemoveUnusedDirectories : public ::testing::Test {
 protected:
  RemoveUnusedDirectories() {
    setenv("VELCOR_REGISTRY_FILE", (registryFolder.Path() / "registry").c_str(), 1);
    QDir().mkpath(existing);
    platform::os::Registry registry;
    registry.CreateKey(kKey);
    registry.WriteString(kKey, "first", first.toStdString());
    registry.WriteString(kKey, "twice 1", existing.toStdString());
    registry.WriteString(kKey, "gone", missing.toStdString());
    registry.WriteString(kKey, "twice 2", existing.toUpper().toStdString());
    registry.WriteString(kKey, "", missing.toStdString());
    // The form is a member, so it was built before this body stored any value; the page has to be
    // filled afterwards to list them.
    form.PageControl1->setCurrentIndex(kUtilitiesPage);
    form.PageControl1Change();
  }
  ~RemoveUnusedDirectories() override { unsetenv("VELCOR_REGISTRY_FILE"); }

  static std::vector<std::string> ValueNames() { return platform::os::Registry().ValueNames(kKey); }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < form.PathComboBox->count(); ++i) items << form.PathComboBox->itemText(i);
    return items;
  }
  // Runs the popup command, acting on the dialog once it shows.
  void RunCommand(const std::function<void(TRemoveUnusedDirForm&)>& act) {
    // Queued before the trigger, which does not return until the modal dialog closes; the zero
    // timer then fires inside the dialog's event loop. The act callback has to close the dialog,
    // or the test hangs.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<TRemoveUnusedDirForm*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
    });
    form.RemoveUnusedDirectories->trigger();
  }

  velcor::testing::TempFolder registryFolder;
  // Declared ahead of the three paths below, whose initialisers call disk.Path().
  velcor::testing::TempFolder disk;
  const QString first = QString::fromStdString(disk.Path().string()) + "/first/";
  const QString existing = QString::fromStdString(disk.Path().string()) + "/kept/";
  const QString missing = QString::fromStdString(disk.Path().string()) + "/gone/";
  TestNeighbours neighbours{tables::XBaseKind};
  TNavigatorForm form;
};

TEST_F(RemoveUnusedDirectories, TheDialogOffersAllButTheFirstAndFindsTheMissingFolders) {
  // Five values give four items: the missing folder is stored twice but listed once, while the
  // upper-case spelling counts as an item of its own.
  ASSERT_EQ(Items(), (QStringList{first, existing, missing, existing.toUpper()}));
  TRemoveUnusedDirForm dialog(&form);
  dialog.LoadDirectories(Items());
  dialog.show();
  ASSERT_EQ(dialog.DirListBox->count(), 3);
  EXPECT_EQ(dialog.DirListBox->item(0)->text(), existing);
  EXPECT_FALSE(dialog.RemoveSelectedButton->isEnabled());
  EXPECT_FALSE(dialog.RemoveAllButton->isEnabled());

  dialog.FindAllUnexistingDirCB->click();
  QStringList selected;
  for (int i = 0; i < dialog.DirListBox->count(); ++i)
    if (dialog.DirListBox->item(i)->isSelected()) selected << dialog.DirListBox->item(i)->text();
  // Folder names are found whatever their letter case.
  EXPECT_EQ(selected, QStringList{missing});
  EXPECT_TRUE(dialog.RemoveSelectedButton->isEnabled());
  dialog.FindAllUnexistingDirCB->click();
  EXPECT_TRUE(dialog.DirListBox->selectedItems().isEmpty());
  EXPECT_FALSE(dialog.RemoveSelectedButton->isEnabled());

  // Item 1 is the missing folder, so it is recorded first; the second call then appends the two
  // folders left, in list order.
  dialog.DirListBox->item(1)->setSelected(true);
  dialog.RemoveSelectedButtonClick();
  dialog.RemoveAllButtonClick();
  EXPECT_EQ(dialog.RemovedDirectories, (QStringList{missing, existing, existing.toUpper()}));
  EXPECT_EQ(dialog.DirListBox->count(), 0);
  EXPECT_FALSE(dialog.RemoveAllButton->isEnabled());
}

TEST_F(RemoveUnusedDirectories, CancelChangesNothing) {
  const std::vector<std::string> before = ValueNames();
  RunCommand([](TRemoveUnusedDirForm& dialog) {
    // click() does nothing on a disabled button, so the button is enabled by hand before it is
    // pressed.
    dialog.RemoveAllButton->setEnabled(true);
    dialog.RemoveAllButton->click();
    dialog.CancelButton->click();
  });
  EXPECT_EQ(ValueNames(), before);
  EXPECT_EQ(Items().size(), 4);
}

TEST_F(RemoveUnusedDirectories, OkRemovesTheFirstValueOfEachFolderAndChoosesTheFirstItem) {
  ASSERT_EQ(form.PathComboBox->currentText(), missing);
  RunCommand([&](TRemoveUnusedDirForm& dialog) {
    dialog.DirListBox->item(0)->setSelected(true);  // the existing folder
    dialog.DirListBox->item(1)->setSelected(true);  // the missing one, chosen in the list
    dialog.RemoveSelectedButton->setEnabled(true);
    dialog.RemoveSelectedButton->click();
    dialog.OkButton->click();
  });
  // Each chosen folder loses one value: "twice 1" for the existing folder and "gone" for the
  // missing one. The other two values of these folders stay.
  EXPECT_EQ(ValueNames(), (std::vector<std::string>{"first", "twice 2", ""}));
  EXPECT_EQ(Items(), (QStringList{first, existing.toUpper()}));
  EXPECT_EQ(form.PathComboBox->currentIndex(), 0);

  // The folder's second value keeps it on the list when the page fills it again.
  form.PageControl1Change();
  EXPECT_EQ(Items().size(), 2);
}

}  // namespace
}  // namespace velcor::navigator::testing

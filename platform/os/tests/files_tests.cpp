/*
 * Checks the file functions against real files, each test in a TempFolder of its own. Names are
 * often asked for in another letter case or with backslashes, while std::filesystem and
 * folder.Read look at the exact stored spelling, which shows which name is really on disk.
 * Refusals are checked in pairs, the false result and then LastError, which has to be read before
 * the next call can change it. Contents are compared afterwards to show that a refused call left
 * its target alone.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/os/error.h"
#include "platform/os/error_text.h"
#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/os/temp_file.h"
#include "platform/os/tests/test_paths.h"
#include "testing/temp_folder.h"

using namespace platform::os;
using velcor::testing::TempFolder;
using namespace std::chrono_literals;

TEST(FileQueries, AnswerForFilesAndFoldersWhateverTheLetterCase) {
  TempFolder folder;
  folder.Write("Data/STUDYHED.DBF", "12345");
  EXPECT_TRUE(FileExists(At(folder, "data\\studyhed.dbf")));
  // The folder exists, but it is not a file.
  EXPECT_FALSE(FileExists(At(folder, "DATA")));
  EXPECT_TRUE(FolderExists(At(folder, "DATA")));
  EXPECT_TRUE(PathExists(At(folder, "data/StudyHed.Dbf")));
  EXPECT_FALSE(PathExists(At(folder, "data/CABLES.DBF")));
  EXPECT_EQ(FileSize(At(folder, "data/studyhed.dbf")), 5u);
  EXPECT_FALSE(FileSize(At(folder, "data/CABLES.DBF")).has_value());
  EXPECT_EQ(LastError(), kFileNotFound);
}

TEST(CopyFile, KeepsTheSourceDateAndReadOnlyAttributeAndReplacesTheExistingSpelling) {
  TempFolder folder;
  folder.Write("SETTINGS.DBF", "settings");
  folder.Write("user/settings.dbf", "old");
  // A fixed date in the past, so that a copy stamped with the current time would fail the
  // comparison.
  const FileTime stamp = std::chrono::system_clock::from_time_t(1000000000);
  ASSERT_TRUE(SetFileWriteTime(At(folder, "SETTINGS.DBF"), stamp));
  ASSERT_TRUE(SetReadOnly(At(folder, "SETTINGS.DBF"), true));

  // Both names differ in case from the stored ones; the target has to resolve to the existing
  // user/settings.dbf.
  ASSERT_TRUE(CopyFile(At(folder, "settings.dbf"), At(folder, "USER/SETTINGS.DBF"), false));
  EXPECT_EQ(folder.Read("user/settings.dbf"), "settings");
  EXPECT_FALSE(std::filesystem::exists(folder / "user/SETTINGS.DBF"));  // no second spelling
  EXPECT_EQ(GetFileWriteTime(At(folder, "user/settings.dbf")), stamp);
  EXPECT_TRUE(IsReadOnly(At(folder, "user/settings.dbf")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "user"), {}), 1);  // no temporary left
}

TEST(CopyFile, RefusesWhatWindowsRefuses) {
  TempFolder folder;
  folder.Write("a.txt", "new");
  folder.Write("b.txt", "old");
  folder.Write("ro.txt", "kept");
  ASSERT_TRUE(SetReadOnly(At(folder, "ro.txt"), true));

  // The last argument forbids replacing, and B.TXT has to be recognised as the existing b.txt.
  EXPECT_FALSE(CopyFile(At(folder, "a.txt"), At(folder, "B.TXT"), true));
  EXPECT_EQ(LastError(), kFileExists);
  // Replacing is allowed here, so it is the read-only attribute alone that refuses the copy.
  EXPECT_FALSE(CopyFile(At(folder, "a.txt"), At(folder, "ro.txt"), false));
  EXPECT_EQ(LastError(), kAccessDenied);
  EXPECT_FALSE(CopyFile(At(folder, "missing.txt"), At(folder, "c.txt"), false));
  EXPECT_EQ(LastError(), kFileNotFound);
  // A missing target folder is told apart from a missing source, which gave kFileNotFound above.
  EXPECT_FALSE(CopyFile(At(folder, "a.txt"), At(folder, "nofolder/c.txt"), false));
  EXPECT_EQ(LastError(), kPathNotFound);
  EXPECT_EQ(folder.Read("b.txt"), "old");
  EXPECT_EQ(folder.Read("ro.txt"), "kept");
  EXPECT_FALSE(std::filesystem::exists(folder / "c.txt"));
}

TEST(RenameFile, MovesRefusesAnExistingTargetAndMayChangeTheLetterCase) {
  TempFolder folder;
  folder.Write("d1pc.txt", "deck");
  folder.Write("other.txt", "x");
  EXPECT_FALSE(RenameFile(At(folder, "D1PC.TXT"), At(folder, "OTHER.TXT")));
  EXPECT_EQ(LastError(), kAlreadyExists);
  EXPECT_EQ(folder.Read("other.txt"), "x");

  // The target name finds the source itself, stored as d1pc.txt. That must not count as an
  // existing target, and the new spelling must be taken as given.
  ASSERT_TRUE(RenameFile(At(folder, "D1PC.TXT"), At(folder, "D1PC.TXT")));
  EXPECT_EQ(folder.Read("D1PC.TXT"), "deck");
  EXPECT_FALSE(std::filesystem::exists(folder / "d1pc.txt"));

  ASSERT_TRUE(CreateFolder(At(folder, "Sub")));
  // The folder part resolves to the stored "Sub".
  ASSERT_TRUE(RenameFile(At(folder, "d1pc.txt"), At(folder, "sub\\moved.txt")));
  EXPECT_EQ(folder.Read("Sub/moved.txt"), "deck");
  EXPECT_FALSE(RenameFile(At(folder, "gone.txt"), At(folder, "x.txt")));
  EXPECT_EQ(LastError(), kFileNotFound);
  EXPECT_FALSE(RenameFile(At(folder, "sub/moved.txt"), At(folder, "nofolder/x.txt")));
  EXPECT_EQ(LastError(), kPathNotFound);
}

TEST(MoveFileReplacing, ReplacesAFreeTargetAndRefusesAHeldOrReadOnlyOne) {
  TempFolder folder;
  folder.Write("TMP.DBF", "new");
  folder.Write("STUDYHED.DBF", "old");
  // Unlike RenameFile, this replaces an existing target, and the result carries the target's
  // stored name.
  ASSERT_TRUE(MoveFileReplacing(At(folder, "tmp.dbf"), At(folder, "studyhed.dbf")));
  EXPECT_EQ(folder.Read("STUDYHED.DBF"), "new");
  EXPECT_FALSE(std::filesystem::exists(folder / "TMP.DBF"));
  EXPECT_FALSE(std::filesystem::exists(folder / "studyhed.dbf")) << "the stored spelling is kept";

  folder.Write("TMP.DBF", "newer");
  folder.Write("ro.dbf", "kept");
  ASSERT_TRUE(SetReadOnly(At(folder, "ro.dbf"), true));
  EXPECT_FALSE(MoveFileReplacing(At(folder, "TMP.DBF"), At(folder, "ro.dbf")));
  EXPECT_EQ(LastError(), kAccessDenied);
  {
    // The hold lasts to the end of the block. It must be gone before the final move, which needs
    // TMP.DBF free.
    HeldFile held = HeldFile::Hold(At(folder, "STUDYHED.DBF"), HoldMode::OpenExisting);
    ASSERT_TRUE(held);
    EXPECT_FALSE(MoveFileReplacing(At(folder, "TMP.DBF"), At(folder, "STUDYHED.DBF")));
    EXPECT_EQ(LastError(), kSharingViolation);
  }
  {
    HeldFile held = HeldFile::Hold(At(folder, "TMP.DBF"), HoldMode::OpenExisting);
    // NEW.DBF does not exist yet, so the refusal can come only from the held source.
    EXPECT_FALSE(MoveFileReplacing(At(folder, "TMP.DBF"), At(folder, "NEW.DBF")));
    EXPECT_EQ(LastError(), kSharingViolation);
  }
  EXPECT_EQ(folder.Read("STUDYHED.DBF"), "new");
  EXPECT_EQ(folder.Read("ro.dbf"), "kept");
  ASSERT_TRUE(MoveFileReplacing(At(folder, "TMP.DBF"), At(folder, "NEW.DBF")));
  EXPECT_EQ(folder.Read("NEW.DBF"), "newer");
}

TEST(DeleteFile, DeletesOnlyWhatWindowsWouldDelete) {
  TempFolder folder;
  folder.Write("KestWrt.err", "1\r\n");
  folder.Write("ro.txt", "r");
  folder.Write("dir/x", "");
  ASSERT_TRUE(SetReadOnly(At(folder, "ro.txt"), true));

  EXPECT_TRUE(DeleteFile(At(folder, "KESTWRT.ERR")));
  EXPECT_FALSE(std::filesystem::exists(folder / "KestWrt.err"));
  // The first name was deleted just above; the other two exist, but are a read-only file and a
  // folder.
  const std::pair<const char*, int> refused[] = {
      {"KestWrt.err", kFileNotFound}, {"ro.txt", kAccessDenied}, {"dir", kAccessDenied}};
  for (const auto& [name, code] : refused) {
    EXPECT_FALSE(DeleteFile(At(folder, name))) << name;
    EXPECT_EQ(LastError(), code) << name;
  }
  ASSERT_TRUE(SetReadOnly(At(folder, "ro.txt"), false));
  EXPECT_TRUE(DeleteFile(At(folder, "ro.txt")));
}

TEST(Folders, AreCreatedWithTheirParentsAndRemovedWhenEmpty) {
  TempFolder folder;
  // CreateFolder makes one level only, and "a" is missing.
  EXPECT_FALSE(CreateFolder(At(folder, "a/b")));
  EXPECT_EQ(LastError(), kPathNotFound);
  // The trailing separator must not lead to an extra, nameless level.
  ASSERT_TRUE(CreateFolders(At(folder, "a\\b\\c\\")));
  EXPECT_TRUE(FolderExists(At(folder, "A/B/C")));
  EXPECT_TRUE(CreateFolders(At(folder, "A/B")));  // already there
  EXPECT_FALSE(CreateFolder(At(folder, "A")));
  EXPECT_EQ(LastError(), kAlreadyExists);
  folder.Write("file", "");
  // An ordinary file stands where a parent folder would be needed.
  EXPECT_FALSE(CreateFolders(At(folder, "file/x")));

  // "b" still holds "c", so it is not empty.
  EXPECT_FALSE(RemoveFolder(At(folder, "a/b")));
  EXPECT_EQ(LastError(), kDirectoryNotEmpty);
  EXPECT_TRUE(RemoveFolder(At(folder, "A/B/C")));
  EXPECT_FALSE(FolderExists(At(folder, "a/b/c")));
}

TEST(CreateUniqueFile, MakesADistinctEmptyFileEachTimeAndFailsInAMissingFolder) {
  TempFolder folder;
  // CreateUniqueFile joins its parts as they are, so this text has to end with a separator;
  // otherwise the file name would not begin with ERR.
  const std::string dir = At(folder, "");
  const std::string first = CreateUniqueFile(dir, "ERR", ".tmp");
  const std::string second = CreateUniqueFile(dir, "ERR", ".tmp");
  ASSERT_FALSE(first.empty());
  EXPECT_NE(first, second);
  const std::string name = std::filesystem::path(first).filename().string();
  EXPECT_EQ(name.substr(0, 3), "ERR");
  EXPECT_EQ(name.substr(name.size() - 4), ".tmp");
  EXPECT_EQ(std::filesystem::file_size(first), 0u);

  EXPECT_EQ(CreateUniqueFile(At(folder, "missing/"), "ERR", ".tmp"), "");
  // The code comes from the errno of mkstemps, so a missing folder gives kFileNotFound here, where
  // CopyFile gives kPathNotFound.
  EXPECT_EQ(LastError(), kFileNotFound);
}

TEST(SystemErrorText, GivesTheSystemTextWithItsLineEndAndNothingForUnknownCodes) {
  EXPECT_EQ(SystemErrorText(kFileNotFound), "The system cannot find the file specified.\r\n");
  EXPECT_EQ(SystemErrorText(kSharingViolation),
            "The process cannot access the file because it is being used by another process.\r\n");
  // A code without a text gives an empty string and no substitute message.
  EXPECT_EQ(SystemErrorText(99999), "");
}

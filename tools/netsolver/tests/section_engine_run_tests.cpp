// A section's engine run in its own work folder: the built kestw of the
// assembled program folder, started through its batch file, on a tiny deck.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <filesystem>

#include "rating_decks.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "tools/netsolver/section_engine_run.h"

namespace netsolver {
namespace {

QString Root(const velcor::testing::TempFolder& folder) {
  return QString::fromStdString(folder.Path().string()) + QLatin1Char('/');
}

QString ProgramFolder() {
  return QString::fromStdString(velcor::testing::ProgramPath("kestw.bat").parent_path().string());
}

void WriteFile(const QString& path, const std::string& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

TEST(SectionWorkFolder, OneFolderPerSectionBelowTheRootGoneWithItsOwner) {
  velcor::testing::TempFolder root("netsolver-work");
  QString kept;
  {
    // A network id with separators and dots stays one folder below the root.
    SectionWorkFolder hostile(Root(root), QStringLiteral("../N/01 "), 3);
    SectionWorkFolder plain(Root(root), QStringLiteral("N01"), 3);
    ASSERT_FALSE(hostile.Path().isEmpty());
    EXPECT_NE(hostile.Path(), plain.Path());
    for (const QString& path : {hostile.Path(), plain.Path()}) {
      EXPECT_EQ(QFileInfo(QDir(path).absolutePath()).absolutePath(), QDir(Root(root)).absolutePath())
          << path.toStdString();
      EXPECT_TRUE(QFileInfo(path).isDir());
    }
    WriteFile(plain.Path() + QStringLiteral("SState.wrn"), "26001\n");
    kept = plain.Path();
  }
  EXPECT_FALSE(QFileInfo::exists(kept));
  EXPECT_TRUE(QDir(Root(root)).isEmpty());

  // A folder an earlier (killed) solver left behind starts empty.
  QDir().mkpath(kept);
  WriteFile(kept + QStringLiteral("SState.wrn"), "26001\n");
  SectionWorkFolder again(Root(root), QStringLiteral("N01"), 3);
  EXPECT_TRUE(QDir(again.Path()).isEmpty(QDir::Files));
}

TEST(SteadyStateEngineRun, SolvesTheDeckOfTheSectionFolder) {
  velcor::testing::TempFolder root("netsolver-work");
  SectionWorkFolder folder(Root(root), QStringLiteral("N01"), 1);
  kestw_test::RatingCase oneCable;
  oneCable.cables.push_back({});
  for (const auto& [name, bytes] : kestw_test::RatingDeck({oneCable}))
    WriteFile(folder.Path() + QString::fromStdString(name), bytes);

  const EngineOutcome outcome = RunSteadyStateEngine(ProgramFolder(), folder.Path());
  EXPECT_EQ(outcome.statusCode, 0) << outcome.consoleLines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(outcome.consoleLines.isEmpty());
}

TEST(SteadyStateEngineRun, AFailedRunIsNeverSolved) {
  velcor::testing::TempFolder root("netsolver-work");
  SectionWorkFolder noDeck(Root(root), QStringLiteral("N01"), 1);
  const EngineOutcome withoutDeck = RunSteadyStateEngine(ProgramFolder(), noDeck.Path());
  // The engine leaves a status 0 then, but its console tells the failure.
  EXPECT_EQ(withoutDeck.statusCode, kNoStatus);
  EXPECT_FALSE(withoutDeck.consoleLines.isEmpty());

  // A program folder without the batch file: not started, said so.
  const EngineOutcome notStarted = RunSteadyStateEngine(Root(root) + QStringLiteral("missing"), noDeck.Path());
  EXPECT_EQ(notStarted.statusCode, kNoStatus);
  EXPECT_FALSE(notStarted.consoleLines.isEmpty());
}

}  // namespace
}  // namespace netsolver

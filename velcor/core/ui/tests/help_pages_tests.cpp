// The shipped help book: every window that asks for help by its context
// number finds its own page, and no index entry or link of a page leads nowhere.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ui/help_book.h"
#include "velcor/core/help_contexts.h"

namespace velcor::core {
namespace {

QString ShippedHelpFile() { return QStringLiteral(SHIPPED_DATA_FOLDER "/VELCOR42.chm"); }

// Uses EXPECT because a fatal assertion cannot be used in a function that returns a value. A page
// that does not open fails the test and reads as empty text.
QString ReadPage(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

TEST(HelpPages, EveryWindowContextOpensThePageOfThatWindow) {
  const platform::ui::HelpBook book(ShippedHelpFile());
  // Stops here if the book is missing, instead of reporting a failure for the first context looked
  // up.
  ASSERT_TRUE(book.Exists());
  struct Page {
    int context;
    const char* title;
  };
  const Page pages[] = {{help::kNavigator, "The navigator"},
                        {help::kExecutionWindow, "The execution window"},
                        {help::kHowToUseHelp, "How to use help"},
                        {help::kCableDesignWindow, "The cable design window"},
                        {help::kDuctbankWindow, "The duct-bank window"},
                        {help::kLoadManager, "The load and heat-source manager"},
                        {help::kShapeManager, "The shape manager"},
                        {help::kRunWindow, "The run window"},
                        {help::kInstallationDataWindow, "The installation data window"},
                        {help::kTransientDataWindow, "The transient data window"},
                        {help::kReportWindow, "The report window"}};
  for (const Page& page : pages) {
    SCOPED_TRACE(page.title);
    const QString topic = book.ContextTopic(page.context);
    // Fatal, so the first context without a topic ends the test before an empty path is opened.
    ASSERT_FALSE(topic.isEmpty());
    // Looks for the whole heading, so a page that merely mentions or links to the title does not
    // pass.
    EXPECT_TRUE(ReadPage(topic).contains(QStringLiteral("<h1>%1</h1>").arg(QLatin1String(page.title))));
  }
}

TEST(HelpPages, EveryIndexEntryAndLinkLeadsToAPageOfTheBook) {
  const platform::ui::HelpBook book(ShippedHelpFile());
  const QString folder = QStringLiteral(SHIPPED_DATA_FOLDER "/VELCOR42");
  QFile index(folder + QStringLiteral("/keywords.idx"));
  ASSERT_TRUE(index.open(QIODevice::ReadOnly));
  // Empty parts are skipped, so a newline at the end of the index adds no entry to the expected
  // count.
  const qsizetype entries = QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).size();
  EXPECT_EQ(book.Keywords().size(), entries) << "an index entry without its page is dropped";

  // The capture stops at a quote or a #: "cable.htm#size" is checked as "cable.htm", and a link
  // within the page such as "#top" does not match at all.
  static const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
  const QStringList pages = QDir(folder).entryList({QStringLiteral("*.htm")}, QDir::Files);
  // Without this, an empty or wrong folder would let the loop below pass with no link checked.
  ASSERT_GT(pages.size(), 10);
  for (const QString& page : pages) {
    for (auto match = link.globalMatch(ReadPage(folder + QLatin1Char('/') + page)); match.hasNext();) {
      const QString target = match.next().captured(1);
      EXPECT_FALSE(book.Topic(target).isEmpty()) << page.toStdString() << " links to " << target.toStdString();
    }
  }
}

}  // namespace
}  // namespace velcor::core

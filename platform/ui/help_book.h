#pragma once
// The HTML topics of a help file. The help file the program names
// ("VELCOR42.chm") is a folder of the same name without its extension beside
// it, holding the topics (.htm or .html), the default topic "index.htm",
// the context map "context.map" (lines "<number> <topic>") and the keyword
// index "keywords.idx" (lines "<keyword>=<topic>").

#include <QList>
#include <QMap>
#include <QString>

namespace platform::ui {

struct HelpKeyword {
  QString keyword;
  QString topic;  // absolute path
};

class HelpBook {
 public:
  explicit HelpBook(const QString& helpFile);

  bool Exists() const { return !folder_.isEmpty(); }
  const QString& HelpFile() const { return helpFile_; }
  // Absolute paths; empty when the book has no such topic.
  QString DefaultTopic() const;
  QString ContextTopic(int context) const;
  // The topic of the first keyword that begins with `keyword` (letter case
  // ignored); empty when none does.
  QString KeywordTopic(const QString& keyword) const;
  // Position in Keywords() of that keyword; -1 when none.
  int KeywordIndex(const QString& keyword) const;
  const QList<HelpKeyword>& Keywords() const { return keywords_; }
  QString Topic(const QString& relativeName) const;

 private:
  QString helpFile_;
  QString folder_;
  QMap<int, QString> contexts_;
  QList<HelpKeyword> keywords_;
};

}  // namespace platform::ui

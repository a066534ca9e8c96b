#pragma once
// The prepared statements of one server session, kept for the next run of
// the same text: a prepare and its release are two round trips more than the
// run itself. The server keeps a prepared statement whatever becomes of the
// transaction that prepared it. The oldest used goes first when the session
// holds too many.

#include <QSqlQuery>
#include <QString>
#include <list>
#include <memory>
#include <unordered_map>

namespace platform::sql {

class PreparedQueries {
 public:
  explicit PreparedQueries(std::size_t capacity = 200) : capacity_(capacity) {}

  // The query prepared for the text, or null.
  QSqlQuery* Find(const QString& text);
  // Keeps a query prepared for the text.
  QSqlQuery& Keep(const QString& text, QSqlQuery query);
  // Releases the text's query (its plan no longer fits what it reads).
  void Forget(const QString& text);
  // Releases every query; before its connection closes.
  void Clear();

 private:
  struct Entry {
    QString text;
    std::unique_ptr<QSqlQuery> query;
  };
  std::size_t capacity_;
  std::list<Entry> used_;  // the most recently used first
  std::unordered_map<QString, std::list<Entry>::iterator> byText_;
};

}  // namespace platform::sql

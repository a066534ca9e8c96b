/*
 * Keeps queries in a list ordered by last use, with a map from the text to its list entry. Moving
 * an entry within the list leaves its iterator valid, so Find can reorder without touching the
 * map.
 */
#include "platform/sql/prepared_queries.h"

namespace platform::sql {

QSqlQuery* PreparedQueries::Find(const QString& text) {
  const auto found = byText_.find(text);
  if (found == byText_.end()) return nullptr;
  used_.splice(used_.begin(), used_, found->second);
  return used_.front().query.get();
}

QSqlQuery& PreparedQueries::Keep(const QString& text, QSqlQuery query) {
  // Otherwise an older entry for this text would stay in the list with no map key leading to it.
  Forget(text);
  used_.push_front({text, std::make_unique<QSqlQuery>(std::move(query))});
  byText_[text] = used_.begin();
  while (used_.size() > capacity_) {
    // The map key goes first, as its text is read from the entry about to be destroyed.
    byText_.erase(used_.back().text);
    used_.pop_back();
  }
  return *used_.front().query;
}

void PreparedQueries::Forget(const QString& text) {
  const auto found = byText_.find(text);
  if (found == byText_.end()) return;
  used_.erase(found->second);
  byText_.erase(found);
}

void PreparedQueries::Clear() {
  byText_.clear();
  used_.clear();
}

}  // namespace platform::sql

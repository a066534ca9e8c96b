/*
 * Turns an xBase filter into a SQL WHERE clause by recursive descent: Disjunction calls
 * Conjunction, which calls Negation, and at the bottom a comparison reads its operands and
 * operator. The methods share one cursor, position_, which moves forward through the text, and one
 * map, bindings_, filled as literals are met; each returns its piece of SQL. A failure at any
 * depth is thrown by Fail and caught in Translate, so the caller gets an error text instead of an
 * exception. For the xBase engine the filter passes through unparsed.
 */
#include "velcor/core/sql_filter.h"

#include <stdexcept>

#include <QtCore/QStringList>

namespace velcor::core {
namespace {

// Reads the condition subset the filter editor writes: comparisons of columns
// and literals joined by .AND., .OR. and .NOT., with parentheses.
class FilterTranslator {
 public:
  explicit FilterTranslator(const QString& filter) : text_(filter) {}

  // Good for one call per object, since cursor and bindings are not reset. "(NUMBCON=1 .OR.
  // NUMBCON=3) .AND. VOLTAGE >= 10000.0" gives "WHERE (NUMBCON = :F1 OR NUMBCON = :F2) AND VOLTAGE
  // >= :F3".
  SqlCondition Translate() {
    SqlCondition condition;
    try {
      QString sql = Disjunction();
      SkipBlanks();
      // The grammar stops at the first thing it cannot continue with, so leftovers must be refused
      // here: "A=1 B" fails at position 5.
      if (position_ < text_.size()) Fail(QStringLiteral("unexpected text"));
      // Set after the whole text was read, so a failed parse leaves text and bindings empty.
      condition.text = QStringLiteral("WHERE ") + sql;
      condition.bindings = bindings_;
    } catch (const std::runtime_error& failure) {
      condition.error = QString::fromStdString(failure.what());
    }
    return condition;
  }

 private:
  [[noreturn]] void Fail(const QString& what) const {
    throw std::runtime_error(
        QStringLiteral("%1 at position %2 of the filter").arg(what).arg(position_ + 1).toStdString());
  }

  void SkipBlanks() {
    while (position_ < text_.size() && text_.at(position_).isSpace()) ++position_;
  }

  // Moves past the word when it is next, ignoring case; otherwise just the blanks before it are
  // consumed, so callers can try one word after another.
  bool TakeWord(const QString& word) {
    SkipBlanks();
    if (text_.mid(position_, word.size()).compare(word, Qt::CaseInsensitive) != 0) return false;
    position_ += word.size();
    return true;
  }

  QString Disjunction() {
    QString sql = Conjunction();
    while (TakeWord(QStringLiteral(".OR."))) sql += QStringLiteral(" OR ") + Conjunction();
    return sql;
  }

  QString Conjunction() {
    QString sql = Negation();
    while (TakeWord(QStringLiteral(".AND."))) sql += QStringLiteral(" AND ") + Negation();
    return sql;
  }

  // .NOT. binds tighter than .AND. because it is handled below Conjunction; the recursion allows
  // it to be repeated.
  QString Negation() {
    if (TakeWord(QStringLiteral(".NOT."))) return QStringLiteral("NOT ") + Negation();
    if (TakeWord(QStringLiteral("("))) {
      const QString inner = Disjunction();
      if (!TakeWord(QStringLiteral(")"))) Fail(QStringLiteral("missing \")\""));
      return QLatin1Char('(') + inner + QLatin1Char(')');
    }
    // Left side and operator go into locals first: within one + expression C++ does not fix the
    // order of the calls, and each call moves the cursor.
    const QString left = Operand();
    const QString op = Operator();
    return left + QLatin1Char(' ') + op + QLatin1Char(' ') + Operand();
  }

  QString Operator() {
    // Longer operators stand before their own beginnings. With ">" tried before ">=", "A>=1" would
    // leave "=" behind and fail as a missing value.
    static const QStringList known = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral(">="),
                                      QStringLiteral("<="), QStringLiteral("=="), QStringLiteral("="),
                                      QStringLiteral("#"),  QStringLiteral(">"),  QStringLiteral("<")};
    for (const QString& op : known) {
      if (!TakeWord(op)) continue;
      if (op == QLatin1String("!=") || op == QLatin1String("#")) return QStringLiteral("<>");
      if (op == QLatin1String("==")) return QStringLiteral("=");
      return op;
    }
    Fail(QStringLiteral("comparison expected"));
  }

  QString Operand() {
    SkipBlanks();
    if (position_ >= text_.size()) Fail(QStringLiteral("value expected"));
    const QChar first = text_.at(position_);
    if (first == QLatin1Char('"') || first == QLatin1Char('\'')) return StringLiteral(first);
    if (first.isDigit() || first == QLatin1Char('-') || first == QLatin1Char('+') || first == QLatin1Char('.'))
      return NumberLiteral();
    if (first.isLetter() || first == QLatin1Char('_')) return ColumnName();
    Fail(QStringLiteral("value expected"));
  }

  QString ColumnName() {
    const qsizetype start = position_;
    // The name goes into the SQL unbound, so it is held to ASCII letters, digits and "_". Operand
    // lets other letters in, and they end here as an empty name.
    while (position_ < text_.size() &&
           ((text_.at(position_).isLetterOrNumber() && text_.at(position_).unicode() < 128) ||
            text_.at(position_) == QLatin1Char('_')))
      ++position_;
    if (position_ == start) Fail(QStringLiteral("column name expected"));
    return text_.mid(start, position_ - start);
  }

  QString NumberLiteral() {
    const qsizetype start = position_;
    if (text_.at(position_) == QLatin1Char('-') || text_.at(position_) == QLatin1Char('+')) ++position_;
    while (position_ < text_.size() && (text_.at(position_).isDigit() || text_.at(position_) == QLatin1Char('.'))) {
      // ".AND." after a number written without blanks belongs to the condition.
      if (text_.at(position_) == QLatin1Char('.') && position_ + 1 < text_.size() && text_.at(position_ + 1).isLetter())
        break;
      ++position_;
    }
    const QString number = text_.mid(start, position_ - start);
    bool ok = false;
    // Whole numbers are bound as 64-bit integers; "10000.0", or digits too large for that, fall
    // through to double.
    const qlonglong whole = number.toLongLong(&ok);
    if (ok) return Bind(whole);
    const double real = number.toDouble(&ok);
    if (!ok) Fail(QStringLiteral("number expected"));
    return Bind(real);
  }

  QString StringLiteral(QChar quote) {
    // The text runs to the next quote of the same kind, so the other kind may stand inside it.
    const qsizetype close = text_.indexOf(quote, position_ + 1);
    if (close < 0) Fail(QStringLiteral("unterminated text"));
    const QString value = text_.mid(position_ + 1, close - position_ - 1);
    position_ = close + 1;
    return Bind(value);
  }

  QString Bind(const QVariant& value) {
    // Numbered from the current map size, so names stay distinct: the first literal is :F1, the
    // second :F2.
    const QString name = QStringLiteral(":F%1").arg(bindings_.size() + 1);
    bindings_.insert(name, value);
    return name;
  }

  const QString text_;
  qsizetype position_ = 0;
  QVariantMap bindings_;
};

}  // namespace

SqlCondition XBaseFilterToSqlWhere(const QString& filter) {
  return XBaseFilterToSqlWhere(filter, CurrentEngineKind());
}

SqlCondition XBaseFilterToSqlWhere(const QString& filter, EngineKind engine) {
  if (engine == EngineKind::XBase) return SqlCondition{filter, {}, {}};
  // Without this check a blank filter would come back as the error "value expected" instead of as
  // no condition.
  if (filter.trimmed().isEmpty()) return {};
  return FilterTranslator(filter).Translate();
}

}  // namespace velcor::core

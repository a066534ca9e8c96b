#pragma once
// The declared parameters of a statement (ADO command parameters, Oracle bind
// variables): a name, a type, a size and a value. Names match without regard to
// letter case. A parameter whose value was never assigned is bound as NULL;
// so is one assigned NULL, yet the two differ: a row writer writes what was
// assigned, NULL included, and leaves the unassigned alone.

#include <QList>
#include <QString>
#include <QVariant>

namespace platform::sql {

enum class ParameterType {
  Text,       // text of a declared size
  Integer,    // 32-bit integer
  Integer64,  // 64-bit integer (ids drawn from a sequence)
  Float,      // double
  Memo,       // long text
  DateTime,   // date and time
  Character,  // one-character text (flags)
};

struct Parameter {
  QString name;  // upper-cased
  ParameterType type = ParameterType::Text;
  int size = 0;
  QVariant value;  // invalid: NULL
  bool assigned = false;  // given a value (NULL too) by Set or SetNull, or at its declaration
};

class ParameterList {
 public:
  void Clear() { parameters_.clear(); }
  // Declares a parameter; a second declaration of a name replaces the first.
  void Add(const QString& name, ParameterType type, int size = 0, const QVariant& initial = {});
  void Remove(const QString& name);
  // Assigns a value converted to the declared type; throws SqlError for an undeclared
  // name or a value the type cannot hold.
  void Set(const QString& name, const QVariant& value);
  // Assigns NULL.
  void SetNull(const QString& name);

  const Parameter* Find(const QString& name) const;
  bool Contains(const QString& name) const { return Find(name) != nullptr; }
  int Count() const { return static_cast<int>(parameters_.size()); }
  const Parameter& At(int index) const { return parameters_.at(index); }

  // The value to bind: the assigned value in the declared type, or a typed NULL.
  static QVariant BindValue(const Parameter& parameter);

 private:
  Parameter* FindMutable(const QString& name);
  QList<Parameter> parameters_;
};

}  // namespace platform::sql

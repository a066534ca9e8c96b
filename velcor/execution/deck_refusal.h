#pragma once
// A deck value that cannot be written as a number (infinite or not a number)
// refuses the whole deck: the engine would read it as garbage or stop with a
// read error far from the cause, so the user is told which value it is.

#include <QtCore/QString>
#include <stdexcept>

namespace velcor::execution {

class DeckRefused : public std::runtime_error {
 public:
  explicit DeckRefused(const QString& message);
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

// `value` with `decimals` as every deck real (FormatNumber); throws
// DeckRefused naming `owner` (the cable or the installation) and `what`
// when the value is infinite or not a number.
QString DeckReal(double value, int decimals, const QString& owner, const QString& what);

// "cable <id> (<title>)": how a refusal names a cable design.
QString CableOwnerName(const QString& id, const QString& title);

}  // namespace velcor::execution

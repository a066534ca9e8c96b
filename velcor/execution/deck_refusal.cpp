/*
 * Holds the one formatting step that can refuse a deck, and the texts the refusal carries. A
 * finite value goes on to FormatNumber; any other leaves as an exception before text exists for
 * it.
 */
#include "velcor/execution/deck_refusal.h"

#include <cmath>

#include "velcor/core/number_format.h"

namespace velcor::execution {

DeckRefused::DeckRefused(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QString DeckReal(double value, int decimals, const QString& owner, const QString& what) {
  if (!std::isfinite(value))
    throw DeckRefused(
        QStringLiteral("The engine input deck was not written: %1 of %2 cannot be computed (%3). "
                       "Please check the data.")
            .arg(what, owner, std::isnan(value) ? QStringLiteral("not a number") : QStringLiteral("infinite")));
  return core::FormatNumber(value, decimals);
}

QString CableOwnerName(const QString& id, const QString& title) {
  const QString trimmedTitle = title.trimmed();
  // Tested after trimming, so a title of blanks counts as none: id " C1 " with title "  " gives
  // "cable C1", without empty brackets.
  if (trimmedTitle.isEmpty()) return QStringLiteral("cable %1").arg(id.trimmed());
  return QStringLiteral("cable %1 (%2)").arg(id.trimmed(), trimmedTitle);
}

}  // namespace velcor::execution

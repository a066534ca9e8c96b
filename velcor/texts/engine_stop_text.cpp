/*
 * Turns the status lines of the steady-state engine into one readable message, built from the last
 * line that holds nothing but a non-zero number.
 */
#include "velcor/texts/engine_stop_text.h"

#include <QtCore/QRegularExpression>

#include "platform/ui/string_table.h"
#include "velcor/texts/program_texts.h"

namespace velcor::texts {

bool IsElementIdentificationCode(int code) { return code >= 26007 && code <= 26012; }

QString SteadyStateStopText(const QStringList& statusLines) {
  // A program without the main program's start-up (the optimiser) has them too.
  platform::ui::StringTable::Register(ProgramTexts());
  static const QRegularExpression code(QStringLiteral("^\\s*(\\d+)\\s*$"));
  // Read from the end, so with several codes the last one decides.
  for (qsizetype i = statusLines.size() - 1; i >= 0; --i) {
    const QRegularExpressionMatch match = code.match(statusLines.at(i));
    // A number too large for int converts to 0 and is passed over, like a line that is no code.
    const int number = match.hasMatch() ? match.captured(1).toInt() : 0;
    if (number == 0) continue;
    QString text = platform::ui::StringTable::Text(number);
    if (IsElementIdentificationCode(number)) {
      const QStringList pair =
          statusLines.value(i + 1).split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
      // The next line "12, 13" gives 12 and 13; a missing line or any other count of parts gives 0
      // and 0.
      const bool both = pair.size() == 2;
      text = platform::ui::StringTable::Format(number, both ? pair.first().toInt() : 0, both ? pair.last().toInt() : 0);
    }
    text = text.trimmed();
    if (text.isEmpty()) return QStringLiteral("Steady-state engine code %1").arg(number);
    return QStringLiteral("%1 (steady-state engine code %2)").arg(text).arg(number);
  }
  return QString();
}

}  // namespace velcor::texts

#include "run_error_line.h"

#include <QtCore/QRegularExpression>

#include "platform/ui/string_table.h"
#include "velcor/texts/program_texts.h"

namespace netsolver {
namespace {

// The engines' status codes; the table's lower numbers are the program's own
// messages, and the deck writer's refusals are small numbers too.
constexpr int kFirstEngineCode = 20000;
constexpr int kLastEngineCode = 29999;

// The text of an engine code, without the figures it names: those follow the
// code in the engine's status file, not in the code itself.
QString ProgramTextOf(int code) {
  if (code < kFirstEngineCode || code > kLastEngineCode) return {};
  platform::ui::StringTable::Register(velcor::texts::ProgramTexts());
  static const QRegularExpression figure(QStringLiteral("\\s*'?%[ds]'?"));
  return platform::ui::StringTable::Text(code).remove(figure).simplified();
}

}  // namespace

QString RunErrorLine(const QString& section, int code, const QString& detail) {
  const QString text = ProgramTextOf(code);
  QString said = detail.simplified();
  if (!text.isEmpty() && !said.contains(text)) said = said.isEmpty() ? text : text + u' ' + said;
  return QStringLiteral("%1: error %2. %3").arg(section, QString::number(code), said).trimmed();
}

}  // namespace netsolver

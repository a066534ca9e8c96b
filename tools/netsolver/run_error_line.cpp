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

const QRegularExpression& Figure() {
  static const QRegularExpression figure(QStringLiteral("\\s*'?%[ds]'?"));
  return figure;
}

}  // namespace

QString EngineCodeText(int code, const QStringList& figures) {
  if (code < kFirstEngineCode || code > kLastEngineCode) return {};
  platform::ui::StringTable::Register(velcor::texts::ProgramTexts());
  QString text = platform::ui::StringTable::Text(code);
  for (const QString& figure : figures) {
    const QRegularExpressionMatch next = Figure().match(text);
    if (!next.hasMatch()) break;
    text.replace(next.capturedStart(), next.capturedLength(), u' ' + figure);
  }
  return text.remove(Figure()).simplified();
}

QString RunErrorLine(const QString& section, int code, const QString& detail) {
  // Without its figures: those follow the code in the engine's status file.
  const QString text = EngineCodeText(code);
  QString said = detail.simplified();
  if (!text.isEmpty() && !said.contains(text)) said = said.isEmpty() ? text : text + u' ' + said;
  return QStringLiteral("%1: error %2. %3").arg(section, QString::number(code), said).trimmed();
}

}  // namespace netsolver

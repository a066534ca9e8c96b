/*
 * Turns a scenario text into lists of steps by command table, in one pass over its lines. A
 * [TABLE] line selects the list to which the step lines after it are appended. The first line that
 * cannot be read ends the parse by exception, so a caller gets the whole scenario or none of it.
 */
#include "scenario.h"

#include <QtCore/QStringList>

namespace netsolver {
namespace {

[[noreturn]] void Fail(int line, const QString& text) {
  throw ScenarioError(QStringLiteral("scenario line %1: %2").arg(line).arg(text).toStdString());
}

// An empty text is no number either, so "pause" or "errors" without a value is refused here.
int Number(const QString& text, int line) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0) Fail(line, QStringLiteral("\"%1\" is not a count").arg(text));
  return value;
}

// "\n" in a log text is a line end, written CR LF as the log is read.
QString LogText(QString text) { return text.replace(QStringLiteral("\\n"), QStringLiteral("\r\n")); }

}  // namespace

Scenario ParseScenario(const QString& text) {
  static const std::map<QString, Step::Kind> kKinds = {
      {"status", Step::Kind::Status},          {"message", Step::Kind::Message},
      {"engine-message", Step::Kind::EngineMessage}, {"network-status", Step::Kind::NetworkStatus},
      {"pause", Step::Kind::Pause},            {"log", Step::Kind::Log},
      {"errors", Step::Kind::Errors},          {"sql", Step::Kind::Sql},
      {"destination-sql", Step::Kind::DestinationSql}};
  Scenario scenario;
  std::vector<Step>* steps = nullptr;
  const QStringList lines = text.split(u'\n');
  for (int i = 0; i < lines.size(); ++i) {
    const int number = i + 1;
    const QString line = lines.at(i).trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[') && line.endsWith(u']')) {
      // Creates the entry even if no step follows, and a repeated table goes on with its earlier
      // list. The pointer stays valid as later tables are added, since a std::map does not move
      // its elements.
      steps = &scenario[line.mid(1, line.size() - 2).trimmed().toUpper()];
      continue;
    }
    if (!steps) Fail(number, QStringLiteral("a step before the first [TABLE]"));
    const qsizetype blank = line.indexOf(u' ');
    const QString word = blank < 0 ? line : line.left(blank);
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    const auto kind = kKinds.find(word);
    if (kind == kKinds.end()) Fail(number, QStringLiteral("unknown step \"%1\"").arg(word));
    Step step;
    step.kind = kind->second;
    switch (step.kind) {
      case Step::Kind::Pause:
      case Step::Kind::Errors: step.number = Number(rest, number); break;
      case Step::Kind::Log: {
        const qsizetype space = rest.indexOf(u' ');
        bool isIndex = false;
        const int index = rest.left(space < 0 ? rest.size() : space).toInt(&isIndex);
        // Only a first word above 0 is an index: "log 3 Third" gives 3 and "Third", while "log 0
        // Third" keeps "0 Third" as its text and number 0, the next row.
        if (isIndex && index > 0) {
          step.number = index;
          step.text = LogText(space < 0 ? QString() : rest.mid(space + 1));
        } else {
          step.text = LogText(rest);
        }
        break;
      }
      default:
        // The two message kinds may stand without a value, which gives an empty text.
        if (rest.isEmpty() && step.kind != Step::Kind::Message && step.kind != Step::Kind::EngineMessage)
          Fail(number, QStringLiteral("\"%1\" needs a value").arg(word));
        step.text = rest;
    }
    steps->push_back(step);
  }
  return scenario;
}

}  // namespace netsolver

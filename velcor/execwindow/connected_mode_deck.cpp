/*
 * Rewrites deck files in the program folder and copies them, line by line, into a run folder. Each
 * file is read whole, changed as a list of lines and written back before it is copied, so the
 * order of writes and copies decides which version each folder ends up with. The edits drop or
 * replace lines by position, so the deck must be freshly written: a second pass over the same
 * files would cut further lines.
 */
#include "velcor/execwindow/connected_mode_deck.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStringList>

#include "platform/os/paths.h"
#include "velcor/core/folders.h"
#include "velcor/core/text_files.h"

namespace velcor::execwindow {

namespace {

QString Native(const QString& path) { return QString::fromStdString(platform::os::NativePath(path.toStdString())); }

QStringList ReadLines(const QString& path) {
  QFile file(Native(path));
  if (!file.open(QIODevice::ReadOnly)) throw core::FileIoError(("Cannot read " + path).toStdString());
  QString text = QString::fromLatin1(file.readAll());
  // Only one final line break is removed, so "A\r\n\r\n" still gives "A" and an empty line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines)
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
  // Splitting an empty text gives one empty string, which would otherwise be written back as a
  // blank line.
  if (lines == QStringList{QString()}) lines.clear();
  return lines;
}

void WriteLines(const QString& path, const QStringList& lines) {
  QFile file(Native(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("Cannot write " + path).toStdString());
  for (const QString& line : lines) {
    // Every line gets a carriage return and line feed, so a copy has uniform line ends whatever
    // the source used.
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (file.write(bytes) != bytes.size()) throw core::FileIoError(("Cannot write " + path).toStdString());
  }
}

// Every copy overwrites the target.
void CopyInto(const QString& source, const QString& target) { WriteLines(target, ReadLines(source)); }

// A line shorter than `replaced` is replaced entirely. With 5 and "1,20,0", "ABCDEFGHIJ" becomes
// "ABCDE1,20,0".
QString WithTail(const QString& line, int replaced, const QString& tail) {
  return line.left(std::max<qsizetype>(0, line.size() - replaced)) + tail;
}

// Lines of the deck files, from 0, and the resistance flag's position in the control line.
constexpr int kControlLine = 0;
constexpr int kSecondLine = 1;
constexpr int kResistanceFlag = 7;

// The program folder's D1PC.TXT with the resistance flag at character 8 of line 1.
QStringList D1pcVariant(const QStringList& lines, QChar flag) {
  QStringList variant = lines;
  if (variant.size() > kControlLine) {
    // Padding to 8 characters makes index 7 writable on a short line; longer lines are not cut.
    // The flag is set before the tail is replaced, so it survives only in a line of at least 13
    // characters.
    QString control = variant.at(kControlLine).leftJustified(kResistanceFlag + 1, QLatin1Char(' '));
    control[kResistanceFlag] = flag;
    variant[kControlLine] = WithTail(control, 5, QStringLiteral("1,20,0"));
  }
  if (variant.size() > kSecondLine)
    variant[kSecondLine] = WithTail(variant.at(kSecondLine), 7, QStringLiteral("1,0,1,0"));
  return variant;
}

}  // namespace

void WriteConnectedModeDeck(const QString& programFolder, const QString& runFolder, int cableResistanceMethod) {
  const QString program = core::AddTrailingBackslash(programFolder);
  if (!QDir().mkpath(Native(runFolder))) throw core::FileIoError(("Cannot create " + runFolder).toStdString());

  // The variant not chosen first, so the program folder keeps the chosen one.
  const QStringList d1pc = ReadLines(program + "D1PC.TXT");
  struct Variant {
    QChar flag;
    const char* name;
  };
  const Variant calculated{QLatin1Char('1'), "d1pcCALCULATED.txt"};
  const Variant iec228{QLatin1Char('2'), "d1pcIEC228.txt"};
  const bool iec = cableResistanceMethod == 1;
  // Both variants start from the lines read before the loop, so the second does not inherit the
  // first one's edits. With method 1 the order is flag 1, then flag 2, and D1PC.TXT is left with
  // 2.
  for (const Variant& variant : {iec ? calculated : iec228, iec ? iec228 : calculated}) {
    WriteLines(program + "D1PC.TXT", D1pcVariant(d1pc, variant.flag));
    CopyInto(program + "D1PC.TXT", runFolder + QString::fromLatin1(variant.name));
  }

  for (const char* name : {"D2PC.TXT", "D3PC.TXT", "D5PC.TXT"})
    CopyInto(program + name, runFolder + QString::fromLatin1(name));

  // Each rewritten file drops the lines the historical-load solver supplies itself.
  const auto dropLines = [&](const char* name, int count, const QStringList& appended) {
    // A file with no more than `count` lines leaves only the appended ones.
    QStringList lines = ReadLines(program + name).mid(count);
    lines += appended;
    WriteLines(program + name, lines);
  };
  dropLines("D4PC.TXT", 1, {});
  CopyInto(program + "D4PC.TXT", runFolder + "D4PC.TXT");

  const QStringList d8p = ReadLines(program + "D8P.TXT");
  // Keeps just the second line, or an empty one if the file is shorter, followed by a fixed line.
  WriteLines(program + "D8P.TXT", {d8p.value(kSecondLine), QStringLiteral("LUMERA              01M       01/01/1996")});
  CopyInto(program + "D8P.TXT", runFolder + "D8P.TXT");

  dropLines("D9P.TXT", 6, {});
  CopyInto(program + "D9P.TXT", runFolder + "D9P.TXT");

  // The full file must be copied before it is cut, because the same source then supplies
  // HistLoadId.txt: five lines become the last two and a blank one.
  CopyInto(program + "D10P.TXT", runFolder + "D10P.TXT");
  dropLines("D10P.TXT", 3, {QString()});
  CopyInto(program + "D10P.TXT", runFolder + "HistLoadId.txt");
}

}  // namespace velcor::execwindow

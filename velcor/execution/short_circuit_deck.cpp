// The short-circuit deck: one cable, run by the steady-state engine once per
// metallic component. Its fixed part comes from shipped templates; only the
// values that change are patched in.
#include <stdexcept>

#include <QtCore/QFile>
#include <QtCore/QStringList>

#include "platform/os/paths.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/core/number_format.h"
#include "velcor/core/program_folder.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/sheath_code.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

namespace {

const char* const kShortCircuitTemplates[][2] = {
    {"d1pc.shc", "d1pc.txt"},
    {"d2pc.shc", "d2pc.txt"},
    {"d4pc.shc", "d4pc.txt"},
    {"d8p.shc", "d8p.txt"},
};

constexpr int kPatchDecimals = 2;
constexpr int kConstructionRecords = 10;  // D3PC records of one design
constexpr int kMaterialRecords = 19;      // D5PC records 2 to 19 of one design

QString NativeText(const QString& path) {
  return QString::fromStdString(platform::os::NativePath(path.toStdString()));
}

// Every line of a deck file, its line ends removed; a file that cannot be
// read ends the deck, as the run-time error of a failed read does.
QStringList ReadDeckLines(const QString& path) {
  QFile file(NativeText(path));
  if (!file.open(QIODevice::ReadOnly)) throw DeckFileError(path);
  QStringList lines;
  while (!file.atEnd()) {
    QByteArray line = file.readLine();
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    lines << QString::fromLatin1(line);
  }
  return lines;
}

void RewriteDeckFile(const QString& path, const QStringList& lines) {
  QFile file(NativeText(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw DeckFileError(path);
  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
  if (file.write(bytes) != bytes.size() || !file.flush()) throw DeckFileError(path);
}

// The values of line `index` (from 0), split at ","; a line with fewer than
// `minimum` values is not the template's and ends the deck.
QStringList TemplateValues(const QStringList& lines, int index, int minimum, const QString& path) {
  if (lines.size() <= index) throw DeckFileError(path);
  QStringList values = lines[index].split(',');
  if (values.size() < minimum) throw DeckFileError(path);
  return values;
}

}  // namespace

void TSimulation::WriteShortCircuitDeck(int mode, int component, double time, double initialTemperature,
                                        double value, const QVariant& cable) {
  ShortCircuitCable = cable;
  Program = CurrentDeckProgramState();
  if (!Program) throw std::logic_error("A short-circuit deck needs the program state");
  const QString programFolder = core::AddTrailingBackslash(core::ProgramFolder());
  const QString deckFolder = DeckFolder();
  for (const auto& names : kShortCircuitTemplates) {
    // A missing template shows its message; patching the last execution's
    // file in its place would run the engine on the wrong deck.
    if (!core::CopyFileWithOptions(programFolder + names[0], deckFolder + names[1], false, true, true, false))
      throw DeckFileError(deckFolder + names[1]);
  }
  WriteSettingsFile();

  OpenDeckFile(DeckFileId::D3PC, "D3PC.TXT");
  OpenDeckFile(DeckFileId::D5PC, "D5PC.TXT");
  PatchShortCircuitCableFile(component);
  PatchShortCircuitPositions(initialTemperature, value);
  PatchShortCircuitInstallation(mode, time);
  WriteMaterialRecord(1, 0, true, false, 0);
  for (int record = 1; record <= kConstructionRecords; ++record) WriteCableConstructionRecord(record, 0, true, 0);
  for (int record = 2; record <= kMaterialRecords; ++record) WriteMaterialRecord(record, 0, true, false, 0);
  CloseDeckFile(DeckFileId::D3PC);
  CloseDeckFile(DeckFileId::D5PC);
}

void TSimulation::PatchShortCircuitCableFile(int component) {
  const QString path = DeckFolder() + "D1pc.txt";
  const QStringList lines = ReadDeckLines(path);
  QStringList values = TemplateValues(lines, 1, 29, path);
  const QVariantList cable = ShortCircuitCable.toList();
  auto r = [&cable](int item) { return deck::Integer(deck::Item(cable, item)); };
  auto text = [](int number) { return QString::number(number); };
  const bool pipeType = r(3) == 1;

  values[0] = text(r(4));
  values[1] = text(r(5));
  values[2] = r(7) != -1 && r(5) != 5 && r(3) != 4 && r(6) != 99 ? text(r(6)) : "2";
  values[3] = r(22) != 3 ? "1" : "2";
  values[4] = r(7) != -1 ? "1" : text(r(7));
  values[5] = text(r(8));
  values[6] = r(9) >= 0 ? "1" : text(r(9));
  values[7] = text(r(18));
  values[8] = r(18) <= 2 ? "0" : r(18) == 3 ? "1" : "2";
  values[9] = text(r(19));
  values[10] = text(r(89) == 1 && r(10) != 0 ? 11 * r(10) : r(10));
  values[11] = text(SheathCode(cable));
  if (pipeType)
    values[14] = text(r(120));
  else
    values[14] = r(14) != 0 ? "0" : text(r(13));
  values[15] = r(14) != 0 ? text(r(15)) : "0";
  values[16] = text(r(14));
  values[17] = r(16) != -1 ? "1" : text(r(16));
  values[18] = r(14) != 0 ? text(r(17)) : "0";
  if (pipeType) {
    values[19] = text(r(21));
    values[20] = text(r(122));
    values[22] = "11";
  }
  values[21] = pipeType ? "5" : "2";
  values[28] = text(component);
  RewriteDeckFile(path, {lines[0], values.join(',')});
}

void TSimulation::PatchShortCircuitPositions(double initialTemperature, double value) {
  const QString path = DeckFolder() + "D2pc.txt";
  QStringList values = TemplateValues(ReadDeckLines(path), 0, 14, path);
  values[12] = core::FormatNumber(initialTemperature, kPatchDecimals);
  values[13] = core::FormatNumber(value, kPatchDecimals);
  RewriteDeckFile(path, {values.join(','), QString()});
}

void TSimulation::PatchShortCircuitInstallation(int mode, double time) {
  const QString path = DeckFolder() + "D4pc.txt";
  QStringList lines = ReadDeckLines(path);
  QStringList values = TemplateValues(lines, 2, 9, path);
  values[7] = QString::number(mode);
  values[8] = core::FormatNumber(time, kPatchDecimals);
  lines[2] = values.join(',');
  lines << QString();
  RewriteDeckFile(path, lines);
}

}  // namespace velcor::execution

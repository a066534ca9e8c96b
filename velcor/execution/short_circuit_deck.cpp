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

struct DeckTemplate {
  const char* shipped;
  const char* deck;
};
const DeckTemplate kShortCircuitTemplates[] = {
    {"d1pc.shc", "d1pc.txt"},
    {"d2pc.shc", "d2pc.txt"},
    {"d4pc.shc", "d4pc.txt"},
    {"d8p.shc", "d8p.txt"},
};

// Values of the D1PC design line that the patch sets, as the design-line
// writer orders them.
enum DesignLineValue {
  kConductorMaterial = 0,
  kConductorConstruction = 1,
  kImpregnation = 2,
  kCoreCount = 3,
  kConductorLoss = 4,
  kInsulationType = 5,
  kDielectric = 6,
  kInsulationScreen = 7,
  kScreenKind = 8,
  kTapesInPipe = 9,
  kSkidOrConcentric = 10,
  kSheath = 11,
  kJacket = 14,
  kArmourBedding = 15,
  kArmour = 16,
  kPermeability = 17,
  kArmourServing = 18,
  kPipeConfiguration = 19,
  kPipeMaterial = 20,
  kInstallation = 21,
  kDuctCode = 22,
  kComponent = 28,
  kDesignLineValues = 29,
};
// D2PC: the initial temperature and the current or final temperature.
enum PositionLineValue { kInitialTemperature = 12, kCurrentOrFinalTemperature = 13, kPositionLineValues = 14 };
// D4PC record 3: the calculation mode and the duration.
enum InstallationLine { kCalculationRecord = 2 };
enum CalculationValue { kCalculationMode = 7, kDuration = 8, kCalculationValues = 9 };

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
  Program = &*DeckProgramStateService();
  const QString programFolder = core::AddTrailingBackslash(core::ProgramFolder());
  const QString deckFolder = DeckFolder();
  for (const auto& names : kShortCircuitTemplates) {
    // A missing template shows its message; patching the last execution's
    // file in its place would run the engine on the wrong deck.
    if (!core::CopyFileWithOptions(programFolder + names.shipped, deckFolder + names.deck, false, true, true, false))
      throw DeckFileError(deckFolder + names.deck);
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
  QStringList values = TemplateValues(lines, 1, kDesignLineValues, path);
  const QVariantList cable = ShortCircuitCable.toList();
  auto r = [&cable](IntegerItem item) { return deck::Integer(deck::Item(cable, item)); };
  using namespace velcor::design;
  auto text = [](int number) { return QString::number(number); };
  const bool pipeType = r(Install) == 1;

  values[kConductorMaterial] = text(r(CondMat));
  values[kConductorConstruction] = text(r(CondCon));
  values[kImpregnation] = r(ConLos) != -1 && r(CondCon) != 5 && r(Install) != 4 && r(DryImpr) != kNotApplicable ? text(r(DryImpr)) : "2";
  values[kCoreCount] = r(NumbCon) != 3 ? "1" : "2";
  values[kConductorLoss] = r(ConLos) != -1 ? "1" : text(r(ConLos));
  values[kInsulationType] = text(r(InsTyp));
  values[kDielectric] = r(Dielec) >= 0 ? "1" : text(r(Dielec));
  values[kInsulationScreen] = text(r(InsuShi));
  values[kScreenKind] = r(InsuShi) <= 2 ? "0" : r(InsuShi) == 3 ? "1" : "2";
  values[kTapesInPipe] = text(r(TapInPip));
  values[kSkidOrConcentric] = text(r(SlcConc) == 1 && r(SkidCon) != 0 ? 11 * r(SkidCon) : r(SkidCon));
  values[kSheath] = text(SheathCode(cable));
  if (pipeType)
    values[kJacket] = text(r(ShCctPipeCoatingMaterial));
  else
    values[kJacket] = r(ArmRein) != 0 ? "0" : text(r(JackMat));
  values[kArmourBedding] = r(ArmRein) != 0 ? text(r(ArmBed)) : "0";
  values[kArmour] = text(r(ArmRein));
  values[kPermeability] = r(Permeab) != -1 ? "1" : text(r(Permeab));
  values[kArmourServing] = r(ArmRein) != 0 ? text(r(ArmServ)) : "0";
  if (pipeType) {
    values[kPipeConfiguration] = text(r(PipConfi));
    values[kPipeMaterial] = text(r(ShCctPipeMaterial));
    values[kDuctCode] = "11";
  }
  values[kInstallation] = pipeType ? "5" : "2";
  values[kComponent] = text(component);
  RewriteDeckFile(path, {lines.first(), values.join(',')});
}

void TSimulation::PatchShortCircuitPositions(double initialTemperature, double value) {
  const QString path = DeckFolder() + "D2pc.txt";
  QStringList values = TemplateValues(ReadDeckLines(path), 0, kPositionLineValues, path);
  values[kInitialTemperature] = core::FormatNumber(initialTemperature, kPatchDecimals);
  values[kCurrentOrFinalTemperature] = core::FormatNumber(value, kPatchDecimals);
  RewriteDeckFile(path, {values.join(','), QString()});
}

void TSimulation::PatchShortCircuitInstallation(int mode, double time) {
  const QString path = DeckFolder() + "D4pc.txt";
  QStringList lines = ReadDeckLines(path);
  QStringList values = TemplateValues(lines, kCalculationRecord, kCalculationValues, path);
  values[kCalculationMode] = QString::number(mode);
  values[kDuration] = core::FormatNumber(time, kPatchDecimals);
  lines[kCalculationRecord] = values.join(',');
  lines << QString();
  RewriteDeckFile(path, lines);
}

}  // namespace velcor::execution

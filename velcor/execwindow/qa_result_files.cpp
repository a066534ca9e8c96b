#include "velcor/execwindow/qa_result_files.h"

#include <QtCore/QFile>
#include <QtCore/QList>

#include "platform/os/paths.h"
#include "velcor/core/folders.h"
#include "velcor/core/text_files.h"

namespace velcor::execwindow {
namespace {

QByteArray TrimmedRight(QByteArray line) {
  while (!line.isEmpty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r' || line.back() == '\n'))
    line.chop(1);
  return line;
}

bool IsHeader(const QByteArray& line) { return line.startsWith("*["); }

QString SectionName(const QByteArray& header) {
  QString name = QString::fromLatin1(header.mid(2));
  const qsizetype bracket = name.indexOf(QLatin1Char(']'));
  if (bracket >= 0) name.remove(bracket, 1);
  return name;
}

bool IsPlainFileName(const QString& name) {
  return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
         !name.contains(QStringLiteral("..")) && !name.contains(QLatin1Char(':'));
}

struct Section {
  QString name;
  QList<QByteArray> lines;
};

}  // namespace

QString NativeFileName(const QString& path) {
  return QString::fromStdString(platform::os::NativePath(path.toStdString()));
}

QString QaSectionFileName(const QString& sectionName, const QString& suffix) {
  if (suffix.isEmpty()) return sectionName;
  if (sectionName.contains(QStringLiteral("trans.dat"), Qt::CaseInsensitive)) return QStringLiteral("transdat") + suffix;
  if (sectionName.contains(QStringLiteral("trans.tab"), Qt::CaseInsensitive)) return QStringLiteral("transtab") + suffix;
  QString name = sectionName;
  const qsizetype dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.remove(dot, 4);
  return name + suffix;
}

QStringList ExtractQaResultFile(const QString& fileName, const QString& suffix, const QString& folder) {
  QFile combined(NativeFileName(fileName));
  if (!combined.open(QIODevice::ReadOnly))
    throw core::FileIoError(("Cannot read the result file " + fileName).toStdString());
  // Every name is checked before anything is written, so a refused file
  // leaves the work folder as it was.
  QList<Section> sections;
  while (!combined.atEnd()) {
    const QByteArray line = TrimmedRight(combined.readLine());
    if (IsHeader(line)) {
      const QString name = SectionName(line);
      if (!IsPlainFileName(name))
        throw core::FileIoError(
            ("The result file " + fileName + " names a section \"" + name + "\" that is not a plain file name")
                .toStdString());
      sections.append({name, {}});
    } else if (sections.isEmpty()) {
      throw core::FileIoError(("The result file " + fileName + " does not begin with a section header").toStdString());
    } else {
      sections.last().lines.append(line);
    }
  }
  // An empty file is what a failed extract leaves: it stores no run.
  if (sections.isEmpty())
    throw core::FileIoError(("The result file " + fileName + " holds no results: its extract failed").toStdString());
  const QString target = core::AddTrailingBackslash(folder);
  QStringList written;
  for (const Section& section : sections) {
    written.append(section.name);
    const QString path = target + QaSectionFileName(section.name, suffix);
    QFile out(NativeFileName(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw core::FileIoError(("Cannot create the file " + path).toStdString());
    for (const QByteArray& line : section.lines) {
      if (out.write(line + "\r\n") < 0) throw core::FileIoError(("Cannot write the file " + path).toStdString());
    }
  }
  return written;
}

}  // namespace velcor::execwindow

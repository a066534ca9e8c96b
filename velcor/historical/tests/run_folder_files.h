#pragma once
// Files of the deck and run folders in tests: written with CR LF as the
// connected-mode solve writes them, read back as the engines' readers do.

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/core/text_files.h"

namespace velcor::historical::testing {

inline QStringList Lines(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return core::ReadReportLines(file);
}

inline void Write(const QString& path, const QStringList& lines) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  for (const QString& line : lines) file.write((line + "\r\n").toLatin1());
}

// A day of hourly readings rising by `step`.
inline QList<double> Hours(double first, double step, int count = 24) {
  QList<double> hours;
  for (int h = 0; h < count; ++h) hours << first + h * step;
  return hours;
}

// A run folder as the connected-mode solve leaves it: one cable per load,
// each case's control record short and its cable records long, "d4pc.txt"
// holding "<study> case".
inline void WriteConnectedRunFolder(const QString& folder, const QString& study, const QStringList& loads) {
  Write(folder + "HistLoadId.txt", loads);
  QStringList d9p, d1pc{"1,1,1,0,0,0,0,0,0,0,0,0,0,1,0,0,1,1,0"}, d2pc, factors;
  for (int c = 0; c < loads.size(); ++c) {
    d9p << QString(loads[c]).leftJustified(10) + "Feeder " + loads[c];
    d1pc << QString("5,").repeated(30) + "5";
    d2pc << QString::number(c + 1) + ",2,3,4,5,6,7,8";
    factors << "0.9,1";
  }
  Write(folder + "d9p.txt", d9p);
  Write(folder + "d1pcIEC228.txt", d1pc);
  Write(folder + "d2pc.txt", d2pc);
  Write(folder + "d10p.txt", {"0.0,24.0,0.8,-1.0", factors.join(",")});
  Write(folder + "d4pc.txt", {study + " case"});
  for (const char* name : {"d3pc.txt", "d5pc.txt"}) Write(folder + name, {"x"});
}

}  // namespace velcor::historical::testing

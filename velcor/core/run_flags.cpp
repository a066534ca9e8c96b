/*
 * Holds the run-wide values: both flags start out false, and the title has a default until it is
 * replaced.
 */
#include "velcor/core/run_flags.h"

namespace velcor::core {
namespace {

QString applicationTitle = QStringLiteral("Velcor for Windows");

}  // namespace

bool CommonInstallation = false;
bool SharedDatabaseMode = false;
QStringList ComparisonVersions;

QString ApplicationTitle() { return applicationTitle; }
void SetApplicationTitle(const QString& title) { applicationTitle = title; }

}  // namespace velcor::core

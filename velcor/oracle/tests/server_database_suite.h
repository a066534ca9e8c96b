#pragma once
// A test suite on this program's own server databases (main and synchronise
// side, with the shipped schema), made once per suite; each test is skipped
// when the private cluster's environment is missing.

#include <gtest/gtest.h>

#include <string>

#include "testing/server_databases.h"

namespace velcor::oracle {

class ServerDatabaseSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (velcor::testing::ServerEnvironmentMissing().isEmpty()) databases = new velcor::testing::ServerDatabases();
  }
  static void TearDownTestSuite() {
    delete databases;
    databases = nullptr;
  }
  // Why the suite's tests cannot run; empty when the cluster is there.
  static std::string MissingServer() {
    const QString missing = velcor::testing::ServerEnvironmentMissing();
    return missing.isEmpty() ? std::string() : missing.toStdString() + " is not set: start scripts/pg-test-cluster";
  }

  static inline velcor::testing::ServerDatabases* databases = nullptr;
};

}  // namespace velcor::oracle

#pragma once
// A terminal database for the operations' tests: a fresh "ZENTARO.DB" with the whole local
// schema in a temporary folder, behind a data module as the screens have it.
#include <cstdint>
#include <string>

#include "mobile/core/local_schema.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/user_feedback.h"
#include "support/test_paths.h"

namespace zt::mobile::ops::test {

class LocalTerminal {
 public:
  LocalTerminal() : dm_(home_.path(), feedback_) {
    CreateDatabase(dm_.databasePath());
    dm_.openStandardDatabase();
  }

  TztDM& dm() { return dm_; }
  LocalDatabase& db() { return dm_.db(); }
  const std::filesystem::path& home() const { return home_.path(); }
  void exec(const std::string& sql) { dm_.db().execute(sql); }
  std::int64_t integer(const std::string& sql) { return dm_.db().scalarInteger(sql); }
  double number(const std::string& sql) {
    const QueryResult r = dm_.db().query(sql);
    return r.empty() ? 0 : r.number(0, r.columns().front());
  }
  std::string text(const std::string& sql) { return dm_.db().scalarText(sql); }

 private:
  zt::test::TempDir home_;
  SilentFeedback feedback_;
  TztDM dm_;
};

}  // namespace zt::mobile::ops::test

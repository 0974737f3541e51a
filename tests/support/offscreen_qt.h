#pragma once
// One QApplication for a Qt test program, on the off-screen platform. Any test file of the
// program may include this header: the environment is an inline variable, registered once.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

namespace zt::test {

class OffscreenQt : public testing::Environment {
 public:
  void SetUp() override {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    app_ = std::make_unique<QApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[8] = "test";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

inline const auto* const kOffscreenQt = testing::AddGlobalTestEnvironment(new OffscreenQt);

}  // namespace zt::test

// Batches that the fuzzer found reading past the end of a statement's tokens. A batch cut short
// must be refused with an ErpError like any other malformed text, and the connection must go on
// serving.
#include "embedded_fixture.h"

namespace zt::test {
namespace {

struct CutShortCase {
  const char* name;
  const char* batch;
};

class FuzzRegressionTest : public EmbeddedEngineTest,
                           public ::testing::WithParamInterface<CutShortCase> {};

TEST_P(FuzzRegressionTest, IsRefusedAndTheConnectionGoesOn) {
  EXPECT_THROW(conn.open(GetParam().batch), erp::ErpError);
  EXPECT_THROW(conn.execute(GetParam().batch), erp::ErpError);
  EXPECT_EQ(rows("Select 1 As A"), "1");
}

const CutShortCase kCutShort[] = {
    {"SelectEndingInTop", "Select TOP"},
    {"TopAtTheEndOfTheLastStatement", "Select 1 As A\nSelect TOP"},
};

INSTANTIATE_TEST_SUITE_P(Fuzz, FuzzRegressionTest, ::testing::ValuesIn(kCutShort),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zt::test

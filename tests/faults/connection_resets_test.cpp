// Connections reset at every stage of an upload: whatever the terminal was told, every document
// ends up in the ERP exactly once once the cycles run without resets.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cutting_proxy.h"
#include "fault_terminal.h"
#include "reconciliation.h"
#include "support/demo_server.h"

namespace zt::faults {
namespace {

class ConnectionResetTest : public testing::TestWithParam<CutPoint> {};

TEST_P(ConnectionResetTest, EveryDocumentReachesTheErpOnce) {
  test::DemoServer server;
  CuttingProxy proxy(server.port());
  std::vector<std::unique_ptr<FaultTerminal>> terminals;
  for (const char* name : {"A", "B"}) {
    auto terminal = std::make_unique<FaultTerminal>(name, proxy.port());
    terminal->writeMixed();
    terminal->writeInvoice();  // a second item on the same connection
    terminals.push_back(std::move(terminal));
  }

  // The first connections of every kind are reset at the chosen point.
  proxy.cutNext(GetParam(), 6);
  for (auto& terminal : terminals) terminal->cycle();
  EXPECT_GT(proxy.cutsMade(), 0);

  proxy.cutNext(GetParam(), 0);
  std::vector<mobile::LocalDatabase*> databases;
  for (auto& terminal : terminals) {
    EXPECT_EQ(terminal->cycleUntilSent(), 0) << terminal->name();
    databases.push_back(&terminal->db());
  }

  const Reconciliation r = reconcile(
      databases, [&](const std::string& sql) { return server.erpValue(sql); }, server.home());
  EXPECT_EQ(r.acknowledged, 8) << describe(r);
  EXPECT_TRUE(r.missing.empty()) << describe(r);
  EXPECT_TRUE(r.postedTwice.empty()) << describe(r);
  EXPECT_TRUE(r.failed.empty()) << describe(r);
  EXPECT_EQ(r.storedInInbox, 0) << describe(r);
  // Without the echo the terminal sends the same block again; the server keeps it apart.
  if (GetParam() == CutPoint::BeforeEcho) {
    EXPECT_GT(r.duplicatesInInbox, 0) << describe(r);
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, ConnectionResetTest,
                         testing::Values(CutPoint::BeforeLength, CutPoint::MidBlock,
                                         CutPoint::BeforeEcho, CutPoint::AfterEcho),
                         [](const testing::TestParamInfo<CutPoint>& param) {
                           return std::string(cutPointName(param.param));
                         });

}  // namespace
}  // namespace zt::faults

#pragma once
// Builders and checks shared by the protocol tests.
#include <gtest/gtest.h>

#include <string>

#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_records.h"
#include "support/server_fixture.h"

namespace zt::test {

// A trade document with `lines` lines for customer `customer`.
inline Bytes tradeDocument(const std::string& belgeNo, int customer, int lines) {
  wire::TradeDocumentBlock document;
  document.header.BELGENO = belgeNo;
  document.header.CARIID = customer;
  document.header.KARTNO = 7;
  for (int i = 0; i < lines; ++i) {
    wire::TFaturaSatirRec line;
    line.FATURAID = 7;
    line.STOKID = 100 + i;
    line.MIKTARI = 1.5 * (i + 1);
    document.lines.push_back(line);
  }
  Bytes block;
  wire::appendBlock(block, document);
  return block;
}

inline Bytes serialBlock(const std::vector<std::string>& texts) {
  Bytes block;
  wire::appendSerialNumbers(block, texts);
  return block;
}

inline std::int64_t count(RunningServer& server, const std::string& sql) {
  return server.adapter().GetDBValue(sql, std::int64_t{-1});
}

// After a bad exchange, a new connection must still be served normally.
inline void expectServedNormally(RunningServer& server) {
  TestClient client = server.connect();
  client.sendLine("GETDATETIME");
  EXPECT_EQ(client.readReply().size(), 12u);
}

}  // namespace zt::test

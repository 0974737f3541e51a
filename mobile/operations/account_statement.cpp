#include "mobile/operations/account_statement.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>
#include <tuple>

#include "common/date_pattern.h"
#include "common/master_records.h"
#include "common/number_text.h"
#include "common/record_layout.h"
#include "common/wire_date.h"
#include "mobile/core/server_connection.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/operations/number_display.h"

namespace zt::mobile::ops {
namespace {

constexpr const char* kServerNotFound = "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";

// The user waits at the screen: a server that is down is told soon, while the server may take
// its time to read a long account out of the ERP.
ConnectionLimits statementLimits(const ConnectionLimits& base) {
  ConnectionLimits limits = base;
  limits.connectTimeout = interactiveLimits(base).connectTimeout;
  return limits;
}

// The statement lists and adds amounts to the cent, as it shows them.
double toCents(double amount) {
  return std::isfinite(amount) ? std::round(amount * 100) / 100 : 0;
}

// Movements are ordered by their day only; the time of day does not count.
std::tuple<int, int, int> dayOf(double wireDate) {
  const wire::CivilDateTime civil = wire::fromWireDate(wireDate);
  return {civil.year, civil.month, civil.day};
}

}  // namespace

StatementReply requestStatement(TztDM& dm, std::int32_t kartno) {
  StatementReply reply;
  ServerConnection client(statementLimits(dm.limits()));
  try {
    client.connect(dm.server());
    dm.setOnline(true);
  } catch (const std::exception& e) {
    dm.setOnline(false);
    reply.outcome = StatementReply::Outcome::ServerNotFound;
    reply.reason = e.what();
    return reply;
  }
  try {
    client.writeLine("GETEKSTRE");
    client.writeLine(formatInteger(kartno));
    reply.outcome = ReadReply(client, reply.block) ? StatementReply::Outcome::Received
                                                   : StatementReply::Outcome::Rejected;
  } catch (const std::exception& e) {
    reply.outcome = StatementReply::Outcome::Broken;
    reply.reason = e.what();
  }
  if (reply.outcome != StatementReply::Outcome::Received) reply.block.clear();
  client.disconnect();
  return reply;
}

bool tellStatementFailure(TztDM& dm, const StatementReply& reply) {
  using Outcome = StatementReply::Outcome;
  if (reply.outcome != Outcome::ServerNotFound && reply.outcome != Outcome::Broken) return false;
  dm.playErrorSound();
  dm.feedback().showMessage("Hata", std::string(kServerNotFound) + reply.reason);
  return reply.outcome == Outcome::ServerNotFound;
}

AccountStatement statementFromBlock(ByteView block) {
  AccountStatement statement;
  const std::vector<wire::TEkstreRec> records = wire::readRecords<wire::TEkstreRec>(block);
  statement.rows.reserve(records.size());
  for (const wire::TEkstreRec& record : records) {
    statement.rows.push_back(
        {record.TARIH, record.ISLEM, toCents(record.BORC), toCents(record.ALACAK)});
  }
  std::stable_sort(
      statement.rows.begin(), statement.rows.end(),
      [](const StatementRow& a, const StatementRow& b) { return dayOf(a.tarih) < dayOf(b.tarih); });
  // Kept to the cent at every step, so that 0,10 + 0,20 - 0,30 is a zero balance, not a
  // "0,00 B" one.
  for (const StatementRow& row : statement.rows) {
    statement.balance = toCents(statement.balance + row.borc - row.alacak);
  }
  return statement;
}

AccountStatement statementFromReply(const StatementReply& reply) {
  if (reply.outcome != StatementReply::Outcome::Received) return {};
  return statementFromBlock(reply.block);
}

std::string statementDateText(const StatementRow& row) {
  return formatDatePattern("dd.mm.yyyy", wire::fromWireDate(row.tarih));
}

std::string statementAmountText(double amount) {
  return formatPattern(amount, ",0.00");
}

std::string statementBalanceLabel(double balance) {
  return "Bakiye = " + balanceText(balance);
}

AccountStatement fetchAccountStatement(TztDM& dm, std::int32_t kartno) {
  const StatementReply reply = requestStatement(dm, kartno);
  tellStatementFailure(dm, reply);
  return statementFromReply(reply);
}

}  // namespace zt::mobile::ops

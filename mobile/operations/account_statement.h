#pragma once
// "Hesap Ekstresi": one customer's account statement, fetched from the synchronisation server
// with GETEKSTRE. The exchange touches neither the database nor the screen, so a screen can run
// it on a worker thread and tell the outcome afterwards on its own thread:
//
//   StatementReply reply = requestStatement(dm, kartno);   // any thread
//   if (!tellStatementFailure(dm, reply)) show(statementFromReply(reply));
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"

namespace zt::mobile {
class TztDM;
}

namespace zt::mobile::ops {

struct StatementReply {
  enum class Outcome {
    Received,        // the reader took a block
    Rejected,        // the reader refused the reply (not "OK", no movements)
    ServerNotFound,  // no connection: nothing may change
    Broken,          // the connection broke during the exchange
  };
  Outcome outcome = Outcome::Rejected;
  Bytes block;         // Received only
  std::string reason;  // ServerNotFound and Broken: why
};

// Connects to the data module's server, sends "GETEKSTRE" and the card number, and reads the
// reply with the download-reply reader. Never throws for network faults and never touches the
// database or the feedback (only the online mark), so the database stays free meanwhile.
StatementReply requestStatement(TztDM& dm, std::int32_t kartno);

// On the screen thread after requestStatement: for ServerNotFound and Broken plays the error
// sound and shows "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n" and the reason, titled
// "Hata". True only for ServerNotFound (the caller then changes nothing).
bool tellStatementFailure(TztDM& dm, const StatementReply& reply);

struct StatementRow {
  double tarih = 0;  // wire date
  std::string aciklama;
  double borc = 0;    // to the cent
  double alacak = 0;  // to the cent
};

struct AccountStatement {
  std::vector<StatementRow> rows;  // by day; the server's order within a day
  double balance = 0;              // debits minus credits
};

// The whole 536-byte records of the block (a shorter remainder is ignored), ordered by day
// (stable, so movements of one day keep the server's order), amounts rounded to the cent, and
// the running balance in double precision.
AccountStatement statementFromBlock(ByteView block);
// The statement of a reply: empty unless it was received.
AccountStatement statementFromReply(const StatementReply& reply);

// The list texts: the day "dd.mm.yyyy", amounts ",0.00" in the screen separators.
std::string statementDateText(const StatementRow& row);
std::string statementAmountText(double amount);
// "Bakiye = " and the balance text of the documents (",0.00 B", ",0.00 A" or ",0.00").
std::string statementBalanceLabel(double balance);

// The whole exchange for a caller without a screen thread: request, tell, build. A server that
// cannot be reached gives an empty statement too.
AccountStatement fetchAccountStatement(TztDM& dm, std::int32_t kartno);

}  // namespace zt::mobile::ops

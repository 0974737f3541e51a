// Downloads answered from the server's own SQLite store files. Each command opens its own
// store connection and needs no adapter lock.
#include <cstdlib>
#include <string>

#include "common/date_text.h"
#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_date.h"
#include "common/wire_records.h"
#include "server/core/settings_store.h"
#include "server/protocol/commands.h"

namespace zt::protocol {
namespace {

// Each handler opens its own store file in the executable's folder. The local TsqliteDM goes out
// of scope before the reply is sent.
void openStore(core::TsqliteDM& store, const CommandContext& ctx, core::StoreFile which) {
  store.ConnectToDB(core::TsqliteDM::storePath(ctx.exeDir, which));
}

// Wire records hold 32-bit integers, so the store's integer is narrowed by a plain cast.
std::int32_t int32Of(const core::StoreQuery& q, std::string_view column) {
  return static_cast<std::int32_t>(q.integer(column));
}

// Store dates are written "yyyy-mm-dd[ hh:nn:ss]" (or "dd.mm.yyyy ..."); a number is a day
// number already; NULL or empty text is no date.
double dateOf(const core::StoreQuery& q, std::string_view column) {
  // The column is read once as text, whatever its stored type.
  const std::string text = q.text(column);
  // Text that parses as a date becomes the wire's day number. Anything else, such as a stored
  // number read as text, falls through.
  if (const auto civil = parseDateText(text)) return wire::toWireDate(*civil);
  // Empty text gives 0, meaning no date; other text is read again as a number that is already a
  // day count.
  return text.empty() ? 0 : q.number(column);
}

}  // namespace

void handleGetDizayn(CommandContext& ctx) {
  Bytes block;
  {
    core::TsqliteDM store;
    openStore(store, ctx, core::StoreFile::Designs);
    // Every design row goes into one block in ID order; an empty table sends an empty block.
    auto rows = store.query("SELECT PRNTYPE, ISLEM, PRNDATA FROM TBLPRINTER ORDER BY ID");
    while (rows.next()) {
      wire::TDizaynRec rec;
      rec.PRNTYPE = int32Of(rows, "PRNTYPE");
      rec.ISLEM = int32Of(rows, "ISLEM");
      rec.PRNDATA = rows.text("PRNDATA");
      wire::appendRecord(block, rec);
    }
  }
  sendReply(ctx.channel, block);
}

// Regions and protocols page by ID: the argument reaches SQL only as a bound whole number.
void handleGetBolgeler(CommandContext& ctx) {
  // A missing or non-numeric argument leaves lastKey empty. The reply is then an empty block, and
  // no store is opened.
  const auto lastKey = parseWholeNumber(ctx.channel.readLine());
  Bytes block;
  if (lastKey) {
    core::TsqliteDM store;
    openStore(store, ctx, core::StoreFile::Main);
    auto region =
        store.query("SELECT ID, PERSONEL FROM TBLBOLGELER WHERE ID > ?1 ORDER BY ID LIMIT 1");
    region.bind(1, *lastKey);
    if (region.next()) {
      wire::RegionBlock result;
      result.header.ID = int32Of(region, "ID");
      result.header.PERSONEL = int32Of(region, "PERSONEL");
      auto customers = store.query("SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = ?1");
      // The customer query has no ORDER BY, so customers come in whatever order the store returns
      // them.
      customers.bind(1, std::int64_t{result.header.ID});
      while (customers.next()) {
        result.customers.push_back(wire::TBolgeCariRec{int32Of(customers, "CARIID")});
      }
      // The header and its customer list go out together as one block; when no region is found the
      // block stays empty.
      wire::appendBlock(block, result);
    }
  }
  sendReply(ctx.channel, block);
}

void handleGetProtokol(CommandContext& ctx) {
  const auto lastKey = parseWholeNumber(ctx.channel.readLine());
  Bytes block;
  if (lastKey) {
    core::TsqliteDM store;
    openStore(store, ctx, core::StoreFile::Main);
    auto protocol = store.query(
        "SELECT ID, BASLAMA, BITIS, COALESCE(KDVDAHIL, 0) AS KDVDAHIL FROM TBLPROTOKOLBASLIK "
        "WHERE ID > ?1 ORDER BY ID LIMIT 1");
    protocol.bind(1, *lastKey);
    if (protocol.next()) {
      wire::ProtocolBlock result;
      result.header.ID = int32Of(protocol, "ID");
      // Both dates go through dateOf, so date text and stored day numbers both reach the wire as
      // day numbers, and an empty date as 0.
      result.header.BASLAMA = dateOf(protocol, "BASLAMA");
      result.header.BITIS = dateOf(protocol, "BITIS");
      result.header.KDVDAHIL = int32Of(protocol, "KDVDAHIL");
      // Customer conditions and stock conditions are each read in ID order from their own query on
      // the same connection. Both lists travel with the header in one block.
      auto customers = store.query(
          "SELECT OPERAND, FIELDNAME, FLDVALUE FROM TBLPROTOKOLCARI WHERE PROTOKOLID = ?1 "
          "ORDER BY ID");
      customers.bind(1, std::int64_t{result.header.ID});
      while (customers.next()) {
        wire::TProtokolCariRec rec;
        rec.OPERAND = int32Of(customers, "OPERAND");
        rec.FIELDNAME = int32Of(customers, "FIELDNAME");
        rec.FLDVALUE = customers.text("FLDVALUE");
        result.customers.push_back(rec);
      }
      auto stocks = store.query(
          "SELECT OPERAND, FIELDNAME, FIYATTIP, FLDVALUE, FIYAT, ISKONTO1, ISKONTO2, ISKONTO3, "
          "ISKONTO4 FROM TBLPROTOKOLSTOK WHERE PROTOKOLID = ?1 ORDER BY ID");
      stocks.bind(1, std::int64_t{result.header.ID});
      while (stocks.next()) {
        wire::TProtokolStokRec rec;
        rec.OPERAND = int32Of(stocks, "OPERAND");
        rec.FIELDNAME = int32Of(stocks, "FIELDNAME");
        rec.FIYATTIP = int32Of(stocks, "FIYATTIP");
        rec.FLDVALUE = stocks.text("FLDVALUE");
        // The price and the four discounts are read as floating-point numbers; the fields above
        // are integers.
        rec.FIYAT = stocks.number("FIYAT");
        rec.ISKONTO1 = stocks.number("ISKONTO1");
        rec.ISKONTO2 = stocks.number("ISKONTO2");
        rec.ISKONTO3 = stocks.number("ISKONTO3");
        rec.ISKONTO4 = stocks.number("ISKONTO4");
        result.stocks.push_back(rec);
      }
      wire::appendBlock(block, result);
    }
  }
  sendReply(ctx.channel, block);
}

// Sends every permission row in ID order. Unlike the other store downloads, the block is preceded
// by an OK line.
void handleGetYetkiler(CommandContext& ctx) {
  Bytes block;
  {
    core::TsqliteDM store;
    openStore(store, ctx, core::StoreFile::Main);
    auto rows = store.query(
        "SELECT YAZICIPORTU, DEPOID, KASAID, PERSONELID, CARILISTELEME, TARIHDEGISTIR, "
        "FATURASIL, TAHSILATSIL, KDVDAHILFIYAT, SATIRBIRLESTIR, EKSISATIS, ISKONTOYAPAR, "
        "FIYATDEGISTIR FROM TBLYETKILER ORDER BY ID");
    while (rows.next()) {
      wire::TYetkiRec rec;
      rec.YAZICIPORTU = rows.text("YAZICIPORTU");
      rec.DEPOID = int32Of(rows, "DEPOID");
      rec.KASAID = int32Of(rows, "KASAID");
      rec.PERSONELID = int32Of(rows, "PERSONELID");
      rec.CARILISTELEME = int32Of(rows, "CARILISTELEME");
      rec.TARIHDEGISTIR = int32Of(rows, "TARIHDEGISTIR");
      rec.FATURASIL = int32Of(rows, "FATURASIL");
      rec.TAHSILATSIL = int32Of(rows, "TAHSILATSIL");
      rec.KDVDAHILFIYAT = int32Of(rows, "KDVDAHILFIYAT");
      rec.SATIRBIRLESTIR = int32Of(rows, "SATIRBIRLESTIR");
      rec.EKSISATIS = int32Of(rows, "EKSISATIS");
      rec.ISKONTOYAPAR = int32Of(rows, "ISKONTOYAPAR");
      rec.FIYATDEGISTIR = int32Of(rows, "FIYATDEGISTIR");
      wire::appendRecord(block, rec);
    }
  }
  // OK is written only after the whole block is built, so a store failure above never leaves the
  // terminal with an OK and no block.
  ctx.channel.writeLine("OK");
  sendReply(ctx.channel, block);
}

}  // namespace zt::protocol

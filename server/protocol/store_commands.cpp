// Downloads answered from the server's own SQLite store files. Each command opens its own
// store connection and needs no adapter lock.
#include <soci/soci.h>

#include <string>

#include "common/number_text.h"
#include "common/record_blocks.h"
#include "common/record_layout.h"
#include "common/wire_records.h"
#include "server/core/settings_store.h"
#include "server/protocol/commands.h"
#include "server/protocol/store_values.h"

namespace zt::protocol {
namespace {

std::filesystem::path storeFile(const CommandContext& ctx, core::StoreFile which) {
  return core::TsqliteDM::storePath(ctx.exeDir, which);
}

// The argument of the paged store commands: a whole number, or nothing to page from.
std::optional<std::int64_t> readLastKey(CommandContext& ctx) {
  return parseWholeNumber(ctx.channel.readLine());
}

}  // namespace

void handleGetDizayn(CommandContext& ctx) {
  Bytes block;
  {
    core::TsqliteDM store;
    store.ConnectToDB(storeFile(ctx, core::StoreFile::Designs));
    soci::rowset<soci::row> rows =
        store.session().prepare << "SELECT PRNTYPE, ISLEM, PRNDATA FROM TBLPRINTER ORDER BY ID";
    for (const soci::row& row : rows) {
      wire::TDizaynRec rec;
      rec.PRNTYPE = storeInt(row, 0);
      rec.ISLEM = storeInt(row, 1);
      rec.PRNDATA = core::rowText(row, 2);
      wire::appendRecord(block, rec);
    }
  }
  sendReply(ctx.channel, block);
}

void handleGetBolgeler(CommandContext& ctx) {
  const auto lastKey = readLastKey(ctx);
  Bytes block;
  if (lastKey) {
    core::TsqliteDM store;
    store.ConnectToDB(storeFile(ctx, core::StoreFile::Main));
    soci::session& sql = store.session();
    soci::rowset<soci::row> regions =
        (sql.prepare << "SELECT ID, PERSONEL FROM TBLBOLGELER WHERE ID > :k ORDER BY ID LIMIT 1",
         soci::use(static_cast<long long>(*lastKey)));
    for (const soci::row& region : regions) {
      wire::RegionBlock result;
      result.header.ID = storeInt(region, 0);
      result.header.PERSONEL = storeInt(region, 1);
      const long long id = result.header.ID;
      soci::rowset<soci::row> customers =
          (sql.prepare << "SELECT CARIID FROM TBLBOLGELERDETAY WHERE BOLGEID = :id",
           soci::use(id));
      for (const soci::row& customer : customers) {
        wire::TBolgeCariRec rec;
        rec.CARIID = storeInt(customer, 0);
        result.customers.push_back(rec);
      }
      wire::appendBlock(block, result);
      break;
    }
  }
  sendReply(ctx.channel, block);
}

void handleGetProtokol(CommandContext& ctx) {
  const auto lastKey = readLastKey(ctx);
  Bytes block;
  if (lastKey) {
    core::TsqliteDM store;
    store.ConnectToDB(storeFile(ctx, core::StoreFile::Main));
    soci::session& sql = store.session();
    soci::rowset<soci::row> protocols =
        (sql.prepare << "SELECT ID, BASLAMA, BITIS, COALESCE(KDVDAHIL, 0) FROM TBLPROTOKOLBASLIK "
                        "WHERE ID > :k ORDER BY ID LIMIT 1",
         soci::use(static_cast<long long>(*lastKey)));
    for (const soci::row& protocol : protocols) {
      wire::ProtocolBlock result;
      result.header.ID = storeInt(protocol, 0);
      result.header.BASLAMA = storeDate(protocol, 1);
      result.header.BITIS = storeDate(protocol, 2);
      result.header.KDVDAHIL = storeInt(protocol, 3);
      const long long id = result.header.ID;
      soci::rowset<soci::row> customers =
          (sql.prepare << "SELECT OPERAND, FIELDNAME, FLDVALUE FROM TBLPROTOKOLCARI "
                          "WHERE PROTOKOLID = :id ORDER BY ID",
           soci::use(id));
      for (const soci::row& row : customers) {
        wire::TProtokolCariRec rec;
        rec.OPERAND = storeInt(row, 0);
        rec.FIELDNAME = storeInt(row, 1);
        rec.FLDVALUE = core::rowText(row, 2);
        result.customers.push_back(rec);
      }
      soci::rowset<soci::row> stocks =
          (sql.prepare << "SELECT OPERAND, FIELDNAME, FIYATTIP, FLDVALUE, FIYAT, ISKONTO1, "
                          "ISKONTO2, ISKONTO3, ISKONTO4 FROM TBLPROTOKOLSTOK "
                          "WHERE PROTOKOLID = :id ORDER BY ID",
           soci::use(id));
      for (const soci::row& row : stocks) {
        wire::TProtokolStokRec rec;
        rec.OPERAND = storeInt(row, 0);
        rec.FIELDNAME = storeInt(row, 1);
        rec.FIYATTIP = storeInt(row, 2);
        rec.FLDVALUE = core::rowText(row, 3);
        rec.FIYAT = core::rowNumber(row, 4);
        rec.ISKONTO1 = core::rowNumber(row, 5);
        rec.ISKONTO2 = core::rowNumber(row, 6);
        rec.ISKONTO3 = core::rowNumber(row, 7);
        rec.ISKONTO4 = core::rowNumber(row, 8);
        result.stocks.push_back(rec);
      }
      wire::appendBlock(block, result);
      break;
    }
  }
  sendReply(ctx.channel, block);
}

void handleGetYetkiler(CommandContext& ctx) {
  Bytes block;
  {
    core::TsqliteDM store;
    store.ConnectToDB(storeFile(ctx, core::StoreFile::Main));
    soci::rowset<soci::row> rows =
        store.session().prepare
        << "SELECT YAZICIPORTU, DEPOID, KASAID, PERSONELID, CARILISTELEME, TARIHDEGISTIR, "
           "FATURASIL, TAHSILATSIL, KDVDAHILFIYAT, SATIRBIRLESTIR, EKSISATIS, ISKONTOYAPAR, "
           "FIYATDEGISTIR FROM TBLYETKILER ORDER BY ID";
    for (const soci::row& row : rows) {
      wire::TYetkiRec rec;
      rec.YAZICIPORTU = core::rowText(row, 0);
      rec.DEPOID = storeInt(row, 1);
      rec.KASAID = storeInt(row, 2);
      rec.PERSONELID = storeInt(row, 3);
      rec.CARILISTELEME = storeInt(row, 4);
      rec.TARIHDEGISTIR = storeInt(row, 5);
      rec.FATURASIL = storeInt(row, 6);
      rec.TAHSILATSIL = storeInt(row, 7);
      rec.KDVDAHILFIYAT = storeInt(row, 8);
      rec.SATIRBIRLESTIR = storeInt(row, 9);
      rec.EKSISATIS = storeInt(row, 10);
      rec.ISKONTOYAPAR = storeInt(row, 11);
      rec.FIYATDEGISTIR = storeInt(row, 12);
      wire::appendRecord(block, rec);
    }
  }
  ctx.channel.writeLine("OK");
  sendReply(ctx.channel, block);
}

}  // namespace zt::protocol

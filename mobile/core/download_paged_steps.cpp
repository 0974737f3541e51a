// The steps that ask again and again with the largest key received: customers, stock cards and
// units by page, regions and protocols one per exchange. A reply with no whole record ends the
// loop; one that does not move the key on is an error, since asking again would get the same
// answer for ever.
#include "common/little_endian.h"
#include "common/number_text.h"
#include "mobile/core/download_step_support.h"
#include "mobile/core/download_steps.h"
#include "mobile/core/record_converters.h"
#include "mobile/core/record_inserts.h"

namespace zt::mobile {

namespace {

[[noreturn]] void notMovingOn(std::string_view command, std::int64_t key) {
  throw DownloadError(std::string(command) + ": sunucu " + formatInteger(key) +
                      " anahtarından sonrasını göndermedi");
}

void sendRequest(DownloadContext& ctx, std::string_view command, std::int64_t lastKey) {
  ctx.client.writeLine(command);
  ctx.client.writeLine(formatInteger(lastKey));
}

Bytes requestAfter(DownloadContext& ctx, std::string_view command, std::int64_t lastKey) {
  sendRequest(ctx, command, lastKey);
  return download::readBlockReply(ctx.client, command);
}

// The largest key of the whole records of `page`, or `lastKey` when none is larger.
std::int64_t largestKey(ByteView page, std::size_t recordBytes, std::size_t keyOffset,
                        std::int64_t lastKey) {
  for (std::size_t at = 0; page.size() - at >= recordBytes; at += recordBytes) {
    const std::int64_t key = wire::loadI32(page.data() + at + keyOffset);
    if (key > lastKey) lastKey = key;
  }
  return lastKey;
}

// The next page is asked for as soon as the last key of this one is known, and this one is
// inserted while the server reads the next: the same requests in the same order, with the
// server's work and the inserts overlapping.
void pagedStep(DownloadContext& ctx, std::string_view status, std::string_view command,
               std::string_view table, std::string_view countText, std::size_t keyOffset,
               RecordInsert (*makeInsert)(LocalDatabase&)) {
  ctx.feedback.showStatus(status);
  download::inStepTransaction(ctx, [&] {
    download::deleteRows(ctx.db, {table});
    RecordInsert insert = makeInsert(ctx.db);
    const std::size_t recordBytes = insert.recordBytes();
    std::int64_t lastKey = -1;
    std::int64_t count = 0;
    Bytes page = requestAfter(ctx, command, lastKey);
    while (page.size() >= recordBytes) {
      const std::int64_t pageStart = lastKey;
      lastKey = largestKey(page, recordBytes, keyOffset, lastKey);
      if (lastKey == pageStart) notMovingOn(command, lastKey);
      sendRequest(ctx, command, lastKey);
      count += static_cast<std::int64_t>(download::insertRecords(insert, page));
      ctx.feedback.showStatus(formatInteger(count) + std::string(countText));
      page = Bytes();  // one page in memory at a time
      page = download::readBlockReply(ctx.client, command);
    }
    ctx.feedback.showStatus(formatInteger(count) + std::string(countText));
  });
}

}  // namespace

void downloadCustomers(DownloadContext& ctx) {
  pagedStep(ctx, "Cari Kartlar okunuyor", "GETCARI", "TBLCARI", " Cari okundu",
            offsetOf(&wire::TCariRec::KARTNO), &cariInsert);
}

void downloadStockCards(DownloadContext& ctx) {
  pagedStep(ctx, "Stoklar okunuyor", "GETSTOK", "TBLSTOKLAR", " Stok okundu",
            offsetOf(&wire::TStokRec::KARTNO), &stokInsert);
}

void downloadUnits(DownloadContext& ctx) {
  // Units page by the ERP's own unit number, not by KARTNO.
  pagedStep(ctx, "Stok Birimleri okunuyor", "GETBIRIM", "TBLBIRIMLEREX", " Birim okundu",
            offsetOf(&wire::TBirimRec::EXTERNALDBIND), &birimInsert);
}

void downloadRegions(DownloadContext& ctx) {
  ctx.feedback.showStatus("Bölgeler okunuyor");
  download::inStepTransaction(ctx, [&] {
    // The customer lists go too: they hang on region rows that are being replaced.
    download::deleteRows(ctx.db, {"TBLBOLGELER", "TBLBOLGELERDETAY"});
    std::int64_t lastKey = 0;
    for (;;) {
      const Bytes block = requestAfter(ctx, "GETBOLGELER", lastKey);
      wire::RecordCursor cursor(block);
      if (cursor.available<wire::TBolgeBaslikRec>() == 0) break;
      const auto region = cursor.take<wire::TBolgeBaslikRec>();
      if (region.ID <= lastKey) notMovingOn("GETBOLGELER", lastKey);
      lastKey = region.ID;
      // A region without customers is not stored.
      if (cursor.available<wire::TBolgeCariRec>() == 0) continue;
      ctx.db.execute(insertBolge(region));
      while (cursor.available<wire::TBolgeCariRec>() > 0) {
        ctx.db.execute(insertBolgeCari(cursor.take<wire::TBolgeCariRec>()));
      }
    }
  });
}

void downloadProtocols(DownloadContext& ctx) {
  ctx.feedback.showStatus("Protokoller okunuyor");
  download::inStepTransaction(ctx, [&] {
    download::deleteRows(ctx.db, {"TBLPROTOKOLBASLIK", "TBLPROTOKOLCARI", "TBLPROTOKOLSTOK"});
    std::int64_t lastKey = 0;
    for (;;) {
      const Bytes block = requestAfter(ctx, "GETPROTOKOL", lastKey);
      wire::RecordCursor cursor(block);
      if (cursor.available<wire::TProtokolBaslikRec>() == 0) break;
      const auto protocol = cursor.take<wire::TProtokolBaslikRec>();
      if (protocol.ID <= lastKey) notMovingOn("GETPROTOKOL", lastKey);
      lastKey = protocol.ID;
      ctx.db.execute(insertProtokol(protocol));
      // The counts come from the peer: never more records than the block holds, none for a
      // negative count.
      const auto count = [](std::int32_t n) { return n > 0 ? static_cast<std::size_t>(n) : 0u; };
      for (const auto& condition :
           cursor.takeUpTo<wire::TProtokolCariRec>(count(protocol.CARICOUNT))) {
        ctx.db.execute(insertProtokolCari(condition));
      }
      for (const auto& condition :
           cursor.takeUpTo<wire::TProtokolStokRec>(count(protocol.STOKCOUNT))) {
        ctx.db.execute(insertProtokolStok(condition));
      }
    }
  });
}

}  // namespace zt::mobile

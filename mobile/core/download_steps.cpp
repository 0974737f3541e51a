// The steps with one reply, the program type, and the order of the steps.
#include "mobile/core/download_steps.h"

#include <cstdint>

#include "common/number_text.h"
#include "mobile/core/download_step_support.h"
#include "mobile/core/record_converters.h"
#include "mobile/core/record_inserts.h"

namespace zt::mobile {

using download::singleReplyStep;

namespace {

// Strips only spaces and tabs at both ends.
std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

int parseProgramType(const std::string& line) {
  const auto value = parseWholeNumber(trimBlanks(line));
  // Rejects text that is not a whole number and any value outside the int range.
  if (!value || *value < INT32_MIN || *value > INT32_MAX) {
    throw DownloadError("GETPRGTYPE: program tipi sayı değil: " + download::quotedStart(line));
  }
  return static_cast<int>(*value);
}

}  // namespace

// Unlike the other steps, this one does not throw for a first line other than "OK". Such a line,
// or an empty second line, returns nullopt with TBLAYARLAR emptied.
std::optional<int> downloadProgramType(DownloadContext& ctx) {
  ctx.feedback.showStatus("Ayarlar okunuyor");
  ctx.client.writeLine("GETPRGTYPE");
  std::optional<int> programType;
  download::inStepTransaction(ctx, [&] {
    download::deleteRows(ctx.db, {"TBLAYARLAR"});
    // Returning from the lambda still commits the DELETE in a step transaction. The second line is
    // read only after "OK".
    if (!download::isOkLine(ctx.client.readLine())) return;
    const std::string line = ctx.client.readLine();
    if (line.empty()) return;
    // Text that is not a number throws DownloadError and rolls the DELETE back when the step has
    // its own transaction.
    const int value = parseProgramType(line);
    // The number is written back, never the received text.
    ctx.db.execute("INSERT INTO TBLAYARLAR(PROGRAMTIP) VALUES(" + formatInteger(value) + ")");
    programType = value;
  });
  return programType;
}

void downloadWarehouses(DownloadContext& ctx) {
  singleReplyStep(ctx, "Depolar okunuyor", "GETDEPOLAR", "TBLDEPOLAR", &depoInsert);
}

void downloadStaff(DownloadContext& ctx) {
  singleReplyStep(ctx, "Personel okunuyor", "GETPERSONEL", "TBLPERSONEL", &personelInsert);
}

void downloadFlagCodes(DownloadContext& ctx) {
  singleReplyStep(ctx, "Bayrak Kodları okunuyor", "GETBAYRAKKODLARI", "TBLBAYRAKKODLARI",
                  &bayrakKodInsert);
}

void downloadPrinterDesigns(DownloadContext& ctx) {
  singleReplyStep(ctx, "Yazıcı Dizaynları okunuyor", "GETDIZAYN", "TBLPRINTER", &insertDizayn);
}

void downloadPermissions(DownloadContext& ctx) {
  // The server sends "OK" once more before the usual reply.
  ctx.feedback.showStatus("Yetkiler okunuyor");
  ctx.client.writeLine("GETYETKILER");
  download::inStepTransaction(ctx, [&] {
    download::deleteRows(ctx.db, {"TBLYETKILER"});
    const std::string first = ctx.client.readLine();
    // This is the extra "OK"; readBlockReply then expects the usual "OK", the length and the
    // block.
    if (!download::isOkLine(first)) download::failNotOk("GETYETKILER", first);
    const Bytes block = download::readBlockReply(ctx.client, "GETYETKILER");
    wire::RecordCursor cursor(block);
    while (cursor.available<wire::TYetkiRec>() > 0) {
      ctx.db.execute(insertYetki(cursor.take<wire::TYetkiRec>()));
    }
  });
}

void downloadInventories(DownloadContext& ctx) {
  singleReplyStep(ctx, "Depo Envanterleri okunuyor", "GETDEPOENVANTER", "TBLDEPOENVANTER",
                  &envanterInsert);
}

void downloadMovementKinds(DownloadContext& ctx) {
  singleReplyStep(ctx, "Stok Hareket Tanımları Okunuyor", "GETSTOKHAREKETTANIM",
                  "TBLSTOKHAREKETTANIMLAR", &insertStokHareketTanim);
}

void downloadAlternativeBarcodes(DownloadContext& ctx) {
  singleReplyStep(ctx, "Muadil Kodlar Okunuyor", "GETMUADILKOD", "TBLBIRIMMUADILKOD",
                  &muadilKodInsert);
}

bool programTypeHasCustomers(int programType) {
  // Customers are downloaded only for program types 2, 5 and 6; for any other type TBLCARI is left
  // untouched.
  return programType == 2 || programType == 5 || programType == 6;
}

// All steps read replies from the one connection in this order, so a step must consume its whole
// reply before the next one starts. The program type comes first because it decides whether the
// customer step runs.
void runDownloadSteps(DownloadContext& ctx, bool withAlternativeBarcodes) {
  const std::optional<int> programType = downloadProgramType(ctx);
  // downloadCustomers is not called, so TBLCARI is neither emptied nor refilled.
  if (!programType) {
    // Without a program type there is no telling whether customers belong on this terminal,
    // so the ones it has are kept.
    ctx.feedback.showStatus("Program tipi alınamadı, Cari Kartlar okunmadı");
  } else if (programTypeHasCustomers(*programType)) {
    downloadCustomers(ctx);
  }
  downloadStockCards(ctx);
  downloadUnits(ctx);
  downloadWarehouses(ctx);
  downloadStaff(ctx);
  downloadFlagCodes(ctx);
  downloadPrinterDesigns(ctx);
  downloadRegions(ctx);
  downloadProtocols(ctx);
  downloadPermissions(ctx);
  downloadInventories(ctx);
  downloadMovementKinds(ctx);
  // The last step runs only when the caller asks for it.
  if (withAlternativeBarcodes) downloadAlternativeBarcodes(ctx);
}

}  // namespace zt::mobile

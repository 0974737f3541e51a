// Posting a collection (cash, cheques, notes, card payments) into ZENTARO's collection tables.
#include <fstream>

#include "common/collection_block.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "common/wire_date.h"
#include "server/adapters/posting_frame.h"
#include "server/adapters/sql_insert_text.h"
#include "server/adapters/zentaro_data_mod.h"
#include "server/adapters/zentaro_numbering.h"

namespace zt::adapters {
namespace {

// Truncated on every failed collection batch, so it holds only the latest failure with its time
// and error.
constexpr const char* kFailedCollectionFile = "ZENTARO_HATA.SQL";

// ISLEM codes written into TBLCARIGIRISDETAY. Lines of the collection produce rows directly only
// for kCash and kOtherPayment. The other three codes are written with the cheque, note and card
// records.
constexpr std::int32_t kCash = 0;
constexpr std::int32_t kCheque = wire::kIslemCek;
constexpr std::int32_t kNote = wire::kIslemSenet;
constexpr std::int32_t kCard = wire::kIslemKrediKarti;
constexpr std::int32_t kOtherPayment = 7;

std::string whole(std::int64_t value) {
  return formatInteger(value);
}

// ".0000": amounts of the collection rows.
std::string amount(double value) {
  return formatDotFixed(value, 4);
}

// "0.0000": amounts of the cheque, note and card rows.
std::string portfolioAmount(double value) {
  return formatFixed(value, 4);
}

// Sets @PN and @PortfoyNo to the next portfolio number of `table`.
std::string nextPortfolioNumber(const std::string& table) {
  // Expects @PN and @PortfoyNo to be declared earlier in the batch. The number is one above the
  // greatest number in PORTFOYNO of `table` after a one-character prefix. It is then padded by
  // zeroPadded8 and put behind 'B'.
  return "Set @PN = 1 + (Select " + maxNumberAfterPrefix("PORTFOYNO", "1") + " From " + table +
         ");\n" + "Set @PortfoyNo = 'B' + " + zeroPadded8("@PN") + ";\n";
}

// Builds one TBLCARIGIRISDETAY row under the header @KartNo. `portfoyNo`, `aciklama` and `vade`
// are SQL expressions placed as given, so callers pass quoted literals or variable names. Currency
// is fixed at DOVIZID 0 and KUR 1.
std::string detailRow(std::int32_t islem, const std::string& portfoyNo, const std::string& aciklama,
                      const std::string& vade, double tutar, int sequence) {
  return insertValuesStatement("TBLCARIGIRISDETAY", {
                                                        {"BASLIKID", "@KartNo"},
                                                        {"ISLEM", whole(islem)},
                                                        {"PORTFOYNO", portfoyNo},
                                                        {"ACIKLAMA", aciklama},
                                                        {"VADE", vade},
                                                        {"TUTAR", amount(tutar)},
                                                        {"DOVIZID", "0"},
                                                        {"KUR", "1"},
                                                        {"SIRANO", whole(sequence)},
                                                    });
}

// A BELGENO sent by the terminal is used as it is and leaves @BNS and @PN untouched.
std::string documentNumberStatements(const std::string& belgeNo) {
  if (!belgeNo.empty()) return "Set @BelgeNo = " + sqlNQuote(belgeNo) + ";\n";
  // Both lookups below count only numbers that start with the current prefix, so numbers under
  // another prefix never raise the next one.
  const std::string ownPrefix = "LEFT(BELGENO, LEN(@BNS)) = @BNS";
  // The prefix is module 9's BASLIK, or 'B' when that is missing or empty. The next number is one
  // above the greater of the highest used in TBLCARIGIRIS and the highest reserved in IDRESERV.
  // For example, used 17 and reserved 20 give 21.
  return "Select @BNS = BASLIK From TBLBELGEBASLIKLARI Where MODULID = 9;\n"
         "Set @BNS = CASE WHEN ISNULL(@BNS, '') = '' THEN 'B' ELSE @BNS END;\n"
         "Set @PN = (Select " +
         maxNumberAfterPrefix("BELGENO", "LEN(@BNS)") + " From TBLCARIGIRIS Where " + ownPrefix +
         ");\n" + "Set @PN = 1 + (Select CASE WHEN " +
         maxNumberAfterPrefix("BELGENO", "LEN(@BNS)") + " > @PN THEN " +
         maxNumberAfterPrefix("BELGENO", "LEN(@BNS)") +
         " ELSE @PN END From IDRESERV Where MODULID = 9 And " + ownPrefix + ");\n" +
         "Set @BelgeNo = @BNS + " + zeroPadded8("@PN") + ";\n";
}

// Turns each line of `text` into a "-- " line ending in CR LF and drops a CR before an LF. An
// empty text still gives one "-- " line, and a trailing LF adds a last empty one.
std::string commentLines(const std::string& text) {
  std::string lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines += "-- " + line + "\r\n";
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Posts one collection as a single batch, in this order. First come the document and card numbers
// and the TBLCARIGIRIS header. Then come detail rows for cash and other-payment lines, and each
// cheque, note and card with its detail row. The balance update comes last. The kind argument is
// not used.
void TztZentaroDataMod::ReadCariIslem(int, ByteView S) {
  // A block that does not add up throws: its details would be paired with the wrong lines.
  const std::optional<wire::CollectionBlock> collection = wire::readCollection(S);
  // With no block, nothing is posted and nothing is reported.
  if (!collection) return;
  const wire::TCariGirisBaslikRec& header = collection->header;
  // Written negated so that a total of zero, below zero or NaN all post nothing.
  if (!(header.TUTARI > 0)) return;

  // The whole collection is one text sent in one execute call, so the variables declared next
  // serve every statement of it.
  std::string batch = "Set DateFormat DMY;\n";
  // Every variable the later statements set must be declared here, since the batch runs as one
  // unit and an undeclared name fails all of it.
  batch +=
      "Declare @BelgeNo nVarChar(32), @BNS nVarChar(64), @KartNo Int, @Kasa Int, @Aciklama "
      "varchar(64),\n"
      "@Tarih DateTime, @Tutar decimal(18,8), @PersonelID Int, @CariID Integer, @PN Integer,\n"
      "@PortfoyNo nVarChar(32), @KayitTarihi DateTime, @Banka Integer;\n";
  batch += documentNumberStatements(header.BELGENO);
  // @KartNo links the document. The header stores it as KARTNO, and every detail, cheque, note and
  // card row stores it as BASLIKID.
  batch += nextKartNoStatements("TBLCARIGIRIS", 9);
  // Header values are set once as variables, so the many rows below reuse them instead of
  // repeating the quoted text.
  batch += "Set @Aciklama = " + sqlNQuote(header.ACIKLAMA) + ";\n";
  batch += "Set @PersonelID = " + whole(header.PERSONELID) + ";\n";
  batch += "Set @CariID = " + whole(header.CARIID) + ";\n";
  batch += "Set @Tarih = " + sqlDate(header.TARIH) + ";\n";
  batch += "Set @Tutar = " + amount(header.TUTARI) + ";\n";
  batch += "Set @Kasa = " + whole(header.KASA) + ";\n";
  batch += "Set @KayitTarihi = " + sqlDateTime(header.KAYITTARIHI) + ";\n";
  // The same @Tutar goes to TUTARI and CARIDOVIZTUTARI at DOVIZID 0 and KUR 1. YIL and AY are
  // derived from @Tarih by the server, so they always agree with TARIH.
  batch += insertValuesStatement("TBLCARIGIRIS", {
                                                     {"KARTNO", "@KartNo"},
                                                     {"KASA", "@Kasa"},
                                                     {"ACIKLAMA", "@Aciklama"},
                                                     {"BELGENO", "@BelgeNo"},
                                                     {"TARIH", "@Tarih"},
                                                     {"CARIID", "@CariID"},
                                                     {"PERSONELID", "@PersonelID"},
                                                     {"DOVIZID", "0"},
                                                     {"KUR", "1"},
                                                     {"TUTARI", "@Tutar"},
                                                     {"CARIDOVIZTUTARI", "@Tutar"},
                                                     {"OZELKOD1", sqlNQuote(header.OZELKOD1)},
                                                     {"OZELKOD2", "N''"},
                                                     {"OZELKOD3", "N''"},
                                                     {"OZELKOD4", "N''"},
                                                     {"OZELKOD5", "N''"},
                                                     {"KAYITTARIHI", "@KayitTarihi"},
                                                     {"DELETED", "0"},
                                                     {"YIL", "YEAR(@Tarih)"},
                                                     {"AY", "MONTH(@Tarih)"},
                                                 });

  // One SIRANO counter runs across cash lines, cheques, notes and cards in the order written. For
  // example, two cash lines and one cheque get 1, 2 and 3.
  int sequence = 0;
  // Only ISLEM and TUTAR are read from each line, plus ACIKLAMA for kOtherPayment; a line with any
  // other code gives no row here.
  for (const auto& line : collection->lines) {
    // Cheques, notes and card payments follow with their own detail records.
    if (line.ISLEM == kCash) {
      // Cash has no portfolio number or description and falls due on the document date.
      batch += detailRow(kCash, "N''", "N''", sqlDate(header.TARIH), line.TUTAR, ++sequence);
    } else if (line.ISLEM == kOtherPayment) {
      // This kind alone keeps the line's own description.
      batch += detailRow(kOtherPayment, "N''", sqlNQuote(line.ACIKLAMA), sqlDate(header.TARIH),
                         line.TUTAR, ++sequence);
    }
  }

  // Each cheque takes the next SIRANO, then a fresh portfolio number, its detail row and its
  // TBLCEKGIRIS record, in that order.
  for (const wire::TCekRec& cheque : collection->cheques) {
    ++sequence;
    // Evaluated when the batch runs, after the previous cheque's insert, so each cheque of one
    // batch gets a number one above the one before.
    batch += nextPortfolioNumber("TBLCEKGIRIS");
    // The detail falls due on the cheque's VADE and carries the same @PortfoyNo and SIRANO as the
    // cheque record below.
    batch += detailRow(kCheque, "@PortfoyNo", "N''", sqlDate(cheque.VADE), cheque.TUTARI, sequence);
    batch +=
        insertValuesStatement("TBLCEKGIRIS", {
                                                 {"BANKA", sqlNQuote(cheque.BANKA)},
                                                 {"SUBE", sqlNQuote(cheque.SUBE)},
                                                 {"HESAPNO", sqlNQuote(cheque.HESAPNO)},
                                                 {"BELGENO", sqlNQuote(cheque.BELGENO)},
                                                 {"PORTFOYNO", "@PortfoyNo"},
                                                 {"KESIDEYERI", sqlNQuote(cheque.KESIDEYERI)},
                                                 {"KESIDEEDEN", sqlNQuote(cheque.KESIDEEDEN)},
                                                 {"KESIDETARIHI", sqlDate(cheque.KESIDETARIHI)},
                                                 {"CIROEDEN", sqlNQuote(cheque.CIROEDEN)},
                                                 {"TUTARI", portfolioAmount(cheque.TUTARI)},
                                                 {"VADE", sqlDate(cheque.VADE)},
                                                 {"KUR", "1"},
                                                 {"DOVIZID", "0"},
                                                 {"BASLIKID", "@KartNo"},
                                                 {"STATUS", "0"},
                                                 {"KAYITTARIHI", "@KayitTarihi"},
                                                 {"SIRANO", whole(sequence)},
                                                 {"ODENEN", "0"},
                                             });
  }

  // Notes follow the cheque pattern with their own table, continuing the shared SIRANO count.
  for (const wire::TSenetRec& note : collection->notes) {
    ++sequence;
    // TBLSENETGIRIS is searched for its own greatest portfolio number, apart from cheques.
    batch += nextPortfolioNumber("TBLSENETGIRIS");
    batch += detailRow(kNote, "@PortfoyNo", "N''", sqlDate(note.VADE), note.TUTARI, sequence);
    batch +=
        insertValuesStatement("TBLSENETGIRIS", {
                                                   {"KESIDEYERI", sqlNQuote(note.KESIDEYERI)},
                                                   {"KESIDEEDEN", sqlNQuote(note.KESIDEEDEN)},
                                                   {"KESIDETARIHI", sqlDate(note.KESIDETARIHI)},
                                                   {"SEHIR", sqlNQuote(note.SEHIR)},
                                                   {"VERGIDAIRESI", sqlNQuote(note.VERGIDAIRESI)},
                                                   {"VERGINOSU", sqlNQuote(note.VERGINOSU)},
                                                   {"CIROEDEN", sqlNQuote(note.CIROEDEN)},
                                                   {"BELGENO", sqlNQuote(note.BELGENO)},
                                                   {"PORTFOYNO", "@PortfoyNo"},
                                                   {"ADRES1", sqlNQuote(note.ADRES1)},
                                                   {"ADRES2", sqlNQuote(note.ADRES2)},
                                                   {"TUTARI", portfolioAmount(note.TUTARI)},
                                                   {"VADE", sqlDate(note.VADE)},
                                                   {"KUR", "1"},
                                                   {"DOVIZID", "0"},
                                                   {"BASLIKID", "@KartNo"},
                                                   {"STATUS", "0"},
                                                   {"KAYITTARIHI", "@KayitTarihi"},
                                                   {"SIRANO", whole(sequence)},
                                                   {"ODENEN", "0"},
                                               });
  }

  // Cards follow the same pattern with TBLVISAGIRIS.
  for (const wire::TKrediKartiRec& card : collection->cards) {
    ++sequence;
    batch += nextPortfolioNumber("TBLVISAGIRIS");
    // A card's detail falls due on the document date @Tarih, not on a date of its own.
    batch += detailRow(kCard, "@PortfoyNo", "N''", "@Tarih", card.TUTARI, sequence);
    // A BANKAID of 1 or more is used as given. Otherwise the bank is looked up by name in
    // TBLBANKALAR when the batch runs, and 0 is stored when no bank has that name.
    const std::string bank =
        card.BANKAID >= 1 ? whole(card.BANKAID)
                          : "ISNULL((Select TOP 1 KARTNO From TBLBANKALAR Where BANKAADI = " +
                                sqlNQuote(card.BANKA) + "), 0)";
    // The single row goes in with SELECT rather than VALUES, the form in which SQL Server accepts
    // the BANKA subquery as a value.
    batch += insertSelectStatement("TBLVISAGIRIS",
                                   {{
                                       {"PORTFOYNO", "@PortfoyNo"},
                                       {"BANKA", bank},
                                       {"KARTADI", sqlNQuote(card.KARTADI)},
                                       {"KARTNOSU", sqlNQuote(card.KARTNOSU)},
                                       {"BELGENO", sqlNQuote(card.BELGENO)},
                                       {"ONAYKODU", sqlNQuote(card.ONAYKODU)},
                                       {"SONKULLANMATARIHI", sqlDate(card.SONKULLANMATARIHI)},
                                       {"ISLEMTARIHI", sqlDate(card.ISLEMTARIHI)},
                                       {"TUTARI", portfolioAmount(card.TUTARI)},
                                       {"TAKSITSAYISI", whole(card.TAKSITSAYISI)},
                                       {"BASLIKID", "@KartNo"},
                                       {"STATUS", "0"},
                                       {"KAYITTARIHI", "@KayitTarihi"},
                                       {"SIRANO", whole(sequence)},
                                   }});
  }

  // Runs after every row of the document. It recomputes BAKIYE and TLBAKIYE from all CARIDOKUM
  // rows of the account rather than adding this collection's amount.
  batch +=
      "UPDATE TBLCARI SET BAKIYE = (Select SUM(CARIBORC) - SUM(CARIALACAK) From CARIDOKUM WHERE "
      "CARIID = @CariID), TLBAKIYE= (Select SUM(TLBORC) - SUM(TLALACAK) From CARIDOKUM WHERE "
      "CARIID = @CariID)  WHERE KARTNO = @CariID;\n";

  // Failures are handled here, not in ExecQuery, because this method executes on conn() directly
  // and keeps a failure file of its own.
  try {
    conn().execute(batch);
  } catch (const std::exception& error) {
    // Inside a posting frame its owner rolls back and keeps the failure with the upload.
    if (!insidePostingFrame()) {
      try {
        // Outside a frame, the failed batch's work is undone here. A failing rollback is swallowed
        // so the failure file is still written.
        conn().rollback();
      } catch (const std::exception&) {
        // The connection is gone; the batch and its error still go to the failure file.
      }
    }
    // The failure time, taken from the minute-precision SQL date literal.
    std::string when = sqlDateTimeMinutes(wire::toWireDate(wire::nowLocal()));
    when = when.substr(1, when.size() - 2);  // without the literal's quotes
    // The time and the error come first as "--" comment lines, then the batch, so the file can
    // still be run as it is.
    const std::string text = "-- Tarih: " + when + "\r\n" + commentLines(error.what()) + batch;
    std::ofstream out(exeDir() / kFailedCollectionFile, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Inside a frame the failure leaves as FailedBatch carrying the batch. Outside one it is
    // swallowed once the file is written, and the caller returns normally.
    if (insidePostingFrame()) throw FailedBatch(error.what(), batch);
  }
}

}  // namespace zt::adapters

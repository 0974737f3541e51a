// A stock card created on the terminal: ZENTARO's card and its first unit in one batch.
#include "common/document_records.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "server/adapters/sql_insert_text.h"
#include "server/adapters/zentaro_data_mod.h"

namespace zt::adapters {
namespace {

// The first `count` characters of UTF-8 `text` (a character is never cut in half).
std::string firstCharacters(const std::string& text, std::size_t count) {
  // Each step passes one lead byte, then every following continuation byte (top bits 10). Example:
  // "Çay" with count 2 passes Ç and its continuation byte, then 'a', and returns "Ça". A count of
  // 0 returns an empty text; a count beyond the text returns all of it.
  std::size_t at = 0;
  for (std::size_t taken = 0; at < text.size() && taken < count; ++taken) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

}  // namespace

// Both outputs are -1 until the batch returns its numbers. A record shorter than TYeniStokRec
// leaves them at -1 and runs nothing.
void TztZentaroDataMod::ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo) {
  StokNo = -1;
  BirimNo = -1;
  if (S.size() < wire::recordSize<wire::TYeniStokRec>) return;
  const auto card = wire::decodeRecord<wire::TYeniStokRec>(S);
  // Text columns the terminal does not send get an empty Unicode literal instead of NULL.
  const std::string none = "N''";

  std::string batch = "Declare @SK Int, @BK Int;\n";
  // Both numbers are worked out inside the batch, before either insert, because each row refers to
  // the other: the card's ANABIRIM is @BK and the unit's STOKID is @SK. ISNULL makes an empty
  // table start at 1.
  batch += "Set @SK = ISNULL((Select MAX(KARTNO) FROM TBLSTOKLAR), 0) + 1;\n";
  batch += "Set @BK = ISNULL((Select MAX(KARTNO) FROM TBLBIRIMLEREX), 0) + 1;\n";
  // CINSI is cut to 50 characters by firstCharacters, so a multi-byte character is never split.
  // KDVGRUBU takes the lowest ID whose KDV matches the card's rate.
  batch += insertSelectStatement(
      "TBLSTOKLAR",
      {{
          {"CINSI", sqlNQuote(firstCharacters(card.CINSI, 50))},
          {"STOKKODU", sqlNQuote(card.STOKKODU)},
          {"KOD1", sqlNQuote(card.KOD1)},
          {"KOD2", none},
          {"KOD3", none},
          {"KOD4", none},
          {"KOD5", none},
          {"KDV", formatInteger(card.KDV)},
          {"KDVDAHIL", "0"},
          {"ANABIRIM", "@BK"},
          {"KARTNO", "@SK"},
          {"ALTSEVIYE", "0"},
          {"USTSEVIYE", "0"},
          {"GIREN", "0"},
          {"CIKAN", "0"},
          {"ISTIHBARAT", "NULL"},
          {"KAYITTARIHI", "GETDATE()"},
          {"DELETED", "0"},
          {"RESIM", "NULL"},
          {"STOKTIPI", "0"},
          {"SATF1DTARIH", "GETDATE()"},
          {"SATF2DTARIH", "GETDATE()"},
          {"SATF3DTARIH", "GETDATE()"},
          {"SATF4DTARIH", "GETDATE()"},
          {"ETKENMADDE", sqlNQuote(card.GRUPADI)},
          {"TEDARIKCI", "0"},
          {"MALIYET", "0"},
          {"GRUPADI", sqlNQuote(card.ALTGRUPADI)},
          {"ISLEMUYARISI", none},
          {"UYARIACIKLAMA", none},
          {"KDVGRUBU", "(Select TOP 1 ID From TBLYAZARKASAKDVDEPARTMANLAR Where KDV = " +
                           formatInteger(card.KDV) + " Order By ID)"},
      }});
  // The terminal sends net prices (its card has KDVDAHIL 0 too). Every price list gets them, so
  // that the card sells at that price to every customer until the office prices it.
  const std::string sale = formatRounded(card.SATISFIYATI1, 4);
  // Both prices are rounded to four decimals, and each one fills all four lists of its kind.
  const std::string purchase = formatRounded(card.ALISFIYATI1, 4);
  batch += insertValuesStatement("TBLBIRIMLEREX",
                                 {
                                     {"KARTNO", "@BK"},
                                     {"STOKID", "@SK"},
                                     {"KAYITTARIHI", "GETDATE()"},
                                     {"BARKOD", sqlNQuote(card.BARKOD)},
                                     {"BIRIMADI", sqlNQuote(card.BIRIMADI)},
                                     {"CARPAN", "1"},
                                     {"EN", "0"},
                                     {"BOY", "0"},
                                     {"YUKSEKLIK", "0"},
                                     {"SATISFIYATI1", sale},
                                     {"SATISFIYATI2", sale},
                                     {"SATISFIYATI3", sale},
                                     {"SATISFIYATI4", sale},
                                     {"SATISFIYATIPB1", "0"},
                                     {"SATISFIYATIPB2", "0"},
                                     {"SATISFIYATIPB3", "0"},
                                     {"SATISFIYATIPB4", "0"},
                                     {"ALISFIYATI1", purchase},
                                     {"ALISFIYATI2", purchase},
                                     {"ALISFIYATI3", purchase},
                                     {"ALISFIYATI4", purchase},
                                     {"ALISFIYATIPB1", "0"},
                                     {"ALISFIYATIPB2", "0"},
                                     {"ALISFIYATIPB3", "0"},
                                     {"ALISFIYATIPB4", "0"},
                                 });
  // The batch's only result set: the two numbers that were just used.
  batch += "SELECT @SK As STOKNO, @BK As BIRIMNO;\n";

  // Opened on the connection itself: a failure reaches the caller's transaction frame.
  const std::unique_ptr<erp::ResultSet> numbers = conn().open(batch);
  // A batch that returns no row throws, and StokNo and BirimNo keep -1.
  if (!numbers->next()) throw erp::ErpError("new stock card: no numbers returned");
  StokNo = numbers->integer("STOKNO");
  BirimNo = numbers->integer("BIRIMNO");
}

}  // namespace zt::adapters

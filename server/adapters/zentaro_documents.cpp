// Posting trade and warehouse documents into ZENTARO's "TBL" + P + "BASLIK" / "HAREKET" tables,
// numbered by ZENTARO's rules, as one batch each.
#include <charconv>
#include <optional>
#include <set>
#include <stdexcept>

#include "common/document_blocks.h"
#include "common/number_text.h"
#include "common/sql_text.h"
#include "server/adapters/sql_insert_text.h"
#include "server/adapters/zentaro_data_mod.h"
#include "server/adapters/zentaro_numbering.h"
#include "server/adapters/zentaro_schema_parts.h"

namespace zt::adapters {
namespace {

// Only the two waybill kinds add the FATURALASTI column to their header row.
bool isWaybill(TFaturaTip tip) {
  return tip == TFaturaTip::ftAlisIrsaliye || tip == TFaturaTip::ftSatisIrsaliye;
}

// The shortest text form, used for every money and quantity value in the batches; whole is its
// integer counterpart.
std::string num(double value) {
  return formatShortest(value);
}

std::string whole(std::int64_t value) {
  return formatInteger(value);
}

// ZENTARO's totals of every stock card, recomputed from its movement view.
constexpr const char* kRecomputeStockTotals =
    "Update TBLSTOKLAR SET  GIREN = (Select SUM(GIREN) FROM STOKDURUMU WHERE STOKKARTNO = "
    "TBLSTOKLAR.KARTNO),  CIKAN = (Select SUM(CIKAN) FROM STOKDURUMU WHERE STOKKARTNO = "
    "TBLSTOKLAR.KARTNO);\n";

// ZENTARO's balances of every customer, recomputed from its account view.
constexpr const char* kRecomputeAllBalances =
    "Update TBLCARI SET BAKIYE = (Select SUM(CARIBORC - CARIALACAK) From CARIDOKUM Where CARIID "
    "= TBLCARI.KARTNO), TLBAKIYE = (Select SUM(TLBORC - TLALACAK) From CARIDOKUM Where CARIID = "
    "TBLCARI.KARTNO);\n";

// The set is ordered and holds each number once, so cards 9, 1 and 9 give "1, 9"; an empty set
// gives an empty string, which ReadFatura never passes because it returns early on documents
// without lines.
std::string kartNoList(const std::set<std::int32_t>& numbers) {
  std::string list;
  for (const std::int32_t number : numbers) {
    if (!list.empty()) list += ", ";
    list += whole(number);
  }
  return list;
}

// Accepts only text that std::from_chars reads to the end, independent of locale: "2.5" gives 2.5,
// while "", "2,5" and "12 " give nullopt.
std::optional<double> parseNumber(const std::string& text) {
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Reads one CARPAN; a missing, unreadable or non-positive factor counts as 1, because dividing
// by it would write a price or quantity that no database reads.
double unitFactor(TztUniversalDataMod& adapter, std::int64_t unit) {
  const std::string text =
      adapter.GetDBValue("Select CARPAN From TBLBIRIMLEREX Where KARTNO = " + whole(unit), "1");
  const auto factor = parseNumber(text);
  return factor && *factor > 0 ? *factor : 1.0;
}

// Moves a line to its stock card's main unit: price per main unit, quantity in main units.
void convertToMainUnit(TztUniversalDataMod& adapter, wire::TFaturaSatirRec& line) {
  // Three lookups chain: the unit row gives the stock card, the card gives its ANABIRIM, then both
  // units give their factors. For a KOLİ of factor 12 on a card whose main unit has factor 1,
  // price 150 and quantity 2 become 12.5 and 24.
  const std::int64_t unit = line.BIRIMID;
  const std::int64_t stock =
      adapter.GetDBValue("Select STOKID From TBLBIRIMLEREX Where KARTNO = " + whole(unit), unit);
  const std::int64_t mainUnit =
      adapter.GetDBValue("Select ANABIRIM From TBLSTOKLAR Where KARTNO = " + whole(stock), stock);
  const double mainFactor = unitFactor(adapter, mainUnit);
  const double factor = unitFactor(adapter, unit);
  // BIRIMID is replaced only after both factors are read through the original unit.
  line.BIRIMID = static_cast<std::int32_t>(mainUnit);
  line.FIYATI = line.FIYATI / factor;
  line.MIKTARI = factor * line.MIKTARI / mainFactor;
}

}  // namespace

// Posts one trade document as a single SQL batch: a header with a fresh KARTNO, all lines, then a
// recompute of every stock and customer total. An unreadable or empty document is ignored and
// nothing is written.
void TztZentaroDataMod::ReadFatura(TFaturaTip tip, ByteView S) {
  auto document = wire::readTradeDocument(S);
  if (!document || document->lines.empty()) return;
  const ZentaroDocumentKind& kind = zentaroDocumentKind(tip);
  const wire::TFaturaBaslikRec& header = document->header;

  // A line without its stock card would post a document that ZENTARO cannot show or total;
  // refuse the whole document before anything is written.
  std::set<std::int32_t> stockCards;
  for (const auto& line : document->lines) stockCards.insert(line.STOKID);
  std::set<std::int32_t> missing = stockCards;
  {
    // The query lives only in this block, so it is destroyed before the batch is built.
    const std::unique_ptr<ErpQuery> query = CreateQ();
    openQ("Select KARTNO From TBLSTOKLAR Where KARTNO In (" + kartNoList(stockCards) + ")",
          query.get());
    erp::ResultSet& rows = query->rows();
    for (bool more = query->hasRow(); more; more = query->next()) {
      // Each card found is removed, so what remains are the ids absent from TBLSTOKLAR; the error
      // names the smallest of them.
      missing.erase(static_cast<std::int32_t>(rows.integer("KARTNO")));
    }
  }
  if (!missing.empty()) {
    throw erp::ErpError("stock card " + whole(*missing.begin()) + " does not exist; document " +
                        header.BELGENO + " was not posted");
  }

  // The conversion runs after the existence check and changes BIRIMID, FIYATI and MIKTARI but not
  // STOKID.
  if (FBirimDonustur) {
    for (auto& line : document->lines) convertToMainUnit(*this, line);
  }

  const std::string headerTable = std::string("TBL") + kind.part + "BASLIK";
  // DMY matches the day-first literals from sqlDate and sqlDateTime. The numbering statements come
  // before both inserts because the header and every line use @KartNo.
  std::string batch = "Set DateFormat DMY;\n";
  batch += "Declare @BelgeNo nVarChar(32), @KartNo Int;\n";
  batch += nextKartNoStatements(headerTable, kind.module);
  // The document number is set once as a variable, and the header refers to @BelgeNo.
  batch += "Set @BelgeNo = " + sqlNQuote(header.BELGENO) + ";\n";

  // With DOVIZID 0 and KUR 1 the document carries no foreign currency, so CARIDOVIZTUTARI repeats
  // TUTARI.
  ColumnValues head = {
      {"CARIID", whole(header.CARIID)},
      {"TUTARI", num(header.TUTARI)},
      {"BELGENO", "@BelgeNo"},
      {"ACIKLAMA", sqlNQuote(header.ACIKLAMA)},
      {"TARIH", sqlDate(header.TARIH)},
      {"ISKONTOTIP", whole(header.ISKONTOTIP)},
      {"ALTISKONTO1Y", num(header.ALTISKONTO1Y)},
      {"ALTISKONTO2Y", num(header.ALTISKONTO2Y)},
      {"ALTISKONTO1", num(header.ALTISKONTO1)},
      {"ALTISKONTO2", num(header.ALTISKONTO2)},
      {"SATIRISKONTOSU", num(header.SATIRISKONTOSU)},
      {"OZELKOD1", sqlNQuote(header.OZELKOD1)},
      {"OZELKOD2", sqlNQuote(header.OZELKOD2)},
      {"OZELKOD3", sqlNQuote(header.OZELKOD3)},
      {"OZELKOD4", sqlNQuote(header.OZELKOD4)},
      {"OZELKOD5", sqlNQuote(header.OZELKOD5)},
      {"DOVIZID", "0"},
      {"KUR", "1"},
      {"DEPOID", whole(header.DEPOID)},
      {"PERSONELID", whole(header.PERSONELID)},
      {"CARIDOVIZTUTARI", num(header.TUTARI)},
      {"KDV", num(header.KDV)},
      {"AY", whole(header.AY)},
      {"YIL", whole(header.YIL)},
      {"DELETED", "0"},
      {"KAYITTARIHI", sqlDateTime(header.KAYITTARIHI)},
      {"KARTNO", "@KartNo"},
      {"VADE", sqlDate(header.VADE)},
      {"MASRAF", "0"},
      {"ENTEGRE", "0"},
  };
  if (isWaybill(tip)) head.emplace_back("FATURALASTI", "0");
  batch += insertValuesStatement(headerTable, head);

  std::vector<ColumnValues> lines;
  // SIRANO counts lines from 0 in the order they were sent.
  int position = 0;
  for (const auto& line : document->lines) {
    // MALIYET is a subquery on the stock card that runs with the batch, so each line stores the
    // card's cost at the time of posting.
    lines.push_back({
        {"FATURAID", "@KartNo"},
        {"STOKID", whole(line.STOKID)},
        {"BIRIMID", whole(line.BIRIMID)},
        {"MIKTARI", num(line.MIKTARI)},
        {"KDV", whole(line.KDV)},
        {"KDVTUTARI", num(line.KDVTUTARI)},
        {"ISKONTO1", num(line.ISKONTO1)},
        {"ISKONTO2", num(line.ISKONTO2)},
        {"ISKONTO3", num(line.ISKONTO3)},
        {"ISKONTO4", num(line.ISKONTO4)},
        {"FIYATI", num(line.FIYATI)},
        {"DOVIZID", "0"},
        {"KUR", "1"},
        {"ISKONTOTOPLAMI", num(line.ISKONTOTOPLAMI)},
        {"SIRANO", whole(position++)},
        {"SERINO", "N''"},
        {"DEPOID", whole(header.DEPOID)},
        {"PERSONEL", whole(header.PERSONELID)},
        {"MALIYET",
         "(Select MALIYET From TBLSTOKLAR WITH(INDEX=TBLSTOKLAR_KARTNO) Where KARTNO = " +
             whole(line.STOKID) + ")"},
    });
  }
  batch += insertSelectStatement(std::string("TBL") + kind.part + "HAREKET", lines);
  // Both recomputes cover every row of TBLSTOKLAR and TBLCARI, not only this document's cards and
  // customer.
  batch += kRecomputeStockTotals;
  batch += kRecomputeAllBalances;
  // The whole document goes to the server in this one call.
  ExecQuery(batch, false);
}

// Posts a warehouse document much as ReadFatura does, but without the stock-card check or unit
// conversion. The document number is generated in SQL, and line prices and VAT come from
// subqueries.
void TztZentaroDataMod::ReadDepoHareket(TDepoHareketTip tip, ByteView S) {
  const auto document = wire::readWarehouseDocument(S);
  if (!document || document->lines.empty()) return;
  const ZentaroDocumentKind& kind = zentaroDocumentKind(tip);
  const bool stockMovement = tip == TDepoHareketTip::dhtStokHareket;
  const wire::TDepoBaslikRec& header = document->header;
  const std::string headerTable = std::string("TBL") + kind.part + "BASLIK";

  std::string batch = "Set DateFormat DMY;\n";
  batch += "Declare @BelgeNo nVarChar(32), @KartNo Int, @Giris Int;\n";
  batch += "Declare @BelgeSayi Int;\n";
  batch += nextKartNoStatements(headerTable, kind.module);
  // The next number is one above the largest number found after the 'B' prefix among this table's
  // B-numbered documents, e.g. 41 gives 42, and is padded by zeroPadded8 into BELGENO.
  batch += "Set @BelgeSayi = 1 + (Select " + maxNumberAfterPrefix("BELGENO", "1") + " From " +
           headerTable + " Where LEFT(BELGENO, 1) = 'B');\n";
  batch += "Set @BelgeNo = 'B' + " + zeroPadded8("@BelgeSayi") + ";\n";
  if (stockMovement) {
    // The terminal sends the movement type of a stock movement in CARIID.
    batch += "Set @Giris = (Select TOP 1 GIRIS From TBLSTOKHAREKETTANIMLAR Where ID = " +
             whole(header.CARIID) + ");\n";
  }

  // Warehouse headers carry no customer, amounts, discounts or special codes, so these are fixed
  // zeros and empty texts; GIRDEPOID, absent from trade headers, comes from the document.
  ColumnValues head = {
      {"CARIID", "0"},
      {"TUTARI", "0"},
      {"BELGENO", "@BelgeNo"},
      {"ACIKLAMA", "N''"},
      {"TARIH", sqlDate(header.TARIH)},
      {"ISKONTOTIP", whole(header.ISKONTOTIP)},
      {"ALTISKONTO1Y", "0"},
      {"ALTISKONTO2Y", "0"},
      {"ALTISKONTO1", "0"},
      {"ALTISKONTO2", "0"},
      {"SATIRISKONTOSU", "0"},
      {"OZELKOD1", "N''"},
      {"OZELKOD2", "N''"},
      {"OZELKOD3", "N''"},
      {"OZELKOD4", "N''"},
      {"OZELKOD5", "N''"},
      {"DOVIZID", "0"},
      {"KUR", "1"},
      {"DEPOID", whole(header.DEPOID)},
      {"GIRDEPOID", whole(header.GIRDEPOID)},
      {"PERSONELID", whole(header.PERSONELID)},
      {"CARIDOVIZTUTARI", "0"},
      {"KDV", "0"},
      {"AY", whole(header.AY)},
      {"YIL", whole(header.YIL)},
      {"DELETED", "0"},
      {"KAYITTARIHI", sqlDateTime(header.KAYITTARIHI)},
      {"KARTNO", "@KartNo"},
      {"VADE", sqlDate(header.VADE)},
      {"MASRAF", "0"},
      {"KAPANDI", "0"},
      {"ENTEGRE", "0"},
  };
  // For a stock movement the header also records the movement type taken from CARIID as ISLEMTIPI.
  if (stockMovement) head.emplace_back("ISLEMTIPI", whole(header.CARIID));
  batch += insertValuesStatement(headerTable, head);

  std::vector<ColumnValues> lines;
  int position = 0;
  for (const auto& line : document->lines) {
    // KDV comes from the stock card and FIYATI from SATISFIYATI1 of the line's unit, both read
    // when the batch runs.
    lines.push_back({
        {"FATURAID", "@KartNo"},
        {"STOKID", whole(line.STOKID)},
        {"BIRIMID", whole(line.BIRIMID)},
        // As sent: the terminal counts in steps of 0.0001.
        {"MIKTARI", num(line.MIKTARI)},
        {"KDV", "(Select KDV From TBLSTOKLAR Where KARTNO = " + whole(line.STOKID) + ")"},
        {"KDVTUTARI", "0"},
        {"ISKONTO1", "0"},
        {"ISKONTO2", "0"},
        {"ISKONTO3", "0"},
        {"ISKONTO4", "0"},
        {"FIYATI",
         "(Select SATISFIYATI1 From TBLBIRIMLEREX Where KARTNO = " + whole(line.BIRIMID) + ")"},
        {"DOVIZID", "0"},
        {"KUR", "1"},
        {"ISKONTOTOPLAMI", "0"},
        {"SIRANO", whole(position++)},
        {"SERINO", "N''"},
        {"TESLIMALINAN", "0"},
    });
  }
  batch += insertSelectStatement(std::string("TBL") + kind.part + "HAREKET", lines);

  // Each line updates its card's totals directly. The quantity goes to GIREN when the movement
  // definition's GIRIS is 1 and to CIKAN otherwise, including when no definition row set @Giris,
  // and a card on several lines is updated once per line. Other warehouse documents leave GIREN
  // and CIKAN untouched here.
  if (stockMovement) {
    for (const auto& line : document->lines) {
      const std::string quantity = num(line.MIKTARI);
      batch += "Update TBLSTOKLAR Set GIREN = ISNULL(GIREN, 0) + CASE WHEN @Giris = 1 THEN " +
               quantity + " ELSE 0 END, CIKAN = ISNULL(CIKAN, 0) + CASE WHEN @Giris = 1 THEN 0 " +
               "ELSE " + quantity + " END Where KARTNO = " + whole(line.STOKID) + ";\n";
    }
  }
  // The whole document goes to the server in this one call.
  ExecQuery(batch, false);
}

}  // namespace zt::adapters

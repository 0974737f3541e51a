/*
 * Checks and writes a stock card typed on the terminal. checkNewStock reads the fields through
 * text, price and vatRate, which throw NewStockRefused at the first fault, before the database is
 * touched. saveNewStockCard then, inside inOwnTransaction, refuses codes already present, issues
 * temporary card numbers and inserts the TBLSTOKLAR row and its one TBLBIRIMLEREX unit. Prices
 * typed with VAT are stored net, rounded to four decimals, in all four lists of their kind.
 */
#include "mobile/operations/new_stock_card.h"

#include <cmath>

#include "common/number_text.h"
#include "common/sql_text.h"
#include "mobile/core/local_database.h"
#include "mobile/core/own_transaction.h"
#include "mobile/core/temporary_card_numbers.h"
#include "mobile/operations/customer_search.h"

namespace zt::mobile::ops {
namespace {

constexpr std::size_t kTextLength = 63;  // a text of the upload record
constexpr std::size_t kNameLength = 50;  // the office cuts the name to this

// These are the captions that start the refusal messages. The final empty return covers a value
// outside the enum.
std::string_view caption(NewStockField field) {
  switch (field) {
    case NewStockField::StokKodu:
      return "Stok Kodu";
    case NewStockField::Cinsi:
      return "Cinsi";
    case NewStockField::Kdv:
      return "KDV";
    case NewStockField::Barkod:
      return "Barkod";
    case NewStockField::BirimAdi:
      return "Birim Adı";
    case NewStockField::SatisFiyati:
      return "Satış F.";
    case NewStockField::AlisFiyati:
      return "Alış F.";
    case NewStockField::GrupAdi:
      return "Grup Adı";
    case NewStockField::AltGrupAdi:
      return "Alt Grup Adı";
    case NewStockField::OzelKod1:
      return "Özel Kod 1";
  }
  return "";
}

// UTF-16 units of UTF-8 text: a character of four bytes takes two.
std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) add nothing. A lead byte of 0xF0 or above starts a four-byte
    // character, which is two UTF-16 units. So "ğ" (two bytes) counts 1, and a four-byte emoji
    // counts 2.
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

[[noreturn]] void refuse(NewStockField field, const std::string& message) {
  throw NewStockRefused(field, message);
}

std::string text(NewStockField field, std::string_view typed) {
  std::string value = trimmedValue(typed);
  const std::size_t limit = newStockMaxLength(field);
  // The value is trimmed first, so surrounding spaces never count. Fifty two-byte Turkish letters
  // still fit the name's limit of 50.
  if (utf16Length(value) > limit) {
    refuse(field, std::string(caption(field)) + " En Fazla " +
                      formatInteger(static_cast<std::int64_t>(limit)) + " Karakter Olabilir");
  }
  return value;
}

// The reader's InputError becomes NewStockRefused so that the form knows which field to correct,
// for example "Satış F.: " followed by the reader's text.
double number(NewStockField field, std::string_view typed) {
  try {
    return readTypedNumber(typed);
  } catch (const InputError& e) {
    refuse(field, std::string(caption(field)) + ": " + e.what());
  }
}

double price(NewStockField field, std::string_view typed) {
  const double value = number(field, typed);
  if (value < 0) refuse(field, std::string(caption(field)) + " Eksi Olamaz");
  return value;
}

int vatRate(std::string_view typed) {
  // An empty rate is 8, the same as NewStockInput's default. Input of 18 gives 18, while 18.5, -1
  // or 101 are refused.
  if (trimmedValue(typed).empty()) return 8;
  const double value = number(NewStockField::Kdv, typed);
  if (value < 0 || value > 100 || std::floor(value) != value) {
    refuse(NewStockField::Kdv, "KDV 0 İle 100 Arasında Bir Tam Sayı Olmalı");
  }
  return static_cast<int>(value);
}

bool exists(LocalDatabase& db, const std::string& sql) {
  return db.scalarInteger(sql) != 0;
}

// A barcode is checked against both the unit table and TBLBIRIMMUADILKOD. An empty barcode skips
// that check. Every value goes through sqlQuote.
void refuseDuplicates(LocalDatabase& db, const NewStockCard& card) {
  if (exists(db, "SELECT EXISTS(SELECT 1 FROM TBLSTOKLAR WHERE STOKKODU = " +
                     sqlQuote(card.stokKodu) + ")")) {
    refuse(NewStockField::StokKodu, "Bu Stok Kodu Zaten Var\r\nKontrol Edip Tekrar Deneyin");
  }
  if (card.barkod.empty()) return;
  const std::string barkod = sqlQuote(card.barkod);
  if (exists(db, "SELECT EXISTS(SELECT 1 FROM TBLBIRIMLEREX WHERE BARKOD = " + barkod +
                     ") OR EXISTS(SELECT 1 FROM TBLBIRIMMUADILKOD WHERE BARKOD = " + barkod +
                     ")")) {
    refuse(NewStockField::Barkod, "Bu Barkod Zaten Var\r\nKontrol Edip Tekrar Deneyin");
  }
}

// The prices are typed with VAT. The card keeps them net (KDVDAHIL 0), worked out once to the
// four decimals the office keeps, as the office creates it from the upload: both sides then read
// the same card the same way, and so do the screens that take a list price as net.
double netPrice(double typed, int kdv) {
  // Examples: typed 118 with kdv 18 gives 118 / 1.18 = 100.0000; typed 10 with kdv 8 gives
  // 9.259259…, stored as 9.2593; with kdv 0 the typed price is kept as is.
  return roundDecimal(kdv == 0 ? typed : typed / ((100.0 + kdv) / 100), 4);
}

// The unit row's STOKID is numbers.stock, and the stock row's ANABIRIM and the unit's KARTNO are
// both numbers.unit; these links tie the two rows together. CARPAN is 1 for the single unit.
void insertCard(LocalDatabase& db, const NewStockCard& card, const NewStockNumbers& numbers) {
  const std::string stock = formatInteger(numbers.stock);
  const std::string unit = formatInteger(numbers.unit);
  // Every price list holds the typed price, so that the card sells at it to every customer,
  // whatever the customer's price group, until the office prices it.
  const std::string sale = formatRounded(netPrice(card.satisFiyati, card.kdv), 4);
  const std::string purchase = formatRounded(netPrice(card.alisFiyati, card.kdv), 4);
  // There are four copies, one for each SATISFIYATI column in order. The PB columns after them are
  // 0.
  const std::string sales = sale + ", " + sale + ", " + sale + ", " + sale;
  const std::string purchases = purchase + ", " + purchase + ", " + purchase + ", " + purchase;
  db.execute(
      "INSERT INTO TBLSTOKLAR(CINSI, STOKKODU, ALTSEVIYE, USTSEVIYE, GIREN, CIKAN, ISTIHBARAT, "
      "KAYITTARIHI, DELETED, KOD1, KOD2, KOD3, KOD4, KOD5, ANABIRIM, KDV, RESIM, KDVDAHIL, "
      "STOKTIPI, KARTNO, SATF1DTARIH, SATF2DTARIH, SATF3DTARIH, SATF4DTARIH, ETKENMADDE, "
      "TEDARIKCI, MALIYET, GRUPADI, ISLEMUYARISI, UYARIACIKLAMA, KARORANI, IKRAM) VALUES(" +
      sqlQuote(card.cinsi) + ", " + sqlQuote(card.stokKodu) + ", 0, 0, 0, 0, NULL, " +
      "dateTime('now'), 0, " + sqlQuote(card.ozelKod1) + ", '', '', '', '', " + unit + ", " +
      formatInteger(card.kdv) + ", NULL, 0, 0, " + stock + ", " +
      "dateTime('now'), dateTime('now'), dateTime('now'), dateTime('now'), " +
      sqlQuote(card.grupAdi) + ", 0, 0, " + sqlQuote(card.altGrupAdi) + ", '', '', 0, 0)");
  db.execute(
      "INSERT INTO TBLBIRIMLEREX(STOKID, KAYITTARIHI, BARKOD, BIRIMADI, SATISFIYATI1, "
      "SATISFIYATI2, SATISFIYATI3, SATISFIYATI4, SATISFIYATIPB1, SATISFIYATIPB2, "
      "SATISFIYATIPB3, SATISFIYATIPB4, ALISFIYATI1, ALISFIYATI2, ALISFIYATI3, ALISFIYATI4, "
      "ALISFIYATIPB1, ALISFIYATIPB2, ALISFIYATIPB3, ALISFIYATIPB4, CARPAN, KARTNO, EN, BOY, "
      "YUKSEKLIK, PLUNO, MINUMUMFIYAT, MAXIMUMFIYAT, MINUMUMFIYATPB, MAXIMUMFIYATPB, "
      "EXTERNALDBIND) VALUES(" +
      stock + ", dateTime('now'), " + sqlQuote(card.barkod) + ", " + sqlQuote(card.birimAdi) +
      ", " + sales + ", 0, 0, 0, 0, " + purchases + ", 0, 0, 0, 0, 1, " + unit +
      ", 0, 0, 0, NULL, 0, 0, 0, 0, 0)");
}

}  // namespace

// A limit of 0 marks the number fields, which text never checks. Every other text field except
// Cinsi takes 63.
std::size_t newStockMaxLength(NewStockField field) {
  switch (field) {
    case NewStockField::Kdv:
    case NewStockField::SatisFiyati:
    case NewStockField::AlisFiyati:
      return 0;
    case NewStockField::Cinsi:
      return kNameLength;
    default:
      return kTextLength;
  }
}

// The fields are read in a fixed order, so when several are wrong only the first is refused:
// StokKodu, then Cinsi, BirimAdi, Kdv, Barkod, the prices, and the group texts.
NewStockCard checkNewStock(const NewStockInput& input) {
  NewStockCard card;
  card.stokKodu = text(NewStockField::StokKodu, input.stokKodu);
  if (card.stokKodu.empty()) refuse(NewStockField::StokKodu, "Stok Kodu Boş Olamaz");
  card.cinsi = text(NewStockField::Cinsi, input.cinsi);
  if (card.cinsi.empty()) refuse(NewStockField::Cinsi, "Cinsi Boş Olamaz");
  card.birimAdi = text(NewStockField::BirimAdi, input.birimAdi);
  if (card.birimAdi.empty()) refuse(NewStockField::BirimAdi, "Birim Adı Boş Olamaz");
  card.kdv = vatRate(input.kdv);
  card.barkod = text(NewStockField::Barkod, input.barkod);
  card.satisFiyati = price(NewStockField::SatisFiyati, input.satisFiyati);
  card.alisFiyati = price(NewStockField::AlisFiyati, input.alisFiyati);
  card.grupAdi = text(NewStockField::GrupAdi, input.grupAdi);
  card.altGrupAdi = text(NewStockField::AltGrupAdi, input.altGrupAdi);
  card.ozelKod1 = text(NewStockField::OzelKod1, input.ozelKod1);
  return card;
}

NewStockNumbers saveNewStockCard(LocalDatabase& db, const NewStockInput& input) {
  // Checking here, outside the transaction, means a typing fault never starts one.
  const NewStockCard card = checkNewStock(input);
  // The duplicate check, the number issue and both inserts share one transaction. A refusal or
  // database error at any step leaves inOwnTransaction to undo whatever was written before it.
  return inOwnTransaction(db, [&] {
    refuseDuplicates(db, card);
    const TemporaryCardNumbers issued = issueTemporaryCardNumbers(db);
    const NewStockNumbers numbers{issued.stock, issued.unit};
    insertCard(db, card, numbers);
    return numbers;
  });
}

}  // namespace zt::mobile::ops

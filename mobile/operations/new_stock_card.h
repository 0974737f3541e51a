#pragma once
// A stock card made on the terminal ("Yeni Stok Girişi"): one card with one unit, under
// negative card numbers until the upload gets the office's numbers for them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "mobile/operations/typed_number.h"

namespace zt::mobile {
class LocalDatabase;
}

namespace zt::mobile::ops {

// The fields of the form, in the order of the form.
enum class NewStockField {
  StokKodu,
  Cinsi,
  Kdv,
  Barkod,
  BirimAdi,
  SatisFiyati,
  AlisFiyati,
  GrupAdi,
  AltGrupAdi,
  OzelKod1,
};

// What the user typed.
struct NewStockInput {
  std::string stokKodu;
  std::string cinsi;
  std::string kdv = "8";
  std::string barkod;
  std::string birimAdi = "ADET";
  std::string satisFiyati;
  std::string alisFiyati;
  std::string grupAdi;
  std::string altGrupAdi;
  std::string ozelKod1;
};

// The longest text a field takes, in UTF-16 units (what the upload record and the office's
// columns hold: 63, the name 50 since the office keeps only that much of it); 0 for the
// number fields.
std::size_t newStockMaxLength(NewStockField field);

// The input refused, with the field to correct.
class NewStockRefused : public InputError {
 public:
  NewStockRefused(NewStockField field, const std::string& message)
      : InputError(message), field_(field) {}
  NewStockField field() const { return field_; }

 private:
  NewStockField field_;
};

// The checked card: texts trimmed, numbers read.
struct NewStockCard {
  std::string stokKodu;
  std::string cinsi;
  int kdv = 8;
  std::string barkod;
  std::string birimAdi;
  double satisFiyati = 0;
  double alisFiyati = 0;
  std::string grupAdi;
  std::string altGrupAdi;
  std::string ozelKod1;
};

// Checks what was typed without the database: "Stok Kodu Boş Olamaz", "Cinsi Boş Olamaz",
// "Birim Adı Boş Olamaz", a VAT rate that is not a whole number from 0 to 100 (empty is 8), a
// price that is not a number or below 0 (empty is 0), a text longer than its field. Throws
// NewStockRefused.
NewStockCard checkNewStock(const NewStockInput& input);

struct NewStockNumbers {
  std::int64_t stock = 0;  // KARTNO of TBLSTOKLAR
  std::int64_t unit = 0;   // KARTNO of TBLBIRIMLEREX
};

// Checks the input, refuses a stock code or a barcode that the terminal already has, and writes
// the card and its unit in one transaction (anything else open on the connection is committed
// first). The typed prices include VAT; the card keeps them net (KDVDAHIL 0), each in all four
// price lists of its kind. On any failure nothing of the card remains. Throws NewStockRefused or
// DatabaseError.
NewStockNumbers saveNewStockCard(LocalDatabase& db, const NewStockInput& input);

}  // namespace zt::mobile::ops

#pragma once
// The payment items of a collection: cash, cheque, promissory note and card payment, the fields
// their dialogs show, and the rules that read what the user typed into them. Amounts are whole
// kuruş from the moment they are typed: the list, the total and the saved rows all add the same
// cents.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/wire_date.h"

namespace zt::mobile::ops {

// Cash: only an amount.
struct TNakitData {
  double Tutari = 0;
};

// TCekData
struct TCekData {
  std::string CiroEden;      // "Ciro Eden"
  std::string CekNo;         // "Çek Nosu"
  std::string Banka;         // "Banka"
  std::string Sube;          // "Şube"
  std::string HesapNo;       // "Banka Hesap No"
  std::string KesideTarihi;  // "Keşide Tarihi", short date text
  std::string KesideYeri;    // "Keşide Yeri"
  std::string KesideEden;    // "Keşide Eden"
  std::string Vade;          // "Vade", short date text
  std::string Diger;         // kept as it came, no dialog fills it
  double Tutari = 0;         // "Tutarı"
};

// TSenetData
struct TSenetData {
  std::string CiroEden;      // "Ciro Eden"
  std::string SenetNo;       // "Senet Nosu"
  std::string VergiDairesi;  // "Vergi Dairesi"
  std::string VergiNo;       // "Vergi Nosu"
  std::string Adres1;        // "Adres 1"
  std::string Adres2;        // "Adres 2"
  std::string KesideTarihi;  // "Keşide Tarihi", short date text
  std::string KesideYeri;    // "Keşide Yeri"
  std::string KesideEden;    // "Keşide Eden"
  std::string Sehir;         // "Şehir"
  std::string Vade;          // "Vade", short date text
  std::string Diger;         // kept as it came, no dialog fills it
  double Tutari = 0;         // "Tutarı"
};

// TVISAData
struct TVISAData {
  std::string Banka;              // "Banka"
  std::string KartAdi;            // "Kart Adi"
  std::string BelgeNo;            // "Belge Nosu"
  std::string Tarih;              // "Tarih": the transaction date, short date text
  std::string KartNo;             // "Kart Nosu"
  std::string SonKulTarihi;       // "Son Kul. Tarihi", short date text
  std::string OnayKodu;           // "Onay Kodu"
  std::int32_t TaksitSayisi = 1;  // "Taksit Sayısı"
  double Tutari = 0;              // "Tutarı"
};

// One item of a collection: exactly one payment record.
using TahsilatItem = std::variant<TNakitData, TCekData, TSenetData, TVISAData>;

enum class PaymentKind { Cash = 0, Cheque = 1, Note = 2, Card = 3 };

// The texts and the ISLEM number of a kind.
struct PaymentKindDef {
  PaymentKind kind;
  std::string_view listText;  // the list's "İşlem" cell
  std::string_view aciklama;  // ACIKLAMA of its TBLCARIGIRISDETAY row
  int islem;                  // ISLEM of that row
};
const PaymentKindDef& paymentKind(PaymentKind kind);
PaymentKind kindOf(const TahsilatItem& item);

double amountOf(const TahsilatItem& item);
void setAmount(TahsilatItem& item, double amount);

// What a collection item of that kind starts with: every date today, one instalment.
TahsilatItem newItem(PaymentKind kind, const wire::CivilDateTime& today);

// The largest amount an item may have: the office keeps ten digits before the point.
inline constexpr std::int64_t kMaxItemKurus = 999'999'999'999;

// An amount as whole kuruş, rounded half away from zero at the second decimal as the screens
// show it (10.005 is 10.01). Throws InputError beyond kMaxItemKurus.
std::int64_t toKurus(double amount);

// The amount field of a dialog: the typed-number rule, at most kMaxItemKurus, rounded to kuruş.
// Throws InputError.
double readAmount(std::string_view text);
// A date field: the trimmed text must be a day that exists. Throws InputError.
wire::CivilDateTime readDateField(std::string_view text);
// "Taksit Sayısı": a whole number of at least 1. Throws InputError.
std::int32_t readInstalments(std::string_view text);

// The fields of an item's dialog, in the order the dialog shows them; the amount comes last.
enum class ItemFieldType { Text, Date, Amount, Count };
struct ItemField {
  std::string_view caption;
  std::string_view name;  // object name of the field
  ItemFieldType type;
};
std::span<const ItemField> itemFields(PaymentKind kind);

// The texts the dialog shows for the item, one per field; amounts without grouping.
std::vector<std::string> itemTexts(const TahsilatItem& item);

// A field the user has to correct.
class ItemFieldError : public std::runtime_error {
 public:
  ItemFieldError(std::size_t field, const std::string& message)
      : std::runtime_error(message), field_(field) {}
  std::size_t field() const { return field_; }

 private:
  std::size_t field_;
};

// The dialog's "Tamam": every text is checked first, then written back into the item (dates
// and texts trimmed, the amount in kuruş). Throws ItemFieldError naming the first field that is
// refused; the item is then left as it was.
void writeItemTexts(TahsilatItem& item, const std::vector<std::string>& texts);

// The list row of an item: "İşlem", "Vade", "Tutarı", "Belge No". `addedOn` is the cash row's
// date ("dd.mm.yyyy").
struct ItemRow {
  std::string islem;
  std::string vade;
  std::string tutari;
  std::string belgeNo;
};
ItemRow itemRow(const TahsilatItem& item, const std::string& addedOn);

}  // namespace zt::mobile::ops

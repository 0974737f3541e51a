/*
 * Describes the four payment kinds of a collection item and converts between an item and the texts
 * of its dialog fields. Each kind has a field table, and refsOf points at the matching record
 * members in that same order. itemTexts and writeItemTexts therefore walk the table and the
 * references side by side. Text and Date fields take the next text pointer, while Amount and Count
 * use their own pointers. Typed input is checked by the read helpers, which throw InputError;
 * writeItemTexts rethrows it as ItemFieldError carrying the field's position.
 */
#include "mobile/operations/collection_items.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "common/date_text.h"
#include "common/number_text.h"
#include "mobile/core/turkish_formats.h"
#include "mobile/operations/number_display.h"
#include "mobile/operations/typed_date.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

// paymentKind indexes this array by the enum's numeric value, so the entries must stay in the
// enum's order.
constexpr PaymentKindDef kKinds[] = {
    {PaymentKind::Cash, "NAKİT", "NAKİT", 0},
    {PaymentKind::Cheque, "ÇEK", "ÇEK", 1},
    {PaymentKind::Note, "SENET", "SENET", 2},
    {PaymentKind::Card, "VISA", "VİSA", 3},
};

using T = ItemFieldType;

// In each table, the Text and Date entries must appear in the same order as the texts vector
// refsOf builds for that kind; a mismatch would put a value into the wrong member.
constexpr ItemField kCashFields[] = {{"Tutar", "tutar", T::Amount}};
constexpr ItemField kChequeFields[] = {
    {"Banka", "banka", T::Text},
    {"Şube", "sube", T::Text},
    {"Banka Hesap No", "hesapNo", T::Text},
    {"Çek Nosu", "cekNo", T::Text},
    {"Keşide Eden", "kesideEden", T::Text},
    {"Keşide Yeri", "kesideYeri", T::Text},
    {"Keşide Tarihi", "kesideTarihi", T::Date},
    {"Ciro Eden", "ciroEden", T::Text},
    {"Vade", "vade", T::Date},
    {"Tutarı", "tutar", T::Amount},
};
constexpr ItemField kNoteFields[] = {
    {"Ciro Eden", "ciroEden", T::Text},
    {"Keşide Eden", "kesideEden", T::Text},
    {"Keşide Yeri", "kesideYeri", T::Text},
    {"Keşide Tarihi", "kesideTarihi", T::Date},
    {"Şehir", "sehir", T::Text},
    {"Vergi Dairesi", "vergiDairesi", T::Text},
    {"Vergi Nosu", "vergiNo", T::Text},
    {"Senet Nosu", "senetNo", T::Text},
    {"Adres 1", "adres1", T::Text},
    {"Adres 2", "adres2", T::Text},
    {"Vade", "vade", T::Date},
    {"Tutarı", "tutar", T::Amount},
};
constexpr ItemField kCardFields[] = {
    {"Banka", "banka", T::Text},        {"Kart Adi", "kartAdi", T::Text},
    {"Belge Nosu", "belgeNo", T::Text}, {"Tarih", "tarih", T::Date},
    {"Kart Nosu", "kartNo", T::Text},   {"Son Kul. Tarihi", "sonKulTarihi", T::Date},
    {"Onay Kodu", "onayKodu", T::Text}, {"Taksit Sayısı", "taksitSayisi", T::Count},
    {"Tutarı", "tutar", T::Amount},
};

// Where each field of the dialog lives in the record, in the order of the field table.
struct FieldRefs {
  // These point into the item passed to refsOf and are valid only while that item lives and keeps
  // its alternative.
  std::vector<std::string*> texts;  // Text and Date fields, in field order
  double* amount = nullptr;
  std::int32_t* count = nullptr;
};

// Any item that is not cash, cheque or note is taken as a card. Cash has no texts and no count, so
// it leaves both empty.
FieldRefs refsOf(TahsilatItem& item) {
  FieldRefs r;
  if (auto* cash = std::get_if<TNakitData>(&item)) {
    r.amount = &cash->Tutari;
  } else if (auto* c = std::get_if<TCekData>(&item)) {
    r.texts = {&c->Banka,      &c->Sube,         &c->HesapNo,  &c->CekNo, &c->KesideEden,
               &c->KesideYeri, &c->KesideTarihi, &c->CiroEden, &c->Vade};
    r.amount = &c->Tutari;
  } else if (auto* n = std::get_if<TSenetData>(&item)) {
    r.texts = {&n->CiroEden, &n->KesideEden,   &n->KesideYeri, &n->KesideTarihi,
               &n->Sehir,    &n->VergiDairesi, &n->VergiNo,    &n->SenetNo,
               &n->Adres1,   &n->Adres2,       &n->Vade};
    r.amount = &n->Tutari;
  } else {
    auto& v = std::get<TVISAData>(item);
    r.texts = {&v.Banka, &v.KartAdi, &v.BelgeNo, &v.Tarih, &v.KartNo, &v.SonKulTarihi, &v.OnayKodu};
    r.count = &v.TaksitSayisi;
    r.amount = &v.Tutari;
  }
  return r;
}

// Marked noreturn so that validators can refuse in one branch without a return afterwards.
[[noreturn]] void refuse(const std::string& message) {
  throw InputError(message);
}

}  // namespace

// No bounds check is made: kind must be one of the four enumerators.
const PaymentKindDef& paymentKind(PaymentKind kind) {
  return kKinds[static_cast<std::size_t>(kind)];
}

// Depends on the variant's alternatives being declared in the order cash, cheque, note, card,
// matching PaymentKind's values.
PaymentKind kindOf(const TahsilatItem& item) {
  return static_cast<PaymentKind>(item.index());
}

double amountOf(const TahsilatItem& item) {
  return std::visit([](const auto& record) { return record.Tutari; }, item);
}

void setAmount(TahsilatItem& item, double amount) {
  std::visit([amount](auto& record) { record.Tutari = amount; }, item);
}

// Every date field starts at today's date, and a card starts with one instalment.
TahsilatItem newItem(PaymentKind kind, const wire::CivilDateTime& today) {
  const std::string date = formatShortDate(today);
  switch (kind) {
    case PaymentKind::Cheque: {
      TCekData c;
      c.KesideTarihi = date;
      c.Vade = date;
      return c;
    }
    case PaymentKind::Note: {
      TSenetData n;
      n.KesideTarihi = date;
      n.Vade = date;
      return n;
    }
    case PaymentKind::Card: {
      TVISAData v;
      v.Tarih = date;
      v.SonKulTarihi = date;
      v.TaksitSayisi = 1;
      return v;
    }
    case PaymentKind::Cash:
      break;
  }
  return TNakitData{};
}

// Non-finite values and magnitudes of 1e13 or more are refused before formatting. The two-decimal
// text, with every '.' removed, is then read as whole kuruş (12.3 gives "12.30" then 1230) and
// checked against kMaxItemKurus.
std::int64_t toKurus(double amount) {
  // Through the digits the screens show, so the stored cents are the ones the user saw.
  if (!std::isfinite(amount) || std::fabs(amount) >= 1e13) {
    refuse("Tutar En Fazla 9.999.999.999,99 Olabilir");
  }
  const std::string text = formatPattern(amount, "0.00", NumberSeparators{',', '.'});
  std::string digits;
  for (const char c : text) {
    if (c != '.') digits.push_back(c);
  }
  const std::optional<std::int64_t> kurus = parseWholeNumber(digits);
  if (!kurus || *kurus > kMaxItemKurus || *kurus < -kMaxItemKurus) {
    refuse("Tutar En Fazla 9.999.999.999,99 Olabilir");
  }
  return *kurus;
}

// Rounds through toKurus, so a typed amount is stored with the same cents that Collection keeps.
double readAmount(std::string_view text) {
  return static_cast<double>(toKurus(readTypedNumber(text))) / 100;
}

wire::CivilDateTime readDateField(std::string_view text) {
  return readTypedDate(text);
}

// The count must be a whole number from 1 up to the int32 maximum. The error message quotes the
// trimmed text.
std::int32_t readInstalments(std::string_view text) {
  const std::string_view trimmed = trimmedInput(text);
  const std::optional<std::int64_t> count = parseWholeNumber(trimmed);
  if (!count || *count < 1 || *count > std::numeric_limits<std::int32_t>::max()) {
    refuse("'" + std::string(trimmed) +
           "' geçerli bir taksit sayısı değil\r\nTaksit Sayısı 1 veya Daha Büyük Bir Tam Sayı "
           "Olmalı");
  }
  return static_cast<std::int32_t>(*count);
}

std::span<const ItemField> itemFields(PaymentKind kind) {
  switch (kind) {
    case PaymentKind::Cheque:
      return kChequeFields;
    case PaymentKind::Note:
      return kNoteFields;
    case PaymentKind::Card:
      return kCardFields;
    case PaymentKind::Cash:
      break;
  }
  return kCashFields;
}

// Works on a copy because refsOf needs a mutable item. The amount is shown as an editable number
// with two decimals.
std::vector<std::string> itemTexts(const TahsilatItem& item) {
  TahsilatItem copy = item;
  const FieldRefs refs = refsOf(copy);
  std::vector<std::string> texts;
  std::size_t nextText = 0;
  for (const ItemField& field : itemFields(kindOf(item))) {
    switch (field.type) {
      case ItemFieldType::Text:
      case ItemFieldType::Date:
        texts.push_back(*refs.texts[nextText++]);
        break;
      case ItemFieldType::Amount:
        texts.push_back(editableNumber(*refs.amount, 2));
        break;
      case ItemFieldType::Count:
        texts.push_back(formatInteger(*refs.count));
        break;
    }
  }
  return texts;
}

void writeItemTexts(TahsilatItem& item, const std::vector<std::string>& texts) {
  const std::span<const ItemField> fields = itemFields(kindOf(item));
  // A count mismatch is a caller error, so it is reported as invalid_argument rather than as an
  // input error for the user.
  if (texts.size() != fields.size()) {
    throw std::invalid_argument("collection item: wrong number of field texts");
  }
  // Everything is read into a copy; the item changes only when every field was accepted.
  TahsilatItem changed = item;
  FieldRefs refs = refsOf(changed);
  std::size_t nextText = 0;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    try {
      switch (fields[i].type) {
        case ItemFieldType::Text:
          *refs.texts[nextText++] = texts[i];
          break;
        case ItemFieldType::Date:
          // The date is only validated here. The stored value is the trimmed text as typed, not a
          // reformatted date.
          readDateField(texts[i]);
          *refs.texts[nextText++] = trimmedValue(texts[i]);
          break;
        case ItemFieldType::Amount:
          *refs.amount = readAmount(texts[i]);
          break;
        case ItemFieldType::Count:
          *refs.count = readInstalments(texts[i]);
          break;
      }
    } catch (const InputError& e) {
      // i counts every field in itemFields order, not only the text fields.
      throw ItemFieldError(i, e.what());
    }
  }
  // Reached only after every field was accepted.
  item = std::move(changed);
}

// A cash row shows the day it was added and "NAKİT" as its document number, and a card row shows
// its Tarih in the due-date column.
ItemRow itemRow(const TahsilatItem& item, const std::string& addedOn) {
  ItemRow row;
  row.islem = paymentKind(kindOf(item)).listText;
  row.tutari = formatPattern(amountOf(item), "#,#0.#0");
  if (std::holds_alternative<TNakitData>(item)) {
    row.vade = addedOn;
    row.belgeNo = "NAKİT";
  } else if (const auto* c = std::get_if<TCekData>(&item)) {
    row.vade = c->Vade;
    row.belgeNo = c->CekNo;
  } else if (const auto* n = std::get_if<TSenetData>(&item)) {
    row.vade = n->Vade;
    row.belgeNo = n->SenetNo;
  } else {
    const auto& v = std::get<TVISAData>(item);
    row.vade = v.Tarih;
    row.belgeNo = v.BelgeNo;
  }
  return row;
}

}  // namespace zt::mobile::ops

#pragma once
// Records of the print jobs the terminal sends to the office print server. Their numbers are
// single precision; dates are wire dates.
#include <cstdint>
#include <string>

#include "common/record_layout.h"

namespace zt::wire {

// One shelf label (PRINTETIKET).
struct TPrnEtiketRec {
  std::string STOKKODU;  // stock code
  std::string CINSI;     // stock name
  std::string BARKOD;    // barcode
  std::string BIRIMADI;  // unit name
  float KDV = 0;         // VAT rate in percent
  float FIYATI = 0;      // price
  float CARPAN = 0;      // unit factor

  friend bool operator==(const TPrnEtiketRec&, const TPrnEtiketRec&) = default;
};

template <>
struct RecordLayout<TPrnEtiketRec> {
  static constexpr Field<TPrnEtiketRec> fields[] = {
      text255("STOKKODU", 0, &TPrnEtiketRec::STOKKODU),
      text255("CINSI", 512, &TPrnEtiketRec::CINSI),
      text255("BARKOD", 1024, &TPrnEtiketRec::BARKOD),
      text255("BIRIMADI", 1536, &TPrnEtiketRec::BIRIMADI),
      f32("KDV", 2048, &TPrnEtiketRec::KDV),
      f32("FIYATI", 2052, &TPrnEtiketRec::FIYATI),
      f32("CARPAN", 2056, &TPrnEtiketRec::CARPAN),
  };
};
static_assert(recordSize<TPrnEtiketRec> == 2060);

// One line of a warehouse movement document (PRINTDEPOHAREKET).
struct TPrnDepoSatirRec {
  std::string BIRIMADI;  // unit name
  std::string CINSI;     // stock name
  std::string STOKKODU;  // stock code
  float CARPAN = 0;      // unit factor
  float ISKONTO1 = 0;    // discount 1
  float ISKONTO2 = 0;    // discount 2
  float ISKONTO3 = 0;    // discount 3
  float ISKONTO4 = 0;    // discount 4
  float MIKTARI = 0;     // quantity
  float FIYATI = 0;      // price

  friend bool operator==(const TPrnDepoSatirRec&, const TPrnDepoSatirRec&) = default;
};

template <>
struct RecordLayout<TPrnDepoSatirRec> {
  static constexpr Field<TPrnDepoSatirRec> fields[] = {
      text64("BIRIMADI", 0, &TPrnDepoSatirRec::BIRIMADI),
      text64("CINSI", 130, &TPrnDepoSatirRec::CINSI),
      text64("STOKKODU", 260, &TPrnDepoSatirRec::STOKKODU),
      f32("CARPAN", 392, &TPrnDepoSatirRec::CARPAN),
      f32("ISKONTO1", 396, &TPrnDepoSatirRec::ISKONTO1),
      f32("ISKONTO2", 400, &TPrnDepoSatirRec::ISKONTO2),
      f32("ISKONTO3", 404, &TPrnDepoSatirRec::ISKONTO3),
      f32("ISKONTO4", 408, &TPrnDepoSatirRec::ISKONTO4),
      f32("MIKTARI", 412, &TPrnDepoSatirRec::MIKTARI),
      f32("FIYATI", 416, &TPrnDepoSatirRec::FIYATI),
  };
};
static_assert(recordSize<TPrnDepoSatirRec> == 420);

// The customer of an invoice print job (its first record).
struct TPrnCariRec {
  std::string FIRMAKODU;     // customer code
  std::string FIRMAADI;      // customer name
  std::string FIRMAUNVANI;   // trade title
  std::string VERGIDAIRESI;  // tax office
  std::string TCKIMLIKNO;    // identity number; the print server does not read it
  std::string VERGINOSU;     // tax number
  std::string ADRES;         // address
  float BAKIYE = 0;          // balance

  friend bool operator==(const TPrnCariRec&, const TPrnCariRec&) = default;
};

template <>
struct RecordLayout<TPrnCariRec> {
  static constexpr Field<TPrnCariRec> fields[] = {
      text64("FIRMAKODU", 0, &TPrnCariRec::FIRMAKODU),
      text64("FIRMAADI", 130, &TPrnCariRec::FIRMAADI),
      text64("FIRMAUNVANI", 260, &TPrnCariRec::FIRMAUNVANI),
      text64("VERGIDAIRESI", 390, &TPrnCariRec::VERGIDAIRESI),
      text64("TCKIMLIKNO", 520, &TPrnCariRec::TCKIMLIKNO),
      text64("VERGINOSU", 650, &TPrnCariRec::VERGINOSU),
      text255("ADRES", 780, &TPrnCariRec::ADRES),
      f32("BAKIYE", 1292, &TPrnCariRec::BAKIYE),
  };
};
static_assert(recordSize<TPrnCariRec> == 1296);

// The header of an invoice print job (its second record).
struct TPrnFaturaBaslikRec {
  std::string KOD1;          // special code 1
  std::string KOD2;          // special code 2
  std::string DEPO;          // warehouse name
  std::string BELGENO;       // document number
  std::string KULLANICI;     // the user's display name; not read by the print server
  double TARIH = 0;          // document date (wire date)
  double SAAT = 0;           // moment of printing (wire date); not read by the print server
  float ISK1Y = 0;           // document discount 1 in percent
  float ISK2Y = 0;           // document discount 2 in percent
  float ISK1T = 0;           // document discount 1 amount
  float ISK2T = 0;           // document discount 2 amount
  float KDVT = 0;            // VAT total
  float NETTOPLAM = 0;       // total before VAT; the printed total is this plus KDVT
  float SATIRISKONTOSU = 0;  // sum of line discounts

  friend bool operator==(const TPrnFaturaBaslikRec&, const TPrnFaturaBaslikRec&) = default;
};

template <>
struct RecordLayout<TPrnFaturaBaslikRec> {
  static constexpr Field<TPrnFaturaBaslikRec> fields[] = {
      text64("KOD1", 0, &TPrnFaturaBaslikRec::KOD1),
      text64("KOD2", 130, &TPrnFaturaBaslikRec::KOD2),
      text64("DEPO", 260, &TPrnFaturaBaslikRec::DEPO),
      text64("BELGENO", 390, &TPrnFaturaBaslikRec::BELGENO),
      text64("KULLANICI", 520, &TPrnFaturaBaslikRec::KULLANICI),
      date("TARIH", 656, &TPrnFaturaBaslikRec::TARIH),
      date("SAAT", 664, &TPrnFaturaBaslikRec::SAAT),
      f32("ISK1Y", 672, &TPrnFaturaBaslikRec::ISK1Y),
      f32("ISK2Y", 676, &TPrnFaturaBaslikRec::ISK2Y),
      f32("ISK1T", 680, &TPrnFaturaBaslikRec::ISK1T),
      f32("ISK2T", 684, &TPrnFaturaBaslikRec::ISK2T),
      f32("KDVT", 688, &TPrnFaturaBaslikRec::KDVT),
      f32("NETTOPLAM", 692, &TPrnFaturaBaslikRec::NETTOPLAM),
      f32("SATIRISKONTOSU", 696, &TPrnFaturaBaslikRec::SATIRISKONTOSU),
      reserved(700, 4),
  };
};
static_assert(recordSize<TPrnFaturaBaslikRec> == 704);

// The totals of one VAT rate of an invoice print job; MATRAH 0 marks an unused slot.
struct TPrnKdvRec {
  float MATRAH = 0;     // taxable amount at this rate; 0 = unused slot
  float KDV = 0;        // VAT rate in percent
  float KDVTUTARI = 0;  // VAT amount

  friend bool operator==(const TPrnKdvRec&, const TPrnKdvRec&) = default;
};

template <>
struct RecordLayout<TPrnKdvRec> {
  static constexpr Field<TPrnKdvRec> fields[] = {
      f32("MATRAH", 0, &TPrnKdvRec::MATRAH),
      f32("KDV", 4, &TPrnKdvRec::KDV),
      f32("KDVTUTARI", 8, &TPrnKdvRec::KDVTUTARI),
  };
};
static_assert(recordSize<TPrnKdvRec> == 12);

// One line of an invoice print job.
struct TPrnFaturaSatirRec {
  std::string CINSI;     // stock name
  std::string BIRIMADI;  // unit name
  std::string STOKKODU;  // stock code
  std::string BARKOD;    // the unit's barcode; not read by the print server
  float ISK1 = 0;        // line discount 1
  float ISK2 = 0;        // line discount 2
  float ISK3 = 0;        // line discount 3
  float ISK4 = 0;        // line discount 4
  float ISKT = 0;        // discount total of the line
  float KDV = 0;         // VAT rate in percent
  float KDVT = 0;        // VAT amount
  float FIYATI = 0;      // unit price
  float MIKTARI = 0;     // quantity

  friend bool operator==(const TPrnFaturaSatirRec&, const TPrnFaturaSatirRec&) = default;
};

template <>
struct RecordLayout<TPrnFaturaSatirRec> {
  static constexpr Field<TPrnFaturaSatirRec> fields[] = {
      text64("CINSI", 0, &TPrnFaturaSatirRec::CINSI),
      text64("BIRIMADI", 130, &TPrnFaturaSatirRec::BIRIMADI),
      text64("STOKKODU", 260, &TPrnFaturaSatirRec::STOKKODU),
      text64("BARKOD", 390, &TPrnFaturaSatirRec::BARKOD),
      f32("ISK1", 520, &TPrnFaturaSatirRec::ISK1),
      f32("ISK2", 524, &TPrnFaturaSatirRec::ISK2),
      f32("ISK3", 528, &TPrnFaturaSatirRec::ISK3),
      f32("ISK4", 532, &TPrnFaturaSatirRec::ISK4),
      f32("ISKT", 536, &TPrnFaturaSatirRec::ISKT),
      f32("KDV", 540, &TPrnFaturaSatirRec::KDV),
      f32("KDVT", 544, &TPrnFaturaSatirRec::KDVT),
      f32("FIYATI", 548, &TPrnFaturaSatirRec::FIYATI),
      f32("MIKTARI", 552, &TPrnFaturaSatirRec::MIKTARI),
  };
};
static_assert(recordSize<TPrnFaturaSatirRec> == 556);

}  // namespace zt::wire

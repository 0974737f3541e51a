#pragma once
// Records the terminal sends up: trade and warehouse documents, collections, new stock cards,
// counts, vehicle loadings and serial numbers.
#include <cstdint>
#include <string>

#include "common/record_layout.h"

namespace zt::wire {

// Header of a trade document (invoice, waybill, return, order); KARTNO is the terminal's document
// number, which the lines carry in FATURAID.
struct TFaturaBaslikRec {
  std::int32_t CARIID = 0;      // customer card number
  double TUTARI = 0;            // document total
  std::string BELGENO;          // document number
  std::string ACIKLAMA;         // description
  double TARIH = 0;             // document date (wire date)
  std::int32_t ISKONTOTIP = 0;  // discount kind
  double ALTISKONTO1Y = 0;      // document discount 1 in percent
  double ALTISKONTO2Y = 0;      // document discount 2 in percent
  double ALTISKONTO1 = 0;       // document discount 1 amount
  double ALTISKONTO2 = 0;       // document discount 2 amount
  double SATIRISKONTOSU = 0;    // sum of line discounts
  std::string OZELKOD1;         // special code 1
  std::string OZELKOD2;         // special code 2
  std::string OZELKOD3;         // special code 3
  std::string OZELKOD4;         // special code 4
  std::string OZELKOD5;         // special code 5
  std::int32_t DOVIZID = 0;     // currency
  double KUR = 0;               // exchange rate
  std::int32_t DEPOID = 0;      // warehouse
  std::int32_t PERSONELID = 0;  // staff member
  double CARIDOVIZTUTARI = 0;   // total in the customer's currency
  double KDV = 0;               // VAT total
  std::int32_t AY = 0;          // month
  std::int32_t YIL = 0;         // year
  std::int32_t DELETED = 0;     // 1 = deleted
  double KAYITTARIHI = 0;       // record date (wire date)
  std::int32_t KARTNO = 0;      // terminal document number
  double VADE = 0;              // due date (wire date)
  std::int32_t RECETE = 0;      // recipe flag
  std::int32_t SENDSERVER = 0;  // terminal send flag
  std::int32_t ENTEGRE = 0;     // terminal posted flag
  double MASRAF = 0;            // expenses
  std::string NOTLAR;           // notes

  friend bool operator==(const TFaturaBaslikRec&, const TFaturaBaslikRec&) = default;
};

template <>
struct RecordLayout<TFaturaBaslikRec> {
  static constexpr Field<TFaturaBaslikRec> fields[] = {
      i32("CARIID", 0, &TFaturaBaslikRec::CARIID),
      f64("TUTARI", 8, &TFaturaBaslikRec::TUTARI),
      text255("BELGENO", 16, &TFaturaBaslikRec::BELGENO),
      text255("ACIKLAMA", 528, &TFaturaBaslikRec::ACIKLAMA),
      date("TARIH", 1040, &TFaturaBaslikRec::TARIH),
      i32("ISKONTOTIP", 1048, &TFaturaBaslikRec::ISKONTOTIP),
      f64("ALTISKONTO1Y", 1056, &TFaturaBaslikRec::ALTISKONTO1Y),
      f64("ALTISKONTO2Y", 1064, &TFaturaBaslikRec::ALTISKONTO2Y),
      f64("ALTISKONTO1", 1072, &TFaturaBaslikRec::ALTISKONTO1),
      f64("ALTISKONTO2", 1080, &TFaturaBaslikRec::ALTISKONTO2),
      f64("SATIRISKONTOSU", 1088, &TFaturaBaslikRec::SATIRISKONTOSU),
      text255("OZELKOD1", 1096, &TFaturaBaslikRec::OZELKOD1),
      text255("OZELKOD2", 1608, &TFaturaBaslikRec::OZELKOD2),
      text255("OZELKOD3", 2120, &TFaturaBaslikRec::OZELKOD3),
      text255("OZELKOD4", 2632, &TFaturaBaslikRec::OZELKOD4),
      text255("OZELKOD5", 3144, &TFaturaBaslikRec::OZELKOD5),
      i32("DOVIZID", 3656, &TFaturaBaslikRec::DOVIZID),
      f64("KUR", 3664, &TFaturaBaslikRec::KUR),
      i32("DEPOID", 3672, &TFaturaBaslikRec::DEPOID),
      i32("PERSONELID", 3676, &TFaturaBaslikRec::PERSONELID),
      f64("CARIDOVIZTUTARI", 3680, &TFaturaBaslikRec::CARIDOVIZTUTARI),
      f64("KDV", 3688, &TFaturaBaslikRec::KDV),
      i32("AY", 3696, &TFaturaBaslikRec::AY),
      i32("YIL", 3700, &TFaturaBaslikRec::YIL),
      i32("DELETED", 3704, &TFaturaBaslikRec::DELETED),
      date("KAYITTARIHI", 3712, &TFaturaBaslikRec::KAYITTARIHI),
      i32("KARTNO", 3720, &TFaturaBaslikRec::KARTNO),
      date("VADE", 3728, &TFaturaBaslikRec::VADE),
      i32("RECETE", 3736, &TFaturaBaslikRec::RECETE),
      i32("SENDSERVER", 3740, &TFaturaBaslikRec::SENDSERVER),
      i32("ENTEGRE", 3744, &TFaturaBaslikRec::ENTEGRE),
      f64("MASRAF", 3752, &TFaturaBaslikRec::MASRAF),
      text255("NOTLAR", 3760, &TFaturaBaslikRec::NOTLAR),
  };
};
static_assert(recordSize<TFaturaBaslikRec> == 4272);

// One line of a trade document.
struct TFaturaSatirRec {
  std::int32_t FATURAID = 0;  // terminal document number of the header
  std::int32_t STOKID = 0;    // stock card number
  std::int32_t BIRIMID = 0;   // unit card number
  double MIKTARI = 0;         // quantity
  std::int32_t KDV = 0;       // VAT rate in percent
  double KDVTUTARI = 0;       // VAT amount
  double ISKONTO1 = 0;        // line discount 1
  double ISKONTO2 = 0;        // line discount 2
  double ISKONTO3 = 0;        // line discount 3
  double ISKONTO4 = 0;        // line discount 4
  double FIYATI = 0;          // unit price
  std::int32_t DOVIZID = 0;   // currency
  double KUR = 0;             // exchange rate
  double ISKONTOTOPLAMI = 0;  // discount total of the line
  std::int32_t SIRANO = 0;    // line number
  std::string SERINO;         // serial number
  std::string KOD1;           // special code 1
  std::string KOD2;           // special code 2
  std::string KOD3;           // special code 3
  std::string KOD4;           // special code 4
  std::string KOD5;           // special code 5
  std::int32_t DEPOID = 0;    // warehouse
  std::int32_t PERSONEL = 0;  // staff member
  std::string ACIKLAMA;       // line description
  std::string BIRIMADI;       // unit name

  friend bool operator==(const TFaturaSatirRec&, const TFaturaSatirRec&) = default;
};

template <>
struct RecordLayout<TFaturaSatirRec> {
  static constexpr Field<TFaturaSatirRec> fields[] = {
      i32("FATURAID", 0, &TFaturaSatirRec::FATURAID),
      i32("STOKID", 4, &TFaturaSatirRec::STOKID),
      i32("BIRIMID", 8, &TFaturaSatirRec::BIRIMID),
      f64("MIKTARI", 16, &TFaturaSatirRec::MIKTARI),
      i32("KDV", 24, &TFaturaSatirRec::KDV),
      f64("KDVTUTARI", 32, &TFaturaSatirRec::KDVTUTARI),
      f64("ISKONTO1", 40, &TFaturaSatirRec::ISKONTO1),
      f64("ISKONTO2", 48, &TFaturaSatirRec::ISKONTO2),
      f64("ISKONTO3", 56, &TFaturaSatirRec::ISKONTO3),
      f64("ISKONTO4", 64, &TFaturaSatirRec::ISKONTO4),
      f64("FIYATI", 72, &TFaturaSatirRec::FIYATI),
      i32("DOVIZID", 80, &TFaturaSatirRec::DOVIZID),
      f64("KUR", 88, &TFaturaSatirRec::KUR),
      f64("ISKONTOTOPLAMI", 96, &TFaturaSatirRec::ISKONTOTOPLAMI),
      i32("SIRANO", 104, &TFaturaSatirRec::SIRANO),
      text255("SERINO", 108, &TFaturaSatirRec::SERINO),
      text255("KOD1", 620, &TFaturaSatirRec::KOD1),
      text255("KOD2", 1132, &TFaturaSatirRec::KOD2),
      text255("KOD3", 1644, &TFaturaSatirRec::KOD3),
      text255("KOD4", 2156, &TFaturaSatirRec::KOD4),
      text255("KOD5", 2668, &TFaturaSatirRec::KOD5),
      i32("DEPOID", 3180, &TFaturaSatirRec::DEPOID),
      i32("PERSONEL", 3184, &TFaturaSatirRec::PERSONEL),
      text255("ACIKLAMA", 3188, &TFaturaSatirRec::ACIKLAMA),
      text64("BIRIMADI", 3700, &TFaturaSatirRec::BIRIMADI),
  };
};
static_assert(recordSize<TFaturaSatirRec> == 3832);

// Header of a warehouse document (transfer, goods received, stock movement); its first 3672
// bytes are laid out as in TFaturaBaslikRec.
struct TDepoBaslikRec {
  std::int32_t CARIID = 0;      // customer card number
  double TUTARI = 0;            // document total
  std::string BELGENO;          // document number
  std::string ACIKLAMA;         // description
  double TARIH = 0;             // document date (wire date)
  std::int32_t ISKONTOTIP = 0;  // discount kind
  double ALTISKONTO1Y = 0;      // document discount 1 in percent
  double ALTISKONTO2Y = 0;      // document discount 2 in percent
  double ALTISKONTO1 = 0;       // document discount 1 amount
  double ALTISKONTO2 = 0;       // document discount 2 amount
  double SATIRISKONTOSU = 0;    // sum of line discounts
  std::string OZELKOD1;         // special code 1
  std::string OZELKOD2;         // special code 2
  std::string OZELKOD3;         // special code 3
  std::string OZELKOD4;         // special code 4
  std::string OZELKOD5;         // special code 5
  std::int32_t DOVIZID = 0;     // currency
  double KUR = 0;               // exchange rate
  std::int32_t DEPOID = 0;      // source warehouse
  std::int32_t GIRDEPOID = 0;   // target warehouse
  std::int32_t PERSONELID = 0;  // staff member
  double CARIDOVIZTUTARI = 0;   // total in the customer's currency
  double KDV = 0;               // VAT total
  std::int32_t AY = 0;          // month
  std::int32_t YIL = 0;         // year
  std::int32_t DELETED = 0;     // 1 = deleted
  double KAYITTARIHI = 0;       // record date (wire date)
  std::int32_t KARTNO = 0;      // terminal document number
  double VADE = 0;              // due date (wire date)
  double MASRAF = 0;            // expenses
  std::int32_t KAPANDI = 0;     // closed flag
  std::int32_t ENTEGRE = 0;     // terminal posted flag
  std::string NOTLAR;           // notes

  friend bool operator==(const TDepoBaslikRec&, const TDepoBaslikRec&) = default;
};

template <>
struct RecordLayout<TDepoBaslikRec> {
  static constexpr Field<TDepoBaslikRec> fields[] = {
      i32("CARIID", 0, &TDepoBaslikRec::CARIID),
      f64("TUTARI", 8, &TDepoBaslikRec::TUTARI),
      text255("BELGENO", 16, &TDepoBaslikRec::BELGENO),
      text255("ACIKLAMA", 528, &TDepoBaslikRec::ACIKLAMA),
      date("TARIH", 1040, &TDepoBaslikRec::TARIH),
      i32("ISKONTOTIP", 1048, &TDepoBaslikRec::ISKONTOTIP),
      f64("ALTISKONTO1Y", 1056, &TDepoBaslikRec::ALTISKONTO1Y),
      f64("ALTISKONTO2Y", 1064, &TDepoBaslikRec::ALTISKONTO2Y),
      f64("ALTISKONTO1", 1072, &TDepoBaslikRec::ALTISKONTO1),
      f64("ALTISKONTO2", 1080, &TDepoBaslikRec::ALTISKONTO2),
      f64("SATIRISKONTOSU", 1088, &TDepoBaslikRec::SATIRISKONTOSU),
      text255("OZELKOD1", 1096, &TDepoBaslikRec::OZELKOD1),
      text255("OZELKOD2", 1608, &TDepoBaslikRec::OZELKOD2),
      text255("OZELKOD3", 2120, &TDepoBaslikRec::OZELKOD3),
      text255("OZELKOD4", 2632, &TDepoBaslikRec::OZELKOD4),
      text255("OZELKOD5", 3144, &TDepoBaslikRec::OZELKOD5),
      i32("DOVIZID", 3656, &TDepoBaslikRec::DOVIZID),
      f64("KUR", 3664, &TDepoBaslikRec::KUR),
      i32("DEPOID", 3672, &TDepoBaslikRec::DEPOID),
      i32("GIRDEPOID", 3676, &TDepoBaslikRec::GIRDEPOID),
      i32("PERSONELID", 3680, &TDepoBaslikRec::PERSONELID),
      f64("CARIDOVIZTUTARI", 3688, &TDepoBaslikRec::CARIDOVIZTUTARI),
      f64("KDV", 3696, &TDepoBaslikRec::KDV),
      i32("AY", 3704, &TDepoBaslikRec::AY),
      i32("YIL", 3708, &TDepoBaslikRec::YIL),
      i32("DELETED", 3712, &TDepoBaslikRec::DELETED),
      date("KAYITTARIHI", 3720, &TDepoBaslikRec::KAYITTARIHI),
      i32("KARTNO", 3728, &TDepoBaslikRec::KARTNO),
      date("VADE", 3736, &TDepoBaslikRec::VADE),
      f64("MASRAF", 3744, &TDepoBaslikRec::MASRAF),
      i32("KAPANDI", 3752, &TDepoBaslikRec::KAPANDI),
      i32("ENTEGRE", 3756, &TDepoBaslikRec::ENTEGRE),
      text255("NOTLAR", 3760, &TDepoBaslikRec::NOTLAR),
  };
};
static_assert(recordSize<TDepoBaslikRec> == 4272);

// One line of a warehouse document; its first 620 bytes are laid out as TFaturaSatirRec.
struct TDepoSatirRec {
  std::int32_t FATURAID = 0;  // terminal document number of the header
  std::int32_t STOKID = 0;    // stock card number
  std::int32_t BIRIMID = 0;   // unit card number
  double MIKTARI = 0;         // quantity
  std::int32_t KDV = 0;       // VAT rate in percent
  double KDVTUTARI = 0;       // VAT amount
  double ISKONTO1 = 0;        // line discount 1
  double ISKONTO2 = 0;        // line discount 2
  double ISKONTO3 = 0;        // line discount 3
  double ISKONTO4 = 0;        // line discount 4
  double FIYATI = 0;          // unit price
  std::int32_t DOVIZID = 0;   // currency
  double KUR = 0;             // exchange rate
  double ISKONTOTOPLAMI = 0;  // discount total of the line
  std::int32_t SIRANO = 0;    // line number
  std::string SERINO;         // serial number
  double TESLIMALINAN = 0;    // quantity received
  std::string BIRIMADI;       // unit name

  friend bool operator==(const TDepoSatirRec&, const TDepoSatirRec&) = default;
};

template <>
struct RecordLayout<TDepoSatirRec> {
  static constexpr Field<TDepoSatirRec> fields[] = {
      i32("FATURAID", 0, &TDepoSatirRec::FATURAID),
      i32("STOKID", 4, &TDepoSatirRec::STOKID),
      i32("BIRIMID", 8, &TDepoSatirRec::BIRIMID),
      f64("MIKTARI", 16, &TDepoSatirRec::MIKTARI),
      i32("KDV", 24, &TDepoSatirRec::KDV),
      f64("KDVTUTARI", 32, &TDepoSatirRec::KDVTUTARI),
      f64("ISKONTO1", 40, &TDepoSatirRec::ISKONTO1),
      f64("ISKONTO2", 48, &TDepoSatirRec::ISKONTO2),
      f64("ISKONTO3", 56, &TDepoSatirRec::ISKONTO3),
      f64("ISKONTO4", 64, &TDepoSatirRec::ISKONTO4),
      f64("FIYATI", 72, &TDepoSatirRec::FIYATI),
      i32("DOVIZID", 80, &TDepoSatirRec::DOVIZID),
      f64("KUR", 88, &TDepoSatirRec::KUR),
      f64("ISKONTOTOPLAMI", 96, &TDepoSatirRec::ISKONTOTOPLAMI),
      i32("SIRANO", 104, &TDepoSatirRec::SIRANO),
      text255("SERINO", 108, &TDepoSatirRec::SERINO),
      f64("TESLIMALINAN", 624, &TDepoSatirRec::TESLIMALINAN),
      reserved(632, 3080),
      text64("BIRIMADI", 3712, &TDepoSatirRec::BIRIMADI),
  };
};
static_assert(recordSize<TDepoSatirRec> == 3848);

// Header of a collection.
struct TCariGirisBaslikRec {
  std::int32_t HAREKETSAYISI = 0;  // number of TCariGirisSatirRec that follow
  std::string ACIKLAMA;            // description
  std::string BELGENO;             // document number
  double TARIH = 0;                // date (wire date)
  std::int32_t CARIID = 0;         // customer card number
  std::int32_t PERSONELID = 0;     // staff member
  std::int32_t DOVIZID = 0;        // currency
  double KUR = 0;                  // exchange rate
  double TUTARI = 0;               // total
  double CARIDOVIZTUTARI = 0;      // total in the customer's currency
  std::string OZELKOD1;            // special code 1
  std::string OZELKOD2;            // special code 2
  std::string OZELKOD3;            // special code 3
  std::string OZELKOD4;            // special code 4
  std::string OZELKOD5;            // special code 5
  double KAYITTARIHI = 0;          // record date (wire date)
  std::int32_t DELETED = 0;        // 1 = deleted
  std::int32_t YIL = 0;            // year
  std::int32_t AY = 0;             // month
  std::int32_t KARTNO = 0;         // terminal collection number
  std::int32_t KASA = 0;           // cash box
  std::string NOTLAR;              // notes

  friend bool operator==(const TCariGirisBaslikRec&, const TCariGirisBaslikRec&) = default;
};

template <>
struct RecordLayout<TCariGirisBaslikRec> {
  static constexpr Field<TCariGirisBaslikRec> fields[] = {
      i32("HAREKETSAYISI", 0, &TCariGirisBaslikRec::HAREKETSAYISI),
      text255("ACIKLAMA", 4, &TCariGirisBaslikRec::ACIKLAMA),
      text255("BELGENO", 516, &TCariGirisBaslikRec::BELGENO),
      date("TARIH", 1032, &TCariGirisBaslikRec::TARIH),
      i32("CARIID", 1040, &TCariGirisBaslikRec::CARIID),
      i32("PERSONELID", 1044, &TCariGirisBaslikRec::PERSONELID),
      i32("DOVIZID", 1048, &TCariGirisBaslikRec::DOVIZID),
      f64("KUR", 1056, &TCariGirisBaslikRec::KUR),
      f64("TUTARI", 1064, &TCariGirisBaslikRec::TUTARI),
      f64("CARIDOVIZTUTARI", 1072, &TCariGirisBaslikRec::CARIDOVIZTUTARI),
      text255("OZELKOD1", 1080, &TCariGirisBaslikRec::OZELKOD1),
      text255("OZELKOD2", 1592, &TCariGirisBaslikRec::OZELKOD2),
      text255("OZELKOD3", 2104, &TCariGirisBaslikRec::OZELKOD3),
      text255("OZELKOD4", 2616, &TCariGirisBaslikRec::OZELKOD4),
      text255("OZELKOD5", 3128, &TCariGirisBaslikRec::OZELKOD5),
      date("KAYITTARIHI", 3640, &TCariGirisBaslikRec::KAYITTARIHI),
      i32("DELETED", 3648, &TCariGirisBaslikRec::DELETED),
      i32("YIL", 3652, &TCariGirisBaslikRec::YIL),
      i32("AY", 3656, &TCariGirisBaslikRec::AY),
      i32("KARTNO", 3660, &TCariGirisBaslikRec::KARTNO),
      i32("KASA", 3664, &TCariGirisBaslikRec::KASA),
      text255("NOTLAR", 3668, &TCariGirisBaslikRec::NOTLAR),
  };
};
static_assert(recordSize<TCariGirisBaslikRec> == 4184);

// One line of a collection; ISLEM says which detail record belongs to it (0 cash, 1 cheque, 2
// promissory note, 3 card).
struct TCariGirisSatirRec {
  std::int32_t BASLIKID = 0;  // terminal collection number of the header
  std::string PORTFOYNO;      // portfolio number
  std::string ACIKLAMA;       // description
  double VADE = 0;            // due date (wire date)
  double TUTAR = 0;           // amount
  std::int32_t DOVIZID = 0;   // currency
  double KUR = 0;             // exchange rate
  std::int32_t SIRANO = 0;    // line number
  std::int32_t STATUS = 0;
  std::int32_t ISLEM = 0;  // line kind: 0 cash, 1 cheque, 2 promissory note, 3 card; others defined
                           // by the ERP adapter

  friend bool operator==(const TCariGirisSatirRec&, const TCariGirisSatirRec&) = default;
};

template <>
struct RecordLayout<TCariGirisSatirRec> {
  static constexpr Field<TCariGirisSatirRec> fields[] = {
      i32("BASLIKID", 0, &TCariGirisSatirRec::BASLIKID),
      text255("PORTFOYNO", 4, &TCariGirisSatirRec::PORTFOYNO),
      text255("ACIKLAMA", 516, &TCariGirisSatirRec::ACIKLAMA),
      date("VADE", 1032, &TCariGirisSatirRec::VADE),
      f64("TUTAR", 1040, &TCariGirisSatirRec::TUTAR),
      i32("DOVIZID", 1048, &TCariGirisSatirRec::DOVIZID),
      f64("KUR", 1056, &TCariGirisSatirRec::KUR),
      i32("SIRANO", 1064, &TCariGirisSatirRec::SIRANO),
      i32("STATUS", 1068, &TCariGirisSatirRec::STATUS),
      i32("ISLEM", 1072, &TCariGirisSatirRec::ISLEM),
  };
};
static_assert(recordSize<TCariGirisSatirRec> == 1080);

// A cheque taken in a collection.
struct TCekRec {
  std::int32_t BASLIKID = 0;  // terminal collection number
  std::string BANKA;          // bank
  std::string SUBE;           // branch
  std::string HESAPNO;        // account number
  std::string BELGENO;        // cheque number
  std::string PORTFOYNO;      // portfolio number
  std::string KESIDEYERI;     // place of issue
  std::string KESIDEEDEN;     // drawer
  double TUTARI = 0;          // amount
  double VADE = 0;            // due date (wire date)
  double KESIDETARIHI = 0;    // date of issue (wire date)
  double KUR = 0;             // exchange rate
  std::int32_t DOVIZID = 0;   // currency
  std::int32_t STATUS = 0;
  double KAYITTARIHI = 0;    // record date (wire date)
  std::int32_t SIRANO = 0;   // line number
  double ODENEN = 0;         // amount paid
  std::int32_t BANKAID = 0;  // bank number
  std::string CIROEDEN;      // endorser

  friend bool operator==(const TCekRec&, const TCekRec&) = default;
};

template <>
struct RecordLayout<TCekRec> {
  static constexpr Field<TCekRec> fields[] = {
      i32("BASLIKID", 0, &TCekRec::BASLIKID),
      text255("BANKA", 4, &TCekRec::BANKA),
      text255("SUBE", 516, &TCekRec::SUBE),
      text255("HESAPNO", 1028, &TCekRec::HESAPNO),
      text255("BELGENO", 1540, &TCekRec::BELGENO),
      text255("PORTFOYNO", 2052, &TCekRec::PORTFOYNO),
      text255("KESIDEYERI", 2564, &TCekRec::KESIDEYERI),
      text255("KESIDEEDEN", 3076, &TCekRec::KESIDEEDEN),
      f64("TUTARI", 3592, &TCekRec::TUTARI),
      date("VADE", 3600, &TCekRec::VADE),
      date("KESIDETARIHI", 3608, &TCekRec::KESIDETARIHI),
      f64("KUR", 3616, &TCekRec::KUR),
      i32("DOVIZID", 3624, &TCekRec::DOVIZID),
      i32("STATUS", 3628, &TCekRec::STATUS),
      date("KAYITTARIHI", 3632, &TCekRec::KAYITTARIHI),
      i32("SIRANO", 3640, &TCekRec::SIRANO),
      f64("ODENEN", 3648, &TCekRec::ODENEN),
      i32("BANKAID", 3656, &TCekRec::BANKAID),
      text255("CIROEDEN", 3660, &TCekRec::CIROEDEN),
  };
};
static_assert(recordSize<TCekRec> == 4176);

// A promissory note taken in a collection.
struct TSenetRec {
  std::int32_t BASLIKID = 0;  // terminal collection number
  std::string KESIDEYERI;     // place of issue
  std::string KESIDEEDEN;     // drawer
  double KESIDETARIHI = 0;    // date of issue (wire date)
  std::string SEHIR;          // city
  std::string VERGIDAIRESI;   // tax office
  std::string VERGINOSU;      // tax number
  std::string BELGENO;        // note number
  std::string PORTFOYNO;      // portfolio number
  std::string ADRES1;         // address line 1
  std::string ADRES2;         // address line 2
  double TUTARI = 0;          // amount
  double VADE = 0;            // due date (wire date)
  double KUR = 0;             // exchange rate
  std::int32_t DOVIZID = 0;   // currency
  std::int32_t STATUS = 0;
  double KAYITTARIHI = 0;   // record date (wire date)
  std::int32_t SIRANO = 0;  // line number
  double ODENEN = 0;        // amount paid
  std::string TCKIMLIKNO;   // national ID number of the debtor
  std::string CIROEDEN;     // endorser

  friend bool operator==(const TSenetRec&, const TSenetRec&) = default;
};

template <>
struct RecordLayout<TSenetRec> {
  static constexpr Field<TSenetRec> fields[] = {
      i32("BASLIKID", 0, &TSenetRec::BASLIKID),
      text255("KESIDEYERI", 4, &TSenetRec::KESIDEYERI),
      text255("KESIDEEDEN", 516, &TSenetRec::KESIDEEDEN),
      date("KESIDETARIHI", 1032, &TSenetRec::KESIDETARIHI),
      text255("SEHIR", 1040, &TSenetRec::SEHIR),
      text255("VERGIDAIRESI", 1552, &TSenetRec::VERGIDAIRESI),
      text255("VERGINOSU", 2064, &TSenetRec::VERGINOSU),
      text255("BELGENO", 2576, &TSenetRec::BELGENO),
      text255("PORTFOYNO", 3088, &TSenetRec::PORTFOYNO),
      text255("ADRES1", 3600, &TSenetRec::ADRES1),
      text255("ADRES2", 4112, &TSenetRec::ADRES2),
      f64("TUTARI", 4624, &TSenetRec::TUTARI),
      date("VADE", 4632, &TSenetRec::VADE),
      f64("KUR", 4640, &TSenetRec::KUR),
      i32("DOVIZID", 4648, &TSenetRec::DOVIZID),
      i32("STATUS", 4652, &TSenetRec::STATUS),
      date("KAYITTARIHI", 4656, &TSenetRec::KAYITTARIHI),
      i32("SIRANO", 4664, &TSenetRec::SIRANO),
      f64("ODENEN", 4672, &TSenetRec::ODENEN),
      text255("TCKIMLIKNO", 4680, &TSenetRec::TCKIMLIKNO),
      text255("CIROEDEN", 5192, &TSenetRec::CIROEDEN),
  };
};
static_assert(recordSize<TSenetRec> == 5704);

// A card payment taken in a collection.
struct TKrediKartiRec {
  std::int32_t BASLIKID = 0;  // terminal collection number
  std::string PORTFOYNO;      // portfolio number
  std::int32_t BANKAID =
      0;  // bank card number; the terminal writes 0, 1 or more spares the look-up by name
  std::string BANKA;              // bank
  std::string KARTADI;            // card name
  std::string KARTNOSU;           // card number
  std::string BELGENO;            // slip number
  std::string ONAYKODU;           // approval code
  double SONKULLANMATARIHI = 0;   // expiry date (wire date)
  double ISLEMTARIHI = 0;         // transaction date (wire date)
  double TUTARI = 0;              // amount
  std::int32_t TAKSITSAYISI = 0;  // number of instalments
  std::int32_t STATUS = 0;
  double KAYITTARIHI = 0;   // record date (wire date)
  std::int32_t SIRANO = 0;  // line number

  friend bool operator==(const TKrediKartiRec&, const TKrediKartiRec&) = default;
};

template <>
struct RecordLayout<TKrediKartiRec> {
  static constexpr Field<TKrediKartiRec> fields[] = {
      i32("BASLIKID", 0, &TKrediKartiRec::BASLIKID),
      text255("PORTFOYNO", 4, &TKrediKartiRec::PORTFOYNO),
      i32("BANKAID", 516, &TKrediKartiRec::BANKAID),
      text255("BANKA", 520, &TKrediKartiRec::BANKA),
      text255("KARTADI", 1032, &TKrediKartiRec::KARTADI),
      text255("KARTNOSU", 1544, &TKrediKartiRec::KARTNOSU),
      text255("BELGENO", 2056, &TKrediKartiRec::BELGENO),
      text255("ONAYKODU", 2568, &TKrediKartiRec::ONAYKODU),
      date("SONKULLANMATARIHI", 3080, &TKrediKartiRec::SONKULLANMATARIHI),
      date("ISLEMTARIHI", 3088, &TKrediKartiRec::ISLEMTARIHI),
      f64("TUTARI", 3096, &TKrediKartiRec::TUTARI),
      i32("TAKSITSAYISI", 3104, &TKrediKartiRec::TAKSITSAYISI),
      i32("STATUS", 3108, &TKrediKartiRec::STATUS),
      date("KAYITTARIHI", 3112, &TKrediKartiRec::KAYITTARIHI),
      i32("SIRANO", 3120, &TKrediKartiRec::SIRANO),
  };
};
static_assert(recordSize<TKrediKartiRec> == 3128);

// A stock card with one unit created on the terminal (READYENISTOK).
struct TYeniStokRec {
  std::int32_t KDV = 0;     // VAT rate in percent
  double ALISFIYATI1 = 0;   // purchase price 1
  double SATISFIYATI1 = 0;  // sales price 1
  std::string STOKKODU;     // stock code
  std::string CINSI;        // stock name
  std::string BARKOD;       // barcode
  std::string BIRIMADI;     // unit name
  std::string GRUPADI;      // group name (stored in the ERP's ETKENMADDE column)
  std::string ALTGRUPADI;   // sub-group name (stored in the ERP's GRUPADI column)
  std::string KOD1;         // special code 1

  friend bool operator==(const TYeniStokRec&, const TYeniStokRec&) = default;
};

template <>
struct RecordLayout<TYeniStokRec> {
  static constexpr Field<TYeniStokRec> fields[] = {
      i32("KDV", 0, &TYeniStokRec::KDV),
      f64("ALISFIYATI1", 8, &TYeniStokRec::ALISFIYATI1),
      f64("SATISFIYATI1", 16, &TYeniStokRec::SATISFIYATI1),
      text64("STOKKODU", 24, &TYeniStokRec::STOKKODU),
      text64("CINSI", 154, &TYeniStokRec::CINSI),
      text64("BARKOD", 284, &TYeniStokRec::BARKOD),
      text64("BIRIMADI", 414, &TYeniStokRec::BIRIMADI),
      text64("GRUPADI", 544, &TYeniStokRec::GRUPADI),
      text64("ALTGRUPADI", 674, &TYeniStokRec::ALTGRUPADI),
      text64("KOD1", 804, &TYeniStokRec::KOD1),
  };
};
static_assert(recordSize<TYeniStokRec> == 936);

// One counted item (READSAYIM).
struct TSayimRec {
  std::int32_t BIRIMID = 0;  // unit card number
  std::string BARKOD;        // barcode
  double MIKTAR = 0;         // counted quantity

  friend bool operator==(const TSayimRec&, const TSayimRec&) = default;
};

template <>
struct RecordLayout<TSayimRec> {
  static constexpr Field<TSayimRec> fields[] = {
      i32("BIRIMID", 0, &TSayimRec::BIRIMID),
      text255("BARKOD", 4, &TSayimRec::BARKOD),
      f64("MIKTAR", 520, &TSayimRec::MIKTAR),
  };
};
static_assert(recordSize<TSayimRec> == 528);

// Header of a vehicle loading (READARACYUKLEME).
struct TAracYuklemeBaslikRec {
  std::string SOFOR;       // driver
  std::string PLAKA;       // vehicle plate
  std::string CEPTEL;      // mobile phone
  double CIKISTARIHI = 0;  // departure date and time (wire date)

  friend bool operator==(const TAracYuklemeBaslikRec&, const TAracYuklemeBaslikRec&) = default;
};

template <>
struct RecordLayout<TAracYuklemeBaslikRec> {
  static constexpr Field<TAracYuklemeBaslikRec> fields[] = {
      text255("SOFOR", 0, &TAracYuklemeBaslikRec::SOFOR),
      text255("PLAKA", 512, &TAracYuklemeBaslikRec::PLAKA),
      text64("CEPTEL", 1024, &TAracYuklemeBaslikRec::CEPTEL),
      date("CIKISTARIHI", 1160, &TAracYuklemeBaslikRec::CIKISTARIHI),
  };
};
static_assert(recordSize<TAracYuklemeBaslikRec> == 1168);

// One invoice line loaded on the vehicle.
struct TAracYuklemeSatirRec {
  std::int32_t EXTERNALID = 0;  // ERP invoice line (TAracFaturaSatirRec.DETAYID)
  double MIKTAR = 0;            // quantity loaded

  friend bool operator==(const TAracYuklemeSatirRec&, const TAracYuklemeSatirRec&) = default;
};

template <>
struct RecordLayout<TAracYuklemeSatirRec> {
  static constexpr Field<TAracYuklemeSatirRec> fields[] = {
      i32("EXTERNALID", 0, &TAracYuklemeSatirRec::EXTERNALID),
      f64("MIKTAR", 8, &TAracYuklemeSatirRec::MIKTAR),
  };
};
static_assert(recordSize<TAracYuklemeSatirRec> == 16);

// A serial number, barcode or invoice code (DELETEETIKETSERINO, SAVEFATURASERINO).
struct TSeriNoRec {
  std::string text;  // serial number, barcode or invoice code

  friend bool operator==(const TSeriNoRec&, const TSeriNoRec&) = default;
};

template <>
struct RecordLayout<TSeriNoRec> {
  static constexpr Field<TSeriNoRec> fields[] = {
      text64("text", 0, &TSeriNoRec::text),
  };
};
static_assert(recordSize<TSeriNoRec> == 130);

}  // namespace zt::wire

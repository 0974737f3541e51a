#pragma once
// Records the server sends down from the ERP: master data, account statements, invoices to load.
#include <cstdint>
#include <string>

#include "common/record_layout.h"

namespace zt::wire {

// The server's local date and time (GETDATETIME).
struct TSaatRec {
  std::uint16_t day = 0;    // day of month 1-31
  std::uint16_t month = 0;  // month 1-12
  std::uint16_t year = 0;   // year, four digits
  std::uint16_t hour = 0;   // hour 0-23
  std::uint16_t minute = 0;
  std::uint16_t second = 0;

  friend bool operator==(const TSaatRec&, const TSaatRec&) = default;
};

template <>
struct RecordLayout<TSaatRec> {
  static constexpr Field<TSaatRec> fields[] = {
      u16("day", 0, &TSaatRec::day),       u16("month", 2, &TSaatRec::month),
      u16("year", 4, &TSaatRec::year),     u16("hour", 6, &TSaatRec::hour),
      u16("minute", 8, &TSaatRec::minute), u16("second", 10, &TSaatRec::second),
  };
};
static_assert(recordSize<TSaatRec> == 12);

// A flag code: the number a weighing-scale barcode starts with (GETBAYRAKKODLARI).
struct TBayrakKodRec {
  std::int32_t KOD = 0;  // flag code (the number a barcode starts with)
  std::string BIRIMADI;  // unit name that the code stands for

  friend bool operator==(const TBayrakKodRec&, const TBayrakKodRec&) = default;
};

template <>
struct RecordLayout<TBayrakKodRec> {
  static constexpr Field<TBayrakKodRec> fields[] = {
      i32("KOD", 0, &TBayrakKodRec::KOD),
      text255("BIRIMADI", 4, &TBayrakKodRec::BIRIMADI),
  };
};
static_assert(recordSize<TBayrakKodRec> == 516);

// One selling unit of a stock card with its barcode and prices (GETBIRIM, paged by EXTERNALDBIND).
struct TBirimRec {
  std::int32_t STOKID = 0;          // stock card number (TStokRec.KARTNO) of the unit
  double KAYITTARIHI = 0;           // record date (wire date)
  std::string BARKOD;               // barcode
  std::string BIRIMADI;             // unit name
  double SATISFIYATI1 = 0;          // sales price 1
  double SATISFIYATI2 = 0;          // sales price 2
  double SATISFIYATI3 = 0;          // sales price 3
  double SATISFIYATI4 = 0;          // sales price 4
  std::int32_t SATISFIYATIPB1 = 0;  // currency of sales price 1
  std::int32_t SATISFIYATIPB2 = 0;  // currency of sales price 2
  std::int32_t SATISFIYATIPB3 = 0;  // currency of sales price 3
  std::int32_t SATISFIYATIPB4 = 0;  // currency of sales price 4
  double ALISFIYATI1 = 0;           // purchase price 1
  double ALISFIYATI2 = 0;           // purchase price 2
  double ALISFIYATI3 = 0;           // purchase price 3
  double ALISFIYATI4 = 0;           // purchase price 4
  std::int32_t ALISFIYATIPB1 = 0;   // currency of purchase price 1
  std::int32_t ALISFIYATIPB2 = 0;   // currency of purchase price 2
  std::int32_t ALISFIYATIPB3 = 0;   // currency of purchase price 3
  std::int32_t ALISFIYATIPB4 = 0;   // currency of purchase price 4
  double CARPAN = 0;                // factor of this unit relative to the main unit
  std::int32_t KARTNO = 0;          // unit card number (key of the unit on the terminal)
  double EN = 0;                    // width
  double BOY = 0;                   // length
  double YUKSEKLIK = 0;             // height
  std::int32_t PLUNO = 0;           // scale PLU number
  double MINUMUMFIYAT = 0;          // lowest allowed price
  std::int32_t MINUMUMFIYATPB = 0;  // its currency
  double MAXIMUMFIYAT = 0;          // highest allowed price
  std::int32_t MAXIMUMFIYATPB = 0;  // its currency
  std::int32_t EXTERNALDBIND =
      0;  // the unit's own number in the ERP database (paging key of GETBIRIM)

  friend bool operator==(const TBirimRec&, const TBirimRec&) = default;
};

template <>
struct RecordLayout<TBirimRec> {
  static constexpr Field<TBirimRec> fields[] = {
      i32("STOKID", 0, &TBirimRec::STOKID),
      date("KAYITTARIHI", 8, &TBirimRec::KAYITTARIHI),
      text64("BARKOD", 16, &TBirimRec::BARKOD),
      text64("BIRIMADI", 146, &TBirimRec::BIRIMADI),
      f64("SATISFIYATI1", 280, &TBirimRec::SATISFIYATI1),
      f64("SATISFIYATI2", 288, &TBirimRec::SATISFIYATI2),
      f64("SATISFIYATI3", 296, &TBirimRec::SATISFIYATI3),
      f64("SATISFIYATI4", 304, &TBirimRec::SATISFIYATI4),
      i32("SATISFIYATIPB1", 312, &TBirimRec::SATISFIYATIPB1),
      i32("SATISFIYATIPB2", 316, &TBirimRec::SATISFIYATIPB2),
      i32("SATISFIYATIPB3", 320, &TBirimRec::SATISFIYATIPB3),
      i32("SATISFIYATIPB4", 324, &TBirimRec::SATISFIYATIPB4),
      f64("ALISFIYATI1", 328, &TBirimRec::ALISFIYATI1),
      f64("ALISFIYATI2", 336, &TBirimRec::ALISFIYATI2),
      f64("ALISFIYATI3", 344, &TBirimRec::ALISFIYATI3),
      f64("ALISFIYATI4", 352, &TBirimRec::ALISFIYATI4),
      i32("ALISFIYATIPB1", 360, &TBirimRec::ALISFIYATIPB1),
      i32("ALISFIYATIPB2", 364, &TBirimRec::ALISFIYATIPB2),
      i32("ALISFIYATIPB3", 368, &TBirimRec::ALISFIYATIPB3),
      i32("ALISFIYATIPB4", 372, &TBirimRec::ALISFIYATIPB4),
      f64("CARPAN", 376, &TBirimRec::CARPAN),
      i32("KARTNO", 384, &TBirimRec::KARTNO),
      f64("EN", 392, &TBirimRec::EN),
      f64("BOY", 400, &TBirimRec::BOY),
      f64("YUKSEKLIK", 408, &TBirimRec::YUKSEKLIK),
      i32("PLUNO", 416, &TBirimRec::PLUNO),
      f64("MINUMUMFIYAT", 424, &TBirimRec::MINUMUMFIYAT),
      i32("MINUMUMFIYATPB", 432, &TBirimRec::MINUMUMFIYATPB),
      f64("MAXIMUMFIYAT", 440, &TBirimRec::MAXIMUMFIYAT),
      i32("MAXIMUMFIYATPB", 448, &TBirimRec::MAXIMUMFIYATPB),
      i32("EXTERNALDBIND", 452, &TBirimRec::EXTERNALDBIND),
  };
};
static_assert(recordSize<TBirimRec> == 456);

// One customer or supplier account (GETCARI, paged by KARTNO).
struct TCariRec {
  std::string FIRMAKODU;                  // customer code
  std::string FIRMAADI;                   // customer name
  std::string FIRMAUNVANI;                // trade title
  std::string YETKILI;                    // contact person
  std::int32_t FIRMATIPI = 0;             // account type
  double KAYITTARIHI = 0;                 // record date (wire date)
  std::int32_t DELETED = 0;               // 1 = deleted
  double BAKIYE = 0;                      // balance
  std::string VERGIDAIRESI;               // tax office
  std::string VERGINO;                    // tax number
  std::string KOD1;                       // special code 1
  std::string KOD2;                       // special code 2
  std::string KOD3;                       // special code 3
  std::string KOD4;                       // special code 4
  std::string KOD5;                       // special code 5
  std::string ISTIHBARAT;                 // remarks
  std::string EMAIL;                      // e-mail
  std::string URL;                        // web address
  std::string TELEFON1;                   // phone 1
  std::string TELEFON2;                   // phone 2
  std::string TELEFON3;                   // phone 3
  std::string FAKS;                       // fax
  double RISKLIMITI = 0;                  // credit limit
  std::int32_t DOVIZID = 0;               // currency
  std::string SATISISKONTO;               // sales discount (text)
  double TLBAKIYE = 0;                    // balance in local currency
  std::string REFERANS;                   // reference
  std::string KEFIL;                      // guarantor
  std::string REFERANSTEL;                // reference phone
  std::string KEFILTEL;                   // guarantor phone
  double VADEFARKI = 0;                   // late-payment surcharge
  std::int32_t SATISYAPILMASIN = 0;       // 1 = do not sell
  std::int32_t KARTNO = 0;                // customer card number (key; paging key of GETCARI)
  std::int32_t OPSIYONGUN = 0;            // payment term in days
  std::int32_t USTTEMSILCI = 0;           // upper representative
  std::int32_t SORUMLU = 0;               // responsible person
  std::int32_t POZISYON = 0;              // position
  std::string BANKA;                      // bank
  std::string SUBE;                       // branch
  std::string SUBEKODU;                   // branch code
  std::string HESAPNO;                    // account number
  std::string IBANNO;                     // IBAN
  std::string SEHIR;                      // city
  std::string GRUPADI;                    // group name
  std::string ILCE;                       // district
  std::int32_t ANAHESAP = 0;              // main account
  std::string ISLEMUYARISI;               // warning shown on transactions
  std::string UYARIACIKLAMA;              // warning text
  std::string BARKOD;                     // barcode
  std::int32_t FIYATGRUBU = 0;            // price group (1-4)
  std::string ALISISKONTO;                // purchase discount (text)
  std::string INTERNETKULLANICIADI;       // web user name
  std::string INTERNETSIFRE;              // web password
  std::int32_t TAHSILATTAINDIRIMYAP = 0;  // 1 = discount on collection
  double TAHSILATINDIRIMORANI = 0;        // collection discount rate
  std::string ULKE;                       // country
  std::string POSTAKODU;                  // postal code
  std::string MUSTERINO;                  // customer number
  std::int32_t MUSTERISERINO = 0;         // customer serial number
  std::int32_t BAGKURLU = 0;              // social insurance flag
  std::int32_t SIGORTALI = 0;             // insured flag
  std::string BAGKURNO;                   // social insurance number
  std::string SIGORTANO;                  // insurance number
  std::int32_t KOY = 0;                   // village code
  std::string BABAADI;                    // father's name
  std::int32_t DOGUMYILI = 0;             // year of birth
  std::string SEVKADRES;                  // delivery address
  std::string SEVKPOSTAKODU;              // delivery postal code
  std::string SEVKILCE;                   // delivery district
  std::string SEVKSEHIR;                  // delivery city
  std::string SEVKULKE;                   // delivery country
  std::int32_t SORUMLUPERSONEL = 0;       // responsible staff member
  std::int32_t DEFKDV = 0;                // default VAT rate
  std::int32_t GONDERISEKLI = 0;          // shipping method
  double GONDERIBIRIMFIYATI = 0;          // shipping unit price
  std::int32_t INDIRIMPRIMDENDUS = 0;     // 1 = discount reduces commission
  std::int32_t INDIRIMGUN = 0;            // discount days
  std::string TCKIMLIKNO;                 // national ID number
  std::string ADRES;                      // address
  std::int32_t EFATURACARI = 0;           // 1 = e-invoice customer

  friend bool operator==(const TCariRec&, const TCariRec&) = default;
};

template <>
struct RecordLayout<TCariRec> {
  static constexpr Field<TCariRec> fields[] = {
      text64("FIRMAKODU", 0, &TCariRec::FIRMAKODU),
      text255("FIRMAADI", 130, &TCariRec::FIRMAADI),
      text255("FIRMAUNVANI", 642, &TCariRec::FIRMAUNVANI),
      text64("YETKILI", 1154, &TCariRec::YETKILI),
      i32("FIRMATIPI", 1284, &TCariRec::FIRMATIPI),
      date("KAYITTARIHI", 1288, &TCariRec::KAYITTARIHI),
      i32("DELETED", 1296, &TCariRec::DELETED),
      f64("BAKIYE", 1304, &TCariRec::BAKIYE),
      text64("VERGIDAIRESI", 1312, &TCariRec::VERGIDAIRESI),
      text64("VERGINO", 1442, &TCariRec::VERGINO),
      text64("KOD1", 1572, &TCariRec::KOD1),
      text64("KOD2", 1702, &TCariRec::KOD2),
      text64("KOD3", 1832, &TCariRec::KOD3),
      text64("KOD4", 1962, &TCariRec::KOD4),
      text64("KOD5", 2092, &TCariRec::KOD5),
      text255("ISTIHBARAT", 2222, &TCariRec::ISTIHBARAT),
      text64("EMAIL", 2734, &TCariRec::EMAIL),
      text64("URL", 2864, &TCariRec::URL),
      text64("TELEFON1", 2994, &TCariRec::TELEFON1),
      text64("TELEFON2", 3124, &TCariRec::TELEFON2),
      text64("TELEFON3", 3254, &TCariRec::TELEFON3),
      text64("FAKS", 3384, &TCariRec::FAKS),
      f64("RISKLIMITI", 3520, &TCariRec::RISKLIMITI),
      i32("DOVIZID", 3528, &TCariRec::DOVIZID),
      text64("SATISISKONTO", 3532, &TCariRec::SATISISKONTO),
      f64("TLBAKIYE", 3664, &TCariRec::TLBAKIYE),
      text64("REFERANS", 3672, &TCariRec::REFERANS),
      text64("KEFIL", 3802, &TCariRec::KEFIL),
      text64("REFERANSTEL", 3932, &TCariRec::REFERANSTEL),
      text64("KEFILTEL", 4062, &TCariRec::KEFILTEL),
      f64("VADEFARKI", 4192, &TCariRec::VADEFARKI),
      i32("SATISYAPILMASIN", 4200, &TCariRec::SATISYAPILMASIN),
      i32("KARTNO", 4204, &TCariRec::KARTNO),
      i32("OPSIYONGUN", 4208, &TCariRec::OPSIYONGUN),
      i32("USTTEMSILCI", 4212, &TCariRec::USTTEMSILCI),
      i32("SORUMLU", 4216, &TCariRec::SORUMLU),
      i32("POZISYON", 4220, &TCariRec::POZISYON),
      text64("BANKA", 4224, &TCariRec::BANKA),
      text64("SUBE", 4354, &TCariRec::SUBE),
      text64("SUBEKODU", 4484, &TCariRec::SUBEKODU),
      text64("HESAPNO", 4614, &TCariRec::HESAPNO),
      text64("IBANNO", 4744, &TCariRec::IBANNO),
      text64("SEHIR", 4874, &TCariRec::SEHIR),
      text64("GRUPADI", 5004, &TCariRec::GRUPADI),
      text64("ILCE", 5134, &TCariRec::ILCE),
      i32("ANAHESAP", 5264, &TCariRec::ANAHESAP),
      text64("ISLEMUYARISI", 5268, &TCariRec::ISLEMUYARISI),
      text64("UYARIACIKLAMA", 5398, &TCariRec::UYARIACIKLAMA),
      text64("BARKOD", 5528, &TCariRec::BARKOD),
      i32("FIYATGRUBU", 5660, &TCariRec::FIYATGRUBU),
      text64("ALISISKONTO", 5664, &TCariRec::ALISISKONTO),
      text64("INTERNETKULLANICIADI", 5794, &TCariRec::INTERNETKULLANICIADI),
      text64("INTERNETSIFRE", 5924, &TCariRec::INTERNETSIFRE),
      i32("TAHSILATTAINDIRIMYAP", 6056, &TCariRec::TAHSILATTAINDIRIMYAP),
      f64("TAHSILATINDIRIMORANI", 6064, &TCariRec::TAHSILATINDIRIMORANI),
      text64("ULKE", 6072, &TCariRec::ULKE),
      text64("POSTAKODU", 6202, &TCariRec::POSTAKODU),
      text64("MUSTERINO", 6332, &TCariRec::MUSTERINO),
      i32("MUSTERISERINO", 6464, &TCariRec::MUSTERISERINO),
      i32("BAGKURLU", 6468, &TCariRec::BAGKURLU),
      i32("SIGORTALI", 6472, &TCariRec::SIGORTALI),
      text64("BAGKURNO", 6476, &TCariRec::BAGKURNO),
      text64("SIGORTANO", 6606, &TCariRec::SIGORTANO),
      i32("KOY", 6736, &TCariRec::KOY),
      text64("BABAADI", 6740, &TCariRec::BABAADI),
      i32("DOGUMYILI", 6872, &TCariRec::DOGUMYILI),
      text64("SEVKADRES", 6876, &TCariRec::SEVKADRES),
      text64("SEVKPOSTAKODU", 7006, &TCariRec::SEVKPOSTAKODU),
      text64("SEVKILCE", 7136, &TCariRec::SEVKILCE),
      text64("SEVKSEHIR", 7266, &TCariRec::SEVKSEHIR),
      text64("SEVKULKE", 7396, &TCariRec::SEVKULKE),
      i32("SORUMLUPERSONEL", 7528, &TCariRec::SORUMLUPERSONEL),
      i32("DEFKDV", 7532, &TCariRec::DEFKDV),
      i32("GONDERISEKLI", 7536, &TCariRec::GONDERISEKLI),
      f64("GONDERIBIRIMFIYATI", 7544, &TCariRec::GONDERIBIRIMFIYATI),
      i32("INDIRIMPRIMDENDUS", 7552, &TCariRec::INDIRIMPRIMDENDUS),
      i32("INDIRIMGUN", 7556, &TCariRec::INDIRIMGUN),
      text64("TCKIMLIKNO", 7560, &TCariRec::TCKIMLIKNO),
      text64("ADRES", 7690, &TCariRec::ADRES),
      i32("EFATURACARI", 7820, &TCariRec::EFATURACARI),
  };
};
static_assert(recordSize<TCariRec> == 7824);

// One warehouse (GETDEPOLAR).
struct TDepoRec {
  std::string KOD;           // warehouse code
  std::string ACIKLAMA;      // warehouse name
  std::int32_t DELETED = 0;  // 1 = deleted
  double KAYITTARIHI = 0;    // record date (wire date)
  std::int32_t KARTNO = 0;   // warehouse number (key)

  friend bool operator==(const TDepoRec&, const TDepoRec&) = default;
};

template <>
struct RecordLayout<TDepoRec> {
  static constexpr Field<TDepoRec> fields[] = {
      text255("KOD", 0, &TDepoRec::KOD),        text255("ACIKLAMA", 512, &TDepoRec::ACIKLAMA),
      i32("DELETED", 1024, &TDepoRec::DELETED), date("KAYITTARIHI", 1032, &TDepoRec::KAYITTARIHI),
      i32("KARTNO", 1040, &TDepoRec::KARTNO),
  };
};
static_assert(recordSize<TDepoRec> == 1048);

// One staff member with the terminal login and settings kept in the ERP's staff table
// (GETPERSONEL).
struct TPersonelRec {
  std::string AD;                      // first name
  std::string SOYAD;                   // surname
  std::string ADRES;                   // address
  std::string TELEFON1;                // phone 1
  std::string TELEFON2;                // phone 2
  std::string SICILNO;                 // registry number
  std::string KIMLIKNO;                // ID number
  std::string UYRUGU;                  // nationality
  std::string KANGRUBU;                // blood group
  std::string MESLEGI;                 // profession
  std::string TAHSILI;                 // education
  std::string EHLIYETSINIFI;           // driving licence class
  std::string EHLIYETNO;               // driving licence number
  std::string BANKA;                   // bank
  std::string BANKASUBE;               // bank branch
  std::string BANKAHESAPNO;            // bank account number
  double ISEGIRISTARIHI = 0;           // date of joining (wire date)
  std::string GOREVI;                  // duty
  std::string SSKSICILNO;              // social security number
  std::string CINSIYET;                // sex
  std::string MEDENIHAL;               // marital status
  std::int32_t COCUKSAYISI = 0;        // number of children
  double ISTENCIKISTARIHI = 0;         // date of leaving (wire date)
  std::string CIKISNEDENI;             // reason for leaving
  std::string BABAADI;                 // father's name
  std::string ANAADI;                  // mother's name
  double DOGUMTARIHI = 0;              // date of birth (wire date)
  std::string DOGUMYERI;               // place of birth
  std::string NUFUSSERINO;             // ID card serial
  std::string NUFUSIL;                 // registry province
  std::string NUFUSILCE;               // registry district
  std::string NUFUSMAHKOY;             // registry quarter/village
  std::string NUFUSCILTNO;             // registry volume
  std::string NUFUSAILESIRANO;         // registry family number
  std::string NUFUSSIRANO;             // registry sequence number
  std::string DINI;                    // religion
  std::string VERYER;                  // ID card issued at
  double VERTARIH = 0;                 // ID card issued on (wire date)
  std::string EMAIL;                   // e-mail
  std::string WEB;                     // web address
  std::int32_t ASKERLIKYAPTI = 0;      // 1 = military service done
  std::string ILKSOYADI;               // maiden name
  std::string ONISUNVANI;              // previous employer
  std::string ONISADRESI;              // previous employer address
  std::string ONISTEL;                 // previous employer phone
  std::int32_t BOY = 0;                // height
  std::int32_t KILO = 0;               // weight
  double KAYITTARIHI = 0;              // record date (wire date)
  std::int32_t DELETED = 0;            // 1 = deleted
  std::int32_t AKTIF = 0;              // 1 = active
  std::string KOD1;                    // special code 1
  std::string KOD2;                    // special code 2
  std::string KOD3;                    // special code 3
  std::string KOD4;                    // special code 4
  std::string KOD5;                    // special code 5
  std::string DEPARTMAN;               // department
  std::int32_t KARTNO = 0;             // staff number (key)
  std::int32_t PERSONELTIP = 0;        // staff type
  std::int32_t DEPOKARTNO = 0;         // warehouse of the staff member
  std::int32_t FIATGRUBU = 0;          // price group
  std::int32_t SILME = 0;              // may delete
  std::int32_t PRINTER = 0;            // printer type
  std::int32_t TURKCEPRINTER = 0;      // printer prints Turkish characters
  std::int32_t BAUDRATE = 0;           // printer baud rate
  std::string TERMINALDIZINI;          // terminal folder
  std::int32_t ISKONTOYAPAR = 0;       // may give discounts
  std::int32_t FIATDEGISTIRIR = 0;     // may change prices
  std::int32_t EKSISATISYAPAR = 0;     // may sell below zero stock
  std::int32_t OPSIYONDEGISTIRIR = 0;  // may change payment terms
  std::int32_t ROOTAUY = 0;            // route setting (ERP column of this name)
  std::int32_t ROOTDISITAHSILAT = 0;   // may collect outside the route
  std::int32_t ROOTDISISIPARIS = 0;    // may take orders outside the route
  std::int32_t RAFKONTROL = 0;         // shelf check flag
  std::string COMPORT;                 // printer serial port
  std::string MUSTERISIRALAMA;         // customer sort order
  std::int32_t MUSTERIDOLDUR = 0;      // fill customer list
  std::int32_t STOKDOLDUR = 0;         // fill stock list
  std::int32_t ILKFATURANO = 0;        // first invoice number
  std::int32_t ILKIRSALIYENO = 0;      // first waybill number
  std::string UYARIACIKLAMA;           // warning text
  std::string ISLEMUYARISI;            // transaction warning
  double MAAS = 0;                     // salary
  std::int32_t MAASTIPI = 0;           // salary type
  std::string KULLANICIADI;            // terminal user name
  std::string PASSWORD;                // terminal password
  std::int32_t PRIMORANI = 0;          // commission rate
  std::int32_t KASAKARTNO = 0;         // cash box of the staff member
  std::int32_t IADEDEPOKARTNO = 0;     // warehouse for returns
  std::int32_t DEPO = 0;     // warehouse of the staff member (second column of the same meaning)
  std::int32_t ENTEGRE = 0;  // ERP column of this name
  double AILEGECIMINDIRIMI = 0;  // family tax allowance

  friend bool operator==(const TPersonelRec&, const TPersonelRec&) = default;
};

template <>
struct RecordLayout<TPersonelRec> {
  static constexpr Field<TPersonelRec> fields[] = {
      text255("AD", 0, &TPersonelRec::AD),
      text255("SOYAD", 512, &TPersonelRec::SOYAD),
      text255("ADRES", 1024, &TPersonelRec::ADRES),
      text255("TELEFON1", 1536, &TPersonelRec::TELEFON1),
      text255("TELEFON2", 2048, &TPersonelRec::TELEFON2),
      text255("SICILNO", 2560, &TPersonelRec::SICILNO),
      text255("KIMLIKNO", 3072, &TPersonelRec::KIMLIKNO),
      text255("UYRUGU", 3584, &TPersonelRec::UYRUGU),
      text255("KANGRUBU", 4096, &TPersonelRec::KANGRUBU),
      text255("MESLEGI", 4608, &TPersonelRec::MESLEGI),
      text255("TAHSILI", 5120, &TPersonelRec::TAHSILI),
      text255("EHLIYETSINIFI", 5632, &TPersonelRec::EHLIYETSINIFI),
      text255("EHLIYETNO", 6144, &TPersonelRec::EHLIYETNO),
      text255("BANKA", 6656, &TPersonelRec::BANKA),
      text255("BANKASUBE", 7168, &TPersonelRec::BANKASUBE),
      text255("BANKAHESAPNO", 7680, &TPersonelRec::BANKAHESAPNO),
      date("ISEGIRISTARIHI", 8192, &TPersonelRec::ISEGIRISTARIHI),
      text255("GOREVI", 8200, &TPersonelRec::GOREVI),
      text255("SSKSICILNO", 8712, &TPersonelRec::SSKSICILNO),
      text255("CINSIYET", 9224, &TPersonelRec::CINSIYET),
      text255("MEDENIHAL", 9736, &TPersonelRec::MEDENIHAL),
      i32("COCUKSAYISI", 10248, &TPersonelRec::COCUKSAYISI),
      date("ISTENCIKISTARIHI", 10256, &TPersonelRec::ISTENCIKISTARIHI),
      text255("CIKISNEDENI", 10264, &TPersonelRec::CIKISNEDENI),
      text255("BABAADI", 10776, &TPersonelRec::BABAADI),
      text255("ANAADI", 11288, &TPersonelRec::ANAADI),
      date("DOGUMTARIHI", 11800, &TPersonelRec::DOGUMTARIHI),
      text255("DOGUMYERI", 11808, &TPersonelRec::DOGUMYERI),
      text255("NUFUSSERINO", 12320, &TPersonelRec::NUFUSSERINO),
      text255("NUFUSIL", 12832, &TPersonelRec::NUFUSIL),
      text255("NUFUSILCE", 13344, &TPersonelRec::NUFUSILCE),
      text255("NUFUSMAHKOY", 13856, &TPersonelRec::NUFUSMAHKOY),
      text255("NUFUSCILTNO", 14368, &TPersonelRec::NUFUSCILTNO),
      text255("NUFUSAILESIRANO", 14880, &TPersonelRec::NUFUSAILESIRANO),
      text255("NUFUSSIRANO", 15392, &TPersonelRec::NUFUSSIRANO),
      text255("DINI", 15904, &TPersonelRec::DINI),
      text255("VERYER", 16416, &TPersonelRec::VERYER),
      date("VERTARIH", 16928, &TPersonelRec::VERTARIH),
      text255("EMAIL", 16936, &TPersonelRec::EMAIL),
      text255("WEB", 17448, &TPersonelRec::WEB),
      i32("ASKERLIKYAPTI", 17960, &TPersonelRec::ASKERLIKYAPTI),
      text255("ILKSOYADI", 17964, &TPersonelRec::ILKSOYADI),
      text255("ONISUNVANI", 18476, &TPersonelRec::ONISUNVANI),
      text255("ONISADRESI", 18988, &TPersonelRec::ONISADRESI),
      text255("ONISTEL", 19500, &TPersonelRec::ONISTEL),
      i32("BOY", 20012, &TPersonelRec::BOY),
      i32("KILO", 20016, &TPersonelRec::KILO),
      date("KAYITTARIHI", 20024, &TPersonelRec::KAYITTARIHI),
      i32("DELETED", 20032, &TPersonelRec::DELETED),
      i32("AKTIF", 20036, &TPersonelRec::AKTIF),
      text255("KOD1", 20040, &TPersonelRec::KOD1),
      text255("KOD2", 20552, &TPersonelRec::KOD2),
      text255("KOD3", 21064, &TPersonelRec::KOD3),
      text255("KOD4", 21576, &TPersonelRec::KOD4),
      text255("KOD5", 22088, &TPersonelRec::KOD5),
      text255("DEPARTMAN", 22600, &TPersonelRec::DEPARTMAN),
      i32("KARTNO", 23112, &TPersonelRec::KARTNO),
      i32("PERSONELTIP", 23116, &TPersonelRec::PERSONELTIP),
      i32("DEPOKARTNO", 23120, &TPersonelRec::DEPOKARTNO),
      i32("FIATGRUBU", 23124, &TPersonelRec::FIATGRUBU),
      i32("SILME", 23128, &TPersonelRec::SILME),
      i32("PRINTER", 23132, &TPersonelRec::PRINTER),
      i32("TURKCEPRINTER", 23136, &TPersonelRec::TURKCEPRINTER),
      i32("BAUDRATE", 23140, &TPersonelRec::BAUDRATE),
      text255("TERMINALDIZINI", 23144, &TPersonelRec::TERMINALDIZINI),
      i32("ISKONTOYAPAR", 23656, &TPersonelRec::ISKONTOYAPAR),
      i32("FIATDEGISTIRIR", 23660, &TPersonelRec::FIATDEGISTIRIR),
      i32("EKSISATISYAPAR", 23664, &TPersonelRec::EKSISATISYAPAR),
      i32("OPSIYONDEGISTIRIR", 23668, &TPersonelRec::OPSIYONDEGISTIRIR),
      i32("ROOTAUY", 23672, &TPersonelRec::ROOTAUY),
      i32("ROOTDISITAHSILAT", 23676, &TPersonelRec::ROOTDISITAHSILAT),
      i32("ROOTDISISIPARIS", 23680, &TPersonelRec::ROOTDISISIPARIS),
      i32("RAFKONTROL", 23684, &TPersonelRec::RAFKONTROL),
      text255("COMPORT", 23688, &TPersonelRec::COMPORT),
      text255("MUSTERISIRALAMA", 24200, &TPersonelRec::MUSTERISIRALAMA),
      i32("MUSTERIDOLDUR", 24712, &TPersonelRec::MUSTERIDOLDUR),
      i32("STOKDOLDUR", 24716, &TPersonelRec::STOKDOLDUR),
      i32("ILKFATURANO", 24720, &TPersonelRec::ILKFATURANO),
      i32("ILKIRSALIYENO", 24724, &TPersonelRec::ILKIRSALIYENO),
      text255("UYARIACIKLAMA", 24728, &TPersonelRec::UYARIACIKLAMA),
      text255("ISLEMUYARISI", 25240, &TPersonelRec::ISLEMUYARISI),
      f64("MAAS", 25752, &TPersonelRec::MAAS),
      i32("MAASTIPI", 25760, &TPersonelRec::MAASTIPI),
      text255("KULLANICIADI", 25764, &TPersonelRec::KULLANICIADI),
      text255("PASSWORD", 26276, &TPersonelRec::PASSWORD),
      i32("PRIMORANI", 26788, &TPersonelRec::PRIMORANI),
      i32("KASAKARTNO", 26792, &TPersonelRec::KASAKARTNO),
      i32("IADEDEPOKARTNO", 26796, &TPersonelRec::IADEDEPOKARTNO),
      i32("DEPO", 26800, &TPersonelRec::DEPO),
      i32("ENTEGRE", 26804, &TPersonelRec::ENTEGRE),
      f64("AILEGECIMINDIRIMI", 26808, &TPersonelRec::AILEGECIMINDIRIMI),
  };
};
static_assert(recordSize<TPersonelRec> == 26816);

// One stock card (GETSTOK, paged by KARTNO).
struct TStokRec {
  std::string CINSI;           // stock name
  std::string STOKKODU;        // stock code
  double ALTSEVIYE = 0;        // minimum stock level
  double USTSEVIYE = 0;        // maximum stock level
  double GIREN = 0;            // quantity in
  double CIKAN = 0;            // quantity out
  std::string ISTIHBARAT;      // remarks
  double KAYITTARIHI = 0;      // record date (wire date)
  std::int32_t DELETED = 0;    // 1 = deleted
  std::string KOD1;            // special code 1
  std::string KOD2;            // special code 2
  std::string KOD3;            // special code 3
  std::string KOD4;            // special code 4
  std::string KOD5;            // special code 5
  std::int32_t ANABIRIM = 0;   // main unit (TBirimRec.KARTNO)
  std::int32_t KDV = 0;        // VAT rate in percent
  std::int32_t KDVDAHIL = 0;   // 1 = prices include VAT
  std::int32_t STOKTIPI = 0;   // stock type
  std::int32_t KARTNO = 0;     // stock card number (key; paging key of GETSTOK)
  double SATF1DTARIH = 0;      // date sales price 1 last changed (wire date)
  double SATF2DTARIH = 0;      // date sales price 2 last changed (wire date)
  double SATF3DTARIH = 0;      // date sales price 3 last changed (wire date)
  double SATF4DTARIH = 0;      // date sales price 4 last changed (wire date)
  std::string ETKENMADDE;      // active ingredient (the terminal shows it as group name)
  std::int32_t TEDARIKCI = 0;  // supplier
  double MALIYET = 0;          // cost
  std::string GRUPADI;         // group name
  std::string ISLEMUYARISI;    // transaction warning
  std::string UYARIACIKLAMA;   // warning text
  double KARORANI = 0;         // profit margin
  std::int32_t IKRAM = 0;      // complimentary-goods flag

  friend bool operator==(const TStokRec&, const TStokRec&) = default;
};

template <>
struct RecordLayout<TStokRec> {
  static constexpr Field<TStokRec> fields[] = {
      text255("CINSI", 0, &TStokRec::CINSI),
      text64("STOKKODU", 512, &TStokRec::STOKKODU),
      f64("ALTSEVIYE", 648, &TStokRec::ALTSEVIYE),
      f64("USTSEVIYE", 656, &TStokRec::USTSEVIYE),
      f64("GIREN", 664, &TStokRec::GIREN),
      f64("CIKAN", 672, &TStokRec::CIKAN),
      text255("ISTIHBARAT", 680, &TStokRec::ISTIHBARAT),
      date("KAYITTARIHI", 1192, &TStokRec::KAYITTARIHI),
      i32("DELETED", 1200, &TStokRec::DELETED),
      text64("KOD1", 1204, &TStokRec::KOD1),
      text64("KOD2", 1334, &TStokRec::KOD2),
      text64("KOD3", 1464, &TStokRec::KOD3),
      text64("KOD4", 1594, &TStokRec::KOD4),
      text64("KOD5", 1724, &TStokRec::KOD5),
      i32("ANABIRIM", 1856, &TStokRec::ANABIRIM),
      i32("KDV", 1860, &TStokRec::KDV),
      i32("KDVDAHIL", 1864, &TStokRec::KDVDAHIL),
      i32("STOKTIPI", 1868, &TStokRec::STOKTIPI),
      i32("KARTNO", 1872, &TStokRec::KARTNO),
      date("SATF1DTARIH", 1880, &TStokRec::SATF1DTARIH),
      date("SATF2DTARIH", 1888, &TStokRec::SATF2DTARIH),
      date("SATF3DTARIH", 1896, &TStokRec::SATF3DTARIH),
      date("SATF4DTARIH", 1904, &TStokRec::SATF4DTARIH),
      text64("ETKENMADDE", 1912, &TStokRec::ETKENMADDE),
      i32("TEDARIKCI", 2044, &TStokRec::TEDARIKCI),
      f64("MALIYET", 2048, &TStokRec::MALIYET),
      text64("GRUPADI", 2056, &TStokRec::GRUPADI),
      text64("ISLEMUYARISI", 2186, &TStokRec::ISLEMUYARISI),
      text64("UYARIACIKLAMA", 2316, &TStokRec::UYARIACIKLAMA),
      f64("KARORANI", 2448, &TStokRec::KARORANI),
      i32("IKRAM", 2456, &TStokRec::IKRAM),
  };
};
static_assert(recordSize<TStokRec> == 2464);

// One user-defined stock movement type (GETSTOKHAREKETTANIM).
struct TStokHareketTanimRec {
  std::int32_t ID = 0;     // movement type number
  std::string ACIKLAMA;    // movement type name
  std::int32_t GIRIS = 0;  // 1 = goods in, otherwise goods out

  friend bool operator==(const TStokHareketTanimRec&, const TStokHareketTanimRec&) = default;
};

template <>
struct RecordLayout<TStokHareketTanimRec> {
  static constexpr Field<TStokHareketTanimRec> fields[] = {
      i32("ID", 0, &TStokHareketTanimRec::ID),
      text64("ACIKLAMA", 4, &TStokHareketTanimRec::ACIKLAMA),
      i32("GIRIS", 136, &TStokHareketTanimRec::GIRIS),
  };
};
static_assert(recordSize<TStokHareketTanimRec> == 140);

// One alternative barcode of a unit (GETMUADILKOD).
struct TMuadilKodRec {
  std::int32_t BIRIMKARTNO = 0;  // unit card number (TBirimRec.KARTNO)
  std::string BARKOD;            // alternative barcode

  friend bool operator==(const TMuadilKodRec&, const TMuadilKodRec&) = default;
};

template <>
struct RecordLayout<TMuadilKodRec> {
  static constexpr Field<TMuadilKodRec> fields[] = {
      i32("BIRIMKARTNO", 0, &TMuadilKodRec::BIRIMKARTNO),
      text64("BARKOD", 4, &TMuadilKodRec::BARKOD),
  };
};
static_assert(recordSize<TMuadilKodRec> == 136);

// The quantity of one stock card in one warehouse (GETDEPOENVANTER).
struct TEnvanterRec {
  std::int32_t DEPOID = 0;  // warehouse number
  std::int32_t STOKID = 0;  // stock card number
  double ENVANTER = 0;      // quantity on hand in that warehouse

  friend bool operator==(const TEnvanterRec&, const TEnvanterRec&) = default;
};

template <>
struct RecordLayout<TEnvanterRec> {
  static constexpr Field<TEnvanterRec> fields[] = {
      i32("DEPOID", 0, &TEnvanterRec::DEPOID),
      i32("STOKID", 4, &TEnvanterRec::STOKID),
      f64("ENVANTER", 8, &TEnvanterRec::ENVANTER),
  };
};
static_assert(recordSize<TEnvanterRec> == 16);

// One line of a customer's account statement (GETEKSTRE); BORC and ALACAK are single precision.
struct TEkstreRec {
  double TARIH = 0;            // transaction date (wire date)
  std::int32_t ISLEMTIPI = 0;  // transaction type
  std::int32_t KARTNO = 0;     // transaction number
  float BORC = 0;              // debit
  float ALACAK = 0;            // credit
  std::string ISLEM;           // transaction description

  friend bool operator==(const TEkstreRec&, const TEkstreRec&) = default;
};

template <>
struct RecordLayout<TEkstreRec> {
  static constexpr Field<TEkstreRec> fields[] = {
      date("TARIH", 0, &TEkstreRec::TARIH),   i32("ISLEMTIPI", 8, &TEkstreRec::ISLEMTIPI),
      i32("KARTNO", 12, &TEkstreRec::KARTNO), f32("BORC", 16, &TEkstreRec::BORC),
      f32("ALACAK", 20, &TEkstreRec::ALACAK), text255("ISLEM", 24, &TEkstreRec::ISLEM),
  };
};
static_assert(recordSize<TEkstreRec> == 536);

// Header of a sales invoice still to be loaded on a vehicle (GETFATURA).
struct TAracFaturaBaslikRec {
  std::int32_t BASLIKID = 0;  // invoice number in the ERP
  std::string FIRMAADI;       // customer name

  friend bool operator==(const TAracFaturaBaslikRec&, const TAracFaturaBaslikRec&) = default;
};

template <>
struct RecordLayout<TAracFaturaBaslikRec> {
  static constexpr Field<TAracFaturaBaslikRec> fields[] = {
      i32("BASLIKID", 0, &TAracFaturaBaslikRec::BASLIKID),
      text255("FIRMAADI", 4, &TAracFaturaBaslikRec::FIRMAADI),
  };
};
static_assert(recordSize<TAracFaturaBaslikRec> == 516);

// One line of a GETFATURA invoice with the quantity still to be loaded.
struct TAracFaturaSatirRec {
  std::int32_t DETAYID = 0;  // invoice line number in the ERP (EXTERNALID of the loading line)
  std::string STOKKODU;      // stock code
  std::string CINSI;         // stock name
  std::string BARKOD;        // barcode
  std::string BIRIMADI;      // unit name
  double MIKTAR = 0;         // quantity still to be loaded

  friend bool operator==(const TAracFaturaSatirRec&, const TAracFaturaSatirRec&) = default;
};

template <>
struct RecordLayout<TAracFaturaSatirRec> {
  static constexpr Field<TAracFaturaSatirRec> fields[] = {
      i32("DETAYID", 0, &TAracFaturaSatirRec::DETAYID),
      text255("STOKKODU", 4, &TAracFaturaSatirRec::STOKKODU),
      text255("CINSI", 516, &TAracFaturaSatirRec::CINSI),
      text64("BARKOD", 1028, &TAracFaturaSatirRec::BARKOD),
      text64("BIRIMADI", 1158, &TAracFaturaSatirRec::BIRIMADI),
      f64("MIKTAR", 1288, &TAracFaturaSatirRec::MIKTAR),
  };
};
static_assert(recordSize<TAracFaturaSatirRec> == 1296);

}  // namespace zt::wire

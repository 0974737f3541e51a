#pragma once
// Records the server sends down from its own store: regions, price protocols, permissions and
// hand-held printer designs.
#include <cstdint>
#include <string>

#include "common/record_layout.h"

namespace zt::wire {

// A sales region: the customers one staff member visits (GETBOLGELER).
struct TBolgeBaslikRec {
  std::int32_t ID = 0;        // region ID
  std::int32_t PERSONEL = 0;  // staff number the region belongs to

  friend bool operator==(const TBolgeBaslikRec&, const TBolgeBaslikRec&) = default;
};

template <>
struct RecordLayout<TBolgeBaslikRec> {
  static constexpr Field<TBolgeBaslikRec> fields[] = {
      i32("ID", 0, &TBolgeBaslikRec::ID),
      i32("PERSONEL", 4, &TBolgeBaslikRec::PERSONEL),
  };
};
static_assert(recordSize<TBolgeBaslikRec> == 8);

// One customer of a region.
struct TBolgeCariRec {
  std::int32_t CARIID = 0;  // customer card number

  friend bool operator==(const TBolgeCariRec&, const TBolgeCariRec&) = default;
};

template <>
struct RecordLayout<TBolgeCariRec> {
  static constexpr Field<TBolgeCariRec> fields[] = {
      i32("CARIID", 0, &TBolgeCariRec::CARIID),
      reserved(4, 4),
  };
};
static_assert(recordSize<TBolgeCariRec> == 8);

// Header of a price protocol (GETPROTOKOL); CARICOUNT customer conditions and then STOKCOUNT stock
// conditions follow it.
struct TProtokolBaslikRec {
  std::int32_t ID = 0;         // protocol ID
  double BASLAMA = 0;          // first day of validity (wire date)
  double BITIS = 0;            // last day of validity (wire date)
  std::int32_t CARICOUNT = 0;  // number of TProtokolCariRec that follow
  std::int32_t STOKCOUNT = 0;  // number of TProtokolStokRec that follow them
  std::int32_t KDVDAHIL = 0;   // 1 = protocol prices include VAT

  friend bool operator==(const TProtokolBaslikRec&, const TProtokolBaslikRec&) = default;
};

template <>
struct RecordLayout<TProtokolBaslikRec> {
  static constexpr Field<TProtokolBaslikRec> fields[] = {
      i32("ID", 0, &TProtokolBaslikRec::ID),
      reserved(4, 4),
      date("BASLAMA", 8, &TProtokolBaslikRec::BASLAMA),
      date("BITIS", 16, &TProtokolBaslikRec::BITIS),
      i32("CARICOUNT", 24, &TProtokolBaslikRec::CARICOUNT),
      i32("STOKCOUNT", 28, &TProtokolBaslikRec::STOKCOUNT),
      reserved(32, 4),
      i32("KDVDAHIL", 36, &TProtokolBaslikRec::KDVDAHIL),
  };
};
static_assert(recordSize<TProtokolBaslikRec> == 40);

// One customer condition of a price protocol.
struct TProtokolCariRec {
  std::int32_t OPERAND = 0;    // comparison code
  std::int32_t FIELDNAME = 0;  // customer field code
  std::string FLDVALUE;        // value compared with

  friend bool operator==(const TProtokolCariRec&, const TProtokolCariRec&) = default;
};

template <>
struct RecordLayout<TProtokolCariRec> {
  static constexpr Field<TProtokolCariRec> fields[] = {
      i32("OPERAND", 0, &TProtokolCariRec::OPERAND),
      i32("FIELDNAME", 4, &TProtokolCariRec::FIELDNAME),
      text255("FLDVALUE", 8, &TProtokolCariRec::FLDVALUE),
  };
};
static_assert(recordSize<TProtokolCariRec> == 520);

// One stock condition of a price protocol with its price and discounts.
struct TProtokolStokRec {
  std::int32_t OPERAND = 0;    // comparison code
  std::int32_t FIELDNAME = 0;  // stock field code
  std::int32_t FIYATTIP = 0;   // price kind
  std::string FLDVALUE;        // value compared with
  double FIYAT = 0;            // price or price group number
  double ISKONTO1 = 0;         // discount 1
  double ISKONTO2 = 0;         // discount 2
  double ISKONTO3 = 0;         // discount 3
  double ISKONTO4 = 0;         // discount 4

  friend bool operator==(const TProtokolStokRec&, const TProtokolStokRec&) = default;
};

template <>
struct RecordLayout<TProtokolStokRec> {
  static constexpr Field<TProtokolStokRec> fields[] = {
      i32("OPERAND", 0, &TProtokolStokRec::OPERAND),
      i32("FIELDNAME", 4, &TProtokolStokRec::FIELDNAME),
      i32("FIYATTIP", 8, &TProtokolStokRec::FIYATTIP),
      text255("FLDVALUE", 12, &TProtokolStokRec::FLDVALUE),
      f64("FIYAT", 528, &TProtokolStokRec::FIYAT),
      f64("ISKONTO1", 536, &TProtokolStokRec::ISKONTO1),
      f64("ISKONTO2", 544, &TProtokolStokRec::ISKONTO2),
      f64("ISKONTO3", 552, &TProtokolStokRec::ISKONTO3),
      f64("ISKONTO4", 560, &TProtokolStokRec::ISKONTO4),
  };
};
static_assert(recordSize<TProtokolStokRec> == 568);

// Permissions and defaults of one staff member on the terminal (GETYETKILER); the server leaves the
// last 12 bytes unset.
struct TYetkiRec {
  std::string YAZICIPORTU;      // printer port of the terminal
  std::int32_t DEPOID = 0;      // warehouse
  std::int32_t KASAID = 0;      // cash box
  std::int32_t PERSONELID = 0;  // staff number
  std::int32_t CARILISTELEME =
      0;  // initial search field of the customer selection on the terminal: 0 code, 1 name, 2 title
  std::int32_t TARIHDEGISTIR = 0;   // may change document dates
  std::int32_t FATURASIL = 0;       // may delete invoices
  std::int32_t TAHSILATSIL = 0;     // may delete collections
  std::int32_t KDVDAHILFIYAT = 0;   // prices include VAT
  std::int32_t SATIRBIRLESTIR = 0;  // merge equal lines
  std::int32_t EKSISATIS = 0;       // may sell below zero stock
  std::int32_t ISKONTOYAPAR = 0;    // may give discounts
  std::int32_t FIYATDEGISTIR = 0;   // may change prices

  friend bool operator==(const TYetkiRec&, const TYetkiRec&) = default;
};

template <>
struct RecordLayout<TYetkiRec> {
  static constexpr Field<TYetkiRec> fields[] = {
      text64("YAZICIPORTU", 0, &TYetkiRec::YAZICIPORTU),
      i32("DEPOID", 132, &TYetkiRec::DEPOID),
      i32("KASAID", 136, &TYetkiRec::KASAID),
      i32("PERSONELID", 140, &TYetkiRec::PERSONELID),
      i32("CARILISTELEME", 144, &TYetkiRec::CARILISTELEME),
      i32("TARIHDEGISTIR", 148, &TYetkiRec::TARIHDEGISTIR),
      i32("FATURASIL", 152, &TYetkiRec::FATURASIL),
      i32("TAHSILATSIL", 156, &TYetkiRec::TAHSILATSIL),
      i32("KDVDAHILFIYAT", 160, &TYetkiRec::KDVDAHILFIYAT),
      i32("SATIRBIRLESTIR", 164, &TYetkiRec::SATIRBIRLESTIR),
      i32("EKSISATIS", 168, &TYetkiRec::EKSISATIS),
      i32("ISKONTOYAPAR", 172, &TYetkiRec::ISKONTOYAPAR),
      i32("FIYATDEGISTIR", 176, &TYetkiRec::FIYATDEGISTIR),
      reserved(180, 12),
  };
};
static_assert(recordSize<TYetkiRec> == 192);

// One line of a hand-held printer design (GETDIZAYN).
struct TDizaynRec {
  std::int32_t PRNTYPE = 0;  // printer type
  std::int32_t ISLEM = 0;    // document kind
  std::string PRNDATA;       // one design line

  friend bool operator==(const TDizaynRec&, const TDizaynRec&) = default;
};

template <>
struct RecordLayout<TDizaynRec> {
  static constexpr Field<TDizaynRec> fields[] = {
      i32("PRNTYPE", 0, &TDizaynRec::PRNTYPE),
      i32("ISLEM", 4, &TDizaynRec::ISLEM),
      text255("PRNDATA", 8, &TDizaynRec::PRNDATA),
  };
};
static_assert(recordSize<TDizaynRec> == 520);

}  // namespace zt::wire

#pragma once
// TFaturaSatir: one line of a trade document.
#include <cstdint>
#include <string>

namespace zt::mobile::ops {

struct TFaturaSatir {
  std::string Cinsi;     // item name
  std::string BirimAdi;  // unit name
  std::int32_t Kdv = 0;  // VAT rate in percent
  std::int32_t StokKartNo = 0;
  std::int32_t BirimKartNo = 0;
  double KdvTutari = 0;  // set by the totals
  double Miktar = 0;     // quantity in the line's unit
  double Fiyat = 0;      // unit price without VAT
  double Iskonto1 = 0;   // line discount percentages, applied one after the other
  double Iskonto2 = 0;
  double Iskonto3 = 0;
  double Iskonto4 = 0;
  double IskontoToplami = 0;  // discount amount, set by the totals
};

}  // namespace zt::mobile::ops

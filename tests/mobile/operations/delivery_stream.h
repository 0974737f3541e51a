#pragma once
// GETFATURA streams for the vehicle loading tests: the customer's header, then the lines.
#include <cstdint>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/master_records.h"
#include "common/record_layout.h"

namespace zt::mobile::ops::test {

struct StreamLine {
  std::int32_t id;
  std::string barcode;
  std::string unit;
  std::string name;
  std::string stockCode;
  double quantity;
};

inline Bytes deliveryStream(const std::string& customer, const std::vector<StreamLine>& lines) {
  Bytes stream;
  wire::TAracFaturaBaslikRec header;
  header.BASLIKID = 77;
  header.FIRMAADI = customer;
  wire::appendRecord(stream, header);
  for (const StreamLine& l : lines) {
    wire::TAracFaturaSatirRec record;
    record.DETAYID = l.id;
    record.BARKOD = l.barcode;
    record.BIRIMADI = l.unit;
    record.CINSI = l.name;
    record.STOKKODU = l.stockCode;
    record.MIKTAR = l.quantity;
    wire::appendRecord(stream, record);
  }
  return stream;
}

// Two lines of 10 and 5 KG of one cheese (whose 5-character barcode weighed labels carry), and
// one line of 3 ADET of tea.
inline std::vector<StreamLine> cheeseAndTea() {
  return {{1, "12345", "KG", "Beyaz Peynir", "S3", 10},
          {2, "12345", "KG", "Beyaz Peynir", "S3", 5},
          {3, "8690000000011", "ADET", "Çay 1000 g", "S1", 3}};
}

}  // namespace zt::mobile::ops::test

#pragma once
// The ERP lists the administration screens show, read through the active adapter's list
// queries. Each function takes the server-wide adapter lock, copies every row into memory and
// releases the lock before it returns, so a screen left open never holds up a terminal.
// Failures (no adapter, an ERP error) throw std::runtime_error with the driver's message.
#include <string>
#include <vector>

#include "server/protocol/shared_adapter.h"

namespace zt::admin {

struct StaffMember {  // SelectPersonelSQL
  int cardNo = 0;     // KARTNO
  std::string name;   // ADSOYAD
};

struct CustomerChoice {  // SelectCariSQL
  int cardNo = 0;        // KARTNO
  std::string code;      // FIRMAKODU
  std::string name;      // FIRMAADI
  std::string kod[5];    // KOD1 - KOD5
};

struct CustomerCard {  // ReadCariSQL
  int cardNo = 0;
  std::string code;
  std::string name;
};

struct StockCard {   // SelectStokSQL(-1)
  int cardNo = 0;    // KARTNO
  std::string code;  // STOKKODU
  std::string name;  // CINSI
};

struct Warehouse {   // SelectDepoSQL
  int id = 0;        // IND
  std::string name;  // DEPOADI
  std::string code;  // DEPOKODU
};

struct CashBox {            // SelectKasaSQL
  int id = 0;               // IND
  std::string branchName;   // SUBEADI
  std::string name;         // KASAADI
  std::string description;  // ACIKLAMA
};

std::vector<StaffMember> readStaff(protocol::SharedAdapter& shared);
// Customers that are not in `excluded`, in the adapter's order.
std::vector<CustomerChoice> readCustomersExcept(protocol::SharedAdapter& shared,
                                                const std::vector<int>& excluded);
// The customers of `cardNumbers`. An empty list reads nothing and returns none: the adapter's
// query would return every customer for it.
std::vector<CustomerCard> readCustomerCards(protocol::SharedAdapter& shared,
                                            const std::vector<int>& cardNumbers);

// Every stock card, in the adapter's order.
std::vector<StockCard> readStockCards(protocol::SharedAdapter& shared);

std::vector<Warehouse> readWarehouses(protocol::SharedAdapter& shared);
std::vector<CashBox> readCashBoxes(protocol::SharedAdapter& shared);

}  // namespace zt::admin

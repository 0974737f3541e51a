/*
 * Copies ERP lists into plain structs. Each reader gives readAll two callbacks: one builds the
 * adapter's query text, the other copies one row's columns. readAll holds the shared adapter while
 * it builds the query, reads every row and commits. Customer readers pass their card numbers as
 * one joined comma list, built before the lock is taken.
 */
#include "server/admin/rules/erp_lists.h"

#include <functional>

#include "server/admin/rules/card_numbers.h"

namespace zt::admin {
namespace {

// ERP integer columns are narrowed to int, the width these structs use.
int intOf(const erp::ResultSet& rows, std::string_view column) {
  return static_cast<int>(rows.integer(column));
}

// Runs the adapter's query text under the lock and hands every row to `copy`. The query runs
// on the connection directly so that an error reaches the screen rather than a log.
void readAll(protocol::SharedAdapter& shared,
             const std::function<std::string(adapters::TztUniversalDataMod&)>& sqlOf,
             const std::function<void(const erp::ResultSet&)>& copy) {
  // `adapter` keeps the shared adapter in use until readAll returns, covering the query, the
  // reading and the commit.
  auto adapter = shared.use();
  auto& connection = adapter->conn();
  // The SQL text is asked of the locked adapter, so it always comes from the adapter being used.
  std::unique_ptr<erp::ResultSet> rows = connection.open(sqlOf(*adapter));
  while (rows->next()) copy(*rows);
  // Releases the result set before the transaction check below, so no result set is still open at
  // the commit.
  rows.reset();
  // Reading may have opened a transaction on some drivers; leave none behind for a command.
  if (connection.inTransaction()) connection.commit();
}

}  // namespace

std::vector<StaffMember> readStaff(protocol::SharedAdapter& shared) {
  std::vector<StaffMember> staff;
  readAll(
      shared, [](auto& adapter) { return adapter.SelectPersonelSQL(); },
      [&](const erp::ResultSet& rows) {
        staff.push_back({intOf(rows, "KARTNO"), rows.text("ADSOYAD")});
      });
  return staff;
}

std::vector<Warehouse> readWarehouses(protocol::SharedAdapter& shared) {
  std::vector<Warehouse> warehouses;
  readAll(
      shared, [](auto& adapter) { return adapter.SelectDepoSQL(); },
      [&](const erp::ResultSet& rows) {
        warehouses.push_back({intOf(rows, "IND"), rows.text("DEPOADI"), rows.text("DEPOKODU")});
      });
  return warehouses;
}

std::vector<StockCard> readStockCards(protocol::SharedAdapter& shared) {
  std::vector<StockCard> cards;
  readAll(
      shared, [](auto& adapter) { return adapter.SelectStokSQL(-1); },
      [&](const erp::ResultSet& rows) {
        cards.push_back({intOf(rows, "KARTNO"), rows.text("STOKKODU"), rows.text("CINSI")});
      });
  return cards;
}

std::vector<CashBox> readCashBoxes(protocol::SharedAdapter& shared) {
  std::vector<CashBox> boxes;
  readAll(
      shared, [](auto& adapter) { return adapter.SelectKasaSQL(); },
      [&](const erp::ResultSet& rows) {
        boxes.push_back({intOf(rows, "IND"), rows.text("SUBEADI"), rows.text("KASAADI"),
                         rows.text("ACIKLAMA")});
      });
  return boxes;
}

std::vector<CustomerChoice> readCustomersExcept(protocol::SharedAdapter& shared,
                                                const std::vector<int>& excluded) {
  // Joined before readAll, so the text is built outside the lock.
  const std::string eid = joinCardNumbers(excluded);
  std::vector<CustomerChoice> customers;
  readAll(
      shared, [&](auto& adapter) { return adapter.SelectCariSQL(eid); },
      [&](const erp::ResultSet& rows) {
        CustomerChoice customer;
        customer.cardNo = intOf(rows, "KARTNO");
        customer.code = rows.text("FIRMAKODU");
        customer.name = rows.text("FIRMAADI");
        // Columns KOD1 to KOD5 go into kod[0] to kod[4].
        for (int i = 0; i < 5; ++i) customer.kod[i] = rows.text("KOD" + std::to_string(i + 1));
        customers.push_back(std::move(customer));
      });
  return customers;
}

std::vector<CustomerCard> readCustomerCards(protocol::SharedAdapter& shared,
                                            const std::vector<int>& cardNumbers) {
  std::vector<CustomerCard> cards;
  // Returns before readAll, so an empty request takes no lock and runs no query.
  if (cardNumbers.empty()) return cards;
  const std::string eid = joinCardNumbers(cardNumbers);
  readAll(
      shared, [&](auto& adapter) { return adapter.ReadCariSQL(eid); },
      [&](const erp::ResultSet& rows) {
        cards.push_back({intOf(rows, "KARTNO"), rows.text("FIRMAKODU"), rows.text("FIRMAADI")});
      });
  return cards;
}

}  // namespace zt::admin

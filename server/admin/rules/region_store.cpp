/*
 * Reads regions and their customer rows, and changes them, through one store connection. addRegion
 * runs regionProblem against the regions read inside the same transaction. The batch add and batch
 * delete of customer rows each run in one transaction. Both report how many rows they really
 * changed, counted with sqlite3_changes after each statement.
 */
#include "server/admin/rules/region_store.h"

#include <sqlite3.h>

#include <stdexcept>

#include "server/admin/rules/store_transaction.h"
#include "server/admin/rules/weekdays.h"

namespace zt::admin {
namespace {

// FIRMAKODU and FIRMAADI hold up to 80 characters.
constexpr std::size_t kNameCharacters = 80;

// The first `count` characters of UTF-8 text (a character is a lead byte and its
// continuation bytes).
std::string firstCharacters(const std::string& text, std::size_t count) {
  // seen counts lead bytes, and the test compares its old value. It therefore fires on the lead
  // byte of character count+1 and cuts just before it. Example: count 2 and "ağb" (a, the two
  // bytes of ğ, b) returns "ağ". Text of count characters or fewer comes back whole.
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) != 0x80 && seen++ == count) return text.substr(0, i);
  }
  return text;
}

int changesOf(core::TsqliteDM& store) {
  return sqlite3_changes(store.handle());
}

}  // namespace

RegionStore::RegionStore(const std::filesystem::path& exeDir) {
  store_.ConnectToDB(core::TsqliteDM::storePath(exeDir, core::StoreFile::Main));
}

std::vector<Region> RegionStore::regions() {
  std::vector<Region> result;
  auto rows =
      store_.query("SELECT ID, PERSONEL, PERSONELADI, ACIKLAMA FROM TBLBOLGELER ORDER BY ID");
  while (rows.next()) {
    Region region;
    region.id = rows.integer("ID");
    if (!rows.isNull("PERSONEL")) region.staffCardNo = static_cast<int>(rows.integer("PERSONEL"));
    region.staffName = rows.text("PERSONELADI");
    region.description = rows.text("ACIKLAMA");
    result.push_back(std::move(region));
  }
  return result;
}

std::vector<RegionCustomer> RegionStore::customers(std::int64_t regionId,
                                                   std::optional<int> day) {
  std::vector<RegionCustomer> result;
  auto rows = store_.query(
      "SELECT ID, GUN, FIRMAKODU, FIRMAADI, CARIID FROM TBLBOLGELERDETAY "
      "WHERE (?1 IS NULL OR GUN = ?1) AND BOLGEID = ?2 ORDER BY ID");
  // A NULL ?1 makes the day test pass for every row, so customers of all days are listed.
  if (day) {
    rows.bind(1, *day);
  } else {
    rows.bindNull(1);
  }
  rows.bind(2, regionId);
  while (rows.next()) {
    RegionCustomer customer;
    customer.id = rows.integer("ID");
    customer.day = static_cast<int>(rows.integer("GUN"));
    customer.cardNo = static_cast<int>(rows.integer("CARIID"));
    customer.code = rows.text("FIRMAKODU");
    customer.name = rows.text("FIRMAADI");
    result.push_back(std::move(customer));
  }
  return result;
}

std::int64_t RegionStore::addRegion(const NewRegion& region) {
  // The check and the insert under one write lock, so two screens cannot both add one.
  StoreTransaction transaction(store_);
  // regions() reads under the transaction just opened, so the check sees every committed region.
  if (const auto problem = regionProblem(region, regions())) throw RegionRuleError(*problem);
  store_.query("INSERT INTO TBLBOLGELER (PERSONEL, PERSONELADI, ACIKLAMA) VALUES (?1, ?2, ?3)")
      .bind(1, *region.staffCardNo)
      .bind(2, std::string_view(region.staffName))
      .bind(3, std::string_view(region.description))
      .execute();
  const std::int64_t id = store_.lastInsertId();
  transaction.commit();
  return id;
}

void RegionStore::setDescription(std::int64_t regionId, const std::string& description) {
  // There is no check that the region exists, so an unknown ID changes nothing.
  store_.query("UPDATE TBLBOLGELER SET ACIKLAMA = ?1 WHERE ID = ?2")
      .bind(1, std::string_view(description))
      .bind(2, regionId)
      .execute();
}

void RegionStore::deleteRegion(std::int64_t regionId) {
  StoreTransaction transaction(store_);
  store_.query("DELETE FROM TBLBOLGELERDETAY WHERE BOLGEID = ?1").bind(1, regionId).execute();
  store_.query("DELETE FROM TBLBOLGELER WHERE ID = ?1").bind(1, regionId).execute();
  transaction.commit();
}

int RegionStore::addCustomers(std::int64_t regionId, int day,
                              const std::vector<CustomerCard>& cards) {
  // The day is checked before the empty-list shortcut, so a bad code throws even when there are no
  // cards.
  if (!isWeekdayCode(day))
    throw std::invalid_argument("no weekday has the code " + std::to_string(day));
  if (cards.empty()) return 0;
  StoreTransaction transaction(store_);
  {
    auto region = store_.query("SELECT 1 FROM TBLBOLGELER WHERE ID = ?1");
    region.bind(1, regionId);
    if (!region.next()) {
      throw RegionRuleError("Bölge bulunamadı; başka bir ekrandan silinmiş olabilir.");
    }
  }
  // NOT EXISTS skips a card that is already on that day in that region. It also skips a card
  // repeated within cards, because the earlier insert is visible inside the same transaction.
  auto insert = store_.query(
      "INSERT INTO TBLBOLGELERDETAY (GUN, BOLGEID, CARIID, FIRMAKODU, FIRMAADI) "
      "SELECT ?1, ?2, ?3, ?4, ?5 WHERE NOT EXISTS (SELECT 1 FROM TBLBOLGELERDETAY "
      "WHERE GUN = ?1 AND BOLGEID = ?2 AND CARIID = ?3)");
  int added = 0;
  for (const CustomerCard& card : cards) {
    // Code and name are cut to the columns' 80 characters rather than refused.
    const std::string code = firstCharacters(card.code, kNameCharacters);
    const std::string name = firstCharacters(card.name, kNameCharacters);
    // Reset before each new binding, so the one statement runs once per card.
    insert.reset();
    insert.bind(1, day)
        .bind(2, regionId)
        .bind(3, card.cardNo)
        .bind(4, std::string_view(code))
        .bind(5, std::string_view(name))
        .execute();
    // A skipped duplicate changes 0 rows, so only real inserts are counted.
    added += changesOf(store_);
  }
  transaction.commit();
  return added;
}

int RegionStore::deleteCustomers(const std::vector<std::int64_t>& rowIds) {
  if (rowIds.empty()) return 0;
  StoreTransaction transaction(store_);
  auto remove = store_.query("DELETE FROM TBLBOLGELERDETAY WHERE ID = ?1");
  int deleted = 0;
  for (const std::int64_t id : rowIds) {
    remove.reset();
    remove.bind(1, id).execute();
    // IDs already gone, or repeated in rowIds, add 0, so the count is the number of rows actually
    // deleted.
    deleted += changesOf(store_);
  }
  transaction.commit();
  return deleted;
}

}  // namespace zt::admin

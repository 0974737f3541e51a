/*
 * Reads TBLYETKILER rows into Permission values and writes single columns back. Every
 * single-column setter goes through setColumn, which runs one UPDATE by ID inside a
 * StoreTransaction. setColumn throws PermissionRuleError when no row changed, before commit() is
 * reached. setStaff runs its duplicate check and its update in one transaction. deleteRow runs
 * alone and does not report a missing row.
 */
#include "server/admin/rules/permission_store.h"

#include <sqlite3.h>

#include "server/admin/rules/store_transaction.h"

namespace zt::admin {
namespace {

constexpr const char* kRowGone = "Yetki kaydı bulunamadı; başka bir ekrandan silinmiş olabilir.";

void requireChanged(core::TsqliteDM& store) {
  // Called after an UPDATE by ID: zero changes means the row is gone, and the throw skips the
  // commit that follows.
  if (sqlite3_changes(store.handle()) == 0) throw PermissionRuleError(kRowGone);
}

int intOrZero(const core::StoreQuery& rows, std::string_view column) {
  // A NULL column reads as 0, the same value an unset warehouse, cash box or search field shows.
  return rows.isNull(column) ? 0 : static_cast<int>(rows.integer(column));
}

}  // namespace

PermissionStore::PermissionStore(const std::filesystem::path& exeDir) {
  store_.ConnectToDB(core::TsqliteDM::storePath(exeDir, core::StoreFile::Main));
}

std::vector<Permission> PermissionStore::permissions() {
  std::vector<Permission> result;
  auto rows = store_.query("SELECT * FROM TBLYETKILER ORDER BY ID");
  while (rows.next()) {
    Permission row;
    row.id = rows.integer("ID");
    // PERSONELID stays nullopt when NULL, unlike the other numbers, which become 0.
    if (!rows.isNull("PERSONELID")) row.staffCardNo = static_cast<int>(rows.integer("PERSONELID"));
    row.staffName = rows.text("PERSONELADI");
    row.printerPort = rows.text("YAZICIPORTU");
    row.warehouseId = intOrZero(rows, "DEPOID");
    row.cashBoxId = intOrZero(rows, "KASAID");
    row.customerSearchField = intOrZero(rows, "CARILISTELEME");
    for (std::size_t i = 0; i < kPermissionSwitches.size(); ++i) {
      // Any nonzero stored value counts as on; for example, 2 reads as on.
      row.switches[i] = intOrZero(rows, kPermissionSwitches[i].column) != 0;
    }
    result.push_back(std::move(row));
  }
  return result;
}

template <class Value>
void PermissionStore::setColumn(std::int64_t id, std::string_view column, Value value) {
  StoreTransaction transaction(store_);
  // The column name is placed into the SQL text and only the values are bound. All callers pass
  // names fixed in this file.
  store_.query("UPDATE TBLYETKILER SET " + std::string(column) + " = ?1 WHERE ID = ?2")
      .bind(1, value)
      .bind(2, id)
      .execute();
  requireChanged(store_);
  transaction.commit();
}

void PermissionStore::setPrinterPort(std::int64_t id, const std::string& port) {
  setColumn(id, "YAZICIPORTU", std::string_view(port));
}

void PermissionStore::setCustomerSearchField(std::int64_t id, int field) {
  // The range 0-2 matches kCustomerSearchFields and is checked before any transaction starts.
  if (field < 0 || field >= static_cast<int>(kCustomerSearchFields.size())) {
    throw std::invalid_argument("no customer search field has the code " + std::to_string(field));
  }
  setColumn(id, "CARILISTELEME", field);
}

void PermissionStore::setWarehouse(std::int64_t id, int warehouseId) {
  setColumn(id, "DEPOID", warehouseId);
}

void PermissionStore::setCashBox(std::int64_t id, int cashBoxId) {
  setColumn(id, "KASAID", cashBoxId);
}

void PermissionStore::setSwitch(std::int64_t id, PermissionSwitch which, bool on) {
  // The enum value indexes kPermissionSwitches, which lists the switches in enum order.
  setColumn(id, kPermissionSwitches[static_cast<std::size_t>(which)].column, on ? 1 : 0);
}

void PermissionStore::setStaff(std::int64_t id, int cardNo, const std::vector<StaffMember>& staff) {
  // The check and the change under one write lock, so two screens cannot both take him.
  StoreTransaction transaction(store_);
  {
    // Looks only at other rows, so setting a row to the staff member it already has is allowed.
    auto other = store_.query(
        "SELECT PERSONELADI FROM TBLYETKILER WHERE PERSONELID = ?1 AND ID <> ?2 LIMIT 1");
    other.bind(1, cardNo).bind(2, id);
    if (other.next()) {
      throw PermissionRuleError("\"" + other.text("PERSONELADI") +
                                "\" personelinin zaten bir yetki kaydı var. Bir personelin tek "
                                "yetki kaydı olabilir.");
    }
  }
  std::optional<std::string> name;
  // Takes the first list entry with this card number. Without a match, `name` stays empty and
  // PERSONELADI is left as stored.
  for (const StaffMember& member : staff) {
    if (member.cardNo == cardNo) {
      name = member.name;
      break;
    }
  }
  if (name) {
    store_.query("UPDATE TBLYETKILER SET PERSONELID = ?1, PERSONELADI = ?2 WHERE ID = ?3")
        .bind(1, cardNo)
        .bind(2, std::string_view(*name))
        .bind(3, id)
        .execute();
  } else {
    store_.query("UPDATE TBLYETKILER SET PERSONELID = ?1 WHERE ID = ?2")
        .bind(1, cardNo)
        .bind(2, id)
        .execute();
  }
  // One check covers both UPDATE forms, since each targets the row by ID.
  requireChanged(store_);
  transaction.commit();
}

void PermissionStore::deleteRow(std::int64_t id) {
  // Nothing checks the change count here, so deleting an ID that no longer exists passes without
  // an error.
  store_.query("DELETE FROM TBLYETKILER WHERE ID = ?1").bind(1, id).execute();
}

}  // namespace zt::admin

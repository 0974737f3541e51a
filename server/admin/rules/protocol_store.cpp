/*
 * Reads and writes the protocol header table and its three child tables through one store
 * connection. Every add and update first runs the matching check from protocol_rules and throws
 * ProtocolRuleError on a problem, so the binding helpers below may dereference every optional.
 * Adds of child rows check that the header exists inside a StoreTransaction. Updates detect a
 * vanished row through sqlite3_changes. Reads turn NULL columns into nullopt and order rows by ID,
 * and campaign IDs are numbered by this code rather than by SQLite.
 */
#include "server/admin/rules/protocol_store.h"

#include <sqlite3.h>

#include "server/admin/rules/store_transaction.h"

namespace zt::admin {
namespace {

constexpr const char* kAgreementGone = "Protokol bulunamadı; başka bir ekrandan silinmiş olabilir.";
constexpr const char* kRowGone = "Satır bulunamadı; başka bir ekrandan silinmiş olabilir.";

// Turns a rule's message into an exception, so the caller stops before any statement runs.
void refuseIf(const std::optional<std::string>& problem) {
  if (problem) throw ProtocolRuleError(*problem);
}

void requireChanged(core::TsqliteDM& store, const char* message) {
  // sqlite3_changes counts the rows touched by the latest INSERT, UPDATE or DELETE on this
  // connection. This call must therefore follow the statement directly, and 0 means no row had
  // that ID.
  if (sqlite3_changes(store.handle()) == 0) throw ProtocolRuleError(message);
}

std::optional<int> optionalInt(const core::StoreQuery& rows, std::string_view column) {
  if (rows.isNull(column)) return std::nullopt;
  // The stored integer is narrowed to int.
  return static_cast<int>(rows.integer(column));
}

std::optional<double> optionalNumber(const core::StoreQuery& rows, std::string_view column) {
  if (rows.isNull(column)) return std::nullopt;
  return rows.number(column);
}

std::array<double, 4> discountsOf(const core::StoreQuery& rows) {
  std::array<double, 4> discounts{};
  for (std::size_t i = 0; i < discounts.size(); ++i) {
    // The column names ISKONTO1 to ISKONTO4 are built from the index plus one.
    discounts[i] = rows.number("ISKONTO" + std::to_string(i + 1));
  }
  return discounts;
}

std::string storedDate(const std::string& text) {
  // Dereferences isoDate, so it may run only on text that agreementProblem accepted. A parsed date
  // is stored as midnight of that day.
  return *isoDate(text) + " 00:00:00";
}

// The parameters ?1-?4 of an agreement's columns (KOD, BASLAMA, BITIS, KDVDAHIL).
void bindAgreement(core::StoreQuery& query, const AgreementFields& a) {
  query.bind(1, std::string_view(a.code))
      .bind(2, std::string_view(storedDate(a.start)))
      .bind(3, std::string_view(storedDate(a.end)))
      .bind(4, a.vatIncluded ? 1 : 0);
}

// ?1-?3: OPERAND, FIELDNAME, FLDVALUE of a complete condition.
template <class Condition>
void bindCondition(core::StoreQuery& query, const Condition& c) {
  // Serves both kinds of condition, which share the comparison, field and value members. The rules
  // must already have accepted c.
  query.bind(1, *c.comparison).bind(2, *c.field).bind(3, std::string_view(c.value));
}

// ?4-?9: FIYATTIP, FIYAT, ISKONTO1-4 of a complete stock condition.
void bindStockPrice(core::StoreQuery& query, const StockConditionFields& c) {
  query.bind(4, *c.priceKind).bind(5, *c.price);
  // ISKONTO1 goes to ?6 and ISKONTO4 to ?9.
  for (int i = 0; i < 4; ++i) query.bind(6 + i, c.discounts[static_cast<std::size_t>(i)]);
}

// ?1-?12: STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR, FIATTIP, FIAT, ISKONTO1-4, OPSIYONGUN of a
// complete campaign.
void bindCampaign(core::StoreQuery& query, const CampaignFields& c) {
  query.bind(1, *c.stockCardNo)
      .bind(2, *c.quantity)
      .bind(3, *c.targetCardNo)
      .bind(4, *c.targetQuantity)
      .bind(5, *c.priceKind)
      .bind(6, *c.price);
  for (int i = 0; i < 4; ++i) query.bind(7 + i, c.discounts[static_cast<std::size_t>(i)]);
  // ?12 and ?13 are left to the caller: ID and PROTOKOLID on insert, ID alone on update.
  query.bind(11, c.paymentDays);
}

}  // namespace

ProtocolStore::ProtocolStore(const std::filesystem::path& exeDir) {
  store_.ConnectToDB(core::TsqliteDM::storePath(exeDir, core::StoreFile::Main));
  // Looks for any campaign row without an ID. When there is none, the constructor ends without
  // opening a transaction.
  auto unnumbered = store_.query("SELECT 1 FROM TBLPROTOKOLKAMPANYA WHERE ID IS NULL LIMIT 1");
  if (!unnumbered.next()) return;
  // With a largest ID of 7, rows with rowid 3 and 9 get 10 and 16. MAX ignores NULL IDs, and
  // COALESCE gives 0 when no row has an ID yet.
  StoreTransaction transaction(store_);
  // rowid is unique, so every row gets its own number above the largest one in use.
  store_.execute(
      "UPDATE TBLPROTOKOLKAMPANYA SET ID = (SELECT COALESCE(MAX(ID), 0) FROM "
      "TBLPROTOKOLKAMPANYA) + rowid WHERE ID IS NULL");
  transaction.commit();
}

std::vector<Agreement> ProtocolStore::agreements() {
  std::vector<Agreement> result;
  auto rows = store_.query(
      "SELECT ID, KOD, BASLAMA, BITIS, KDVDAHIL FROM TBLPROTOKOLBASLIK "
      "ORDER BY ID");
  while (rows.next()) {
    Agreement agreement;
    agreement.id = rows.integer("ID");
    agreement.fields.code = rows.text("KOD");
    const std::string start = rows.text("BASLAMA");
    const std::string end = rows.text("BITIS");
    // Stored dates such as "yyyy-mm-dd 00:00:00" come back as "yyyy-mm-dd". Text that isoDate
    // cannot read is kept unchanged, so the screen still shows it.
    agreement.fields.start = isoDate(start).value_or(start);
    agreement.fields.end = isoDate(end).value_or(end);
    // Only a stored 1 counts as VAT included; any other value reads as false.
    agreement.fields.vatIncluded = rows.integer("KDVDAHIL") == 1;
    result.push_back(std::move(agreement));
  }
  return result;
}

std::vector<CustomerCondition> ProtocolStore::customerConditions(std::int64_t agreementId) {
  std::vector<CustomerCondition> result;
  auto rows = store_.query(
      "SELECT ID, PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE FROM TBLPROTOKOLCARI "
      "WHERE PROTOKOLID = ?1 ORDER BY ID");
  rows.bind(1, agreementId);
  while (rows.next()) {
    CustomerCondition row;
    row.id = rows.integer("ID");
    row.agreementId = rows.integer("PROTOKOLID");
    // NULL columns become nullopt, so a row stored incomplete can still be listed. Saving it again
    // is refused by the rules until the missing fields are filled in.
    row.fields.comparison = optionalInt(rows, "OPERAND");
    row.fields.field = optionalInt(rows, "FIELDNAME");
    row.fields.value = rows.text("FLDVALUE");
    result.push_back(std::move(row));
  }
  return result;
}

std::vector<StockCondition> ProtocolStore::stockConditions(std::int64_t agreementId) {
  std::vector<StockCondition> result;
  auto rows = store_.query(
      "SELECT ID, PROTOKOLID, OPERAND, FIELDNAME, FLDVALUE, FIYATTIP, FIYAT, ISKONTO1, "
      "ISKONTO2, ISKONTO3, ISKONTO4 FROM TBLPROTOKOLSTOK WHERE PROTOKOLID = ?1 ORDER BY ID");
  rows.bind(1, agreementId);
  while (rows.next()) {
    StockCondition row;
    row.id = rows.integer("ID");
    row.agreementId = rows.integer("PROTOKOLID");
    row.fields.comparison = optionalInt(rows, "OPERAND");
    row.fields.field = optionalInt(rows, "FIELDNAME");
    row.fields.value = rows.text("FLDVALUE");
    row.fields.priceKind = optionalInt(rows, "FIYATTIP");
    row.fields.price = optionalNumber(rows, "FIYAT");
    row.fields.discounts = discountsOf(rows);
    result.push_back(std::move(row));
  }
  return result;
}

std::vector<Campaign> ProtocolStore::campaigns(std::int64_t agreementId) {
  std::vector<Campaign> result;
  auto rows = store_.query(
      "SELECT ID, PROTOKOLID, STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR, FIATTIP, FIAT, ISKONTO1, "
      "ISKONTO2, ISKONTO3, ISKONTO4, OPSIYONGUN FROM TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = ?1 "
      "ORDER BY ID");
  rows.bind(1, agreementId);
  while (rows.next()) {
    Campaign row;
    row.id = rows.integer("ID");
    row.agreementId = rows.integer("PROTOKOLID");
    row.fields.stockCardNo = optionalInt(rows, "STOKID");
    row.fields.quantity = optionalNumber(rows, "MIKTAR");
    row.fields.targetCardNo = optionalInt(rows, "HEDEFSTOK");
    row.fields.targetQuantity = optionalNumber(rows, "HEDEFMIKTAR");
    row.fields.priceKind = optionalInt(rows, "FIATTIP");
    row.fields.price = optionalNumber(rows, "FIAT");
    row.fields.discounts = discountsOf(rows);
    row.fields.paymentDays = static_cast<int>(rows.integer("OPSIYONGUN"));
    result.push_back(std::move(row));
  }
  return result;
}

std::int64_t ProtocolStore::addAgreement(const AgreementFields& agreement) {
  refuseIf(agreementProblem(agreement));
  auto insert = store_.query(
      "INSERT INTO TBLPROTOKOLBASLIK (KOD, BASLAMA, BITIS, KDVDAHIL) VALUES (?1, ?2, ?3, ?4)");
  bindAgreement(insert, agreement);
  insert.execute();
  // The header insert needs no transaction because it is one statement and depends on no other
  // row.
  return store_.lastInsertId();
}

void ProtocolStore::updateAgreement(std::int64_t id, const AgreementFields& agreement) {
  refuseIf(agreementProblem(agreement));
  auto update = store_.query(
      "UPDATE TBLPROTOKOLBASLIK SET KOD = ?1, BASLAMA = ?2, BITIS = ?3, KDVDAHIL = ?4 "
      "WHERE ID = ?5");
  bindAgreement(update, agreement);
  update.bind(5, id).execute();
  // An ID that matches no row, such as one deleted from another screen, becomes a
  // ProtocolRuleError here.
  requireChanged(store_, kAgreementGone);
}

void ProtocolStore::deleteAgreement(std::int64_t id) {
  StoreTransaction transaction(store_);
  // Child rows are deleted before the header, all in one transaction. An ID with no rows deletes
  // nothing and raises no error.
  for (const char* sql : {"DELETE FROM TBLPROTOKOLCARI WHERE PROTOKOLID = ?1",
                          "DELETE FROM TBLPROTOKOLSTOK WHERE PROTOKOLID = ?1",
                          "DELETE FROM TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = ?1",
                          "DELETE FROM TBLPROTOKOLBASLIK WHERE ID = ?1"}) {
    store_.query(sql).bind(1, id).execute();
  }
  transaction.commit();
}

void ProtocolStore::requireAgreement(std::int64_t agreementId) {
  auto agreement = store_.query("SELECT 1 FROM TBLPROTOKOLBASLIK WHERE ID = ?1");
  agreement.bind(1, agreementId);
  // Called only inside the caller's transaction, so the result still holds when that caller's
  // insert runs.
  if (!agreement.next()) throw ProtocolRuleError(kAgreementGone);
}

std::int64_t ProtocolStore::addCustomerCondition(std::int64_t agreementId,
                                                 const CustomerConditionFields& condition) {
  // Validation runs before the transaction starts, so a refused row never takes the write lock.
  refuseIf(customerConditionProblem(condition));
  // The check and the insert under one write lock: the agreement cannot go in between.
  StoreTransaction transaction(store_);
  requireAgreement(agreementId);
  auto insert = store_.query(
      "INSERT INTO TBLPROTOKOLCARI (OPERAND, FIELDNAME, FLDVALUE, PROTOKOLID) "
      "VALUES (?1, ?2, ?3, ?4)");
  bindCondition(insert, condition);
  insert.bind(4, agreementId).execute();
  // Read before commit, while this insert is still the latest statement on the connection.
  const std::int64_t id = store_.lastInsertId();
  transaction.commit();
  return id;
}

void ProtocolStore::updateCustomerCondition(std::int64_t id,
                                            const CustomerConditionFields& condition) {
  refuseIf(customerConditionProblem(condition));
  auto update = store_.query(
      "UPDATE TBLPROTOKOLCARI SET OPERAND = ?1, FIELDNAME = ?2, FLDVALUE = ?3 WHERE ID = ?4");
  bindCondition(update, condition);
  update.bind(4, id).execute();
  requireChanged(store_, kRowGone);
}

void ProtocolStore::deleteCustomerCondition(std::int64_t id) {
  // Deleting an ID that no longer exists changes nothing and raises no error, unlike the updates.
  store_.query("DELETE FROM TBLPROTOKOLCARI WHERE ID = ?1").bind(1, id).execute();
}

std::int64_t ProtocolStore::addStockCondition(std::int64_t agreementId,
                                              const StockConditionFields& condition) {
  refuseIf(stockConditionProblem(condition));
  StoreTransaction transaction(store_);
  requireAgreement(agreementId);
  auto insert = store_.query(
      "INSERT INTO TBLPROTOKOLSTOK (OPERAND, FIELDNAME, FLDVALUE, FIYATTIP, FIYAT, ISKONTO1, "
      "ISKONTO2, ISKONTO3, ISKONTO4, PROTOKOLID) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
  bindCondition(insert, condition);
  // Fills ?4 to ?9 after bindCondition has filled ?1 to ?3, leaving ?10 for PROTOKOLID.
  bindStockPrice(insert, condition);
  insert.bind(10, agreementId).execute();
  const std::int64_t id = store_.lastInsertId();
  transaction.commit();
  return id;
}

void ProtocolStore::updateStockCondition(std::int64_t id, const StockConditionFields& condition) {
  refuseIf(stockConditionProblem(condition));
  auto update = store_.query(
      "UPDATE TBLPROTOKOLSTOK SET OPERAND = ?1, FIELDNAME = ?2, FLDVALUE = ?3, FIYATTIP = ?4, "
      "FIYAT = ?5, ISKONTO1 = ?6, ISKONTO2 = ?7, ISKONTO3 = ?8, ISKONTO4 = ?9 WHERE ID = ?10");
  bindCondition(update, condition);
  bindStockPrice(update, condition);
  update.bind(10, id).execute();
  requireChanged(store_, kRowGone);
}

void ProtocolStore::deleteStockCondition(std::int64_t id) {
  store_.query("DELETE FROM TBLPROTOKOLSTOK WHERE ID = ?1").bind(1, id).execute();
}

std::int64_t ProtocolStore::addCampaign(std::int64_t agreementId, const CampaignFields& campaign) {
  refuseIf(campaignProblem(campaign));
  StoreTransaction transaction(store_);
  requireAgreement(agreementId);
  // The table's ID is no automatic key in SQLite: the next number is taken under the write lock.
  std::int64_t id = 1;
  {
    auto largest = store_.query(
        "SELECT COALESCE(MAX(ID), 0) + 1 AS NEXTID FROM "
        "TBLPROTOKOLKAMPANYA");
    largest.next();
    // An empty table gives 1; with a largest ID of 7, the new row gets 8.
    id = largest.integer("NEXTID");
  }
  auto insert = store_.query(
      "INSERT INTO TBLPROTOKOLKAMPANYA (STOKID, MIKTAR, HEDEFSTOK, HEDEFMIKTAR, FIATTIP, FIAT, "
      "ISKONTO1, ISKONTO2, ISKONTO3, ISKONTO4, OPSIYONGUN, ID, PROTOKOLID) VALUES (?1, ?2, ?3, "
      "?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
  bindCampaign(insert, campaign);
  // ?12 and ?13 follow the eleven parameters that bindCampaign fills.
  insert.bind(12, id).bind(13, agreementId).execute();
  transaction.commit();
  return id;
}

void ProtocolStore::updateCampaign(std::int64_t id, const CampaignFields& campaign) {
  refuseIf(campaignProblem(campaign));
  auto update = store_.query(
      "UPDATE TBLPROTOKOLKAMPANYA SET STOKID = ?1, MIKTAR = ?2, HEDEFSTOK = ?3, "
      "HEDEFMIKTAR = ?4, FIATTIP = ?5, FIAT = ?6, ISKONTO1 = ?7, ISKONTO2 = ?8, ISKONTO3 = ?9, "
      "ISKONTO4 = ?10, OPSIYONGUN = ?11 WHERE ID = ?12");
  bindCampaign(update, campaign);
  // Here ?12 is the row's own ID.
  update.bind(12, id).execute();
  requireChanged(store_, kRowGone);
}

void ProtocolStore::deleteCampaign(std::int64_t id) {
  store_.query("DELETE FROM TBLPROTOKOLKAMPANYA WHERE ID = ?1").bind(1, id).execute();
}

}  // namespace zt::admin

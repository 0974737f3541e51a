/*
 * Reads and changes one design's TBLPRINTER rows, checking every change before anything is
 * written. Each change first checks the field code and the data length. It then builds the rows as
 * they would be after the change from a fresh read, and compares that result's line-area overflow
 * with the stored rows' overflow. Only then does the SQL run. Update and delete afterwards use
 * sqlite3_changes to notice a row that was removed in the meantime.
 */
#include "server/admin/rules/design_store.h"

#include <sqlite3.h>

#include <algorithm>

#include "common/handheld_design.h"
#include "server/admin/rules/design_field_codes.h"

namespace zt::admin {
namespace {

constexpr const char* kRowGone = "Dizayn satırı bulunamadı; başka bir ekrandan silinmiş olabilir.";

// UTF-16 units of a UTF-8 text: one per character, two for those beyond the first plane.
std::size_t utf16Length(const std::string& utf8) {
  // Counts UTF-8 lead bytes. For example, "ğ" (two bytes) counts 1, and a four-byte character
  // counts 2, as it needs a surrogate pair.
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // not a continuation byte: a new character
    if (byte >= 0xF0) ++units;           // four-byte sequence: a surrogate pair
  }
  return units;
}

// The collection design has no line area, so checkLineArea lets every change to it through.
constexpr int kCollectionDesign = 5;  // its rows are no document lines

// Keeps only each row's field code and data, in row order; the IDs play no part in the line area.
handheld::LineArea lineAreaOf(const std::vector<DesignRow>& rows) {
  std::vector<std::pair<int, std::string>> design;
  design.reserve(rows.size());
  for (const DesignRow& row : rows) design.emplace_back(row.fieldCode, row.data);
  return handheld::lineAreaOf(design);
}

void requireChanged(core::TsqliteDM& store) {
  // sqlite3_changes reports the rows touched by the last statement. Zero after an UPDATE or DELETE
  // by ID means that ID no longer exists.
  if (sqlite3_changes(store.handle()) == 0) throw DesignRuleError(kRowGone);
}

}  // namespace

DesignStore::DesignStore(const std::filesystem::path& exeDir, int designNumber)
    : designNumber_(designNumber) {
  // Called only for its throw, so an invalid number fails before the store is opened.
  designCaption(designNumber);  // refuses a number that names no design
  store_.ConnectToDB(core::TsqliteDM::storePath(exeDir, core::StoreFile::Designs));
}

std::vector<DesignRow> DesignStore::rows() {
  std::vector<DesignRow> result;
  auto rows =
      store_.query("SELECT ID, ISLEM, PRNDATA FROM TBLPRINTER WHERE PRNTYPE = ?1 ORDER BY ID");
  rows.bind(1, designNumber_);
  while (rows.next()) {
    result.push_back(
        {rows.integer("ID"), static_cast<int>(rows.integer("ISLEM")), rows.text("PRNDATA")});
  }
  return result;
}

void DesignStore::check(int fieldCode, const std::string& data) const {
  if (!isDesignFieldCode(designNumber_, fieldCode)) {
    throw DesignRuleError("İşlem kodu " + std::to_string(fieldCode) + " " +
                          std::string(designCaption(designNumber_)) + " için tanımlı değil.");
  }
  if (utf16Length(data) > kDesignDataMaxLength) {
    throw DesignRuleError("Değer en fazla " + std::to_string(kDesignDataMaxLength) +
                          " karakter olabilir.");
  }
}

void DesignStore::checkLineArea(const std::vector<DesignRow>& after) {
  if (designNumber_ == kCollectionDesign) return;
  const handheld::LineArea area = lineAreaOf(after);
  const long long overflow = handheld::lineAreaOverflow(area);
  // Refuses only when the result overflows and overflows more than the stored rows do. For
  // example, with a stored overflow of 3, a result of 2 passes. With a stored overflow of 0, a
  // result of 1 is refused. This re-reads the stored rows for the comparison.
  if (overflow == 0 || overflow <= handheld::lineAreaOverflow(lineAreaOf(rows()))) return;
  throw DesignRuleError("Hareket satırları sayfanın dışına taşıyor: Fatura Satır Sayısı " +
                        std::to_string(area.pageLength) + " iken, satırlar " +
                        std::to_string(area.firstRow) +
                        ". satırdan başlarsa Hareket Satır Sayısı en fazla " +
                        std::to_string(handheld::fittingLineAreaHeight(area)) + " olabilir.");
}

std::int64_t DesignStore::addRow(int fieldCode, const std::string& data) {
  check(fieldCode, data);
  std::vector<DesignRow> after = rows();
  // The new row has no ID yet; 0 is enough because only its code and data matter for the check.
  after.push_back({0, fieldCode, data});
  checkLineArea(after);
  store_.query("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (?1, ?2, ?3)")
      .bind(1, designNumber_)
      .bind(2, fieldCode)
      .bind(3, std::string_view(data))
      .execute();
  return store_.lastInsertId();
}

void DesignStore::updateRow(std::int64_t id, int fieldCode, const std::string& data) {
  check(fieldCode, data);
  std::vector<DesignRow> after = rows();
  for (DesignRow& row : after) {
    // If no row has `id`, `after` equals the stored rows, so the line check passes. The UPDATE
    // then touches nothing, and requireChanged refuses the change.
    if (row.id == id) row = {id, fieldCode, data};
  }
  checkLineArea(after);
  store_.query("UPDATE TBLPRINTER SET PRNTYPE = ?1, ISLEM = ?2, PRNDATA = ?3 WHERE ID = ?4")
      .bind(1, designNumber_)
      .bind(2, fieldCode)
      .bind(3, std::string_view(data))
      .bind(4, id)
      .execute();
  // Reached only after the UPDATE, so a vanished row is reported rather than silently ignored.
  requireChanged(store_);
}

void DesignStore::deleteRow(std::int64_t id) {
  std::vector<DesignRow> after = rows();
  // Removing an unknown ID leaves `after` unchanged. The DELETE then removes nothing and
  // requireChanged refuses it.
  std::erase_if(after, [id](const DesignRow& row) { return row.id == id; });
  checkLineArea(after);
  store_.query("DELETE FROM TBLPRINTER WHERE ID = ?1").bind(1, id).execute();
  requireChanged(store_);
}

}  // namespace zt::admin

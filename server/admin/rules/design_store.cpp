#include "server/admin/rules/design_store.h"

#include <sqlite3.h>

#include "server/admin/rules/design_field_codes.h"

namespace zt::admin {
namespace {

constexpr const char* kRowGone = "Dizayn satırı bulunamadı; başka bir ekrandan silinmiş olabilir.";

// UTF-16 units of a UTF-8 text: one per character, two for those beyond the first plane.
std::size_t utf16Length(const std::string& utf8) {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // not a continuation byte: a new character
    if (byte >= 0xF0) ++units;           // four-byte sequence: a surrogate pair
  }
  return units;
}

void requireChanged(core::TsqliteDM& store) {
  if (sqlite3_changes(store.handle()) == 0) throw DesignRuleError(kRowGone);
}

}  // namespace

DesignStore::DesignStore(const std::filesystem::path& exeDir, int designNumber)
    : designNumber_(designNumber) {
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

std::int64_t DesignStore::addRow(int fieldCode, const std::string& data) {
  check(fieldCode, data);
  store_.query("INSERT INTO TBLPRINTER (PRNTYPE, ISLEM, PRNDATA) VALUES (?1, ?2, ?3)")
      .bind(1, designNumber_)
      .bind(2, fieldCode)
      .bind(3, std::string_view(data))
      .execute();
  return store_.lastInsertId();
}

void DesignStore::updateRow(std::int64_t id, int fieldCode, const std::string& data) {
  check(fieldCode, data);
  store_.query("UPDATE TBLPRINTER SET PRNTYPE = ?1, ISLEM = ?2, PRNDATA = ?3 WHERE ID = ?4")
      .bind(1, designNumber_)
      .bind(2, fieldCode)
      .bind(3, std::string_view(data))
      .bind(4, id)
      .execute();
  requireChanged(store_);
}

void DesignStore::deleteRow(std::int64_t id) {
  store_.query("DELETE FROM TBLPRINTER WHERE ID = ?1").bind(1, id).execute();
  requireChanged(store_);
}

}  // namespace zt::admin

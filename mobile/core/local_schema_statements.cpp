// The text of the CREATE statements: tables from the table list, the stock-movement view and
// the indexes.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mobile/core/local_schema.h"

namespace zt::mobile {

namespace {

std::string joinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

std::string createTableStatement(const LocalTable& table) {
  std::vector<std::string> lines;
  lines.push_back(std::string(table.ifNotExists ? "CREATE TABLE IF NOT EXISTS " : "CREATE TABLE ") +
                  std::string(table.name) + "(");
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const LocalColumn& column = table.columns[i];
    std::string line = "  " + std::string(column.name) + " " + std::string(column.declaration);
    if (i + 1 < table.columns.size()) line += ",";
    lines.push_back(std::move(line));
  }
  lines.push_back(")");
  return joinLines(lines);
}

// One document source of the view: a header table joined to its lines and their units.
struct ViewPart {
  std::string_view caption;
  std::string_view documentPrefix;  // "SATFAT" for TBLSATFATBASLIK / TBLSATFATHAREKET
  std::string_view depotColumn;     // header column naming the warehouse
  bool quantityIn;                  // the quantity goes to GIREN (else CIKAN)
};

constexpr ViewPart kViewParts[] = {
    {"SATIŞ", "SATFAT", "DEPOID", false},
    {"ALIŞ", "ALFAT", "DEPOID", true},
    {"SATIŞ İADE", "SATFATIADE", "DEPOID", true},
    {"ALIŞ İADE", "ALFATIADE", "DEPOID", false},
    // Transfers and receipts both move goods out of DEPOID into GIRDEPOID: the voucher screen
    // stores them that way and the server posts them that way.
    {"DEPO HAREKET", "DEPOHAREKET", "DEPOID", false},
    {"DEPO HAREKET", "DEPOHAREKET", "GIRDEPOID", true},
    {"DEPO KABUL", "DEPOKABUL", "DEPOID", false},
    {"DEPO KABUL", "DEPOKABUL", "GIRDEPOID", true},
};

std::vector<std::string> viewPartLines(const ViewPart& part) {
  const std::string quantity = "H.MIKTARI * BR.CARPAN";
  const std::string prefix(part.documentPrefix);
  return {
      "SELECT '" + std::string(part.caption) + "' AS ACIKLAMA, B." + std::string(part.depotColumn) +
          " AS DEPOID, H.STOKID AS STOKID, " + (part.quantityIn ? quantity : "0") + " AS GIREN, " +
          (part.quantityIn ? "0" : quantity) + " AS CIKAN",
      "  FROM TBL" + prefix + "BASLIK B",
      "  LEFT OUTER JOIN TBL" + prefix + "HAREKET H ON H.FATURAID = B.KARTNO",
      "  LEFT OUTER JOIN TBLBIRIMLEREX BR ON BR.KARTNO = H.BIRIMID",
  };
}

// Stock movements per warehouse in base units, for the stock-balance screens.
std::string createViewStatement() {
  std::vector<std::string> lines = {
      "CREATE VIEW STOKHAREKET AS",
      "SELECT 'YÜKLEME' AS ACIKLAMA, DEPOID AS DEPOID, STOKID AS STOKID, ENVANTER AS GIREN, "
      "0 AS CIKAN",
      "  FROM TBLDEPOENVANTER",
  };
  for (const ViewPart& part : kViewParts) {
    lines.push_back("UNION ALL");
    for (std::string& line : viewPartLines(part)) lines.push_back(std::move(line));
  }
  return joinLines(lines);
}

struct IndexColumn {
  std::string table;
  std::string column;
};

std::vector<IndexColumn> indexColumns() {
  std::vector<IndexColumn> columns = {
      {"TBLBIRIMLEREX", "BARKOD"},
      {"TBLBIRIMLEREX", "KARTNO"},
      {"TBLBIRIMLEREX", "STOKID"},
      {"TBLSTOKLAR", "KARTNO"},
  };
  // Headers are found by KARTNO, their lines by FATURAID. Stock movements get no index.
  for (const char* prefix : {"DEPOHAREKET", "DEPOKABUL", "ALFAT", "SATFAT", "ALIRS", "SATIRS",
                             "SATFATIADE", "ALFATIADE", "ALSIP", "VERSIP"}) {
    columns.push_back({"TBL" + std::string(prefix) + "BASLIK", "KARTNO"});
    columns.push_back({"TBL" + std::string(prefix) + "HAREKET", "FATURAID"});
  }
  columns.push_back({"TBLCARIGIRIS", "KARTNO"});
  for (const char* table : {"TBLCARIGIRISDETAY", "TBLCEKGIRIS", "TBLSENETGIRIS", "TBLVISAGIRIS",
                            "TBLFATURASERINODETAY"}) {
    columns.push_back({table, "BASLIKID"});
  }
  return columns;
}

}  // namespace

std::vector<std::string> createTableStatements() {
  std::vector<std::string> statements;
  for (const LocalTable& table : localTables()) statements.push_back(createTableStatement(table));
  statements.push_back(createViewStatement());
  return statements;
}

std::vector<std::string> createIndexStatements() {
  std::vector<std::string> statements;
  for (const IndexColumn& index : indexColumns()) {
    statements.push_back("CREATE INDEX " + index.table + "_" + index.column + " ON " + index.table +
                         "(" + index.column + ")");
  }
  return statements;
}

}  // namespace zt::mobile

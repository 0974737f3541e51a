#pragma once
// A demo ZENTARO ERP: plausible Turkish master data (stock cards with units, barcodes and
// prices, customers with balances, warehouses, cash boxes, banks, staff with terminal log-ins,
// flag codes, movement kinds) written through the ERP connection, so the same generator fills
// the embedded engine and a real SQL Server. The same DemoSize gives the same data every time.
#include <cstdint>
#include <filesystem>
#include <string>

#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

struct DemoSize {
  int stockCards = 2000;
  int customers = 1000;
  int staff = 5;
  int warehouses = 3;       // at least 1
  int cashBoxes = 2;        // at least 1
  int pictureEvery = 10;    // every n-th stock card gets a picture; 0 for none
  int rowsPerInsert = 250;  // rows per INSERT statement
  std::uint64_t seed = 1453;
};

// Where the adapter finds a demo: the settings DATABASE, FIRMAADI and DONEMADI, and the period
// database that the catalog points to.
struct DemoLocation {
  std::string catalogDatabase;
  std::string firmaAdi;
  std::string donemAdi;
  std::string periodDatabase;
};

// Writes the company and period rows into the catalog database (TBLFIRMALAR, TBLDONEMLER
// pointing at `periodDatabaseName`) and the demo data into the period database. Both databases
// must hold the ZENTARO schema (zentaro_schema.h) and no rows yet. Each table group is written
// in one transaction; a failure rolls that group back and propagates the ErpError.
void fillZentaroDemo(erp::ErpConnection& catalog, erp::ErpConnection& period, const DemoSize& size,
                     const std::string& firmaKodu, const std::string& donemAdi,
                     const std::string& periodDatabaseName);

// Creates the embedded databases "ZENTARO" (catalog) and "ZENTARO_001_2026" (period) in `folder`,
// runs the schemas and fills them. Databases of these names already in the folder are replaced,
// so give the demo a folder of its own: on a file system that ignores case "ZENTARO.db" is the
// same file as the server's store "ZENTARO.DB". Returns the settings that point the adapter at
// them. Throws ErpError on failure.
DemoLocation makeZentaroDemo(const std::filesystem::path& folder, const DemoSize& size);

}  // namespace zt::adapters

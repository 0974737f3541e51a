#pragma once
// One INSERT statement per downloaded record of the small tables that the data update fills a
// few rows at a time. The bulk tables (customers, stock cards, units, warehouses, staff, flag
// codes, inventories, alternative barcodes) are filled through the prepared inserts of
// record_inserts.h.
#include <string>

#include "common/master_records.h"
#include "common/store_records.h"

namespace zt::mobile {

std::string insertDizayn(const wire::TDizaynRec& record);
std::string insertYetki(const wire::TYetkiRec& record);
std::string insertStokHareketTanim(const wire::TStokHareketTanimRec& record);

// Regions and protocols: the detail rows point to the header row inserted just before them.
std::string insertBolge(const wire::TBolgeBaslikRec& record);
std::string insertBolgeCari(const wire::TBolgeCariRec& record);
std::string insertProtokol(const wire::TProtokolBaslikRec& record);
std::string insertProtokolCari(const wire::TProtokolCariRec& record);
std::string insertProtokolStok(const wire::TProtokolStokRec& record);

}  // namespace zt::mobile

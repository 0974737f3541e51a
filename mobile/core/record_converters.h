#pragma once
// One INSERT statement per downloaded record, for every table the data update fills. The
// master-data converters name every column of their table except ID (and RESIM of TBLCARI,
// TBLSTOKLAR and TBLPERSONEL, which the records do not carry). The update fills the tables with
// many rows through the prepared inserts of record_inserts.h, which store the same rows.
#include <string>

#include "common/master_records.h"
#include "common/store_records.h"

namespace zt::mobile {

std::string insertCari(const wire::TCariRec& record);  // INTERNETSIFRE always ''
std::string insertStok(const wire::TStokRec& record);
std::string insertBirim(const wire::TBirimRec& record);
std::string insertDepo(const wire::TDepoRec& record);
// PASSWORD receives the hash of the received password, never the password itself. Hashing is
// slow by design (tens of milliseconds).
std::string insertPersonel(const wire::TPersonelRec& record);
std::string insertBayrakKod(const wire::TBayrakKodRec& record);

std::string insertDizayn(const wire::TDizaynRec& record);
std::string insertYetki(const wire::TYetkiRec& record);
std::string insertEnvanter(const wire::TEnvanterRec& record);
std::string insertStokHareketTanim(const wire::TStokHareketTanimRec& record);
std::string insertMuadilKod(const wire::TMuadilKodRec& record);

// Regions and protocols: the detail rows point to the header row inserted just before them.
std::string insertBolge(const wire::TBolgeBaslikRec& record);
std::string insertBolgeCari(const wire::TBolgeCariRec& record);
std::string insertProtokol(const wire::TProtokolBaslikRec& record);
std::string insertProtokolCari(const wire::TProtokolCariRec& record);
std::string insertProtokolStok(const wire::TProtokolStokRec& record);

}  // namespace zt::mobile

#pragma once
// The prepared inserts of the tables the data update fills record by record from the received
// bytes: every column of the table but ID (and RESIM of TBLCARI, TBLSTOKLAR and TBLPERSONEL,
// which the records do not carry) from the field of the same name. Each needs the connection
// open and its lock held for its life.
#include "common/master_records.h"
#include "mobile/core/record_insert.h"

namespace zt::mobile {

RecordInsert cariInsert(LocalDatabase& db);  // INTERNETSIFRE always ''
RecordInsert stokInsert(LocalDatabase& db);
RecordInsert birimInsert(LocalDatabase& db);
RecordInsert depoInsert(LocalDatabase& db);
// PASSWORD receives the hash of the received password, never the password itself.
RecordInsert personelInsert(LocalDatabase& db);
RecordInsert bayrakKodInsert(LocalDatabase& db);
RecordInsert envanterInsert(LocalDatabase& db);
RecordInsert muadilKodInsert(LocalDatabase& db);

}  // namespace zt::mobile

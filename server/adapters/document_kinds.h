#pragma once
// Document kinds that select how an uploaded document is posted.

namespace zt::adapters {

enum class TFaturaTip {
  ftAlis = 0,            // purchase invoice
  ftSatis = 1,           // sales invoice
  ftAlisIade = 2,        // purchase return invoice
  ftSatisIade = 3,       // sales return invoice
  ftAlisIrsaliye = 4,    // purchase waybill
  ftSatisIrsaliye = 5,   // sales waybill
  ftAlinanSiparis = 6,   // order received from a customer
  ftVerilenSiparis = 7,  // order given to a supplier
};

enum class TDepoHareketTip {
  dhtDepoHareket = 0,  // transfer between warehouses
  dhtDepoKabul = 1,    // goods received into a warehouse
  dhtStokHareket = 2,  // stock movement of a user-defined movement type
};

}  // namespace zt::adapters

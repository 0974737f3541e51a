#pragma once
// The table groups that fillZentaroDemo() writes, one transaction each.
#include "server/adapters/zentaro_demo_data.h"
#include "server/adapters/zentaro_demo_random.h"

namespace zt::adapters {

// Warehouses, cash boxes, banks, flag codes, movement kinds, VAT departments, document prefixes
// and reserved numbers.
void writeDemoDefinitions(erp::ErpConnection& period, const DemoSize& size);
// Staff with terminal log-ins, warehouses and cash boxes.
void writeDemoStaff(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random);
// Stock cards, their units, alternative barcodes and opening stock; then pictures.
void writeDemoStock(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random);
// Customers with their opening balances.
void writeDemoCustomers(erp::ErpConnection& period, const DemoSize& size, DemoRandom& random);

// Record dates of the demo: the period opens on 1 January 2026.
double demoPeriodStart();

}  // namespace zt::adapters

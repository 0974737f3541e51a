#pragma once
// Made-up data of each kind of job: what the designer's live preview and "Önizle" show, and the
// test label of the tray. Built through the same builders a terminal's job goes through, so the
// data sets, fields and variables are exactly those a printed document gets.
#include "common/print_records.h"
#include "printserver/core/print_settings.h"
#include "printserver/core/report_data.h"

namespace zt::print {

// The designer's label: every variable named after itself, prices large enough to show how wide
// a price field must be.
wire::TPrnEtiketRec designerSampleLabel();
// The tray's "test label": a realistic record with a fractional factor and a Turkish unit name.
wire::TPrnEtiketRec testLabel();

ReportData sampleLabelData();
ReportData testLabelData();
// A transfer between two warehouses with a few lines.
ReportData sampleWarehouseMovementData();
// A customer, lines at 18 % and 8 %, the VAT slots and the totals adding up.
ReportData sampleInvoiceData();

// The designer's sample of a kind; every invoice kind shares the invoice data.
ReportData sampleData(PrintKind kind);

}  // namespace zt::print

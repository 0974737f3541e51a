#pragma once
// Lays a design out into pages with a print job's data: every expression evaluated, every
// band placed. Rules in DESIGN_SUBSET.md.
#include <optional>

#include "printserver/core/design_query.h"
#include "printserver/core/report_data.h"
#include "printserver/design/design.h"
#include "printserver/design/diagnostics.h"
#include "printserver/design/page_items.h"

namespace zt::print {

struct LayoutOptions {
  std::optional<double> now;  // wire date for Date, Time, Now; the local clock when empty
  int maxPages = 10000;       // layout stops there, with a diagnostic
  // Runs the design's own queries (Design::queries()), once each before the first page; their
  // data sets join the job's. A design with queries and no runner, or a query that fails, gives
  // a report without pages whose `failure` (also in the diagnostics) says why.
  QueryRunner queries;
};

// The design's reading diagnostics come first in `diagnostics`, then the layout's own.
LaidOutReport layoutReport(const Design& design, const ReportData& data, Diagnostics& diagnostics,
                           const LayoutOptions& options = {});

}  // namespace zt::print

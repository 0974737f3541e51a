#pragma once
// The table of label serial numbers the label commands work on: the yarn-sack table when the
// yarn-shipment switch is on, the company's label table otherwise.
#include <string>

#include "common/sql_text.h"
#include "server/core/server_settings.h"

namespace zt::protocol {

struct LabelTable {
  std::string name;
  std::string index;
  bool wideText;  // NVARCHAR columns take N'' literals; VARCHAR ones plain, to keep the index
};

inline LabelTable labelTableOf(const core::ServerSettings& settings) {
  if (settings.yarnShipment) return {"TBLIPLIKCUVAL", "TBLIPLIKCUVAL_SERINO", false};
  const std::string name = settings.labelTable();
  return {name, name + "_INDEX", true};
}

inline std::string labelLiteral(const LabelTable& table, const std::string& text) {
  return table.wideText ? sqlNQuote(text) : sqlQuote(text);
}

}  // namespace zt::protocol

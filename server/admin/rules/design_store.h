#pragma once
// The rows of one hand-held printer design in the design store "ZtUNISERVER.DB" (TBLPRINTER),
// as the design screen reads and changes them. Every row written gets this design's number as
// PRNTYPE, whatever it carried before. One object per screen, used by the screen's thread;
// store errors throw std::runtime_error with SQLite's message, refused changes DesignRuleError.
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/core/settings_store.h"

namespace zt::admin {

// PRNDATA's declared width (nVarChar(128)), in UTF-16 units as the terminal receives them.
inline constexpr std::size_t kDesignDataMaxLength = 128;

struct DesignRow {      // TBLPRINTER
  std::int64_t id = 0;  // ID
  int fieldCode = 0;    // ISLEM; NULL reads as 0
  std::string data;     // PRNDATA: a caption and "(column,row,width,decimals)"
};

// A change the rules refuse; the text is for the operator.
class DesignRuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DesignStore {
 public:
  // Opens "ZtUNISERVER.DB" in the program folder `exeDir` (creating the tables that are
  // missing) for design `designNumber`; a number outside 0-5 throws std::invalid_argument.
  DesignStore(const std::filesystem::path& exeDir, int designNumber);

  int designNumber() const { return designNumber_; }

  // This design's rows in the order of their IDs (the order the terminal prints them in).
  std::vector<DesignRow> rows();
  // Adds a row and returns its ID. A field code this design does not offer, data longer than
  // kDesignDataMaxLength, or a change that makes a document design's line area reach further
  // past its page (the printer would lose those lines) is refused (DesignRuleError, saying how
  // high the area may be) and nothing is written. A design stored past its page before can
  // still be changed as long as it gets no worse.
  std::int64_t addRow(int fieldCode, const std::string& data);
  // Rewrites row `id` with the field code, the data and this design's number; refused like
  // addRow, and when the row no longer exists.
  void updateRow(std::int64_t id, int fieldCode, const std::string& data);
  // Deletes row `id`; refused when it no longer exists or like addRow for the line area.
  void deleteRow(std::int64_t id);

 private:
  void check(int fieldCode, const std::string& data) const;
  // Refuses the change from the current rows to `after` when the line area gets further past
  // the page.
  void checkLineArea(const std::vector<DesignRow>& after);

  int designNumber_;
  core::TsqliteDM store_;
};

}  // namespace zt::admin

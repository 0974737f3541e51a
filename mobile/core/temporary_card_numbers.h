#pragma once
// Stock cards and units made on the terminal carry negative card numbers until the server gives
// them real ones. A number once given is never given again on this terminal: lines and counts
// left on a card that has gone (sent, or lost with the master data) must not pass to a later one.
#include <array>
#include <cstdint>

namespace zt::mobile {

class LocalDatabase;

// The document line tables whose STOKID and BIRIMID point at stock cards and units.
inline constexpr std::array<const char*, 11> kCardLineTables{
    "TBLDEPOHAREKETHAREKET", "TBLDEPOKABULHAREKET", "TBLSTOKHAREKETHAREKET", "TBLSATFATHAREKET",
    "TBLALFATHAREKET",       "TBLSATIRSHAREKET",    "TBLALIRSHAREKET",       "TBLSATFATIADEHAREKET",
    "TBLALFATIADEHAREKET",   "TBLALSIPHAREKET",     "TBLVERSIPHAREKET",
};

struct TemporaryCardNumbers {
  std::int64_t stock = 0;  // for TBLSTOKLAR
  std::int64_t unit = 0;   // for TBLBIRIMLEREX
};

// The next numbers, below every number given before (kept in the file) and below every negative
// number a card, unit, line or count still uses (files from before the keeping); -1 first.
// Records them as given. Run it in the transaction that writes the card, so that a failed save
// gives them back.
TemporaryCardNumbers issueTemporaryCardNumbers(LocalDatabase& db);

}  // namespace zt::mobile

#pragma once
// Serial labels on the synchronisation server: a scanned label is checked out (ADDETIKETSERINO)
// and gives the barcode of its item; labels of lines that are dropped are released again
// (DELETEETIKETSERINO). The user waits for these at the scanner, so they use short time-outs.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mobile/core/server_connection.h"

namespace zt::mobile {
class TztDM;
}

namespace zt::mobile::ops {

// The item barcode of the label, or nullopt after showing why not ("Seri No Yok\rVeya\rDaha Önce
// Okutulmuş" for an unknown or used label, "...Hatalı Seri Nosu" for a bad one, or the server
// that cannot be reached, titled "Hata").
std::optional<std::string> checkOutLabel(TztDM& dm, std::string_view label);

// Releases the codes (nothing is sent for none). A server that cannot be reached, or that does
// not echo the block, is told only with `showErrors`. True when the server took the block.
bool releaseLabels(TztDM& dm, const std::vector<std::string>& codes, bool showErrors);

}  // namespace zt::mobile::ops

#pragma once
// Serial-number blocks (DELETEETIKETSERINO, SAVEFATURASERINO): a run of TSeriNoRec texts.
#include <string>
#include <vector>

#include "common/bytes.h"

namespace zt::wire {

// Appends one 130-byte TSeriNoRec per text; texts longer than 63 UTF-16 units are cut.
void appendSerialNumbers(Bytes& out, const std::vector<std::string>& serialNumbers);

// The text of every whole TSeriNoRec of the block, in order; a shorter remainder is ignored.
std::vector<std::string> readSerialNumbers(ByteView block);

}  // namespace zt::wire

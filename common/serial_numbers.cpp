/*
 * Turns a list of serial-number strings into a run of fixed-size TSeriNoRec records, one per text,
 * and back. Sizing and text encoding come from the record layout.
 */
#include "common/serial_numbers.h"

#include <utility>

#include "common/document_records.h"
#include "common/record_layout.h"

namespace zt::wire {

void appendSerialNumbers(Bytes& out, const std::vector<std::string>& serialNumbers) {
  for (const std::string& text : serialNumbers) appendRecord(out, TSeriNoRec{text});
}

std::vector<std::string> readSerialNumbers(ByteView block) {
  std::vector<std::string> texts;
  // Moves each text out of the decoded records, which are only kept for this loop.
  for (TSeriNoRec& record : readRecords<TSeriNoRec>(block)) texts.push_back(std::move(record.text));
  return texts;
}

}  // namespace zt::wire

/*
 * Writes and reads the collection block: the header, the lines, then the cheque, note and card
 * detail records in that group order. collectionBlockSize derives the exact length from the lines'
 * ISLEM kinds. appendBlock and readCollection both check the detail counts against the lines,
 * because details pair with lines only by position. readCollection takes the header and the lines
 * first and checks the whole length before taking any detail.
 */
#include "common/collection_block.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "common/record_cursor.h"

namespace zt::wire {
namespace {

// ISLEM 0 and any value outside 1 to 3 count toward no detail group.
std::size_t linesOfKind(const std::vector<TCariGirisSatirRec>& lines, std::int32_t islem) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(),
                    [islem](const TCariGirisSatirRec& line) { return line.ISLEM == islem; }));
}

[[noreturn]] void refuse(const std::string& what) {
  throw std::invalid_argument("collection block refused: " + what);
}

}  // namespace

// For example, two lines with one cheque give 4184 + 2·1080 + 4176 = 10520 bytes.
std::size_t collectionBlockSize(const std::vector<TCariGirisSatirRec>& lines) {
  return recordSize<TCariGirisBaslikRec> + lines.size() * recordSize<TCariGirisSatirRec> +
         linesOfKind(lines, kIslemCek) * recordSize<TCekRec> +
         linesOfKind(lines, kIslemSenet) * recordSize<TSenetRec> +
         linesOfKind(lines, kIslemKrediKarti) * recordSize<TKrediKartiRec>;
}

void appendBlock(Bytes& out, const CollectionBlock& block) {
  if (block.cheques.size() != linesOfKind(block.lines, kIslemCek) ||
      block.notes.size() != linesOfKind(block.lines, kIslemSenet) ||
      block.cards.size() != linesOfKind(block.lines, kIslemKrediKarti)) {
    throw std::invalid_argument("collection details do not match the kinds of its lines");
  }
  // HAREKETSAYISI is taken from the lines and overrides whatever the caller put in the header, so
  // the written count always matches the lines that follow.
  TCariGirisBaslikRec header = block.header;
  header.HAREKETSAYISI = static_cast<std::int32_t>(block.lines.size());
  appendRecord(out, header);
  appendRecords(out, block.lines);
  appendRecords(out, block.cheques);
  appendRecords(out, block.notes);
  appendRecords(out, block.cards);
}

std::optional<CollectionBlock> readCollection(ByteView block) {
  if (block.size() < kMinCollectionBlock) return std::nullopt;
  RecordCursor cursor(block);
  CollectionBlock result;
  result.header = cursor.take<TCariGirisBaslikRec>();
  const std::int32_t lineCount = result.header.HAREKETSAYISI;
  const std::size_t roomForLines = cursor.available<TCariGirisSatirRec>();
  // This is checked before taking lines, so a negative or oversized count never reaches takeUpTo.
  // Zero is refused even though the minimum-size check lets the block through.
  if (lineCount <= 0 || static_cast<std::size_t>(lineCount) > roomForLines) {
    refuse("HAREKETSAYISI is " + std::to_string(lineCount) + " but the " +
           std::to_string(cursor.remainingBytes()) + " bytes after the header have room for 1 to " +
           std::to_string(roomForLines) + " lines");
  }
  result.lines = cursor.takeUpTo<TCariGirisSatirRec>(static_cast<std::size_t>(lineCount));
  // The length can only be checked at this point, because the detail counts come from the lines'
  // ISLEM values.
  const std::size_t expected = collectionBlockSize(result.lines);
  if (block.size() != expected) {
    refuse(std::to_string(lineCount) + " lines with " +
           std::to_string(linesOfKind(result.lines, kIslemCek)) + " cheques, " +
           std::to_string(linesOfKind(result.lines, kIslemSenet)) + " notes and " +
           std::to_string(linesOfKind(result.lines, kIslemKrediKarti)) + " cards make " +
           std::to_string(expected) + " bytes, the block has " + std::to_string(block.size()));
  }
  // After the exact-size check, each takeUpTo finds its full count in the remaining bytes.
  result.cheques = cursor.takeUpTo<TCekRec>(linesOfKind(result.lines, kIslemCek));
  result.notes = cursor.takeUpTo<TSenetRec>(linesOfKind(result.lines, kIslemSenet));
  result.cards = cursor.takeUpTo<TKrediKartiRec>(linesOfKind(result.lines, kIslemKrediKarti));
  return result;
}

}  // namespace zt::wire

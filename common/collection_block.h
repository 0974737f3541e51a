#pragma once
// The READCARIGIRIS block: a collection header, its lines, then the detail record of every
// cheque, promissory note and card line, grouped by kind.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "common/bytes.h"
#include "common/document_records.h"
#include "common/record_layout.h"

namespace zt::wire {

// TCariGirisSatirRec.ISLEM values that carry a detail record.
inline constexpr std::int32_t kIslemCek = 1;
inline constexpr std::int32_t kIslemSenet = 2;
inline constexpr std::int32_t kIslemKrediKarti = 3;

struct CollectionBlock {
  TCariGirisBaslikRec header;
  std::vector<TCariGirisSatirRec> lines;
  std::vector<TCekRec> cheques;       // one per line with ISLEM 1, in line order
  std::vector<TSenetRec> notes;       // one per line with ISLEM 2, in line order
  std::vector<TKrediKartiRec> cards;  // one per line with ISLEM 3, in line order
};

// A block shorter than a header plus one line holds nothing to post.
inline constexpr std::size_t kMinCollectionBlock =
    recordSize<TCariGirisBaslikRec> + recordSize<TCariGirisSatirRec>;

// The exact length of a block with these lines: the header, the lines and one detail record per
// cheque, note and card line.
std::size_t collectionBlockSize(const std::vector<TCariGirisSatirRec>& lines);

// Appends the header with HAREKETSAYISI set to the number of lines, the lines, the cheques, the
// notes and the cards. Throws std::invalid_argument when a detail group does not hold exactly one
// record per line of its kind: the reader pairs them by position, so such a block would post
// one document's details against another line.
void appendBlock(Bytes& out, const CollectionBlock& block);

// nullopt when the block is below kMinCollectionBlock: nothing to post. Otherwise the block must
// be exactly collectionBlockSize() of its HAREKETSAYISI lines; a count that is not positive,
// that overstates or understates the lines, or detail records missing or in excess would pair
// details with the wrong lines, so such a block throws std::invalid_argument naming what does
// not add up, and none of it is posted.
std::optional<CollectionBlock> readCollection(ByteView block);

}  // namespace zt::wire

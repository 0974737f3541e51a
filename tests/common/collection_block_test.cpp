// The collection block: lines, then cheques, notes and cards by line kind; counts from a peer.
#include "common/collection_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "common/little_endian.h"
#include "common/record_layout.h"

namespace zt::wire {
namespace {

constexpr std::size_t kHeader = 4184;
constexpr std::size_t kLine = 1080;
constexpr std::size_t kCheque = 4176;
constexpr std::size_t kNote = 5704;

// A collection whose lines have the given kinds, each with its detail record.
CollectionBlock collectionOf(const std::vector<std::int32_t>& kinds) {
  CollectionBlock block;
  block.header.KARTNO = 77;
  block.header.BELGENO = "TAH-0001";
  block.header.TUTARI = 1500.0;
  std::int32_t sirano = 0;
  for (std::int32_t kind : kinds) {
    ++sirano;
    TCariGirisSatirRec line;
    line.BASLIKID = 77;
    line.SIRANO = sirano;
    line.ISLEM = kind;
    line.TUTAR = 100.0 * sirano;
    block.lines.push_back(line);
    if (kind == kIslemCek) {
      TCekRec cheque;
      cheque.BASLIKID = 77;
      cheque.SIRANO = sirano;
      cheque.BANKA = "Ziraat Bankası";
      block.cheques.push_back(cheque);
    } else if (kind == kIslemSenet) {
      TSenetRec note;
      note.BASLIKID = 77;
      note.SIRANO = sirano;
      note.KESIDEEDEN = "Öztürk Gıda";
      block.notes.push_back(note);
    } else if (kind == kIslemKrediKarti) {
      TKrediKartiRec card;
      card.BASLIKID = 77;
      card.SIRANO = sirano;
      card.TAKSITSAYISI = 3;
      block.cards.push_back(card);
    }
  }
  return block;
}

void expectSameCollection(const CollectionBlock& actual, const CollectionBlock& expected) {
  EXPECT_EQ(actual.lines, expected.lines);
  EXPECT_EQ(actual.cheques, expected.cheques);
  EXPECT_EQ(actual.notes, expected.notes);
  EXPECT_EQ(actual.cards, expected.cards);
}

TEST(CollectionBlock, CashAndTwoChequeLinesAreFollowedByExactlyTwoCheques) {
  const CollectionBlock collection = collectionOf({0, kIslemCek, kIslemCek});
  Bytes bytes;
  appendBlock(bytes, collection);
  ASSERT_EQ(bytes.size(), kHeader + 3 * kLine + 2 * kCheque);
  EXPECT_EQ(loadI32(bytes.data()), 3);  // HAREKETSAYISI
  const std::size_t firstCheque = kHeader + 3 * kLine;
  EXPECT_EQ(decodeRecord<TCekRec>(ByteView(bytes).subspan(firstCheque)).SIRANO, 2);
  EXPECT_EQ(decodeRecord<TCekRec>(ByteView(bytes).subspan(firstCheque + kCheque)).SIRANO, 3);

  const auto back = readCollection(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->header.KARTNO, 77);
  EXPECT_EQ(back->header.HAREKETSAYISI, 3);
  expectSameCollection(*back, collection);
}

TEST(CollectionBlock, DetailsAreGroupedByKindInLineOrder) {
  const CollectionBlock collection =
      collectionOf({kIslemKrediKarti, kIslemSenet, kIslemCek, kIslemSenet});
  Bytes bytes;
  appendBlock(bytes, collection);
  const std::size_t details = kHeader + 4 * kLine;
  ByteView view(bytes);
  EXPECT_EQ(decodeRecord<TCekRec>(view.subspan(details)).SIRANO, 3);
  EXPECT_EQ(decodeRecord<TSenetRec>(view.subspan(details + kCheque)).SIRANO, 2);
  EXPECT_EQ(decodeRecord<TSenetRec>(view.subspan(details + kCheque + kNote)).SIRANO, 4);
  EXPECT_EQ(decodeRecord<TKrediKartiRec>(view.subspan(details + kCheque + 2 * kNote)).SIRANO, 1);
  EXPECT_EQ(bytes.size(), details + kCheque + 2 * kNote + 3128);

  const auto back = readCollection(bytes);
  ASSERT_TRUE(back.has_value());
  expectSameCollection(*back, collection);
}

TEST(CollectionBlock, DetailsThatDoNotMatchTheLineKindsAreRefusedWhenWriting) {
  CollectionBlock collection = collectionOf({kIslemCek, kIslemSenet});
  collection.cheques.clear();
  Bytes bytes;
  EXPECT_THROW(appendBlock(bytes, collection), std::invalid_argument);
}

TEST(CollectionBlock, HeaderCountBeyondTheBlockOrNegativeIsIgnored) {
  Bytes bytes;
  appendBlock(bytes, collectionOf({0, kIslemCek}));
  for (std::int32_t claimed : {1'000'000, 6, -1, std::numeric_limits<std::int32_t>::min()}) {
    SCOPED_TRACE(claimed);  // 6 is one more than the whole line-sized records after the header
    Bytes forged = bytes;
    storeI32(forged.data(), claimed);
    EXPECT_FALSE(readCollection(forged).has_value());
  }
}

TEST(CollectionBlock, DetailRecordsMissingAtTheEndAreAbsent) {
  const CollectionBlock collection = collectionOf({kIslemCek, kIslemCek, kIslemKrediKarti});
  Bytes bytes;
  appendBlock(bytes, collection);
  bytes.resize(kHeader + 3 * kLine + kCheque + 100);  // second cheque cut, card gone
  const auto back = readCollection(bytes);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->lines.size(), 3u);
  ASSERT_EQ(back->cheques.size(), 1u);
  EXPECT_EQ(back->cheques[0], collection.cheques[0]);
  EXPECT_TRUE(back->cards.empty());
}

}  // namespace
}  // namespace zt::wire

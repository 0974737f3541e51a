// The collection block: lines, then cheques, notes and cards by line kind; counts from a peer.
#include "common/collection_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/little_endian.h"
#include "common/record_layout.h"

namespace zt::wire {
namespace {

// Encoded byte sizes of each record. The assertions add them up: for example, a header, three
// lines and two cheques come to 4184 + 3·1080 + 2·4176 = 15776 bytes.
constexpr std::size_t kHeader = 4184;
constexpr std::size_t kLine = 1080;
constexpr std::size_t kCheque = 4176;
constexpr std::size_t kNote = 5704;
constexpr std::size_t kCard = 3128;

// A collection whose lines have the given kinds, each with its detail record.
CollectionBlock collectionOf(const std::vector<std::int32_t>& kinds) {
  CollectionBlock block;
  block.header.KARTNO = 77;
  block.header.BELGENO = "TAH-0001";
  block.header.TUTARI = 1500.0;
  // Each line gets SIRANO 1, 2, 3 and so on in order. A cheque, note or card kind also gets a
  // detail record with the same SIRANO, so the tests can tell which line a detail belongs to.
  // Other kinds, such as 0, get no detail.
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

// Compares only the line and detail lists; header fields are checked by the tests that need them.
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
  // 4184 + 4·1080 + 4176 + 2·5704 + 3128 = 27216 bytes.
  EXPECT_EQ(bytes.size(), details + kCheque + 2 * kNote + kCard);

  const auto back = readCollection(bytes);
  ASSERT_TRUE(back.has_value());
  expectSameCollection(*back, collection);
}

TEST(CollectionBlock, DetailsThatDoNotMatchTheLineKindsAreRefusedWhenWriting) {
  CollectionBlock collection = collectionOf({kIslemCek, kIslemSenet});
  // The cheque line now has no cheque record, so writing refuses with invalid_argument.
  collection.cheques.clear();
  Bytes bytes;
  EXPECT_THROW(appendBlock(bytes, collection), std::invalid_argument);
}

// Read: the block round-trips. NothingToPost: readCollection returns an empty optional. Malformed:
// it throws invalid_argument with `complaint` in its message.
enum class Outcome { Read, NothingToPost, Malformed };

struct LengthCase {
  const char* name;
  std::vector<std::int32_t> kinds;  // the collection written first
  std::function<void(Bytes&)> alter;
  Outcome outcome;
  const char* complaint;  // part of the refusal's message
};

// Overwrites the first four header bytes, which hold HAREKETSAYISI.
void setCount(Bytes& bytes, std::int32_t count) {
  storeI32(bytes.data(), count);
}

// The block must be exactly the header, HAREKETSAYISI lines and the details of their kinds;
// otherwise a count or a detail group that is off by one would post details against the wrong
// lines.
TEST(CollectionBlock, IsReadOnlyAtItsExactLength) {
  const auto unchanged = [](Bytes&) {};
  const std::vector<std::int32_t> allKinds = {0, kIslemCek, kIslemSenet, kIslemKrediKarti};
  // Cutting one byte from a header with one cash line (5263 of 5264 bytes) gives an empty result,
  // not an error, while the same cut to the four-line block is malformed. With cash and cheque
  // written (4184 + 2·1080 + 4176 bytes), count 3 would leave only 3096 bytes for the cheque. With
  // two cash lines and a cheque, count 2 expects no cheques, yet 1080 + 4176 bytes remain.
  const LengthCase cases[] = {
      {"exact", allKinds, unchanged, Outcome::Read, ""},
      {"header and one cash line", {0}, unchanged, Outcome::Read, ""},
      {"a line of another kind has no details", {0, 7}, unchanged, Outcome::Read, ""},
      {"one byte more", allKinds, [](Bytes& b) { b.push_back(0); }, Outcome::Malformed,
       "the block has"},
      {"one byte less", allKinds, [](Bytes& b) { b.pop_back(); }, Outcome::Malformed,
       "the block has"},
      {"one byte short of a header and a line",
       {0},
       [](Bytes& b) { b.pop_back(); },
       Outcome::NothingToPost,
       ""},
      {"count 0 with a line after the header",
       {0},
       [](Bytes& b) { setCount(b, 0); },
       Outcome::Malformed,
       "HAREKETSAYISI is 0"},
      // Cash and cheque lines: a third line would be cut from the cheque record.
      {"count overstating, cheque bytes as a line",
       {0, kIslemCek},
       [](Bytes& b) { setCount(b, 3); },
       Outcome::Malformed,
       "3 lines with"},
      {"count beyond the block",
       {0, kIslemCek},
       [](Bytes& b) { setCount(b, 1'000'000); },
       Outcome::Malformed,
       "HAREKETSAYISI is 1000000"},
      {"negative count",
       {0},
       [](Bytes& b) { setCount(b, std::numeric_limits<std::int32_t>::min()); },
       Outcome::Malformed,
       "HAREKETSAYISI is -2147483648"},
      {"count understating, a line as details",
       {0, 0, kIslemCek},
       [](Bytes& b) { setCount(b, 2); },
       Outcome::Malformed,
       "2 lines with 0 cheques"},
      {"details missing",
       {kIslemCek, kIslemCek, kIslemKrediKarti},
       [](Bytes& b) { b.resize(b.size() - kCard); },
       Outcome::Malformed,
       "1 cards"},
      {"details in excess",
       {0, kIslemCek},
       [](Bytes& b) {
         // The last kCheque bytes are the only cheque record. They are copied before the insert so
         // that the vector is not read while it grows.
         const Bytes cheque(b.end() - kCheque, b.end());
         b.insert(b.end(), cheque.begin(), cheque.end());
       },
       Outcome::Malformed,
       "1 cheques"},
  };
  // SCOPED_TRACE puts the case's name on any failure reported in this loop body.
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case rebuilds its block from its kinds, so one case's changes never carry over to the
    // next.
    const CollectionBlock collection = collectionOf(c.kinds);
    Bytes bytes;
    appendBlock(bytes, collection);
    c.alter(bytes);
    switch (c.outcome) {
      case Outcome::Read: {
        const auto back = readCollection(bytes);
        ASSERT_TRUE(back.has_value());
        expectSameCollection(*back, collection);
        break;
      }
      case Outcome::NothingToPost:
        EXPECT_FALSE(readCollection(bytes).has_value());
        break;
      case Outcome::Malformed:
        // ADD_FAILURE runs only when readCollection returns instead of throwing. An exception of
        // another type escapes the catch and fails the test.
        try {
          (void)readCollection(bytes);
          ADD_FAILURE() << "read a malformed block";
        } catch (const std::invalid_argument& e) {
          EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
        }
        break;
    }
  }
}

}  // namespace
}  // namespace zt::wire

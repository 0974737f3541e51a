// The upload inbox: what is stored survives a reopen, identical uploads are found, outcomes stick.
#include <gtest/gtest.h>

#include "server/core/upload_inbox.h"
#include "support/test_paths.h"

namespace zt::core {
namespace {

// The same four bytes are used throughout, so uploads differ only where a test changes something.
const Bytes kBlock{1, 2, 3, 4};

TEST(UploadInbox, StoredUploadIsThereAfterReopeningWithEverything) {
  test::TempDir home;
  std::int64_t id = 0;
  {
    UploadInbox inbox(home.path());
    // A first upload has no original. Reopening the same folder below shows the entry is kept on
    // disk.
    const InboxReceipt receipt = inbox.store("READSAYIM", "RAF 1", "10.0.0.5:4000", kBlock);
    EXPECT_FALSE(receipt.original);
    id = receipt.id;
  }
  UploadInbox reopened(home.path());
  const auto entry = reopened.entry(id);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->command, "READSAYIM");
  EXPECT_EQ(entry->argument, "RAF 1");
  EXPECT_EQ(entry->peer, "10.0.0.5:4000");
  EXPECT_EQ(entry->block, kBlock);
  EXPECT_EQ(entry->state, InboxState::Stored);
  // received is a fixed-width 19-character text.
  EXPECT_EQ(entry->received.size(), 19u);
  // The hash covers command, argument and block but not the peer.
  EXPECT_EQ(entry->hash, UploadInbox::hashOf("READSAYIM", "RAF 1", kBlock));
}

TEST(UploadInbox, IdenticalUploadIsRecordedAsADuplicateOfTheFirst) {
  test::TempDir home;
  UploadInbox inbox(home.path());
  const auto first = inbox.store("READSATFAT", "", "a", kBlock);
  inbox.markPosted(first.id);
  // The peers differ, yet this still matches, because the peer is not hashed. original carries the
  // earlier entry's current state.
  const auto second = inbox.store("READSATFAT", "", "b", kBlock);
  ASSERT_TRUE(second.original);
  EXPECT_EQ(second.original->id, first.id);
  EXPECT_EQ(second.original->state, InboxState::Posted);
  const auto third = inbox.store("READSATFAT", "", "c", kBlock);
  ASSERT_TRUE(third.original);
  // Later copies point at the first entry, not at the copy just before them.
  EXPECT_EQ(third.original->id, first.id);  // always the first, never a duplicate
  EXPECT_EQ(inbox.entry(second.id)->state, InboxState::Duplicate);
  EXPECT_EQ(inbox.entry(second.id)->duplicateOf, first.id);
}

TEST(UploadInbox, TheDuplicateRuleSaysWhichEarlierUploadsCount) {
  struct Case {
    InboxState earlier;
    DuplicateRule rule;
    bool duplicate;
  } const cases[] = {
      {InboxState::Stored, DuplicateRule::AnyEarlier, true},
      {InboxState::Posted, DuplicateRule::AnyEarlier, true},
      {InboxState::Failed, DuplicateRule::AnyEarlier, true},
      {InboxState::Stored, DuplicateRule::UnlessFailed, true},
      {InboxState::Posted, DuplicateRule::UnlessFailed, true},
      {InboxState::Failed, DuplicateRule::UnlessFailed, false},
      {InboxState::Posted, DuplicateRule::NeverDuplicate, false},
  };
  for (const Case& c : cases) {
    test::TempDir home;
    UploadInbox inbox(home.path());
    const auto first = inbox.store("READYENISTOK", "", "a", kBlock);
    if (c.earlier == InboxState::Posted) inbox.markPosted(first.id, "1 2");
    if (c.earlier == InboxState::Failed) inbox.markFailed(first.id, "down", "");
    const auto second = inbox.store("READYENISTOK", "", "a", kBlock, c.rule);
    const auto label = std::string(stateName(c.earlier)) + " / " +
                       std::to_string(static_cast<int>(c.rule));
    EXPECT_EQ(second.original.has_value(), c.duplicate) << label;
    EXPECT_EQ(inbox.entry(second.id)->state == InboxState::Duplicate, c.duplicate) << label;
    // The hash is filled in whether or not a match was found.
    EXPECT_EQ(second.hash, UploadInbox::hashOf("READYENISTOK", "", kBlock)) << label;
  }
}

// Once an identical upload is posted, the failed ones are covered: the operator must not post
// them a second time.
TEST(UploadInbox, PostingCoversTheFailedIdenticalUploads) {
  test::TempDir home;
  UploadInbox inbox(home.path());
  const auto failed = inbox.store("READYENISTOK", "", "a", kBlock);
  inbox.markFailed(failed.id, "down", "");
  const auto other = inbox.store("READSATFAT", "", "a", kBlock);
  inbox.markFailed(other.id, "down", "");
  // This is stored as a new upload, because UnlessFailed ignores the failed copy.
  const auto resent = inbox.store("READYENISTOK", "", "a", kBlock, DuplicateRule::UnlessFailed);
  // Posting it turns the failed entry with the same hash into a duplicate of this one. The other
  // command's failure has a different hash and stays as it is.
  inbox.markPosted(resent.id, "5 6");
  EXPECT_EQ(inbox.entry(failed.id)->state, InboxState::Duplicate);
  EXPECT_EQ(inbox.entry(failed.id)->duplicateOf, resent.id);
  EXPECT_EQ(inbox.entry(other.id)->state, InboxState::Failed);  // another command
  EXPECT_EQ(inbox.entry(resent.id)->result, "5 6");
}

TEST(UploadInbox, CommandArgumentAndBytesAllTellUploadsApart) {
  test::TempDir home;
  UploadInbox inbox(home.path());
  inbox.store("READSATFAT", "", "a", kBlock);
  struct Case {
    const char* command;
    const char* argument;
    Bytes block;
  };
  for (const Case& c : {Case{"READALFAT", "", kBlock}, Case{"READSATFAT", "x", kBlock},
                        Case{"READSATFAT", "", Bytes{1, 2, 3, 5}},
                        Case{"READSATFAT", "", Bytes{1, 2, 3}}}) {
    // A different command, a different argument, one changed byte or a shorter block each gives a
    // new hash.
    EXPECT_FALSE(inbox.store(c.command, c.argument, "a", c.block).original) << c.command;
  }
  // The boundary between argument and block is part of the hash.
  EXPECT_NE(UploadInbox::hashOf("READSAYIM", "A", Bytes{'B'}),
            UploadInbox::hashOf("READSAYIM", "AB", Bytes{}));
}

TEST(UploadInbox, FailureKeepsErrorAndBatchAndARepostClearsThem) {
  test::TempDir home;
  UploadInbox inbox(home.path());
  const auto id = inbox.store("READCARIGIRIS", "", "a", kBlock).id;
  // markFailed keeps both the error text and the failing batch.
  inbox.markFailed(id, "no such table: TBLCARI", "INSERT INTO ...");
  auto failed = inbox.list(InboxState::Failed);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].error, "no such table: TBLCARI");
  EXPECT_EQ(failed[0].failedBatch, "INSERT INTO ...");
  // Every mark counts an attempt, so this is 1 after the failure and 2 after the later post.
  EXPECT_EQ(failed[0].attempts, 1);
  EXPECT_TRUE(failed[0].block.empty());  // blocks only when asked for
  inbox.markPosted(id, "12 34");
  const auto posted = inbox.entry(id);
  EXPECT_EQ(posted->state, InboxState::Posted);
  EXPECT_EQ(posted->attempts, 2);
  EXPECT_EQ(posted->result, "12 34");
  // Posting clears the earlier error and takes the entry off the failed list.
  EXPECT_TRUE(posted->error.empty());
  EXPECT_TRUE(inbox.list(InboxState::Failed).empty());
}

TEST(UploadInbox, FolderThatCannotHoldTheFileIsAnError) {
  // The constructor opens its file at once, so a folder that cannot be created under /proc fails
  // at construction.
  EXPECT_THROW(UploadInbox(std::filesystem::path("/proc/no-such-folder")), InboxError);
}

}  // namespace
}  // namespace zt::core

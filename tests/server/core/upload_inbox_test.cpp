// The upload inbox: what is stored survives a reopen, identical uploads are found, outcomes stick.
#include <gtest/gtest.h>

#include "server/core/upload_inbox.h"
#include "support/test_paths.h"

namespace zt::core {
namespace {

const Bytes kBlock{1, 2, 3, 4};

TEST(UploadInbox, StoredUploadIsThereAfterReopeningWithEverything) {
  test::TempDir home;
  std::int64_t id = 0;
  {
    UploadInbox inbox(home.path());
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
  EXPECT_EQ(entry->received.size(), 19u);
  EXPECT_EQ(entry->hash, UploadInbox::hashOf("READSAYIM", "RAF 1", kBlock));
}

TEST(UploadInbox, IdenticalUploadIsRecordedAsADuplicateOfTheFirst) {
  test::TempDir home;
  UploadInbox inbox(home.path());
  const auto first = inbox.store("READSATFAT", "", "a", kBlock);
  inbox.markPosted(first.id);
  const auto second = inbox.store("READSATFAT", "", "b", kBlock);
  ASSERT_TRUE(second.original);
  EXPECT_EQ(second.original->id, first.id);
  EXPECT_EQ(second.original->state, InboxState::Posted);
  const auto third = inbox.store("READSATFAT", "", "c", kBlock);
  ASSERT_TRUE(third.original);
  EXPECT_EQ(third.original->id, first.id);  // always the first, never a duplicate
  EXPECT_EQ(inbox.entry(second.id)->state, InboxState::Duplicate);
  EXPECT_EQ(inbox.entry(second.id)->duplicateOf, first.id);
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
  inbox.markFailed(id, "no such table: TBLCARI", "INSERT INTO ...");
  auto failed = inbox.list(InboxState::Failed);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].error, "no such table: TBLCARI");
  EXPECT_EQ(failed[0].failedBatch, "INSERT INTO ...");
  EXPECT_EQ(failed[0].attempts, 1);
  EXPECT_TRUE(failed[0].block.empty());  // blocks only when asked for
  inbox.markPosted(id, "12 34");
  const auto posted = inbox.entry(id);
  EXPECT_EQ(posted->state, InboxState::Posted);
  EXPECT_EQ(posted->attempts, 2);
  EXPECT_EQ(posted->result, "12 34");
  EXPECT_TRUE(posted->error.empty());
  EXPECT_TRUE(inbox.list(InboxState::Failed).empty());
}

TEST(UploadInbox, FolderThatCannotHoldTheFileIsAnError) {
  EXPECT_THROW(UploadInbox(std::filesystem::path("/proc/no-such-folder")), InboxError);
}

}  // namespace
}  // namespace zt::core

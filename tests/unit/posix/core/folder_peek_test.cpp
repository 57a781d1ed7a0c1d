// Listing the folder a typed path names: once per folder, in list order,
// and never waiting for a folder that stalls.
#include "core/list/folder_peek.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using posix_dialog::FolderEntry;
using posix_dialog::FolderPeek;
using posix_dialog::PeekedFolder;

// Polls Take() until a listing comes or five seconds pass.
std::optional<PeekedFolder> TakeSoon(FolderPeek* peek) {
  // Steady clock, so a change of the system time can neither cut the five seconds short nor
  // stretch them.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    std::optional<PeekedFolder> listing = peek->Take();
    // The deadline is checked after Take(), so a listing that arrives on the last pass is still
    // returned. Past the deadline the result is an empty optional, which is why callers assert
    // has_value() before they read it.
    if (listing.has_value() || std::chrono::steady_clock::now() > deadline) return listing;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

std::vector<std::string> Names(const PeekedFolder& listing) {
  std::vector<std::string> names;
  for (const FolderEntry& entry : *listing.entries) names.push_back(entry.name);
  return names;
}

TEST(FolderPeekTest, ListsEachFolderOnceInListOrder) {
  // The count is atomic and shared because the reader runs apart from the test's thread: its
  // lambda holds a reference of its own, and the test reads the number while the peek is still
  // alive.
  auto reads = std::make_shared<std::atomic<int>>(0);
  FolderPeek peek(nullptr, [reads](const std::string& folder, std::vector<FolderEntry>* entries) {
    ++*reads;
    // This return comes before *entries is filled, so the listing for "/gone" carries the error
    // and no names.
    if (folder == "/gone") return posix_dialog::Status::FromError(ENOENT);
    *entries = {{"take10.wav", false}, {"B.wav", false}, {"take2.wav", false}, {"z", true}};
    return posix_dialog::Status();
  });
  peek.Want("/m/sub", std::chrono::milliseconds(0));
  std::optional<PeekedFolder> listing = TakeSoon(&peek);
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(listing->folder, "/m/sub");
  // The folder "z" comes first although it was handed over last. Then case is ignored, so "B.wav"
  // precedes "take", and numbers go by value, so 2 precedes 10.
  EXPECT_EQ(Names(*listing), (std::vector<std::string>{"z", "B.wav", "take2.wav", "take10.wav"}));
  EXPECT_FALSE(peek.Take().has_value());  // once per Want
  peek.Want("/m/sub", std::chrono::milliseconds(0));
  // Take() is called once here, without polling, so a kept listing has to be ready as soon as
  // Want() returns.
  EXPECT_TRUE(peek.Take().has_value());  // kept: not read again
  EXPECT_EQ(*reads, 1);
  // Forget() drops the kept listing, so the same Want() now costs a second read and the count goes
  // from 1 to 2.
  peek.Forget();
  peek.Want("/m/sub", std::chrono::milliseconds(0));
  ASSERT_TRUE(TakeSoon(&peek).has_value());
  EXPECT_EQ(*reads, 2);
  peek.Want("/gone", std::chrono::milliseconds(0));
  listing = TakeSoon(&peek);
  ASSERT_TRUE(listing.has_value());
  // A failed read is delivered as a listing too, with its status set and entries pointing to an
  // empty list, not null.
  EXPECT_EQ(listing->status.error(), ENOENT);
  EXPECT_TRUE(listing->entries->empty());
}

TEST(FolderPeekTest, AStalledFolderIsNeverWaitedFor) {
  auto release = std::make_shared<std::atomic<bool>>(false);
  FolderPeek peek(nullptr, [release](const std::string& folder, std::vector<FolderEntry>* entries) {
    // Only "/stalled" spins here, until the last line of the test sets the flag. The lambda shares
    // ownership of the flag, so a read left behind can still check it after the test's own pointer
    // is gone.
    while (folder == "/stalled" && !*release) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // substr(1) drops the leading slash, so "/quick" yields "quick.wav" and the name alone tells
    // which folder a listing came from.
    entries->push_back({folder.substr(1) + ".wav", false});
    return posix_dialog::Status();
  });
  // The flag is still false, so this read cannot end yet. Want() has to return without it, or the
  // test would hang here.
  peek.Want("/stalled", std::chrono::milliseconds(10));
  EXPECT_FALSE(peek.Take().has_value());
  peek.Want("/quick", std::chrono::milliseconds(0));  // the stalled one is abandoned
  std::optional<PeekedFolder> listing = TakeSoon(&peek);
  ASSERT_TRUE(listing.has_value());
  EXPECT_EQ(Names(*listing), std::vector<std::string>{"quick.wav"});
  *release = true;
}

}  // namespace

// The details worker, with a made-up source: loads what is wanted, preview
// first, and never blocks the caller.
#include "core/details/details_loader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <thread>

namespace {

using posix_dialog::FileDetails;

// Waits (bounded) until `path` is loaded.
std::optional<FileDetails> AwaitLoaded(const posix_dialog::DetailsLoader& loader,
                                       const std::string& path) {
  for (int i = 0; i < 500; ++i) {
    if (auto found = loader.Find(path)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

TEST(DetailsLoaderTest, LoadsWhatIsWantedWithTheEnvelopeForThePreview) {
  posix_dialog::DetailsLoader loader([](const std::string& path, bool with_envelope) {
    FileDetails details;
    details.kind = common::FileFacts::kRegular;
    details.size = path.size();
    details.has_envelope = with_envelope;
    return details;
  });
  loader.Want({"/a.wav", "/b.wav"}, "/b.wav");
  const auto a = AwaitLoaded(loader, "/a.wav");
  const auto b = AwaitLoaded(loader, "/b.wav");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(loader.generation(), 2u);  // tells the dialog there is more to draw
  EXPECT_EQ(a->size, 6u);              // what the source said of it
  EXPECT_FALSE(a->has_envelope);
  EXPECT_TRUE(b->has_envelope);
  loader.Clear();
  EXPECT_FALSE(loader.Find("/a.wav"));
}

TEST(DetailsLoaderTest, AHungReadBlocksNeitherCallerNorDestruction) {
  auto release = std::make_shared<std::promise<void>>();
  std::shared_future<void> released = release->get_future().share();
  auto entered = std::make_shared<std::promise<void>>();
  auto once = std::make_shared<std::once_flag>();  // the worker may read on once released
  {
    posix_dialog::DetailsLoader loader([released, entered, once](const std::string&, bool) {
      std::call_once(*once, [&] { entered->set_value(); });
      released.wait();  // a file system that does not answer
      return FileDetails{};
    });
    loader.Want({"/hung.wav"}, "");
    // The worker is inside the read before anything else is asked of it.
    ASSERT_EQ(entered->get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_FALSE(loader.Find("/hung.wav"));
    loader.Want({"/other.wav"}, "");
  }  // destroyed while the worker is stuck
  release->set_value();
}

}  // namespace

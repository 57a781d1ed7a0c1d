// The player through ALSA's file plugin: what a seek plays is the file's
// own samples from the place asked for, to its end.
#include "core/sound/sound_player.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/sound/sound_output.h"
#include "temp_folder.h"

namespace {

class SoundPlayerTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (!posix_dialog::SoundOutputAvailable()) GTEST_SKIP() << "built without ALSA";
    // ALSA reads its configuration once, from this home, at the first open.
    std::ofstream(Path(".asoundrc")) << "pcm.!default { type file slave.pcm \"null\" file \""
                                     << Path("played.raw") << "\" format \"raw\" }\n";
    if (const char* home = std::getenv("HOME")) saved_home_ = home;
    setenv("HOME", root_.c_str(), 1);
  }
  void TearDown() override {
    // Other tests of this process see the home they had.
    if (saved_home_.has_value()) setenv("HOME", saved_home_->c_str(), 1);
    TempFolderTest::TearDown();
  }

  // A mono 8 kHz 16-bit file whose sample N holds N: where playing starts
  // can be read off the first sample played.
  std::string Ramp(int frames) {
    const std::string path = Path("ramp.wav");
    std::ofstream out(path, std::ios::binary);
    const auto put32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
    const auto put16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
    out << "RIFF";
    put32(36 + frames * 2);
    out << "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(8000);
    put32(16000);
    put16(2);
    put16(16);
    out << "data";
    put32(frames * 2);
    for (int i = 0; i < frames; ++i) put16(static_cast<std::uint16_t>(i));
    return path;
  }

  // Waits (bounded) until the player has finished `path`.
  static bool AwaitEnd(const posix_dialog::SoundPlayer& player) {
    for (int i = 0; i < 1000; ++i) {
      const posix_dialog::PlayerStatus status = player.status();
      if (!status.playing && status.position == 1.0) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  std::optional<std::string> saved_home_;

  std::vector<std::int16_t> Played() {
    std::ifstream in(Path("played.raw"), std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample;
    while (in.read(reinterpret_cast<char*>(&sample), 2)) samples.push_back(sample);
    return samples;
  }
};

TEST_F(SoundPlayerTest, PlaysFromWhereItIsAskedTo) {
  const std::string path = Ramp(4000);
  struct Case {
    double from;
    std::int16_t first;  // the first sample played
  };
  for (const Case& c : {Case{0.0, 0}, Case{0.5, 2000}, Case{0.999, 3996}, Case{-1.0, 0}}) {
    SCOPED_TRACE(c.from);
    posix_dialog::SoundPlayer player;
    player.Play(path, c.from);
    // Said at once, before the player's thread has opened anything: a
    // slider follows the click, not the device. (The null sink takes the
    // whole file at once, so the thread may already be past it, never
    // behind.)
    EXPECT_GE(player.status().position, std::max(0.0, c.from));
    ASSERT_TRUE(AwaitEnd(player));
    const std::vector<std::int16_t> played = Played();
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front(), c.first);
    EXPECT_EQ(played.back(), 3999);  // on to the end
    EXPECT_EQ(played.size(), static_cast<std::size_t>(4000 - c.first));
  }
}

}  // namespace

// Candidates for a typed name, the part Tab completes, and the folder a
// typed path names.
#include "core/list/completion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using posix_dialog::Candidate;
using posix_dialog::CandidateFinder;
using posix_dialog::FolderEntry;
using posix_dialog::SharedCompletion;
using posix_dialog::TypedFolder;

std::vector<FolderEntry> Entries(const std::vector<std::string>& names) {
  std::vector<FolderEntry> entries;
  for (const std::string& name : names) {
    const bool folder = !name.empty() && name.back() == '/';
    entries.push_back({folder ? name.substr(0, name.size() - 1) : name, folder});
  }
  return entries;
}

std::vector<Candidate> Find(const std::vector<FolderEntry>& entries, const std::string& leaf,
                            bool first_only) {
  CandidateFinder finder(leaf, first_only);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!finder.Consider(entries[i], static_cast<int>(i))) break;
  }
  return finder.Take();
}

std::string Names(const std::vector<Candidate>& candidates) {
  std::string names;
  for (const Candidate& candidate : candidates) names += candidate.entry->name + " ";
  return names;
}

// On a file system where letter case makes different files, the letters
// typed change only when no entry has them so; Tab takes the first
// candidate's name as far as all agree, in that candidate's own spelling,
// so that what Tab leaves names a file.
TEST(CompletionTest, CandidatesAndWhatTabCompletes) {
  const struct {
    const char* what;
    std::vector<std::string> entries;  // in list order; folders end in '/'
    std::string leaf;
    std::string candidates;  // all of them
    std::string first;       // with first_only
    std::string completed;   // SharedCompletion, when there are candidates
  } cases[] = {
      {"spelled as typed comes before other cases",
       {"KICK.wav", "Kick.wav", "kick.wav"},
       "kick",
       "kick.wav ",
       "kick.wav ",
       "kick.wav"},
      {"other cases when none is spelled so",
       {"KICK.wav", "Kick.wav", "snare.wav"},
       "kick",
       "KICK.wav Kick.wav ",
       "KICK.wav ",
       "KICK.wav"},
      {"what they share, in the first one's spelling",
       {"Take1.wav", "TAKE2.wav"},
       "take",
       "Take1.wav TAKE2.wav ",
       "Take1.wav ",
       "Take"},
      {"never a mix of spellings that names nothing",
       {"snare.WAV", "Snare2.wav"},
       "SN",
       "snare.WAV Snare2.wav ",
       "snare.WAV ",
       "snare"},
      {"a name stored decomposed, found by its composed spelling",
       {"cafe\xcc\x81 loop.wav", "chord.wav"},
       "caf\xc3\xa9",
       "cafe\xcc\x81 loop.wav ",
       "cafe\xcc\x81 loop.wav ",
       "cafe\xcc\x81 loop.wav"},
      {"candidates that agree on another spelling give theirs: it is a file's",
       {"A.WAV", "A.WAVE"},
       "a",
       "A.WAV A.WAVE ",
       "A.WAV ",
       "A.WAV"},
      {"byte for byte when all agree",
       {"take10.wav", "take11.wav", "take2.wav"},
       "take1",
       "take10.wav take11.wav ",
       "take10.wav ",
       "take1"},
      {"a lone folder gets its slash",
       {"items/", "item.wav"},
       "items",
       "items ",
       "items ",
       "items/"},
      {"nothing starts so", {"a.wav"}, "b", "", "", ""},
      {"an empty leaf: every entry", {"b.wav", "a.wav"}, "", "b.wav a.wav ", "b.wav ", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<FolderEntry> entries = Entries(c.entries);
    const std::vector<Candidate> all = Find(entries, c.leaf, false);
    EXPECT_EQ(Names(all), c.candidates);
    EXPECT_EQ(Names(Find(entries, c.leaf, true)), c.first);
    if (!all.empty()) {
      EXPECT_EQ(SharedCompletion(c.leaf, all), c.completed);
    }
  }
}

TEST(CompletionTest, CandidatesKeepTheirRows) {
  const std::vector<FolderEntry> entries = Entries({"x.wav", "Kick.wav", "kick2.wav"});
  const std::vector<Candidate> found = Find(entries, "kick", false);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found.front().row, 2);
}

// The typed path's folder is listed once; its listing counts only while the
// field still names it.
TEST(CompletionTest, TypedFolderAsksOnceAndTakesOnlyItsOwnListing) {
  TypedFolder folder;
  EXPECT_FALSE(folder.Follow("kick"));  // a bare name: the folder shown
  EXPECT_TRUE(folder.Follow("sub/k"));
  EXPECT_EQ(folder.text(), "sub/");
  EXPECT_FALSE(folder.listed());
  EXPECT_FALSE(folder.Follow("sub/ki"));  // the same folder: asked already

  auto entries = std::make_shared<const std::vector<FolderEntry>>(Entries({"kick.wav"}));
  EXPECT_FALSE(folder.Take("other/", entries, ""));  // a listing come too late
  EXPECT_FALSE(folder.listed());
  EXPECT_TRUE(folder.Take("sub/", entries, ""));
  EXPECT_TRUE(folder.listed());
  ASSERT_NE(folder.entries(), nullptr);
  EXPECT_EQ(folder.entries()->size(), 1u);

  EXPECT_FALSE(folder.Follow("kick"));      // back to a bare name
  EXPECT_FALSE(folder.Follow("sub/kick"));  // and to the folder listed: no new listing
  EXPECT_TRUE(folder.listed());

  EXPECT_TRUE(folder.Follow("gone/x"));
  EXPECT_TRUE(folder.Take("gone/", nullptr, "Cannot read 'gone/': No such file or directory"));
  EXPECT_EQ(folder.listed_text(), "gone/");
  EXPECT_EQ(folder.entries(), nullptr);
  EXPECT_FALSE(folder.problem().empty());

  folder.Reset();  // read again: asked again
  EXPECT_TRUE(folder.Follow("gone/x"));
}

}  // namespace

// What a confirmed text means: one table of every rule, against a made-up
// file system, with the actions people take in an Open dialog.
#include "core/meaning/confirmed_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

namespace {

using posix_dialog::ConfirmedText;
using posix_dialog::FileFacts;
using posix_dialog::Meaning;

// Paths and what they are; a folder lists the paths right under it.
class TableLookup : public posix_dialog::NameLookup {
 public:
  explicit TableLookup(std::map<std::string, FileFacts::Kind> files) : files_(std::move(files)) {}

  // Answers from the map alone, in two steps: first the folders above the path, then the path
  // itself. The order matters, because a path under a closed folder must come back as inaccessible
  // even though the map has no entry for it.
  FileFacts Probe(const std::string& path) const override {
    FileFacts facts;
    // Under a folder that cannot be searched, nothing can be looked at.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
      // The search for slashes starts at 1 to pass over the root's own. For "/m/locked/a.wav" the
      // folders tried are "/m" and then "/m/locked", which is inaccessible, so the answer is
      // EACCES and not a missing file.
      const auto folder = files_.find(path.substr(0, slash));
      if (folder != files_.end() && folder->second == FileFacts::kInaccessible) {
        facts.kind = FileFacts::kInaccessible;
        facts.status = posix_dialog::Status::FromError(EACCES);
        return facts;
      }
    }
    const auto found = files_.find(path);
    // A path that is not in the map gives the default facts, which the cases below rely on to mean
    // that nothing is there.
    if (found == files_.end()) return facts;
    facts.kind = found->second;
    // Only this kind carries an error. A broken link or a FIFO is told by its kind alone, and the
    // expected messages have their own words for those.
    if (facts.kind == FileFacts::kInaccessible)
      facts.status = posix_dialog::Status::FromError(EACCES);
    return facts;
  }

  posix_dialog::Status List(const std::string& folder,
                            std::vector<std::string>* names) const override {
    // Cleared first, so names left from an earlier call never mix with this folder's.
    names->clear();
    // The root already ends in a slash; adding another would give "//", which no path in the map
    // starts with.
    const std::string prefix = folder == "/" ? "/" : folder + "/";
    for (const auto& [path, kind] : files_) {
      // Three conditions pick the direct children. The length test drops the folder itself, as "/"
      // would otherwise match its own prefix; the comparison keeps paths under the folder; the
      // last find drops deeper ones, so listing "/m" gives "sub" but not "sub/a.wav".
      if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
          path.find('/', prefix.size()) == std::string::npos) {
        names->push_back(path.substr(prefix.size()));
      }
    }
    // Listing succeeds even for a folder the map does not have, with no names; whether a folder
    // exists is for Probe to tell.
    return posix_dialog::Status();
  }

  // Files named "locked*" do not open for reading.
  posix_dialog::Status CanRead(const std::string& path) const override {
    // The slash ties the match to the start of a name, so "/m/unlocked.wav" would still open.
    // Probe does not look at this: "/m/locked.wav" is a regular file there and fails only when
    // reading is tried.
    if (path.find("/locked") != std::string::npos) return posix_dialog::Status::FromError(EACCES);
    return posix_dialog::Status();
  }

 private:
  // The map is ordered by bytes, and so is what List gives. The message about several matches
  // names 'DUP.wav' before 'Dup.wav', as "U" sorts before "u".
  std::map<std::string, FileFacts::Kind> files_;
};

constexpr FileFacts::Kind kFolder = FileFacts::kFolder;
constexpr FileFacts::Kind kFile = FileFacts::kRegular;

// Built on the first call and then shared as const, so no case can change what another one sees.
// The entries depend on each other: a new name that equals an old one but for letter case or
// composition can turn a single match into several, and a new ".wav" twin changes what a bare name
// picks.
const TableLookup& Files() {
  static const TableLookup files({
      {"/", kFolder},
      {"/m", kFolder},
      {"/m/chord.wav", kFile},
      {"/m/my song.wav", kFile},
      {"/m/folder.d", kFolder},
      {"/m/folder.d/inside.wav", kFile},
      {"/m/sub", kFolder},
      {"/m/sub/a.wav", kFile},
      {"/m/kick.wav", kFile},
      {"/m/kicks", kFolder},
      {"/m/~tilde.wav", kFile},
      {"/m/ leading space.wav", kFile},
      {"/m/q?.wav", kFile},
      {"/m/star*.wav", kFile},
      {"/m/tada.wav", kFile},
      {"/m/Take3.wav", kFile},
      {"/m/snare.WAV", kFile},
      {"/m/cafe\xcc\x81 loop.wav", kFile},    // stored decomposed
      {"/m/E\xcc\x81te\xcc\x81.wav", kFile},  // decomposed, one of two that fold alike
      {"/m/\xc3\xa9t\xc3\xa9.wav", kFile},    // composed, another case
      {"/m/Dup.wav", kFile},
      {"/m/DUP.wav", kFile},
      {"/m/chimes", kFile},
      {"/m/both", kFile},
      {"/m/both.wav", kFile},
      {"/m/fifo.wav", FileFacts::kOther},
      {"/m/dev zero.wav", FileFacts::kOther},
      {"/m/dangling.wav", FileFacts::kBrokenLink},
      {"/m/locked", FileFacts::kInaccessible},
      {"/m/locked.wav", kFile},
      {"/m/nl\ndir", kFolder},
      {"/m/nl\ndir/a.wav", kFile},
      {"/m/e\x1b[2Jd", kFolder},
      {"/m/e\x1b[2Jd/a.wav", kFile},
      {"/h", kFolder},
      {"/h/a.wav", kFile},
  });
  return files;
}

// The extension is given without its dot, and home is a folder of the map, so that "~" and
// "~/a.wav" lead to entries that exist.
posix_dialog::NameRules Rules(bool must_exist = true) {
  posix_dialog::NameRules rules;
  rules.default_extension = "wav";
  rules.must_exist = must_exist;
  rules.home = "/h";
  return rules;
}

// What the field shows, what was typed of it, or an entry picked in the list.
ConfirmedText Typed(const std::string& text) { return {text, text, false}; }
// The arguments come in the order a person meets them, typed and then shown, while ConfirmedText
// takes the shown text first. Swapping them would still compile, as both are strings.
ConfirmedText Offered(const std::string& typed, const std::string& shown) {
  return {shown, typed, false};
}
// The flag is what keeps a picked name from being read as typed text: "star*.wav" is then a file
// and no pattern, and "~tilde.wav" has nothing to do with home.
ConfirmedText Picked(const std::string& name) { return {name, name, true}; }

TEST(ConfirmedTextTest, Table) {
  struct Case {
    const char* what;
    ConfirmedText text;
    Meaning::Kind kind;
    // Also set for kAsk, which names the file that would be taken if the person agrees.
    const char* path;     // kOpenFolder, kPick; kFilter's folder
    const char* pattern;  // kFilter
    const char* message;  // kStay, kAsk
  };
  // Several cases hang on which candidate is tried first. "kick" with "kicks" offered picks
  // "/m/kick.wav", since the typed part plus the default extension names a file. "locked" reaches
  // "/m/locked.wav" in the same way, although an inaccessible "/m/locked" exists. The composed,
  // capital spelling of the accented name equals the decomposed entry once normalized, while the
  // composed entry would also need a change of case, so the first is picked and nothing is
  // ambiguous.
  const Case cases[] = {
      // Nothing chosen or typed.
      {"Enter at the start", Typed(""), Meaning::kNothing, "", "", ""},
      {"a stray space, a completion offered for it", Offered(" ", " leading space.wav"),
       Meaning::kNothing, "", "", ""},
      {"only spaces", Typed("   "), Meaning::kNothing, "", "", ""},
      // Existing things.
      {"a file", Typed("chord.wav"), Meaning::kPick, "/m/chord.wav", "", ""},
      {"a folder opens, never a file in it", Typed("folder.d"), Meaning::kOpenFolder, "/m/folder.d",
       "", ""},
      {"a folder typed with its slash", Typed("/m/./sub/"), Meaning::kOpenFolder, "/m/sub", "", ""},
      {"a path through a parent", Typed("sub/../chord.wav"), Meaning::kPick, "/m/chord.wav", "",
       ""},
      {"a file picked in the list", Picked("chord.wav"), Meaning::kPick, "/m/chord.wav", "", ""},
      {"a folder picked in the list", Picked("sub"), Meaning::kOpenFolder, "/m/sub", "", ""},
      {"a name with '?' is a file when one has it", Typed("q?.wav"), Meaning::kPick, "/m/q?.wav",
       "", ""},
      {"picked with '*'", Picked("star*.wav"), Meaning::kPick, "/m/star*.wav", "", ""},
      {"a name picked is taken as it is, quotes and all", Picked("~tilde.wav"), Meaning::kPick,
       "/m/~tilde.wav", "", ""},
      // Quotes and home.
      {"one pair of quotes stripped", Typed("\"chord.wav\""), Meaning::kPick, "/m/chord.wav", "",
       ""},
      {"quotes around a name with a space", Typed("\"my song.wav\""), Meaning::kPick,
       "/m/my song.wav", "", ""},
      {"~ is home, beside ~tilde.wav", Offered("~", "~tilde.wav"), Meaning::kOpenFolder, "/h", "",
       ""},
      {"~/ and a name", Typed("~/a.wav"), Meaning::kPick, "/h/a.wav", "", ""},
      // What was typed beats the completion when it names something.
      {"kick beside kick.wav and kicks/", Offered("kick", "kicks"), Meaning::kPick, "/m/kick.wav",
       "", ""},
      {"a completion taken when the typed part names nothing", Offered("ta", "tada.wav"),
       Meaning::kPick, "/m/tada.wav", "", ""},
      {"a completion in the entry's spelling", Offered("SN", "snare.WAV"), Meaning::kPick,
       "/m/snare.WAV", "", ""},
      // Patterns.
      {"a pattern filters the folder shown", Typed("*.txt"), Meaning::kFilter, "", "*.txt", ""},
      {"several patterns", Typed("*.txt;*kick*"), Meaning::kFilter, "", "*.txt;*kick*", ""},
      {"a pattern in a folder opens it filtered", Typed("sub/*.wav"), Meaning::kFilter, "/m/sub",
       "*.wav", ""},
      {"a pattern in a folder that is not there", Typed("nosuch/*.wav"), Meaning::kStay, "", "",
       "Folder does not exist: 'nosuch/'"},
      // The default extension.
      {"added when that file exists", Typed("chord"), Meaning::kPick, "/m/chord.wav", "", ""},
      {"not added when it does not", Typed("chimes"), Meaning::kPick, "/m/chimes", "", ""},
      {"the file with it wins over the one without", Typed("both"), Meaning::kPick, "/m/both.wav",
       "", ""},
      // Spellings.
      {"letter case, one match", Typed("CHORD.WAV"), Meaning::kPick, "/m/chord.wav", "", ""},
      {"letter case and the default extension", Typed("CHORD"), Meaning::kPick, "/m/chord.wav", "",
       ""},
      {"letter case in a folder's name", Typed("SUB/A.WAV"), Meaning::kPick, "/m/sub/a.wav", "",
       ""},
      {"several matches differ in case", Typed("dup.wav"), Meaning::kStay, "", "",
       "Several names match 'dup.wav': 'DUP.wav', 'Dup.wav'"},
      {"a composed name finds its decomposed twin", Typed("caf\xc3\xa9 loop.wav"), Meaning::kPick,
       "/m/cafe\xcc\x81 loop.wav", "", ""},
      {"normalization alone beats letter case", Typed("\xc3\x89t\xc3\xa9.wav"), Meaning::kPick,
       "/m/E\xcc\x81te\xcc\x81.wav", "", ""},
      // What cannot be picked.
      {"a FIFO", Typed("fifo.wav"), Meaning::kStay, "", "",
       "Cannot open 'fifo.wav': Not a regular file"},
      {"a device", Typed("dev zero.wav"), Meaning::kStay, "", "",
       "Cannot open 'dev zero.wav': Not a regular file"},
      {"a broken link", Typed("dangling.wav"), Meaning::kStay, "", "",
       "Cannot open 'dangling.wav': Broken link"},
      {"behind a folder that cannot be searched", Typed("locked/a.wav"), Meaning::kStay, "", "",
       "Cannot open 'locked/a.wav': Permission denied"},
      // The platform's dialog takes a file it cannot read; here the person
      // is asked first.
      {"a file that will not open for reading", Typed("locked.wav"), Meaning::kAsk, "/m/locked.wav",
       "", "Cannot read 'locked.wav': Permission denied"},
      {"the same, by the default extension", Typed("locked"), Meaning::kAsk, "/m/locked.wav", "",
       "Cannot read 'locked.wav': Permission denied"},
      {"the same, picked in the list", Picked("locked.wav"), Meaning::kAsk, "/m/locked.wav", "",
       "Cannot read 'locked.wav': Permission denied"},
      {"a file that is not there", Typed("gone.wav"), Meaning::kStay, "", "",
       "File does not exist: 'gone.wav'"},
      {"a control byte in the name", Typed("line\nbreak.wav"), Meaning::kStay, "", "",
       "File does not exist: 'line\nbreak.wav'"},
      {"a control byte in a folder's name", Typed("nl\ndir/a.wav"), Meaning::kStay, "", "",
       "The path is not valid: it holds a control character: '/m/nl\ndir/a.wav'"},
      {"an escape sequence in a folder's name", Typed("e\x1b[2Jd/a.wav"), Meaning::kStay, "", "",
       "The path is not valid: it holds a control character: '/m/e\x1b[2Jd/a.wav'"},
      {"entering such a folder is fine", Typed("nl\ndir"), Meaning::kOpenFolder, "/m/nl\ndir", "",
       ""},
      // Pastes that arrived as typed keys.
      {"a quoted path", Typed("'/m/my song.wav'"), Meaning::kPick, "/m/my song.wav", "", ""},
      {"an escaped path", Typed("/m/my\\ song.wav"), Meaning::kPick, "/m/my song.wav", "", ""},
      {"a file URI", Typed("file:///m/my%20song.wav"), Meaning::kPick, "/m/my song.wav", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // "/m" stands for the folder shown, against which relative names are resolved. Rules() asks
    // for an existing file, so here a name that matches nothing stays open with a message.
    const Meaning meaning = posix_dialog::InterpretConfirmedText(c.text, "/m", Rules(), Files());
    EXPECT_EQ(meaning.kind, c.kind);
    // Path, pattern and message are compared for every kind, so a field that a kind does not use
    // must come back empty. A pattern without a folder therefore leaves the path empty and does
    // not repeat "/m".
    EXPECT_EQ(meaning.path, c.path);
    EXPECT_EQ(meaning.pattern, c.pattern);
    EXPECT_EQ(meaning.message, c.message);
  }
}

// Where the request does not ask for an existing file, a new name is
// picked as typed; one that could not be returned as one line is not.
TEST(ConfirmedTextTest, ANewNameWhereNoneMustExist) {
  // Only must_exist differs from the table above; the folder and the files are the same.
  const auto meaning = [](const std::string& typed) {
    return posix_dialog::InterpretConfirmedText(Typed(typed), "/m", Rules(false), Files());
  };
  // No entry is called "new.wav" in any letter case, so the pick can come only from the relaxed
  // rule.
  EXPECT_EQ(meaning("new.wav").kind, Meaning::kPick);
  EXPECT_EQ(meaning("new.wav").path, "/m/new.wav");
  // The same text is in the table above, where it stays because no such file exists. Here that
  // reason is gone, so the line feed alone has to keep it from being picked.
  EXPECT_EQ(meaning("line\nbreak.wav").kind, Meaning::kStay);
}

}  // namespace

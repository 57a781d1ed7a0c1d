// The dialog's key handling, fed keys with no terminal.
#include "terminal/model/dialog_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/list/folder_list.h"
#include "core/list_fixture.h"
#include "terminal/keys/key_table.h"

namespace {

using posix_dialog::FolderEntry;
using posix_dialog::terminal::Key;
using posix_dialog::terminal::KeyEvent;
using posix_dialog::terminal::Step;

constexpr std::size_t kNoMark = std::string::npos;

KeyEvent Press(Key key) { return {key, ""}; }
// Typed text arrives a character at a time, as from the keyboard.
std::vector<KeyEvent> Type(const std::string& text) {
  std::vector<KeyEvent> keys;
  for (char c : text) keys.push_back({Key::kText, std::string(1, c)});
  return keys;
}

// A paste arrives whole, as one event.
std::vector<KeyEvent> Paste(const std::string& text) {
  KeyEvent paste{Key::kText, text};
  paste.pasted = true;
  return {paste};
}

class DialogModelTest : public ::testing::Test {
 protected:
  DialogModelTest()
      : wakeup_(std::make_shared<posix_dialog::Wakeup>()),
        list_({false, {"*.wav"}}, wakeup_,
              [this](const std::string& folder, const posix_dialog::EntrySink& sink,
                     std::size_t size) {
                std::vector<std::string> names;
                for (const FolderEntry& entry : shown_) {
                  names.push_back(entry.name + (entry.is_folder ? "/" : ""));
                }
                return list_fixture::Folder(names)(folder, sink, size);
              }),
        model_(&list_, {"*.wav"}, "Wave (*.wav)") {
    model_.SetPageRows(3);
    Show(Entries());
  }
  static std::vector<FolderEntry> Entries() {
    return {{"take10.wav", false}, {"sub", true},          {"notes.txt", false},
            {"take2.wav", false},  {".hidden.wav", false}, {"B.WAV", false},
            {"a.wav", false},      {".git", true},         {"multi.wav", false}};
  }
  // Opens a folder of `entries`, read, ordered and indexed, as the loop does.
  void Show(std::vector<FolderEntry> entries, const std::string& select = "",
            const std::string& folder = "/m") {
    shown_ = std::move(entries);
    ASSERT_TRUE(list_fixture::Load(&list_, wakeup_, folder, select));
    model_.FolderOpened();
    model_.ListChanged();
  }
  std::vector<std::string> Visible() const { return list_fixture::Rows(list_); }
  std::string Selected() const {
    return list_.selected() >= 0 ? list_.row(static_cast<std::size_t>(list_.selected())).name
                                 : "(none)";
  }
  Step Feed(Key key) { return model_.Feed(Press(key)); }
  Step Feed(const std::vector<KeyEvent>& keys) {
    Step last = Step::kContinue;
    for (const KeyEvent& key : keys) last = model_.Feed(key);
    return last;
  }

  std::vector<FolderEntry> shown_;
  posix_dialog::WakeupPtr wakeup_;
  posix_dialog::FolderList list_;
  posix_dialog::terminal::DialogModel model_;
};

// One table of the input model: keys in, then the field, its mark, the
// selection and what the last key asked for.
TEST_F(DialogModelTest, InputModel) {
  const auto keys = [](std::initializer_list<std::vector<KeyEvent>> parts) {
    std::vector<KeyEvent> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const auto press = [](Key key) { return std::vector<KeyEvent>{Press(key)}; };
  struct {
    const char* what;
    std::vector<KeyEvent> keys;
    const char* name;
    std::size_t mark;
    const char* selected;
    Step step;
    const char* request;
  } cases[] = {
      {"nothing is selected at first; a stray Enter has nothing to confirm", press(Key::kEnter), "",
       kNoMark, "(none)", Step::kConfirm, ""},
      {"Down lands on the first row", press(Key::kDown), "", kNoMark, "sub", Step::kContinue, ""},
      {"typing completes, and Enter takes what is shown", keys({Type("mul"), press(Key::kEnter)}),
       "multi.wav", 3, "multi.wav", Step::kConfirm, "multi.wav"},
      {"completion shows the entry's own spelling", Type("b"), "B.WAV", 1, "B.WAV", Step::kContinue,
       ""},
      {"typing on after a completion keeps the case typed", Type("Sx"), "Sx", kNoMark, "sub",
       Step::kContinue, ""},
      {"Ctrl-U clears a completion with what was typed", keys({Type("mul"), press(Key::kKillLine)}),
       "", kNoMark, "multi.wav", Step::kContinue, ""},
      {"a name with no match stays as typed", Type("xy"), "xy", kNoMark, "(none)", Step::kContinue,
       ""},
      {"Backspace drops the added part first", keys({Type("mul"), press(Key::kBackspace)}), "mul",
       kNoMark, "multi.wav", Step::kContinue, ""},
      {"Delete drops it too", keys({Type("mul"), press(Key::kDelete)}), "mul", kNoMark, "multi.wav",
       Step::kContinue, ""},
      {"Right accepts it", keys({Type("mul"), press(Key::kRight), Type("x")}), "multi.wavx",
       kNoMark, "multi.wav", Step::kContinue, ""},
      {"a name from the list is marked whole: typing replaces it",
       keys({press(Key::kDown), press(Key::kDown), Type("ta")}), "take2.wav", 2, "take2.wav",
       Step::kContinue, ""},
      {"Backspace edits and never climbs while the user edits",
       keys({Type("abc"), press(Key::kBackspace), press(Key::kBackspace), press(Key::kBackspace),
             press(Key::kBackspace), press(Key::kBackspace)}),
       "", kNoMark, "a.wav", Step::kContinue, ""},
      {"Backspace on an untouched empty name goes up", press(Key::kBackspace), "", kNoMark,
       "(none)", Step::kOpenFolder, ".."},
      {"Alt-Up goes up whatever the field holds", keys({Type("xy"), press(Key::kParent)}), "xy",
       kNoMark, "(none)", Step::kOpenFolder, ".."},
      {"Home and End move in the list when the user is not editing", press(Key::kEnd), "take10.wav",
       0, "take10.wav", Step::kContinue, ""},
      {"Home and End move in the field while the user edits",
       keys({Type("xyz"), press(Key::kHome), Type("a")}), "axyz", kNoMark, "(none)",
       Step::kContinue, ""},
      {"Ctrl-A and Ctrl-K",
       keys({Type("xyz"), press(Key::kLineStart), press(Key::kRight), press(Key::kKillToEnd)}), "x",
       kNoMark, "(none)", Step::kContinue, ""},
      {"Ctrl-E and Ctrl-U",
       keys({Type("xyz"), press(Key::kLeft), press(Key::kKillLine), press(Key::kLineEnd),
             Type("w")}),
       "zw", kNoMark, "(none)", Step::kContinue, ""},
      {"quotes go to the core as typed", keys({Type("\"a.wav\""), press(Key::kEnter)}), "\"a.wav\"",
       kNoMark, "(none)", Step::kConfirm, "\"a.wav\""},
      {"a dropped file's quotes and trailing space come off",
       keys({Paste("'/x/my take.wav' "), press(Key::kEnter)}), "/x/my take.wav", kNoMark, "(none)",
       Step::kConfirm, "/x/my take.wav"},
      {"a pasted file URI is its path", keys({Paste("file:///x/my%20take.wav")}), "/x/my take.wav",
       kNoMark, "(none)", Step::kContinue, ""},
      {"a paste goes where the cursor is", keys({Type("xz"), press(Key::kLeft), Paste("y\\ ")}),
       "xy z", kNoMark, "(none)", Step::kContinue, ""},
      {"typed text stays as typed", keys({Type("'a\\ b.wav' "), press(Key::kEnter)}),
       "'a\\ b.wav' ", kNoMark, "(none)", Step::kConfirm, "'a\\ b.wav' "},
      {"a folder selected in the list opens on Enter",
       keys({press(Key::kDown), press(Key::kEnter)}), "", kNoMark, "sub", Step::kOpenFolder, "sub"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Show(Entries());
    const Step step = Feed(c.keys);
    EXPECT_EQ(model_.name(), c.name);
    EXPECT_EQ(model_.mark(), c.mark);
    EXPECT_EQ(Selected(), c.selected);
    EXPECT_EQ(step, c.step);
    if (step == Step::kConfirm) {
      EXPECT_EQ(model_.confirmed().shown, c.request);
      EXPECT_FALSE(model_.confirmed().picked);
    } else if (step != Step::kContinue) {
      EXPECT_EQ(model_.request(), c.request);
    }
  }
  // A name taken from the list goes as that entry's name; typed over, as typed.
  Show(Entries());
  Feed({Press(Key::kDown), Press(Key::kDown)});
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_TRUE(model_.confirmed().picked);
  EXPECT_EQ(model_.confirmed().shown, "a.wav");
  Feed(Type("mul"));
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_FALSE(model_.confirmed().picked);
  EXPECT_EQ(model_.confirmed().typed, "mul");
  EXPECT_EQ(model_.confirmed().shown, "multi.wav");
}

// Letter case makes different files here: a completion keeps the letters
// typed when an entry has them so, else shows the entry's own spelling; the
// list follows it, and Enter takes what the field shows.
TEST_F(DialogModelTest, CompletionNeverChangesTheLettersTypedWhenAnEntryHasThem) {
  const std::vector<FolderEntry> kicks = {
      {"KICK.wav", false}, {"Kick.wav", false}, {"kick.wav", false}};
  const std::vector<FolderEntry> as = {{"A.WAV", false}, {"a.wav", false}};
  struct {
    const std::vector<FolderEntry>& folder;
    const char* typed;
    const char* name;  // as shown, and as Enter takes it
  } cases[] = {
      {kicks, "kick", "kick.wav"},
      {kicks, "Kick", "Kick.wav"},
      {kicks, "KICK", "KICK.wav"},
      {kicks, "K", "KICK.wav"},
      {kicks, "Ki", "Kick.wav"},
      {kicks, "kI", "KICK.wav"},  // no entry has "kI": the first that matches
      {as, "a", "a.wav"},
      {as, "A", "A.WAV"},
      {as, "a.W", "A.WAV"},
      {as, "A.w", "A.WAV"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Show(c.folder);
    Feed(Type(c.typed));
    EXPECT_EQ(model_.name(), c.name);
    EXPECT_EQ(Selected(), c.name);
    EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
    EXPECT_EQ(model_.confirmed().shown, c.name);
    EXPECT_EQ(model_.confirmed().typed, c.typed);
  }
  // The letters typed, with the completion dropped: the list shows the file
  // that name is.
  Show(kicks);
  Feed(Type("kick"));
  Feed(Key::kBackspace);
  EXPECT_EQ(model_.name(), "kick");
  EXPECT_EQ(Selected(), "kick.wav");
}

// A name is one file: of a paste of several, the first goes in, and the
// message line says the rest were left out.
TEST_F(DialogModelTest, APasteOfSeveralFilesTakesTheFirst) {
  using posix_dialog::terminal::Tone;
  Feed(Paste("x-special/nautilus-clipboard\ncopy\nfile:///x/my%20take.wav\nfile:///x/b.wav\n"));
  EXPECT_EQ(model_.name(), "/x/my take.wav");
  EXPECT_EQ(model_.message(), "Only the first of 2 pasted files was taken");
  EXPECT_EQ(model_.tone(), Tone::kWarning);
  Feed(Key::kKillLine);
  EXPECT_EQ(model_.message(), "");
  Feed(Paste("/x/a.wav\n"));  // one file, its line feed no part of it
  EXPECT_EQ(model_.name(), "/x/a.wav");
  EXPECT_EQ(model_.message(), "");
  Feed(Key::kKillLine);
  Feed(Paste("\n\n"));
  EXPECT_EQ(model_.name(), "");
}

TEST_F(DialogModelTest, ANameLongerThanAPathIsRefusedWithAWord) {
  const std::string full(posix_dialog::terminal::NameField::kMaxBytes, 'x');
  const std::string refused = "The name is at most 4096 bytes";
  Feed(Paste(full + "x"));
  EXPECT_EQ(model_.name(), "");
  EXPECT_EQ(model_.message(), refused);
  EXPECT_EQ(model_.tone(), posix_dialog::terminal::Tone::kRefusal);
  Feed(Paste(full));
  EXPECT_EQ(model_.name(), full);
  EXPECT_EQ(model_.message(), "");
  Feed(Type("y"));
  EXPECT_EQ(model_.name(), full);
  EXPECT_EQ(model_.message(), refused);
  Feed(Key::kBackspace);
  EXPECT_EQ(model_.name().size(), full.size() - 1);
  EXPECT_EQ(model_.message(), "");
}

TEST_F(DialogModelTest, ListsFoldersFirstThenMatchingFilesWithoutDotEntries) {
  EXPECT_EQ(Visible(), (std::vector<std::string>{"sub", "a.wav", "B.WAV", "multi.wav", "take2.wav",
                                                 "take10.wav"}));
  Feed(Key::kDown);
  EXPECT_EQ(Feed(Key::kToggleHidden), Step::kContinue);
  EXPECT_EQ(Visible(), (std::vector<std::string>{".git", "sub", ".hidden.wav", "a.wav", "B.WAV",
                                                 "multi.wav", "take2.wav", "take10.wav"}));
  EXPECT_EQ(Selected(), "sub");  // the selection stays on its entry
}

TEST_F(DialogModelTest, MovingScrollsAndFillsTheName) {
  Feed(Key::kDown);
  Feed(Key::kDown);
  EXPECT_EQ(model_.name(), "a.wav");
  Feed(Key::kEnd);
  EXPECT_EQ(list_.selected(), 5);
  EXPECT_EQ(model_.top(), 3);  // 3 rows: 3..5 on screen
  Feed(Key::kPageUp);
  EXPECT_EQ(list_.selected(), 2);
  EXPECT_EQ(model_.top(), 2);
  Feed(Key::kHome);
  EXPECT_EQ(list_.selected(), 0);
  EXPECT_EQ(model_.name(), "B.WAV");  // a folder leaves the name alone
  model_.Scroll(10);
  EXPECT_EQ(model_.top(), 3);
  // Each draw gives the height again: the wheel's scroll stays; a new height
  // brings the selection back into view.
  model_.SetPageRows(3);
  EXPECT_EQ(model_.top(), 3);
  model_.SetPageRows(2);
  EXPECT_EQ(model_.top(), 0);
  model_.SetPageRows(3);
  model_.Scroll(-10);
  EXPECT_EQ(model_.top(), 0);
}

TEST_F(DialogModelTest, EditsTheNameByCharacter) {
  for (const char* text : {"c", "a", "f", "\xC3\xA9", ".", "w"}) model_.Feed({Key::kText, text});
  EXPECT_EQ(model_.name(), "caf\xC3\xA9.w");
  for (int i = 0; i < 2; ++i) Feed(Key::kLeft);
  Feed(Key::kBackspace);  // removes both bytes of the e-acute
  EXPECT_EQ(model_.name(), "caf.w");
  Feed(Key::kLeft);
  Feed(Key::kDelete);
  EXPECT_EQ(model_.name(), "ca.w");
}

TEST_F(DialogModelTest, DeleteWordTakesTheWordBeforeTheCursor) {
  struct {
    const char* name;
    const char* after_one;
    const char* after_two;
  } cases[] = {
      {"Other/deep.wav", "Other/", ""},
      {"my take 2.wav", "my take ", "my "},
      {"a/b/  ", "a/", ""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    model_.SetName(c.name);
    Feed(Key::kDeleteWord);
    EXPECT_EQ(model_.name(), c.after_one) << c.name;
    Feed(Key::kDeleteWord);
    EXPECT_EQ(model_.name(), c.after_two) << c.name;
    EXPECT_EQ(model_.cursor(), model_.name().size()) << c.name;
  }
}

TEST_F(DialogModelTest, TypeAheadFollowsAShorterNameAgain) {
  Feed(Type("take1"));
  EXPECT_EQ(Selected(), "take10.wav");
  Feed(Key::kBackspace);  // the completion
  Feed(Key::kBackspace);  // the "1"
  EXPECT_EQ(model_.name(), "take");
  EXPECT_EQ(Selected(), "take2.wav");  // the first match lies before the last one
  Feed(Type("1"));
  EXPECT_EQ(Selected(), "take10.wav");
  Feed(Key::kToggleHidden);  // a changed list forgets what it knew
  Feed(Key::kRight);
  Feed(Key::kKillLine);
  Feed(Type("."));
  EXPECT_EQ(Selected(), ".git");
}

// A pattern the core found in the field filters the list; the field keeps
// it, marked, until a name is typed over it or the type is chosen again.
TEST_F(DialogModelTest, APatternFiltersUntilTheTypeIsChosenAgain) {
  model_.ApplyPattern("*.txt");
  EXPECT_EQ(Visible(), (std::vector<std::string>{"sub", "notes.txt"}));
  EXPECT_EQ(model_.type_label(), "*.txt");
  EXPECT_EQ(model_.name(), "*.txt");
  EXPECT_EQ(model_.mark(), 0u);       // typing a name replaces it
  model_.ApplyPattern("*kE*;*.TXT");  // case is ignored
  EXPECT_EQ(Visible(), (std::vector<std::string>{"sub", "notes.txt", "take2.wav", "take10.wav"}));
  Feed(Key::kRestoreType);
  EXPECT_EQ(model_.type_label(), "Wave (*.wav)");
  EXPECT_EQ(Visible().size(), 6u);
  // A folder name that holds a wildcard goes to the core like any name.
  Feed(Key::kKillLine);
  Feed(Type("we*rd/take.wav"));
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_EQ(model_.confirmed().shown, "we*rd/take.wav");
}

// Tab completes as far as the candidates agree, then lists them, then
// shows each in turn; a lone folder gets its '/' and is listed in turn.
TEST_F(DialogModelTest, TabCompletesTheSharedPartThenGoesThroughTheCandidates) {
  const auto tabs = [](const char* typed, int count) {
    std::vector<KeyEvent> keys = Type(typed);
    for (int i = 0; i < count; ++i) keys.push_back(Press(Key::kComplete));
    return keys;
  };
  const struct {
    std::vector<KeyEvent> keys;
    const char* name;
    std::size_t mark;
    const char* selected;
    const char* message;  // what the message line starts with; "" for none at all
    Step step;
  } cases[] = {
      {tabs("t", 1), "take", kNoMark, "take2.wav", "", Step::kContinue},
      {tabs("t", 2), "take", kNoMark, "take2.wav",
       "2 names (Tab: each in turn):  take2.wav  take10.wav", Step::kContinue},
      {tabs("t", 3), "take2.wav", 4, "take2.wav", "take2.wav (1 of 2; Tab: next)", Step::kContinue},
      {tabs("t", 4), "take10.wav", 4, "take10.wav", "take10.wav (2 of 2", Step::kContinue},
      {tabs("t", 5), "take2.wav", 4, "take2.wav", "take2.wav (1 of 2", Step::kContinue},
      {tabs("mu", 1), "multi.wav", kNoMark, "multi.wav", "", Step::kContinue},
      {tabs("b", 1), "B.WAV", kNoMark, "B.WAV", "", Step::kContinue},
      {tabs("x", 1), "x", kNoMark, "(none)", "No name here starts with 'x'", Step::kContinue},
      {tabs("s", 1), "sub/", kNoMark, "sub", "", Step::kListFolder},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const KeyEvent& key : c.keys) what += key.key == Key::kText ? key.text : "<Tab>";
    SCOPED_TRACE(what);
    Show(Entries());
    const Step step = Feed(c.keys);
    EXPECT_EQ(model_.name(), c.name);
    EXPECT_EQ(model_.mark(), c.mark);
    EXPECT_EQ(Selected(), c.selected);
    if (*c.message == '\0') {
      EXPECT_EQ(model_.message(), "");
    } else {
      EXPECT_EQ(model_.message().substr(0, std::string(c.message).size()), c.message);
    }
    EXPECT_EQ(step, c.step);
  }
  // A shown candidate is a completion: Backspace drops it, Enter takes it.
  Show(Entries());
  Feed(tabs("t", 3));
  Feed(Key::kBackspace);
  EXPECT_EQ(model_.name(), "take");
  Feed(tabs("", 2));
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_EQ(model_.confirmed().shown, "take2.wav");
  // Letter case: Tab leaves a name in one entry's own spelling, never a mix.
  const struct {
    std::vector<FolderEntry> folder;
    const char* typed;
    const char* name;
  } spellings[] = {
      {{{"KICK.wav", false}, {"Kick.wav", false}, {"kick.wav", false}}, "kick", "kick.wav"},
      {{{"KICK.wav", false}, {"Kick.wav", false}, {"kick.wav", false}}, "K", "K"},
      {{{"KICK1.wav", false}, {"KICK2.wav", false}}, "ki", "KICK"},
      {{{"KICK1.wav", false}, {"Kick2.wav", false}}, "ki", "KICK"},
      {{{"KICK_a.wav", false}, {"Kick_b.wav", false}}, "ki", "KICK_"},
      {{{"KIck_a.wav", false}, {"Kick_a.wav", false}}, "ki", "KIck_a.wav"},
      {{{"snare.WAV", false}, {"Snare2.wav", false}}, "SN", "snare"},
  };
  for (const auto& c : spellings) {
    SCOPED_TRACE(c.typed);
    Show(c.folder);
    Feed(tabs(c.typed, 1));
    EXPECT_EQ(model_.name(), c.name);
  }
}

// A typed path completes within the folder it names, once the controller
// has listed it; typing on within it lists nothing again.
TEST_F(DialogModelTest, ATypedPathCompletesWithinTheFolderItNames) {
  const auto listing = std::make_shared<const std::vector<FolderEntry>>(
      std::vector<FolderEntry>{{"deeper", true},
                               {"Item3.wav", false},
                               {"itch.wav", false},
                               {"item.wav", false},
                               {"it.txt", false},
                               {"other.wav", false}});
  EXPECT_EQ(Feed(Type("sub/")), Step::kListFolder);
  EXPECT_EQ(model_.request(), "sub/");
  EXPECT_EQ(model_.name(), "sub/");  // nothing is offered for a bare folder
  EXPECT_EQ(Feed(Type("i")), Step::kContinue);
  EXPECT_EQ(model_.name(), "sub/i");  // waits for the listing
  model_.SetPathListing("elsewhere/", listing, "");
  EXPECT_EQ(model_.name(), "sub/i");
  model_.SetPathListing("sub/", listing, "");
  EXPECT_EQ(model_.name(), "sub/itch.wav");  // the first in list order, spelled as typed
  EXPECT_EQ(model_.mark(), 5u);
  EXPECT_EQ(Feed(Type("te")), Step::kContinue);
  EXPECT_EQ(model_.name(), "sub/item.wav");
  Feed(Key::kKillLine);
  Feed(Type("sub/I"));
  EXPECT_EQ(model_.name(), "sub/Item3.wav");
  Feed(Key::kKillLine);
  Feed(Type("sub/it."));
  EXPECT_EQ(model_.name(), "sub/it.");  // it.txt is not of the type shown

  // Tab there: the shared part, a lone folder listed in turn, and a Tab
  // that waits for the listing.
  Feed(Key::kKillLine);
  Feed(Type("sub/i"));
  Feed(Key::kComplete);
  EXPECT_EQ(model_.name(), "sub/it");
  Feed(Key::kKillLine);
  Feed(Type("sub/d"));
  EXPECT_EQ(Feed(Key::kComplete), Step::kListFolder);
  EXPECT_EQ(model_.name(), "sub/deeper/");
  EXPECT_EQ(model_.request(), "sub/deeper/");
  Feed(Key::kComplete);
  EXPECT_EQ(model_.message(), "Reading 'sub/deeper/'...");
  model_.SetPathListing("sub/deeper/", listing, "");
  EXPECT_EQ(model_.message().substr(0, 7), "5 names");
  Feed(Key::kEnd);
  model_.SetPathListing("sub/deeper/", nullptr, "Cannot read 'sub/deeper/': Permission denied");
  Feed(Key::kComplete);
  EXPECT_EQ(model_.message(), "Cannot read 'sub/deeper/': Permission denied");
  // A folder's trouble is not a bare name's.
  Feed(Key::kKillLine);
  EXPECT_EQ(Feed(Type("gone/")), Step::kListFolder);
  Feed(Type("x"));
  model_.SetPathListing("gone/", nullptr, "Cannot read 'gone/': No such file or directory");
  Feed(Key::kKillLine);
  Feed(Type("zzz"));
  Feed(Key::kComplete);
  EXPECT_EQ(model_.message(), "No name here starts with 'zzz'");
  // Another folder's paths are relative to it: the listing is asked for again.
  Show(Entries(), "", "/m/sub");
  EXPECT_EQ(Feed(Type("sub/")), Step::kListFolder);
}

TEST_F(DialogModelTest, GoingUpSelectsTheFolderCameFromAndRefreshKeepsState) {
  Show({{"m", true}, {"etc", true}}, "m", "/");
  EXPECT_EQ(Selected(), "m");
  EXPECT_EQ(Feed(Key::kEnter), Step::kOpenFolder);
  EXPECT_EQ(model_.request(), "m");

  Show(Entries());
  Feed(Key::kDown);
  Feed(Key::kDown);
  Feed(Type("tak"));
  EXPECT_EQ(Selected(), "take2.wav");
  shown_.push_back({"take1.wav", false});  // sorts before take2
  list_.Reread();
  ASSERT_TRUE(list_fixture::TakeUntil(&list_, wakeup_, [&] { return list_.size() == 7; }));
  model_.ListChanged();
  EXPECT_EQ(Selected(), "take2.wav");
  EXPECT_EQ(model_.name(), "take2.wav");
  EXPECT_EQ(model_.mark(), 3u);
  EXPECT_EQ(Step::kOpenFolder, Feed(Key::kParent));
}

TEST_F(DialogModelTest, MouseClicksSelectAndDoubleClicksOpenOrPick) {
  EXPECT_EQ(model_.Click(3), Step::kContinue);
  EXPECT_EQ(Selected(), "multi.wav");
  EXPECT_EQ(model_.name(), "multi.wav");
  EXPECT_EQ(model_.DoubleClick(0), Step::kOpenFolder);
  EXPECT_EQ(model_.request(), "sub");
  EXPECT_EQ(model_.DoubleClick(1), Step::kConfirm);
  EXPECT_EQ(model_.confirmed().shown, "a.wav");
  EXPECT_TRUE(model_.confirmed().picked);
  EXPECT_EQ(model_.DoubleClick(99), Step::kContinue);
}

// Type-ahead keeps a few rows of context below a match deep in the list,
// so that the match is never parked on the last row with nothing after it.
TEST_F(DialogModelTest, AJumpKeepsRowsAroundTheMatch) {
  std::vector<FolderEntry> many;
  for (int i = 0; i < 100; ++i) many.push_back({"take" + std::to_string(i) + ".wav", false});
  model_.SetPageRows(10);
  Show(many);
  Feed(Type("take50"));
  EXPECT_EQ(list_.selected(), 50);
  EXPECT_EQ(model_.top(), 44);  // rows 51..53 show below it
  Feed(Key::kKillLine);
  Feed(Type("take1"));
  EXPECT_EQ(list_.selected(), 1);
  EXPECT_EQ(model_.top(), 0);
}

TEST_F(DialogModelTest, EscClosesTheKeyOverlayBeforeTheDialog) {
  Feed(Key::kHelp);
  EXPECT_TRUE(model_.show_help());
  EXPECT_EQ(Feed(Key::kEscape), Step::kContinue);
  EXPECT_FALSE(model_.show_help());
  EXPECT_EQ(Feed(Key::kEscape), Step::kCancel);
}

// While the key list shows, keys scroll or close it; none reaches the
// dialog behind it, and neither does the mouse.
TEST_F(DialogModelTest, TheKeyOverlayTakesOnlyItsOwnKeys) {
  // Six lines a page; the last full page starts four lines before the end.
  const std::size_t last = posix_dialog::terminal::HelpLines().size() - 4;
  model_.SetHelpPaging(6, last);
  const struct {
    Key key;
    std::size_t help_top;
  } keys[] = {
      {Key::kDown, 1},      {Key::kDown, 2},   {Key::kUp, 1},    {Key::kPageDown, 7},
      {Key::kPageUp, 1},    {Key::kPageUp, 0}, {Key::kUp, 0},    {Key::kEnd, last},
      {Key::kDown, last},   {Key::kHome, 0},   {Key::kEnter, 0}, {Key::kText, 0},
      {Key::kBackspace, 0}, {Key::kParent, 0}, {Key::kPlay, 0},  {Key::kToggleHidden, 0},
  };
  Feed(Type("mul"));
  const int top = model_.top();
  Feed(Key::kHelp);
  for (const auto& k : keys) {
    EXPECT_EQ(model_.Feed({k.key, k.key == Key::kText ? "x" : ""}), Step::kContinue)
        << static_cast<int>(k.key);
    EXPECT_TRUE(model_.show_help());
    EXPECT_EQ(model_.help_top(), k.help_top) << static_cast<int>(k.key);
  }
  model_.Scroll(3);
  EXPECT_EQ(model_.help_top(), 3u);
  EXPECT_EQ(model_.Click(0), Step::kContinue);
  EXPECT_EQ(model_.DoubleClick(1), Step::kContinue);
  // Behind it nothing moved: the field, its mark, the list and the filter.
  EXPECT_EQ(model_.name(), "multi.wav");
  EXPECT_EQ(model_.mark(), 3u);
  EXPECT_EQ(Selected(), "multi.wav");
  EXPECT_EQ(model_.top(), top);
  EXPECT_FALSE(list_.filter().show_hidden);
  EXPECT_EQ(Feed(Key::kHelp), Step::kContinue);  // F1 closes it as Esc does
  EXPECT_FALSE(model_.show_help());
  Feed(Key::kHelp);
  EXPECT_EQ(model_.help_top(), 0u);  // opened again, from the top
}

// Ctrl-P says what it did until the next key, so that a screen too narrow
// for the pane can say it; there, the first press only says why there is
// no pane, and a second right after switches it off.
TEST_F(DialogModelTest, CtrlPSaysWhatItDid) {
  using Note = posix_dialog::terminal::DialogModel::PreviewNote;
  const struct {
    bool room;
    std::vector<Key> keys;
    bool shown;
    Note note;
  } cases[] = {
      {true, {Key::kTogglePreview}, false, Note::kOff},
      {true, {Key::kTogglePreview, Key::kDown}, false, Note::kNone},
      {true, {Key::kTogglePreview, Key::kTogglePreview}, true, Note::kOn},
      {false, {Key::kTogglePreview}, true, Note::kWhyNone},
      {false, {Key::kTogglePreview, Key::kTogglePreview}, false, Note::kOff},
      {false, {Key::kTogglePreview, Key::kDown, Key::kTogglePreview}, true, Note::kWhyNone},
      {false, {Key::kTogglePreview, Key::kTogglePreview, Key::kTogglePreview}, true, Note::kOn},
  };
  for (const auto& c : cases) {
    posix_dialog::terminal::DialogModel model(&list_, {"*.wav"}, "Wave (*.wav)");
    model.SetPreviewRoom(c.room);
    for (Key key : c.keys) model.Feed(Press(key));
    EXPECT_EQ(model.show_preview(), c.shown) << c.room << " " << c.keys.size();
    EXPECT_EQ(model.preview_note(), c.note) << c.room << " " << c.keys.size();
  }
  model_.Feed(Press(Key::kTogglePreview));
  model_.Click(0);
  EXPECT_EQ(model_.preview_note(), Note::kNone);
}

// F3 goes through the sort keys, F4 reverses the order, and a header's
// click sorts by its column, reversing a second time.
TEST_F(DialogModelTest, SortKeys) {
  using posix_dialog::SortKey;
  const auto sort = [this] { return list_.sort(); };
  EXPECT_EQ(sort().key, SortKey::kName);
  Feed(Key::kSortNext);
  EXPECT_EQ(sort().key, SortKey::kSize);
  Feed(Key::kSortNext);
  EXPECT_EQ(sort().key, SortKey::kModified);
  Feed(Key::kSortReverse);
  EXPECT_EQ(sort().key, SortKey::kModified);
  EXPECT_TRUE(sort().descending);
  Feed(Key::kSortNext);
  EXPECT_EQ(sort().key, SortKey::kLength);
  EXPECT_FALSE(sort().descending);  // a new key starts ascending
  Feed(Key::kSortNext);
  EXPECT_EQ(sort().key, SortKey::kName);
  model_.SortBy(SortKey::kName);
  EXPECT_TRUE(sort().descending);
  model_.SortBy(SortKey::kName);
  EXPECT_FALSE(sort().descending);
  model_.SortBy(SortKey::kSize);
  EXPECT_EQ(sort().key, SortKey::kSize);
  EXPECT_FALSE(sort().descending);
  // The name typed is untouched: sorting is no edit.
  EXPECT_EQ(model_.name(), "");
  // Reversed by name, folders still first, once the order is in.
  model_.SortBy(SortKey::kName);
  model_.SortBy(SortKey::kName);
  ASSERT_TRUE(list_fixture::TakeUntil(&list_, wakeup_, [this] { return !list_.sorting(); }));
  EXPECT_EQ(Visible(), (std::vector<std::string>{"sub", "take10.wav", "take2.wav", "multi.wav",
                                                 "B.WAV", "a.wav"}));
}

TEST_F(DialogModelTest, AnEmptyFolderIsSafe) {
  Show({});
  EXPECT_EQ(list_.selected(), -1);
  for (Key key : {Key::kUp, Key::kDown, Key::kPageDown, Key::kEnd, Key::kHome, Key::kToggleHidden,
                  Key::kDelete, Key::kComplete}) {
    EXPECT_EQ(Feed(key), Step::kContinue);
  }
  EXPECT_EQ(model_.Click(0), Step::kContinue);
  EXPECT_EQ(model_.DoubleClick(0), Step::kContinue);
  model_.SetMessage("Cannot read this folder: Permission denied");
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);  // the core says it means nothing
  EXPECT_TRUE(model_.message().empty());         // any key clears the message
}

}  // namespace

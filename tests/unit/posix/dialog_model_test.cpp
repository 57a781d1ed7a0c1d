// The dialog's key handling, fed keys with no terminal.
#include "terminal_dialog/dialog_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using terminal_dialog::Key;
using terminal_dialog::KeyEvent;
using terminal_dialog::Step;

KeyEvent Press(Key key) { return {key, ""}; }
// One event may carry several characters: Type("AKE1") reaches the model in a single Feed.
KeyEvent Type(const std::string& text) { return {Key::kText, text}; }

class DialogModelTest : public ::testing::Test {
 protected:
  DialogModelTest() : model_({"*.wav"}) {
    // Fewer rows than the five entries shown, so the list has to scroll.
    model_.SetPageRows(3);
    // Handed over unsorted, with take10 ahead of take2, so the order the tests expect can come
    // only from the model.
    model_.ShowFolder("/m",
                      {{"take10.wav", false},
                       {"sub", true},
                       {"notes.txt", false},
                       {"take2.wav", false},
                       {".hidden.wav", false},
                       {"B.WAV", false},
                       {"a.wav", false},
                       {".git", true}},
                      "");
  }
  std::vector<std::string> Visible() const {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < model_.visible_count(); ++i)
      names.push_back(model_.visible(i).name);
    return names;
  }
  Step Feed(Key key) { return model_.Feed(Press(key)); }

  terminal_dialog::DialogModel model_;
};

TEST_F(DialogModelTest, ListsFoldersFirstThenMatchingFilesWithoutDotEntries) {
  // B.WAV passes the lower-case pattern and sorts between a.wav and take2.wav, so filter and order
  // both ignore letter case. Digits compare as numbers, which puts 2 before 10.
  EXPECT_EQ(Visible(),
            (std::vector<std::string>{"sub", "a.wav", "B.WAV", "take2.wav", "take10.wav"}));
  EXPECT_EQ(model_.selected(), 0);
  EXPECT_EQ(Feed(Key::kToggleHidden), Step::kContinue);
  EXPECT_EQ(Visible(), (std::vector<std::string>{".git", "sub", ".hidden.wav", "a.wav", "B.WAV",
                                                 "take2.wav", "take10.wav"}));
  EXPECT_EQ(model_.visible(model_.selected()).name, "sub");  // the selection stays on its entry
}

TEST_F(DialogModelTest, MovingOntoAFileFillsTheNameAndScrolls) {
  Feed(Key::kDown);
  EXPECT_EQ(model_.name(), "a.wav");
  Feed(Key::kEnd);
  EXPECT_EQ(model_.selected(), 4);
  EXPECT_EQ(model_.top(), 2);  // 3 rows: 2..4 on screen
  EXPECT_EQ(model_.name(), "take10.wav");
  // A page is three rows: 4 - 3 = 1. Row 1 lies above the window, so it becomes the top one.
  Feed(Key::kPageUp);
  EXPECT_EQ(model_.selected(), 1);
  EXPECT_EQ(model_.top(), 1);
  Feed(Key::kHome);
  EXPECT_EQ(model_.selected(), 0);
  EXPECT_EQ(model_.name(), "a.wav");  // a folder leaves the name alone
  Feed(Key::kUp);
  EXPECT_EQ(model_.selected(), 0);
  // From row 0 the first page lands on 3; the second would reach 6 and stops at the last row, 4.
  Feed(Key::kPageDown);
  Feed(Key::kPageDown);
  EXPECT_EQ(model_.selected(), 4);
}

TEST_F(DialogModelTest, EnterOpensASelectedFolderOrConfirmsTheName) {
  // Row 0 is a folder and the name is still empty, so Enter opens the folder.
  EXPECT_EQ(Feed(Key::kEnter), Step::kOpenFolder);
  EXPECT_EQ(model_.request(), "sub");

  Feed(Key::kDown);
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_EQ(model_.request(), "a.wav");

  // A typed name wins over a selected folder once the user has typed.
  Feed(Key::kHome);
  // The name still holds a.wav with the cursor at its end, so the x is appended.
  model_.Feed(Type("x"));
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_EQ(model_.request(), "a.wavx");
}

TEST_F(DialogModelTest, EditsTheNameByCharacter) {
  for (const char* text : {"c", "a", "f", "\xC3\xA9", ".wav"}) model_.Feed(Type(text));
  EXPECT_EQ(model_.name(), "caf\xC3\xA9.wav");
  // Four steps pass over .wav and leave the cursor right after the e-acute.
  for (int i = 0; i < 4; ++i) Feed(Key::kLeft);
  Feed(Key::kBackspace);  // removes both bytes of the e-acute
  EXPECT_EQ(model_.name(), "caf.wav");
  Feed(Key::kLeft);
  Feed(Key::kDelete);
  EXPECT_EQ(model_.name(), "ca.wav");
  Feed(Key::kRight);
  // The cursor is now past the dot. The kill takes only what lies before it, "ca.", and keeps the
  // rest.
  Feed(Key::kKillLine);
  EXPECT_EQ(model_.name(), "wav");
  EXPECT_EQ(model_.cursor(), 0u);
  // End acts on the list, not on the text: it selects the last row, whose name replaces "wav".
  Feed(Key::kEnd);
  EXPECT_EQ(model_.name(), "take10.wav");
}

TEST_F(DialogModelTest, DeleteWordTakesTheWordBeforeTheCursor) {
  // Slashes and spaces bound a word, and those right before the cursor go with it: "a/b/  " loses
  // its spaces, the slash and the b in one press, leaving "a/".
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

TEST_F(DialogModelTest, TypingJumpsToTheFirstEntryStartingWithTheName) {
  // Letter case is ignored, and take2.wav is the first of the two names that fit.
  model_.Feed(Type("T"));
  EXPECT_EQ(model_.visible(model_.selected()).name, "take2.wav");
  model_.Feed(Type("AKE1"));
  EXPECT_EQ(model_.visible(model_.selected()).name, "take10.wav");
  EXPECT_EQ(model_.name(), "TAKE1");  // the name stays as typed
  model_.Feed(Type("x"));             // no match: the selection stays
  EXPECT_EQ(model_.visible(model_.selected()).name, "take10.wav");
  EXPECT_EQ(Feed(Key::kEnter), Step::kConfirm);
  EXPECT_EQ(model_.request(), "TAKE1x");

  // Shorter again: the first match lies before the last one.
  Feed(Key::kBackspace);
  Feed(Key::kBackspace);
  EXPECT_EQ(model_.name(), "TAKE");
  EXPECT_EQ(model_.visible(model_.selected()).name, "take2.wav");
  model_.Feed(Type("1"));
  EXPECT_EQ(model_.visible(model_.selected()).name, "take10.wav");
  Feed(Key::kToggleHidden);  // a changed list forgets what it knew
  Feed(Key::kKillLine);
  // Both .git and .hidden.wav start with a dot; the folder is listed first, so it is the match.
  model_.Feed(Type("."));
  EXPECT_EQ(model_.visible(model_.selected()).name, ".git");
}

TEST_F(DialogModelTest, BackspaceOnAnEmptyNameGoesUpAndEscCancels) {
  EXPECT_EQ(Feed(Key::kBackspace), Step::kOpenFolder);
  EXPECT_EQ(model_.request(), "..");
  EXPECT_EQ(Feed(Key::kEscape), Step::kCancel);
}

TEST_F(DialogModelTest, AnEmptyFolderIsSafe) {
  model_.ShowFolder("/empty", {}, "Cannot read this folder: Permission denied");
  // -1 means no row, so a selection must be checked before it is used as an index.
  EXPECT_EQ(model_.selected(), -1);
  EXPECT_EQ(model_.message(), "Cannot read this folder: Permission denied");
  for (Key key : {Key::kUp, Key::kDown, Key::kPageDown, Key::kEnd, Key::kHome, Key::kToggleHidden,
                  Key::kDelete}) {
    EXPECT_EQ(Feed(key), Step::kContinue);
  }
  // With no row and an empty name, Enter has nothing to open or confirm.
  EXPECT_EQ(Feed(Key::kEnter), Step::kContinue);
  EXPECT_TRUE(model_.message().empty());  // any key clears the message
}

}  // namespace

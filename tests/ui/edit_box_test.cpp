// Edit boxes: focus by tapping, what typing lets in (numeric mode, maximum length, UTF-8),
// the delegate's view of it, and text from scripts and from the window.
#include "UiFixture.h"
#include "engine/automation/Dump.h"
#include "engine/render/Label.h"
#include "engine/ui/EditBox.h"

using namespace engine;

namespace {

// Checks edit boxes by comparing two things: the text a box holds and the exact list of calls its
// delegate got. A test builds a box with addBox, usually gives it the focus by a scripted tap, a
// plain tap or openKeyboard, feeds it text and then reads both. Recorder turns each callback into
// one string, so the order of calls is checked along with their number. The focus is one value
// shared by the boxes and read through EditBox::getFocused, so opening one box closes another.
// Window input is imitated by hand-built SDL events given to the static handler.
struct Recorder : EditBoxDelegate {
  void editBoxEditingDidBegin(EditBox*) override { heard.push_back("began"); }
  void editBoxEditingDidEnd(EditBox*) override { heard.push_back("ended"); }
  void editBoxTextChanged(EditBox*, const std::string& text) override { heard.push_back("changed " + text); }
  void editBoxReturn(EditBox*) override { heard.push_back("return"); }
  std::vector<std::string> heard;
};

class EditBoxTest : public ui_testing::UiTest {
 protected:
  // A 113 x 46 box centred at (270, 600), like the challenge count of the sign-up dialog.
  EditBox* addBox(EditBox::InputMode mode, int maxLength, Recorder* rec) {
    EditBox* b = EditBox::create({113, 46}, box(10, 10));
    b->setInputMode(mode);
    b->setMaxLength(maxLength);
    b->setReturnType(EditBox::KeyboardReturnType::Done);
    b->setDelegate(rec);
    b->setPosition(270, 600);
    scene->addChild(b);
    return b;
  }
  static SDL_Event textEvent(const char* text) {
    // Zeroed first, so the fields that are not set here hold 0 and not stack garbage.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; the copy cuts longer text there and still ends it
    // with a null.
    SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
    return e;
  }
  static SDL_Event keyEvent(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
  }
  // The label the box shows its text with.
  static Label* shownLabel(const Node* n) {
    // Depth first in child order: a child that is a label wins before its own children are
    // searched. The cast is needed because the walk is const and the caller gets a mutable label.
    for (const Node* c : n->getChildren()) {
      if (auto* l = dynamic_cast<Label*>(const_cast<Node*>(c))) return l;
      if (Label* l = shownLabel(c)) return l;
    }
    return nullptr;
  }
  Recorder rec;
};

TEST_F(EditBoxTest, NumericModeTakesDigitsOnlyUpToTheMaximumLength) {
  EditBox* b = addBox(EditBox::InputMode::Numeric, 3, &rec);
  b->setText("1");
  // The \b deletes the "1" and is reported as a change to empty text. Of "-1a2.b,34" the digits 1,
  // 2, 3 and 4 pass, the length of 3 cuts the 4, and the rest arrives as one change.
  runScript("tap 270 600\ntext \\b-1a2.b,34\n");
  EXPECT_EQ(b->getText(), "123");
  EXPECT_TRUE(b->isEditing());
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"began", "changed ", "changed 123"}));
}

TEST_F(EditBoxTest, ReturnEndsEditingAndTheDelegateHearsItLast) {
  EditBox* b = addBox(EditBox::InputMode::Numeric, 2, &rec);
  runScript("tap 270 600\ntext 7\\n\ntext 8\n");
  EXPECT_EQ(b->getText(), "7");  // the second text found no box with the focus
  EXPECT_FALSE(b->isEditing());
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"began", "changed 7", "ended", "return"}));
  EXPECT_EQ(EditBox::getFocused(), nullptr);
}

TEST_F(EditBoxTest, ATapElsewhereEndsEditingAndATapOnAnotherBoxMovesTheFocus) {
  EditBox* a = addBox(EditBox::InputMode::Any, 0, &rec);
  Recorder recB;
  EditBox* b = addBox(EditBox::InputMode::Any, 0, &recB);
  // addBox puts both boxes in the same place, so the second has to move before taps can tell them
  // apart.
  b->setPosition(270, 300);
  tap({270, 600});
  EXPECT_EQ(EditBox::getFocused(), a);
  tap({270, 300});
  EXPECT_EQ(EditBox::getFocused(), b);
  EXPECT_FALSE(a->isEditing());
  tap({50, 50});
  EXPECT_EQ(EditBox::getFocused(), nullptr);
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(recB.heard, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(EditBoxTest, LengthAndBackspaceCountCharactersNotBytes) {
  EditBox* b = addBox(EditBox::InputMode::Any, 4, &rec);
  b->openKeyboard();
  // Four characters take 1, 2, 3 and 4 bytes, 10 in all. A limit on bytes would stop inside the
  // euro sign; the overflow is cut off without refusing the whole insert.
  b->insertText("h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80xyz");  // h é € 😀 then three more
  EXPECT_EQ(b->getText(), "h\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  b->deleteBackward();
  EXPECT_EQ(b->getText(), "h\xC3\xA9\xE2\x82\xAC");
  b->deleteBackward();
  b->deleteBackward();
  b->deleteBackward();
  b->deleteBackward();  // nothing left: no change to report
  EXPECT_EQ(b->getText(), "");
  EXPECT_EQ(rec.heard.size(), 6u);  // began, one insert, four deletions
}

TEST_F(EditBoxTest, ControlCharactersAndBrokenBytesNeverGetIn) {
  EditBox* b = addBox(EditBox::InputMode::Any, 0, &rec);
  b->openKeyboard();
  // Tab, newline and 0x7F are control characters, and 0xFF starts no UTF-8 sequence. 0xC3 wants a
  // continuation byte, so it is dropped while the "(" after it stays; the last two bytes are a
  // three-byte sequence cut short.
  b->insertText("a\tb\nc\x7f\xff\xC3(\xE2\x82");
  EXPECT_EQ(b->getText(), "abc(");
}

TEST_F(EditBoxTest, TheLabelShowsThePlaceholderUntilSomethingIsTyped) {
  EditBox* b = addBox(EditBox::InputMode::Numeric, 3, &rec);
  b->setFont("Paint Boy", 23);
  b->setFontColor({145, 49, 38});
  b->setPlaceHolder("how many?");
  b->setPlaceholderFontColor(Color3B::GRAY);
  ASSERT_NE(shownLabel(b), nullptr);
  EXPECT_EQ(shownLabel(b)->getString(), "how many?");
  EXPECT_EQ(shownLabel(b)->getColor(), Color3B::GRAY);
  b->openKeyboard();
  b->insertText("12");
  EXPECT_EQ(shownLabel(b)->getString(), "12");
  EXPECT_EQ(shownLabel(b)->getColor(), Color3B(145, 49, 38));
  EXPECT_EQ(shownLabel(b)->getSystemFontSize(), 23);
  // The flag redraws the label at once, one star per character, and the dump repeats the stars
  // instead of the typed text.
  b->setInputFlag(EditBox::InputFlag::Password);
  EXPECT_EQ(shownLabel(b)->getString(), "**");
  EXPECT_EQ(dumpNode(b)["text"], "**");
}

TEST_F(EditBoxTest, SetTextIsStoredAsGivenAndNotReported) {
  EditBox* b = addBox(EditBox::InputMode::Numeric, 1, &rec);
  // The text breaks both the numeric mode and the length of 1: those limits apply to typing, not
  // to text set by code.
  b->setText("-25");
  EXPECT_EQ(b->getText(), "-25");
  EXPECT_TRUE(rec.heard.empty());
  EXPECT_EQ(dumpNode(b)["text"], "-25");
}

TEST_F(EditBoxTest, WindowTextInputGoesToTheFocusedBox) {
  EditBox* b = addBox(EditBox::InputMode::Numeric, 0, &rec);
  EXPECT_FALSE(EditBox::handleWindowEvent(textEvent("5")));  // nothing has the focus
  b->openKeyboard();
  // The x is filtered out, leaving "42"; the backspace then leaves the "4" expected below.
  EXPECT_TRUE(EditBox::handleWindowEvent(textEvent("4x2")));
  EXPECT_TRUE(EditBox::handleWindowEvent(keyEvent(SDLK_BACKSPACE)));
  // False tells the caller that the box did not use the key.
  EXPECT_FALSE(EditBox::handleWindowEvent(keyEvent(SDLK_LEFT)));
  EXPECT_TRUE(EditBox::handleWindowEvent(keyEvent(SDLK_RETURN)));
  EXPECT_EQ(b->getText(), "4");
  EXPECT_FALSE(b->isEditing());
  EXPECT_EQ(rec.heard.back(), "return");
}

TEST_F(EditBoxTest, ABoxTakenOffStageLetsGoOfTheFocus) {
  EditBox* b = addBox(EditBox::InputMode::Any, 0, &rec);
  b->openKeyboard();
  b->removeFromParent();
  frames(1);  // gone
  EXPECT_EQ(EditBox::getFocused(), nullptr);
  EXPECT_FALSE(deliverScriptText("late"));
  // Leaving the stage ends the editing with the usual "ended", but no "return" is reported.
  EXPECT_EQ(rec.heard, (std::vector<std::string>{"began", "ended"}));
}

}  // namespace

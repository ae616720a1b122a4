/*
 * Lets one box at a time take typed text, from SDL events or from script text, and shows it in a
 * clipped label. Lifting a finger on the box leads to openKeyboard, which sets g_focused and
 * connects the input sources; closeKeyboard disconnects them through stopTakingText. Both sources
 * feed insertText, deleteBackward and pressReturn, which edit text_, redraw and tell the delegate.
 * Delegate calls come after the state is updated, and where a method still needs the box
 * afterwards a RefPtr keeps it alive.
 */
#include "engine/ui/EditBox.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/automation/Script.h"
#include "engine/core/Director.h"
#include "engine/render/Font.h"
#include "engine/ui/ClipRectNode.h"
#include "engine/ui/NodeText.h"

namespace engine {
namespace {

// The box that has the keyboard, or null. It holds no reference, so the destructor has to clear it
// through stopTakingText.
EditBox* g_focused = nullptr;

size_t countCodePoints(const std::string& s) { return decodeUtf8(s).size(); }

// The byte where the last character of `s` starts.
size_t lastCodePointStart(const std::string& s) {
  // Steps back over UTF-8 continuation bytes, whose top two bits are 10. For the bytes 61 C3 A9 it
  // passes A9 and stops at C3, giving 1. An empty string gives 0.
  size_t i = s.size();
  while (i > 0) {
    --i;
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) break;
  }
  return i;
}

// Script text: "\n" is the return key, "\b" a backspace, "\\" a backslash.
bool takeScriptText(const std::string& text) {
  EditBox* box = g_focused;
  if (!box) return false;
  RefPtr<EditBox> keep(box);
  std::string run;
  for (size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character, or at the very end, is ordinary text and falls
    // through to the run.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'b' || text[i + 1] == '\\')) {
      const char code = text[++i];
      if (code == '\\') {
        run += '\\';
        continue;
      }
      // Text gathered so far goes in before the key acts, which keeps the typed order: "ab\bc"
      // inserts "ab", deletes the "b", then inserts "c".
      box->insertText(run);
      run.clear();
      if (code == 'b') box->deleteBackward();
      if (code == 'n') {
        box->pressReturn();
        // Whatever follows the return code in the script text is dropped.
        return true;  // the box no longer has the focus
      }
      continue;
    }
    run += text[i];
  }
  box->insertText(run);
  return true;
}

}  // namespace

bool EditBox::handleWindowEvent(const SDL_Event& e) {
  EditBox* box = g_focused;
  if (!box) return false;
  RefPtr<EditBox> keep(box);
  switch (e.type) {
    case SDL_TEXTINPUT: box->insertText(e.text.text); return true;
    // Text still being composed is taken but not shown; the finished text arrives as
    // SDL_TEXTINPUT.
    case SDL_TEXTEDITING: return true;
    case SDL_KEYDOWN:
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE: box->deleteBackward(); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          // Repeats from a held key are taken without acting, so one press gives one return.
          if (!e.key.repeat) box->pressReturn();
          return true;
        // The back key first puts the keyboard away, as on the phone.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
          if (!e.key.repeat) box->closeKeyboard();
          return true;
        default: return false;
      }
    case SDL_KEYUP:
      // While a box has the focus, the releases of the keys handled above are taken as well.
      return e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_RETURN ||
             e.key.keysym.sym == SDLK_KP_ENTER || e.key.keysym.sym == SDLK_BACKSPACE;
    default: return false;
  }
}

EditBox* EditBox::create(Size size, Node* background) {
  auto* box = new EditBox();
  if (!box->initWithSizeAndBackground(size, background)) {
    delete box;
    return nullptr;
  }
  box->autorelease();
  return box;
}

bool EditBox::initWithSizeAndBackground(Size size, Node* background) {
  if (!Control::init()) return false;
  setCascadeOpacityEnabled(true);
  if (background) {
    background_ = background;
    if (background->getParent()) background->removeFromParentAndCleanup(false);
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint({0.5f, 0.5f});
    addChild(background, 0);
  }
  // The text area must exist before refreshText, which does nothing without it and would leave the
  // box with no label.
  textArea_ = ClipRectNode::create();
  addChild(textArea_, 1);
  setContentSize(size);
  refreshText();
  return true;
}

EditBox::~EditBox() {
  // Gone without a word to the delegate: it may be gone already.
  if (g_focused == this) stopTakingText();
}

// ---- Text and looks

void EditBox::setText(const std::string& text) {
  // Text set from code is stored as it is: neither the input mode nor the length limit is applied,
  // and the delegate is not told.
  text_ = text;
  refreshText();
}

void EditBox::setPlaceHolder(const std::string& text) {
  placeholder_ = text;
  refreshText();
}

void EditBox::setFont(const std::string& name, float size) {
  fontName_ = name;
  fontSize_ = size;
  refreshText();
}

void EditBox::setFontColor(Color3B color) {
  fontColor_ = color;
  refreshText();
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
  placeholderFontName_ = name;
  placeholderFontSize_ = size;
  refreshText();
}

void EditBox::setPlaceholderFontColor(Color3B color) {
  placeholderColor_ = color;
  refreshText();
}

void EditBox::setInputFlag(InputFlag flag) {
  inputFlag_ = flag;
  refreshText();
}

void EditBox::refreshText() {
  if (!textArea_) return;
  const bool empty = text_.empty();
  std::string shown = empty ? placeholder_ : text_;
  // One star for each character, not each byte: a two-byte letter and a digit show as two stars.
  // The placeholder is never masked.
  if (!empty && inputFlag_ == InputFlag::Password) shown.assign(countCodePoints(text_), '*');
  const std::string& font = empty ? placeholderFontName_ : fontName_;
  const float size = empty ? placeholderFontSize_ : fontSize_;
  // Going between placeholder and text also makes a new label when their fonts differ. If no label
  // could be made, the next refresh tries again.
  if (!label_ || font != labelFont_ || size != labelFontSize_) {
    // Labels keep the font they were made with: a new font is a new label.
    if (label_) textArea_->removeChild(label_, true);
    label_ = createTextNode(shown, font, size);
    labelFont_ = font;
    labelFontSize_ = size;
    if (label_) {
      label_->setIgnoreAnchorPointForPosition(false);
      // Anchored at the middle of its left edge, so the text starts at the padding and grows to
      // the right.
      label_->setAnchorPoint({0, 0.5f});
      textArea_->addChild(label_);
    }
  } else {
    setNodeText(label_, shown);
  }
  if (label_) label_->setColor(empty ? placeholderColor_ : fontColor_);
  layoutParts();
}

void EditBox::setContentSize(const Size& s) {
  Control::setContentSize(s);
  layoutParts();
}

void EditBox::layoutParts() {
  // The parts are checked one by one because the background is optional, and initialisation sizes
  // the box before its label is made.
  const Size s = getContentSize();
  if (background_) {
    background_->setContentSize(s);
    background_->setPosition(s.width / 2, s.height / 2);
  }
  if (textArea_) {
    textArea_->setContentSize(s);
    textArea_->setPosition(0, 0);
  }
  if (label_) label_->setPosition(kTextPadding, s.height / 2);
}

// ---- Typing

bool EditBox::accepts(char32_t c) const {
  // Control characters, delete and the Unicode replacement character are refused in every mode, so
  // a pasted line break is left out.
  if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
  switch (inputMode_) {
    case InputMode::Numeric: return c >= '0' && c <= '9';
    case InputMode::Decimal: return (c >= '0' && c <= '9') || (c == '.' && text_.find('.') == std::string::npos);
    case InputMode::PhoneNumber: return (c >= '0' && c <= '9') || c == '+' || c == '*' || c == '#' || c == ' ';
    default: return true;
  }
}

void EditBox::insertText(const std::string& utf8) {
  const std::string before = text_;
  size_t length = countCodePoints(text_);
  std::u32string taken;
  for (char32_t c : decodeUtf8(utf8)) {
    // The limit counts characters, and zero or less means no limit. With a limit of 5 and "abc"
    // present, "defg" adds only "de". Refused characters are skipped without using up any of the
    // length.
    if (maxLength_ > 0 && length >= static_cast<size_t>(maxLength_)) break;
    if (!accepts(c)) continue;
    taken.push_back(c);
    ++length;
  }
  text_ += encodeUtf8(taken);
  // When nothing was accepted there is no redraw and no call to the delegate.
  if (text_ == before) return;
  refreshText();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::deleteBackward() {
  if (text_.empty()) return;
  // Erases from the start of the last character to the end, so a multi-byte character goes whole
  // and the text stays valid UTF-8.
  text_.erase(lastCodePointStart(text_));
  refreshText();
  if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::pressReturn() {
  if (!editing_) return;
  // The delegate may let go of the box while hearing that editing ended, and delegate_ is read
  // again after that.
  RefPtr<EditBox> keep(this);
  // The end of editing is reported before the return. By the second call the focus is free, so the
  // delegate can open another box from there.
  closeKeyboard();
  if (delegate_) delegate_->editBoxReturn(this);
}

// ---- Focus

EditBox* EditBox::getFocused() { return g_focused; }

void EditBox::openKeyboard() {
  if (editing_) return;
  // The previous box closes first, so its delegate hears the end before this one's hears the
  // beginning.
  if (g_focused) g_focused->closeKeyboard();
  RefPtr<EditBox> keep(this);
  g_focused = this;
  editing_ = true;
  // Script text works without a window; the event hook and SDL text input are set up only when
  // there is one.
  setScriptTextSink(takeScriptText);
  Director* d = Director::getInstance();
  View* view = d->getOpenGLView();
  if (!d->isHeadless() && view && view->getWindow()) {
    eventHook_ = d->addEventHook(handleWindowEvent);
    SDL_StartTextInput();
    sdlTextInput_ = true;
  }
  if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

// Undoes what openKeyboard set up without telling the delegate, which is what the destructor
// relies on. Each step checks its own mark, so it also works after a headless opening and does
// nothing when repeated.
void EditBox::stopTakingText() {
  if (g_focused == this) {
    g_focused = nullptr;
    setScriptTextSink(nullptr);
  }
  if (eventHook_) {
    if (Director* d = Director::peekInstance()) d->removeEventHook(eventHook_);
    eventHook_ = 0;
  }
  if (sdlTextInput_) {
    SDL_StopTextInput();
    sdlTextInput_ = false;
  }
  editing_ = false;
}

void EditBox::closeKeyboard() {
  if (!editing_) return;
  RefPtr<EditBox> keep(this);
  // Done before the delegate is told, so a call to closeKeyboard from there returns at once
  // instead of reporting the end twice.
  stopTakingText();
  if (delegate_) delegate_->editBoxEditingDidEnd(this);
}

void EditBox::onExit() {
  // A box that leaves the stage while editing still reports the end to its delegate.
  closeKeyboard();
  pressedInside_ = false;
  Control::onExit();
}

// ---- Touch

bool EditBox::onTouchBegan(Touch* touch, Event*) {
  if (!enabled_ || !isVisible() || !hasVisibleParents()) return false;
  if (!isTouchInside(touch)) {
    // A tap elsewhere puts the keyboard away and goes on to whatever was tapped.
    closeKeyboard();
    return false;
  }
  pressedInside_ = true;
  return true;
}

void EditBox::onTouchEnded(Touch* touch, Event*) {
  if (!pressedInside_) return;
  pressedInside_ = false;
  // The keyboard opens on the lift and not on the press, so a finger that slides off before
  // lifting leaves the box closed.
  if (isTouchInside(touch)) openKeyboard();
}

void EditBox::dumpFields(nlohmann::ordered_json& out) const {
  Control::dumpFields(out);
  // A password is written out as stars, which shows its length but not its text.
  out["text"] = inputFlag_ == InputFlag::Password ? std::string(countCodePoints(text_), '*') : text_;
  out["editing"] = editing_;
}

}  // namespace engine

#pragma once
// A one-line text field. A tap on it gives it the focus (the keyboard opens); a tap elsewhere,
// Enter or the back key takes the focus away. While it has the focus it takes what is typed:
// SDL text input in a window, the automation script's `text` command headless.
//
// Typed text is filtered: control characters never enter, numeric mode takes the digits 0 to 9
// only (no sign, no separators), and nothing is taken beyond the maximum length (in
// characters, not bytes). setText is the program's own and is stored as given.
//
// The delegate hears: editing began, every change of the text by typing, editing ended, and the
// return key (after editing ended).
#include <SDL.h>

#include <string>

#include "engine/ui/Control.h"

namespace engine {

class EditBox;

class EditBoxDelegate {
 public:
  virtual ~EditBoxDelegate() = default;
  virtual void editBoxEditingDidBegin(EditBox* box) {}
  virtual void editBoxEditingDidEnd(EditBox* box) {}
  virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
  virtual void editBoxReturn(EditBox* box) {}
};

class EditBox : public Control {
 public:
  enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
  // Password shows every character as '*'; the others are hints for a phone keyboard.
  enum class InputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAll };
  enum class KeyboardReturnType { Default, Done, Send, Search, Go };

  // Points between the box's left edge and the text.
  static constexpr float kTextPadding = 5;

  // `background` (usually a nine-slice sprite) is stretched to `size`; it may be null.
  static EditBox* create(Size size, Node* background);
  bool init() override { return initWithSizeAndBackground({100, 30}, nullptr); }
  bool initWithSizeAndBackground(Size size, Node* background);
  ~EditBox() override;

  // ---- Text
  void setText(const std::string& text);
  const std::string& getText() const { return text_; }
  void setPlaceHolder(const std::string& text);
  const std::string& getPlaceHolder() const { return placeholder_; }
  void setFont(const std::string& name, float size);
  void setFontName(const std::string& name) { setFont(name, fontSize_); }
  void setFontSize(float size) { setFont(fontName_, size); }
  void setFontColor(Color3B color);
  void setPlaceholderFont(const std::string& name, float size);
  void setPlaceholderFontName(const std::string& name) { setPlaceholderFont(name, placeholderFontSize_); }
  void setPlaceholderFontSize(float size) { setPlaceholderFont(placeholderFontName_, size); }
  void setPlaceholderFontColor(Color3B color);
  // Characters at most; 0 or less: no limit.
  void setMaxLength(int length) { maxLength_ = length; }
  int getMaxLength() const { return maxLength_; }

  void setInputMode(InputMode mode) { inputMode_ = mode; }
  InputMode getInputMode() const { return inputMode_; }
  void setInputFlag(InputFlag flag);
  InputFlag getInputFlag() const { return inputFlag_; }
  void setReturnType(KeyboardReturnType type) { returnType_ = type; }
  KeyboardReturnType getReturnType() const { return returnType_; }
  void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
  EditBoxDelegate* getDelegate() const { return delegate_; }

  // ---- Focus
  // Gives this box the focus (taking it from any other) and starts taking text.
  void openKeyboard();
  void closeKeyboard();
  bool isEditing() const { return editing_; }
  // The box that has the focus, or null.
  static EditBox* getFocused();

  // ---- What the keyboard does (the window's text input and the script call these)
  // Appends what the filters let through; the delegate hears of a change.
  void insertText(const std::string& utf8);
  // Deletes the last character.
  void deleteBackward();
  // Ends editing, then tells the delegate of the return key.
  void pressReturn();
  // A window event for the focused box (text, Backspace, Enter, Escape); true when it took it.
  static bool handleWindowEvent(const SDL_Event& e);

  void setContentSize(const Size& s) override;
  void onExit() override;
  void dumpFields(nlohmann::ordered_json& out) const override;

 protected:
  bool onTouchBegan(Touch* touch, Event* event) override;
  void onTouchEnded(Touch* touch, Event* event) override;

 private:
  // What one typed character becomes: true when the box takes it.
  bool accepts(char32_t c) const;
  void refreshText();
  void layoutParts();
  void stopTakingText();

  Node* background_ = nullptr;  // our child
  Node* textArea_ = nullptr;    // our child: clips the label to the box
  Node* label_ = nullptr;       // child of textArea_; null when no font could be opened
  std::string labelFont_;       // what label_ was made with
  float labelFontSize_ = 0;
  std::string text_;
  std::string placeholder_;
  std::string fontName_;
  float fontSize_ = 20;
  std::string placeholderFontName_;
  float placeholderFontSize_ = 20;
  Color3B fontColor_ = Color3B::WHITE;
  Color3B placeholderColor_ = Color3B::GRAY;
  int maxLength_ = 0;
  InputMode inputMode_ = InputMode::SingleLine;
  InputFlag inputFlag_ = InputFlag::InitialCapsAll;
  KeyboardReturnType returnType_ = KeyboardReturnType::Default;
  EditBoxDelegate* delegate_ = nullptr;
  bool editing_ = false;
  bool pressedInside_ = false;
  int eventHook_ = 0;  // the director's event hook while editing in a window
  bool sdlTextInput_ = false;
};

}  // namespace engine

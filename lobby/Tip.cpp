/*
 * Builds the two forms of the tip panel from layout entries looked up in CTipData, and changes the
 * quantity in an exchange. Each tool's method goes through ShowTool, which lets ExchangeCom create
 * the nodes, then fills them and stores one unit with its price in CTipData. From then on the
 * numbers live in CTipData, not in the labels: a plus or minus step reads them there by the
 * current buy tag, writes them back and redraws the labels. The buy tag is only read here, so it
 * must already match the tool on show.
 */
#include "lobby/Tip.h"

#include <algorithm>
#include <string>

#include "lobby/TipData.h"

using namespace engine;

CTip* g_pTip = nullptr;

namespace {

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Size kFrameSize{462, 314};
constexpr Vec2 kMinusPoint{0.177f, 0.57f};
constexpr Vec2 kPlusPoint{0.326f, 0.57f};
constexpr Vec2 kSignInKey{22, 23};       // the minus and plus signs inside their keys
constexpr Vec2 kBuyTextInButton{70, 26};
constexpr float kBuyTextScale = 1.2f;
constexpr Color3B kCountDownColor{255, 0, 0};
constexpr Color3B kExchangeTextColor{100, 0, 0};
// The wand's background bar is drawn narrower and a little shorter than its picture.
constexpr float kBarScaleX = 0.734f;
constexpr float kBarScaleY = 0.979f;

std::string LayoutText(const char* key) {
  std::string text;
  CTipData::Instance()->GetText(key, text);
  return text;
}

}  // namespace

CTip* CTip::create() { return createAutoreleased<CTip>(); }

bool CTip::init() {
  if (!CCommonLayer::init()) return false;
  InitFunc();
  // Set only after the base init has succeeded, so a failed panel does not replace the pointer.
  g_pTip = this;
  SwallowAllTouches();
  return true;
}

CTip::~CTip() {
  // A newer panel may have taken over the pointer before this one is destroyed; the comparison
  // keeps that newer pointer.
  if (g_pTip == this) g_pTip = nullptr;
}

// ---- Building blocks

template <class T>
T* CTip::AddAtOwnZ(Node* parent, T* node) {
  // The node comes back with its own type, so callers can scale it or hand it to a setter in the
  // same expression.
  parent->addChild(node, node->getLocalZOrder());
  return node;
}

Label* CTip::AddColoured(Label* label, Color3B color) {
  label->setTextColor(Color4B(color, 255));
  return AddAtOwnZ(this, label);
}

void CTip::AddFrame() {
  AddScale9Sprite("tip_bg_1.png", kCentre, kFrameSize, 1, -1, 0);
  AddAtOwnZ(this, GetCtrlBt("tip_close"));
}

// ---- The five-step offer

void CTip::Add5StepTip() {
  AddFrame();
  AddSprite("tip_pmr.png", {0.23f, 0.447f}, 1, 0);
  AddSprite("tip_text_7.png", {0.604f, 0.44f}, 1, 0);
  ControlButton* buy = AddAtOwnZ(this, GetCtrlBt("add5step_buy"));
  // Both pictures are children of the button, so their layout positions count from the button and
  // not from the panel.
  AddAtOwnZ(buy, CTipData::Instance()->GetSprite("add_5_step"));
  AddAtOwnZ(buy, CTipData::Instance()->GetSprite("gem"));
  setLabelCountDown(AddColoured(CTipData::Instance()->GetLabelFromPlist("count_down"), kCountDownColor));
}

void CTip::SetCountDownLabel(int seconds) {
  if (Label* l = getLabelCountDown()) l->setString("(" + std::to_string(seconds) + ")");
}

// ---- The tool exchange

void CTip::ExchangeCom() {
  AddFrame();
  AddAtOwnZ(this, CTipData::Instance()->GetSprite("exchange_mw_icon_1"));
  AddAtOwnZ(this, CTipData::Instance()->GetSprite("exchange_mw_icon_3"))->setScale(kBarScaleX, kBarScaleY);
  AddAtOwnZ(this, CTipData::Instance()->GetSprite("exchange_mw_icon_4"));
  // Kept because ShowTool swaps its frame for the picture of the tool on offer.
  setSpriteTool(AddAtOwnZ(this, CTipData::Instance()->GetSprite("exchange_mw_icon_2")));
  AddButtonWithPicture("com_min_bg_2.png", kMinusPoint, "com_minus.png", kSignInKey, kMinusTag, 0);
  AddButtonWithPicture("com_min_bg_2.png", kPlusPoint, "com_plus.png", kSignInKey, kPlusTag, 0);
  ControlButton* buy = AddAtOwnZ(this, GetCtrlBt("tip_exchange_buy"));
  Sprite* buyText = AddSpriteToNode(buy, "com_buy_text.png", kBuyTextInButton, 1, 1);
  buyText->setScale(kBuyTextScale);
  setLabelToolNumb(AddColoured(CTipData::Instance()->GetLabelFromPlist("exchange_numb"), kExchangeTextColor));
  setLabelIngotNumb(AddColoured(CTipData::Instance()->GetLabelFromPlist("exchange_ingot_numb"), kExchangeTextColor));
  setLabelExTitle(AddColoured(CTipData::Instance()->GetLabelFromPlist("exchange_title"), kExchangeTextColor));
  setLabelExContent(AddColoured(CTipData::Instance()->GetLabelFromPlist("exchange_content"), kExchangeTextColor));
}

void CTip::ShowTool(int buyTag, const char* toolFrame, const char* titleKey, const char* textKey1,
                    const char* textKey2) {
  // Must come first: it creates the title, content and number labels that the lines below use
  // without a null check.
  ExchangeCom();
  if (Sprite* tool = getSpriteTool()) tool->setSpriteFrame(std::string(toolFrame));
  getLabelExTitle()->setString(LayoutText(titleKey));
  getLabelExContent()->setString(LayoutText(textKey1) + "\n" + LayoutText(textKey2));
  const int price = CTipData::GetUnitPrice(buyTag);
  // Overwrites whatever quantity an earlier panel left for this tool. For the magic wand it stores
  // 1 unit and 5 gems, the same numbers the two labels then show.
  CTipData::Instance()->SetExchange(buyTag, 1, price);
  getLabelToolNumb()->setString("1");
  getLabelIngotNumb()->setString(std::to_string(price));
}

void CTip::ExchangeRealignment() {
  ShowTool(kTipBuyRealignment, "com_rearrange.png", "exchange_re_title", "exchange_re_text_1", "exchange_re_text_2");
}

void CTip::ExchangeHammer() {
  ShowTool(kTipBuyHammer, "com_hammer.png", "exchange_hm_title", "exchange_hm_text_1", "exchange_hm_text_2");
}

void CTip::ExchangeMagicWand() {
  ShowTool(kTipBuyMagicWand, "com_magic_stick.png", "exchange_mw_title", "exchange_mw_text_1", "exchange_mw_text_2");
}

void CTip::ChangeToolNumb(int step) {
  CTipData* data = CTipData::Instance();
  const int tag = data->GetBuyTag();
  int units = 0, gems = 0;
  if (!data->GetExchange(tag, units, gems)) return;
  // At 10 units a plus gives 11, clamped back to 10; at 1 unit a minus gives 0, clamped back to 1.
  // Both then equal the old count and return early.
  const int next = std::clamp(units + step, 1, CTipData::kMaxUnits);
  if (next == units) return;
  // The price is always the units times the unit price.
  gems = next * CTipData::GetUnitPrice(tag);
  // With a hammer at 3 units, a plus stores 4 units and 4 * 4 = 16 gems.
  data->SetExchange(tag, next, gems);
  if (Label* l = getLabelToolNumb()) l->setString(std::to_string(next));
  if (Label* l = getLabelIngotNumb()) l->setString(std::to_string(gems));
}

void CTip::AddToolNumb() { ChangeToolNumb(1); }

void CTip::MinusToolNumb() { ChangeToolNumb(-1); }

// The play scene's side of an online match: the match layer and the game server's pump, the
// layer's buttons, the match-end panel, the sign-up dialog for a new sign-up, the rank-change
// banner, the top-ten board, and the five-steps tip that points at the match tools still held.
#include <algorithm>

#include "app/HostBridge.h"
#include "data/AnimalData.h"
#include "data/MatchData.h"
#include "data/StateMachine.h"
#include "data/UserDefaultTest.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Log.h"
#include "match/AdMode.h"
#include "online/FinishGame.h"
#include "online/GameServer.h"
#include "online/RankTenTop.h"
#include "online/RankUp.h"
#include "online/SignUp.h"
#include "play/PlayGame.h"
#include "ui/CommonCode.h"

using namespace engine;

namespace {

constexpr int kPopupZ = 1;
constexpr int kQuickTipZ = 2;

// Where the held match tools stand, slot by slot, and where the finger points for 1 to 3 of them.
const Vec2 kToolSlots[] = {{0.304f, 0.948f}, {0.5f, 0.948f}, {0.696f, 0.948f}};
// Each value lies 0.207 to the right of the last held tool's slot: 0.304 gives 0.511, 0.5 gives
// 0.707 and 0.696 gives 0.903. Moving a slot means moving its finger position too.
const float kFingerX[] = {0.511f, 0.707f, 0.903f};

// A null node gives -1, which no button case uses, so the callbacks fall through to their default
// branch instead of dereferencing it.
int TagOf(const Node* node) { return node ? node->getTag() : -1; }

}  // namespace

// ---- The match layer

void PlayGame::AddAdMode() {
  CAdMode* layer = CAdMode::createMatch();
  if (!layer) return;
  layer->setCallbackFunc(this, &PlayGame::AdModeCallback);
  addChild(layer, kPopupZ);
  adMode_ = layer;
  CGameServer::Instance()->TenTopRankRequest();
}

void PlayGame::StartGameServerUnpackNetworkPacketTimer(float) { CGameServer::Instance()->StartGameServerUnpackNetworkPacket(); }

void PlayGame::AdModeCallback(Node* clicked) {
  const int tag = TagOf(clicked);
  switch (tag) {
    case 0: AddPrompt(1); break;
    case 4:
      AddBeingLoading("loading_data", 1.5f);
      CGameServer::Instance()->TenTopRankRequest();
      break;
    case 5: SaveScreenShot("screenshot.png"); break;
    // The host's top-up screens: gold for the two gold buttons, gems for the gem button.
    case 1:
    case 2: Purchase(1); break;
    case 3: Purchase(2); break;
    case 6:
    case 7:
    // Tags 6, 7 and 8 become 1, 2 and 3, the range from HandleRealignment to HandleMagicWand that
    // HandleMatchTool accepts. Renumbering either side breaks the subtraction.
    case 8: HandleMatchTool(static_cast<HandleToolEnum>(tag - 5)); break;
    default: break;
  }
  ClickSound();
}

// ---- The match-end panel

void PlayGame::AddFinishGame(int mode) {
  // One panel at a time: a repeated call must not stack a second panel or a second mask.
  if (finishGame_) return;
  AddMaskLayer();
  CFinishGame* panel = CFinishGame::create("finish_task_bg_1.png");
  if (!panel) return;
  panel->setCallbackFunc(this, &PlayGame::FinishGameCallback);
  addChild(panel, kPopupZ);
  panel->SetMode(mode);
  finishGame_.set(panel);
  log("PlayGame::AddFinishGame(%d)", mode);
  if (!UserDefaultTest::Instance()->GetNeverTip()) AddRankTip();
}

void PlayGame::FinishGameCallback(Node* clicked) {
  // Decides two buttons below: whether button 0 retries or opens the sign-up dialog, and whether
  // button 3 asks before leaving.
  const bool challengesLeft = CMatchData::Instance()->GetRemainChallangeTimes() != 0;
  switch (TagOf(clicked)) {
    case 0:
      AddBeingLoading("ask_signup_info", 1.5f);
      if (challengesLeft) {
        CGameServer::Instance()->RetryMatch();
      } else {
        // AddSignUp calls EndBeingLoading itself, so the loading notice shown above does not stay
        // over the new dialog.
        AddSignUp();
      }
      break;
    case 1: RemoveFinishGame(); break;
    case 2: SaveScreenShot("screenshot.png"); break;
    case 3:
      if (challengesLeft) {
        // With challenges left, leaving goes through a confirming prompt and the panel stays open.
        // With none left there is nothing to give up, so the panel closes and the main interface
        // returns at once.
        AddPromptForAbandonPlay();
      } else {
        RemoveFinishGame();
        ReturnMainInterface();
      }
      break;
    default: break;
  }
  ClickSound();
}

void PlayGame::RemoveFinishGame() {
  // Without an open panel the mask is left alone, since it may belong to another popup.
  if (!finishGame_) return;
  DeleteMaskLayer();
  finishGame_.close();
}

// ---- The sign-up dialog

void PlayGame::AddSignUp() {
  if (signUp_) return;
  AddMaskLayer();
  EndBeingLoading();
  CSignUp* dialog = CSignUp::create("sign_bg_1.png");
  if (!dialog) {
    // The mask went up before the dialog was created, so a failed creation has to take it down
    // again or the scene would stay covered.
    DeleteMaskLayer();
    return;
  }
  dialog->setCallbackFunc(this, &PlayGame::SignUpCallback);
  addChild(dialog, kPopupZ);
  signUp_.set(dialog);
  dialog->SetSignUpInfo();
  dialog->SetMatchInfo();
}

void PlayGame::SignUpCallback(Node* clicked) {
  const int tag = TagOf(clicked);
  // The owner lets the shared sign-up code reach this scene: the first function shows a loading
  // notice by key, the second opens the prompt about the number of people signed up.
  const SignUpOwner owner{[this](const char* key) { AddBeingLoading(key, 1.5f); },
                          [this] {
                            if (CPrompt* prompt = NewPrompt()) prompt->MorePeopleNumbOfSignup();
                          }};
  // AnswerSignUpButton gets the first say on each press. The dialog closes here only if that call
  // returns false and the tag is the close tag. The cast passes null if no CSignUp is held.
  if (!AnswerSignUpButton(tag, dynamic_cast<CSignUp*>(signUp_.get()), owner) && tag == SignUpTagClose) RemoveSignUp();
  ClickSound();
}

void PlayGame::RemoveSignUp() {
  if (!signUp_) return;
  DeleteMaskLayer();
  signUp_.close();
}

void PlayGame::AddRankTip() {
  EndBeingLoading();
  CPrompt* prompt = CPrompt::create();
  if (!prompt) return;
  prompt->setCallbackFunc(this, &PlayGame::PromptCallback);
  addChild(prompt, kPopupZ);
  prompt->AddRankTip();
  // A prompt that already holds the slot keeps it. The rank tip is then still shown as a child of
  // the scene, but prompt_ goes on pointing at the earlier one.
  if (!prompt_) prompt_.set(prompt);
}

void PlayGame::AddPromptForAbandonPlay() {
  if (CPrompt* prompt = NewPrompt()) prompt->AddTipForExitPlay();
}

void PlayGame::AddPromptForBuyChallangeTimesSuccess() {
  if (CPrompt* prompt = NewPrompt()) prompt->AddTipForBuyChallangeTimesSuccess();
}

// ---- The rank-change banner

void PlayGame::AddRankUp(int kind, int rank, int change) {
  log("PlayGame::AddRankUp(%d, %d, %d)", kind, rank, change);
  CRankUp* banner = CRankUp::create("");
  if (!banner) return;
  banner->setCallbackFunc(this, &PlayGame::RankUpCallback);
  addChild(banner, kPopupZ);
  // Kind 0 is a rise; every other value is shown as a fall.
  if (kind == 0) {
    banner->SetRankUp(rank, change);
  } else {
    banner->SetRankDown(rank, change);
  }
  rankUp_.set(banner);
}

void PlayGame::RankUpCallback(Node*) { ClickSound(); }

// ---- The top ten

void PlayGame::AddRankTenTop() {
  if (rankTenTop_) return;
  AddMaskLayer();
  CStateMachine* flags = CStateMachine::Instance();
  // Read before the flag is cleared further down, because the rest of the method depends on its
  // old value.
  const bool first = flags->GetFirstEntryPlayGame();
  CRankTenTop* board = CRankTenTop::create("sign_bg_1.png");
  if (!board) return;
  board->setCallbackFunc(this, &PlayGame::RankTenTopCallback);
  addChild(board, kPopupZ);
  rankTenTop_.set(board);
  if (!first) return;
  // Cleared so that later openings of the board stop at the return above and do not consider the
  // challenge prompt again.
  flags->SetFirstEntryPlayGame(false);
  const CMatchData* match = CMatchData::Instance();
  // The prompt needs a sign-up-or-retry value of 0 and a bought count below the total: 1 against 3
  // prompts, 3 against 3 does not.
  if (flags->GetSignupOrRetry() == 0 && match->GetBuyChallangeTimesSuccess() < match->GetChallangeTimes())
    AddPromptForBuyChallangeTimesSuccess();
}

void PlayGame::RankTenTopCallback(Node* clicked) {
  auto* board = dynamic_cast<CRankTenTop*>(rankTenTop_.get());
  // Closing takes two calls. The close button starts the board's closing effect, and a later call
  // that finds the effect tag set removes the board, whatever node it brings and without a click
  // sound.
  if (board && board->getCloseUiEffectTag()) {
    DeleteRankTenTop();
    return;
  }
  switch (TagOf(clicked)) {
    case 0:
    case CRankTenTop::kCloseTag:
      if (board) board->CloseUiEffect();
      break;
    case CRankTenTop::kShareTag: SaveScreenShot("screenshot.png"); break;
    default: break;
  }
  ClickSound();
}

void PlayGame::DeleteRankTenTop() {
  DeleteMaskLayer();
  rankTenTop_.close();
}

// ---- Five steps left, with tools

void PlayGame::QuickTipRemain5StepAndTools() {
  QuickTipRemain5Step();
  // Capped at 3 because both position tables have three entries; the check below keeps held - 1
  // from becoming a negative index.
  const int held = std::min(3, CMatchData::Instance()->GetTempToolCount());
  if (held < 1) return;
  for (int i = 0; i < held; ++i) {
    Sprite* glow = ui_detail::FrameSprite("lv_ef_1.png", "PlayGame::QuickTipRemain5StepAndTools()");
    glow->setPosition(CCommonCode::PsRatioToScene(kToolSlots[i], visibleOrigin_, visibleSize_));
    glow->setScale(1.2f);
    addChild(glow, kQuickTipZ);
    Animation* shine = CAnimalData::getInstance()->imageAnimation("lv_ef_%d.png", 14, 0.15f);
    // The glow removes itself after two rounds of the animation. Without an animation it is
    // removed at once, so it cannot stay on the scene.
    if (shine) {
      glow->runAction(Sequence::create(Repeat::create(Animate::create(shine), 2), RemoveSelf::create()));
    } else {
      glow->runAction(RemoveSelf::create());
    }
  }
  Sprite* finger = ui_detail::FrameSprite("tip_hand.png", "PlayGame::QuickTipRemain5StepAndTools()");
  finger->setPosition(CCommonCode::PsRatioToScene(Vec2(kFingerX[held - 1], 0.94f), visibleOrigin_, visibleSize_));
  finger->setRotation(-52);
  finger->setScale(0.8f);
  addChild(finger, kQuickTipZ);
  // Each round moves 15 units left and 15 back, so the finger does not drift. Twelve rounds of 0.3
  // seconds last 3.6 seconds, after which it removes itself.
  finger->runAction(Sequence::create(
      Repeat::create(Sequence::create(MoveBy::create(0.15f, Vec2(-15, 0)), MoveBy::create(0.15f, Vec2(15, 0))), 12),
      RemoveSelf::create()));
}

// The hint, the board without a move and the reshuffles as the player sees them. The searches
// run on the board model (Hint.h, Reshuffle.h); the pieces then fly to the cells it decided.
#include "board/MatrixData.h"
#include "board/core/Hint.h"
#include "board/core/Reshuffle.h"
#include "data/SingleData.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/core/Director.h"
#include "play/SinglePlay.h"
#include "ui/CommonCode.h"
#include "ui/Loading.h"
#include "ui/UiLinks.h"

using namespace engine;

namespace {

// How long reshuffled pieces fly, and how long the board waits for them before the next move
// check: the automatic reshuffle's (the brush's is the rules').
constexpr float kReshuffleFlight = 1.0f;
constexpr float kAutomaticSeconds = 1.5f;

// The loading overlay of the scene the node is in (the play scene keeps one above its screens).
Loading* SceneLoading(Node* node) {
  Node* scene = node;
  while (scene && scene->getParent()) scene = scene->getParent();
  if (!scene) return nullptr;
  for (Node* child : scene->getChildren())
    if (auto* loading = dynamic_cast<Loading*>(child)) return loading;
  return nullptr;
}

}  // namespace

// ---- Hint

void CSinglePlay::showSwapChainList() {
  if (anyPieceRunning() || (board_.rules.hintWaitsForTool && PlayData::shareData()->getOnSkill() != SkillNone)) return;
  RunList pulse;
  const bool found = FindHint(board_, pulse);
  clearSwapPair();
  if (!found) return;
  for (int cell : pulse)
    if (ElimentSprite* piece = matrix_[cell]) piece->TipForEliminate();
  // A king pulses alone and silently; a run comes with the prompt sound.
  if (pulse.size >= 3) PlayEffectMusic(kMusicPrompt);
}

// ---- Dead board

bool CSinglePlay::CheckHaveEliminateAnimal() {
  if (reshuffling_) return false;
  const DeadBoard verdict = CheckDeadBoard(board_);
  clearSwapPair();
  switch (verdict) {
    case DeadBoard::Playable: return true;
    case DeadBoard::Lost: TaskFail(); return true;
    case DeadBoard::Reshuffle: break;
  }
  if (IsHaveRemoveFeature(board_)) {
    AddTipForNoAnimalToEliminate();
    return false;
  }
  // A board no order of its free pieces can save is lost like one without enough pieces.
  if (!reshuffleElimentOnce()) {
    TaskFail();
    return true;
  }
  AddTipForNoAnimalToEliminate();
  return false;
}

void CSinglePlay::CheckHaveEliminateGroupTimer(float) {
  if (!CheckHaveEliminateAnimal()) return;
  stuck_ = false;
  unschedule("CheckHaveEliminateGroupTimer");
}

void CSinglePlay::AddTipForNoAnimalToEliminate() {
  const std::string& text = GetSceneTextDict()["no_swap"].asString();
  feedback_.push_back("tip no_swap");
  Loading* loading = SceneLoading(this);
  if (!loading) return;
  const Vec2 at = CCommonCode::PsRatioToScene(Vec2(0.5f, 0.5f), Director::getInstance()->getVisibleOrigin(), getVisibleSize());
  loading->AddTemporaryTip("com_loading_bg.png", text, at, 30, 255, 1.5f, 1.0f, 1.0f);
}

void CSinglePlay::TaskFail() {
  CSingleData* single = CSingleData::Instance();
  if (single->GetTaskFailureSt()) return;
  single->SetTaskFailureSt(true);
  feedback_.push_back("level lost");
}

// ---- Reshuffles

bool CSinglePlay::reshuffleElimentOnce() {
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = context();
  if (ReshuffleElimentOnce(ctx, moves) == 0) return false;
  flyReshuffled(moves, kAutomaticSeconds, &CSinglePlay::SetReshuffTimeOverOnce);
  return true;
}

void CSinglePlay::reshuffleEliment() {
  std::vector<ReshuffleMove> moves;
  BoardContext ctx = context();
  ReshuffleEliment(ctx, moves);
  flyReshuffled(moves, board_.rules.brushSeconds, &CSinglePlay::SetReshuffTimeOver);
}

void CSinglePlay::flyReshuffled(const std::vector<ReshuffleMove>& moves, float seconds, void (CSinglePlay::*done)()) {
  reshuffling_ = true;
  animating_ = true;
  std::vector<ElimentSprite*> flying;
  for (const ReshuffleMove& m : moves) {
    flying.push_back(matrix_[m.from]);
    matrix_[m.from] = nullptr;
  }
  for (size_t j = 0; j < moves.size(); ++j) {
    ElimentSprite* piece = flying[j];
    if (!piece) continue;
    const int to = moves[j].to;
    matrix_[to] = piece;
    ShowPiece(to);
    const Vec2 from = positionOfItem(RowOf(moves[j].from), ColOf(moves[j].from));
    const Vec2 end = positionOfItem(RowOf(to), ColOf(to));
    // A curve through a point beside the middle of the way, so that a piece that keeps its
    // cell makes a small loop.
    const long a = lrand48() % 30;
    const long b = lrand48() % 30;
    BezierConfig curve{from, (from + end) / 2 + Vec2(50.0f + a, 50.0f + b), end};
    piece->stopAllActions();
    piece->setPosition(from);
    piece->runAction(BezierTo::create(kReshuffleFlight, curve));
  }
  Node* timer = Node::create();
  addChild(timer);
  timer->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, done] { (this->*done)(); }),
                                    RemoveSelf::create()));
}

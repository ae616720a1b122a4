/*
 * Walks lists of picture addresses, fetches the missing pictures one at a time and opens the
 * matching view at the end. StartChain bumps the kind's chain number, ContinueChain takes
 * addresses until one needs a fetch, GetResFromSer sends it, and DownloadResFromSerFinished stores
 * the body and calls ContinueChain again. The number captured with each request tells a completion
 * whether its chain is still the current one. The address lists live in CSeizeTreasureData and are
 * used up as a chain runs.
 */
#include "treasure/DownloadSTreasureRes.h"

#include "engine/base/Log.h"
#include "treasure/SeizeTreasureData.h"
#include "treasure/SeizeTreasureTargets.h"
#include "treasure/TreasurePictures.h"

using engine::HttpClient;
using engine::HttpResponse;

CDownloadSTreasureRes* CDownloadSTreasureRes::getInstance() {
  static CDownloadSTreasureRes* instance = new CDownloadSTreasureRes();
  return instance;
}

void CDownloadSTreasureRes::init() {
  mode_ = kShopPictures;
  // Completions still under way belong to chains that are over now.
  for (unsigned& chain : chain_) ++chain;
  // pending_ is left as it is, since the completions still to come lower it themselves.
  fetch_ = nullptr;
}

HttpClient* CDownloadSTreasureRes::GetPictureClient() {
  if (!client_) {
    client_ = std::make_unique<HttpClient>();
    client_->setMaxBodyBytes(kMaxTreasurePictureBytes);
    client_->setConnectTimeout(kConnectTimeout);
  }
  return client_.get();
}

std::string CDownloadSTreasureRes::GetFileNameFromUrl(const std::string& url) { return TreasurePictureName(url); }

bool CDownloadSTreasureRes::IsFileExist(const std::string& name) { return IsTreasurePicturePresent(name); }

// ---------------------------------------------------------------------------------------------
// Chains

void CDownloadSTreasureRes::DownloadSerRes() { StartChain(kShopPictures); }
void CDownloadSTreasureRes::DownloadRecordRunningSerRes() { StartChain(kRecordRunningPictures); }
void CDownloadSTreasureRes::DownloadRecordEndSerRes() { StartChain(kRecordEndPictures); }
void CDownloadSTreasureRes::DownloadFormulaImageFromUrl() { StartChain(kFormulaPicture); }

// Null for the formula picture, which has a single address; ContinueChain deals with that mode
// before it asks for a list. ContinueChain erases entries through the returned pointer.
std::vector<std::string>* CDownloadSTreasureRes::AddressesOf(Mode mode) {
  CSeizeTreasureData* data = CSeizeTreasureData::Instance();
  switch (mode) {
    case kShopPictures: return data->GetShopImageUrlVect();
    case kRecordRunningPictures: return data->GetRecordRunningImageUrlVect();
    case kRecordEndPictures: return data->GetRecordEndImageUrlVect();
    case kFormulaPicture: return nullptr;
  }
  return nullptr;
}

void CDownloadSTreasureRes::OpenView(Mode mode) {
  const SeizeTreasureTargets::Screen& screen = GetSeizeTreasureTargets().screen;
  switch (mode) {
    case kShopPictures: ReachSlot(screen.AddShop); break;
    case kRecordRunningPictures: ReachSlot(screen.AddRecordRunningTableView); break;
    case kRecordEndPictures: ReachSlot(screen.AddRecordEndTableView); break;
    case kFormulaPicture: ReachSlot(screen.AddFormula); break;
  }
}

void CDownloadSTreasureRes::StartChain(Mode mode) {
  mode_ = mode;
  // Bumped before anything is fetched: if the number was 3, a completion that carries 3 is stale
  // once this makes it 4.
  ++chain_[mode];
  if (mode == kFormulaPicture) {
    const std::string url = CSeizeTreasureData::Instance()->GetFormulaUrl();
    const std::string name = GetFileNameFromUrl(url);
    if (url.empty() || IsFileExist(name)) {
      OpenView(mode);
    } else {
      GetResFromSer(mode, url, name);
    }
    return;
  }
  ContinueChain(mode);
}

void CDownloadSTreasureRes::ContinueChain(Mode mode) {
  // The formula mode gets here after its fetch has completed, so the view opens whether or not a
  // picture was saved.
  if (mode == kFormulaPicture) {
    OpenView(mode);
    return;
  }
  std::vector<std::string>* addresses = AddressesOf(mode);
  while (!addresses->empty()) {
    const std::string url = addresses->front();
    // Taken off the list before the fetch, so a picture that fails is not tried again by this
    // chain. The address was copied above because erase destroys the original.
    addresses->erase(addresses->begin());
    if (url.empty()) continue;  // no picture to show
    const std::string name = GetFileNameFromUrl(url);
    // This also skips an address that is repeated in the list, once the first fetch has saved its
    // picture.
    if (IsFileExist(name)) continue;
    GetResFromSer(mode, url, name);
    return;
  }
  OpenView(mode);
}

void CDownloadSTreasureRes::GetResFromSer(Mode mode, const std::string& url, const std::string& name) {
  const unsigned chain = chain_[mode];
  // Counted before the request goes out, so the count holds even if the completion runs within the
  // call.
  ++pending_;
  HttpClient::Completion done = [this, mode, chain, name](const HttpResponse& r) {
    DownloadResFromSerFinished(mode, chain, name, r);
  };
  if (fetch_) {
    fetch_(url, name, std::move(done));
    return;
  }
  HttpClient* client = GetPictureClient();
  // Headless runs answer every request in the frame after it, pictures included.
  client->setLockstep(HttpClient::getInstance()->isLockstep());
  client->get(url, name, std::move(done));
}

void CDownloadSTreasureRes::DownloadResFromSerFinished(Mode mode, unsigned chain, const std::string& name,
                                                       const HttpResponse& response) {
  // Lowered before the chain check, because a stale completion was counted too.
  --pending_;
  if (!response.succeeded || response.body.empty()) {
    engine::log("CDownloadSTreasureRes: picture %s not fetched (%s); shown without it", name.c_str(),
                response.body.empty() && response.succeeded ? "empty body" : response.error.c_str());
  } else if (!IsTreasurePicture(response.body)) {
    engine::log("CDownloadSTreasureRes: picture %s is not a PNG or JPEG picture; shown without it", name.c_str());
  } else {
    SaveTreasurePicture(name, response.body);
  }
  // A newer list of this kind took over: its own chain opens the view.
  if (chain != chain_[mode]) return;
  ContinueChain(mode);
}

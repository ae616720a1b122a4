#pragma once
// CDownloadSTreasureRes: fetches the lottery's prize pictures into the writable folder, one
// after another, before the view that shows them.
//
// Each kind of picture has a chain of its own: the shop's, the running records', the ended
// records' (each over its address list in CSeizeTreasureData) and the formula picture. A chain
// takes its addresses in order, skips those whose picture is already there (TreasurePictures.h)
// and fetches the others; when the list is used up it opens its view on the screen
// (SeizeTreasureTargets). A download that fails, is empty, too large or no picture skips that
// picture only: the chain goes on and the view opens without it.
//
// A completion continues the chain that sent it, whatever kind of chain was started since, and
// a newer list of a kind restarts that kind's chain: a completion of the chain it replaced
// keeps its picture but goes no further, so each list opens its view once.
//
// Pictures come through an HTTP client of their own: at most 2 MiB a body, 30 s to connect and
// the client's total time-out; in lockstep (headless runs) when the game's client is.
//
// Made on first use, never freed. Game thread only.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/HttpClient.h"

class CDownloadSTreasureRes {
 public:
  // The kinds of picture, also the download mode (4 is kept for the instructions picture,
  // which is packaged and never fetched).
  enum Mode { kShopPictures = 0, kRecordRunningPictures = 1, kRecordEndPictures = 2, kFormulaPicture = 3 };
  static constexpr double kConnectTimeout = 30;

  static CDownloadSTreasureRes* getInstance();

  // Mode 0, no chain under way (also the way back to a fresh construction for tests).
  void init();

  // Starts (or restarts) a chain: over the shop's addresses, then the shop; over the running
  // records', then their table; over the ended records', then theirs.
  void DownloadSerRes();
  void DownloadRecordRunningSerRes();
  void DownloadRecordEndSerRes();
  // The formula picture: the formula view at once when its picture is there, else after it
  // was fetched (or could not be).
  void DownloadFormulaImageFromUrl();

  // The picture file name of an address, and whether that picture is there (a regular file).
  static std::string GetFileNameFromUrl(const std::string& url);
  static bool IsFileExist(const std::string& name);

  // The kind of the chain started last.
  int GetDownloadMode() const { return mode_; }
  // Fetches waiting for their completion.
  int GetPendingCount() const { return pending_; }
  // The client pictures come through (made on first use).
  engine::HttpClient* GetPictureClient();

  // ---- Test seam: fetches go to `fetch` instead of the picture client (null: the client).
  using Fetch = std::function<void(const std::string& url, const std::string& tag, engine::HttpClient::Completion)>;
  void SetFetchForTests(Fetch fetch) { fetch_ = std::move(fetch); }

 private:
  CDownloadSTreasureRes() = default;

  void StartChain(Mode mode);
  // Takes the chain's next addresses until one must be fetched; at the end, its view.
  void ContinueChain(Mode mode);
  // Sends one GET of `url`; its completion writes the picture named `name` and continues the
  // chain of `mode` when it is still the same chain.
  void GetResFromSer(Mode mode, const std::string& url, const std::string& name);
  void DownloadResFromSerFinished(Mode mode, unsigned chain, const std::string& name,
                                  const engine::HttpResponse& response);
  std::vector<std::string>* AddressesOf(Mode mode);
  void OpenView(Mode mode);

  int mode_ = kShopPictures;
  std::array<unsigned, 4> chain_{};  // bumped by each start of a kind's chain
  int pending_ = 0;
  std::unique_ptr<engine::HttpClient> client_;
  Fetch fetch_;
};

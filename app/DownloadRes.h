#pragma once
// CDownloadRes: the remote configuration "res_config.plist".
//
// At every start, once the host has named the player's upline, the hub fetches the file from
// the upline's folder of the download host: a probe, then the download itself (the start-up
// chain of GameScene drives both). The last body is kept as "res_config.plist" in the writable
// folder and a local copy as "res_config_local.plist", replaced when the versions differ or
// when the upline changed. A few keys are applied: the web-shop switch and the marquee texts
// (from the server copy) and the font of a match label (from both copies).
//
// A player without network must still reach the game: a request that fails, or a body that is
// empty or not a property list, changes no file, and the start goes on to the main interface
// with the local copy.
//
// The download host is a setting ("download_host", UserDefaultTest); without one it is a
// loopback address, where nothing answers on a desktop. The upline goes into the address as one
// percent-encoded path segment, so no upline can change the path. Game thread only.
#include <string>
#include <vector>

#include "engine/data/Value.h"
#include "engine/net/HttpClient.h"

class CDownloadRes {
 public:
  static constexpr const char* kDefaultDownloadHost = "http://127.0.0.1:9";
  static constexpr const char* kBasePath = "/brivault/kqtm/ZPK_RES/";
  static constexpr const char* kConfigFile = "res_config.plist";
  static constexpr const char* kLocalConfigFile = "res_config_local.plist";
  static constexpr const char* kRequestTag = "RES_CONFIG";
  static constexpr double kConnectTimeout = 30;

  static CDownloadRes* getInstance();

  // Back to a fresh construction (tests).
  void Reset() { *this = CDownloadRes(); }

  // The download host (the setting, or the default) followed by kBasePath.
  static std::string GetDownloadBase();
  // `text` as one path segment: everything but letters, digits, '-', '_' and '~' as %XX.
  static std::string EncodePathSegment(const std::string& text);

  // Download folder := base + upline; configuration URL := that folder + "/res_config.plist".
  void InitDownloadPath(const std::string& upline);
  const std::string& GetDownloadPath() const { return downloadPath_; }
  const std::string& GetConfigUrl() const { return configUrl_; }

  // The probe: the configuration of the stored "default_upline". Its success runs
  // GameScene::SimulateLogin(2); its failure goes on with the local copy.
  void CallConfigFileFromNetwork();
  // The download of the configuration URL; it ends in GameScene::AddMainInterface either way.
  void GetConfigFileFromNetwork();

  // Forces the next good download to rewrite the local copy (the upline changed).
  void SetIsNeedUpdateAllRes(bool v) { updateAll_ = v; }
  bool GetIsNeedUpdateAllRes() const { return updateAll_; }
  // Drops both kept dictionaries: the next analysis reads the files again.
  void SafeReleaseAllDict();

  // The completions, called by the HTTP client on the game thread.
  void CallConfigFileFinished(const engine::HttpResponse& response);
  void ConfigFileFinished(const engine::HttpResponse& response);

  // What the last analyses read: the server copy and the local copy.
  const std::string& GetServerVersion() const { return serverVersion_; }
  const std::string& GetLocalVersion() const { return localVersion_; }
  const std::vector<std::string>& GetServerResList() const { return serverResList_; }
  const std::vector<std::string>& GetLocalResList() const { return localResList_; }

 private:
  CDownloadRes() = default;
  CDownloadRes(const CDownloadRes&) = default;
  CDownloadRes& operator=(const CDownloadRes&) = default;

  // Applies the keys of one copy (see the table in the .cpp). Nothing for a null dictionary.
  void AnalyseDict(const engine::Value* dict, std::string& upline, std::string& version,
                   std::vector<std::string>& list, bool local);
  // The kept dictionaries, read from their files on first use; null when a file is missing or
  // unreadable.
  const engine::Value* ServerDict();
  const engine::Value* LocalDict();
  // Without a usable download: the local copy's values, then the main interface.
  void GoOnWithLocalCopy();
  static std::string WritablePath(const char* name);

  std::string downloadPath_;
  std::string configUrl_;
  engine::Value serverDict_;  // null until read
  engine::Value localDict_;
  bool serverDictRead_ = false;
  bool localDictRead_ = false;
  std::string serverUpline_, serverVersion_;
  std::vector<std::string> serverResList_;
  std::string localUpline_, localVersion_;
  std::vector<std::string> localResList_;
  bool updateAll_ = false;
};

#include "app/DownloadRes.h"

#include <cstdio>

#include "app/GameScene.h"
#include "data/MatchData.h"
#include "data/PlayerData.h"
#include "data/UserDefaultTest.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

using engine::HttpClient;
using engine::HttpResponse;
using engine::Value;

// Sections: 1. addresses; 2. requests and completions; 3. analysis; 4. kept dictionaries.

namespace {

// The configuration keys that name lists of resource files. The "flash_res" and "ui_res"
// families are numbered with two characters ("flash_res_1", "ui_res02"); nothing downloads
// the files they list.
bool IsResourceListKey(const std::string& key) {
  if (key == "image_res" || key == "plist_res") return true;
  if (key.size() < 2) return false;
  const std::string stem = key.substr(0, key.size() - 2);
  return stem == "flash_res" || stem == "ui_res";
}

// A version text as a number, narrowed to a float, so "1.0" and "1" are the same version.
float VersionNumber(const std::string& text) { return Value(text).asFloat(); }

// The body as a configuration: a property-list dictionary, else false.
bool ParseConfig(const std::string& body, Value& out) {
  if (body.empty()) return false;
  Value parsed;
  if (!engine::parsePlist(body, parsed) || !parsed.isDict()) return false;
  out = std::move(parsed);
  return true;
}

void AddMainInterface() {
  if (game_scene) game_scene->AddMainInterface();
}

}  // namespace

CDownloadRes* CDownloadRes::getInstance() {
  static CDownloadRes* instance = new CDownloadRes();  // lives for the process
  return instance;
}

// ---------------------------------------------------------------------------------------------
// 1. Addresses

std::string CDownloadRes::GetDownloadBase() {
  std::string host = UserDefaultTest::Instance()->GetDownloadHost();
  if (host.empty()) host = kDefaultDownloadHost;
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host + kBasePath;
}

std::string CDownloadRes::EncodePathSegment(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

void CDownloadRes::InitDownloadPath(const std::string& upline) {
  downloadPath_ = GetDownloadBase() + EncodePathSegment(upline);
  configUrl_ = downloadPath_ + "/" + kConfigFile;
}

std::string CDownloadRes::WritablePath(const char* name) {
  return engine::FileUtils::getInstance()->getWritablePath() + name;
}

// ---------------------------------------------------------------------------------------------
// 2. Requests and completions

void CDownloadRes::CallConfigFileFromNetwork() {
  const std::string url = GetDownloadBase() + EncodePathSegment(UserDefaultTest::Instance()->GetDefaultUpline()) +
                          "/" + kConfigFile;
  HttpClient* http = HttpClient::getInstance();
  http->setConnectTimeout(kConnectTimeout);
  http->get(url, kRequestTag, [this](const HttpResponse& r) { CallConfigFileFinished(r); });
}

void CDownloadRes::CallConfigFileFinished(const HttpResponse& response) {
  if (!response.succeeded) {
    engine::log("CDownloadRes::CallConfigFileFinished() - no configuration; the local copy is used");
    GoOnWithLocalCopy();
    return;
  }
  // The probe only tells that the folder answers; the download fetches the body again.
  if (game_scene) game_scene->SimulateLogin(2);
}

void CDownloadRes::GetConfigFileFromNetwork() {
  HttpClient* http = HttpClient::getInstance();
  http->setConnectTimeout(kConnectTimeout);
  http->get(configUrl_, kRequestTag, [this](const HttpResponse& r) { ConfigFileFinished(r); });
}

void CDownloadRes::ConfigFileFinished(const HttpResponse& response) {
  Value parsed;
  if (!response.succeeded || !ParseConfig(response.body, parsed)) {
    engine::log("CDownloadRes::ConfigFileFinished() - no usable configuration; the local copy is used");
    GoOnWithLocalCopy();
    return;
  }
  // A new server copy: the kept one is stale from now on.
  engine::FileUtils::writeFileAtomic(WritablePath(kConfigFile), response.body);
  serverDict_ = std::move(parsed);
  serverDictRead_ = true;
  AnalyseDict(ServerDict(), serverUpline_, serverVersion_, serverResList_, false);

  const std::string localPath = WritablePath(kLocalConfigFile);
  if (!engine::FileUtils::canRead(localPath) || updateAll_) {
    updateAll_ = false;
    engine::FileUtils::writeFileAtomic(localPath, response.body);
    localDict_ = Value();
    localDictRead_ = false;
  } else {
    AnalyseDict(LocalDict(), localUpline_, localVersion_, localResList_, true);
    if (VersionNumber(serverVersion_) != VersionNumber(localVersion_)) {
      localDict_ = Value();
      localDictRead_ = false;
      engine::FileUtils::writeFileAtomic(localPath, response.body);
    }
  }
  AddMainInterface();
}

void CDownloadRes::GoOnWithLocalCopy() {
  AnalyseDict(LocalDict(), localUpline_, localVersion_, localResList_, true);
  AddMainInterface();
}

// ---------------------------------------------------------------------------------------------
// 3. Analysis
//
//   "version"       decimal text, compared between the copies
//   "upline"        read, not used
//   "ko_shop"       the web-shop switch (server copy only)
//   "push_message"  the marquee texts, in the dictionary's order as 0, 1, 2 ... (server only)
//   "lv_font"       "font_size" and "color" of a match label (both copies; the local copy's
//                   values win when both are analysed)
//   resource lists  collected, see IsResourceListKey
// Other keys are ignored.

void CDownloadRes::AnalyseDict(const Value* dict, std::string& upline, std::string& version,
                               std::vector<std::string>& list, bool local) {
  if (!dict || !dict->isDict()) return;
  upline.clear();
  version.clear();
  list.clear();
  CPlayerData* player = CPlayerData::Instance();
  for (const Value::Item& item : dict->items()) {
    const std::string& key = item.first;
    const Value& value = item.second;
    if (key == "version") {
      version = value.asString();
    } else if (key == "upline") {
      upline = value.asString();
    } else if (key == "ko_shop") {
      if (!local) player->SetIsKoShop(value.asInt());
    } else if (key == "push_message") {
      if (local) continue;
      player->ClearPushMessageMap();
      int index = 0;
      for (const Value::Item& text : value.items()) {
        engine::log("CDownloadRes::AnalyseDict:s_message[%s]", text.second.asString().c_str());
        player->SetPushMessageMap(index++, text.second.asString());
      }
    } else if (key == "lv_font") {
      CMatchData::Instance()->SetAdLvFontSize(value["font_size"].asInt());
      CMatchData::Instance()->SetAdLvFontColor(value["color"].asString());
    } else if (IsResourceListKey(key)) {
      for (const Value::Item& file : value.items()) list.push_back(file.second.asString());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// 4. Kept dictionaries

void CDownloadRes::SafeReleaseAllDict() {
  serverDict_ = Value();
  localDict_ = Value();
  serverDictRead_ = localDictRead_ = false;
}

const Value* CDownloadRes::ServerDict() {
  if (!serverDictRead_) {
    serverDictRead_ = engine::readPlist(WritablePath(kConfigFile), serverDict_);
    if (!serverDictRead_) return nullptr;
  }
  return &serverDict_;
}

const Value* CDownloadRes::LocalDict() {
  if (!localDictRead_) {
    localDictRead_ = engine::readPlist(WritablePath(kLocalConfigFile), localDict_);
    if (!localDictRead_) return nullptr;
  }
  return &localDict_;
}

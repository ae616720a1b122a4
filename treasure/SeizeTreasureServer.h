#pragma once
// CSeizeTreasureServer: the client of the treasure server, which runs the seize-treasure
// lottery.
//
// Its connection is the shared core of online/ServerClient.h under the treasure server's kind:
//   - connects mark the treasure server (connect-which-server 1), so the lost-connection
//     prompt's retry reconnects it;
//   - the login is 200, sent on connecting; its reply carries the shop and opens the screen;
//   - a retry's flag is whether the seize-treasure screen is open at the retry; with it set,
//     the login reply refreshes the shop and ends the loading box instead of opening a screen;
//   - the connection lives on after the screen closes, so a loss or a failed attempt shows the
//     lost-connection prompt only while the screen is open or a connect or retry still awaits
//     its login reply; otherwise the connection is closed without a word;
//   - each reply goes to the dispatcher of SeizeTreasureReplies.h.
// The pump is the hub's per-frame seize pump; requests read their values from the player and
// lottery stores when they are sent, and are dropped without a connection.
//
// Neither the connection password nor the player's login password is ever logged.
#include <string>

#include "engine/net/Peer.h"
#include "online/ServerClient.h"
#include "online/ServerTransport.h"

class CSeizeTreasureServer {
 public:
  static CSeizeTreasureServer* Instance();

  // ---- Connection
  // Connects to the treasure server, closing an open connection first without a prompt. Any
  // address but a host of 1 to 19 characters and a port of 1 to 65535 connects nothing, ends
  // the current scene's loading box and logs one line.
  void ConnectServer(const char* host, int port);
  void PeerConnect();
  // Connects again to the stored server; the retry flag becomes whether the screen is open.
  void RetryConnectServer();
  // Shuts the connection down (100 ms for the goodbye) and destroys it; the server stays known.
  void CloseConnect();
  // The lost-connection prompt of the current scene.
  void LostConnectTip();
  // Drains every waiting packet and acts on each.
  void StartServerUnpackPacket();

  // ---- Requests (dropped without a connection). The treasure is the open one
  // (CSeizeTreasureData::GetTreasureId) unless said otherwise.
  void AskTreasureInfo();               // 201: player id, treasure id
  void BuySeizeTreasure();              // 202: player id, treasure id, shares typed
  void InquireSeizeTreasureShopInfo();  // 203: player id
  void InquireSeizeRecordRunning();     // 204: player id
  // 205: player id, the open running record's treasure id and period, 100 a page, page index.
  void LookupNumbOfRecordRunning();
  void InquirePastLotteryInfo();        // 206: the treasure id only
  void InquirePastLotteryDetail();      // 207: player id, the draw shown
  void InquireSeizeRecordEnd();         // 208: player id
  // 209: player id, the open ended record, 100 a page, page index.
  void LookupNumbOfRecordEnd();

  // ---- State, for the hub; the rest of it and the test seams are the connection core's
  bool IsConnected() const { return connection_.IsConnected(); }
  CServerClient& Connection() { return connection_; }

 private:
  CSeizeTreasureServer();
  CSeizeTreasureServer(const CSeizeTreasureServer&) = delete;
  CSeizeTreasureServer& operator=(const CSeizeTreasureServer&) = delete;

  CServerClient connection_;
};

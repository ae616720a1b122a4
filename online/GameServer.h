#pragma once
// CGameServer: the client of the match game server.
//
// This header is what the hub's prompts call. The client is not built yet: its requests log
// and send nothing.
class CGameServer {
 public:
  static CGameServer* Instance();

  // Sends the sign-up with the player id and the chosen number of challenges.
  void SignUp();

 private:
  CGameServer() = default;
};

#pragma once
// The HTTP side of a scripted server: files of a folder served on 127.0.0.1, for the pictures
// whose addresses a scenario sends (the treasure server's prize pictures), plus a few answers
// that a real picture host may give:
//
//   /NAME                  the file NAME of the folder (any depth; nothing outside it); 404
//                          when there is none
//   /_/picture/ANYTHING    a small PNG picture, whatever follows
//   /_/oversize.png        a 3 MiB body (a PNG header, then zeros)
//   /_/not-a-picture.png   a short text, answered 200
//   /_/missing.png         404
//   /_/slow/MS/ANYTHING    the small PNG after MS milliseconds (at most 30000)
//
// Each request's path is kept, so a test can tell what was fetched. Answers are served on
// threads of the server's own; the accessors are safe from any thread.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace servers {

// The small PNG picture the server answers with (2 x 2 pixels).
const std::string& SmallPicture();

class PictureServer {
 public:
  PictureServer();
  ~PictureServer();
  PictureServer(const PictureServer&) = delete;
  PictureServer& operator=(const PictureServer&) = delete;

  // Serves `folder` on a free port of 127.0.0.1 (or, already serving, switches to `folder`).
  // False with the reason in `error`.
  bool Start(const std::string& folder, std::string& error);
  bool IsRunning() const;
  // "http://127.0.0.1:PORT", what "{http}" in a scenario stands for; "" before Start.
  std::string Address() const;
  // The paths asked for so far, in order ("/a/b.png", "/_/slow/200/x").
  std::vector<std::string> Requests() const;
  void Stop();

 private:
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::string folder_;                 // guarded by mutex_
  std::vector<std::string> requests_;  // guarded by mutex_
};

}  // namespace servers

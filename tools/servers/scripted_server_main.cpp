// scripted-server: plays one scenario as a game server (or the treasure server, with its
// picture host) on 127.0.0.1.
//
//   scripted-server SCENARIO (--password TEXT | --password-file FILE) [--port N]
//                   [--port-file FILE] [--step-timeout MS] [--linger MS]
//
// Exit 0 when every step was met, 1 when one was not (the report goes to standard error),
// 2 for a bad command line, an unreadable or malformed scenario, or a port that cannot be
// opened. With --port 0 (the default) the port is any free one; --port-file receives it, so a
// caller can start the server first and read where it listens.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/data/FileUtils.h"
#include "tools/servers/ScriptedServer.h"

namespace {

int BadUsage() {
  std::fprintf(stderr,
               "usage: scripted-server SCENARIO (--password TEXT | --password-file FILE) [--port N]\n"
               "                       [--port-file FILE] [--step-timeout MS] [--linger MS]\n");
  return 2;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  out = buf.str();
  return true;
}

bool ReadNumber(const char* text, long min, long max, long& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < min || v > max) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenarioPath, portFile, password;
  bool havePassword = false;
  long port = 0, stepTimeout = 10000, linger = 300;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--password" && hasValue) {
      password = argv[++i];
      havePassword = true;
    } else if (arg == "--password-file" && hasValue) {
      if (!ReadFile(argv[++i], password)) {
        std::fprintf(stderr, "scripted-server: cannot read the password file\n");
        return 2;
      }
      while (!password.empty() && (password.back() == '\n' || password.back() == '\r')) password.pop_back();
      havePassword = true;
    } else if (arg == "--port" && hasValue) {
      if (!ReadNumber(argv[++i], 0, 65535, port)) return BadUsage();
    } else if (arg == "--port-file" && hasValue) {
      portFile = argv[++i];
    } else if (arg == "--step-timeout" && hasValue) {
      if (!ReadNumber(argv[++i], 1, 600000, stepTimeout)) return BadUsage();
    } else if (arg == "--linger" && hasValue) {
      if (!ReadNumber(argv[++i], 0, 60000, linger)) return BadUsage();
    } else if (!arg.empty() && arg[0] != '-' && scenarioPath.empty()) {
      scenarioPath = arg;
    } else {
      return BadUsage();
    }
  }
  if (scenarioPath.empty() || !havePassword) return BadUsage();

  std::string text, error;
  if (!ReadFile(scenarioPath, text)) {
    std::fprintf(stderr, "scripted-server: cannot read %s\n", scenarioPath.c_str());
    return 2;
  }
  std::vector<servers::Step> steps;
  if (!servers::ParseScenario(text, steps, error)) {
    std::fprintf(stderr, "scripted-server: %s: %s\n", scenarioPath.c_str(), error.c_str());
    return 2;
  }

  servers::ServerOptions options;
  options.password = password;
  options.port = static_cast<uint16_t>(port);
  options.stepTimeoutMs = static_cast<int>(stepTimeout);
  // An http step's relative folder lies beside the scenario.
  const size_t slash = scenarioPath.rfind('/');
  options.baseDir = slash == std::string::npos ? "." : scenarioPath.substr(0, slash == 0 ? 1 : slash);
  servers::ScriptedServer server;
  if (!server.Start(options, error)) {
    std::fprintf(stderr, "scripted-server: %s\n", error.c_str());
    return 2;
  }
  if (!portFile.empty() && !engine::FileUtils::writeFileAtomic(portFile, std::to_string(server.Port()) + "\n")) {
    std::fprintf(stderr, "scripted-server: cannot write %s\n", portFile.c_str());
    server.Stop();
    return 2;
  }
  std::fprintf(stderr, "scripted-server: listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.Port()));

  std::string report;
  const bool met = server.Run(steps, report);
  server.Stop(static_cast<int>(linger));
  if (!met) {
    std::fprintf(stderr, "scripted-server: %s\n", report.c_str());
    return 1;
  }
  std::fprintf(stderr, "scripted-server: all %zu steps met\n", steps.size());
  return 0;
}

/*
 * Holds the process's single set of host answers and turns the treasure server's address text into
 * a host and a port.
 */
#include "app/HostAnswerStores.h"

#include <charconv>

HostAnswerStores& GetHostAnswerStores() {
  static HostAnswerStores stores;
  return stores;
}

bool ParseHostAndPort(const std::string& text, std::string& ip, int& port) {
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  const char* first = text.data() + colon + 1;
  const char* last = text.data() + text.size();
  int value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // Parsing stops at the first non-digit, so "80x" leaves end short of last and is refused.
  if (first == last || error != std::errc() || end != last || value < 1 || value > 65535) return false;
  ip = text.substr(0, colon);
  port = value;
  return true;
}

bool SeizeTreasureAnswers::GetTreasureServerIpAndPort(std::string& ipOut, int& portOut) const {
  if (ip.empty()) return false;
  ipOut = ip;
  portOut = port;
  return true;
}

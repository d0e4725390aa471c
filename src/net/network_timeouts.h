#pragma once
// How long the program waits on a network peer. An unattended nightly run must
// not hang for hours on a silent server: libcurl would wait 300 s for a
// connection and forever on a stalled transfer.
#include <curl/curl.h>

#include <chrono>

namespace karbex {

// Resolving, TCP connection, greeting and login together.
inline constexpr std::chrono::seconds kConnectTimeout{30};

// A transfer during which not a single byte moves for this long is abandoned;
// a reply that does not come is given up after as long.
inline constexpr std::chrono::seconds kStallTimeout{120};

inline void ApplyNetworkTimeouts(CURL* curl, std::chrono::seconds connectTimeout) {
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(connectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(kStallTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(kStallTimeout.count()));
}

}  // namespace karbex

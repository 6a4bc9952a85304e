#pragma once

#include <memory>

#include "../client_kit/test_cipher.h"
#include "backend_fixture.h"
#include "canned_http.h"

// The backend client over canned replies instead of a server. Requests are sealed with the test cipher,
// whose private key opens them again.
class CannedBackendTest : public BackendTest {
 protected:
  void SetUp() override {
    BootEngine();
    auto http = std::make_unique<CannedHttp>(*engine_);
    http_ = http.get();
    BootClient("http://backend.test", cipher_.settings(), std::move(http));
  }

  CannedHttp* http_ = nullptr;
  static inline TestCipher cipher_;
};

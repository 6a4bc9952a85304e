#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The only purchases and sign-ins this server accepts are the desktop stand-ins' test ones. Nothing is
// paid and no provider is asked, so the proofs are plain checksums that catch a damaged or hand-edited
// value; README.md gives their exact shape.
inline constexpr std::string_view kTestStore = "DesktopTest";

struct TestPurchase {
  std::string orderId, productId, packageName;
  std::int64_t purchaseTime = 0;
};

// Checks the purchase text against its signature; nothing when either is not a test purchase.
std::optional<TestPurchase> ReadTestPurchase(const std::string& purchaseText, const std::string& signature);
std::string SignTestPurchase(const std::string& purchaseText);

// A test identity token for a Google account binding: "DesktopTest.<Base64 claims>.<checksum>".
bool CheckTestIdToken(const std::string& idToken, const std::string& account,
                      const std::string& applicationId);
std::string MakeTestIdToken(const std::string& account, const std::string& applicationId);

// The Apple binding carries no token, only an account id; the stand-in's ids start with "DesktopTest.".
bool IsTestAppleAccount(const std::string& account);

}  // namespace devserver

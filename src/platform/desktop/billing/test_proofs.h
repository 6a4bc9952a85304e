#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The proofs that the desktop stand-ins hand to the backend in place of a store's receipts and a
// provider's tokens. Nothing is paid and no provider is asked: each proof is a plain checksum, which the
// development server checks, so that a damaged or hand-edited value is caught.
namespace platform::desktop::test_proofs {

inline constexpr std::string_view kStore = "DesktopTest";

// Lower-case hexadecimal SHA-256 of "DesktopTest|" + text.
std::string Checksum(std::string_view text);
std::string Base64(std::string_view bytes);
// `count` random bytes from OpenSSL, as lower-case hexadecimal.
std::string RandomHex(int count);

// The store receipt of one purchase:
// {"Store": "DesktopTest", "TransactionID": order, "Payload": "{\"json\": purchase, \"signature\": ...}"}.
std::string Receipt(const std::string& orderId, const std::string& productId, const std::string& packageName,
                    std::int64_t purchaseTime);
// A Google identity token for `account`: "DesktopTest.<Base64 claims>.<checksum>".
std::string IdToken(const std::string& account, const std::string& applicationId);

}  // namespace platform::desktop::test_proofs

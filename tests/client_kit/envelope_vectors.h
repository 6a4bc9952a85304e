#pragma once

// One request envelope sealed by hand with the openssl command line, for the client and the server
// to be checked against.
namespace envelope_vectors {

// A private key made with `openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048`, and the values
// of one device authentication sealed by hand with the openssl command line, as a client written by
// someone else would seal it:
//   K = 0123456789abcdef, IV = QuobbetonIv12345 (both as bytes), separators "|" and "#@#"
//   rcs  = printf 'org.example.quobbeton' | openssl enc -aes-128-cbc -K K -iv IV -base64 -A
//   sign = the same of 'org.example.quobbeton|0|1767000000|7'; its last 16 characters are the body's key
//   body = printf '{"device":"vector-device-0001"}' | openssl enc -aes-128-cbc -K <sign key> -iv IV ...
//   id   = printf '<body>#@#<keys>' | openssl md5
//   tag  = printf '<sign>' | openssl pkeyutl -encrypt -pubin -inkey pub.pem | openssl base64 -A
inline constexpr const char* kVectorKeyPem =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIIEvQIBADANBgkqhkiG9w0BAQEFAASCBKcwggSjAgEAAoIBAQCrxy6qn31WOt8f\n"
    "TUAju1tkkEzD7fxd+xa6P4kb+gg4hnlJuzXyjRS0yXxxQx7udOSoZetvmMoycXQz\n"
    "0xCMN41GT3uyx+0pEKx1l5UwIfBA78cfE4HMOeJKB933T7b6Dq98I2ReI6YoedTt\n"
    "T6RVpfgKZm2QUEcQD6ptw9PJ0uwgW3lkrWMWQBkPZ045Mzh9q46GX6/mUlgK+P84\n"
    "6+xvmstG5NGGbWBHbYxmYJN0Xki7blggUQ7DPmxkWG8CqJTH28mrT+hl/BnHivF1\n"
    "aIjJotPlPiJnPRcBgHv3kv48xKFA6gR8rWSBTbf/OgrPOeI5696y5MUDU6zJDS83\n"
    "eurWuETRAgMBAAECggEABxBzbQU5wHyTpXQQrFzYTCvvruplbltU8Bw3IBqUZk1d\n"
    "b+NOO3yCz/vYmB3UXVEbADPkzpuVdnqaS/FPpRHkckedhNjaT3iF5yDF5rYBQo0P\n"
    "KXTXadXYO7F+zDIP39EPysaif4lEHDZaboH6dk0+L0tOu9hupmHxNn9kVntL8PlQ\n"
    "odS9SblH/rdKipHPdRHe0vBoD9PKJ1sck/AfeVkuXs6Qb4TxuVML6h2pLLua/pTR\n"
    "1qp0Q1R5UAPdxzUc7d9Ozgf/bvWALLaU66kl23tS4CqDT2b1Udo7UKwu4iCng4Br\n"
    "1+XwwF7MmlCMpfDwZU2ygWLmcnhRmUUD9JyfRySOwwKBgQDy0ew8vTcMLMrWuQuu\n"
    "YPk5WeVACgmPpnuWh3YzAqQV4XsTKdVgVz2FF0UGgpPLikzf+IQy6nU2AM1hFfkO\n"
    "X8ubNJEDQ23gJJUzQborwGDu6Mjx+bojYdVo1clE0B9FekFSSC3ZC3ejFbpwx2qn\n"
    "lc95AaWG2Hm/DtJJugUnd+CyTwKBgQC1GhqxgQyPUMQ1mCb3j9WpTQlDLfg0rWGh\n"
    "1nQF4BYgtt5o0eVHSziBytmSYnKzkZ8QEbxmyFzeYuyz3zVISa1dVpywIzX8wzr9\n"
    "dGAH5s7lrwYndbPExEOi2mgzg4STR6OEsVxKilEGu5Mb2BJBoY2nNUjydgGsWomu\n"
    "SrL1r/Fu3wKBgQCzXPFd5H73FVc3yTShuKwf+xFmfoOVguqjxKhBAeBm8UnSXAJr\n"
    "ycV9vDSWnHnDzgL/JjmwypOOMoWDA5IXVhe2K9w6RuKwwRUc6Z41l0OC9p0IcOlY\n"
    "HXpgmBq2I+4VijsaJosHWnsjEnfHuuZDqFu7DMZSlzFHOhGHuEr6Xoix7QKBgA4x\n"
    "TYY7ptBUdAv/MI6WJxhtgRxSrfDy5YPZWp5bQWCu9B8i0+UScAs76nEeZf7MmrqX\n"
    "qTwk16JV/lbaV0KjA4MdFop3N/PnGOhkBmKYI/68CK9u+fehqetJUoE2/VzNcHMl\n"
    "syXkURVF/fFgrY2XK5K/Ckh2Fwt6zO9ryzqV30XhAoGAZVYSXzUPaKVeHz/E5kRr\n"
    "GA2af2CRW31on+YJn5Mw+C8PR4I9r2snV9ko1h2fUAphT+OOd+5c2d8bt7mmdrRv\n"
    "mFnq4OU7BfynjWb0fAunzMgyUdWp/IqS4cNpPuiLLdPg1U30eQIIuD5DJ82+j9AD\n"
    "bA+14+cROVwR9DtDOwe2nIY=\n"
    "-----END PRIVATE KEY-----\n";
inline constexpr const char* kVectorPublicKey =
    "MIIBIjANBgkqhkiG9w0BAQEFAAOCAQ8AMIIBCgKCAQEAq8cuqp99VjrfH01AI7tbZJBMw+38XfsWuj+JG/oIOIZ5Sbs18o0UtMl8"
    "cUMe7nTkqGXrb5jKMnF0M9MQjDeNRk97ssftKRCsdZeVMCHwQO/HHxOBzDniSgfd90+2+g6vfCNkXiOmKHnU7U+kVaX4CmZtkFBH"
    "EA+qbcPTydLsIFt5ZK1jFkAZD2dOOTM4fauOhl+v5lJYCvj/OOvsb5rLRuTRhm1gR22MZmCTdF5Iu25YIFEOwz5sZFhvAqiUx9vJ"
    "q0/oZfwZx4rxdWiIyaLT5T4iZz0XAYB795L+PMShQOoEfK1kgU23/zoKzzniOevesuTFA1OsyQ0vN3rq1rhE0QIDAQAB";
inline constexpr const char* kVectorSign = "RH/+yCtNx/usO8C4oxr6jdXpflY4y3FHKqO01neRVWJfeYruGTb86n029aPe4kpl";
inline constexpr const char* kVectorKeys = R"({"device":"vector-device-0001"})";
inline constexpr const char* kVectorRcs = "RH/+yCtNx/usO8C4oxr6jdeydc33o/bCOAlJFuMZi54=";
inline constexpr const char* kVectorBody = "Za4h1NVpDT4R08FmKVxoImJ5EX0+dOeL7pVGCKXZY34=";
inline constexpr const char* kVectorId = "beb74a3684a0c9098269bb6cf9e41ab1";
inline constexpr const char* kVectorTag =
    "bgVWkSA3KYlisYKAvbxAbQ1fnhRDEPzm+PX5FD+2cJCEGK94yj8F3LVFE5b7T7zd8SM1bok/4qclheS1yot3utIn2GDzMsqyo//"
    "dRk08zeAHzbNifBSu+l4bhy2AiCitxuY/2dLCvzbnn3OoOCCz6QPImvIW7SsMOy+5Li/f0VK+Z+aoLTxYtSCPZNsDvA8Ip5ZQ51UH"
    "KjWP7K9CDkE0pZ3VcDhvA+PtqHyxHCq844z0r2+JzCIWUkAUFF4i6Ba9XbZ5ceqUMWptSAhzk2HP/ehN2/OZhByhTRMlHLzaX9WrHqT"
    "vUp59wUGJfGCvX4nQcQQIH2aiU4G89zEe1W5TUw==";

}  // namespace envelope_vectors

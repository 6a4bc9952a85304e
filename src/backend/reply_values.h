#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class UserManager;

// The reply values that several endpoints share: currency totals, prop lists and values sent as text.
// Each is read in full before anything is written, so a value that cannot be read changes nothing.
namespace reply_values {

// The currency totals of an "assetsVO" or "userInfo" object. A total that is missing leaves the
// player's value as it was; `ticketKey` is "ticket" or "ticketNum", by endpoint.
struct Totals {
  std::optional<int> gold, diamonds, tickets;
  static Totals Read(const nlohmann::ordered_json* totals, const char* ticketKey);
  void Apply(UserManager& user) const;
};

// The (prop id, count) entries of the list "userPropVO" of `data`, in list order; an entry that is not
// a number is skipped.
std::vector<std::pair<int, int>> ReadProps(const nlohmann::ordered_json* data);
// 10001 undo, 10002 hint (through its setter), 10003 shuffle; other ids change nothing.
void ApplyProp(UserManager& user, int propId, int count);
void ApplyProps(UserManager& user, const std::vector<std::pair<int, int>>& props);

// A value's text form: a text as it stands, an object or a list as its JSON text, another scalar in its
// plain form.
std::string TextForm(const nlohmann::ordered_json& value);
// The text form of a required value.
std::string TextOf(const nlohmann::ordered_json* dict, const char* key);
// A required value sent as text: a decimal integer, or "True"/"False".
int TextInt(const nlohmann::ordered_json* dict, const char* key);
int TextInt(const nlohmann::ordered_json& value);
bool TextFlag(const nlohmann::ordered_json* dict, const char* key);

}  // namespace reply_values

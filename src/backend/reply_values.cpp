#include "backend/reply_values.h"

#include "backend/user_manager.h"
#include "client_kit/kv_extension.h"
#include "engine/log.h"

namespace reply_values {

using Json = nlohmann::ordered_json;
using KV = KvExtension;

Totals Totals::Read(const Json* totals, const char* ticketKey) {
  auto read = [&](const char* key) -> std::optional<int> {
    const Json* value = KV::Find(totals, key);
    if (!value || value->is_null()) return std::nullopt;
    return KV::Convert<int>(*value);
  };
  return {read("goldNum"), read("diamondNum"), read(ticketKey)};
}

void Totals::Apply(UserManager& user) const {
  if (gold) user.SetGoldNum(*gold);
  if (diamonds) user.SetDiamondNum(*diamonds);
  if (tickets) user.SetTicket(*tickets);
}

std::vector<std::pair<int, int>> ReadProps(const Json* data) {
  std::optional<std::vector<PropData>> props;
  KV::SafeDeserializeValue(data, "userPropVO", props);
  std::vector<std::pair<int, int>> out;
  if (!props) return out;
  for (const auto& entry : *props) {
    try {
      out.emplace_back(static_cast<int>(ParseDecimal(entry.propId)),
                       static_cast<int>(ParseDecimal(entry.propNum)));
    } catch (const KvConversionError& error) {
      engine::Log::Warning(std::string("[Req] prop entry skipped: ") + error.what());
    }
  }
  return out;
}

void ApplyProp(UserManager& user, int propId, int count) {
  switch (propId) {
    case 10001:
      user.undoPropNum = count;
      break;
    case 10002:
      user.SetSuggestPropNum(count);
      break;
    case 10003:
      user.shufflePropNum = count;
      break;
    default:
      break;
  }
}

void ApplyProps(UserManager& user, const std::vector<std::pair<int, int>>& props) {
  for (const auto& [id, count] : props) ApplyProp(user, id, count);
}

std::string TextForm(const Json& value) {
  if (value.is_structured()) return value.dump();
  return KV::Convert<std::string>(value);
}

std::string TextOf(const Json* dict, const char* key) {
  const Json* value = KV::Find(dict, key);
  if (!value || value->is_null()) throw KvConversionError(std::string("missing \"") + key + "\"");
  return TextForm(*value);
}

int TextInt(const Json* dict, const char* key) {
  return static_cast<int>(ParseDecimal(TextOf(dict, key)));
}

int TextInt(const Json& value) {
  return static_cast<int>(ParseDecimal(TextForm(value)));
}

bool TextFlag(const Json* dict, const char* key) {
  return ParseFlag(TextOf(dict, key));
}

}  // namespace reply_values

/*
 * Turns reply objects into the record structs and works out the day states of the sign-in
 * calendar. Each from_json names its keys and hands them to Field, which finds the key, converts
 * the value through KvExtension and assigns it. A value that cannot be converted throws out of the
 * whole decode, and fields read before it keep their new values.
 */
#include "backend/wire_records.h"

#include <cctype>

#include "client_kit/kv_extension.h"

namespace {

using Json = nlohmann::ordered_json;

// The casts to unsigned char are required: std::tolower is undefined for negative char values,
// which UTF-8 bytes can be.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Reads the field `name` of the object `j` into `field` when present and not null.
template <class T>
void Field(const Json& j, std::string_view name, T& field) {
  // A JSON null in place of a record lands here too and throws; only null fields inside a record
  // are tolerated.
  if (!j.is_object()) throw KvConversionError("a record is not a JSON object: " + j.dump());
  // Scans all keys because the library's own lookup is case-sensitive. The first match ends the
  // search even when it is null, so {"TASKID": null, "taskId": 5} leaves the default.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!SameKey(it.key(), name)) continue;
    if (!it.value().is_null()) field = KvExtension::Convert<T>(it.value());
    return;
  }
}

}  // namespace

// With 3 days claimed, days 1 to 3 get 1 and day 5 onwards gets 0. Day 4 gets 2 while today is
// unclaimed, or 0 once today's claim is made, as it opens tomorrow.
void SignData::GetStatus() {
  const int n = signInInfo;
  for (auto& day : signInConfigVOS) {
    if (day.signInDays < n + 1)
      day.status = 1;
    else if (day.signInDays == n + 1)
      day.status = signStatus ? 0 : 2;
    else
      day.status = 0;
  }
}

// The count must rise before GetStatus reads it. From 3 claimed days, day 4 turns to 1 and day 5
// stays 0. Each call counts another day, so call it once per claim.
void SignData::ClaimToday() {
  signStatus = true;
  signInInfo += 1;
  GetStatus();
}

void from_json(const Json& j, InfoFromBackEnd_PhysicalStrength& v) {
  Field(j, "currentNum", v.currentNum);
  Field(j, "infiniteTime", v.infiniteTime);
  Field(j, "nextRecoveryCountDown", v.nextRecoveryCountDown);
  Field(j, "lessPhysical", v.lessPhysical);
}

void from_json(const Json& j, ActivationInfo& v) {
  Field(j, "requireBigTurntable", v.requireBigTurntable);
  Field(j, "requireLogin", v.requireLogin);
  Field(j, "currentBigTurntable", v.currentBigTurntable);
  Field(j, "currentIsLogin", v.currentIsLogin);
}

void from_json(const Json& j, TaskItemData& v) {
  Field(j, "taskId", v.taskId);
  Field(j, "taskBigType", v.taskBigType);
  Field(j, "taskType", v.taskType);
  Field(j, "taskTitle", v.taskTitle);
  Field(j, "currentNum", v.currentNum);
  Field(j, "taskCondition", v.taskCondition);
  Field(j, "taskRewardGold", v.taskRewardGold);
}

void from_json(const Json& j, GoodsItemData& v) {
  Field(j, "goodsId", v.goodsId);
  Field(j, "goodsIcon", v.goodsIcon);
  Field(j, "goodsType", v.goodsType);
  Field(j, "goodsNum", v.goodsNum);
  Field(j, "goodsPrice", v.goodsPrice);
  Field(j, "currentVodNum", v.currentVodNum);
  Field(j, "goodsUseType", v.goodsUseType);
  Field(j, "isUnlock", v.isUnlock);
}

void from_json(const Json& j, GoodsRef& v) {
  // A fresh object is made for each decode, so holders of the good that `v` pointed to before do
  // not see it change.
  v = std::make_shared<GoodsItemData>();
  from_json(j, *v);
}

void from_json(const Json& j, PropData& v) {
  // Both are text fields, so a number on the wire is accepted as well: 5 becomes "5".
  Field(j, "propId", v.propId);
  Field(j, "propNum", v.propNum);
}

void from_json(const Json& j, SignInConfigVOS& v) {
  Field(j, "signInDays", v.signInDays);
  Field(j, "signInReward", v.signInReward);
  // GetStatus overwrites whatever the reply sent here.
  Field(j, "status", v.status);
}

void from_json(const Json& j, RoleMap& v) {
  Field(j, "propId", v.propId);
  Field(j, "price", v.price);
  Field(j, "isUnlock", v.isUnlock);
}

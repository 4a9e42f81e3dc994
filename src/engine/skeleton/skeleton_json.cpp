/*
 * Parses skeleton JSON and builds a checked SkeletonData, turning bone and slot names into indices
 * on the way. Reader runs its steps in a fixed order, because later sections name things read by
 * earlier ones: slots name bones, skins name slots, and animations name bones, slots, attachments
 * and events. The small field helpers take a `where` path that grows on the way down, so an error
 * can name the field. A fault is thrown as FormatError and caught in ReadText, which turns it into
 * the error text of the result.
 */
#include "engine/skeleton/skeleton_json.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/core/text_file.hpp"
#include "engine/json/record.hpp"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the reader only; carries "field: what is wrong".
struct FormatError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Being noreturn, it lets callers go straight on to use the value they just checked.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw FormatError(where + ": " + what); }

const Json& Field(const Json& object, const char* key, const std::string& where) {
  if (!object.is_object()) Fail(where, "expected an object");
  auto it = object.find(key);
  if (it == object.end()) Fail(where, std::string("missing field '") + key + "'");
  return *it;
}

// Only a missing key takes the fallback; a key with the wrong type, null included, is an error.
float Number(const Json& object, const char* key, const std::string& where, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) Fail(where + "." + key, "expected a number");
  return it->get<float>();
}

float RequiredNumber(const Json& object, const char* key, const std::string& where) {
  const Json& value = Field(object, key, where);
  if (!value.is_number()) Fail(where + "." + key, "expected a number");
  return value.get<float>();
}

std::string Text(const Json& object, const char* key, const std::string& where, const std::string& fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) Fail(where + "." + key, "expected a string");
  return it->get<std::string>();
}

// Unlike Text, it rejects an empty string as well as a missing key.
std::string RequiredText(const Json& object, const char* key, const std::string& where) {
  const Json& value = Field(object, key, where);
  if (!value.is_string() || value.get<std::string>().empty()) Fail(where + "." + key, "expected a name");
  return value.get<std::string>();
}

// A missing key reads as an empty list, so callers need no special case. The empty array is static
// because a reference to it is returned.
const Json& Array(const Json& object, const char* key, const std::string& where) {
  static const Json kEmpty = Json::array();
  auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_array()) Fail(where + "." + key, "expected an array");
  return *it;
}

const Json& Object(const Json& object, const char* key, const std::string& where) {
  static const Json kEmpty = Json::object();
  auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_object()) Fail(where + "." + key, "expected an object");
  return *it;
}

// Six digits leave alpha at 1: 'ff8000' gives (1, 0.502, 0, 1), as channel(6) would need 8
// characters. The digits are checked before std::stoi, which would otherwise throw an exception
// that ReadText does not catch.
Color ParseColor(const Json& object, const std::string& where) {
  const std::string hex = Text(object, "color", where, "ffffffff");
  if ((hex.size() != 6 && hex.size() != 8) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
    Fail(where + ".color", "expected RRGGBB or RRGGBBAA, got '" + hex + "'");
  const auto channel = [&](std::size_t i) {
    return i + 2 <= hex.size() ? std::stoi(hex.substr(i, 2), nullptr, 16) / 255.0f : 1.0f;
  };
  return {channel(0), channel(2), channel(4), channel(6)};
}

// Fills one SkeletonData from one document. An instance serves a single Read(), since data_ is
// appended to and then handed out.
class Reader {
 public:
  explicit Reader(const Json& root) : root_(root) {}

  std::shared_ptr<SkeletonData> Read() {
    if (!root_.is_object()) Fail("(top)", "expected an object");
    data_->name = Text(root_, "name", "(top)", "skeleton");
    data_->scale = Number(root_, "scale", "(top)", 1);
    if (data_->scale <= 0) Fail("scale", "must be above zero");
    ReadBones();
    ReadSlots();
    ReadSkins();
    ReadEvents();
    ReadFollowsAndDefaults();
    ReadAnimations();
    return data_;
  }

 private:
  static std::string At(const char* list, std::size_t i) { return std::string(list) + "[" + std::to_string(i) + "]"; }

  int BoneIndex(const std::string& name, const std::string& where) const {
    const int i = data_->FindBoneIndex(name);
    if (i < 0) Fail(where, "no bone named '" + name + "'");
    return i;
  }
  int SlotIndex(const std::string& name, const std::string& where) const {
    const int i = data_->FindSlotIndex(name);
    if (i < 0) Fail(where, "no slot named '" + name + "'");
    return i;
  }

  // A bone joins the list only after its parent is resolved, so a parent that is the bone itself
  // or a later one fails as an unknown name. That keeps a parent's index below its child's and
  // rules out cycles.
  void ReadBones() {
    const Json& bones = Array(root_, "bones", "(top)");
    if (bones.empty()) Fail("bones", "a skeleton needs at least one bone");
    for (std::size_t i = 0; i < bones.size(); ++i) {
      const Json& b = bones[i];
      const std::string where = At("bones", i);
      BoneData bone;
      bone.name = RequiredText(b, "name", where);
      if (data_->FindBoneIndex(bone.name) >= 0) Fail(where + ".name", "a second bone named '" + bone.name + "'");
      // Parents come first, so world transforms can be computed in one pass down the list.
      if (b.contains("parent")) bone.parent = BoneIndex(RequiredText(b, "parent", where), where + ".parent");
      bone.x = Number(b, "x", where, 0);
      bone.y = Number(b, "y", where, 0);
      bone.rotation = Number(b, "rotation", where, 0);
      bone.scaleX = Number(b, "scaleX", where, 1);
      bone.scaleY = Number(b, "scaleY", where, 1);
      bone.length = Number(b, "length", where, 0);
      data_->bones.push_back(bone);
    }
  }

  void ReadSlots() {
    const Json& slots = Array(root_, "slots", "(top)");
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const Json& s = slots[i];
      const std::string where = At("slots", i);
      SlotData slot;
      slot.name = RequiredText(s, "name", where);
      // Names must be unique because skins, follows and animations find slots by name, and the
      // lookup stops at the first match.
      if (data_->FindSlotIndex(slot.name) >= 0) Fail(where + ".name", "a second slot named '" + slot.name + "'");
      slot.bone = BoneIndex(RequiredText(s, "bone", where), where + ".bone");
      slot.attachment = Text(s, "attachment", where, "");
      slot.color = ParseColor(s, where);
      data_->slots.push_back(slot);
    }
  }

  // Skins are keyed by slot name, then by attachment name; the slot name becomes an index here, so
  // ReadSlots must have run.
  void ReadSkins() {
    const Json& skins = Object(root_, "skins", "(top)");
    for (const auto& [skinName, slots] : skins.items()) {
      const std::string where = "skins." + skinName;
      auto skin = std::make_shared<Skin>(skinName);
      if (!slots.is_object()) Fail(where, "expected an object of slots");
      for (const auto& [slotName, attachments] : slots.items()) {
        const int slotIndex = SlotIndex(slotName, where + "." + slotName);
        if (!attachments.is_object()) Fail(where + "." + slotName, "expected an object of attachments");
        for (const auto& [name, a] : attachments.items())
          skin->SetAttachment(slotIndex, name, ReadAttachment(name, a, where + "." + slotName + "." + name));
      }
      data_->skins.push_back(std::move(skin));
    }
    // A file without 'defaultSkin' uses a skin called 'default' if it has one and otherwise leaves
    // defaultSkin null; a name given explicitly must exist.
    const std::string defaultName = Text(root_, "defaultSkin", "(top)", "default");
    data_->defaultSkin = data_->FindSkin(defaultName);
    if (!data_->defaultSkin && root_.contains("defaultSkin")) Fail("defaultSkin", "no skin named '" + defaultName + "'");
  }

  // The type defaults to region. `name` is the key the skin stores the attachment under, while a
  // region's picture comes from `path`.
  static std::shared_ptr<Attachment> ReadAttachment(const std::string& name, const Json& a, const std::string& where) {
    if (!a.is_object()) Fail(where, "expected an object");
    const std::string type = Text(a, "type", where, "region");
    if (type == "point") {
      auto point = std::make_shared<PointAttachment>(name);
      point->x = Number(a, "x", where, 0);
      point->y = Number(a, "y", where, 0);
      point->rotation = Number(a, "rotation", where, 0);
      return point;
    }
    if (type != "region") Fail(where + ".type", "unknown attachment type '" + type + "' (region or point)");
    auto region = std::make_shared<RegionAttachment>(name);
    region->path = RequiredText(a, "path", where);
    region->x = Number(a, "x", where, 0);
    region->y = Number(a, "y", where, 0);
    region->rotation = Number(a, "rotation", where, 0);
    region->scaleX = Number(a, "scaleX", where, 1);
    region->scaleY = Number(a, "scaleY", where, 1);
    region->width = RequiredNumber(a, "width", where);
    region->height = RequiredNumber(a, "height", where);
    if (region->width <= 0 || region->height <= 0) Fail(where, "width and height must be above zero");
    region->color = ParseColor(a, where);
    // operator[] on a const object needs the key to exist, hence contains() first. Without 'uv'
    // the region keeps the rectangle it was constructed with.
    if (a.contains("uv")) region->uv = ReadUv(a["uv"], where + ".uv");
    return region;
  }

  static UvRect ReadUv(const Json& uv, const std::string& where) {
    if (!uv.is_array() || uv.size() != 4) Fail(where, "expected [u0, v0, u1, v1]");
    UvRect out{};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!uv[i].is_number()) Fail(where, "expected numbers");
      out[i] = uv[i].get<float>();
    }
    // Testing the low ends against 0, the high ends against 1 and low against high bounds all four
    // values. [0, 0, 0.5, 1] passes; [0.5, 0, 0.5, 1] fails because it has no width.
    if (out[0] < 0 || out[1] < 0 || out[2] > 1 || out[3] > 1 || out[0] >= out[2] || out[1] >= out[3])
      Fail(where, "expected 0 <= u0 < u1 <= 1 and 0 <= v0 < v1 <= 1");
    return out;
  }

  void ReadEvents() {
    const Json& events = Array(root_, "events", "(top)");
    for (std::size_t i = 0; i < events.size(); ++i) {
      if (!events[i].is_string()) Fail(At("events", i), "expected an event name");
      data_->events.push_back(events[i].get<std::string>());
    }
  }

  // Follows and setup attachments are checked once every slot and skin is known.
  void ReadFollowsAndDefaults() {
    const Json& slots = Array(root_, "slots", "(top)");
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i].contains("follow"))
        data_->slots[i].follow = SlotIndex(RequiredText(slots[i], "follow", At("slots", i)), At("slots", i) + ".follow");
    // A second pass, because the check reads the follow of another slot, which may stand later in
    // the list. If slot 2 follows 1 and 1 follows 0, slots[1].follow is 0 and slot 2 is refused.
    for (std::size_t i = 0; i < slots.size(); ++i) {
      const SlotData& slot = data_->slots[i];
      // One step only: a slot shows its own attachment or that of a slot which shows its own.
      if (slot.follow == static_cast<int>(i) || (slot.follow >= 0 && data_->slots[slot.follow].follow >= 0))
        Fail(At("slots", i) + ".follow", "must name another slot that follows nobody");
      CheckAttachmentName(static_cast<int>(i), slot.attachment, At("slots", i) + ".attachment");
    }
  }

  // An empty name means no attachment and passes. Any other name has to exist for this slot in at
  // least one skin, not in each, so a skin may leave some out.
  void CheckAttachmentName(int slotIndex, const std::string& name, const std::string& where) const {
    if (name.empty()) return;
    for (const auto& skin : data_->skins)
      if (skin->GetAttachment(slotIndex, name)) return;
    Fail(where, "no skin has an attachment '" + name + "' for slot '" + data_->slots[slotIndex].name + "'");
  }

  void ReadAnimations() {
    const Json& animations = Object(root_, "animations", "(top)");
    for (const auto& [name, a] : animations.items()) {
      const std::string where = "animations." + name;
      if (!a.is_object()) Fail(where, "expected an object");
      Animation animation;
      animation.name = name;
      // Latest key time over all timelines of this animation; ReadKeys raises it through a
      // reference.
      float lastKey = 0;
      for (const auto& [boneName, timelines] : Object(a, "bones", where).items()) {
        const std::string at = where + ".bones." + boneName;
        BoneTimeline timeline;
        timeline.boneIndex = BoneIndex(boneName, at);
        timeline.rotate = ReadKeys<RotateKey>(timelines, "rotate", at, lastKey, [&](const Json& k, const std::string& w) {
          return RotateKey{0, RequiredNumber(k, "angle", w)};
        });
        timeline.translate = ReadKeys<TranslateKey>(timelines, "translate", at, lastKey, [&](const Json& k, const std::string& w) {
          return TranslateKey{0, Number(k, "x", w, 0), Number(k, "y", w, 0)};
        });
        animation.bones.push_back(std::move(timeline));
      }
      for (const auto& [slotName, timelines] : Object(a, "slots", where).items()) {
        const std::string at = where + ".slots." + slotName;
        AttachmentTimeline timeline;
        // Must be set before ReadKeys, whose callback checks each key's name against this slot.
        timeline.slotIndex = SlotIndex(slotName, at);
        timeline.keys = ReadKeys<AttachmentKey>(timelines, "attachment", at, lastKey, [&](const Json& k, const std::string& w) {
          // A missing name reads as empty, which CheckAttachmentName accepts as a key without an
          // attachment.
          AttachmentKey key{0, Text(k, "name", w, "")};
          CheckAttachmentName(timeline.slotIndex, key.name, w + ".name");
          return key;
        });
        animation.attachments.push_back(std::move(timeline));
      }
      animation.events = ReadKeys<AnimationEvent>(a, "events", where, lastKey, [&](const Json& k, const std::string& w) {
        // 'int' is read as a float and cut towards zero, so 2.7 becomes 2.
        AnimationEvent e{RequiredText(k, "name", w), 0, static_cast<int>(Number(k, "int", w, 0)),
                         Number(k, "float", w, 0), Text(k, "string", w, "")};
        if (std::find(data_->events.begin(), data_->events.end(), e.name) == data_->events.end())
          Fail(w + ".name", "event '" + e.name + "' is not listed in 'events'");
        return e;
      });
      // Without 'duration' the animation ends at its last key. With the last key at 0.8, a
      // duration of 1 is accepted and 0.5 refused; with neither keys nor a duration it is 0.
      animation.duration = Number(a, "duration", where, lastKey);
      if (animation.duration < lastKey) Fail(where + ".duration", "shorter than its last key");
      data_->animations.push_back(std::move(animation));
    }
  }

  // Keys of one timeline: each an object with a time, in order; `make` reads the rest of a key.
  template <class Key, class Make>
  static std::vector<Key> ReadKeys(const Json& owner, const char* list, const std::string& where, float& lastKey,
                                   Make make) {
    std::vector<Key> keys;
    const Json& items = Array(owner, list, where);
    for (std::size_t i = 0; i < items.size(); ++i) {
      const std::string at = where + "." + At(list, i);
      // `make` leaves the time at 0; it is filled in here for each kind of key alike.
      Key key = make(items[i], at);
      key.time = Number(items[i], "time", at, 0);
      if (key.time < 0) Fail(at + ".time", "must not be negative");
      // Compared with this list's own last key, not with `lastKey`, which covers other timelines
      // too. Equal times are allowed: 0, 0.5, 0.5 passes, 0.5, 0.4 does not.
      if (!keys.empty() && key.time < keys.back().time) Fail(at + ".time", "keys must be in time order");
      lastKey = std::max(lastKey, key.time);
      keys.push_back(std::move(key));
    }
    return keys;
  }

  // A reference only: the parsed document must outlive the Reader.
  const Json& root_;
  std::shared_ptr<SkeletonData> data_ = std::make_shared<SkeletonData>();
};

}  // namespace

// Gives either data or an error, never both: `data` is assigned only once Read() has returned, so
// a half-filled skeleton is dropped with the Reader. Nothing is logged here; ReadFile does that.
SkeletonLoad SkeletonJson::ReadText(std::string_view text, const std::string& source) {
  SkeletonLoad result;
  try {
    std::string error;
    const std::optional<Json> root = json::Parse(text, error);
    if (!root) throw FormatError("not valid JSON: " + error);
    result.data = Reader(*root).Read();
  } catch (const FormatError& e) {
    result.error = source + ": " + e.what();
  } catch (const Json::exception& e) {
    // Puts what the JSON library itself throws, such as a type error on access, into the same
    // form.
    result.error = source + ": not valid JSON: " + e.what();
  }
  return result;
}

// Both ways to fail, an unreadable file and bad contents, meet in one check at the end, so a
// failure is logged once.
SkeletonLoad SkeletonJson::ReadFile(const std::filesystem::path& path) {
  SkeletonLoad result;
  std::string error;
  if (const std::optional<std::string> text = ReadTextFile(path, error)) result = ReadText(*text, path.string());
  else result.error = path.string() + ": " + error;
  if (!result) log::Error("skeleton {}", result.error);
  return result;
}

}  // namespace engine

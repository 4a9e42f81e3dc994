/*
 * Checks both outcomes of reading a skeleton: a small good one, whose parsed values are compared
 * one by one, and a table of broken texts that must give null data and a useful error. The broken
 * texts go through ReadText with a made-up file name, so they need no files on disk. ReadFile is
 * tried on a path that does not exist, and there the message must also reach the log.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/skeleton/skeleton_json.hpp"
#include "small_skeleton.hpp"

namespace engine {
namespace {

TEST(SkeletonJsonTest, ReadsBonesSlotsSkinsAndAnimations) {
  const auto data = testing_skeleton::LoadSmallSkeleton();
  ASSERT_NE(data, nullptr);
  EXPECT_FLOAT_EQ(data->scale, 0.01f);
  // Stops the test on a wrong count, because bones are read by index just below.
  ASSERT_EQ(data->bones.size(), 3u);
  EXPECT_EQ(data->bones[2].parent, 1);
  // Links are stored as indices. Slot 0 follows slot 1, which stands later in the list, so a
  // follow name cannot be looked up only among the slots already read.
  EXPECT_EQ(data->slots[0].follow, 1);
  // Colour channels run from 0 to 1 once loaded, so a byte of 128 becomes about 0.502.
  EXPECT_FLOAT_EQ(data->slots[0].color.r, 128 / 255.0f);
  EXPECT_EQ(data->defaultSkin, data->FindSkin("base"));
  EXPECT_FALSE(data->defaultSkin->GetAttachment(2, "tip")->IsRendering());
  const Animation* punch = data->FindAnimation("punch");
  ASSERT_NE(punch, nullptr);
  EXPECT_FLOAT_EQ(punch->duration, 0.5f);
  ASSERT_EQ(punch->events.size(), 2u);
  EXPECT_EQ(punch->events[0].name, "hit");
  EXPECT_EQ(data->FindAnimation("walk")->events[1].intValue, 2);
  EXPECT_FLOAT_EQ(data->FindAnimation("empty")->duration, 0);
}

// Each broken file gives no data and an error naming the file and the faulty field.
TEST(SkeletonJsonTest, MalformedFilesNameTheFileAndTheFault) {
  struct Case {
    std::string text;
    std::string expected;
  };
  // A valid bone list shared by the later cases, so the error comes from the one fault each adds
  // and not from missing bones.
  const std::string bone = R"("bones": [{"name": "root"}])";
  // Positions in the messages count from zero: key times of 1 and then 0.5 put the fault at
  // rotate[1]. The slot that follows itself is matched by its field alone, which leaves the
  // wording of that message free.
  const Case cases[] = {
      {"{not json", "not valid JSON"},
      {"[1, 2]", "(top): expected an object"},
      {R"({"bones": []})", "bones: a skeleton needs at least one bone"},
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "bones[0].parent: no bone named 'b'"},
      {R"({"bones": [{"name": "a", "x": "far"}]})", "bones[0].x: expected a number"},
      {"{" + bone + R"(, "slots": [{"name": "s", "bone": "hip"}]})", "slots[0].bone: no bone named 'hip'"},
      {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "attachment": "a"}]})",
       "slots[0].attachment: no skin has an attachment 'a'"},
      {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root", "follow": "s"}]})", "slots[0].follow"},
      {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root"}], "skins": {"base": {"s": {"a": {"path": "a.svg"}}}}})",
       "skins.base.s.a: missing field 'width'"},
      {"{" + bone + R"(, "slots": [{"name": "s", "bone": "root"}], "skins": {"base": {"s": {"a": {"type": "mesh"}}}}})",
       "skins.base.s.a.type: unknown attachment type 'mesh'"},
      {"{" + bone + R"(, "defaultSkin": "gold"})", "defaultSkin: no skin named 'gold'"},
      {"{" + bone + R"(, "animations": {"idle": {"events": [{"time": 1, "name": "atk"}]}}})",
       "animations.idle.events[0].name: event 'atk' is not listed"},
      {"{" + bone + R"(, "animations": {"idle": {"bones": {"root": {"rotate": [{"time": 1, "angle": 0}, {"time": 0.5, "angle": 1}]}}}}})",
       "animations.idle.bones.root.rotate[1].time: keys must be in time order"},
      {"{" + bone + R"(, "animations": {"idle": {"duration": 0.5, "bones": {"root": {"rotate": [{"time": 1, "angle": 0}]}}}}})",
       "animations.idle.duration: shorter than its last key"},
      {"{" + bone + R"(, "animations": {"idle": {"bones": {"hip": {}}}}})", "animations.idle.bones.hip: no bone named 'hip'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SkeletonLoad load = SkeletonJson::ReadText(c.text, "rig.json");
    EXPECT_EQ(load.data, nullptr);
    EXPECT_TRUE(load.error.starts_with("rig.json: ")) << load.error;
    // Looked for anywhere in the message, so an expected text may be just a part of it.
    EXPECT_NE(load.error.find(c.expected), std::string::npos) << load.error;
  }
}

TEST(SkeletonJsonTest, AMissingFileIsAnErrorInTheLog) {
  // Has to exist before the read, or the message would be logged with nothing to catch it.
  log::Capture capture;
  const SkeletonLoad load = SkeletonJson::ReadFile("/nonexistent/rig.json");
  EXPECT_FALSE(load);
  EXPECT_TRUE(capture.Contains("/nonexistent/rig.json: cannot be opened"));
}

}  // namespace
}  // namespace engine

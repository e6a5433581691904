/*
 * Covers Timeline from both sides. The first test creates a fixture figure through AssetLibrary,
 * steps one sequence through its frames and reads the joints' poses from the display tree. The
 * second gives Timeline::parse faulty JSON with a small piece of art and checks that the message
 * says which sequence, frame, joint or field is wrong. Frames are counted from 1 throughout.
 */
#include "assets/Timeline.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "assets/ArtParser.hpp"
#include "assets/AssetLibrary.hpp"

namespace tivela {
namespace {

TEST(TimelineTest, AFigureIsAClipOfSequencesPosingTheJoints) {
    AssetLibrary library;
    library.setFolder(TIVELA_SOURCE_DIR "/tests/fixtures");
    library.loadAll();
    ASSERT_EQ(library.error(), "");
    auto figure = library.createAs<MovieClip>("Figure");
    ASSERT_NE(figure, nullptr);
    // The figure itself has a single frame; the frames belong to the sequences, which are its
    // children and clips of their own.
    EXPECT_EQ(figure->totalFrames(), 1);
    ASSERT_EQ(figure->numChildren(), 2);
    auto wave = std::dynamic_pointer_cast<MovieClip>(figure->getChildAt(0));
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->name(), "wave");
    EXPECT_EQ(figure->getChildAt(1)->name(), "rest");
    EXPECT_EQ(wave->totalFrames(), 3);

    // Looks the joint up afresh on each call. A frame change can put another object under the same
    // name, so a pointer kept from before may no longer be the joint on show.
    auto joint = [&](const char* name) { return wave->getChildByName(name); };
    // Frame 1: the joints' places in the art, the arm turned.
    ASSERT_EQ(wave->numChildren(), 3);
    EXPECT_EQ(wave->getChildAt(0)->name(), "Body");  // back to front as "joints" lists them
    EXPECT_DOUBLE_EQ(joint("Body")->y(), -60);
    EXPECT_DOUBLE_EQ(joint("Arm")->x(), 5);
    EXPECT_DOUBLE_EQ(joint("Arm")->rotation(), -30);
    const auto openHand = joint("Hand");
    EXPECT_DOUBLE_EQ(openHand->x(), 25);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(openHand)->currentFrame(), 1);

    // Frame 2: what is left out holds; the hand shows its own frame 2.
    wave->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(joint("Arm")->x(), 5);
    EXPECT_DOUBLE_EQ(joint("Arm")->rotation(), -60);
    const auto fist = joint("Hand");
    // A hand showing another of its own frames is another object, and the earlier one must be off
    // the tree. openHand still owns it here, which is why its parent can be asked.
    EXPECT_NE(fist, openHand);
    EXPECT_EQ(openHand->parent(), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<MovieClip>(fist)->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(fist->x(), 15);
    EXPECT_DOUBLE_EQ(fist->y(), -85);

    wave->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(joint("Arm")->scaleX(), 1.5);
    EXPECT_FALSE(joint("Hand")->visible());
    // Hiding a joint does not reset it: x is still the 15 seen on frame 2.
    EXPECT_DOUBLE_EQ(joint("Hand")->x(), 15);
    // Visibility is keyed on every frame, so looping back shows the hand again.
    wave->gotoAndStop(1);
    EXPECT_TRUE(joint("Hand")->visible());
    // Frame 3 had stretched the arm to 1.5, and going back must undo that and not carry it into
    // the next round.
    EXPECT_DOUBLE_EQ(joint("Arm")->scaleX(), 1);

    // Each sequence has joints of its own.
    auto rest = std::dynamic_pointer_cast<MovieClip>(figure->getChildAt(1));
    EXPECT_EQ(rest->totalFrames(), 1);
    // With shared joints, posing one sequence would move the other as well; this arm is unturned
    // while the one in "wave" stands at -30.
    EXPECT_NE(rest->getChildByName("Arm"), joint("Arm"));
    EXPECT_DOUBLE_EQ(rest->getChildByName("Arm")->rotation(), 0);
}

TEST(TimelineTest, FaultsSayWhatIsWrong) {
    // Two named parts at the top, as the joints need: "Arm" is a plain part, and "Hand" has
    // exactly two frames, so asking it for frame 3 is a fault.
    const ArtNode art = ArtParser::parse(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
        "<g id=\"a\" data-name=\"Arm\"><rect width=\"1\" height=\"1\"/></g>"
        "<g id=\"h\" data-name=\"Hand\"><g id=\"h1\" data-frame=\"1\"/><g id=\"h2\" "
        "data-frame=\"2\"/></g></svg>");
    // Wraps the frames in one sequence "s" over both joints, so a case gives only the frames. The
    // text {}, {"Leg": {}} makes two frames with the fault in the second, hence "frame 2" in its
    // message.
    auto seq = [](const std::string& frames) {
        return R"({"joints": ["Arm", "Hand"], "sequences": [{"name": "s", "frames": [)" + frames + "]}]}";
    };
    struct Case {
        std::string json, says;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"joints": []})", "needs a \"joints\" list and a \"sequences\" list"},
        {R"({"joints": ["Leg"], "sequences": []})", "joint \"Leg\" is no named part at the top of the art"},
        {R"({"joints": [], "sequences": [{"name": "s", "frames": []}]})", "a non-empty \"frames\" list"},
        {R"({"joints": [], "sequences": [{"name": "s", "frames": [{}]}, {"name": "s", "frames": [{}]}]})",
         "sequence \"s\" appears twice"},
        {seq(R"({}, {"Leg": {}})"), "sequence \"s\" frame 2: \"Leg\" is not in \"joints\""},
        {seq(R"({"Arm": {"x": "left"}})"), "sequence \"s\" frame 1 Arm: \"x\" is not a number"},
        {seq(R"({"Arm": {"alpha": 0.5}})"), "unknown field \"alpha\""},
        {seq(R"({"Hand": {"frame": 3}})"), "sequence \"s\" frame 1 Hand: the joint has no frame 3"},
        {seq(R"({"Hand": {"frame": 0}})"), "\"frame\" is not a frame number"},
        {seq(R"({"Hand": {"visible": 1}})"), "\"visible\" is not true or false"},
    };
    for (const Case& c : cases) {
        // Stays empty when parse does not throw. No expected text is found in an empty string, so
        // faulty input that is accepted fails the check as well.
        std::string fault;
        try {
            Timeline::parse(c.json, art);
        } catch (const std::runtime_error& e) {
            fault = e.what();
        }
        EXPECT_NE(fault.find(c.says), std::string::npos) << c.json << "\n  says: " << fault;
    }
}

}  // namespace
}  // namespace tivela

// The whole game in one process of the real executable, from a first launch
// on an empty data directory: levels 1 to 10 in order from the level map,
// each replaying the play its own level test records, so whatever one scene
// leaves in the shared state (the work-loop flag, the pickup sound, the
// sound toggle, the make-up's choices) meets the next. A relaunch then
// shows every level open.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dressup_play_fixture.h"
#include "engine/base/FileUtils.h"
#include "foot_spa_fixture.h"
#include "hair_spa_fixture.h"
#include "hand_wash_fixture.h"
#include "room_clean_play.h"
#include "spa_arm_fixture.h"
#include "spa_back_fixture.h"
#include "spa_leg_fixture.h"
#include "spa_scene_fixture.h"
#include "support/GameProcess.h"
#include "support/SavedProgress.h"

namespace {
namespace fs = std::filesystem;
using testing_support::GameProcess;

// A level's fixture set up, played and taken down inside this test: the
// play it records is what the executable replays.
template <class Fixture>
class Recorder : public Fixture {
public:
    void TestBody() override {}
    std::string take() {
        this->SetUp();
        std::string play = this->HasFatalFailure() ? "" : this->levelPlay();
        this->TearDown();
        return play;
    }
};

// Levels 9 and 10 play in one recording, as the dress-up starts from the
// make-up's choices; it ends on the home screen.
class NineAndTen : public makeup_test::MakeUpThenDressUpTest {
protected:
    std::string levelPlay() {
        const std::string play = levelsNineAndTenPlay();
        return play + dumpThenHome();
    }
};

// The scene each level opens with, from 1.
const std::array<const char*, 11> kLevelScene = {
    "",       "Room_Clean", "Foot_Spa", "Leg_Spa",  "HandWashScene", "Arm_Spa",
    "Back_Spa", "HairSpa",  "SpaScene", "MakeUpScene", "DressUpScene"};

class WholeGameScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
        // Every recorder empties the test's directory, so the game's own
        // files go in one of their own.
        plays_[2] = Recorder<foot_test::FootSpaTest>().take();
        plays_[3] = Recorder<leg_test::LegSpaTest>().take();
        plays_[4] = Recorder<hand_test::HandWashTest>().take();
        plays_[5] = Recorder<arm_test::ArmSpaTest>().take();
        plays_[6] = Recorder<back_test::BackSpaTest>().take();
        plays_[7] = Recorder<hair_test::HairSpaTest>().take();
        plays_[8] = Recorder<spa_test::SpaSceneTest>().take();
        plays_[9] = Recorder<NineAndTen>().take();
        ASSERT_FALSE(HasFailure()) << "a recorded play went wrong";
        dir_ = (fs::temp_directory_path() / ("whole-game-" + std::to_string(::getpid()))).string();
        fs::remove_all(dir_);
        assets_ = dir_ + "/none";
        data_ = dir_ + "/data";  // left for the game to make: a first launch
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    GameProcess start() const {
        return GameProcess({"--headless", "--trace", "--data", data_, "--assets", assets_, "--script", "-"});
    }
    // Level 1 once opened to the end of the dress-up, back home.
    std::string fromRoomToTheEnd() const {
        std::string s = room_test::roomCleanPlay();
        for (int level = 2; level <= 9; ++level)
            s += testing_support::kBackOnMap + testing_support::openLevel(level) + plays_[level];
        return s + "quit\n";
    }

    // The whole run as its trace tells it.
    void expectPlayedThrough(const GameProcess& game) const {
        const std::string& t = game.err;
        std::vector<std::string> expected{"HelloWorld", "Level_Screen"};
        for (int level = 1; level <= 10; ++level) {
            expected.push_back(kLevelScene[std::size_t(level)]);
            expected.push_back(level == 10 ? "HelloWorld" : "Level_Screen");
        }
        EXPECT_EQ(scenes(t), expected);

        size_t previous = 0;
        for (int level = 1; level <= 9; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            testing_support::expectUnlockSavedOnce(t, kLevelScene[std::size_t(level)], level + 1);
            const std::string set = "trace: store set " + unlockKey(level + 1) + " 1";
            EXPECT_EQ(testing_support::occurrences(t, set), 1u);
            const size_t saved = t.find(set);
            EXPECT_LT(previous, saved) << "saved out of order";
            previous = saved;
        }
        makeup_test::expectPictureSavedThenHome(t, engine::FileUtils::join(data_, "Image_Save.png"));
        makeup_test::expectDressedAsPlayed(game.out);
        expectNoLoopOutlivesItsScene(t);

        const std::string map = testing_support::relaunchedMapDump(data_, assets_);
        for (int level = 1; level <= 10; ++level)
            EXPECT_NE(map.find("\"Level_" + std::to_string(level) + ".png\""), std::string::npos) << level;
        EXPECT_EQ(map.find("Lock_Level_"), std::string::npos);
    }

    // Each level sounds in the run as it does played alone from a saved
    // progress: nothing an earlier scene left behind (the work-loop flag,
    // the last pickup sound, the sound state) changes what it plays.
    void expectEachLevelSoundsAsAlone(const std::string& whole) const {
        for (int level = 2; level <= 9; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const std::string data = dir_ + "/alone" + std::to_string(level);
            testing_support::seedProgress(data, level);
            GameProcess alone({"--headless", "--trace", "--data", data, "--assets", assets_, "--script", "-"});
            alone.send(testing_support::launchToLevel(level) + plays_[level] + "quit\n");
            ASSERT_EQ(alone.finish(), 0) << alone.err.substr(0, 2000);
            for (int played = level; played <= (level == 9 ? 10 : level); ++played) {
                const std::string scene = kLevelScene[std::size_t(played)];
                EXPECT_EQ(soundsIn(whole, scene), soundsIn(alone.err, scene)) << scene;
            }
        }
    }

    // The sound lines of the first visit to a scene, without effect ids and
    // with every praise voice (a random pick) under one name.
    static std::vector<std::string> soundsIn(const std::string& trace, const std::string& scene) {
        static const std::regex id(" id=[0-9]+"), praise("(Vocal_S_[0-9]+|Realy_Nice|Velly_Sound)\\.mp3");
        std::vector<std::string> out;
        std::istringstream lines(trace);
        bool in = false;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("trace: scene ")) {
                if (in) break;
                in = line == "trace: scene " + scene;
            } else if (in && (line.starts_with("trace: sound ") || line.starts_with("trace: music ") ||
                              line.starts_with("trace: volume "))) {
                out.push_back(std::regex_replace(std::regex_replace(line, id, ""), praise, "PRAISE"));
            }
        }
        return out;
    }

    static std::vector<std::string> scenes(const std::string& trace) {
        std::vector<std::string> out;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);)
            if (line.starts_with("trace: scene ")) out.push_back(line.substr(13));
        return out;
    }
    // Every looping sound a scene starts is stopped before the next scene
    // opens: a work sound left running would play on over the map.
    static void expectNoLoopOutlivesItsScene(const std::string& trace) {
        std::set<std::string> playing;
        std::string scene;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("trace: scene ")) {
                for (const std::string& id : playing)
                    ADD_FAILURE() << "loop id=" << id << " still playing on leaving " << scene;
                playing.clear();
                scene = line.substr(13);
            } else if (line.starts_with("trace: sound play ") && line.ends_with(" loop=1")) {
                playing.insert(line.substr(line.find(" id=") + 4, line.rfind(" loop=") - line.find(" id=") - 4));
            } else if (line.starts_with("trace: sound stop id=")) {
                playing.erase(line.substr(21));
            }
        }
    }

    std::array<std::string, 11> plays_;
    std::string dir_, assets_, data_;
};

TEST_F(WholeGameScriptTest, FirstLaunchThroughAllTenLevelsInOneRun) {
    GameProcess game = start();
    game.send(testing_support::launchToLevel(1) + fromRoomToTheEnd());
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    EXPECT_NE(game.err.find("trace: sound play "), std::string::npos) << "the run is meant to have sound";
    expectPlayedThrough(game);
    expectEachLevelSoundsAsAlone(game.err);
}

TEST_F(WholeGameScriptTest, SoundTurnedOffInLevelOneStaysOffToTheEnd) {
    GameProcess game = start();
    game.send(testing_support::launchToLevel(1) + "dump -\n");
    const std::string room = game.readLine(60000);
    const auto [sx, sy] = testing_support::dumpedCentreOf(room, "setting.png");
    ASSERT_GT(sx, 0) << room.substr(0, 500);
    const std::string settings = "tap " + std::to_string(sx) + " " + std::to_string(sy) + "\nwait 0.5\n";
    game.send(settings + "dump -\n");
    const std::string menu = game.readLine(60000);
    const auto [mx, my] = testing_support::dumpedCentreOf(menu, "music_on.png");
    ASSERT_GT(mx, 0) << menu.substr(0, 500);
    game.send("tap " + std::to_string(mx) + " " + std::to_string(my) + "\nwait 0.1\n" + settings +
              fromRoomToTheEnd());
    ASSERT_EQ(game.finish(), 0) << game.err.substr(0, 2000);
    const std::string& t = game.err;
    const size_t off = t.find("trace: music pause");
    ASSERT_NE(off, std::string::npos) << "the sound button did not turn the sound off";
    EXPECT_LT(off, t.find("trace: scene", t.find("trace: scene Room_Clean") + 1));
    // The sound button's own tap sound plays before it turns sound off;
    // from then on nothing plays, in this scene or any later one.
    for (const char* starts : {"trace: sound play", "trace: music play", "trace: music resume"}) {
        const size_t at = t.find(starts, off);
        EXPECT_EQ(at, std::string::npos) << t.substr(at, 200);
    }
    EXPECT_NE(game.out.find("\"image\":\"music_off.png\""), std::string::npos) << "the dress-up shows sound on";
    expectPlayedThrough(game);
}

}  // namespace

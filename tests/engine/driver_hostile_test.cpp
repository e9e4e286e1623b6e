// The executable against hostile scripts and outputs: what is not a script
// file, lines without end, a reader that went away, a special file where a
// picture goes. Each ends with status 2 and a short message, and touches
// nothing it was not asked to write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/TestSupport.h"

using testing_support::GameProcess;
namespace fs = std::filesystem;

namespace {

// The lines of the driver's own messages (asset logs may come between).
std::vector<std::string> scriptMessages(const std::string& err) {
    std::vector<std::string> found;
    // A last message without a line break is still taken: find gives npos, and substr cuts the
    // huge count down to what is left.
    for (size_t at = err.find("script line"); at != std::string::npos; at = err.find("script line", at + 1))
        found.push_back(err.substr(at, err.find('\n', at) - at));
    return found;
}

class HostileDriverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up runs first; a skip raised in SetUp keeps the test body from running, so
        // no process is started without a path to it.
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
    }
    std::vector<std::string> headless(const std::string& script) {
        return {"--headless", "--data", tempDir() + "/data", "--assets", tempDir(), "--script", script};
    }
    std::string fifo(const std::string& name) {
        std::string path = tempDir() + "/" + name;
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        return path;
    }
};

TEST_F(HostileDriverTest, OnlyARegularFileIsAScript) {
    fs::create_directories(tempDir() + "/scripts");
    // A directory, a FIFO that nothing writes to and a missing path must all give the same
    // message.
    const std::string paths[] = {tempDir() + "/scripts", fifo("script.fifo"), tempDir() + "/absent.txt"};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Started before the process, so the limit of five seconds covers launch and exit too.
        auto start = std::chrono::steady_clock::now();
        GameProcess game(headless(path));
        EXPECT_EQ(game.finish(), 2) << game.err;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "a FIFO must not be waited on";
        EXPECT_EQ(game.err, "game: cannot read the script '" + path + "': not a readable file\n");
    }
}

TEST_F(HostileDriverTest, OverlongAndBadLinesAreRefusedWithAShortEcho) {
    // The first two inputs exceed the limit of 8192 characters with 20000 and 9000. The third has
    // 6 + 8000 + 1 = 8007, so it is within the limit and must fail as a number instead.
    const struct {
        const char* name;
        // A std::string keeps its length past NUL bytes; as a C string the first input would be
        // empty.
        std::string input;
        std::string message;
    } cases[] = {
        // As from /dev/zero: no line break ever comes.
        {"endless line", std::string(20000, '\0'), "script line 1: line too long (over 8192 characters): "},
        {"long line after a good one", "wait 0.1\n" + std::string(9000, 'w') + "\n", "script line 2: line too long"},
        {"long bad word", "tap 1 " + std::string(8000, '7') + "x\n", "script line 1: not a finite number '777"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess game(headless("-"));
        game.send(c.input);
        EXPECT_EQ(game.finish(), 2) << game.err.substr(0, 300);
        std::vector<std::string> messages = scriptMessages(game.err);
        ASSERT_EQ(messages.size(), 1u) << game.err.substr(0, 300);
        // rfind from position 0 can match only there, which makes this a test of the prefix.
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0].substr(0, 300);
        EXPECT_LT(messages[0].size(), 600u) << "the message repeats only the start of the line";
    }
}

TEST_F(HostileDriverTest, AClosedStandardOutputEndsTheRunWithOneMessage) {
    GameProcess game(headless("-"));
    game.closeOutput();
    game.send("wait 0.1\ndump -\nwait 1\n");
    EXPECT_EQ(game.finish(), 2) << "status 141 is death by SIGPIPE; " << game.err;
    // Equality with a list of one rules out a second report of the same failure.
    EXPECT_EQ(scriptMessages(game.err), std::vector<std::string>{"script line 2: cannot write to standard output: dump -"})
        << game.err;
}

TEST_F(HostileDriverTest, ShotOntoASpecialFileIsRefusedAndLeavesIt) {
    const std::string target = fifo("frame.png");
    GameProcess game(headless("-"));
    game.send("wait 0.1\nshot " + target + "\nwait 1\n");
    EXPECT_EQ(game.finish(), 2) << game.err;
    EXPECT_NE(game.err.find("script line 2: cannot write '" + target + "'"), std::string::npos) << game.err;
    // Still a FIFO: the shot did not put a regular file in its place.
    EXPECT_TRUE(fs::is_fifo(target));
    // Looks through the directory that holds the target, without going deeper, for a half-written
    // picture left beside it.
    for (const auto& entry : fs::directory_iterator(tempDir()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace

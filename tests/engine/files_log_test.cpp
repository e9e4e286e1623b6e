// Asset and writable names never leave their directory and are looked up
// exactly as written; log lines format their arguments but treat names as
// data; captures see every line while they live, however they nest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// Base for the file and log tests below. WritableDefaultTest derives from it too and changes the
// shared writable directory, so that test puts the temporary one back before it ends.
class FilesTest : public testing_support::EngineTest {
protected:
    FileUtils& files() { return FileUtils::instance(); }
};

// The flag decides three things in the test: whether a file of that name is written, which path is
// expected, and whether a log line must appear.
struct NameCase {
    const char* name;
    bool safe;
};

class FileNameTest : public FilesTest, public testing::WithParamInterface<NameCase> {};

TEST_P(FileNameTest, NamesOutsideTheirDirectoryAreRefusedWithALogLine) {
    const NameCase& c = GetParam();
    // A refused name is not used to write anything, since "../x" would land outside the temporary
    // directory. A good name needs a real file, because assetPath answers "" for one that is
    // missing.
    writeFile(c.safe ? c.name : "harmless", "bytes");
    // Starts after the fixture is written, so the lines counted below come from the checks and
    // lookups alone.
    LogCapture logs;
    EXPECT_EQ(FileUtils::isSafeName(c.name), c.safe);
    std::string asset = files().assetPath(c.name);
    std::string writable = files().writableFile(c.name);
    if (c.safe) {
        EXPECT_EQ(asset, FileUtils::join(tempDir(), c.name));
        EXPECT_EQ(writable, FileUtils::join(tempDir(), c.name));
        EXPECT_TRUE(logs.lines().empty());
    } else {
        EXPECT_EQ(asset, "");
        EXPECT_EQ(writable, "");
        // Two lookups are refused, one by assetPath and one by writableFile, and each leaves its
        // own line; a repeat of the same name is not folded into one.
        EXPECT_EQ(logs.count("refused"), 2) << testing::PrintToString(logs.lines());
        EXPECT_TRUE(logs.contains(c.name));
    }
}

// Two dots count only as a whole path part: "a/..b" and "..hidden" pass, while "a/.." is refused
// even though it would resolve to the directory itself.
INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
                         testing::Values(NameCase{"../x", false}, NameCase{"a/../../b", false},
                                         NameCase{"/etc/passwd", false}, NameCase{"..", false},
                                         NameCase{"a/..", false}, NameCase{"a/..b", true},
                                         NameCase{"..hidden", true}, NameCase{"Pimple Burst.mp3", true},
                                         NameCase{"LS_Tool_Up_1.png", true}, NameCase{"sub/Soap_Bubble.png", true}));

TEST_F(FilesTest, LookupIsExactAndFindsFilesOnly) {
    writeFile("Pimple Burst.mp3", "x");
    writeFile("Folder/inner.png", "x");
    // Proves the file is there, so the empty answers that follow come from a different case or
    // spelling and not from a missing file.
    EXPECT_NE(files().assetPath("Pimple Burst.mp3"), "");
    EXPECT_EQ(files().assetPath("pimple burst.mp3"), "");
    EXPECT_EQ(files().assetPath("Pimple Burst.MP3"), "");
    EXPECT_EQ(files().assetPath("PimpleBurst.mp3"), "");
    EXPECT_EQ(files().assetPath("Folder"), "");
    EXPECT_EQ(files().assetPath(""), "");
}

struct JoinCase {
    const char* dir;
    const char* name;
    const char* joined;
};

class JoinTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, ExactlyOneSlashBetweenTheParts) {
    EXPECT_EQ(FileUtils::join(GetParam().dir, GetParam().name), GetParam().joined);
}

// An empty directory adds no slash, since "/a.png" would turn a relative name into an absolute
// one. The root "/" must keep its own.
INSTANTIATE_TEST_SUITE_P(Parts, JoinTest,
                         testing::Values(JoinCase{"assets", "a.png", "assets/a.png"},
                                         JoinCase{"assets/", "a.png", "assets/a.png"},
                                         JoinCase{"assets", "/a.png", "assets/a.png"},
                                         JoinCase{"assets//", "//a.png", "assets/a.png"},
                                         JoinCase{"/", "a.png", "/a.png"},
                                         JoinCase{"", "a.png", "a.png"},
                                         JoinCase{"/data/x/", "sub/a b.png", "/data/x/sub/a b.png"}));

using testing_support::ScopedEnv;

struct WritableCase {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
};

class WritableDefaultTest : public FilesTest, public testing::WithParamInterface<WritableCase> {};

// The expected paths carry no trailing slash, so the file name is added with one:
// "/xdg/data/care-game" gives "/xdg/data/care-game/store.sqlite3".
TEST_P(WritableDefaultTest, DefaultsUnderTheUserDataDirectory) {
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    ScopedEnv home("HOME", GetParam().home);
    // An empty directory asks for the default. Both variables are set first, so the result holds
    // whether the path is worked out here or on the later read.
    files().setWritableDirectory("");
    EXPECT_EQ(files().getWritablePath(), GetParam().expected);
    EXPECT_EQ(files().writableFile("store.sqlite3"), std::string(GetParam().expected) + "/store.sqlite3");
    // An explicit directory wins over the environment, which is still in place here. It also puts
    // the shared instance back on the test's own directory.
    files().setWritableDirectory(tempDir());
    EXPECT_EQ(files().getWritablePath(), tempDir());
}

INSTANTIATE_TEST_SUITE_P(
    Env, WritableDefaultTest,
    testing::Values(WritableCase{"/xdg/data", "/home/u", "/xdg/data/care-game"},
                    WritableCase{"/xdg/data/", "/home/u", "/xdg/data/care-game"},
                    WritableCase{nullptr, "/home/u", "/home/u/.local/share/care-game"},
                    WritableCase{"", "/home/u", "/home/u/.local/share/care-game"},
                    // Relative values are invalid for XDG and ignored.
                    WritableCase{"relative/data", "/home/u", "/home/u/.local/share/care-game"}));

TEST_F(FilesTest, LogFormatsItsArguments) {
    LogCapture logs;
    log("x==>%f,y==>%f", 384.0, 512.5);
    log("X==>%f,Y==%f", -1.25, 0.0);
    log("tag=%d", 1003);
    logTagged("store", "%s is %d", "UNLOCK_LVL_2_KEY", 1);
    // Far longer than a typical fixed formatting buffer, so a logger that formats into one would
    // cut it.
    log("%s", std::string(5000, 'w').c_str());
    // An assertion rather than an expectation, because the lines are indexed below.
    ASSERT_EQ(logs.lines().size(), 5u);
    EXPECT_EQ(logs.lines()[0], "x==>384.000000,y==>512.500000");
    EXPECT_EQ(logs.lines()[1], "X==>-1.250000,Y==0.000000");
    EXPECT_EQ(logs.lines()[2], "tag=1003");
    EXPECT_EQ(logs.lines()[3], "store: UNLOCK_LVL_2_KEY is 1");
    EXPECT_EQ(logs.lines()[4].size(), 5000u) << "long lines are not cut";
}

// Used as a format, this name would read arguments that were not passed, and %n would write
// through one of them.
TEST_F(FilesTest, NamesWithFormatCharactersAreLoggedAsData) {
    const std::string name = "Vocal_%s%n%d.mp3";
    LogCapture logs;
    // logOnce takes a finished message, not a format. The second identical call is dropped, so the
    // four calls here leave three lines.
    logOnce("missing " + name);
    logOnce("missing " + name);
    logTagged("audio", "cannot load %s", name.c_str());
    logTagged("100%n", "x");
    ASSERT_EQ(logs.lines().size(), 3u);
    EXPECT_EQ(logs.lines()[0], "missing Vocal_%s%n%d.mp3");
    EXPECT_EQ(logs.lines()[1], "audio: cannot load Vocal_%s%n%d.mp3");
    EXPECT_EQ(logs.lines()[2], "100%n: x");
    // Forgetting the earlier messages lets the same text through again. The capture keeps its old
    // lines, so the count becomes 2.
    resetLogOnce();
    logOnce("missing " + name);
    EXPECT_EQ(logs.count("missing"), 2);
}

TEST_F(FilesTest, NestedCapturesEachSeeEveryLineWhileTheyLive) {
    LogCapture outer;
    log("before");
    {
        LogCapture inner;
        log("during");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"during"});
    }
    log("after");
    EXPECT_EQ(outer.lines(), (std::vector<std::string>{"before", "during", "after"}));
}

// Held by pointer so that the older capture can end first; plain locals would end newest first.
TEST_F(FilesTest, CapturesMayEndOutOfOrder) {
    auto first = std::make_unique<LogCapture>();
    auto second = std::make_unique<LogCapture>();
    // Ending the older capture must leave the newer one connected, which a scheme that restores
    // the previous capture on exit would get wrong.
    first.reset();
    log("one");
    EXPECT_EQ(second->lines(), std::vector<std::string>{"one"});
    // Opened while second is still alive, then left as the sole capture, so it must survive the
    // end of the one before it.
    LogCapture third;
    second.reset();
    log("two");
    EXPECT_EQ(third.lines(), std::vector<std::string>{"two"});
}

}  // namespace

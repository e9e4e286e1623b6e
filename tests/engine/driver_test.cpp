// The headless driver: script lines parse strictly, a script drives the
// director frame by frame, the node dump is stable JSON, the command line is
// checked, and the game executable runs scripts end to end through a pipe.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/driver/LaunchOptions.h"
#include "engine/driver/NodeDump.h"
#include "engine/driver/Script.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/platform/Application.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Slider.h"
#include "support/GameProcess.h"
#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

using namespace engine;
using Kind = ScriptCommand::Kind;
using testing_support::GameProcess;

namespace {

// A strict reader of one JSON text: enough to tell valid from invalid.
class JsonChecker {
public:
    // Accepts exactly one value with optional white space around it. The final position check
    // refuses leftovers: in "1 2" the 1 is a good value, but the 2 remains unread.
    static bool valid(std::string_view text) {
        JsonChecker c(text);
        c.space();
        if (!c.value()) return false;
        c.space();
        return c.i_ == text.size();
    }

private:
    explicit JsonChecker(std::string_view s) : s_(s) {}
    bool more() const { return i_ < s_.size(); }
    // Steps forward on a match and otherwise leaves the position alone, so callers can try one
    // character after another.
    bool eat(char c) { return more() && s_[i_] == c ? (++i_, true) : false; }
    void space() {
        while (more() && std::strchr(" \t\r\n", s_[i_])) ++i_;
    }
    // Needs at least one digit. The cast matters because isdigit is undefined for negative char
    // values, which bytes above 127 can be.
    bool digits() {
        size_t start = i_;
        while (more() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        return i_ > start;
    }
    // The first character picks the rule. Whatever opens no object, array, string or known word is
    // tried as a number, which is where "nan" fails.
    bool value() {
        if (!more()) return false;
        if (s_[i_] == '{') return sequence('}', true);
        if (s_[i_] == '[') return sequence(']', false);
        if (s_[i_] == '"') return string();
        for (std::string_view word : {"true", "false", "null"})
            if (s_.substr(i_, word.size()) == word) return i_ += word.size(), true;
        return number();
    }
    // Reads objects and arrays alike; keyed adds the "name:" part. The caller has already seen the
    // opening bracket, so it is just stepped over. An empty pair closes at once, but after a comma
    // another element must follow: in {"a":1,} the closing brace stands where a name is needed,
    // and the text is refused.
    bool sequence(char close, bool keyed) {
        ++i_;
        space();
        if (eat(close)) return true;
        do {
            space();
            // The comma operator skips white space between the name and its colon and leaves the
            // result to eat().
            if (keyed && !(string() && (space(), eat(':')))) return false;
            space();
            if (!value()) return false;
            space();
        } while (eat(','));
        return eat(close);
    }
    bool string() {
        if (!eat('"')) return false;
        while (more() && s_[i_] != '"') {
            // JSON allows control characters in a string only as escapes, so a raw line break or
            // tab makes the text invalid.
            if (static_cast<unsigned char>(s_[i_]) < 0x20) return false;
            if (s_[i_] == '\\') {
                ++i_;
                if (!more()) return false;
                if (s_[i_] == 'u') {
                    for (int k = 0; k < 4; ++k)
                        if (!more() || !std::isxdigit(static_cast<unsigned char>(s_[++i_]))) return false;
                } else if (!std::strchr("\"\\/bfnrt", s_[i_])) {
                    return false;
                }
            }
            // Steps over an ordinary character or the last one of an escape, so an escaped quote
            // does not end the string.
            ++i_;
        }
        return eat('"');
    }
    // A leading zero stands alone: "01" reads as 0 and stops before the 1, which valid() then
    // refuses as a leftover.
    bool number() {
        eat('-');
        if (!eat('0') && !digits()) return false;
        if (eat('.') && !digits()) return false;
        if (more() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            // Tries minus just when there was no plus, so at most one sign is taken and "e+-5"
            // fails for want of digits.
            if (!eat('+')) eat('-');
            if (!digits()) return false;
        }
        return true;
    }
    std::string_view s_;
    size_t i_ = 0;
};

// The dump tests rely on this checker, so it is tested itself. The bad texts break different
// rules: an unclosed object, a trailing comma, an unknown word, a leading zero, a missing colon, a
// second value and a raw line break in a string.
TEST(JsonCheckerTest, TellsValidFromInvalid) {
    EXPECT_TRUE(JsonChecker::valid(R"({"a":[1,-0.5,2e+06,true,null],"b":"x\"\u0001"})"));
    for (const char* bad : {"{", R"({"a":1,})", "[nan]", "01", R"({"a" 1})", "1 2", "\"\n\""})
        EXPECT_FALSE(JsonChecker::valid(bad)) << bad;
}

// ---------------------------------------------------------------- parsing

struct GoodLine {
    const char* text;
    Kind kind;
    // Arguments that a command does not take are expected as zeros, and the file as empty, so
    // every row also checks that the parser leaves unused fields at their defaults.
    Vec2 point, end;
    int finger, steps, frames;
    const char* file;
};

// Waits are turned into frames at 60 a second, so 1.5 becomes 90 and the longest, 3600, becomes
// 216000. The rows also cover leading blanks, a trailing comment, a carriage return, exponents,
// and the finger, which is 0 when left out.
TEST(ScriptParseTest, AcceptsEveryCommandWithItsArguments) {
    const GoodLine table[] = {
        {"wait 1.5", Kind::Wait, {}, {}, 0, 0, 90, ""},
        {"wait 0", Kind::Wait, {}, {}, 0, 0, 0, ""},
        {"wait 0.01", Kind::Wait, {}, {}, 0, 0, 1, ""},  // 0.6 frames rounds to one
        {"wait 3600", Kind::Wait, {}, {}, 0, 0, 216000, ""},
        {"  down 10 20   # press", Kind::Down, {10, 20}, {}, 0, 0, 0, ""},
        {"down -5.5 1e2 9", Kind::Down, {-5.5f, 100}, {}, 9, 0, 0, ""},
        {"move 1 2 3", Kind::Move, {1, 2}, {}, 3, 0, 0, ""},
        {"up 3 4\r", Kind::Up, {3, 4}, {}, 0, 0, 0, ""},
        {"tap 384 512", Kind::Tap, {384, 512}, {}, 0, 0, 0, ""},
        {"\tdrag 0 0 100 50 4", Kind::Drag, {0, 0}, {100, 50}, 0, 4, 0, ""},
        {"drag 1 2 3 4 10000", Kind::Drag, {1, 2}, {3, 4}, 0, 10000, 0, ""},
        {"key back", Kind::KeyBack, {}, {}, 0, 0, 0, ""},
        {"background", Kind::Background, {}, {}, 0, 0, 0, ""},
        {"foreground", Kind::Foreground, {}, {}, 0, 0, 0, ""},
        {"shot out/frame.png", Kind::Shot, {}, {}, 0, 0, 0, "out/frame.png"},
        {"dump -", Kind::Dump, {}, {}, 0, 0, 0, "-"},
        {"quit", Kind::Quit, {}, {}, 0, 0, 0, ""},
    };
    for (const GoodLine& row : table) {
        SCOPED_TRACE(row.text);
        ScriptLine line = parseScriptLine(row.text);
        ASSERT_TRUE(line.ok()) << line.error;
        // Must stop the test here, since the command is dereferenced next.
        ASSERT_TRUE(line.command);
        const ScriptCommand& c = *line.command;
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.point, row.point);
        EXPECT_EQ(c.end, row.end);
        EXPECT_EQ(c.finger, row.finger);
        EXPECT_EQ(c.steps, row.steps);
        EXPECT_EQ(c.frames, row.frames);
        EXPECT_EQ(c.file, row.file);
    }
}

// A third outcome beside command and error: the line is fine but holds nothing to run, so callers
// must test for a command before using it.
TEST(ScriptParseTest, BlankAndCommentLinesAreNothing) {
    for (const char* text : {"", "   ", "\t\r", "# only a comment", "   # indented comment"}) {
        ScriptLine line = parseScriptLine(text);
        EXPECT_TRUE(line.ok()) << text;
        EXPECT_FALSE(line.command) << text;
    }
}

// Reasons are matched as parts of the message, so a row may give just its telling words. Several
// rows sit right at a limit: finger 10, steps 0 and 10001, and 3600.5 seconds.
TEST(ScriptParseTest, RefusesMalformedLinesSayingWhy) {
    const std::pair<const char*, const char*> table[] = {
        {"jump 1 2", "unknown command 'jump'"},
        {"Tap 1 2", "unknown command 'Tap'"},
        {"tap 1", "wrong number of arguments (usage: tap X Y)"},
        {"tap 1 2 3", "wrong number of arguments"},
        {"down 1 2 3 4", "wrong number of arguments"},
        {"drag 0 0 1 1", "wrong number of arguments"},
        {"quit now", "wrong number of arguments"},
        {"dump", "wrong number of arguments"},
        {"shot a.png b.png", "wrong number of arguments"},
        {"tap 1 nan", "not a finite number 'nan'"},
        {"tap inf 2", "not a finite number 'inf'"},
        {"tap 1e39 2", "not a finite number"},  // beyond float is refused, not infinite
        {"tap 1x 2", "not a finite number '1x'"},
        {"tap 0x10 2", "not a finite number"},
        {"down 1 2 10", "finger must be a whole number from 0 to 9, not '10'"},
        {"down 1 2 -1", "finger must be"},
        {"up 1 2 1.0", "finger must be"},
        {"drag 0 0 1 1 0", "steps must be a whole number from 1 to 10000, not '0'"},
        {"drag 0 0 1 1 10001", "steps must be"},
        {"wait -1", "seconds must be a number from 0 to 3600, not '-1'"},
        {"wait 3600.5", "seconds must be"},
        {"wait 1e400", "seconds must be"},
        {"wait soon", "seconds must be"},
        {"key home", "unknown key 'home'"},
    };
    for (const auto& [text, reason] : table) {
        ScriptLine line = parseScriptLine(text);
        // A refused line must not carry a half-read command that a caller could run by mistake.
        EXPECT_FALSE(line.command) << text;
        EXPECT_NE(line.error.find(reason), std::string::npos) << text << " -> " << line.error;
    }
}

// ---------------------------------------------------------------- running

// Notes what reaches it as "<phase><finger>(x,y)@<frame>".
class TouchRecorder : public Layer {
public:
    static TouchRecorder* create() {
        TouchRecorder* r = createInitialised<TouchRecorder>();
        r->listenForTouches();
        r->listenForKeys();
        return r;
    }
    // The comma operator logs first and then returns true, which claims the touch so that its
    // moves and its end come here too.
    bool onTouchBegan(Touch& t) override { return note("b", t), true; }
    void onTouchMoved(Touch& t) override { note("m", t); }
    void onTouchEnded(Touch& t) override { note("e", t); }
    void onKeyReleased(int code) override { log += "k" + std::to_string(code) + "@" + frame() + " "; }
    std::string log;
    // The director's frame count when the test began. It is subtracted from each later count, so
    // the log does not depend on frames run earlier.
    std::uint64_t firstFrame = 0;

private:
    std::string frame() const { return std::to_string(Director::instance().frameCount() - firstFrame); }
    void note(const char* phase, Touch& t) {
        char buffer[64];
        // %g drops trailing zeros, so 25 and 12.5 appear in the expected logs just as written
        // here.
        std::snprintf(buffer, sizeof buffer, "%s%d(%g,%g)@", phase, t.id, t.location.x, t.location.y);
        log += buffer + frame() + " ";
    }
};

// Stops and restarts the frame loop as the game does.
class LifecycleApp : public Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    // With the loop stopped the director's frame count stands still, which is what the background
    // tests measure.
    void applicationDidEnterBackground() override {
        Director::instance().stopAnimation();
        log += "background ";
    }
    void applicationWillEnterForeground() override {
        Director::instance().startAnimation();
        log += "foreground ";
    }
    std::string log;
};

class ScriptRunnerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        recorder = TouchRecorder::create();
        scene->addChild(recorder);
        director().runWithScene(scene);
        // Read last, after the scene is running, so the first frame a script causes is logged as
        // frame 1.
        recorder->firstFrame = director().frameCount();
    }
    // The same runner serves several calls in one test. Each call is a script of its own, with its
    // lines counted from 1 again, while the recorder's log, the app's log and both output streams
    // go on growing.
    int run(const std::string& script) {
        std::istringstream in(script);
        return runner.run(in);
    }
    std::uint64_t framesRun() const { return Director::instance().frameCount() - recorder->firstFrame; }

    Scene* scene = nullptr;
    TouchRecorder* recorder = nullptr;
    // The app and the streams must stand before the runner: members are built in the order
    // declared, and the runner is given these three when it is built.
    LifecycleApp app;
    std::ostringstream out, err;
    ScriptRunner runner{app, out, err};
};

// Down, move, up and key take one frame each and a tap takes two, one for the press and one for
// the release. A drag of 4 steps takes six: the press, four moves and the release.
TEST_F(ScriptRunnerTest, InputCommandsDeliverInOrderEachOnItsOwnFrames) {
    EXPECT_EQ(run("down 10 20 3\n"
                  "move 11 21 3\n"
                  "up 12 22 3\n"
                  "tap 100 200\n"
                  "drag 0 0 100 50 4\n"
                  "key back\n"
                  "wait 0.5\n"),
              0);
    // The drag from (0,0) to (100,50) moves a quarter of the way at each step, by (25,12.5). The
    // last move reaches the end point, and the release follows there on a frame of its own.
    EXPECT_EQ(recorder->log,
              "b3(10,20)@1 m3(11,21)@2 e3(12,22)@3 "
              "b0(100,200)@4 e0(100,200)@5 "
              "b0(0,0)@6 m0(25,12.5)@7 m0(50,25)@8 m0(75,37.5)@9 m0(100,50)@10 e0(100,50)@11 "
              "k6@12 ");
    // 12 frames of input and 0.5 s of waiting at 60 frames a second.
    EXPECT_EQ(framesRun(), 12u + 30u);
    EXPECT_EQ(err.str(), "");
}

// A wait in the background must return without running a frame rather than hang on a stopped loop.
// Back in the foreground, one second is the full 60 frames, with nothing made up for the time
// away.
TEST_F(ScriptRunnerTest, WaitAdvancesNothingWhileInTheBackground) {
    EXPECT_EQ(run("background\nwait 1\n"), 0);
    EXPECT_EQ(framesRun(), 0u);
    EXPECT_EQ(run("foreground\nwait 1\n"), 0);
    EXPECT_EQ(framesRun(), 60u);
    EXPECT_EQ(app.log, "background foreground ");
}

// A phone hands a hidden app no touches: none may wait for the return.
TEST_F(ScriptRunnerTest, InputSentInTheBackgroundIsDropped) {
    EXPECT_EQ(run("background\ntap 100 200\ndown 5 6 1\nkey back\ndrag 0 0 10 10 2\nforeground\nwait 0.1\n"
                  "tap 7 8\n"),
              0);
    // The wait of 0.1 s is 6 frames, so the tap falls on frames 7 and 8. The commands sent in the
    // background therefore left no touch and used no frame.
    EXPECT_EQ(recorder->log, "b0(7,8)@7 e0(7,8)@8 ");
}

TEST_F(ScriptRunnerTest, BadLineStopsTheRunAndNamesIt) {
    EXPECT_EQ(run("tap 1 2\n\n# comment\nwait x\r\ntap 3 4\n"), ScriptRunner::kBadLineStatus);
    EXPECT_EQ(err.str(), "script line 4: seconds must be a number from 0 to 3600, not 'x': wait x\n");
    EXPECT_EQ(recorder->log, "b0(1,2)@1 e0(1,2)@2 ");
}

// The nonsense after quit draws no error, which shows that later lines are not even parsed. The
// two frames are those of the first tap.
TEST_F(ScriptRunnerTest, QuitEndsCleanlyBeforeLaterLines) {
    EXPECT_EQ(run("tap 1 2\nquit\nno such command\ntap 3 4\n"), 0);
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(framesRun(), 2u);
}

TEST_F(ScriptRunnerTest, DumpGoesToStandardOutputOrAFile) {
    std::string file = tempDir() + "/tree.json";
    EXPECT_EQ(run("dump -\ndump " + file + "\n"), 0);
    // Dumping advances no frame, so the tree is still as the script saw it and the texts can be
    // compared exactly. Both targets get the same line with a line break at its end.
    std::string expected = dumpNodeTree(scene);
    EXPECT_EQ(out.str(), expected + "\n");
    std::ifstream in(file);
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, expected + "\n");

    // A file that cannot be written ends the run with the same status as a line that cannot be
    // parsed, and the message names the line likewise.
    EXPECT_EQ(run("dump " + tempDir() + "/missing/dir/tree.json\n"), ScriptRunner::kBadLineStatus);
    EXPECT_NE(err.str().find("script line 1: cannot write"), std::string::npos) << err.str();
}

TEST_F(ScriptRunnerTest, ShotSavesTheCurrentFrameAsPng) {
    const std::uint32_t red = 0xffff0000;
    Sprite* block = Sprite::createWithTexture(
        Texture::createWithPixels(20, 20, std::vector<std::uint32_t>(400, red)));
    // A sprite's anchor is its middle, so the 20 x 20 block covers 90 to 110 in both directions.
    block->setPosition(100, 100);
    scene->addChild(block);
    Renderer renderer;
    runner.setRenderer(&renderer);
    std::string file = tempDir() + "/frame.png";
    // Nothing below makes sense without the picture, so a failed shot ends the test and prints the
    // runner's message.
    ASSERT_EQ(run("shot " + file + "\n"), 0) << err.str();

    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodePngFile(file, image, error)) << error;
    ASSERT_EQ(image.width, 576);
    ASSERT_EQ(image.height, 1024);
    // Design y up, 1:1 at a 1024-pixel-high window; rows counted from the top.
    EXPECT_EQ(image.pixel(100, 1024 - 100), red);
    // Design height 120 is 10 above the block's top edge, so the opaque black background shows
    // there. Were the picture upside down, the check above would have missed the block.
    EXPECT_EQ(image.pixel(100, 1024 - 120), 0xff000000u);

    EXPECT_EQ(run("shot " + tempDir() + "/missing/frame.png\n"), ScriptRunner::kBadLineStatus);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

// ---------------------------------------------------------------- dump

class NodeDumpTest : public testing_support::EngineTest {};

// Position is given relative to the parent, but the box is in scene coordinates. The 128 x 128
// placeholder scaled by (2, 0.5) is 256 x 64, and turned by 90 degrees 64 x 256. Its middle is at
// (10 + 100, 20 + 200) = (110, 220), so the box starts at (110 - 32, 220 - 128) = (78, 92). Hidden
// nodes are listed too, with visible set to false.
TEST_F(NodeDumpTest, DescribesEveryNodeInSceneCoordinates) {
    Scene* scene = Scene::create();
    Node* holder = Node::create();
    holder->setPosition(10, 20);
    scene->addChild(holder);
    Sprite* hero = Sprite::create("hero.png");  // missing: a 128 x 128 placeholder
    hero->setPosition(100, 200);
    hero->setScale(2, 0.5f);
    hero->setRotation(90);
    hero->setOpacity(128);
    hero->setVisible(false);
    holder->addChild(hero, 3, 7);
    EXPECT_EQ(dumpNodeTree(hero),
              R"({"class":"Sprite","tag":7,"z":3,"x":100,"y":200,"anchor":[0.5,0.5],"scale":[2,0.5],)"
              R"("rotation":90,"opacity":128,"visible":false,"image":"hero.png","box":[78,92,64,256],)"
              R"("children":[]})");
    std::string whole = dumpNodeTree(scene);
    EXPECT_TRUE(JsonChecker::valid(whole)) << whole;
    // The dump must stay on one line, because readers of a piped run take one line as one dump.
    EXPECT_EQ(whole.find('\n'), std::string::npos);
    // Searching backwards from position 0 can match just at the very start, so this tests for a
    // prefix.
    EXPECT_EQ(whole.rfind(R"({"class":"Scene",)", 0), 0u) << whole;
    EXPECT_NE(whole.find(R"("children":[{"class":"Node","tag":-1,"z":0,"x":10,"y":20,)"), std::string::npos);
    EXPECT_EQ(dumpNodeTree(nullptr), "null");
}

TEST_F(NodeDumpTest, SlidersAddTheirValueAfterTheBox) {
    Slider* slider = Slider::create("track.png", "bar.png", "knob.png");
    // The maximum has to be raised first: setValue() clamps to the range, and with the initial
    // maximum of 1 the 2.5 would be stored as 1.
    slider->setMaximumValue(6.8f);
    slider->setValue(2.5f);
    std::string json = dumpNodeTree(slider);
    EXPECT_TRUE(JsonChecker::valid(json)) << json;
    EXPECT_NE(json.find(R"(],"value":2.5,"children":[)"), std::string::npos) << json;
    // The value belongs to the slider's own entry; its thumb is a plain sprite and must not repeat
    // it.
    EXPECT_EQ(dumpNodeTree(slider->getThumb()).find("\"value\""), std::string::npos);
}

TEST_F(NodeDumpTest, StrangeValuesStayValidJson) {
    Sprite* odd = Sprite::create("say \"hi\"\\\t.png");
    odd->setPosition(std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    odd->setScale(1e-7f, 123456789.0f);
    std::string json = dumpNodeTree(odd);
    EXPECT_TRUE(JsonChecker::valid(json)) << json;
    EXPECT_NE(json.find(R"("x":0,"y":0,)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("image":"say \"hi\"\\\u0009.png")"), std::string::npos) << json;
}

// ---------------------------------------------------------------- command line

TEST(LaunchOptionsTest, ReadsEveryOption) {
    // With no arguments the seed and the window size stay unset rather than zero, so a caller can
    // tell "not given" from a given value.
    LaunchParse none = parseLaunchOptions({});
    EXPECT_EQ(none.error, "");
    EXPECT_FALSE(none.options.headless);
    EXPECT_EQ(none.options.assets, "assets");
    EXPECT_EQ(none.options.data, "");
    EXPECT_FALSE(none.options.seed);
    EXPECT_FALSE(none.options.windowWidth);

    // Mixes the two spellings, "--name value" and "--name=value", in one call. A lone "-" counts
    // as the value of --script and not as another option, and the seed is the largest that fits 32
    // bits unsigned.
    LaunchParse all = parseLaunchOptions({"--headless", "--trace", "--script", "-", "--window=300x400", "--assets",
                                          "art", "--data=saves", "--seed", "4294967295"});
    ASSERT_EQ(all.error, "");
    const LaunchOptions& o = all.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.trace);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.windowWidth, 300);
    EXPECT_EQ(o.windowHeight, 400);
    EXPECT_EQ(o.assets, "art");
    EXPECT_EQ(o.data, "saves");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_TRUE(parseLaunchOptions({"--help"}).options.help);
}

// The rows cover unknown options and stray words, missing, empty or unwanted values, and numbers
// out of range; 4294967296 is one more than the largest seed. The last row is an option that is
// fine in itself but needs another beside it.
TEST(LaunchOptionsTest, RefusesWhatItCannotUse) {
    const std::pair<std::vector<std::string>, const char*> table[] = {
        {{"--frob"}, "unknown option '--frob'"},
        {{"game"}, "unknown option 'game'"},
        {{"--window", "300"}, "--window"},
        {{"--window", "0x10"}, "--window"},
        {{"--window", "10x99999"}, "--window"},
        {{"--window", "10x-5"}, "--window"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--seed"}, "--seed"},
        {{"--data="}, "--data"},
        {{"--headless=yes"}, "'--headless' takes no value"},
        {{"--script", "run.txt"}, "--script needs --headless"},
    };
    for (const auto& [args, reason] : table) {
        std::string error = parseLaunchOptions(args).error;
        EXPECT_NE(error.find(reason), std::string::npos) << args[0] << " -> " << error;
    }
}

TEST(LaunchOptionsTest, WindowSizeRangeAndItsMessage) {
    // The limit is taken from the constant and built into both the sizes and the expected
    // messages, so changing it needs no change here.
    const std::string most = std::to_string(LaunchOptions::kMaxWindowSide);
    const std::pair<std::string, bool> sizes[] = {
        {"1x1", true}, {most + "x" + most, true}, {most + "x1025", true},
        {std::to_string(LaunchOptions::kMaxWindowSide + 1) + "x10", false}, {"0x10", false},
    };
    for (const auto& [size, accepted] : sizes) {
        SCOPED_TRACE(size);
        std::string error = parseLaunchOptions({"--window", size}).error;
        // A size is accepted exactly when the error is empty, so one check serves both kinds of
        // row.
        EXPECT_EQ(error.empty(), accepted) << error;
        // The example is the window's own default, and the range is stated.
        if (!accepted) {
            EXPECT_NE(error.find("e.g. 540x960"), std::string::npos) << error;
            EXPECT_NE(error.find("1 to " + most), std::string::npos) << error;
        }
    }
    // The usage text must state the same limit and default as the error message, so the two cannot
    // drift apart.
    const std::string usage = launchUsage();
    EXPECT_NE(usage.find("1 to " + most + " a side (default 540x960;"), std::string::npos) << usage;
}

// ---------------------------------------------------------------- the executable

std::vector<std::string> lines(const std::string& text) {
    // A line break at the end adds no empty last entry, so a single line of output gives exactly
    // one element, and empty text gives none.
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class GameExecutableTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Skipping in SetUp keeps the test body from running at all, so the bodies may rely on
        // GAME_BIN being set.
        if (!std::getenv("GAME_BIN")) GTEST_SKIP() << "GAME_BIN is not set";
    }
    // Data and assets both point into the test's temporary folder, so a run touches no real save
    // and finds no real images. Extra arguments come after these.
    std::vector<std::string> headless(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--data", tempDir() + "/data", "--assets", tempDir()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
};

TEST_F(GameExecutableTest, PipedScriptTracesDumpsAndShoots) {
    GameProcess game(headless({"--trace", "--window", "288x512", "--script", "-"}));
    // The whole script is sent in one go; the runner has to work through the lines that are
    // already waiting.
    game.send("wait 0.5\ndump -\ntap 100 100\nshot " + tempDir() + "/frame.png\nquit\n");
    ASSERT_EQ(game.finish(), 0) << game.err;

    std::vector<std::string> out = lines(game.out);
    // Standard output carries the dump and nothing else; the trace goes to standard error. That
    // lets a reader parse the output without filtering it.
    ASSERT_EQ(out.size(), 1u) << game.out;
    EXPECT_TRUE(JsonChecker::valid(out[0])) << out[0];
    EXPECT_EQ(out[0].rfind(R"({"class":"Scene",)", 0), 0u) << out[0];
    EXPECT_NE(game.err.find("\ntrace: scene "), std::string::npos) << game.err;
    for (const std::string& line : lines(game.err))
        if (line.rfind("trace", 0) == 0) {
            // Any line that starts with "trace" must have the exact prefix "trace: ", so that the
            // trace can be picked out of the other messages.
            EXPECT_EQ(line.rfind("trace: ", 0), 0u) << line;
        }

    DecodedImage frame;
    std::string error;
    ASSERT_TRUE(decodePngFile(tempDir() + "/frame.png", frame, error)) << error;
    // The picture has the size asked for with --window, not the design size of the scene.
    EXPECT_EQ(frame.width, 288);
    EXPECT_EQ(frame.height, 512);
    EXPECT_TRUE(std::ifstream(tempDir() + "/data/store.sqlite3").good()) << "no store in the data directory";
}

TEST_F(GameExecutableTest, BadLineExitsTwoNamingTheLine) {
    GameProcess game(headless({"--script", "-"}));
    game.send("wait 0.1\n# fine so far\ntap 1\nwait 1\n");
    EXPECT_EQ(game.finish(), 2);
    EXPECT_NE(game.err.find("script line 3: wrong number of arguments (usage: tap X Y): tap 1\n"), std::string::npos)
        << game.err;
}

// The second dump is sent after the first answer has been read. If the game waited for the whole
// script, or held its output in a buffer, readLine() would get no answer here.
TEST_F(GameExecutableTest, AnswersEachLineBeforeTheNextArrives) {
    GameProcess game(headless({"--script", "-"}));
    game.send("wait 0.1\ndump -\n");
    std::string first = game.readLine(30000);
    EXPECT_TRUE(JsonChecker::valid(first)) << first;
    game.send("dump -\n");
    EXPECT_EQ(game.readLine(30000).rfind(R"({"class":"Scene",)", 0), 0u);
    // No quit was sent: the end of the script alone is a clean end with status 0.
    EXPECT_EQ(game.finish(), 0) << game.err;
}

// Status 0 stands for a completed run or for the help, and 2 for a command line or script that
// cannot be used. The wording is looked for in both streams together, so this test does not fix
// which of them carries it.
TEST_F(GameExecutableTest, ExitStatusTellsHowTheRunEnded) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;  // found on standard output or error
    };
    const Case table[] = {
        {{"--help"}, 0, "usage: game [options]"},
        {headless(), 0, "native entry"},
        {{"--frob"}, 2, "game: unknown option '--frob'"},
        {{"--window", "5"}, 2, "--window"},
        {{"--script", "run.txt"}, 2, "--script needs --headless"},
        {headless({"--script", tempDir() + "/absent.txt"}), 2, "cannot read the script"},
    };
    for (const Case& c : table) {
        // Adds the last argument to the trace, because several rows begin with the same option.
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args.back() : ""));
        GameProcess game(c.args);
        EXPECT_EQ(game.finish(), c.status) << game.err;
        EXPECT_NE((game.out + game.err).find(c.says), std::string::npos) << game.out << game.err;
    }
}

TEST_F(GameExecutableTest, AssetFolderThatIsNoFolderIsNamedOnceAndTheGameRunsOn) {
    const std::string absent = tempDir() + "/absent", file = tempDir() + "/file.png";
    // An ordinary file stands where a folder is expected, so this case differs from the missing
    // path and needs its own wording.
    std::ofstream(file) << "not a folder";
    struct Case {
        std::string assets;
        const char* says;  // "" when nothing is said
    };
    const Case table[] = {
        {absent, "does not exist"},
        {file, "is not a folder"},
        {tempDir(), ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.assets);
        const std::string shot = tempDir() + "/frame.png";
        // All cases write to the same picture, so the last one must go first; otherwise a game
        // that drew nothing would pass on the earlier file.
        std::filesystem::remove(shot);
        GameProcess game({"--headless", "--data", tempDir() + "/data", "--assets", c.assets, "--script", "-"});
        game.send("wait 0.5\nshot " + shot + "\n");
        ASSERT_EQ(game.finish(), 0) << game.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << "the game ran on with placeholders";
        const std::string line = "game: the asset folder '" + c.assets + "' " + c.says +
                                 "; images are drawn as placeholders and sounds stay silent\n";
        size_t said = 0;
        for (const std::string& l : lines(game.err)) said += l.find("asset folder") != std::string::npos;
        // The complaint comes once, however many images are then missed, and not at all for a real
        // folder, even one without images.
        EXPECT_EQ(said, *c.says ? 1u : 0u) << game.err;
        if (*c.says) {
            EXPECT_EQ(game.err.rfind(line, 0), 0u) << "first, before any image is missed: " << game.err;
        }
    }
}

// A display that refuses the game (no authorisation) is named with the
// server's reason, not SDL's bare "not available".
TEST_F(GameExecutableTest, RefusedDisplaySaysWhy) {
    // The real display is needed to provoke a refusal, so without one there is nothing to test.
    const char* display = std::getenv("DISPLAY");
    if (!display) GTEST_SKIP() << "no DISPLAY";
    const std::string cookies = tempDir() + "/no-cookies";
    // Creates an empty file. The braces matter: with round brackets this line would declare a
    // stream named cookies instead.
    std::ofstream{cookies};
    // XAUTHORITY names the file in which an X client looks for its cookies. As this one is empty,
    // the game has none to show the server.
    testing_support::ScopedEnv noCookies("XAUTHORITY", cookies.c_str());
    GameProcess game({"--data", tempDir() + "/data"});
    // A display that admits clients without a cookie lets the game start, so the message does not
    // come. The game would then go on running, hence it is stopped before the test is skipped.
    if (!game.waitForError("use --headless", 20000)) {
        game.killNow();
        GTEST_SKIP() << "this display lets anyone in";
    }
    EXPECT_EQ(game.finish(), 1);
    // One line: what the library printed is in it, not above it. (The
    // leak checker may add its report below.)
    const std::string first = lines(game.err).at(0);
    EXPECT_EQ(first.rfind("game: no display available (X display '" + std::string(display) + "': ", 0), 0u)
        << game.err;
    EXPECT_NE(first.find("Authorization required"), std::string::npos) << game.err;
    // The first and the last place found are the same, so the server's reason appears exactly
    // once.
    EXPECT_EQ(game.err.find("Authorization required"), game.err.rfind("Authorization required")) << game.err;
    EXPECT_EQ(game.err.find("not available"), std::string::npos) << game.err;
}

// scripts/play from another folder: the script, the shot, the data folder
// and the build folder given relatively are all found where they were typed.
TEST_F(GameExecutableTest, PlayScriptKeepsRelativePathsWhereTheyWereTyped) {
    const std::string source = GAME_SOURCE_DIR;
    namespace fs = std::filesystem;
    const fs::path elsewhere = fs::path(tempDir()) / "elsewhere";
    fs::create_directories(elsewhere / "shots");
    std::ofstream(elsewhere / "run.txt") << "wait 0.2\nshot shots/home.png\ndump tree.json\n";
    // Goes two levels up from the executable to reach the build folder, so /b/x/game gives /b, and
    // then expresses that relative to the folder the script is started from. GAME_BIN is certain
    // to be set here, since SetUp skips the test otherwise.
    const fs::path build = fs::relative(fs::path(std::getenv("GAME_BIN")).parent_path().parent_path(), elsewhere);
    // The shell changes folder first, so each relative path in the command is meant from there.
    // The single quotes keep paths with spaces in one piece.
    const std::string command = "cd '" + elsewhere.string() + "' && GAME_BUILD_DIR='" + build.string() + "' '" +
                                source + "/scripts/play' --headless --data data --assets none --script run.txt";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    DecodedImage shot;
    std::string error;
    EXPECT_TRUE(decodePngFile((elsewhere / "shots/home.png").string(), shot, error)) << error;
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "tree.json"));
    EXPECT_TRUE(fs::is_regular_file(elsewhere / "data/store.sqlite3"));
    // Had the script changed to its own folder without adjusting the paths, one of these would
    // turn up in the source folder.
    for (const char* stray : {"shots", "tree.json", "data", "run.txt"})
        EXPECT_FALSE(fs::exists(fs::path(source) / stray)) << stray << " landed in the checkout";
}

// Without a display the game stops before it opens the store or builds a
// screen: a first launch leaves no data directory behind, wherever it lies.
TEST_F(GameExecutableTest, NoDisplayStopsWithOneLineBeforeWritingAnything) {
    const std::string home = tempDir() + "/home", xdg = tempDir() + "/xdg";
    struct Case {
        std::vector<std::string> args;
        std::string dataDir;
    };
    // The first case names the folder on the command line. The second gives nothing, so the folder
    // comes from XDG_DATA_HOME.
    const Case table[] = {
        {{"--data", tempDir() + "/data"}, tempDir() + "/data"},
        {{}, xdg + "/care-game"},
    };
    // Both variables point at folders that do not exist yet, so anything the game creates under
    // either of them can be seen afterwards.
    testing_support::ScopedEnv homeVar("HOME", home.c_str()), xdgVar("XDG_DATA_HOME", xdg.c_str());
    for (const Case& c : table) {
        SCOPED_TRACE(c.dataDir);
        GameProcess game(c.args, false);
        EXPECT_EQ(game.finish(), 1);
        EXPECT_EQ(game.out, "");
        // Exactly one line, so the reason is not buried under messages from later steps of the
        // start.
        EXPECT_EQ(lines(game.err).size(), 1u) << game.err;
        EXPECT_EQ(game.err.rfind("game: no display available", 0), 0u) << game.err;
        EXPECT_FALSE(std::filesystem::exists(c.dataDir));
    }
    // Checked after both cases: not even an empty home folder may have been made along the way.
    EXPECT_FALSE(std::filesystem::exists(home));
}

}  // namespace

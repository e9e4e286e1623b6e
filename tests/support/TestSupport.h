#pragma once
// Shared fixture: a clean director with a 576x1024 window, quiet logs, a
// private data directory, and helpers that step virtual time in 1/60 s
// frames and inject touches and keys in design coordinates.
#include <gtest/gtest.h>

#include <string>

#include "engine/Director.h"
#include "engine/base/Log.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Advances n frames of 1/60 s.
    void frames(int n = 1);
    // Advances whole frames covering the given seconds.
    void seconds(double s);
    void down(float x, float y, int finger = 0);
    void move(float x, float y, int finger = 0);
    void up(float x, float y, int finger = 0);
    // Down, one frame, up, one frame.
    void tap(float x, float y);
    void backKey();
    // A fresh directory for this test's files.
    const std::string& tempDir() const { return tempDir_; }
    std::string writeFile(const std::string& name, const std::string& bytes);

    engine::Director& director() { return engine::Director::instance(); }

    // From now on every frame, touch and key this fixture drives is also
    // written down as headless-script lines, so the same play can be fed
    // to the executable.
    void startRecording() { recording_ = true; }
    const std::string& recordedScript() const { return script_; }

private:
    void tick(int n);
    void record(const std::string& line);
    void recordInput(const char* verb, float x, float y, int finger);

    std::string tempDir_;
    bool recording_ = false;
    std::string script_;
    int pendingFrames_ = 0;
};

// Writes a fully opaque white PNG of the given size (a fixture image).
void writeOpaquePng(const std::string& path, int width, int height);

}  // namespace testing_support

// Runs the whole game in-process on the headless host: OspMain, N frames, scripted input, a callback
// before every frame. Each run gets its own empty /Home/ folder under the build's test output.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include "host/Host.h"

namespace kvtest {

struct RunOptions {
    int frames = 10;
    std::string locale = "en";
    bool silent = false;
    bool verbose = false;  // every log line on standard error too
    std::string home;      // empty: a fresh folder named after the test
    std::string resDir;    // empty: the built sample content
    std::string audioOut;  // WAV file that receives the mixed output; empty: none
    std::vector<host::ScriptEvent> script;
    std::vector<std::string> gameArgs;  // the game's developer options, such as "--computer-match"
    int frameWorkMs = 23;               // the virtual time a frame's work takes: 23 gives the host's 30 frames a second
    std::function<void(int)> onFrame;
    // After the last frame, with the game still there: the shell deletes it when the run ends.
    std::function<void()> onEnd;
};

// The folder where tests write what a person may look at (PNGs, logs).
std::string OutDir();
// A fresh, empty folder under OutDir()/homes for the current test.
std::string FreshHome();
// A fresh, empty folder of the current test for another purpose (such as its own "/Res/"); tests run
// in parallel, so fixtures they write must not share a folder.
std::string FreshDir(const std::string& purpose);
// A file of the checkout (path from its top), whole; empty when it cannot be read.
std::string ReadSourceFile(const std::string& path);
// Starts the game through OspMain and runs it; returns OspMain's result.
int RunGame(const RunOptions& options);
// A script's screenshots sent to dir under their own names: the frame and the new file of each, in
// order; lastFrame becomes the frame of the script's last event.
struct ScriptShot {
    int frame;
    std::string file;
};
std::vector<ScriptShot> MoveScreenshots(std::vector<host::ScriptEvent>& script, const std::string& dir, int& lastFrame);
// The lines the last run logged, one a line, as its log file has them.
std::string LoggedText();
// Puts the shell's globals back as a new process has them, so runs do not see each other.
void ResetShellGlobals();

// A pixel of a landscape frame read with host::ReadFrame.
struct Rgb {
    uint8_t r, g, b;
};
Rgb PixelAt(const std::vector<uint8_t>& rgba, int x, int y);
// A frame drawn empty: one colour (a black cover, the clear colour) over nine tenths of it or more.
bool DrawnEmpty(const std::vector<uint8_t>& rgba);

}  // namespace kvtest

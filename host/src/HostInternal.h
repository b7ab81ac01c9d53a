// Shared state of the host's pieces: clock, armed timers, the sensor, the frame control, the window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "host/Host.h"
#include "host/PlatformAccess.h"
#include "osp/App.h"
#include "osp/Base.h"
#include "osp/Media.h"
#include "osp/Uix.h"

namespace host {

struct Runtime {
    int64_t virtualNow = 0;  // headless clock
    int64_t realStart = 0;   // window clock origin (steady clock ms)
    int frame = 0;           // frames started so far
    bool foreground = false;
    bool quit = false;
    std::vector<Osp::Base::Runtime::Timer*> timers;
    Osp::Uix::ISensorEventListener* sensorListener = nullptr;
    long sensorIntervalMs = 100;
    int64_t nextSensorMs = 0;
    float tilt[3] = {0, 0, 0};
    bool shake = false;  // the next sensor sample carries a jolt
    std::vector<Osp::Media::AudioOut*> audioOuts;
    Osp::App::AppFrame appFrame;
    Osp::Ui::Controls::Frame frameControl;
    Osp::App::Application* app = nullptr;
    int pendingScreenshots = 0;
    bool stickDown = false;                 // the keys' finger is on the screen
    std::vector<std::string> appArguments;  // of Application::Execute
};

Runtime& RT();
void ResetRuntime();

// Window (SDL) side; all no-ops when headless.
bool WindowOpen();
void WindowClose();
void WindowPresent(const std::vector<uint8_t>& rgba);
// Polls window events and delivers them; waits at most waitMs for one.
void WindowPump(int waitMs);

// EGL side.
void SglShutdownAll();

// Audio side: one step of every output's sink (moves finished buffers, raises callbacks).
void AudioPump();
// Ends the run's audio: the --audio-out file is completed and closed.
void AudioShutdown();

// Video side: one step of every media player (open completion, end of clip, the picture).
void VideoPump();
// A panel's background buffer goes away: no player draws into it any more.
void DetachVideoTarget(const void* pixels);
// Draws the form standing in the frame, if any, over a landscape picture.
void ComposeForms(std::vector<uint8_t>& rgba);
// Deletes the controls removed from their containers since the last call.
void CollectControls();

// Creates a folder and its missing parents (an empty path is the current folder).
bool MakeDirs(const std::string& dir);
// The run's log file; closed, lines still reach standard error and the tests.
bool OpenLog(const std::string& path);
void CloseLog();

}  // namespace host

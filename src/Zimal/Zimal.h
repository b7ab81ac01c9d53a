// Zimal: the software mixer under the sound engine. Plain functions in the manner of OpenAL 1.1
// (listener, sources, buffers, buffer queues; the parameter codes are OpenAL's). Every playing source
// is resampled and mixed into mono 16-bit PCM at 22,050 Hz. Called by openALSoundEngine and, once per
// played output buffer, by the audio-output glue. One thread; no locking is needed.
#pragma once
#include <cstdint>

// Parameter codes (OpenAL 1.1 values).
enum : int {
    ZM_SOURCE_RELATIVE = 0x202,
    ZM_PITCH = 0x1003,
    ZM_POSITION = 0x1004,
    ZM_VELOCITY = 0x1006,
    ZM_LOOPING = 0x1007,
    ZM_BUFFER = 0x1009,
    ZM_GAIN = 0x100A,
    ZM_ORIENTATION = 0x100F,
    ZM_SOURCE_STATE = 0x1010,
    ZM_INITIAL = 0x1011,
    ZM_PLAYING = 0x1012,
    ZM_PAUSED = 0x1013,
    ZM_STOPPED = 0x1014,
    ZM_BUFFERS_QUEUED = 0x1015,
    ZM_BUFFERS_PROCESSED = 0x1016,
    ZM_REFERENCE_DISTANCE = 0x1020,
    ZM_MAX_DISTANCE = 0x1023,
    ZM_SEC_OFFSET = 0x1024,
    ZM_SAMPLE_OFFSET = 0x1025,
    ZM_BYTE_OFFSET = 0x1026,
    ZM_SOURCE_TYPE = 0x1027,
    ZM_STATIC = 0x1028,
    ZM_STREAMING = 0x1029,
    ZM_UNDETERMINED = 0x1030,
    ZM_FORMAT_MONO8 = 0x1100,
    ZM_FORMAT_MONO16 = 0x1101,
    ZM_FORMAT_STEREO8 = 0x1102,
    ZM_FORMAT_STEREO16 = 0x1103,
};

constexpr int kZimalOutputRate = 22050;  // Hz, the output's rate
constexpr int kZimalMaxBuffers = 512;    // buffer 0 is reserved
constexpr int kZimalMaxSources = 64;     // source 0 is reserved
constexpr int kZimalMaxMix = 44100;      // samples one mixing call handles at most
constexpr int kZimalGarbageSize = 1024;
constexpr int kZimalOne = 0x4000;  // 1.0 in the mixer's 14-bit fixed point

void zimalInitialize();
void zimalDestroy();
int zimaGetError();

void zimalCreateBuffers(int n, unsigned* ids);
void zimalKillBuffers(int n, const unsigned* ids);
bool zimalValidBuffer(unsigned id);
void zimalSetBufferData(unsigned id, int format, const void* data, int size, int frequency);

void zimalCreateSounds(int n, unsigned* ids);
void zimalKillSounds(int n, const unsigned* ids);
bool zimalValidSound(unsigned id);

void zimalSetEarf(int code, float v);
void zimalSetEar3f(int code, float x, float y, float z);
void zimalSetEarfv(int code, const float* v);
void zimalGetEarf(int code, float* v);
void zimalGetEar3f(int code, float* x, float* y, float* z);
void zimalGetEarfv(int code, float* v);

void zimalSetSoundf(unsigned id, int code, float v);
void zimalSetSound3f(unsigned id, int code, float x, float y, float z);
void zimalSetSoundfv(unsigned id, int code, const float* v);
void zimalSetSoundi(unsigned id, int code, int v);
void zimalSetSound3i(unsigned id, int code, int x, int y, int z);
void zimalSetSoundiv(unsigned id, int code, const int* v);
void zimalGetSoundf(unsigned id, int code, float* v);
void zimalGetSound3f(unsigned id, int code, float* x, float* y, float* z);
void zimalGetSoundfv(unsigned id, int code, float* v);
void zimalGetSoundi(unsigned id, int code, int* v);
void zimalGetSound3i(unsigned id, int code, int* x, int* y, int* z);
void zimalGetSoundiv(unsigned id, int code, int* v);

void zimalSoundPlay(unsigned id);
void zimalSoundPlayv(int n, const unsigned* ids);
void zimalSoundStop(unsigned id);
void zimalSoundStopv(int n, const unsigned* ids);
void zimalSoundRewind(unsigned id);
void zimalSoundRewindv(int n, const unsigned* ids);
void zimalSoundPause(unsigned id);
void zimalSoundPausev(int n, const unsigned* ids);
void zimalSoundQueue(unsigned id, int n, const unsigned* buffers);
void zimalSoundUnqueue(unsigned id, int n, unsigned* buffers);
void zimalLockSound(unsigned id);
void zimalUnlockSound(unsigned id);

// Mixes count samples (at most kZimalMaxMix) of every playing source into out.
void zimalMixMono16(int16_t* out, int count);
void zimalMixUpdate();
void zimalCopyFrame();

void zimalAddGarbage(void* p);
void zimalGc();
void zimalGcAll();

float invSqrt(float v);

// The output back end the mixer opens and closes (the audio-output glue).
int alSoundOpenPlayback();
void alSoundClosePlayback();
int alSoundResetPlayback();
void alSoundStopPlayback();

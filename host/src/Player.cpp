// The media player of the intro video: plays clips of the host's own format into a panel's buffer.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "HostInternal.h"
#include "host/Clip.h"
#include "osp/Io.h"
#include "osp/Media.h"

namespace {

// Plays clips held wholly in memory, working out the frame to show from the host's clock instead
// of counting frames. OpenFile checks and loads the pixels, the control methods move a state
// machine and a base position, and Pump draws the due frame and tells the listener about opening
// and the end. Players enter this shared list when constructed and leave it when destroyed;
// VideoPump and DetachVideoTarget walk it. Pictures and events therefore advance only while
// VideoPump is being called.
std::vector<Osp::Media::Player*>& Players() {
    static std::vector<Osp::Media::Player*> s_players;
    return s_players;
}

// Low byte first, whatever the host's own order: bytes 0x34 0x12 give 0x1234. The result lies
// between 0 and 65535.
int Le16(const uint8_t* p) { return p[0] | (p[1] << 8); }

}  // namespace

namespace Osp {
namespace Media {

using namespace Osp::Base;

Player::Player() { Players().push_back(this); }

Player::~Player() {
    auto& all = Players();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The buffer description is copied but its pixels still belong to the caller, who must detach them
// before freeing them. Without a buffer the clip still runs and sends its events.
result Player::Construct(IPlayerEventListener& listener, const Osp::Graphics::BufferInfo* buffer) {
    m_listener = &listener;
    if (buffer) m_target = *buffer;
    m_state = PLAYER_STATE_INITIALIZED;
    return E_SUCCESS;
}

// The file is read completely before this returns, in both modes; async only leaves the
// OnPlayerOpened call to the next Pump, and without it that event is not sent. Members change only
// after all checks pass, so a failed open leaves the player as it was.
result Player::OpenFile(const String& path, bool async) {
    if (m_state != PLAYER_STATE_INITIALIZED && m_state != PLAYER_STATE_CLOSED) return E_INVALID_STATE;
    std::string file = host::PlatformAccess::ToHostPath(path.Utf8(), false);
    FILE* f = file.empty() ? nullptr : std::fopen(file.c_str(), "rb");
    if (!f) return E_FILE_NOT_FOUND;
    uint8_t h[host::kClipHeaderSize];
    bool ok = std::fread(h, 1, sizeof h, f) == sizeof h && std::memcmp(h, host::kClipMagic, 4) == 0 &&
              Le16(h + 4) == host::kClipVersion;
    // Width, height and rate are 16-bit fields at offsets 6, 8 and 10; the frame count takes the
    // four bytes from 12. A bad header gives zeros.
    int w = ok ? Le16(h + 6) : 0, hgt = ok ? Le16(h + 8) : 0, fps = ok ? Le16(h + 10) : 0;
    uint32_t frames = ok ? static_cast<uint32_t>(Le16(h + 12) | (Le16(h + 14) << 16)) : 0;
    // These limits come before the sizes are multiplied, and a rate above 0 keeps later divisions
    // valid.
    ok = ok && w > 0 && hgt > 0 && w <= host::kClipMaxSide && hgt <= host::kClipMaxSide && fps > 0 && fps <= 120 &&
         frames > 0 && frames <= static_cast<uint32_t>(host::kClipMaxFrames);
    std::vector<uint16_t> pixels;
    // Counted in pixels of two bytes: 320 by 240 with 100 frames is 7,680,000 pixels, so the file
    // must hold 15,360,000 bytes after the header. Extra bytes at the end are ignored.
    size_t count = ok ? static_cast<size_t>(w) * hgt * frames : 0;
    if (ok) {
        // The header alone could ask for gigabytes: nothing is allocated before the file holds it.
        long start = std::ftell(f);
        ok = start >= 0 && std::fseek(f, 0, SEEK_END) == 0;
        long end = ok ? std::ftell(f) : -1;
        ok = ok && end >= start && static_cast<size_t>(end - start) >= count * 2 && std::fseek(f, start, SEEK_SET) == 0;
    }
    if (ok) {
        std::vector<uint8_t> raw(count * 2);
        ok = std::fread(raw.data(), 1, raw.size(), f) == raw.size();
        pixels.resize(count);
        for (size_t i = 0; ok && i < count; ++i) pixels[i] = static_cast<uint16_t>(Le16(&raw[2 * i]));
    }
    std::fclose(f);
    if (!ok) {
        std::fprintf(stderr, "kavrin: %s is not a clip the host can play\n", path.GetPointer());
        return E_INVALID_ARG;
    }
    m_width = w, m_height = hgt, m_fps = fps, m_frames = static_cast<int>(frames);
    m_pixels.swap(pixels);
    m_positionMs = 0;
    // No frame is drawn yet, so frame 0 of the new clip is not mistaken for the old clip's frame
    // 0.
    m_drawnFrame = -1;
    m_state = async ? PLAYER_STATE_OPENING : PLAYER_STATE_OPENED;
    return E_SUCCESS;
}

// Continues from m_positionMs, so a pause or an earlier seek is honoured; only a clip that ran to
// its end starts over.
result Player::Play() {
    if (m_state != PLAYER_STATE_OPENED && m_state != PLAYER_STATE_PAUSED && m_state != PLAYER_STATE_STOPPED &&
        m_state != PLAYER_STATE_ENDOFCLIP)
        return E_INVALID_STATE;
    if (m_state == PLAYER_STATE_ENDOFCLIP) m_positionMs = 0;
    m_state = PLAYER_STATE_PLAYING;
    m_playStartMs = host::NowMs();
    return E_SUCCESS;
}

result Player::Pause() {
    if (m_state != PLAYER_STATE_PLAYING) return E_INVALID_STATE;
    // Must come before the state changes, because GetPosition adds the elapsed time only while
    // playing.
    m_positionMs = GetPosition();
    m_state = PLAYER_STATE_PAUSED;
    return E_SUCCESS;
}

// Rewinds, but the last picture stays in the target, since Pump does not draw a stopped clip.
result Player::Stop() {
    if (m_state != PLAYER_STATE_PLAYING && m_state != PLAYER_STATE_PAUSED) return E_INVALID_STATE;
    m_positionMs = 0;
    m_state = PLAYER_STATE_STOPPED;
    return E_SUCCESS;
}

// A playing clip must be stopped or paused first. Zero frames make CurrentFrame return -1, which
// keeps DrawFrame away from the emptied pixels.
result Player::Close() {
    if (m_state == PLAYER_STATE_INITIALIZED || m_state == PLAYER_STATE_CLOSED || m_state == PLAYER_STATE_PLAYING)
        return E_INVALID_STATE;
    m_pixels.clear();
    m_frames = 0;
    m_positionMs = 0;
    m_state = PLAYER_STATE_CLOSED;
    return E_SUCCESS;
}

result Player::SeekTo(long ms) {
    if (m_state != PLAYER_STATE_PLAYING && m_state != PLAYER_STATE_PAUSED && m_state != PLAYER_STATE_OPENED &&
        m_state != PLAYER_STATE_STOPPED)
        return E_INVALID_STATE;
    // Clamped to the clip: in a 1500 ms clip, 9000 becomes 1500 and -5 becomes 0.
    m_positionMs = std::max(0L, std::min(ms, GetDuration()));
    // Restarts the clock, or the time played before the seek would be added to the new position.
    m_playStartMs = host::NowMs();
    return E_SUCCESS;
}

// In milliseconds, rounded down: 45 frames at 30 per second give 1500. A rate of 0 gives 0 instead
// of a division by zero.
long Player::GetDuration() const { return m_fps > 0 ? static_cast<long>(m_frames) * 1000 / m_fps : 0; }

long Player::GetPosition() const {
    long pos = m_positionMs;
    if (m_state == PLAYER_STATE_PLAYING) pos += static_cast<long>(host::NowMs() - m_playStartMs);
    return std::min(pos, GetDuration());
}

result Player::SetVolume(int volume) {
    if (volume < 0 || volume > 100) return E_INVALID_ARG;
    m_volume = volume;
    return E_SUCCESS;
}

result Player::SetMute(bool mute) {
    m_muted = mute;
    return E_SUCCESS;
}

// At 1500 ms of a 45-frame clip at 30 per second the sum gives 45, one past the end, so it is held
// at 44. Returns -1 with no clip loaded.
int Player::CurrentFrame() const {
    if (m_frames <= 0) return -1;
    return std::min(m_frames - 1, static_cast<int>(GetPosition() * m_fps / 1000));
}

// The address is compared so that a player drawing into another buffer keeps its target.
void Player::DetachTarget(const void* pixels) {
    if (m_target.pPixels == pixels) m_target = Osp::Graphics::BufferInfo();
}

// Scales the current frame to the whole target buffer.
void Player::DrawFrame() {
    int frame = CurrentFrame();
    // A frame already drawn is skipped, so pumping faster than the clip's rate costs no repeated
    // scaling.
    if (frame < 0 || frame == m_drawnFrame || !m_target.pPixels || m_target.width <= 0 || m_target.height <= 0) return;
    m_drawnFrame = frame;
    const uint16_t* src = &m_pixels[static_cast<size_t>(frame) * m_width * m_height];
    for (int y = 0; y < m_target.height; ++y) {
        // The pitch is in bytes and may exceed the visible width, so rows are stepped by it.
        uint8_t* row = static_cast<uint8_t*>(m_target.pPixels) + static_cast<size_t>(y) * m_target.pitch;
        // Picks the nearest source row at or above: scaling 240 rows to 480, target row 3 reads
        // source row 1. Columns work the same way.
        const uint16_t* srow = src + static_cast<size_t>(y * m_height / m_target.height) * m_width;
        for (int x = 0; x < m_target.width; ++x) {
            uint16_t p = srow[x * m_width / m_target.width];
            // Stretches 5, 6 and 5 bits to full bytes: 31 becomes 255 and 16 becomes 131. The top
            // bits of the pixel go to the first byte, and the fourth byte is opaque.
            row[4 * x] = static_cast<uint8_t>(((p >> 11) & 31) * 255 / 31);
            row[4 * x + 1] = static_cast<uint8_t>(((p >> 5) & 63) * 255 / 63);
            row[4 * x + 2] = static_cast<uint8_t>((p & 31) * 255 / 31);
            row[4 * x + 3] = 255;
        }
    }
}

// Sends at most one event per call. The state is set before the listener is called, so it may call
// Play at once, and nothing touches the player afterwards, since the listener may delete it.
void Player::Pump() {
    if (m_state == PLAYER_STATE_OPENING) {
        m_state = PLAYER_STATE_OPENED;
        DrawFrame();
        if (m_listener) m_listener->OnPlayerOpened(E_SUCCESS);
        return;
    }
    // Drawing precedes the end check, so the last frame is shown before the end is reported.
    if (m_state == PLAYER_STATE_PLAYING || m_state == PLAYER_STATE_PAUSED) DrawFrame();
    if (m_state == PLAYER_STATE_PLAYING && GetPosition() >= GetDuration()) {
        m_positionMs = GetDuration();
        m_state = PLAYER_STATE_ENDOFCLIP;
        if (m_listener) m_listener->OnPlayerEndOfClip();
    }
}

}  // namespace Media
}  // namespace Osp

namespace host {

void VideoPump() {
    // Works on a copy, because a listener may create or delete players and so change the list
    // during the loop. A player created there gets its first turn on the next call.
    std::vector<Osp::Media::Player*> players = Players();
    for (Osp::Media::Player* p : players) {
        auto& live = Players();
        if (std::find(live.begin(), live.end(), p) != live.end())
            host::PlatformAccess::Pump(*p);  // an earlier callback may delete it
    }
}

// For the owner of a buffer to call before its pixels go away, so that no player keeps drawing
// into them.
void DetachVideoTarget(const void* pixels) {
    if (!pixels) return;
    for (Osp::Media::Player* p : Players()) host::PlatformAccess::DetachTarget(*p, pixels);
}

}  // namespace host

// A replay image from outside (the replay file, a peer) read, checked and, when the check lets it
// through, applied and played to its end, in two ways chosen by the first byte: the bytes as the
// image itself (zeros past their end), or as edits (3-byte offset, length, bytes) of a sound image,
// which reaches the check's later fields. Whatever is applied must keep the ring in its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/ai/AIManager.h"
#include "game/ai/AnimationManager.h"
#include "game/ai/KineticGoal.h"
#include "game/ai/ReplayRecord.h"

namespace {

// The match machinery without content, with its two goal nets, built once.
CAnimationManager& Manager() {
    static CAIManager* ai = nullptr;
    if (!ai) {
        ai = new CAIManager();
        while (ai->InitializeAIManagerByStep(nullptr) != 0) {
        }
        const M3DXVector3 at(8668, 50, 0);
        for (int g = 0; g < 2; ++g) ai->m_pAnimationManager->m_pGoal[g] = new CKineticGoal(g, &at);
    }
    return *ai->m_pAnimationManager;
}

// A sound image: a ring of 40 recorded frames over the machinery's start.
const std::vector<uint8_t>& SoundImage() {
    static std::vector<uint8_t> bytes;
    if (!bytes.empty()) return bytes;
    CAnimationManager& anim = Manager();
    anim.StartNewReplayRecord();
    for (int i = 0; i < 40; ++i) anim.StorageReplayInfo();
    static _ReplayInHalfMatch image;
    anim.SaveReplayInfo(&image, false);
    bytes.assign(REPLAY_IMAGE_BYTES, 0);
    WriteReplayImage(image, bytes.data());
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static std::vector<uint8_t> bytes;
    if (data[0] & 1) {
        bytes = SoundImage();
        for (size_t i = 1; i + 4 <= size;) {
            size_t at = (data[i] | (data[i + 1] << 8) | (data[i + 2] << 16)) % bytes.size();
            size_t n = data[i + 3];
            i += 4;
            for (size_t k = 0; k < n && i < size; ++k, ++i)
                if (at + k < bytes.size()) bytes[at + k] = data[i];
        }
    } else {
        bytes.assign(REPLAY_IMAGE_BYTES, 0);
        std::memcpy(bytes.data(), data + 1, size - 1 < bytes.size() ? size - 1 : bytes.size());
    }
    CAnimationManager& anim = Manager();
    _ReplayInHalfMatch* image = anim.GetSavedReplayBuffer();
    ReadReplayImage(bytes.data(), image);
    const bool accepted = anim.CheckReplayImage(*image) == nullptr;
    if (anim.ApplaySavedReplay(image) != accepted) std::abort();
    if (!accepted) return 0;
    if (anim.ReplayFrameCount() < 0 || anim.ReplayFrameCount() > REPLAY_RING_FRAMES) std::abort();
    anim.StartReplay();
    int frames = 0;
    do {
        anim.RenderReplayAll();
        if (++frames > REPLAY_RING_FRAMES) std::abort();
    } while (!anim.ForwardReplayCursor());
    anim.EndReplay();
    return 0;
}

// The touch layouts of every screen: "touch_320_480.db", 402 blocks (lists 0 to 133, three pages each)
// of a little-endian 32-bit count and that many 12-byte regions {x, y, w, h, action, parameter}.
#include <cstdio>
#include <cstring>
#include "game/gamestate/GSMatchPlaying.h"
#include "game/menu_iphone/MenuFactory.h"
#include "osp/Log.h"
#include "system/ASprite.h"
#include "system/MemoryStream.h"

const char* const CMenuFactory::kTouchFile = TouchFormat::kFileName;

void CMenuFactory::InitTouch() {
    InitTouchLists();
    LoadTouch();
}

void CMenuFactory::InitTouchLists() { std::memset(m_TouchLists, 0, sizeof m_TouchLists); }

void CMenuFactory::LoadTouch() {
    // The packs first, then a loose file of the content folder.
    CMemoryStream file(kTouchFile);
    const int size = file.GetLength();
    if (size <= 0) {
        AppLogException("CMenuFactory: no %s; the menus answer keys only", kTouchFile);
        return;
    }
    ParseTouch(file.GetBuffer(), size);
}

bool CMenuFactory::ParseTouch(const unsigned char* data, int size) {
    int at = 0;
    for (int list = 0; list < TOUCH_FILE_LISTS; ++list) {
        for (int page = 0; page < TOUCH_PAGES; ++page) {
            if (size - at < 4) {
                AppLogException("CMenuFactory: %s ends before list %d page %d", kTouchFile, list, page);
                return false;
            }
            const int count =
                static_cast<int>(static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                                 static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24);
            at += 4;
            if (count <= 0) continue;
            if (count > TOUCH_REGIONS || (size - at) / 12 < count) {
                AppLogException("CMenuFactory: %s list %d page %d: %d regions %s; the lists from here stay empty",
                                kTouchFile, list, page, count,
                                count > TOUCH_REGIONS ? "are more than a list holds" : "run past the file's end");
                return false;
            }
            short* out = m_TouchLists[list][page];
            out[0] = static_cast<short>(count & 0xFFFF);
            out[1] = 0;
            for (int i = 0; i < 6 * count; ++i, at += 2)
                out[2 + i] = static_cast<short>(static_cast<uint16_t>(data[at] | data[at + 1] << 8));
        }
    }
    if (at != size) {
        AppLogException("CMenuFactory: %s has %d bytes after its last list", kTouchFile, size - at);
        return false;
    }
    return true;
}

const short* CMenuFactory::GetTouchList(int list, int page) const {
    static const short kEmpty[2] = {0, 0};
    if (list < 0 || list >= TOUCH_LISTS || page < 0 || page >= TOUCH_PAGES) return kEmpty;
    const short* l = m_TouchLists[list][page];
    if (l[0] == 0 && l[1] == 0) {
        // The match measures these on its own sprites.
        if (list == TOUCH_LIST_REPLAY) return GetReplayTouchList();
        if (list == TOUCH_LIST_LESSONS) return CGSMatchPlaying::GetLessonTouchList();
    }
    return l;
}

const short* CMenuFactory::GetReplayTouchList() const {
    // The replay bar's ten buttons side by side from x 13 at y 280, as the replay interface draws them
    // (frames 0 to 9 of the replay sprite, a gap of 8 before the camera keys and before exit); the
    // parameter is the command.
    static short s_List[2 + 6 * REPLAY_BUTTONS];
    ASprite* sprite = GetMenuSprite(SPRITE_REPLAY, 0);
    int count = 0, x = 13;
    for (int i = 0; sprite && i < REPLAY_BUTTONS && i < sprite->GetFrameCount(); ++i) {
        if (i == 3 || i == 9) x += 8;
        short* e = s_List + 2 + 6 * count++;
        int w = sprite->GetFrameWidth(i);
        e[0] = static_cast<short>(x);
        e[1] = REPLAY_BUTTONS_Y;
        e[2] = static_cast<short>(w);
        e[3] = static_cast<short>(sprite->GetFrameHeight(i));
        e[4] = 0;
        e[5] = static_cast<short>(i);
        x += w;
    }
    s_List[0] = static_cast<short>(count);
    s_List[1] = 0;
    return s_List;
}

// The match display drawn into a recording graphics object: a built match machinery, a game object
// holding it, sprites and fonts built in code whose regions tell what was drawn, and a match-playing
// state drawing with them. Each drawing becomes one line of a log ("pause 24 40,10", "t0 '01:00'
// 139,14 #FF000000", with " m1" for a mirrored one and " [x,y,w,h]" inside a clip).
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "../match/MatchFixture.h"
#include "SpriteWriter.h"
#include "game/Game.h"
#include "game/Global.h"
#include "game/gamestate/GSMatchPlaying.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/FontTables.h"
#include "system/Graphics.h"
#include "system/Image.h"

namespace kvtest {

struct Drawn {
    std::string what;  // sprite name, or "t<font>" for a glyph
    int index;         // frame (module) or glyph
    int x, y, w, transform;
    unsigned color;
    bool clipped;
    int clip[4];
};

class DisplayRecorder : public CGraphics {
public:
    std::vector<Drawn> drawn;
    std::vector<std::string> fills;
    std::map<CImage*, std::string> names;
    bool clipOn = false;
    int clip[4] = {};

    void SetClip(int x, int y, int w, int h) override {
        clipOn = true;
        clip[0] = x, clip[1] = y, clip[2] = w, clip[3] = h;
    }
    void ResetClip() override { clipOn = false; }
    void DrawRegion(CImage* image, int sx, int, int w, int, int transform, int x, int y, unsigned) override {
        Drawn d{names.count(image) ? names[image] : "?", sx / 10, x, y, w, transform, m_nColor, clipOn, {}};
        for (int i = 0; i < 4; ++i) d.clip[i] = clip[i];
        drawn.push_back(d);
        ImageDrawn();
    }
    void FillRect(int x, int y, int w, int h) override {
        char b[64];
        std::snprintf(b, sizeof b, "fill %d,%d %dx%d #%08X", x, y, w, h, m_nColor);
        fills.push_back(b);
    }
    void FillRoundRect(int x, int y, int w, int h) override {
        char b[64];
        std::snprintf(b, sizeof b, "round %d,%d %dx%d #%08X", x, y, w, h, m_nColor);
        fills.push_back(b);
    }
    unsigned int ToNativeColor(unsigned int c) override { return c; }
    unsigned int ToRGB24Color(unsigned int c) override { return c; }
    void SetPixel(int, int, unsigned int) override {}
    void DrawRegion_NoClip_NoTranslat(CImage*, int, int, int, int, int, int, int, unsigned int) override {}
    void DrawArc(int, int, int, int) override {}
    void DrawLine_NoClip_NoTranslat(int, int, int, int) override {}
    void DrawCircle(int, int, int) override {}
    void FillCircle(int, int, int) override {}
    void FillHLineT(int, int, int, int, CImage*, int, int, int, unsigned int) override {}

    // Colours start white, as after any image drawn before.
    DisplayRecorder() { m_nColor = 0xFFFFFFFFu; }
    void Clear() {
        m_nColor = 0xFFFFFFFFu;
        drawn.clear();
        fills.clear();
    }
    // The log: sprite frames one a line; the glyphs of one text merged into one line.
    std::vector<std::string> Log() const {
        std::vector<std::string> out;
        char glyphChar[256] = {};
        for (int c = 126; c >= 33; --c) glyphChar[FontTables::kCharMap[c]] = static_cast<char>(c);
        for (size_t i = 0; i < drawn.size();) {
            const Drawn& d = drawn[i];
            std::string line;
            size_t next = i + 1;
            if (d.what[0] == 't') {
                std::string text(1, glyphChar[d.index & 255]);
                int end = d.x + d.w;
                // The next glyph of the same text follows directly or after whole blanks.
                const int blank = FontTables::kBlankWidth[d.what[1] - '0'];
                auto follows = [&](const Drawn& n, int end) {
                    const int gap = n.x - end;
                    return n.what == d.what && n.y == d.y && gap >= 0 && gap % blank == 0 && gap <= 3 * blank;
                };
                while (next < drawn.size() && follows(drawn[next], end)) {
                    if (drawn[next].x > end) text += ' ';
                    text += glyphChar[drawn[next].index & 255];
                    end = drawn[next].x + drawn[next].w;
                    ++next;
                }
                line = d.what + " '" + text + "' " + std::to_string(d.x) + "," + std::to_string(d.y);
            } else {
                line = d.what + " " + std::to_string(d.index) + " " + std::to_string(d.x) + "," + std::to_string(d.y);
            }
            if (d.transform) line += " m" + std::to_string(d.transform);
            if (d.color != 0xFFFFFFFFu) {
                char b[16];
                std::snprintf(b, sizeof b, " #%08X", d.color);
                line += b;
            }
            if (d.clipped)
                line += " [" + std::to_string(d.clip[0]) + "," + std::to_string(d.clip[1]) + "," +
                        std::to_string(d.clip[2]) + "," + std::to_string(d.clip[3]) + "]";
            out.push_back(line);
            i = next;
        }
        return out;
    }
    // The lines of the log that start with prefix.
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : Log())
            if (l.compare(0, prefix.size(), prefix) == 0) out.push_back(l);
        return out;
    }
};

inline BSprite::Module DModule(int x, int w, int h) {
    BSprite::Module m;
    m.x = static_cast<int16_t>(x);
    m.y = 0;
    m.w = static_cast<uint16_t>(w);
    m.h = static_cast<uint16_t>(h);
    return m;
}

// A sprite whose frame f is module f at x = 10 f, w x h unless sizes says otherwise; animation a
// shows frame 200 + a (so an animation slot's drawing reads "200 + animation").
inline void BuildSprite(ASprite& sprite, CImage* image, int frames, int w, int h,
                        const std::map<int, std::pair<int, int>>& sizes = {}, int anims = 12) {
    BSprite s;
    for (int i = 0; i < frames + 200 + anims; ++i) {
        int fw = w, fh = h;
        auto it = sizes.find(i);
        if (it != sizes.end()) fw = it->second.first, fh = it->second.second;
        s.modules.push_back(DModule(10 * i, fw, fh));
        BSprite::FModule fm;
        fm.number = static_cast<uint16_t>(i);
        fm.x = fm.y = 0;
        fm.flags = 0;
        s.fmodules.push_back(fm);
        BSprite::Frame f;
        f.count = 1;
        f.first = static_cast<int16_t>(i);
        f.rectW = static_cast<uint8_t>(fw);
        f.rectH = static_cast<uint8_t>(fh);
        s.frames.push_back(f);
    }
    for (int a = 0; a < anims; ++a) {
        BSprite::AFrame af;
        af.frame = static_cast<uint8_t>(200 + a > 255 ? 255 : 200 + a);
        af.duration = 1;
        af.x = af.y = 0;
        af.flags = 0;
        s.aframes.push_back(af);
        BSprite::Anim an;
        an.count = 1;
        an.first = static_cast<int16_t>(a);
        s.anims.push_back(an);
    }
    std::vector<uint8_t> bytes = kvtools::WriteBSprite(s);
    ASSERT_TRUE(sprite.LoadSpriteData(bytes.data(), static_cast<unsigned>(bytes.size()), "display"));
    sprite.SetImage(image);
}

class DisplayFixture : public ::testing::Test {
protected:
    enum { GLYPH_W = 10, GLYPH_H = 10 };
    MatchMachinery m;
    CGame game;
    DisplayRecorder rec;
    CImage images[11];
    ASprite pause, replay, caption, pad, arrow, vs;
    ASprite glyphs[5];
    CFont fonts[5];
    std::unique_ptr<CGlobal> global;
    CGlobal* previousGlobal = nullptr;
    std::vector<std::string> texts;
    std::unique_ptr<CGSMatchPlaying> state;

    DisplayFixture() {
        previousGlobal = GetGlobal();
        global.reset(new CGlobal(&game));
        texts.assign(CGlobal::TEXT_TABLE_SIZE, std::string());
        SetText(1283, "-");
        SetText(1712, "og");
        SetText(1284, "replay");
        SetGlobal(global.get());
        const char* names[6] = {"pause", "replay", "caption", "pad", "arrow", "vs"};
        ASprite* sprites[6] = {&pause, &replay, &caption, &pad, &arrow, &vs};
        for (int i = 0; i < 6; ++i) {
            // Frame 6 of "pause" is the summary board (its height places the goal rows); 10 to 12 are
            // the weather icons.
            std::map<int, std::pair<int, int>> sizes;
            if (i == 0) sizes = {{6, {400, 40}}, {10, {30, 24}}, {11, {30, 24}}, {12, {30, 24}}};
            if (i == 1) sizes = {{11, {16, 11}}, {12, {12, 14}}};
            BuildSprite(*sprites[i], &images[i], 120, 20, 10, sizes);
            rec.names[&images[i]] = names[i];
        }
        for (int f = 0; f < 5; ++f) {
            BuildFontSprite(glyphs[f], &images[6 + f]);
            rec.names[&images[6 + f]] = "t" + std::to_string(f);
            fonts[f].SetSprite(&glyphs[f]);
            fonts[f].m_nFontIndex = f;
            fonts[f].SetCharSpacing(0);  // a name of n glyphs is 10 n pixels wide
            game.m_pFonts[f] = &fonts[f];
        }
        game.m_pAIManager = &m.ai;
        game.m_pGraphics = &rec;
        state.reset(new CGSMatchPlaying(&game));
        state->m_pPauseSprite = &pause;
        state->m_pReplaySprite = &replay;
        state->m_pLanguageSprite = &caption;
        state->m_pPadSprite = &pad;
        state->m_pArrowSprite = &arrow;
        state->m_pVsSprite = &vs;
        state->m_nRunState = CGameState::RS_RUNNING;
        CGSMatchPlaying::s_nSummaryFrames = CGSMatchPlaying::s_nHomeNameScroll = 0;
        CGSMatchPlaying::s_nHomeLabelScroll = CGSMatchPlaying::s_nAwayScroll = 0;
        ss().nMatchState = MATCH_STATE_PLAY;
        ss().nPeriod = 1;
    }
    ~DisplayFixture() override {
        // The state owns its four sprites; these are the fixture's.
        state->m_pLanguageSprite = state->m_pPadSprite = state->m_pArrowSprite = state->m_pVsSprite = nullptr;
        state.reset();
        game.m_pAIManager = nullptr;
        game.m_pGraphics = nullptr;
        for (CFont*& f : game.m_pFonts) f = nullptr;
        SetGlobal(previousGlobal);
        for (char*& t : global->m_pTextTable) t = nullptr;
    }

    void SetText(int id, const std::string& s) {
        texts[id] = s;
        for (int i = 0; i < CGlobal::TEXT_TABLE_SIZE; ++i) global->m_pTextTable[i] = &texts[i][0];
        global->m_nTextCount = CGlobal::TEXT_TABLE_SIZE;
    }
    // Glyph g is frame g on module g at x = 10 g, GLYPH_W wide.
    static void BuildFontSprite(ASprite& sprite, CImage* image) {
        BSprite s;
        for (int i = 0; i < 170; ++i) {
            s.modules.push_back(DModule(10 * i, GLYPH_W, GLYPH_H));
            BSprite::FModule fm;
            fm.number = static_cast<uint16_t>(i);
            fm.x = fm.y = 0;
            fm.flags = 0;
            s.fmodules.push_back(fm);
            BSprite::Frame f;
            f.count = 1;
            f.first = static_cast<int16_t>(i);
            f.rectW = GLYPH_W;
            f.rectH = GLYPH_H;
            s.frames.push_back(f);
        }
        std::vector<uint8_t> bytes = kvtools::WriteBSprite(s);
        ASSERT_TRUE(sprite.LoadSpriteData(bytes.data(), static_cast<unsigned>(bytes.size()), "font"));
        sprite.SetImage(image);
    }

    _TeamShareStatus& ss() { return m.teams()->m_ShareStatus; }
    CTeam& team(int side) { return m.teams()->m_Team[side]; }
    // Gives squad member k of side the database id and name.
    void NamePlayer(int side, int k, int id, const char* name) {
        _PlayerDataBase& r = team(side).m_PlayerDataBase[k];
        r.m_nPlayerID = static_cast<uint16_t>(id);
        std::snprintf(r.m_szName, sizeof r.m_szName, "%s", name);
    }
};

}  // namespace kvtest

/*
 * Shows five products in a small grid and hands the platform's store application a list of product
 * ids. Launch builds that list afresh each time and reports whether the start succeeded; on
 * failure GoNext starts a countdown, which Update runs down while DrawItems shows the refusal. The
 * icons live only from OnEnter to OnExit.
 */
#include "game/menu_iphone/online/IGPMenu.h"
#include <osp/App.h>
#include <osp/Base.h>
#include <memory>
#include <vector>
#include "game/menu_iphone/MenuFactory.h"
#include "system/ASprite.h"
#include "system/Font.h"
#include "system/Graphics.h"
#include "system/StringInGame.h"

namespace {
const unsigned kWhite = 0xFFFFFFFFu;
}  // namespace

const CIGPMenu::Shown CIGPMenu::kShown[SHOWN] = {
    {3, 1845, 60, 90}, {5, 1859, 250, 90}, {6, 1874, 60, 150}, {7, 1962, 250, 150}, {8, 1738, 155, 210}};
// The index is the product's item number in kShown: item 6 is kv-golf. Launch sends the whole
// table in this order, whichever product is highlighted.
const char* const CIGPMenu::kProductIds[ARGUMENTS] = {"",         "",        "",         "kv-tennis", "",
                                                      "kv-rally", "kv-golf", "kv-chess", "kv-puzzle", ""};
const char CIGPMenu::kStoreAppId[] = "kvstore0001";

CIGPMenu::~CIGPMenu() { delete m_pIcons; }

void CIGPMenu::OnEnter() {
    SetupBackground();
    m_nItemCount = SHOWN;
    m_nCurItem = 0;
    m_nNotice = 0;
    // Entering again without an exit between would otherwise leak the earlier icons.
    delete m_pIcons;
    m_pIcons = new ASprite("IGPIcon", 1, false);
}

void CIGPMenu::OnExit() {
    delete m_pIcons;
    m_pIcons = nullptr;
}

void CIGPMenu::Update() {
    if (m_nNotice > 0) --m_nNotice;
    CMenu::Update();
}

bool CIGPMenu::Launch() {
    // The list holds only references to these strings, so they must live until the launch call has
    // returned.
    std::vector<std::unique_ptr<Osp::Base::String>> ids;
    Osp::Base::Collection::ArrayList args;
    args.Construct(ARGUMENTS);
    for (const char* id : kProductIds) {
        ids.emplace_back(new Osp::Base::String(id));
        args.Add(*ids.back());
    }
    Osp::App::AppManager* apps = Osp::App::AppManager::GetInstance();
    const Osp::Base::result r =
        apps ? apps->LaunchApplication(Osp::Base::String(kStoreAppId), &args) : Osp::Base::E_FAILURE;
    // False empties the list without deleting its elements; the unique pointers own them and would
    // otherwise free them a second time.
    args.RemoveAll(false);
    return r == Osp::Base::E_SUCCESS;
}

void CIGPMenu::GoNext() {
    if (!Launch()) m_nNotice = NOTICE_FRAMES;
}

void CIGPMenu::GoBack() { m_pFactory->ChangeMenu(BACK_MENU, 0, 0); }

void CIGPMenu::DrawItems(CGraphics* g) {
    for (int i = 0; i < SHOWN; ++i) {
        const Shown& s = kShown[i];
        CMenuFactory::FillRoundRect(g, s.x, s.y, 170, 50, i == m_nCurItem ? 0xE0306090u : 0xC0000000u);
        // Icons go by position on the screen, not by item number; a sprite with fewer frames
        // leaves the later boxes without an icon.
        if (m_pIcons && i < m_pIcons->GetFrameCount()) m_pIcons->PaintFrame(g, i, s.x + 4, s.y + 3, 0, 0, 0);
        Text(g, 0, CFont::COLOR_KEEP, kWhite, s.title, s.x + 54, s.y + 25, ANCHOR_LEFT | ANCHOR_VCENTER);
    }
    if (m_nNotice > 0) {
        CMenuFactory::FillRoundRect(g, 70, 110, 340, 56, 0xF0000000u);
        Page(g, 1, CFont::COLOR_KEEP, kWhite, StringInGame::GetText(TEXT_CANNOT_OPEN), 320, 240, 126,
             ANCHOR_HCENTER | ANCHOR_TOP);
    }
}

// Menus over a competition store of their own: a fresh home folder, the sample content, the store
// checked at start-up and every menu loaded.
#pragma once
#include <memory>
#include "MenuWorld.h"
#include "SampleContent.h"
#include "game/ai/CupAndLeague/Tournament.h"
#include "host/Host.h"

namespace kvtest {

class StoreMenusTest : public SampleContent {
protected:
    void SetUp() override {
        SampleContent::SetUp();
        host::GetConfig().homeDir = FreshHome();
        m_pStore.reset(new CTournament());
        m_pStore->SaveStartUpCheck();
        w.reset(new MenuWorld());
        LoadAll(*w);
    }
    void TearDown() override {
        w.reset();
        m_pStore.reset();
        SampleContent::TearDown();
    }

    std::unique_ptr<CTournament> m_pStore;
    std::unique_ptr<MenuWorld> w;
};

}  // namespace kvtest

// The painters of the menus' pictures, named by the words of content/menus/sprites.txt (and of the
// menu frames of content/display/sprites.txt): backgrounds, bands, panels, buttons, icons, the title's
// words in every language, the loading screen's maps of the controls.
#pragma once
#include <string>
#include <vector>
#include "Picture.h"

namespace kvcontent {

struct MenuStyle {
    std::vector<std::string> texts[6];  // the texts of each language, by number
};

// True when PAINTER (before its ':') is one of the menu painters.
bool IsMenuPainter(const std::string& painter);
// Paints PAINTER (its argument after ':') on p; false with a message when the painter or its argument
// is unknown.
bool PaintMenu(const std::string& painter, Picture& p, const MenuStyle& style);

}  // namespace kvcontent

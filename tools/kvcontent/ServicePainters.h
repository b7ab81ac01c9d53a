// The painters of the community service's pictures, named by the words of content/online/sprites.txt:
// the service's backdrop, bands, buttons, fields, boxes, the loading ring, avatars, the message box,
// stars, thumbs, country flags, and buttons with a word of the service's texts in each language.
#pragma once
#include <map>
#include <string>
#include <vector>
#include "Picture.h"

namespace kvcontent {

struct ServiceStyle {
    // The service's texts by language code ("en", "de", "fr", "it", "sp"), by number.
    std::map<std::string, std::vector<std::string>> texts;
    // The flag patterns of content/online/flags.txt, by frame.
    std::map<int, std::vector<std::string>> flags;
};

// Paints PAINTER (its arguments after ':') on p; false with a message when it does not know it.
bool PaintService(const std::string& painter, Picture& p, const ServiceStyle& style);

}  // namespace kvcontent

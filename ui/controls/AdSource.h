#pragma once

#include <string>

#include "platform/Image.h"

// What the thumbnail list shows of an advertisement: its name and its picture.
struct AdTile {
    std::u16string name;
    platform::Image picture;
};

// Tells the thumbnail list whether its item 0 is an advertisement. The main window answers it.
class AdSource {
public:
    virtual ~AdSource() = default;
    // True when item 0 of the list is an advertisement; then fills tile.
    virtual bool GetAdItem(AdTile& tile) = 0;
};

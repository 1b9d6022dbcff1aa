#pragma once
// A background picture cropped to the screen as it loads: a large picture made for the biggest
// screens keeps only its centre, the visible size in whole pixels, so the texture costs no more
// than the screen. Kept whole: compressed data, a picture smaller than the screen on either axis,
// and one within 10 pixels of it on both axes. Loading fails for a file that does not decode, a
// pixel format outside the nine uncompressed ones, or pixel data shorter than its rows.
#include <string>

#include "engine/media/Image.h"

namespace kavren {

class BgImage : public engine::Image {
public:
    // Excess on both axes up to this many pixels keeps the picture whole.
    static constexpr int kCropTolerance = 10;

    BgImage() = default;

    // Loads the file, then crops it to the visible size.
    bool initWithImageFile(const std::string& path) override;
    // The centre `width` x `height` pixels of the loaded picture become the picture (rows from
    // int(dh / 2), columns from int(dw / 2)); the rules above decide whether to crop. False, the
    // picture unchanged, for a format it cannot crop or data too short for its size.
    bool cropToSize(int width, int height);
};

}  // namespace kavren

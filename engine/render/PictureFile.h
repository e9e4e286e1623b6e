#pragma once
// Writes an image as a PNG file that appears whole or not at all: the bytes
// go to a temporary file beside the target, which is then renamed over it.
// A reader never sees a half-written picture, and a symlink planted at the
// path is replaced rather than followed; anything else there (a device, a
// FIFO, a directory) is refused and left untouched. Temporary files that a
// killed write left beside the target go at the next write.
#include <string>

#include "engine/render/Image.h"

namespace engine {

// withAlpha false writes RGB (the premultiplied colour, i.e. over black).
// False on any failure, and then no temporary file is left behind.
bool writePngFile(const Image& image, const std::string& path, bool withAlpha);

// A picture the game makes: written as writePngFile does and, once it is in
// place, traced as "picture PATH WxH" (screenshots of the driver are not).
bool savePicture(const Image& image, const std::string& path, bool withAlpha);

}  // namespace engine

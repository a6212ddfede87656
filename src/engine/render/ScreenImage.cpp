/*
 * Moves RGBA pictures between the framebuffer, memory and PNG files, using GL for the read-back
 * and stb for the files. In memory the rows are tightly packed with the top one first, and both
 * the writer and the loader rely on that layout.
 */
#include "engine/render/ScreenImage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <epoxy/gl.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace fps {

ScreenImage ScreenImage::readFramebuffer(int width, int height) {
    ScreenImage img;
    img.width = width;
    img.height = height;
    img.rgba.resize(size_t(width) * size_t(height) * 4);
    // A larger alignment left by other code would pad the rows: at 8, a 3-pixel row grows from 12
    // to 16 bytes and overruns the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    img.flipRows();
    // The window's alpha channel carries nothing a viewer should see.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

void ScreenImage::flipRows() {
    const size_t stride = size_t(width) * 4;
    // Five rows swap 0 with 4 and 1 with 3, and row 2 stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(rgba.begin() + std::ptrdiff_t(size_t(top) * stride),
                         rgba.begin() + std::ptrdiff_t(size_t(top + 1) * stride),
                         rgba.begin() + std::ptrdiff_t(size_t(bottom) * stride));
}

bool ScreenImage::writePng(const std::string& path, std::string& why) const {
    if (empty()) {
        why = "nothing to write: the image is empty";
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent and needs no folder.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (ec) {
        why = "cannot create folder " + parent.string() + ": " + ec.message();
        return false;
    }
    // Cleared first so that a stale error from an earlier call is not reported as the reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        why = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

ScreenImage ScreenImage::readPng(const std::string& path, std::string& why) {
    ScreenImage img;
    int channels = 0;
    // The final 4 makes stb expand grey or RGB files to RGBA, so the byte count below holds
    // whatever the file stores.
    unsigned char* data = stbi_load(path.c_str(), &img.width, &img.height, &channels, 4);
    if (!data) {
        why = "cannot read " + path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
        img.width = img.height = 0;
        return img;
    }
    img.rgba.assign(data, data + size_t(img.width) * size_t(img.height) * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace fps

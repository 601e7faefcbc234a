#include "engine/render/PngWriter.hpp"

#include <png.h>

#include <csetjmp>
#include <fstream>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng reports a fault by jumping back to the setjmp below, so this frame
// holds nothing that needs a destructor; the rows are the image's own.
bool EncodeInto(const RgbaImage& image, png_bytep* rows, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, Append, nullptr);
    // A screenshot is written once and looked at once: the fastest level and
    // no row filters, which cost more time than the size they save here.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    if (image.empty() || image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height)) return {};
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = const_cast<png_bytep>(image.pixels.data() + rowBytes * y);
    std::vector<std::uint8_t> out;
    out.reserve(image.pixels.size() / 4);
    if (!EncodeInto(image, rows.data(), out)) return {};
    return out;
}

bool PngWriter::Write(const std::filesystem::path& file, const RgbaImage& image) {
    std::vector<std::uint8_t> bytes = Encode(image);
    if (bytes.empty()) {
        Log::Error("Screenshot: nothing to write (empty image)");
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        Log::Error("Screenshot: could not write " + file.string());
        return false;
    }
    return true;
}

}  // namespace engine

#include "engine/render/PngWriter.hpp"

#include <zlib.h>

#include <array>
#include <fstream>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    if (image.empty() || image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height)) return {};

    // Rows go through deflate one by one, each after its filter type (0 keeps
    // the bytes as they are): no copy of the whole frame is made.
    z_stream z{};
    if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return {};
    std::vector<std::uint8_t> packed;
    std::array<std::uint8_t, 1 << 14> chunk{};
    bool ok = true;
    auto pump = [&](const std::uint8_t* data, std::size_t size, int flush) {
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            ok = ok && deflate(&z, flush) != Z_STREAM_ERROR;
            packed.insert(packed.end(), chunk.begin(), chunk.end() - z.avail_out);
        } while (ok && z.avail_out == 0);
    };
    const std::uint8_t noFilter = 0;
    for (int y = 0; y < image.height; ++y) {
        pump(&noFilter, 1, Z_NO_FLUSH);
        pump(image.pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes,
             y + 1 == image.height ? Z_FINISH : Z_NO_FLUSH);
    }
    deflateEnd(&z);
    if (!ok) return {};

    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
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

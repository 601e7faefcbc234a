#include "engine/render/PngWriter.hpp"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <system_error>
#include <thread>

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

// The rows are deflated in bands, each on its own thread (one thread takes
// a tenth of a first-frame screenshot run for a full window), and the bands joined
// into one zlib stream: every band but the last ends on a byte boundary
// without closing the stream (a sync flush), and the stream's checksum is
// combined from the bands' own. Each row goes through after its filter type
// (0 keeps the bytes as they are): no copy of the whole frame is made.
constexpr int kRowsPerBand = 64;  // fewer rows than this are not worth a thread
constexpr int kMostBands = 4;

struct Band {
    std::vector<std::uint8_t> packed;
    uLong adler = adler32(0L, Z_NULL, 0);
    uLong length = 0;
    bool ok = false;
};

void DeflateRows(const RgbaImage& image, int first, int end, bool last, Band& band) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    std::array<std::uint8_t, 1 << 14> chunk{};
    bool ok = true;
    auto pump = [&](const std::uint8_t* data, std::size_t size, int flush) {
        band.adler = adler32(band.adler, data, static_cast<uInt>(size));
        band.length += static_cast<uLong>(size);
        z.next_in = const_cast<Bytef*>(data);
        z.avail_in = static_cast<uInt>(size);
        do {
            z.next_out = chunk.data();
            z.avail_out = static_cast<uInt>(chunk.size());
            ok = ok && deflate(&z, flush) != Z_STREAM_ERROR;
            band.packed.insert(band.packed.end(), chunk.begin(), chunk.end() - z.avail_out);
        } while (ok && z.avail_out == 0);
    };
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    const std::uint8_t noFilter = 0;
    for (int y = first; y < end; ++y) {
        pump(&noFilter, 1, Z_NO_FLUSH);
        pump(image.pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes,
             y + 1 < end ? Z_NO_FLUSH : (last ? Z_FINISH : Z_SYNC_FLUSH));
    }
    deflateEnd(&z);
    band.ok = ok;
}

// The zlib stream of the filtered rows: header, the bands, the checksum.
std::optional<std::vector<std::uint8_t>> DeflateImage(const RgbaImage& image) {
    const int bands = std::clamp(image.height / kRowsPerBand, 1, kMostBands);
    std::vector<Band> parts(static_cast<std::size_t>(bands));
    auto rowOf = [&](int band) { return image.height * band / bands; };
    auto deflateBand = [&](int b) {
        DeflateRows(image, rowOf(b), rowOf(b + 1), b + 1 == bands, parts[static_cast<std::size_t>(b)]);
    };
    std::vector<std::thread> helpers;
    int started = 1;
    try {
        for (; started < bands; ++started) helpers.emplace_back(deflateBand, started);
    } catch (const std::system_error&) {
        // No thread to spare: the bands left are deflated here.
    }
    for (int b = started; b < bands; ++b) deflateBand(b);
    deflateBand(0);
    for (std::thread& helper : helpers) helper.join();

    std::vector<std::uint8_t> packed{0x78, 0x01};  // deflate, 32 KB window, fastest level
    uLong adler = adler32(0L, Z_NULL, 0);
    for (const Band& part : parts) {
        if (!part.ok) return std::nullopt;
        packed.insert(packed.end(), part.packed.begin(), part.packed.end());
        adler = adler32_combine(adler, part.adler, static_cast<z_off_t>(part.length));
    }
    PutU32(packed, static_cast<std::uint32_t>(adler));
    return packed;
}

}  // namespace

std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image) {
    std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    if (image.empty() || image.pixels.size() != rowBytes * static_cast<std::size_t>(image.height)) return {};
    std::optional<std::vector<std::uint8_t>> packed = DeflateImage(image);
    if (!packed) return {};

    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", *packed);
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

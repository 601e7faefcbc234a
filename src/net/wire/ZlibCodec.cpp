/*
 * Compresses and expands whole buffers in memory with zlib. Both directions run the same loop:
 * FeedInput hands over the next piece of input, the output grows by a chunk, zlib runs, and the
 * unused tail is cut off, until zlib reports the end of the stream. The two wrapper classes
 * release zlib's state on every way out, exceptions included.
 */
#include "net/wire/ZlibCodec.hpp"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t kChunk = 64 * 1024;

std::runtime_error ZlibError(const char* what, int code, const z_stream& zs) {
    std::string text = what;
    // zlib leaves msg null for some errors; zError then gives the general text for the code.
    text += zs.msg ? zs.msg : zError(code);
    return std::runtime_error(text);
}

// zlib counts in uInt; feed long inputs in pieces it can take.
void FeedInput(z_stream& zs, ByteView data, std::size_t& fed) {
    // A new piece is given only after zlib has used up the last one. fed counts bytes handed over,
    // not bytes consumed.
    if (zs.avail_in != 0 || fed == data.size()) return;
    std::size_t n = std::min<std::size_t>(data.size() - fed, std::numeric_limits<uInt>::max());
    zs.next_in = const_cast<Bytef*>(data.data() + fed);
    zs.avail_in = static_cast<uInt>(n);
    fed += n;
}

class DeflateStream {
public:
    explicit DeflateStream(int level) {
        int rc = deflateInit(&zs_, level);
        if (rc != Z_OK) throw ZlibError("deflateInit: ", rc, zs_);
    }
    ~DeflateStream() { deflateEnd(&zs_); }
    // A copy would share zlib's internal state, and both destructors would free it.
    DeflateStream(const DeflateStream&) = delete;
    DeflateStream& operator=(const DeflateStream&) = delete;
    z_stream& get() { return zs_; }

private:
    z_stream zs_{};
};

class InflateStream {
public:
    InflateStream() {
        int rc = inflateInit(&zs_);
        if (rc != Z_OK) throw ZlibError("inflateInit: ", rc, zs_);
    }
    ~InflateStream() { inflateEnd(&zs_); }
    InflateStream(const InflateStream&) = delete;
    InflateStream& operator=(const InflateStream&) = delete;
    z_stream& get() { return zs_; }

private:
    z_stream zs_{};
};

}  // namespace

Bytes ZlibCodec::Deflate(ByteView data, int level) {
    // A compressor's state is a quarter of a megabyte; building one per call
    // costs more than compressing a request body, so each thread keeps one
    // for the default level and resets it.
    static thread_local DeflateStream reused(kDefaultLevel);
    std::optional<DeflateStream> own;
    // Any other level gets a stream of its own, which own frees on return.
    DeflateStream& stream = level == kDefaultLevel ? reused : own.emplace(level);
    z_stream& zs = stream.get();
    // Clears what the thread's previous call left behind, even if that call ended in an exception.
    deflateReset(&zs);
    Bytes out;
    std::size_t fed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        FeedInput(zs, data, fed);
        std::size_t start = out.size();
        // The first buffer is sized for the worst case of up to 1 MiB of input, so such a body
        // normally finishes in one call; longer ones grow by 64 KiB a turn.
        std::size_t room = start == 0 ? deflateBound(&zs, static_cast<uLong>(std::min<std::size_t>(data.size(), kChunk * 16)))
                                      : kChunk;
        out.resize(start + room);
        zs.next_out = out.data() + start;
        zs.avail_out = static_cast<uInt>(room);
        // Z_FINISH may be given only once the last piece is handed over, and is then repeated
        // until the stream ends.
        rc = deflate(&zs, fed == data.size() ? Z_FINISH : Z_NO_FLUSH);
        out.resize(out.size() - zs.avail_out);
        if (rc == Z_STREAM_ERROR) throw ZlibError("deflate: ", rc, zs);
    }
    return out;
}

Bytes ZlibCodec::Inflate(ByteView stream, std::size_t maxBytes) {
    InflateStream inflater;
    z_stream& zs = inflater.get();
    Bytes out;
    std::size_t fed = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        FeedInput(zs, stream, fed);
        std::size_t start = out.size();
        out.resize(start + kChunk);
        zs.next_out = out.data() + start;
        zs.avail_out = kChunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        out.resize(out.size() - zs.avail_out);
        if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
            throw ZlibError("inflate: ", rc, zs);
        }
        // Checked after each chunk, so the output passes the limit by 64 KiB at most before the
        // call fails; exactly maxBytes is still accepted.
        if (out.size() > maxBytes) throw std::runtime_error("inflate: expanded data exceeds the size limit");
        // With no input left zlib can make no more progress, and without this exit the loop would
        // never end.
        if (rc == Z_BUF_ERROR && zs.avail_in == 0 && fed == stream.size()) {
            throw std::runtime_error("inflate: truncated stream");
        }
    }
    return out;
}

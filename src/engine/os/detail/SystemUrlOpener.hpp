#pragma once
// The desktop's way of opening an address: xdg-open, started directly (no
// shell sees the address) and reaped in the background.
#include <string>

namespace engine {

class SystemUrlOpener {
public:
    // False (with a warning) when xdg-open could not be started.
    static bool Open(const std::string& url);
};

}  // namespace engine

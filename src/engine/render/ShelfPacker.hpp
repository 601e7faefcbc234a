#pragma once
// Places rectangles in a square texture in shelves: rows filled left to
// right, a new row below the tallest entry of the last one. Nothing is freed
// one by one; a full texture starts over (below the rows kept for good).
#include <algorithm>

namespace engine {

struct AtlasSlot {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool valid() const { return width > 0 && height > 0; }
};

class ShelfPacker {
public:
    explicit ShelfPacker(int side = 0) : side_(side) {}

    int side() const { return side_; }
    // False when the rectangle does not fit in what is left.
    bool Reserve(int width, int height, AtlasSlot& out) {
        if (width > side_ || height > side_) return false;
        if (cursorX_ + width > side_) {
            shelfY_ += shelfHeight_;
            shelfHeight_ = 0;
            cursorX_ = 0;
        }
        if (shelfY_ + height > side_) return false;
        out = {cursorX_, shelfY_, width, height};
        cursorX_ += width;
        shelfHeight_ = std::max(shelfHeight_, height);
        return true;
    }
    // Everything placed so far is kept for good; starting over begins below it.
    void KeepPlaced() { keptRows_ = shelfY_ + shelfHeight_; }
    void StartOver() {
        cursorX_ = 0;
        shelfY_ = keptRows_;
        shelfHeight_ = 0;
    }

private:
    int side_;
    int keptRows_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    int cursorX_ = 0;
};

}  // namespace engine

#include "world/LiveLabel.hpp"

void LiveLabel::Update() {
    if (!text || !compose) return;
    std::string label = compose();
    if (label != text->text) text->text = std::move(label);
}

#pragma once
// A list of cells copied from the template "CellTemp" inside a container,
// spaced by cellSpace; the template's size is the cell size.
#include <memory>
#include <vector>

#include "shop/BaseCell.hpp"

class CellMould {
public:
    CellMould(engine::Transform& _c, float _cs);

    float cellSpace = 0;
    std::vector<std::shared_ptr<BaseCell>> cells;
    engine::Ref<engine::Transform> cellTemp;
    engine::Ref<engine::Transform> content;
    float cellWidth = 0;
    float cellHeight = 0;
};

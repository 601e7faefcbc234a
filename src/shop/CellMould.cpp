/*
 * Finds the template and reads its size once; without a template or its RectTransform both sizes
 * stay 0.
 */
#include "shop/CellMould.hpp"

CellMould::CellMould(engine::Transform& _c, float _cs) : cellSpace(_cs), cellTemp(_c.Find("CellTemp")), content(&_c) {
    if (!cellTemp) return;
    if (auto* rect = cellTemp->gameObject().GetComponent<engine::ui::RectTransform>()) {
        cellWidth = rect->sizeDelta.x;
        cellHeight = rect->sizeDelta.y;
    }
}

/*
 * Ties a wrapper to its element and switches that element on; SetActiveSelf then passes on real
 * changes only.
 */
#include "shop/BaseCell.hpp"

BaseCell::BaseCell(engine::Transform& t)
    : rectTransform(t.gameObject().GetComponent<engine::ui::RectTransform>()), gameObject(&t.gameObject()), transform(&t) {
    t.gameObject().SetActive(true);
}

void BaseCell::SetActiveSelf(bool active) {
    if (gameObject && gameObject->activeSelf() != active) gameObject->SetActive(active);
}

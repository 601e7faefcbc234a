#pragma once
// The waiting overlay: one indicator ("cell") per wait name, shown while a
// server request runs and hidden when it has finished. A cell is built from
// the registered template named by cellTemp (engine::Prefab), under the
// parent the request names or under the overlay itself; its spinning image
// is an ImageSpiner. The overlay object carries a screen canvas drawn above
// the payment panels.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "framework/InstanceMonoBase.hpp"
#include "framework/RequestWait.hpp"

class WaittingUI : public InstanceMonoBase<WaittingUI> {
public:
    // Where the overlay's own canvas sits among the root canvases.
    static constexpr int kSortingOrder = 1000;
    static constexpr std::string_view kDefaultCellTemplate = "WaittingCell";

    class Cell {
    public:
        engine::Ref<engine::ui::RectTransform> rectTransform;
        engine::Ref<engine::GameObject> gameObject;
        engine::Ref<engine::ui::Text> text_desc;  // "Content/Text" of the cell
        std::int32_t status = 0;

        bool alive() const { return static_cast<bool>(gameObject); }
        bool visible() const { return gameObject && gameObject->activeInHierarchy(); }
        void Show(std::string_view desc);
        void Hide();
    };

    using WaitTarget = ::WaitTarget;

    // The template cells are made from: a root with a RectTransform and a
    // descendant "Content/Text" carrying the description line.
    std::string cellTemp{kDefaultCellTemplate};
    std::vector<std::shared_ptr<Cell>> cells;
    std::map<std::string, std::shared_ptr<Cell>, std::less<>> usedCells;

    void Show(std::string_view _show, engine::Ref<engine::Transform> _p, std::string_view _desc);
    void Show(engine::Ref<engine::Transform> _p, std::string_view _desc);
    void Hide(std::string_view _show);
    bool HasOpenedUI() const;

    // The request clients' rule, against the live overlay (nothing without one).
    static void ShowRequest(const WaitTarget& target);
    static void HideRequest(const WaitTarget& target);

    // The default look of a cell: a dimmed backdrop that takes the pointer (so
    // the controls underneath cannot be pressed twice), a panel with a
    // spinning ring and the description line. The scene registers it (or its
    // own) under cellTemp.
    static void BuildDefaultCell(engine::GameObject& root);

protected:
    void _Awake() override;

private:
    std::shared_ptr<Cell> CreateCell(engine::Transform& parent);
};

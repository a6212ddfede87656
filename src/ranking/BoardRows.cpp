/*
 * Places, counts and clears the rows under a scroll content. Rows are positioned by index alone,
 * so callers pass consecutive indexes to avoid gaps.
 */
#include "ranking/BoardRows.h"

#include "engine/ui/ScrollView.h"
#include "engine/ui/UiRect.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps::ranking {

void stackRow(SceneObject& content, SceneObject& row, int index) {
    auto* rect = row.getComponent<UiRect>();
    if (!rect) return;
    const float height = rect->size.y;
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->setAnchoredPosition({0.0f, -height * float(index)});
    // The height only grows here: with rows 80 high, index 2 sits at -160 and needs 240.
    if (auto* box = content.getComponent<UiRect>()) box->size.y = std::max(box->size.y, height * float(index + 1));
}

int liveRows(const SceneObject& content) {
    int n = 0;
    for (const SceneObject* c : content.children()) n += !c->destroyed();
    return n;
}

void destroyRows(SceneObject& content) {
    for (SceneObject* c : content.children())
        if (!c->destroyed()) content.world().destroy(c);
    // stackRow never lowers the height, so it is reset here for the next board.
    if (auto* box = content.getComponent<UiRect>()) box->size.y = 0.0f;
}

void scrollToTop(ScrollView* view) {
    if (view) view->setVerticalNormalizedPosition(1.0f);
}

}  // namespace fps::ranking

/*
 * Fills a scroll list once with rows cloned from a template, then scrolls to its top. A missing
 * content or template is logged and leaves the list as it was.
 */
#include "ranking/GameRankingHandlerScript.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "ranking/BoardRows.h"

namespace fps {

FPS_DEFINE_COMPONENT(GameRankingHandlerScript)

// Data keys: scrollView, scrollContent, scrollItemTemplate, count (100).
void GameRankingHandlerScript::reflect(ClassBuilder<GameRankingHandlerScript>& c) {
    using M = GameRankingHandlerScript;
    c.field("scrollView", &M::scrollView)
        .field("scrollContent", &M::scrollContent)
        .field("scrollItemTemplate", &M::scrollItemTemplate)
        .field("count", &M::count)
        .range(0, 10000);
}

void GameRankingHandlerScript::onFirstFrame() {
    if (!scrollContent || !scrollItemTemplate) {
        logError(gameObject().path() + ": GameRankingHandlerScript needs scrollContent and scrollItemTemplate");
        return;
    }
    for (int i = 0; i < count; ++i) {
        SceneObject* row = world().instantiate(scrollItemTemplate, scrollContent.get());
        // A failed clone ends the fill; rows already made stay, and the scroll is skipped.
        if (!row) return;
        row->setName("Rank_" + std::to_string(i));
        // Names and positions share the zero-based index: a count of 100 gives Rank_0 to Rank_99.
        ranking::stackRow(*scrollContent, *row, i);
    }
    ranking::scrollToTop(scrollView.get());
}

}  // namespace fps

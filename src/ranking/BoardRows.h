#pragma once
// Rows of a leaderboard's scroll content, stacked from the top at the row template's height: the
// content grows with its rows so the scroll view can reach the last one.
#include <string>

namespace fps {

class SceneObject;
class ScrollView;

namespace ranking {

/// Puts `row` at position `index` (0 at the top) and makes `content` tall enough to hold it.
void stackRow(SceneObject& content, SceneObject& row, int index);
/// Rows under `content` that are not on their way out.
int liveRows(const SceneObject& content);
/// Destroys every row under `content`.
void destroyRows(SceneObject& content);
void scrollToTop(ScrollView* view);

}  // namespace ranking
}  // namespace fps

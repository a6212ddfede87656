/*
 * Turns a reported kill into a visible feed line. The list form for scripts and the team-coloured
 * form both go through ShowKIllSlide, which takes an index from nextLine, fills the widgets at
 * that index and activates the holder last. The holder's active state is the only record of which
 * lines are taken, and one index addresses all the per-line lists, so these must be in the same
 * order.
 */
#include "teammatch/KillGuiHandler.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace fps {

FPS_DEFINE_COMPONENT(KillGuiHandler)

// Data keys: killHolder (the three line objects, each hiding itself), killBy, killPerson (labels per
// line), gunsVectorImage (the icon image per line), gunsVector (the icon pool, at least one).
void KillGuiHandler::reflect(ClassBuilder<KillGuiHandler>& c) {
    using K = KillGuiHandler;
    c.field("killHolder", &K::killHolder)
        .field("killBy", &K::killBy)
        .field("killPerson", &K::killPerson)
        .field("gunsVectorImage", &K::gunsVectorImage)
        .field("gunsVector", &K::gunsVector)
        .field("teamAColor", &K::teamAColor)
        .field("teamBColor", &K::teamBColor);
    c.op("ShowKIllSlide", &K::ShowKIllSlideFromList);
}

namespace {
// A missing entry or a null reference counts as free, so nextLine can return a line without a
// holder; ShowKIllSlide then logs an error and drops the kill.
bool lineInUse(const std::vector<Ref<SceneObject>>& lines, size_t i) {
    return i < lines.size() && lines[i] && lines[i]->activeSelf();
}
template <class T>
T* entry(const std::vector<Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}
}  // namespace

size_t KillGuiHandler::nextLine() const {
    for (size_t i = 0; i < kLines; ++i)
        if (!lineInUse(killHolder, i)) return i;
    // All three shown: the oldest place is overwritten rather than the kill lost.
    return 0;
}

void KillGuiHandler::ShowKIllSlide(const std::string& killer, const std::string& victim, int /*gunID*/) {
    const size_t line = nextLine();
    SceneObject* holder = entry(killHolder, line);
    if (!holder) {
        errors_.write(log(), LogLevel::Error,
                      describe() + ": killHolder has no line " + std::to_string(line) + " (" +
                          std::to_string(killHolder.size()) + " entries); the kill is not shown");
        return;
    }
    if (Label* l = entry(killBy, line)) l->text = killer;
    if (Label* l = entry(killPerson, line)) l->text = victim;
    if (Image* icon = entry(gunsVectorImage, line)) {
        if (gunsVector.empty())
            errors_.write(log(), LogLevel::Error, describe() + ": gunsVector is empty; the feed line keeps its icon");
        else
            icon->overrideSprite = gunsVector[size_t(random().range(0, int(gunsVector.size())))];
    }
    holder->setActive(true);
}

void KillGuiHandler::ShowKill(const std::string& killer, const std::string& victim, int killerTeam) {
    const size_t line = nextLine();
    ShowKIllSlide(killer, victim, 0);
    // Any value other than 0 counts as team B.
    const bool teamA = killerTeam == 0;
    if (Label* l = entry(killBy, line)) l->color = teamA ? teamAColor : teamBColor;
    if (Label* l = entry(killPerson, line)) l->color = teamA ? teamBColor : teamAColor;
}

void KillGuiHandler::ShowKIllSlideFromList(std::vector<std::string> args) {
    if (args.size() < 2 || args.size() > 3) {
        logError(describe() + ": ShowKIllSlide takes [killer, victim] or [killer, victim, gun id], not " +
                 std::to_string(args.size()) + " values");
        return;
    }
    // A gun id in args[2] is accepted but ignored, and the names keep the colours the line last
    // had.
    ShowKIllSlide(args[0], args[1], 0);
}

}  // namespace fps

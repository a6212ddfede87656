#include "engine/ui/WidgetErrors.h"

#include <fmt/format.h>

#include "platform/Component.h"
#include "platform/World.h"

namespace fps {

void WidgetErrors::report(const Component& widget, std::string_view field, std::string_view text) {
    // describe() is the one safe way to ask whether the component sits on an object yet: a detached
    // one (made by a class factory alone) names itself "?:Class" and has no world of its own.
    std::string where = widget.describe();
    std::string line = fmt::format("{}.{}: {}", where, field, text);
    if (where.rfind("?:", 0) != 0) widget.logError(line);
    else if (World* w = World::current()) w->log().error(line);
}

}  // namespace fps

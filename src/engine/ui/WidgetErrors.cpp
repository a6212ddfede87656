#include "engine/ui/WidgetErrors.h"

#include <fmt/format.h>

#include <cstdio>

#include "platform/Component.h"

namespace fps {

void WidgetErrors::report(const Component& widget, std::string_view field, std::string_view text) {
    std::string line = fmt::format("{}.{}: {}", widget.describe(), field, text);
    // A detached component (made by a class factory alone) has no world, so no log: say it anyway.
    if (widget.attached()) widget.logError(line);
    else fmt::print(stderr, "{}\n", line);
}

}  // namespace fps

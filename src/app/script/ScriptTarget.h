#pragma once
// The written form of a target, read without a world: `@Class[2]` or `/Root/Child`, then any chain
// of `.name`, `[i]` and `:Class`. The runner resolves it against the running game.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fps {

struct ScriptTarget {
    enum class Root { Named, Path };  ///< `@Name` (a special root or a component class) or `/Path`
    struct Step {
        enum class Kind { Member, Index, Component } kind;
        std::string name;  ///< Member and Component
        size_t index = 0;  ///< Index
    };

    Root root = Root::Named;
    std::string name;        ///< the class or root name, or the object path
    size_t nth = 0;          ///< `@Class[nth]`
    bool hasNth = false;
    std::vector<Step> steps;
    std::string text;        ///< as written, for messages

    /// Largest index a target may name.
    static constexpr size_t kMaxIndex = 1'000'000'000;

    /// False with the reason for text that is not a target.
    static bool parse(std::string_view text, ScriptTarget& out, std::string& why);
};

}  // namespace fps

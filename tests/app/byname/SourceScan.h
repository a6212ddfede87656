#pragma once
// Reads C++ sources for the calls that reach the registry by name (delayed calls, messages,
// live-instance calls, field reads and writes by name, component and class lookups by name,
// template overrides) and turns each into a NameReference. A call whose name the scan cannot read
// (not a string literal, nor a constant of one) is a problem, unless it is listed as a forwarder:
// plumbing that passes on a name which content or a script wrote and which is checked there.
#include <map>
#include <string>
#include <vector>

#include "app/byname/NameReference.h"

namespace fps::test {

struct Forwarder {
    std::string file;      ///< path as given to add()
    std::string call;      ///< the by-name function ("invoke", "getComponent", ...)
    std::string nameText;  ///< the name argument as written
    std::string why;
};

class SourceScan {
public:
    explicit SourceScan(std::vector<Forwarder> forwarders) : forwarders_(std::move(forwarders)) {}

    /// Adds one file; `file` names it in reports. Constants are gathered from every file added.
    void add(const std::string& file, const std::string& text);
    /// Reads every call of every file added.
    void run();

    const std::vector<NameReference>& references() const { return references_; }
    /// Calls the scan cannot read, and forwarders that no call matches any more.
    const std::vector<std::string>& problems() const { return problems_; }
    size_t callsSeen() const { return callsSeen_; }

private:
    struct File {
        std::string name;
        std::string code;  ///< comments and raw strings blanked, lines kept
        std::vector<size_t> lineStarts;
        std::map<std::string, std::string> constants;
    };
    void scanFile(const File& f);
    void scanCall(const File& f, const std::string& call, size_t nameAt, size_t openParen, const std::string& receiver);
    /// The literal a name argument spells, directly or through a constant; false when unreadable.
    bool readName(const File& f, const std::string& text, std::string& out) const;
    /// The registered class a receiver expression holds, when the code just before says; else "*".
    std::string receiverClass(const File& f, const std::string& receiver, size_t at) const;
    std::string enclosingClass(const File& f, size_t at) const;
    bool forwarded(const File& f, const std::string& call, const std::string& nameText);
    int lineOf(const File& f, size_t at) const;

    std::vector<Forwarder> forwarders_;
    std::vector<bool> forwarderUsed_;
    std::vector<File> files_;
    std::map<std::string, std::vector<std::string>> globalConstants_;
    std::vector<NameReference> references_;
    std::vector<std::string> problems_;
    size_t callsSeen_ = 0;
};

/// The argument a call passes, read from its text: the kind of a literal or of a cast when the
/// text spells one (`Value(2)`, `Value(float(x))`, `Value(d / 3.0f)`), else unknown.
ArgumentUse argumentOfText(const std::string& text);

}  // namespace fps::test

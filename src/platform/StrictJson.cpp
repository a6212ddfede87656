#include "platform/StrictJson.h"

#include <fmt/format.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace fps {

namespace {

using JValue = rapidjson::Value;

// Numbers arrive as text and are converted here: the reader's own full-precision conversion reads
// out of bounds on long mantissas with big exponents, and its plain one loses digits. In place, the
// reader copies neither numbers nor strings, which pays for the checks.
constexpr unsigned kParseFlags = rapidjson::kParseCommentsFlag | rapidjson::kParseValidateEncodingFlag |
                                 rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseInsituFlag;

/// The encoding check takes up to three bytes after a lead byte without looking: a text that ends
/// on one must not send it past the buffer.
constexpr size_t kEndPadding = 4;

/// Forwards the reader's events to the document, notes where values and keys are, and stops the
/// reader on input that no content file may hold. The reader calls back just after an opening
/// bracket, and inside a scalar or key, while it reads a copy of the stream: there Tell() is still
/// where the token starts.
struct StrictHandler {
    rapidjson::Document& doc;
    rapidjson::InsituStringStream& in;
    JsonOffsets& at;
    int depth = 0;
    const char* failure = nullptr;  ///< why the handler stopped the reader
    size_t failureOffset = 0;

    bool stop(const char* why, size_t offset) {
        failure = why;
        failureOffset = offset;
        return false;
    }
    bool scalar() {
        at.values.push_back(in.Tell());
        return true;
    }
    bool opening() {
        if (++depth > kJsonMaxDepth) return stop("nesting deeper than 256 levels", in.Tell() - 1);
        at.values.push_back(in.Tell() - 1);
        return true;
    }
    bool Null() { return scalar() && doc.Null(); }
    bool Bool(bool b) { return scalar() && doc.Bool(b); }
    bool Int(int i) { return scalar() && doc.Int(i); }
    bool Uint(unsigned i) { return scalar() && doc.Uint(i); }
    bool Int64(int64_t i) { return scalar() && doc.Int64(i); }
    bool Uint64(uint64_t i) { return scalar() && doc.Uint64(i); }
    bool Double(double d) { return scalar() && doc.Double(d); }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) {
        const char* end = s + n;
        if (std::find_if(s, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; }) == end) {
            if (*s == '-') {
                int64_t i = 0;
                if (auto r = std::from_chars(s, end, i); r.ec == std::errc() && r.ptr == end) return Int64(i);
            } else {
                uint64_t u = 0;
                if (auto r = std::from_chars(s, end, u); r.ec == std::errc() && r.ptr == end) return Uint64(u);
            }
            // More digits than 64 bits hold: a double, as for any reader of JSON.
        }
        double d = 0.0;
        auto r = std::from_chars(s, end, d);
        if (r.ec != std::errc() || r.ptr != end || !std::isfinite(d))
            return stop("number out of range", in.Tell());
        return Double(d);
    }
    bool String(const char* s, rapidjson::SizeType n, bool copy) { return scalar() && doc.String(s, n, copy); }
    bool StartObject() { return opening() && doc.StartObject(); }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) {
        at.keys.push_back(in.Tell());
        return doc.Key(s, n, copy);
    }
    bool EndObject(rapidjson::SizeType n) {
        --depth;
        return doc.EndObject(n);
    }
    bool StartArray() { return opening() && doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) {
        --depth;
        return doc.EndArray(n);
    }
};

bool sameName(const JValue& a, const JValue& b) {
    return a.GetStringLength() == b.GetStringLength() && std::memcmp(a.GetString(), b.GetString(), a.GetStringLength()) == 0;
}

/// Finds a key that appears twice in one object: the name nodes of its first and second uses.
struct DuplicateFinder {
    const JValue* first = nullptr;
    const JValue* second = nullptr;

    void walk(const JValue& v) {
        if (v.IsObject()) {
            check(v);
            for (auto m = v.MemberBegin(); m != v.MemberEnd() && !second; ++m) walk(m->value);
        } else if (v.IsArray()) {
            for (auto e = v.Begin(); e != v.End() && !second; ++e) walk(*e);
        }
    }

    void check(const JValue& obj) {
        const rapidjson::SizeType n = obj.MemberCount();
        if (n < 2) return;
        auto members = obj.MemberBegin();
        if (n <= 16) {
            for (rapidjson::SizeType j = 1; j < n && !second; ++j)
                for (rapidjson::SizeType i = 0; i < j; ++i)
                    if (sameName(members[i].name, members[j].name)) {
                        first = &members[i].name;
                        second = &members[j].name;
                        break;
                    }
            return;
        }
        // Sorted, so that a huge object costs n log n, not n squared. A stable sort keeps each
        // group in file order: its first entry is the first use, the next one the second.
        std::vector<std::pair<std::string_view, rapidjson::SizeType>> sorted;
        sorted.reserve(n);
        for (rapidjson::SizeType i = 0; i < n; ++i)
            sorted.emplace_back(std::string_view(members[i].name.GetString(), members[i].name.GetStringLength()), i);
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        rapidjson::SizeType best = n;
        for (size_t k = 1; k < sorted.size(); ++k)
            if (sorted[k].first == sorted[k - 1].first && sorted[k].second < best) {
                best = sorted[k].second;
                size_t g = k - 1;
                while (g > 0 && sorted[g - 1].first == sorted[k].first) --g;
                first = &members[sorted[g].second].name;
            }
        if (best < n) second = &members[best].name;
    }
};

/// Where a key ends in the text: the n-th key met in parse order ends at the n-th key offset.
bool keyOffset(const JValue& v, const JValue* name, const JsonOffsets& at, size_t& keys, size_t& out) {
    if (v.IsObject()) {
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            if (&m->name == name) {
                out = keys < at.keys.size() ? at.keys[keys] : 0;
                return true;
            }
            ++keys;
            if (keyOffset(m->value, name, at, keys, out)) return true;
        }
    } else if (v.IsArray()) {
        for (auto e = v.Begin(); e != v.End(); ++e)
            if (keyOffset(*e, name, at, keys, out)) return true;
    }
    return false;
}

}  // namespace

int lineAtOffset(const std::vector<size_t>& newlines, size_t offset) {
    return 1 + int(std::lower_bound(newlines.begin(), newlines.end(), offset) - newlines.begin());
}

bool parseStrictJson(std::string& text, rapidjson::Document& doc, JsonOffsets& offsets, size_t& errorOffset,
                     std::string& message) {
    // Before the parse: decoding "\n" in place puts newlines where the file has none.
    for (size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) offsets.newlines.push_back(i);
    // The reader treats a NUL byte as the end of the text; say so rather than read half a file.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        errorOffset = nul;
        message = "a NUL byte in the text";
        return false;
    }
    text.append(kEndPadding, '\0');
    rapidjson::InsituStringStream in(text.data());
    rapidjson::Reader reader;
    StrictHandler handler{doc, in, offsets};
    auto generate = [&](rapidjson::Document&) { return !reader.Parse<kParseFlags>(in, handler).IsError(); };
    doc.Populate(generate);
    if (reader.HasParseError()) {
        if (handler.failure) {
            errorOffset = handler.failureOffset;
            message = handler.failure;
        } else {
            errorOffset = reader.GetErrorOffset();
            message = rapidjson::GetParseError_En(reader.GetParseErrorCode());
        }
        return false;
    }
    DuplicateFinder dup;
    dup.walk(doc);
    if (dup.second) {
        size_t keys = 0, firstAt = 0;
        keyOffset(doc, dup.first, offsets, keys, firstAt);
        keys = 0;
        keyOffset(doc, dup.second, offsets, keys, errorOffset);
        message = fmt::format("duplicate key '{}' (first on line {})",
                              std::string_view(dup.second->GetString(), dup.second->GetStringLength()),
                              lineAtOffset(offsets.newlines, firstAt));
        return false;
    }
    return true;
}

}  // namespace fps

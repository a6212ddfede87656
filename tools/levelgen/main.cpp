// levelgen: writes the mission scenes and the soldier templates from content/levels/.
//
//     levelgen [--content DIR] [--check] [--verbose]
//
// Without --check it writes every generated file; with --check it writes nothing and exits 1 if a
// committed file differs from what the descriptions give (the test that keeps them in step).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "Generator.h"
#include "Json.h"
#include "OutputTargets.h"

namespace {

int usage() {
    std::cerr << "usage: levelgen [--content DIR] [--check] [--verbose]\n";
    return 2;
}

/// The first line where two texts differ (1-based), for the message.
int firstDifference(const std::string& a, const std::string& b) {
    int line = 1;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) return line;
        line += a[i] == '\n';
    }
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content = FPS_CONTENT_DIR;
    bool check = false, verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--check") check = true;
        else if (a == "--verbose") verbose = true;
        else return usage();
    }
    fps::levelgen::Output out;
    std::map<std::string, std::filesystem::path> targets;
    try {
        out = fps::levelgen::generate(content);
        targets = fps::levelgen::resolveTargets(content, out);
    } catch (const fps::levelgen::GenError& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    if (verbose)
        for (const std::string& n : out.notes) std::cout << n << "\n";
    std::error_code ec;
    int stale = 0;
    for (const auto& [rel, text] : out.files) {
        const std::filesystem::path& path = targets[rel];
        if (check) {
            std::ifstream in(path, std::ios::binary);
            std::stringstream ss;
            if (in) ss << in.rdbuf();
            if (!in || ss.str() != text) {
                std::cerr << "levelgen: " << path.string() << " is not what content/levels gives"
                          << (in ? " (first difference at line " + std::to_string(firstDifference(ss.str(), text)) + ")" : " (missing)")
                          << "; run levelgen and commit the result\n";
                ++stale;
            }
            continue;
        }
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream file(path, std::ios::binary);
        file << text;
        file.close();
        if (ec || !file) {
            std::cerr << "levelgen: " << path.string() << ": cannot be written\n";
            return 1;
        }
        std::cout << "wrote " << rel << " (" << text.size() << " bytes)\n";
    }
    if (check && stale == 0) std::cout << "levelgen: " << out.files.size() << " generated files are current\n";
    return stale ? 1 : 0;
}

/*
 * Finds the content folders by testing candidate sets of roots for marker files and taking the
 * first set that has them all. An explicit list replaces the search entirely; otherwise the
 * candidates are built from the program's own folder, and the folders tried are gathered for the
 * error message.
 */
#include "platform/asset_lookup.h"

#include <sys/stat.h>

#include <algorithm>

#include <SDL.h>

// Relative to the program's folder; the build system fills these in for its own layout.
#ifndef QUANDRIX_DATA_FROM_BIN
#define QUANDRIX_DATA_FROM_BIN "../share/quandrix"
#endif
#ifndef QUANDRIX_SOURCE_ASSETS_FROM_BIN
#define QUANDRIX_SOURCE_ASSETS_FROM_BIN "../../assets"
#endif
// The source tree's committed content, for a build tree moved away from its source.
#ifndef QUANDRIX_SOURCE_ASSETS
#define QUANDRIX_SOURCE_ASSETS ""
#endif

namespace platform {

namespace {
const char* const kMarkers[] = {"ui/mundiales.pngs.sqlite", "fonts/JungleFever.ttf"};

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The folder of the running program, with a trailing slash ("" when it cannot be told).
std::string programFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

std::string joined(const std::vector<std::string>& folders) {
    std::string out;
    for (const std::string& f : folders) out += (out.empty() ? "" : ", ") + f;
    return out;
}
}  // namespace

// An empty entry has its colon right at start and is skipped: ":a::b" gives "a" and "b". After the
// last entry start becomes size + 1, which ends the loop.
std::vector<std::string> splitFolderList(const std::string& list) {
    std::vector<std::string> out;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t colon = std::min(list.find(':', start), list.size());
        if (colon > start) out.push_back(list.substr(start, colon - start));
        start = colon + 1;
    }
    return out;
}

// Each marker may sit in a different root, so built and committed content can be split between two
// folders. An empty list of roots gives false.
bool holdsGameAssets(const std::vector<std::string>& roots) {
    for (const char* marker : kMarkers) {
        const bool found = std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
            return isFile(root + (root.empty() || root.back() == '/' ? "" : "/") + marker);
        });
        if (!found) return false;
    }
    return true;
}

// With given set there is no fallback, and roots is overwritten even on failure; in the search,
// roots changes only on success.
bool findAssetRoots(const std::string& given, std::vector<std::string>& roots, std::string& error) {
    if (!given.empty()) {
        roots = splitFolderList(given);
        if (holdsGameAssets(roots)) return true;
        error = "the game's content is not in --assets " + given;
        return false;
    }
    const std::string bin = programFolder();
    std::vector<std::vector<std::string>> candidates;
    if (!bin.empty()) {
        // Plain concatenation works because SDL's base path ends with a separator.
        candidates.push_back({bin + QUANDRIX_DATA_FROM_BIN});
        candidates.push_back({bin + "assets", bin + QUANDRIX_SOURCE_ASSETS_FROM_BIN});
    }
    const std::string source = QUANDRIX_SOURCE_ASSETS;
    if (!bin.empty() && !source.empty()) candidates.push_back({bin + "assets", source});
    std::vector<std::string> looked;
    for (const std::vector<std::string>& c : candidates) {
        if (holdsGameAssets(c)) {
            roots = c;
            return true;
        }
        // Candidates can share a folder, such as the one beside the program, so each is listed
        // once in the message.
        for (const std::string& folder : c)
            if (std::find(looked.begin(), looked.end(), folder) == looked.end()) looked.push_back(folder);
    }
    error = "the game's content was not found (looked in " + (looked.empty() ? std::string("nothing: the program's folder is unknown") : joined(looked)) +
            "); reinstall the game or name its folder with --assets DIR";
    return false;
}

}  // namespace platform

// Where the game's content folders are: installed beside the program, in the build tree the
// program was built in, or where --assets says.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// The content folders to use. `given` is --assets (colon-separated, searched in order); when it
/// is empty, the folders are looked for relative to the program's own file: first the installed
/// layout (<prefix>/bin/quandrix -> <prefix>/share/quandrix), then the build tree's (its built
/// assets beside the program, the committed ones in the source tree). False, with one line for
/// the user in `error`, when no candidate holds the game's content.
bool findAssetRoots(const std::string& given, std::vector<std::string>& roots, std::string& error);

/// True when the folders together hold the files that every content set has (the level
/// database, built, and the language font, committed): the sign that they are the game's.
bool holdsGameAssets(const std::vector<std::string>& roots);

/// Splits a colon-separated list of folders, dropping empty entries.
std::vector<std::string> splitFolderList(const std::string& list);

}  // namespace platform

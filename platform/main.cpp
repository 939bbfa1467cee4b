// quandrix: the game in a desktop window, or headless with --headless.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/asset_lookup.h"
#include "platform/demo.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/kill_points.h"
#include "platform/options.h"
#include "platform/start_hook.h"

// Exit codes: 2 for a bad command line, 1 when the content folders are not found, 0 after the help
// or version text; otherwise the chosen runtime's own result is passed on.
int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    if (!platform::parseOptions(argc, argv, options, error)) {
        std::cerr << "quandrix: " << error << "\n" << platform::usageText();
        return 2;
    }
    // Comes before either runtime starts, so the kill points are already in place when a runtime
    // makes its first write.
    platform::installKillPointsFromEnvironment();
    if (options.help) {
        std::cout << platform::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << platform::versionText();
        return 0;
    }
    if (options.verbose) engine::log::setVerbose(true);
    // Without its content the game would open on placeholder pictures and no text: stop here.
    std::vector<std::string> roots;
    if (!platform::findAssetRoots(options.assets, roots, error)) {
        std::cerr << "quandrix: " << error << "\n";
        return 1;
    }
    options.assets.clear();
    // Joins the folders found back into one colon-separated string, because applyCommonOptions
    // splits options.assets again. Roots "a" and "b" give "a:b"; the empty test keeps a colon off
    // the front.
    for (const std::string& root : roots) options.assets += (options.assets.empty() ? "" : ":") + root;
    engine::log::debug("content folders: %s", options.assets.c_str());
    const platform::AppFactory factory =
        options.demo ? platform::AppFactory(platform::createDemoApplication) : platform::AppFactory(platform::createGameApplication);
    return options.headless ? platform::runHeadless(options, factory) : platform::runDesktop(options, factory);
}

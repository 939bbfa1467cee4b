// quandrix: the game in a desktop window, or headless with --headless.
#include <cstdio>
#include <iostream>

#include "engine/log.h"
#include "platform/demo.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/kill_points.h"
#include "platform/options.h"
#include "platform/start_hook.h"

int main(int argc, char** argv) {
    platform::Options options;
    std::string error;
    if (!platform::parseOptions(argc, argv, options, error)) {
        std::cerr << "quandrix: " << error << "\n" << platform::usageText();
        return 2;
    }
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
    const platform::AppFactory factory =
        options.demo ? platform::AppFactory(platform::createDemoApplication) : platform::AppFactory(platform::createGameApplication);
    return options.headless ? platform::runHeadless(options, factory) : platform::runDesktop(options, factory);
}

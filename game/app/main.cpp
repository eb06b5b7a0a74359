/*
 * Turns the command line into options and the process exit code: 2 for unusable options, 0 for
 * help, otherwise runApp's result.
 */
#include <iostream>

#include "game/app/App.h"
#include "game/app/LaunchOptions.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = douse::parseLaunchOptions(argc, argv, error);
    if (!options) {
        std::cerr << "douse: " << error << "\n" << douse::launchUsage();
        return 2;
    }
    if (options->help) {
        std::cout << douse::launchUsage();
        return 0;
    }
    return douse::runApp(*options);
}

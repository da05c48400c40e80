/*
 * Parses the arguments, then either prints something and exits or hands the request to the game
 * launcher, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CommandLineHelp.h"
#include "game/scenes/GameLauncher.h"

int main(int argc, char** argv) {
    // Skips the program's own name.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto line = ParseCommandLine(args, error);
    if (!line) {
        std::cerr << "drift: " << error << "\n";
        // Errors go to stderr with code 2, keeping stdout for the reports.
        return 2;
    }
    switch (line->action) {
        case CommandLine::Action::Help:
            std::cout << CommandLineHelp::Usage();
            return 0;
        case CommandLine::Action::PrintSave:
            return Scenes::GameLauncher::PrintSave(line->request.dataDir);
        case CommandLine::Action::PrintEvents:
            return Scenes::GameLauncher::PrintEvents(line->request.dataDir);
        case CommandLine::Action::Play:
            break;
    }
    return Scenes::GameLauncher::Play(line->request);
}

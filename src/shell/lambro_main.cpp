// Entry point of the program in a real window.
#include "shell/startup.h"

#include <csignal>

int main(int argc, char** argv) {
    // A file-size limit makes a write fail (and the program report it) instead of ending
    // the program.
    std::signal(SIGXFSZ, SIG_IGN);
    return lambro::RunLambro(argc, argv);
}

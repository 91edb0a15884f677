// Entry point of the program in a real window.
#include "shell/startup.h"

int main(int argc, char** argv) { return lambro::RunLambro(argc, argv); }

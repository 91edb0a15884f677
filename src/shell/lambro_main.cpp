// Entry point of the program in a real window.
#include <cstdio>

int main() {
    std::puts("LAMBRO: the window is being built");
    return 0;
}

// The yardstick of start-up cost: a C++ program that prints one line and
// ends, built and linked as every C++ program is by default.

#include <cstdio>

int main() {
    std::puts("usage: bare_program");
    return 0;
}

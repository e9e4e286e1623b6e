#include <cstdio>

int main() {
    std::puts("game: not ready");
    return 0;
}

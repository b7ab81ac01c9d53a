#include "system/MathKV.h"
#include <cstdlib>

int MathKV::Random(int a, int b) {
    if (b < a) {
        int t = a;
        a = b;
        b = t;
    }
    return a + std::rand() % (b - a + 1);
}

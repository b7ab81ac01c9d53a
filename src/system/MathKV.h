// Random numbers over inclusive ranges from the standard library's generator, and small integer helpers.
#pragma once

class MathKV {
public:
    static int Random(int a, int b);
};

// FX_Atan2Idx without a single-precision atan2 at every call. That computation takes atanf of the
// quotient q = |y / x| in single precision and places it in the quadrant of (x, y), so its 16-bit
// angle is a step function of q on either side of the y axis. This table holds the least quotient of
// every step of either side, found once from atanf itself; an angle is then a guess and a look at the
// few steps around it. tests/m3d checks it against the float computation for every quotient.
#pragma once

class CM3DXAtanSteps {
public:
    enum {
        SIDES = 2,    // 0: x > 0, 1: x < 0
        TOP = 16385,  // the most steps a side climbs (side 1 reaches one past the quarter turn)
        WINDOW = 3,   // steps looked at above the guess's lower neighbour
    };
    // Found at the first call (a few milliseconds).
    static const CM3DXAtanSteps& Get() {
        static const CM3DXAtanSteps steps;
        return steps;
    }

    // The steps climbed at quotient q >= 0: on side 0 the angle itself, on side 1 the half turn less
    // the angle, both as the float computation gives them (ClimbByFloat). The answer is q's alone;
    // t, the smaller of |y| and |x| over the larger (1 / q when q > 1, which steep tells), only guesses
    // where to look, and a caller that has both lengths divides for it beside q.
    int Climb(int side, float q, float t, bool steep) const {
        const float* least = m_Least[side];
        // The guess: atan t within 1e-5 (Abramowitz and Stegun 4.4.49) in steps, a tenth of a step
        // off; side 0 is then one step either way, side 1 (a truncation taken from a half turn) one
        // or two above. Estrin's order keeps the polynomial's chain short.
        const float t2 = t * t, t4 = t2 * t2;
        const float a = t * ((0.9998660f - 0.3302995f * t2) + t4 * ((0.1801410f - 0.0851330f * t2) + t4 * 0.0208351f));
        const float steps = a * 10430.378f;
        const int g = static_cast<int>(steep ? 16384 - steps : steps);
        const int low = g < 1 ? 0 : g > TOP ? TOP : g - 1;
        static_assert(WINDOW == 3, "the look below counts three steps");
        if (least[low] <= q && least[low + WINDOW + 1] > q)
            return low + (least[low + 1] <= q) + (least[low + 2] <= q) + (least[low + 3] <= q);
        // A guess off by more than the window: walk.
        int k = low;
        while (k < TOP && least[k + 1] <= q) ++k;
        while (k > 0 && least[k] > q) --k;
        return k;
    }
    int Climb(int side, float q) const { return q <= 1 ? Climb(side, q, q, false) : Climb(side, q, 1 / q, true); }
    // The same by atanf, as atan2f computes it: for x < 0 the half turn less (atanf(q) - pi_lo).
    static int ClimbByFloat(int side, float q);

private:
    CM3DXAtanSteps();
    void Find(int side);

    // m_Least[side][k]: the least quotient at which side climbs k steps (infinity where it never
    // does); entry 0 is 0 and the entries past TOP pad the window's look.
    float m_Least[SIDES][TOP + WINDOW + 2];
};

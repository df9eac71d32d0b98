// Modular ratio, effective slab, section properties (steel alone and
// composite) and the flexural stresses of one pass.
#include <cmath>

#include "splice_calc.h"

namespace splice {

bool modular_ratio(const Build& build, double fc, double& n) {
    bool found = false;
    for (std::size_t i = 0; i < build.band_count; ++i) {
        if (fc >= build.bands[i].lowest) {
            n = build.bands[i].ratio;
            found = true;
        }
    }
    return found;
}

Slab effective_slab(const Build& build, const Input& in) {
    Slab s;
    s.t_e = in.t_slab - build.wearing_surface;
    s.b_e = console::min_double(console::min_double(12 * s.t_e, in.S), in.L / 4);
    if (std::fabs(in.t_slab) <= 0.0001) {
        s.b_e = 0.0;
    }
    return s;
}

Section section_properties(const Build& build, const Input& in, double W_top, double T_top,
                           double W_bot, double T_bot, double D) {
    // The core is the web of a girder or the whole rolled beam.
    double A_c = in.A_beam;
    double I_c = in.I_beam;
    if (in.section_type == 0) {
        A_c = in.t_w * D;
        I_c = in.t_w * D * D * D / 12;
    }
    Section s;
    s.A_top = T_top * W_top;
    s.A_bot = T_bot * W_bot;
    s.A = s.A_top + s.A_bot + A_c;
    // Plate centroids from the mid-depth of the core.
    const double y_t = (D + T_top) / 2;
    const double y_b = (D + T_bot) / 2;
    s.ybar = (s.A_top * y_t - s.A_bot * y_b) / s.A;  // centroid above mid-depth
    s.I = (s.A_top * T_top * T_top + s.A_bot * T_bot * T_bot) / 12 + s.A_top * y_t * y_t +
          s.A_bot * y_b * y_b - s.A * s.ybar * s.ybar + I_c;
    s.St = s.I / (D / 2 + T_top - s.ybar);
    s.Sb = s.I / (D / 2 + T_bot + s.ybar);
    const double t_e = in.t_slab - build.wearing_surface;
    s.d_slab = t_e / 2 + in.t_bol + T_top + D / 2 - s.ybar;
    return s;
}

Composite composite_properties(const Input& in, const Section& s, const Slab& slab, double n,
                               double k) {
    Composite c;
    const double A_s = slab.b_e / (k * n) * slab.t_e;  // transformed slab
    const double I_s = A_s * slab.t_e * slab.t_e / 12;
    c.c = s.d_slab * A_s / (s.A + A_s);
    c.I = s.I + I_s + s.d_slab * c.c * s.A;
    c.St = c.I / (in.D / 2 - s.ybar - c.c + in.T_tf);
    c.Sb = c.I / (in.D / 2 + s.ybar + c.c + in.T_bf);
    c.Sc = c.I / (in.D / 2 + in.T_tf - s.ybar - c.c + in.t_bol + slab.t_e);
    c.y = in.D / 2 + in.T_tf - s.ybar - c.c;
    return c;
}

PassStresses stress_pass(const Build& build, const Input& in, const Section& s, const Composite& n1,
                         const Composite& n3, double M3) {
    const double k = build.moment_factor;
    PassStresses f;
    f.f1t = in.M1 * k / s.St;
    f.f1b = -(in.M1 * k) / s.Sb;
    if (in.composite == 1) {
        // Dead load on the composite section acts on the 3n section, unless
        // there is none; live load on the n section while the composite
        // moments compress the slab.
        if (in.M2 > 0.0001) {
            f.f2t = in.M2 * k / n3.St;
            f.f2b = -(in.M2 * k) / n3.Sb;
        } else {
            f.f2t = in.M2 * k / s.St;
            f.f2b = -(in.M2 * k) / s.Sb;
        }
        if (in.M2 + M3 > 0) {
            f.f3t = M3 * k / n1.St;
            f.f3b = -(M3 * k) / n1.Sb;
        } else {
            f.f3t = M3 * k / s.St;
            f.f3b = -(M3 * k) / s.Sb;
        }
    } else {
        f.f2t = 0.0;
        f.f2b = 0.0;
        f.f3t = M3 * k / s.St;
        f.f3b = -(M3 * k) / s.Sb;
    }
    if (build.zero_small_f1b && std::fabs(f.f1b) < 0.01) {
        f.f1b = 0.0;
    }
    return f;
}

}  // namespace splice

// The web splice check and the design of a flange splice: bolt count, shear
// per bolt and the stresses on the net sections.
#include <cmath>

#include "splice_calc.h"

namespace splice {
namespace {

constexpr double kTwoPi = 6.283185307;

// Shear resistance of one bolt of diameter d in two shear planes.
double bolt_resistance(const Build& build, const Input& in, double d) {
    const double stress = build.prompts.bolt_stress ? in.Fvb : build.bolt_shear_stress;
    return kTwoPi * d * d / 4 * stress / build.force_divisor;
}

// Net width of a plate of gross width W with holes of total width h: holes up
// to 15 % of the gross width are not deducted, beyond that only the excess.
double net_width(double W, double h) {
    const double r = h / W;
    if (r >= 0.15) {
        return W - (r - 0.15) * W;
    }
    return W;
}

}  // namespace

WebResult web_splice(const Build& build, const Input& in) {
    const WebSplice& w = in.web;
    const double n_v = w.n_v;
    const double n_h = w.n_h;
    const double A_w = in.t_w * in.D;
    const double V_w = in.Fv * A_w / build.force_divisor;  // shear capacity of the web
    const double V_d = console::max_double(0.75 * V_w, (w.V + V_w) / 2);
    const double M_e = ((n_v - 1) * w.s_v + w.s_i) * V_d;  // about the bolt group of one side
    // Sum of the squared distances of the bolts of one side from their centroid.
    const double I_p = n_v * n_h * (n_h * n_h - 1) * w.s_h * w.s_h / 12 +
                       n_h * n_v * (n_v * n_v - 1) * w.s_v * w.s_v / 12;
    double R_y = V_d / (n_v * n_h);
    double R_x = 0.0;
    // Only deep plate girders take the eccentric moment, at the corner bolt.
    if (in.section_type == 0 && in.D > build.deep_web) {
        const double x_m = (n_v - 1) * w.s_v / 2;
        const double y_m = (n_h - 1) * w.s_h / 2;
        const double r = std::sqrt(x_m * x_m + y_m * y_m);
        const double R_m = M_e * r / I_p;
        R_y = R_y + R_m * x_m / r;
        R_x = R_m * y_m / r;
    }
    WebResult result;
    result.R_max = std::sqrt(R_y * R_y + R_x * R_x);
    result.R_w = bolt_resistance(build, in, w.d_w);
    return result;
}

double flange_bolt_resistance(const Build& build, const Input& in, const FlangeSplice& f) {
    double R_v = bolt_resistance(build, in, f.d_f);
    // Without one of the plates the bolts are in single shear.
    if (std::fabs(f.W_o * f.t_o) < 0.0001 || std::fabs(f.W_i * f.t_i) < 0.0001) {
        R_v = R_v / 2;
    }
    return R_v;
}

FlangeBolts design_flange_bolts(const Build& build, double Fs, double f, double A, double R_v) {
    // The allowable stress takes the sign of the flange stress.
    const double F = f < 0 ? -Fs : Fs;
    const double F_a = (F + f) / 2;
    const double F_75 = 0.75 * F;
    const double F_d = std::fabs(F_a) > std::fabs(F_75) ? F_a : F_75;
    FlangeBolts b;
    b.P = F_d * A / build.force_divisor;
    // The smallest even number above |P| / R_v. The halving and the +1 are
    // done in double and truncated there; only the doubled count is made an
    // int, held within int's range (not-a-number gives 0), so a zero, tiny or
    // negative resistance gives a defined count.
    const double half = std::trunc(std::fabs(b.P) / R_v / 2 + 1);
    b.n = console::truncate_to_int(2 * half);
    b.v = std::fabs(b.P) / b.n;
    return b;
}

void splice_net_stresses(const Build& build, double f, double W_fl, double A_fl,
                         const FlangeSplice& s, double p, double g, NetStresses& out) {
    const double n_L = s.n_L;
    const double hole = s.d_f + build.hole_clearance;
    // Allowance for staggered holes; only its upper limit is applied.
    double t = 0.0;
    if (s.pattern == 1) {
        t = (n_L - 2) * p * p / (4 * g);
        double cap = s.n_L <= 6 ? build.stagger_cap_few : build.stagger_cap_many;
        if (build.stagger_cap_in_holes) {
            cap = hole * cap;
        }
        t = console::min_double(t, cap);
    }
    const double W_d = n_L * hole - t;  // width of the holes across the section
    out.flange = f * W_fl / net_width(W_fl, W_d);
    // The flange force is shared by the plates in proportion to their gross
    // areas; each share acts on its own net area.
    const double outside = s.W_o * s.t_o;
    const double inside = 2 * s.W_i * s.t_i;
    if (std::fabs(s.W_o) > 0.0001) {
        out.outside = f * A_fl * outside / (outside + inside) / (net_width(s.W_o, W_d) * s.t_o);
    }
    if (std::fabs(s.W_i) > 0.0001) {
        // Each inside plate lies on one side of the web and takes half the holes.
        const double W_d_half = W_d / 2;
        out.inside =
            f * A_fl * inside / (outside + inside) / (2 * net_width(s.W_i, W_d_half) * s.t_i);
    }
}

}  // namespace splice

#include "bearstiff.h"

#include <cmath>
#include <string>

namespace bearstiff {
namespace {

using console::report::print;

constexpr int kDesign = 1;
constexpr int kAnalysis = 2;
constexpr int kRolledBeam = 1;
constexpr int kPlateGirder = 2;

// The strip of web that acts with the plates is 18 web thicknesses long.
constexpr double kWebStrip = 18.0;
// The allowable bearing stress on the flange is 0.8 Fy.
constexpr double kBearingShare = 0.8;
// A rolled beam needs no stiffeners while the unit shear stays within 75
// percent of the allowable shear (equality included).
constexpr double kShearShare = 0.75;
// Factor of safety of the column formula.
constexpr double kSafetyFactor = 2.12;
// The English design gives up after this many thickness steps above the first
// thickness (125 in. of plate); no real section comes near it.
constexpr int kMaxThicknessSteps = 1000;

// Inputs as typed; a number that does not convert leaves its value as it was.
struct Inputs {
    int mode;       // 1 design, 2 analysis
    int structure;  // 1 rolled beam, 2 plate girder
    double t_w;     // web thickness
    double D;       // web depth, also the column length
    double b_f;     // flange width
    double F_y;     // minimum yield stress
    double P;       // bearing load
    double t;       // stiffener thickness (analysis)
    double b;       // width of one stiffener plate (analysis)
    double F_v;     // allowable shear stress of the beam
};

struct Column {
    double I;    // moment of inertia of the plates and the web strip
    double r;    // radius of gyration
    double F_a;  // allowable compression stress
    double f_a;  // actual compression stress
    double f_b;  // actual bearing stress
};

struct Sizing {
    double v = 0;                         // unit shear in the web (rolled beams)
    bool stiffener_not_required = false;  // rolled beam within 75 percent of F_v
    double F_b = 0;                       // allowable bearing stress
    double t = 0;                         // stiffener thickness, typed or designed
    double b_n = 0;                       // counted width of one plate
    double t_req = 0;                     // analysis: minimum thickness for the typed width
    int check_code = 0;                   // analysis: 0 ok, 1 thin, 2 narrow beam, 3 narrow girder
    Column column = {};
};

Inputs g_in = {};

void read_int(const char* prompt, int& value) {
    console::print_text(prompt);
    console::scan_int(value);
    console::discard_pending();
}

void read_double(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
    console::discard_pending();
}

void validate_input() {
    if (g_in.mode != kDesign && g_in.mode != kAnalysis) {
        console::error_exit("Design or analysis choice is not valid(1 or 2 only).");
    }
    if (g_in.structure != kRolledBeam && g_in.structure != kPlateGirder) {
        console::error_exit("Structure type choice is not valid(1 or 2 only).");
    }
}

void read_input(const Build& u) {
    for (;;) {
        // Input typed ahead of the description prompt is dropped, not taken
        // as the description.
        console::discard_pending();
        console::read_description_line();
        read_int("Enter 1 for design, 2 for analysis : ", g_in.mode);
        read_int("Enter 1 for rolled-beam, 2 for plate girder : ", g_in.structure);
        validate_input();
        double* dimensions[] = {&g_in.t_w, &g_in.D, &g_in.b_f, &g_in.F_y, &g_in.P};
        for (std::size_t i = 0; i < 5; ++i) {
            read_double(u.dimension_prompts[i], *dimensions[i]);
        }
        if (g_in.mode == kAnalysis) {
            read_double(u.stiffener_prompts[0], g_in.t);
            read_double(u.stiffener_prompts[1], g_in.b);
        }
        if (g_in.structure == kRolledBeam || u.shear_asked_for_girders) {
            read_double(u.shear_prompt, g_in.F_v);
        }
        if (console::ask_data_correct()) {
            return;
        }
    }
}

// Minimum thickness of a plate of width `width` by the width-to-thickness
// rule t >= (b/12) sqrt(Fy / divisor).
double minimum_thickness(double width, const Build& u) {
    return width / 12 * std::sqrt(g_in.F_y / u.root_divisor);
}

// Bearing width of one plate on the flange: the flange outstand beyond the
// web less the deduction, at most the counted width.
double bearing_width(double b_n, const Build& u) {
    const double outstand = (g_in.b_f - g_in.t_w - u.bearing_deduction) / 2;
    return outstand <= b_n ? outstand : b_n;
}

// The stiffener as a column of the two plates, each of counted width b_n and
// thickness t, and the web strip, and in bearing on the flange.
Column check_column(double t, double b_n, const Build& u) {
    const double t_w = g_in.t_w;
    const double c = u.inner_width;
    const double A = 2 * b_n * t + kWebStrip * t_w * t_w;
    // Each plate about its own centroid and at its lever arm from the middle
    // of the web (the counted width starts c from the web face), plus the web
    // strip.
    const double arm = b_n / 2 + c + t_w / 2;
    const double I = 2 * (t * b_n * b_n * b_n / 12 + t * b_n * arm * arm) +
                     kWebStrip * t_w * t_w * t_w * t_w / 12;
    Column col;
    col.I = I;
    col.r = std::sqrt(I / A);
    const double Cc = std::sqrt(u.two_pi2_E / g_in.F_y);
    const double KLr = 1.0 * g_in.D / col.r;  // K = 1.0, the length is the web depth
    if (Cc > KLr) {
        col.F_a = g_in.F_y / kSafetyFactor * (1 - KLr * KLr * g_in.F_y / u.four_pi2_E);
    } else {
        col.F_a = u.pi2_E_over_safety / (KLr * KLr);
    }
    col.f_a = g_in.P / A * u.load_factor;
    col.f_b = g_in.P / (2 * bearing_width(b_n, u) * t) * u.load_factor;
    return col;
}

bool column_passes(const Column& col, double F_b) {
    return col.f_a <= col.F_a && col.f_b < F_b;
}

// Index of the first plate thicker than x less the allowance, or the plate
// count when there is none (also for an x that is not a number).
std::size_t find_plate_thickness(double x, const Build& u) {
    for (std::size_t i = 0; i < u.plate_count; ++i) {
        if (u.plate_thicknesses[i] > x - u.plate_allowance) {
            return i;
        }
    }
    return u.plate_count;
}

// Counted width of each plate from the flange and web: half the whole clear
// width less the inner part, at least the smallest width of the build.
double design_width(const Build& u) {
    // Truncated in double, so that a huge, infinite or not-a-number width
    // stays defined.
    double half = std::trunc(g_in.b_f - g_in.t_w) * 0.5;
    if (u.truncate_half_width) {
        half = std::trunc(half);
    }
    double b_n = half - u.inner_width;
    if (g_in.structure == kRolledBeam && b_n < u.design_min_beam_width) {
        b_n = u.design_min_beam_width;
    }
    if (b_n < u.design_min_width) {
        b_n = u.design_min_width;
    }
    return b_n;
}

// The design thickness: the first one the build's steps offer above the
// minimum, raised until the column and bearing stresses pass. Ends the run
// with a message when the steps run out first.
void design_thickness(Sizing& s, double t_min, const Build& u) {
    if (u.steps == ThicknessSteps::PlateTable) {
        for (std::size_t i = find_plate_thickness(t_min, u); i < u.plate_count; ++i) {
            s.t = u.plate_thicknesses[i];
            s.column = check_column(s.t, s.b_n, u);
            if (column_passes(s.column, s.F_b)) {
                return;
            }
        }
        console::error_exit(u.no_thickness_message);
    }
    // One step above the last whole step at or below the minimum, so a
    // minimum that is itself a multiple of the step starts one step higher.
    // Truncated in double to stay defined for any minimum.
    s.t = (std::trunc(t_min / u.thickness_step) + 1) * u.thickness_step;
    for (int step = 0;; ++step) {
        s.column = check_column(s.t, s.b_n, u);
        if (column_passes(s.column, s.F_b)) {
            return;
        }
        const double next = s.t + u.thickness_step;
        // A thickness so large that a step no longer raises it (or one that
        // is not a number) cannot pass later either.
        if (step == kMaxThicknessSteps || !(next > s.t)) {
            console::error_exit(u.no_thickness_message);
        }
        s.t = next;
    }
}

void design(Sizing& s, const Build& u) {
    if (g_in.structure == kRolledBeam && s.stiffener_not_required) {
        return;
    }
    // With no positive yield stress or no bearing width, no thickness can
    // pass the stresses; say so instead of searching.
    if (!(g_in.F_y > 0)) {
        console::error_exit("Yield stress Fy must be greater than zero.");
    }
    s.b_n = design_width(u);
    const double w = bearing_width(s.b_n, u);
    if (w <= 0) {
        console::error_exit(console::format(u.bearing_width_message, w));
    }
    design_thickness(s, minimum_thickness(s.b_n + u.inner_width, u), u);
}

// True when `value` lies below `limit` by more than the build's tolerance.
bool below(double value, double limit, const Build& u) {
    return value - limit < -u.analysis_tolerance;
}

void analyse(Sizing& s, const Build& u) {
    s.t = g_in.t;
    s.t_req = minimum_thickness(g_in.b, u);
    // Later findings replace earlier ones; a rolled beam that needs no
    // stiffener is never reported too thin or too narrow.
    if (below(s.t, s.t_req, u)) {
        s.check_code = 1;
    }
    if (g_in.structure == kRolledBeam && below(g_in.b, u.analysis_min_beam_width, u)) {
        s.check_code = 2;
    }
    if (s.stiffener_not_required) {
        s.check_code = 0;
    }
    if (g_in.structure == kPlateGirder && below(g_in.b, u.analysis_min_girder_width, u)) {
        s.check_code = 3;
    }
    s.b_n = g_in.b - u.inner_width;
    s.column = check_column(s.t, s.b_n, u);
}

Sizing size_bearing_stiffener(const Build& u) {
    Sizing s;
    s.F_b = kBearingShare * g_in.F_y;
    if (g_in.structure == kRolledBeam) {
        s.v = g_in.P / (g_in.D * g_in.t_w) * u.load_factor;
        s.stiffener_not_required = kShearShare * g_in.F_v >= s.v;
    }
    if (g_in.mode == kDesign) {
        design(s, u);
    } else {
        analyse(s, u);
    }
    return s;
}

void write_results(const Sizing& s, const Build& u) {
    const double width = s.b_n + u.inner_width;
    if (s.check_code == 1) {
        print(u.thin_lines[0], s.t);
        print(u.thin_lines[1], s.t_req);
        return;
    }
    if (s.check_code == 2) {
        print(u.narrow_beam_format, width);
        return;
    }
    if (s.check_code == 3) {
        print(u.narrow_girder_format, width);
        return;
    }
    if (s.stiffener_not_required) {
        print(u.not_required_shear, s.v);
        print(u.not_required_allowable, kShearShare * g_in.F_v);
        return;
    }
    if (g_in.mode == kDesign) {
        print(u.design_lines[0], s.t);
        print(u.design_lines[1], width);
    }
    const Column& col = s.column;
    const double values[] = {col.I, col.r, col.f_b, s.F_b, col.f_a, col.F_a};
    for (std::size_t i = 0; i < 6; ++i) {
        print(u.column_lines[i], values[i]);
    }
    if (col.f_b >= s.F_b) {
        print("\nWarning: Stiffener bearing stress is larger than the allowable.\n");
    }
    if (col.f_a >= col.F_a) {
        print("\nWarning: Column compression stress is larger than the allowable.\n");
    }
}

void write_report(const Sizing& s, const Build& u) {
    console::report::lines(u.banner, u.banner_count);
    print("PROJECT DESCRIPTION: %s\n", console::project_description());
    const std::size_t title =
        (g_in.mode == kDesign ? 0 : 2) + (g_in.structure == kRolledBeam ? 0 : 1);
    print("%s", u.titles[title]);
    print("%s", u.underlines[title]);
    print("%s", u.input_heading);
    const double dimensions[] = {g_in.t_w, g_in.D, g_in.b_f, g_in.F_y, g_in.P};
    for (std::size_t i = 0; i < 5; ++i) {
        print(u.summary_lines[i], dimensions[i]);
    }
    if (u.shear_summary) {
        print(u.shear_summary, g_in.F_v);
    }
    if (g_in.mode == kAnalysis) {
        print(u.stiffener_summary[0], s.t);
        print(u.stiffener_summary[1], s.b_n + u.inner_width);
    }
    print("%s", u.results_heading);
    write_results(s, u);
}

}  // namespace

int run(const Build& build) {
    console::use_style(build.frame);
    read_input(build);
    // Sized before the report is opened, so that a design that ends with a
    // message leaves an earlier report as it was.
    const Sizing sizing = size_bearing_stiffener(build);
    console::report::open();
    write_report(sizing, build);
    console::report::close();
    return 0;
}

}  // namespace bearstiff

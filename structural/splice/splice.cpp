// The run of the splice program and its report: the checks, the banner and
// input summary, slab and section properties, the stress passes, the web
// splice, the two flange splices and the closing notes.
#include "splice.h"

#include <cmath>

#include "splice_calc.h"

namespace splice {
namespace {

using console::report::print;

// The one input record that every report step reads. write_summary and compute_and_report
// overwrite some of its fields (W_bf, T_bf, D, S, L, M3, the flange fields), so each later step
// sees the changed values rather than the typed ones.
Input g_in;

// Indexed by the composite flag (0 or 1) and by the section type (0 to 2). validate_input checks
// the flag before write_summary uses it as an index.
const char* const kStructureNames[] = {"Non-composite", "Composite"};
const char* const kSectionNames[] = {"Girder", "Rolled beam without cover plates",
                                     "Rolled beam with cover plates"};

// Each line goes through "%s", so a percent sign inside it is printed as text, not read as a
// format.
void print_lines(const char* const* lines, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) print("%s", lines[i]);
}

// The bolt pattern of either flange and the composite flag are only checked
// once the whole dialogue is done, before anything is written.
void validate_input() {
    if (g_in.top.pattern != 0 && g_in.top.pattern != 1) {
        console::fail("invalid top flange(splice) bolt arrangement");
    }
    if (g_in.bottom.pattern != 0 && g_in.bottom.pattern != 1) {
        console::fail("invalid bottom flange(splice) bolt arrangement");
    }
    if (g_in.composite != 0 && g_in.composite != 1) {
        console::fail("invalid structure section type");
    }
}

// validate_input has already run, so the else branch means pattern 1: a staggered row that adds
// pitch and gage.
void write_flange_details(const FlangeDetailTexts& t, const FlangeSplice& f) {
    print("%s", t.heading);
    if (f.pattern == 0) {
        print_lines(t.uniform_header, 3);
        print(t.uniform_row, f.d_f, f.n_L);
    } else {
        print_lines(t.staggered_header, 4);
        print(t.staggered_row, f.d_f, f.n_L, f.p, f.g);
    }
    print_lines(t.plates_header, 4);
    print(t.plates_row, f.W_o, f.t_o, f.W_i, f.t_i);
}

// Banner to the bottom flange plates. A rolled beam's bottom flange and web
// depth are set from the beam here, before they are written.
void write_summary(const Build& build) {
    const SummaryTexts& t = build.summary;
    // A reference to g_in, so the rolled-beam settings below stay in place for compute_and_report.
    Input& in = g_in;
    console::report::lines(t.banner, t.banner_count);
    print(t.description, console::project_description());
    print("%s", t.heading);
    print("Structure type:    %s\n", kStructureNames[in.composite]);
    print("Beam section type: %s\n", kSectionNames[in.section_type]);
    print(t.spacing, in.S);
    print(t.span, in.L);
    print("%s", t.slab[0]);
    print(t.slab[1], in.t_slab);
    print(t.slab[2], in.t_bol);
    print("%s", t.stresses_heading);
    print(t.steel_stress, in.Fs);
    print(t.shear_stress, in.Fv);
    if (t.bolt_stress) {
        print(t.bolt_stress, in.Fvb);
    }
    print(t.concrete, in.fc);
    if (in.section_type == 0) {
        print("%s", t.girder_heading);
        const double values[] = {in.W_tf, in.T_tf, in.W_bf, in.T_bf, in.t_w, in.D};
        for (int i = 0; i < 6; ++i) print(t.girder[i], values[i]);
    } else {
        // A rolled beam's bottom flange copies the top flange, and D becomes the clear depth
        // between flanges. For example, d = 600 and T_tf = 20 give D = 560. This must happen
        // before compute_and_report reads these fields.
        in.W_bf = in.W_tf;
        in.T_bf = in.T_tf;
        in.D = in.d - 2 * in.T_tf;
        print("%s", t.beam_heading);
        const double values[] = {in.W_tf, in.T_tf, in.t_w, in.d, in.A_beam, in.I_beam};
        for (int i = 0; i < 6; ++i) print(t.beam[i], values[i]);
        if (in.section_type == 2) {
            const double cover[] = {in.W_tc, in.T_tc, in.W_bc, in.T_bc};
            for (int i = 0; i < 4; ++i) print(t.cover[i], cover[i]);
        }
    }
    print("%s", t.moments[0]);
    // The web shear V is printed in the same list as the moments.
    const double moments[] = {in.M1, in.M2, in.M3, in.M4, in.web.V};
    for (int i = 0; i < 5; ++i) print(t.moments[i + 1], moments[i]);
    print_lines(t.web, 4);
    const WebSplice& w = in.web;
    print(t.web[4], w.t_p, w.n_v, w.s_v, w.n_h, w.s_h, w.s_i, w.d_w);
    write_flange_details(t.top, in.top);
    write_flange_details(t.bottom, in.bottom);
}

// The largest and smallest stress of each flange, taken over the dead-load, positive and negative
// totals.
struct ExtremeStresses {
    double max_top, min_top, max_bot, min_bot;
};

// The stress passes and their table: one for the positive live-load moment,
// a second for the negative one when it is given.
ExtremeStresses write_stresses(const Build& build, const Section& s, const Composite& n1,
                               const Composite& n3) {
    const ResultTexts& t = build.results;
    Input& in = g_in;
    print_lines(t.stress_header, 3);
    PassStresses f = stress_pass(build, in, s, n1, n3, in.M3);
    const double DL_top = f.f1t + f.f2t;
    const double DL_bot = f.f1b + f.f2b;
    const double POS_top = DL_top + f.f3t;
    const double POS_bot = DL_bot + f.f3b;
    // Without a second pass the negative totals equal the positive ones, so the max3 and min3
    // calls reduce to two values.
    double NEG_top = POS_top;
    double NEG_bot = POS_bot;
    print(t.noncomposite_dead, in.M1, f.f1t, f.f1b);
    if (in.composite == 1) {
        print(t.composite_dead, in.M2, f.f2t, f.f2b);
    }
    print(t.live_positive, in.M3, f.f3t, f.f3b);
    // M4 counts as absent when its magnitude is 0.0001 or less.
    const bool second_pass = std::fabs(in.M4) > 0.0001;
    if (!second_pass) {
        print("%s", t.rule_one_pass);
        print(t.total_positive, POS_top, POS_bot);
    } else {
        // M4 is written into g_in.M3. stress_pass then chooses the composite or steel section by
        // the sign of M2 + M4. The dead-load stresses come out unchanged because M1 and M2 are the
        // same.
        in.M3 = in.M4;
        f = stress_pass(build, in, s, n1, n3, in.M3);
        NEG_top = f.f1t + f.f2t + f.f3t;
        NEG_bot = f.f1b + f.f2b + f.f3b;
        print(t.live_negative, in.M4, f.f3t, f.f3b);
        print("%s", t.rule_two_passes);
        print(t.total_positive, POS_top, POS_bot);
        print(t.total_negative, NEG_top, NEG_bot);
    }
    // Example: DL_top = -5, POS_top = -12 and NEG_top = 3 give max_top = 3 and min_top = -12.
    ExtremeStresses e;
    e.max_top = console::max3_double(DL_top, POS_top, NEG_top);
    e.min_top = console::min3_double(DL_top, POS_top, NEG_top);
    e.max_bot = console::max3_double(DL_bot, POS_bot, NEG_bot);
    e.min_bot = console::min3_double(DL_bot, POS_bot, NEG_bot);
    return e;
}

// Reports the resistance per bolt and the largest bolt force. It warns when the plate is thinner
// than the build's minimum and when the force exceeds the resistance.
void write_web_splice(const Build& build) {
    const SpliceTexts& t = build.splice;
    const WebResult w = web_splice(build, g_in);
    print_lines(t.web, 4);
    print(t.web[4], w.R_w, w.R_max);
    if (g_in.web.t_p < build.min_plate_thickness) {
        print_lines(t.web_thin, 2);
    }
    if (w.R_max > w.R_w) {
        print("%s", t.web_overloaded);
    }
}

// A splice plate's row and its warnings.
void write_plate_row(const Build& build, const PlateRowTexts& t, double thickness, double at_max,
                     double at_min, double F_design) {
    const double Fs = g_in.Fs;
    print(t.row, at_max, at_min, at_max - at_min);
    if (thickness < build.min_plate_thickness) {
        print("%s", t.thin);
    }
    // Magnitudes are compared because compressive stresses are negative.
    if (std::fabs(at_max) > Fs || std::fabs(at_min) > Fs) {
        print("%s", t.over_allowable[0]);
        print(t.over_allowable[1], Fs);
    }
    if (std::fabs(at_max) > F_design || std::fabs(at_min) > F_design) {
        print("%s", t.over_design[0]);
        print(t.over_design[1], F_design);
    }
}

// Flange splice values carried from one flange to the next: a uniform flange
// keeps the gage and pitch of the flange before (it does not use them).
struct CarriedStagger {
    // Both flange calls share one instance, top flange first. The bottom flange therefore inherits
    // the top's gage and pitch when it is uniform; splice_net_stresses applies no stagger
    // allowance to pattern 0, so those values are not used there.
    double g = 0.0;
    double p = 0.0;
};

void write_flange_splice(const Build& build, bool top, const Section& s, double A_beam_flange,
                         double f_max, double f_min, CarriedStagger& stagger) {
    const SpliceTexts& t = build.splice;
    const Input& in = g_in;
    const FlangeSplice& fs = top ? in.top : in.bottom;
    // For rolled beams the section's plate area is a cover plate (type 2) or zero (type 1), so the
    // beam's own flange area is added.
    double A_fl = top ? s.A_top : s.A_bot;
    if (in.section_type == 1 || in.section_type == 2) {
        A_fl = A_fl + A_beam_flange;
    }
    // For type 2, compute_and_report has already replaced W_tf and W_bf with the cover plate
    // widths.
    const double W_fl = top ? in.W_tf : in.W_bf;
    if (fs.pattern == 1) {
        stagger.g = fs.g;
        stagger.p = fs.p;
    }
    const double Fs = in.Fs;
    // Example: Fs = 150, f_max = -120 and f_min = 40 give 135, 95 and 112.5, so F_design = 135.
    const double F_design =
        console::max3_double((std::fabs(f_max) + Fs) / 2, (std::fabs(f_min) + Fs) / 2, 0.75 * Fs);
    const double R_v = flange_bolt_resistance(build, in, fs);
    const FlangeBolts a = design_flange_bolts(build, Fs, f_max, A_fl, R_v);
    const FlangeBolts b = design_flange_bolts(build, Fs, f_min, A_fl, R_v);
    // Uses the stress that needs more bolts; on a tie, the f_max design.
    const FlangeBolts& bolts = a.n < b.n ? b : a;

    print("%s", top ? t.top_heading : t.bottom_heading);
    print(t.flange_stresses[0], f_max);
    print(t.flange_stresses[1], f_min);
    print_lines(t.bolts, 2);
    print(t.bolts[2], bolts.n, R_v, std::fabs(bolts.v));
    print_lines(t.bolts_note, 2);

    NetStresses at_max;
    NetStresses at_min;
    splice_net_stresses(build, f_max, W_fl, A_fl, fs, stagger.p, stagger.g, at_max);
    splice_net_stresses(build, f_min, W_fl, A_fl, fs, stagger.p, stagger.g, at_min);
    print_lines(t.stress_header, 2);
    print(t.flange_row, at_max.flange, at_min.flange, at_max.flange - at_min.flange);
    if (std::fabs(at_max.flange) > Fs || std::fabs(at_min.flange) > Fs) {
        print("%s", t.flange_over[0]);
        print(t.flange_over[1], Fs);
    }
    // The outside plate row appears only for a positive W_o. The inside plate row appears for any
    // W_i whose magnitude exceeds 0.0001.
    if (fs.W_o > 0.0001) {
        write_plate_row(build, t.outside, fs.t_o, at_max.outside, at_min.outside, F_design);
    }
    if (std::fabs(fs.W_i) > 0.0001) {
        write_plate_row(build, t.inside, fs.t_i, at_max.inside, at_min.inside, F_design);
    }
}

// Order matters. write_summary sets the rolled-beam fields and prints S and L as typed, and only
// afterwards are S and L scaled by the build's length factor.
void compute_and_report(const Build& build) {
    validate_input();
    Input& in = g_in;
    write_summary(build);

    double n = 0.0;
    // An f'c below the lowest band finds no modular ratio, and the build's concrete message is
    // passed to console::fail.
    if (!modular_ratio(build, in.fc, n)) {
        console::fail(build.concrete_message);
    }
    in.S = in.S * build.length_factor;
    in.L = in.L * build.length_factor;
    const Slab slab = effective_slab(build, in);

    const ResultTexts& t = build.results;
    print("%s", t.heading);
    print("%s", t.slab[0]);
    print(t.slab[1], slab.t_e);
    print(t.slab[2], slab.b_e);
    print(t.slab[3], n);
    print_lines(t.properties, 2);

    const double A_tf = in.T_tf * in.W_tf;
    const double A_bf = in.T_bf * in.W_bf;
    Section s;
    double y_nc = 0.0;
    switch (in.section_type) {
    case 0:
        s = section_properties(build, in, in.W_tf, in.T_tf, in.W_bf, in.T_bf, in.D);
        // The distance from the top of the section to the neutral axis. A bare rolled beam is
        // symmetric, so it is d/2.
        y_nc = in.D / 2 + in.T_tf - s.ybar;
        break;
    case 1:
        // A rolled beam without covers has no plates; its core area, inertia and depth d carry the
        // whole section.
        s = section_properties(build, in, 0, 0, 0, 0, in.d);
        y_nc = in.d / 2;
        break;
    default:
        s = section_properties(build, in, in.W_tc, in.T_tc, in.W_bc, in.T_bc, in.d);
        y_nc = in.d / 2 + in.T_tc - s.ybar;
        break;
    }
    print(in.section_type == 0 ? t.noncomposite_girder : t.noncomposite_beam, y_nc, s.I, s.St,
          s.Sb);
    // composite_properties and the later checks read D and the flange fields, so for type 2 these
    // must describe the cover plates.
    if (in.section_type == 2) {
        // From here on the cover plates are the flanges of the section.
        in.D = in.d;
        in.W_tf = in.W_tc;
        in.T_tf = in.T_tc;
        in.W_bf = in.W_bc;
        in.T_bf = in.T_bc;
    }

    Composite n1;
    Composite n3;
    // n1 uses k = 1 and n3 uses k = 3, dividing the slab width by k·n. For a non-composite
    // section, stress_pass reads only s, never n1 or n3.
    if (in.composite != 0) {
        n1 = composite_properties(in, s, slab, n, 1);
        print(t.composite_n, n1.y, n1.I, n1.St, n1.Sb, n1.Sc);
        n3 = composite_properties(in, s, slab, n, 3);
        print(t.composite_3n, n3.y, n3.I, n3.St, n3.Sb, n3.Sc);
    }
    const ExtremeStresses e = write_stresses(build, s, n1, n3);

    write_web_splice(build);
    CarriedStagger stagger;
    write_flange_splice(build, true, s, A_tf, e.max_top, e.min_top, stagger);
    write_flange_splice(build, false, s, A_bf, e.max_bot, e.min_bot, stagger);
    print_lines(build.splice.closing, 4);
}

}  // namespace

// Sets the frame style, runs the whole dialogue, then writes the report between open and close.
// Returns 0 whenever it reaches the end.
int run(const Build& build) {
    console::use_style(build.frame);
    read_input(build, g_in);
    console::report::open();
    compute_and_report(build);
    console::report::close();
    return 0;
}

}  // namespace splice

#include "girderprops.h"

#include <cstdlib>
#include <cstring>

#include "frame.h"

namespace girderprops {
namespace {

constexpr int kMaxDepths = 50;
constexpr int kFatigueChoices = 8;
constexpr double kThroatFactor = 0.707;

const console::FrameStyle kStyle = {"Project Descriptions: ", 80, console::ConfirmStyle::YesNo,
                                    console::ErrorExit::Standard};

const char* const kFatigueDescriptions[kFatigueChoices] = {
    "Redundant load with load cycle 100,000",     "Redundant load with load cycle 500,000",
    "Redundant load with load cycle 2000,000",    "Redundant load with load cycle over 2000,000",
    "Nonredundant load with load cycle 100,000",  "Nonredundant load with load cycle 500,000",
    "Nonredundant load with load cycle 2000,000", "Nonredundant load with load cycle over 2000,000",
};

const char* const kChart[] = {
    "+---------------------------------------------------------+\n",
    "|    Load     |   Redundant Load    | Non-redundant Load  |\n",
    "|    Cycle    |   Path Structure    |   Path Structure    |\n",
    "|---------------------------------------------------------|\n",
    "|   100,000   |          1          |          5          |\n",
    "|   500,000   |          2          |          6          |\n",
    "|  2,000,000  |          3          |          7          |\n",
    "| >2,000,000  |          4          |          8          |\n",
    "+---------------------------------------------------------+\n",
};

const char* const kBanner[] = {
    " *************************************************************\n",
    " *                                                           *\n",
    " * STEEL BEAM AND GIRDER PROPERTIES, STRESS, WELD DESIGN(X4) *\n",
    nullptr,  // the build's fourth line
    " ",
    " *                                                           *\n",
    " *************************************************************\n\n",
};

// Inputs, as typed (all start at zero; a value a run does not ask keeps its
// earlier value).
struct Inputs {
    double n = 0.0;
    double b = 0.0;
    double t_s = 0.0;
    double t_h = 0.0;
    char beam_answer = 0;
    double b_t = 0.0, t_t = 0.0;
    double b_b = 0.0, t_b = 0.0;
    double t_f = 0.0;
    double depth = 0.0;  // beam depth, web depth or beginning web depth
    double a_beam = 0.0, i_beam = 0.0;
    double t_w = 0.0;
    char web_answer = 0;
    double depth_end = 0.0;
    int depth_count = 0;
    char stress_answer = 0;
    double mdls = 0.0, mdlc = 0.0, mll = 0.0;
    char weld_answer = 0;
    double vdls = 0.0, vdlc = 0.0, vll = 0.0;
    int fatigue_choice = 0;
};

// Properties of the composite section for one modular ratio.
struct Composite {
    double shift = 0.0;  // ȳ: from the steel neutral axis towards the slab
    double inertia = 0.0;
    double s_top = 0.0;     // top of steel
    double s_bottom = 0.0;  // bottom of steel
    double s_slab = 0.0;    // top of the structural slab
};

struct DepthResult {
    double depth = 0.0;
    double e = 0.0;  // steel neutral axis above the mid-depth of the core
    double i_nc = 0.0;
    double s_top_nc = 0.0;
    double s_bottom_nc = 0.0;
    Composite n;
    Composite n3;
    double weld = 0.0;  // calculated weld size
};

// Plate areas and steel area of the current depth, for the weld design.
struct Section {
    double a_top = 0.0;
    double a_bottom = 0.0;
    double a_steel = 0.0;
};

Inputs g_in;
double g_n3 = 0.0;         // 3n
double g_min_weld = 0.0;   // minimum weld for the thickest plate
double g_allowable = 0.0;  // allowable fatigue stress range of the chosen case
DepthResult g_results[kMaxDepths];
Section g_section;
const Build* g_units = nullptr;

using StressTable = double[kMaxDepths][8];

bool is_yes(char c) {
    return c == 'y' || c == 'Y';
}

bool is_rolled_beam() {
    return is_yes(g_in.beam_answer);
}

bool is_tapered_web() {
    return !is_rolled_beam() && !is_yes(g_in.web_answer);
}

// A number that does not convert leaves the value as it was; the text it met
// is dropped with the rest of its line, so the next prompt reads new input
// instead of failing on the same characters again.
void read_real(const char* prompt, double& value) {
    console::print_text(prompt);
    if (!console::scan_double(value)) {
        console::discard_pending();
    }
}

void read_int(const char* prompt, int& value) {
    console::print_text(prompt);
    if (!console::scan_int(value)) {
        console::discard_pending();
    }
}

// The yes/no questions of the dialogue: one character is read after pending
// input is discarded, and the rest of its line stays pending for the next
// prompt. Anything but y, Y, n or N asks again.
char ask_yes_no(const char* question) {
    for (;;) {
        console::print_text(question);
        console::discard_pending();
        const char c = console::read_char();
        if (c == 'y' || c == 'Y' || c == 'n' || c == 'N') {
            return c;
        }
    }
}

// A real number read as a whole line, with a default taken for an empty line.
void read_double_default(const char* prompt, const char* default_text, double& value) {
    constexpr std::size_t kLineSize = 60;
    char line[kLineSize];
    for (;;) {
        console::print("%s ", prompt);
        console::read_line_into(line, kLineSize);
        console::discard_pending();
        if (std::strcmp(line, "\n") != 0 || std::strcmp(default_text, "NO DEFAULT") != 0) {
            break;
        }
        console::print_text(" There is no default for this vlaue.\n");
    }
    if (std::strcmp(line, "\n") == 0) {
        value = std::strtod(default_text, nullptr);
    } else {
        value = std::strtod(line, nullptr);
    }
}

void read_section_group() {
    const Build& u = *g_units;
    do {
        console::read_description_line();
        if (u.ratio_with_default) {
            read_double_default(u.ratio_prompt, u.ratio_default, g_in.n);
        } else {
            read_real(u.ratio_prompt, g_in.n);
        }
        read_real(u.slab_width_prompt, g_in.b);
        read_real(u.slab_thickness_prompt, g_in.t_s);
        read_real(u.bolster_prompt, g_in.t_h);
        g_in.beam_answer = ask_yes_no("Is this a beam(y/n) ? entry must be made : ");
        if (is_rolled_beam()) {
            double* const targets[8] = {&g_in.b_t, &g_in.t_t,   &g_in.b_b,    &g_in.t_b,
                                        &g_in.t_f, &g_in.depth, &g_in.a_beam, &g_in.i_beam};
            for (int i = 0; i < 8; ++i) {
                read_real(u.rolled_prompts[i], *targets[i]);
            }
        } else {
            double* const targets[5] = {&g_in.b_t, &g_in.t_t, &g_in.b_b, &g_in.t_b, &g_in.t_w};
            for (int i = 0; i < 5; ++i) {
                read_real(u.girder_prompts[i], *targets[i]);
            }
            g_in.web_answer = ask_yes_no("Is web constant? (y/n) ? Entry must be made ");
            if (is_yes(g_in.web_answer)) {
                read_real(u.constant_depth_prompt, g_in.depth);
            } else {
                read_real(u.begin_depth_prompt, g_in.depth);
                read_real(u.end_depth_prompt, g_in.depth_end);
                read_int("Number of web depth ? ", g_in.depth_count);
            }
        }
    } while (!console::ask_data_correct());
}

void read_load_group() {
    const Build& u = *g_units;
    do {
        g_in.stress_answer = ask_yes_no("Do you want to do stress analysis(y/n) ? ");
        if (is_yes(g_in.stress_answer)) {
            read_real(u.moment_prompts[0], g_in.mdls);
            read_real(u.moment_prompts[1], g_in.mdlc);
            read_real(u.moment_prompts[2], g_in.mll);
        }
        g_in.weld_answer = ask_yes_no("Do you want to design welds(y/n) ? ");
        if (is_yes(g_in.weld_answer)) {
            console::print_text("Input shear at support for folllowing stage\n");
            read_real(u.shear_prompts[0], g_in.vdls);
            read_real(u.shear_prompts[1], g_in.vdlc);
            read_real(u.shear_prompts[2], g_in.vll);
            console::print_text("\n");
            for (const char* line : kChart) {
                console::print_text(line);
            }
            // Only the eight cases of the chart have an allowable stress
            // range: any other number asks the question again.
            do {
                read_int("Input a numerical value in the chart ? ", g_in.fatigue_choice);
            } while (g_in.fatigue_choice < 1 || g_in.fatigue_choice > kFatigueChoices);
        }
    } while (!console::ask_data_correct());
}

void read_input() {
    read_section_group();
    read_load_group();
}

void validate_input() {
    if (!is_tapered_web()) {
        return;
    }
    if (g_in.depth_count > kMaxDepths) {
        console::error_exit("Nunber of web depth is larger than its maximum.");
    }
    if (g_in.depth_count <= 1) {
        console::error_exit("Number of web depth for varying web girder must be larger than one.");
    }
}

// Section properties of the steel section and of the two composite sections
// at depth `d`.
void compute_properties(int i, double d) {
    const Build& u = *g_units;
    const double t_sl = g_in.t_s - u.wearing_surface;
    double a_core;
    double i_core;
    if (is_rolled_beam()) {
        a_core = g_in.a_beam;
        i_core = g_in.i_beam;
    } else {
        a_core = g_in.t_w * d;
        i_core = g_in.t_w * d * d * d / 12.0;
    }
    Section& s = g_section;
    s.a_top = g_in.t_t * g_in.b_t;
    s.a_bottom = g_in.t_b * g_in.b_b;
    s.a_steel = s.a_top + s.a_bottom + a_core;
    const double y_top = (d + g_in.t_t) / 2.0;
    const double y_bottom = (d + g_in.t_b) / 2.0;

    DepthResult& r = g_results[i];
    r.depth = d;
    r.e = (s.a_top * y_top - s.a_bottom * y_bottom) / s.a_steel;
    const double e = r.e;
    r.i_nc = (s.a_top * g_in.t_t * g_in.t_t + s.a_bottom * g_in.t_b * g_in.t_b) / 12.0 +
             s.a_top * y_top * y_top + s.a_bottom * y_bottom * y_bottom - s.a_steel * e * e +
             i_core;
    r.s_top_nc = r.i_nc / (d / 2.0 + g_in.t_t - e);
    r.s_bottom_nc = r.i_nc / (d / 2.0 + g_in.t_b + e);

    const double d_slab = t_sl / 2.0 + g_in.t_h + g_in.t_t + d / 2.0 - e;
    const double ratios[2] = {g_in.n, g_n3};
    Composite* const targets[2] = {&r.n, &r.n3};
    for (int k = 0; k < 2; ++k) {
        Composite& c = *targets[k];
        const double a_c = (g_in.b / ratios[k]) * t_sl;
        const double i_sl = a_c * t_sl * t_sl / 12.0;
        c.shift = d_slab * a_c / (s.a_steel + a_c);
        c.inertia = r.i_nc + i_sl + d_slab * c.shift * s.a_steel;
        c.s_top = c.inertia / (d / 2.0 - e - c.shift + g_in.t_t);
        c.s_bottom = c.inertia / (d / 2.0 + g_in.t_b + e + c.shift);
        c.s_slab = c.inertia / (d / 2.0 + g_in.t_t - e - c.shift + g_in.t_h + t_sl);
    }
}

// The eight stresses of depth i, in row order: non-composite dead load at the
// top and the bottom of the steel; composite dead load at the top and the
// bottom of the steel and in the concrete; live load likewise.
void compute_stresses(int i, StressTable& table) {
    const Build& u = *g_units;
    const DepthResult& r = g_results[i];
    const double m1 = g_in.mdls * u.moment_factor;
    const double m2 = g_in.mdlc * u.moment_factor;
    const double m3 = g_in.mll * u.moment_factor;
    double* const row = table[i];
    row[0] = m1 / r.s_top_nc;
    row[1] = -m1 / r.s_bottom_nc;
    // The composite dead load acts on the long-term (3n) section while it is
    // positive; its concrete stress uses the slab-top modulus of the n section.
    if (m2 > 0.0) {
        row[2] = m2 / r.n3.s_top;
        row[3] = -m2 / r.n3.s_bottom;
        row[4] = m2 / r.n.s_slab / g_in.n;
    } else {
        row[2] = m2 / r.s_top_nc;
        row[3] = -m2 / r.s_bottom_nc;
        row[4] = 0.0;
    }
    if (m2 + m3 > 0.0) {
        row[5] = m3 / r.n.s_top;
        row[6] = -m3 / r.n.s_bottom;
        row[7] = m3 / r.n.s_slab / g_in.n;
    } else {
        row[5] = m3 / r.s_top_nc;
        row[6] = -m3 / r.s_bottom_nc;
        row[7] = 0.0;
    }
}

// Shear flow at both flanges and the size of the two fillet welds of depth i.
void design_weld(int i) {
    const Build& u = *g_units;
    DepthResult& r = g_results[i];
    const Section& s = g_section;
    const double d = r.depth;
    const double e = r.e;
    const double t_sl = g_in.t_s - u.wearing_surface;
    const double y_bar = r.n.shift;

    const double y_t = (d + g_in.t_t) / 2.0 - e;
    const double y_b = (d + g_in.t_b) / 2.0 + e;
    // The slab lever arm takes half of the full slab, wearing surface included.
    const double y_s = (d + g_in.t_s) / 2.0 + g_in.t_h + g_in.t_t - (y_bar + e);
    const double y_tc = (d + g_in.t_t) / 2.0 - (y_bar + e);
    const double y_bc = (d + g_in.t_b) / 2.0 + (y_bar + e);

    const double q_t = s.a_top * y_t;
    const double q_b = s.a_bottom * y_b;
    const double q_s = t_sl * g_in.b / g_in.n * y_s;
    const double q_tc = s.a_top * y_tc;
    const double q_bc = s.a_bottom * y_bc;

    const double flow_top =
        g_in.vdls * q_t / r.i_nc + (g_in.vdlc + g_in.vll) * (q_s + q_tc) / r.n.inertia;
    const double flow_bottom =
        g_in.vdls * q_b / r.i_nc + (g_in.vdlc + g_in.vll) * q_bc / r.n.inertia;
    const double flow = console::max_double(flow_bottom, flow_top);

    g_allowable = u.fatigue_allowables[g_in.fatigue_choice - 1];
    r.weld = flow * u.shear_factor / 2.0 / g_allowable / kThroatFactor;
}

void write_summary(const SummaryLine* lines) {
    for (const SummaryLine* line = lines; line->format; ++line) {
        double value = 0.0;
        switch (line->field) {
        case Field::None:
            console::report::text(line->format);
            continue;
        case Field::DepthCount:
            console::report::print(line->format, g_in.depth_count);
            continue;
        case Field::ModularRatio:
            value = g_in.n;
            break;
        case Field::SlabWidth:
            value = g_in.b;
            break;
        case Field::SlabThickness:
            value = g_in.t_s;
            break;
        case Field::Bolster:
            value = g_in.t_h;
            break;
        case Field::TopWidth:
            value = g_in.b_t;
            break;
        case Field::TopThickness:
            value = g_in.t_t;
            break;
        case Field::BottomWidth:
            value = g_in.b_b;
            break;
        case Field::BottomThickness:
            value = g_in.t_b;
            break;
        case Field::FlangeThickness:
            value = g_in.t_f;
            break;
        case Field::Depth:
            value = g_in.depth;
            break;
        case Field::BeamArea:
            value = g_in.a_beam;
            break;
        case Field::BeamInertia:
            value = g_in.i_beam;
            break;
        case Field::WebThickness:
            value = g_in.t_w;
            break;
        case Field::EndDepth:
            value = g_in.depth_end;
            break;
        }
        console::report::print(line->format, value);
    }
}

void write_report(const StressTable& table) {
    namespace report = console::report;
    const Build& u = *g_units;

    for (const char* line : kBanner) {
        report::text(line ? line : u.banner_line4);
    }
    report::print("Project Descriptions: %s\n\n", console::project_description());
    report::text("INPUT DATA summary:\n\n");

    if (is_rolled_beam()) {
        write_summary(u.rolled_summary);
    } else if (is_yes(g_in.web_answer)) {
        write_summary(u.constant_summary);
    } else {
        write_summary(u.tapered_summary);
    }
    const bool stresses = is_yes(g_in.stress_answer);
    const bool welds = is_yes(g_in.weld_answer);
    if (stresses) {
        report::print(u.moment_lines[0], g_in.mdls);
        report::print(u.moment_lines[1], g_in.mdlc);
        report::print(u.moment_lines[2], g_in.mll);
    }
    if (welds) {
        report::print(u.shear_lines[0], g_in.vdls);
        report::print(u.shear_lines[1], g_in.vdlc);
        report::print(u.shear_lines[2], g_in.vll);
        report::print(u.choice_line, g_in.fatigue_choice,
                      kFatigueDescriptions[g_in.fatigue_choice - 1]);
    }
    report::text("RESULTS OUTPUT:\n");

    for (int i = 0; i < g_in.depth_count; ++i) {
        const DepthResult& r = g_results[i];
        report::text("\n**********************************************************************\n");
        report::text(u.depth_heading[0]);
        report::text(u.depth_heading[1]);
        report::print(u.depth_heading[2], r.depth);
        for (const char* line : u.property_heading) {
            report::text(line);
        }
        report::print(u.noncomposite_row, r.e, r.i_nc, r.s_top_nc, r.s_bottom_nc);
        report::print(u.composite_row, g_in.n, r.e + r.n.shift, r.n.inertia, r.n.s_top,
                      r.n.s_bottom, r.n.s_slab);
        report::print(u.composite_row_3n, g_n3, r.e + r.n3.shift, r.n3.inertia, r.n3.s_top,
                      r.n3.s_bottom, r.n3.s_slab);
        report::text("* N.A. of section is measured from the center of web plate.\n\n");

        if (stresses) {
            const double* row = table[i];
            for (const char* line : u.stress_heading) {
                report::text(line);
            }
            report::print(u.stress_rows[0], g_in.mdls, row[0], row[1]);
            report::print(u.stress_rows[1], g_in.mdlc, row[4], row[2], row[3]);
            report::print(u.stress_rows[2], g_in.mll, row[7], row[5], row[6]);
            report::text(u.stress_rule);
            report::print(u.stress_total, row[4] + row[7], row[0] + row[2] + row[5],
                          row[1] + row[3] + row[6]);
        }
        if (welds) {
            // The metric report adds half a millimetre to round the weld up;
            // the English one shows the weld as calculated (adding a zero
            // would turn a negative zero into a positive one).
            const double shown = u.weld_rounding != 0.0 ? r.weld + u.weld_rounding : r.weld;
            for (const char* line : u.weld_heading) {
                report::text(line);
            }
            report::print(u.weld_row, g_in.vdls, g_in.vdlc, g_in.vll, shown, g_allowable);
            report::print(u.weld_calculated, r.weld);
            report::print(u.weld_minimum, g_min_weld);
            report::print(u.weld_use, g_min_weld > shown ? g_min_weld : shown);
        }
    }
}

}  // namespace

int run(const Build& units) {
    g_units = &units;
    console::use_style(kStyle);

    read_input();
    g_n3 = 3.0 * g_in.n;
    validate_input();

    // Depths: one for a rolled beam and a constant web; for a tapered web the
    // count typed, equally spaced from the beginning to the end depth. The
    // typed depth is kept for the summary; the loop advances its own copy.
    double step = 0.0;
    if (is_tapered_web()) {
        step = (g_in.depth_end - g_in.depth) / (g_in.depth_count - 1);
    } else {
        g_in.depth_end = g_in.depth;
        g_in.depth_count = 1;
    }

    double thickest;
    if (is_rolled_beam()) {
        thickest = console::max_double(console::max_double(g_in.t_f, g_in.t_t),
                                       console::max_double(g_in.t_f, g_in.t_b));
    } else {
        thickest = console::max_double(console::max_double(g_in.t_w, g_in.t_t),
                                       console::max_double(g_in.t_w, g_in.t_b));
    }
    g_min_weld = thickest > units.plate_limit ? units.min_weld_large : units.min_weld_small;

    static StressTable stress_table = {};
    double depth = g_in.depth;
    for (int i = 0; i < g_in.depth_count; ++i) {
        compute_properties(i, depth);
        if (is_yes(g_in.stress_answer)) {
            compute_stresses(i, stress_table);
        }
        if (is_yes(g_in.weld_answer)) {
            design_weld(i);
        }
        depth = depth + step;
    }

    console::report::open();
    write_report(stress_table);
    console::report::close();
    return 0;
}

}  // namespace girderprops

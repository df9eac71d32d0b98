#include "webstiff.h"

#include <cmath>

namespace webstiff {
namespace {

using console::report::print;

// The values typed and found, zero at start. Forces and stresses are kept in
// lb and psi (English) or N and MPa (metric); lengths in in. or mm.
struct Panel {
    int mode = 0;  // 1 design, 2 analysis
    double web_depth = 0;
    double web_thickness = 0;
    double flange_width = 0;
    double web_yield = 0;
    double stiffener_yield = 0;
    double shear_force = 0;
    int stiffener_type = 0;  // 1 end, 2 intermediate
    double actual_spacing = 0;
    int stiffener_count = 0;  // 1 single; anything else is computed as a pair
    double stiffener_width = 0;
    double stiffener_thickness = 0;

    double web_shear_stress = 0;
    double maximum_spacing = 0;
    double required_inertia = 0;
    double required_area = 0;
    double stiffener_area = 0;
    double stiffener_inertia = 0;
};

Panel g;

const char* const kTitle = "\n Transverse Web Stiffener Design and Analysis Program(N92)\n\n";
const char* const kModePrompt = " Enter 1 for Design, 2 for Analysis:  ";
const char* const kTypePrompt =
    " Stiffener type (end stiffener = 1, intermidiate stiffener = 2)?  ";
const char* const kCountPrompt = " Stiffeners in pair or single (2=pair, 1=single)?  ";

const char* const kModeWarning = "Warning!!\n Design or analysis choice is not valid(1 or 2 only).";
const char* const kTypeWarning = "Warning!!\n Stiffener type choice is not valid(1 or 2 only).";
const char* const kUnderdesignedWarning =
    "Warning!!\n The girder is underdesigned, try another section";
const char* const kIntermediateWarning =
    "Warning!!\n  Intermediate stiff. spa. is less than D_web/2. Try another section";
const char* const kNotNeededWarning =
    "Warning!!\nNo transverse stiffener is needed. Web strength is adequate.";
const char* const kWidthWarning = "Warning!!!\n  Stiffener width is less than minimum\n\n";
const char* const kThicknessWarning = "Warning!!!\n  Stiffener thickness is less than minimum\n\n";
const char* const kAreaWarning =
    "Warning!!!\n  Area of stiffener less than req'd by AASHTO eq. (10-31a)\n\n";
const char* const kInertiaWarning =
    "Warning!!!\n  Moment inertia of stiffener less than req'd by AASHTO eq. (10-30)\n\n";
const char* const kSpacingWarning =
    "Warning!!\n The stiffener spacing you provided is larger than the required.";
const char* const kSearchWarning =
    "Warning!!\n  Stiffener spacing search does not end. Try another section";
const char* const kNoPlateWarning =
    "Warning!!\n  No stiffener plate meets the requirements. Try another section";

// A spacing or width search gives up after this many trials: a search that
// runs longer has been handed a section far outside any girder (a depth of
// kilometres) and would otherwise run for hours.
constexpr long kMaxTrials = 100000;

// Standard plate thicknesses of the metric design, mm.
const double kPlateThicknesses[] = {10, 16, 20, 25, 30, 35, 40, 45, 50, 55, 60, 70};

// ---------------------------------------------------------------- dialogue

void read_value(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
}

// Reads a value typed in a unit the program keeps scaled (ksi kept in psi,
// kips in lb). Only a number converted in this asking is scaled: a failed
// conversion keeps the earlier value as it stands, already scaled.
void read_scaled(const char* prompt, double& value, double factor) {
    console::print_text(prompt);
    double typed = 0;
    if (console::scan_double(typed)) {
        value = typed * factor;
    }
}

void read_choice(const char* prompt, int& value) {
    console::print_text(prompt);
    console::scan_int(value);
}

void read_input(const Build& b) {
    console::print_text(kTitle);
    do {
        console::read_description_line();
        read_choice(kModePrompt, g.mode);
        read_value(b.web_depth_prompt, g.web_depth);
        read_value(b.web_thickness_prompt, g.web_thickness);
        read_value(b.flange_width_prompt, g.flange_width);
        read_scaled(b.web_yield_prompt, g.web_yield, b.stress_factor);
        read_scaled(b.stiffener_yield_prompt, g.stiffener_yield, b.stress_factor);
        read_scaled(b.shear_prompt, g.shear_force, b.force_factor);
        read_choice(kTypePrompt, g.stiffener_type);
    } while (!console::ask_data_correct());
    do {
        read_value(b.actual_spacing_prompt, g.actual_spacing);
        read_choice(kCountPrompt, g.stiffener_count);
    } while (!console::ask_data_correct());
    if (g.mode == 2) {
        do {
            read_value(b.stiffener_width_prompt, g.stiffener_width);
            read_value(b.stiffener_thickness_prompt, g.stiffener_thickness);
        } while (!console::ask_data_correct());
    }
}

void validate_input() {
    if (g.mode != 1 && g.mode != 2) {
        console::warning_exit(kModeWarning);
    }
    if (g.stiffener_type != 1 && g.stiffener_type != 2) {
        console::warning_exit(kTypeWarning);
    }
}

// ------------------------------------------------------------- computation

// Shear buckling ratio C of the web for a stiffener spacing s: the ratio of
// the buckling stress to the shear yield stress, with the buckling
// coefficient k = 5 + 5/(s/D)^2.
double shear_buckling_ratio(const Build& b, double spacing) {
    const double D = g.web_depth;
    const double slenderness = D / g.web_thickness;
    const double k = 5 + 5 / ((spacing / D) * (spacing / D));
    const double r = std::sqrt(k) / std::sqrt(g.web_yield);
    if (slenderness > b.buckling_elastic * r) {
        return b.buckling_constant * k / (slenderness * slenderness * g.web_yield);
    }
    if (slenderness >= b.buckling_inelastic * r) {
        return b.buckling_inelastic * r / slenderness;
    }
    return 1.0;
}

// Allowable web shear of an intermediate stiffener panel at spacing s, with
// the tension-field part 0.87(1 - C)/sqrt(1 + (s/D)^2).
double intermediate_allowable(double C, double spacing) {
    const double ratio = spacing / g.web_depth;
    return g.web_yield / 3 * (C + 0.87 * (1 - C) / std::sqrt(1 + ratio * ratio));
}

// Stops a search whose next trial cannot bring it to an end: a trial that is
// not a finite number, or more trials than any real girder needs.
void check_spacing_trial(double trial, long trials) {
    if (!std::isfinite(trial) || trials > kMaxTrials) {
        console::warning_exit(kSearchWarning);
    }
}

// The largest spacing, stepping down from the first trial, at which the web
// shear stress stays below the allowable shear.
double intermediate_spacing_search(const Build& b) {
    const double D = g.web_depth;
    const double slenderness = D / g.web_thickness;
    const double limit = 260 / slenderness;
    double trial = console::min_double(3 * D, D * (limit * limit));
    for (long trials = 1;; ++trials) {
        check_spacing_trial(trial, trials);
        if (0.5 * D > trial) {
            console::warning_exit(kIntermediateWarning);
        }
        const double C = shear_buckling_ratio(b, trial);
        if (g.web_shear_stress < intermediate_allowable(C, trial)) {
            return trial;
        }
        trial -= b.intermediate_step;
    }
}

double end_spacing_search(const Build& b) {
    double trial = 1.5 * g.web_depth;
    for (long trials = 1;; ++trials) {
        check_spacing_trial(trial, trials);
        if (trial < b.end_limit) {
            console::warning_exit(b.end_limit_warning);
        }
        double C = shear_buckling_ratio(b, trial);
        if (!(C < 1.0)) {
            C = 1.0;
        }
        if (g.web_shear_stress < C * g.web_yield / 3) {
            return trial;
        }
        trial -= b.end_step;
    }
}

struct PlateSection {
    double area;
    double inertia;
};

// Area and moment of inertia of one plate (about its face on the web) or of
// a pair of plates on both faces of the web.
PlateSection stiffener_section(double width, double thickness) {
    if (g.stiffener_count == 1) {
        return {width * thickness, thickness * width * width * width / 3};
    }
    const double arm = (width + g.web_thickness) / 2;
    return {2 * width * thickness,
            2 * (width * width * width * thickness / 12 + thickness * width * arm * arm)};
}

// The first standard plate thicker than `thickness` (allowing 0.01 mm);
// false when the table has none.
bool round_up_plate_thickness(double thickness, double& plate) {
    for (double candidate : kPlateThicknesses) {
        if (candidate > thickness - 0.01) {
            plate = candidate;
            return true;
        }
    }
    return false;
}

double design_thickness(const Build& b, double width) {
    if (b.thickness_rule == ThicknessRule::Eighths) {
        double thickness = std::trunc(width / 2) * 0.125 + 0.125;
        if (!(thickness > 0.375)) {
            thickness = 0.375;
        }
        return thickness;
    }
    double thickness = width / 16;
    if (!(thickness > 10)) {
        thickness = 10;
    }
    double plate = 0;
    if (!round_up_plate_thickness(thickness, plate)) {
        console::warning_exit(kNoPlateWarning);
    }
    return plate;
}

// The narrowest plate on the width grid that meets both requirements. The
// search starts one step below the minimum width when that lies on the grid.
void design_stiffener(const Build& b, double minimum_width) {
    if (!std::isfinite(g.required_inertia) || !std::isfinite(g.required_area)) {
        console::warning_exit(kNoPlateWarning);
    }
    const double step = b.width_step;
    const double steps = std::trunc(minimum_width / step);
    double width = steps * step;
    const double excess =
        b.start_tolerance_in_steps ? minimum_width / step - steps : minimum_width - width;
    if (excess < 0.00001) {
        width -= step;
    }
    for (long trials = 1;; ++trials) {
        if (trials > kMaxTrials) {
            console::warning_exit(kNoPlateWarning);
        }
        width += step;
        const double thickness = design_thickness(b, width);
        const PlateSection s = stiffener_section(width, thickness);
        g.stiffener_width = width;
        g.stiffener_thickness = thickness;
        g.stiffener_area = s.area;
        g.stiffener_inertia = s.inertia;
        if (s.inertia >= g.required_inertia && s.area >= g.required_area) {
            return;
        }
    }
}

void check_stiffener(double minimum_width) {
    if (minimum_width > g.stiffener_width) {
        console::warning_exit(kWidthWarning);
    }
    if (g.stiffener_width / 16 > g.stiffener_thickness) {
        console::warning_exit(kThicknessWarning);
    }
    const PlateSection s = stiffener_section(g.stiffener_width, g.stiffener_thickness);
    g.stiffener_area = s.area;
    g.stiffener_inertia = s.inertia;
    if (g.stiffener_area <= g.required_area) {
        console::warning_exit(kAreaWarning);
    }
    if (g.stiffener_inertia <= g.required_inertia) {
        console::warning_exit(kInertiaWarning);
    }
}

void compute(const Build& b) {
    const double D = g.web_depth;
    const double tw = g.web_thickness;
    const double spacing = g.actual_spacing;

    double minimum_width = D / 30 + b.minimum_width_addend;
    if (!(g.flange_width / 4 < minimum_width)) {
        minimum_width = g.flange_width / 4;
    }

    g.web_shear_stress = g.shear_force / (D * tw);

    // 0.33 Fy in whole ksi (kept in psi) or whole MPa, truncated in double
    // so that any typed yield stress stays defined.
    const double allowable_shear =
        std::trunc(0.33 * g.web_yield / b.stress_factor) * b.stress_factor;
    if (g.web_shear_stress > allowable_shear) {
        console::warning_exit(kUnderdesignedWarning);
    }

    g.maximum_spacing =
        g.stiffener_type == 2 ? intermediate_spacing_search(b) : end_spacing_search(b);

    // A web of D/tw at most 150 whose shear stays below the unstiffened
    // allowable needs no stiffener at all.
    const double slenderness = D / tw;
    const double unstiffened =
        console::min_double(b.unstiffened_constant / (slenderness * slenderness), g.web_yield / 3);
    if (D / 150 <= tw && g.web_shear_stress < unstiffened) {
        console::warning_exit(kNotNeededWarning);
    }

    // Moment of inertia required by AASHTO 10-30 at the actual spacing.
    double J = 2.5 * (D / spacing) * (D / spacing) - 2;
    if (!(J > 0.5)) {
        J = 0.5;
    }
    g.required_inertia = tw * tw * tw * J * spacing;

    // Area required by AASHTO 10-31a at the actual spacing; B is 2.4 for a
    // single plate, 1.0 for a pair.
    const double B = g.stiffener_count == 1 ? 2.4 : 1.0;
    const double C = shear_buckling_ratio(b, spacing);
    const double allowable_at_spacing =
        g.stiffener_type == 1 ? C * g.web_yield / 3 : intermediate_allowable(C, spacing);
    g.required_area =
        (0.15 * B * D * tw * (1 - C) * (g.web_shear_stress / allowable_at_spacing) - 18 * tw * tw) *
        g.web_yield / g.stiffener_yield;
    if (g.required_area <= 0) {
        g.required_area = 0;
    }

    if (g.mode == 2) {
        check_stiffener(minimum_width);
    } else {
        design_stiffener(b, minimum_width);
    }
}

// ------------------------------------------------------------------ report

int write_report(const Build& b) {
    print("\n");
    console::report::lines(b.banner, b.banner_count);
    print(b.description_line, console::project_description());
    print("\n-----------%s ", b.type_names[g.stiffener_type == 1 ? 0 : 1]);
    print("%s", g.mode == 2 ? "analysis-----------\n\n" : "design-----------\n\n");

    print("%s", b.input_heading);
    const double summary[] = {g.web_depth,
                              g.web_thickness,
                              g.flange_width,
                              g.shear_force / b.force_factor,
                              g.actual_spacing,
                              g.web_yield / b.stress_factor,
                              g.stiffener_yield / b.stress_factor};
    for (std::size_t i = 0; i < 7; ++i) {
        print(b.summary_lines[i], summary[i]);
    }
    // Every count other than 1 is computed as a pair, so it is named one.
    print(b.count_line, g.stiffener_count == 1 ? "single" : " pair ");
    if (g.mode == 2) {
        print(b.analysis_lines[0], g.stiffener_width);
        print(b.analysis_lines[1], g.stiffener_thickness);
    }

    if (g.actual_spacing < g.maximum_spacing) {
        const double margin = (g.maximum_spacing - g.actual_spacing) / g.maximum_spacing * 100;
        print("\nThe stiffener spacing you provided is %4.2f%s less than that required(OK).\n",
              margin, "%");
    } else {
        console::warning_exit(kSpacingWarning);
    }

    print("%s", b.results_heading);
    if (g.mode == 1) {
        print(b.design_lines[0], g.stiffener_width);
        print(b.design_lines[1], g.stiffener_thickness);
    }
    const double results[] = {g.actual_spacing,
                              g.maximum_spacing,
                              g.stiffener_inertia,
                              g.required_inertia,
                              g.stiffener_area,
                              g.required_area,
                              g.web_shear_stress / b.stress_factor};
    for (std::size_t i = 0; i < 7; ++i) {
        print(b.results_lines[i], results[i]);
    }
    return console::report::close();
}

}  // namespace

int run(const Build& build) {
    console::use_style(build.frame);
    read_input(build);
    console::report::open();
    validate_input();
    compute(build);
    return write_report(build);
}

}  // namespace webstiff

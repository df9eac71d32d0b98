/*
 * Asks for a steel section and its loads, then reports the section properties, stresses and shear
 * connector spacing, with every text and unit factor taken from the Build given to run. The
 * answers go into the file-wide g_in. The readers fill it, and write_report reads it and, for a
 * plate girder, completes it with the web's area and inertia before calling compute. run fixes the
 * order: frame style, section group, load group, then the report between open and close. Each
 * group repeats until the user confirms it, so the report sees only confirmed answers.
 */
#include "negprops.h"

namespace negprops {
namespace {

using console::report::print;

// A field is overwritten only when its prompt is asked, so an answer from a rejected pass stays
// until that prompt comes again.
Inputs g_in = {-1,  // no answer yet: an unconvertible first answer asks again
               0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The conversion result is not checked here; the group's confirmation question is the only check.
void read_value(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
}

// "Is this a beam" until the answer is 1 or 0. An answer that is not a number
// keeps the value as it was; when the question is to be asked again, that
// answer is dropped with the rest of its line, so the user is always asked
// anew. When the earlier value ends the question, the answer stays pending
// like any other failed conversion.
void read_structure_type() {
    for (;;) {
        console::print_text("Is this a beam(1=yes; 0=no) ? ");
        const bool converted = console::scan_int(g_in.structure_type);
        if (g_in.structure_type == 1 || g_in.structure_type == 0) {
            return;
        }
        if (!converted) {
            console::discard_pending();
        }
    }
}

// Answering that the data are wrong restarts at the description line, so the beam-or-girder choice
// can be changed as well.
void read_section_group(const Build& u) {
    for (;;) {
        console::read_description_line();
        read_structure_type();
        if (g_in.structure_type == 1) {
            // Pointer i receives the answer to beam_prompts[i], so this order and the count of 11
            // must match that table.
            double* values[] = {
                &g_in.top_bar_area,        &g_in.top_bar_distance,       &g_in.bottom_bar_area,
                &g_in.bottom_bar_distance, &g_in.top_plate_width,        &g_in.top_plate_thickness,
                &g_in.bottom_plate_width,  &g_in.bottom_plate_thickness, &g_in.section_depth,
                &g_in.section_area,        &g_in.section_inertia};
            for (std::size_t i = 0; i < 11; ++i) {
                read_value(u.beam_prompts[i], *values[i]);
            }
        } else {
            // A girder asks for the web thickness in place of the area and inertia, which
            // write_report derives later.
            double* values[] = {&g_in.top_bar_area,       &g_in.top_bar_distance,
                                &g_in.bottom_bar_area,    &g_in.bottom_bar_distance,
                                &g_in.top_plate_width,    &g_in.top_plate_thickness,
                                &g_in.bottom_plate_width, &g_in.bottom_plate_thickness,
                                &g_in.web_thickness,      &g_in.section_depth};
            for (std::size_t i = 0; i < 10; ++i) {
                read_value(u.girder_prompts[i], *values[i]);
            }
        }
        if (console::ask_data_correct()) {
            return;
        }
    }
}

// The addresses do not change between passes, so the array is built once. Its order must match
// load_prompts.
void read_load_group(const Build& u) {
    double* values[] = {&g_in.connector_capacity, &g_in.moment_noncomposite, &g_in.moment_composite,
                        &g_in.moment_live, &g_in.shear_range};
    do {
        for (std::size_t i = 0; i < 5; ++i) {
            read_value(u.load_prompts[i], *values[i]);
        }
    } while (!console::ask_data_correct());
}

void write_summary(const Build& u) {
    const bool beam = g_in.structure_type == 1;
    const SummaryTexts& s = beam ? u.beam : u.girder;
    print("%s", s.structure_line);
    print("%s", s.top_bars_heading);
    print(s.bar_area, g_in.top_bar_area);
    print(s.bar_distance, g_in.top_bar_distance);
    print("%s", s.bottom_bars_heading);
    print(s.bar_area, g_in.bottom_bar_area);
    print(s.bar_distance, g_in.bottom_bar_distance);
    const double beam_values[] = {g_in.top_plate_width,    g_in.top_plate_thickness,
                                  g_in.bottom_plate_width, g_in.bottom_plate_thickness,
                                  g_in.section_depth,      g_in.section_area,
                                  g_in.section_inertia};
    const double girder_values[] = {g_in.top_plate_width,    g_in.top_plate_thickness,
                                    g_in.bottom_plate_width, g_in.bottom_plate_thickness,
                                    g_in.web_thickness,      g_in.section_depth};
    // The beam array holds 7 values and the girder array 6, so each member_line_count must not
    // exceed these.
    const double* values = beam ? beam_values : girder_values;
    for (std::size_t i = 0; i < s.member_line_count; ++i) {
        print(s.member_lines[i], values[i]);
    }
    const double loads[] = {g_in.connector_capacity, g_in.moment_noncomposite,
                            g_in.moment_composite, g_in.moment_live, g_in.shear_range};
    for (std::size_t i = 0; i < 5; ++i) {
        print(u.load_lines[i], loads[i]);
    }
}

void write_report(const Build& u) {
    console::report::lines(u.banner, u.banner_count);
    print("Project Descriptions: %s\n\n", console::project_description());
    print("%s", u.input_heading);
    write_summary(u);

    // For example, a 0.5 web that is 40 deep gives an area of 20 and an inertia of 0.5/12 × 40³ ≈
    // 2666.7. This runs after write_summary, which shows tw and D rather than these derived
    // values.
    if (g_in.structure_type == 0) {
        // A plate girder's web stands in for the rolled beam in the calculation.
        g_in.section_area = g_in.web_thickness * g_in.section_depth;
        g_in.section_inertia =
            g_in.web_thickness / 12 * g_in.section_depth * g_in.section_depth * g_in.section_depth;
    }
    const Results r = compute(g_in, u);

    print("%s", u.output_heading);
    print("Composite section(bars included):\n");
    const double composite[] = {r.e_c, r.I_c, r.S_ct, r.S_cb, r.S_cr};
    for (std::size_t i = 0; i < 5; ++i) {
        print(u.composite_lines[i], composite[i]);
    }
    print("Non-composite section(bars excluded):\n");
    const double steel[] = {r.e_s, r.I_s, r.S_st, r.S_sb};
    for (std::size_t i = 0; i < 4; ++i) {
        print(u.steel_lines[i], steel[i]);
    }
    print("Stresses and shear connenctor spacing:\n");
    const double stresses[] = {r.f_t, r.f_b, r.f_r, r.spacing};
    for (std::size_t i = 0; i < 4; ++i) {
        print(u.stress_lines[i], stresses[i]);
    }
}

}  // namespace

// Distances run from the mid-depth of the steel, upward positive. The top plate and both bar
// layers add to the first moment, and the bottom plate subtracts. Each plate's own inertia b·t³/12
// is written as A·t²/12, while the bars count as areas only.
Results compute(const Inputs& in, const Build& units) {
    const double At = in.top_bar_area;
    const double Ab = in.bottom_bar_area;
    const double dt = in.top_bar_distance;
    const double db = in.bottom_bar_distance;
    const double b1 = in.top_plate_width;
    const double t1 = in.top_plate_thickness;
    const double b2 = in.bottom_plate_width;
    const double t2 = in.bottom_plate_thickness;
    const double D = in.section_depth;
    const double A0 = in.section_area;
    const double I0 = in.section_inertia;

    const double A1 = t1 * b1;
    const double A2 = t2 * b2;
    const double Ac = A1 + A2 + A0 + At + Ab;
    const double As = Ac - At - Ab;
    const double y1 = (D + t1) / 2;
    const double y2 = (D + t2) / 2;
    const double yt = D / 2 + dt;
    const double yb = D / 2 + db;

    Results r;
    // Take equal 12×1 plates, D=30, At=Ab=4, dt=5, db=2 and A0=20: then yt=20, yb=17, Ac=52, and
    // e_c = (80+68)/52 ≈ 2.85, while e_s = 0.
    r.e_c = (A1 * y1 + At * yt + Ab * yb - A2 * y2) / Ac;
    r.e_s = (A1 * y1 - A2 * y2) / As;
    r.I_c = (A1 * t1 * t1 + A2 * t2 * t2) / 12 + A1 * y1 * y1 + A2 * y2 * y2 - Ac * r.e_c * r.e_c +
            I0 + At * yt * yt + Ab * yb * yb;
    r.I_s =
        (A1 * t1 * t1 + A2 * t2 * t2) / 12 + A1 * y1 * y1 + A2 * y2 * y2 - As * r.e_s * r.e_s + I0;
    r.S_ct = r.I_c / (D / 2 + t1 - r.e_c);
    r.S_cb = r.I_c / (D / 2 + t2 + r.e_c);
    r.S_cr = r.I_c / (yt - r.e_c);
    r.S_st = r.I_s / (D / 2 + t1 - r.e_s);
    r.S_sb = r.I_s / (D / 2 + t2 + r.e_s);
    r.Q = (yt - r.e_c) * At + (yb - r.e_c) * Ab;
    // The spacing is capacity × I_c / (shear range × Q). When both bar areas are zero, Q is zero
    // and so is this denominator.
    r.spacing = in.connector_capacity * r.I_c / (in.shear_range * r.Q * units.spacing_factor);
    const double k = units.moment_factor;
    const double Mnc = in.moment_noncomposite;
    const double Mc = in.moment_composite;
    const double Mll = in.moment_live;
    // The non-composite moment acts on the steel alone, and the composite and live moments act on
    // the section with bars. For example, 100 on a modulus of 200 with k=12 gives 6.
    r.f_t = (Mnc / r.S_st + (Mc + Mll) / r.S_ct) * k;
    r.f_b = (Mnc / r.S_sb + (Mc + Mll) / r.S_cb) * k;
    r.f_r = (Mc + Mll) / r.S_cr * k;
    return r;
}

// The report opens only after both groups are confirmed, and run always returns 0.
int run(const Build& units) {
    console::use_style(units.frame);
    read_section_group(units);
    read_load_group(units);
    console::report::open();
    write_report(units);
    console::report::close();
    return 0;
}

}  // namespace negprops

// The eight input groups of the splice program, each closed by the y/n
// confirmation question: n asks that group again, any other answer but y asks
// the question alone again.
#include "splice_calc.h"

namespace splice {
namespace {

// Prints the prompt with no line end, so the answer is typed on the same line, then reads one
// double into value.
void read_value(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
}

void read_count(const char* prompt, int& value) {
    console::print_text(prompt);
    console::scan_int(value);
}

// The description line is read again on each retry, so a rejected group starts over from it. Fvb
// is asked only when the build supplies a bolt-stress prompt. The composite flag read here decides
// later whether M2 is asked, so this group must come before read_moments.
void read_general(const Prompts& p, Input& in) {
    do {
        console::read_description_line();
        read_value(p.spacing, in.S);
        read_value(p.concrete, in.fc);
        read_value(p.steel_stress, in.Fs);
        read_value(p.shear_stress, in.Fv);
        if (p.bolt_stress) {
            read_value(p.bolt_stress, in.Fvb);
        }
        read_count(p.composite, in.composite);
        read_value(p.span, in.L);
        read_value(p.slab, in.t_slab);
        read_value(p.bolster, in.t_bol);
    } while (!console::ask_data_correct());
}

// Has no confirmation loop of its own; it runs inside read_section's loop for section types 1 and
// 2. The six values go in the order of p.beam.
void read_beam(const Prompts& p, Input& in) {
    double* values[] = {&in.W_tf, &in.T_tf, &in.t_w, &in.d, &in.A_beam, &in.I_beam};
    for (int i = 0; i < 6; ++i) read_value(p.beam[i], *values[i]);
}

// Girders and rolled beams share W_tf, T_tf and t_w. Type 2 reads the cover plates before the beam
// itself. Any other type goes to console::fail.
void read_section(const Prompts& p, Input& in) {
    do {
        read_count(p.section_type, in.section_type);
        switch (in.section_type) {
        case 0: {
            console::print_text(p.girder_heading);
            double* values[] = {&in.W_tf, &in.T_tf, &in.W_bf, &in.T_bf, &in.t_w, &in.D};
            for (int i = 0; i < 6; ++i) read_value(p.girder[i], *values[i]);
            break;
        }
        case 1:
            console::print_text(p.beam_heading);
            read_beam(p, in);
            break;
        case 2: {
            console::print_text(p.covered_beam_heading);
            double* values[] = {&in.W_tc, &in.T_tc, &in.W_bc, &in.T_bc};
            for (int i = 0; i < 4; ++i) read_value(p.cover[i], *values[i]);
            read_beam(p, in);
            break;
        }
        default:
            console::fail("Beam type input invalid.");
        }
    } while (!console::ask_data_correct());
}

// When the structure is non-composite, M2 is not asked and keeps whatever value it already held.
void read_moments(const Prompts& p, Input& in) {
    do {
        read_value(p.moments[0], in.M1);
        if (in.composite == 1) {
            read_value(p.moments[1], in.M2);
        }
        read_value(p.moments[2], in.M3);
        read_value(p.moments[3], in.M4);
    } while (!console::ask_data_correct());
}

void read_web(const Prompts& p, Input& in) {
    WebSplice& w = in.web;
    do {
        console::print_text(p.web_heading);
        read_value(p.web[0], w.d_w);
        read_count(p.web[1], w.n_v);
        read_value(p.web[2], w.s_v);
        read_value(p.web[3], w.s_i);
        read_count(p.web[4], w.n_h);
        read_value(p.web[5], w.s_h);
        read_value(p.web[6], w.V);
        read_value(p.web[7], w.t_p);
    } while (!console::ask_data_correct());
}

// Serves both flanges. The caller chooses the heading, the prompt array and the FlangeSplice to
// fill; the bolt pattern is read separately by read_bolts.
void read_plates(const char* heading, const char* const* prompts, FlangeSplice& f) {
    do {
        console::print_text(heading);
        double* values[] = {&f.d_f, &f.W_o, &f.t_o, &f.W_i, &f.t_i};
        for (int i = 0; i < 5; ++i) read_value(prompts[i], *values[i]);
    } while (!console::ask_data_correct());
}

// Gage and pitch are read only for pattern 1; for any other pattern they stay untouched. This
// function accepts any pattern value, and validate_input rejects values other than 0 and 1 later.
void read_bolts(const Prompts& p, FlangeSplice& f) {
    do {
        read_count(p.bolts[0], f.n_L);
        read_count(p.bolts[1], f.pattern);
        if (f.pattern == 1) {
            read_value(p.bolts[2], f.g);
            read_value(p.bolts[3], f.p);
        }
    } while (!console::ask_data_correct());
}

}  // namespace

// Fills in in place, one group at a time. Each flange's plates are read before its bolts.
void read_input(const Build& build, Input& in) {
    const Prompts& p = build.prompts;
    read_general(p, in);
    read_section(p, in);
    read_moments(p, in);
    read_web(p, in);
    read_plates(p.top_heading, p.top_plates, in.top);
    read_bolts(p, in.top);
    read_plates(p.bottom_heading, p.bottom_plates, in.bottom);
    read_bolts(p, in.bottom);
}

}  // namespace splice

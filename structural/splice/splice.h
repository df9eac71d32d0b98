// H58: design and analysis of a bolted field splice of a steel beam or plate
// girder: a web splice (a rectangular bolt group on each side of the joint)
// and a splice of each flange (an outside plate and two inside plates bolted
// in lines along the flange).
//
// The user types the general data, the steel section (plate girder, rolled
// beam, rolled beam with cover plates), the moments and the three splices in
// eight groups, each closed by "Is data correct?(y/n) ". The program writes
// "result.out": banner, input summary, slab and section properties
// (non-composite, and composite with n and 3n), the stress table of one or two
// passes, the web splice check, the design of each flange splice and the
// closing notes.
//
// The logic is written once; a `Build` holds every text, print format,
// constant and difference of behaviour of one unit build:
//
//     int main() { return splice::run(splice::kEnglish); }   // splice
//     int main() { return splice::run(splice::kMetric); }    // splice-m
#pragma once

#include <cstddef>

#include "frame.h"

namespace splice {

// The dialogue. Prompts are printed as they stand, without a line end.
struct Prompts {
    // Group 1 after the description: S, f'c, Fs, Fv, then Fvb (nullptr: not
    // asked), the composite flag, L, slab and bolster thickness.
    const char* spacing;
    const char* concrete;
    const char* steel_stress;
    const char* shear_stress;
    const char* bolt_stress;
    const char* composite;
    const char* span;
    const char* slab;
    const char* bolster;
    // Group 2: the section type, then the plates of the type chosen.
    const char* section_type;
    const char* girder_heading;
    const char* girder[6];  // W_tf T_tf W_bf T_bf t_w D
    const char* beam_heading;
    const char* covered_beam_heading;
    const char* cover[4];  // W_tc T_tc W_bc T_bc
    const char* beam[6];   // W_tf T_tf t_w d A_beam I_beam
    // Group 3: M1, M2 (composite only), M3, M4.
    const char* moments[4];
    // Group 4: d_w n_v s_v s_i n_h s_h V t_p.
    const char* web_heading;
    const char* web[8];
    // Groups 5 and 7: d_f W_o t_o W_i t_i.
    const char* top_heading;
    const char* top_plates[5];
    const char* bottom_heading;
    const char* bottom_plates[5];
    // Groups 6 and 8: n_L, pattern, then g and p for a staggered pattern.
    const char* bolts[4];
};

// The summary lines of one flange splice.
struct FlangeDetailTexts {
    const char* heading;
    const char* uniform_header[3];
    const char* uniform_row;  // d_f n_L
    const char* staggered_header[4];
    const char* staggered_row;  // d_f n_L p g
    const char* plates_header[4];
    const char* plates_row;  // W_o t_o W_i t_i
};

// Banner and input summary, up to the bottom flange plates.
struct SummaryTexts {
    const char* const* banner;  // written unchanged (the English build's
    std::size_t banner_count;   // design-code lines included)
    const char* description;    // "%s" with the stored line
    const char* heading;
    const char* spacing;  // S as typed
    const char* span;     // L as typed
    const char* slab[3];  // heading, t_slab, t_bol
    const char* stresses_heading;
    const char* steel_stress;  // Fs
    const char* shear_stress;  // Fv
    const char* bolt_stress;   // Fvb; nullptr: not written
    const char* concrete;      // f'c
    const char* beam_heading;
    const char* beam[6];   // W_tf T_tf t_w d A_beam I_beam
    const char* cover[4];  // W_tc T_tc W_bc T_bc
    const char* girder_heading;
    const char* girder[6];   // W_tf T_tf W_bf T_bf t_w D
    const char* moments[6];  // heading, M1 M2 M3 M4 V
    const char* web[5];      // heading, two header lines, rule, row t_p n_v s_v n_h s_h s_i d_w
    FlangeDetailTexts top;
    FlangeDetailTexts bottom;
};

// Slab, section properties and the stress table.
struct ResultTexts {
    const char* heading;
    const char* slab[4];  // heading, t_e, b_e, n
    const char* properties[2];
    const char* noncomposite_girder;  // y I St Sb
    const char* noncomposite_beam;
    const char* composite_n;  // y I St Sb Sc
    const char* composite_3n;
    const char* stress_header[3];
    const char* noncomposite_dead;  // moment, top, bottom
    const char* composite_dead;
    const char* live_positive;
    const char* live_negative;
    const char* rule_one_pass;
    const char* rule_two_passes;
    const char* total_positive;
    const char* total_negative;
};

// The warnings that may follow the row of a splice plate.
struct PlateRowTexts {
    const char* row;  // stress for f_max, for f_min, range
    const char* thin;
    const char* over_allowable[2];  // the second with Fs
    const char* over_design[2];     // the second with F_design
};

// Web splice, flange splices and closing notes.
struct SpliceTexts {
    const char* web[5];  // heading, two header lines, rule, row R_w R_max
    const char* web_thin[2];
    const char* web_overloaded;
    const char* top_heading;
    const char* bottom_heading;
    const char* flange_stresses[2];  // f_max, f_min
    const char* bolts[3];            // two header lines, row n R_v |v|
    const char* bolts_note[2];
    const char* stress_header[2];
    const char* flange_row;
    const char* flange_over[2];  // the second with Fs
    PlateRowTexts outside;
    PlateRowTexts inside;
    const char* closing[4];
};

// One band of the modular ratio: from `lowest` f'c on (up to the next band).
struct ModularBand {
    double lowest;
    double ratio;
};

struct Build {
    console::FrameStyle frame;
    Prompts prompts;
    SummaryTexts summary;
    ResultTexts results;
    SpliceTexts splice;

    ModularBand bands[6];  // ascending
    std::size_t band_count;
    const char* concrete_message;  // f'c below the lowest band

    double length_factor;        // S and L to the section's length unit after the summary
    double wearing_surface;      // taken off the slab thickness
    double moment_factor;        // moment unit to force times length of the section
    double force_divisor;        // stress times area to the force unit
    double bolt_shear_stress;    // allowable bolt shear when Fvb is not asked
    double deep_web;             // a deeper girder web takes the eccentric moment
    double min_plate_thickness;  // thinner splice plates are reported
    double hole_clearance;       // hole diameter minus bolt diameter
    bool stagger_cap_in_holes;   // the stagger caps count holes, not lengths
    double stagger_cap_few;      // cap for up to six lines of bolts
    double stagger_cap_many;     // cap for more than six
    bool zero_small_f1b;         // |f1b| < 0.01 is written as 0
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the whole program: dialogue, report, exit status.
int run(const Build& build);

}  // namespace splice

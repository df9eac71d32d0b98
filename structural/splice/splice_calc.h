// The data and the calculations of the splice program, shared by its logic
// files: the input as typed (and as the report rewrites it), the section
// properties and stresses, the web splice and the flange splices.
//
// Lengths are in the section's unit (in or mm), moments in the typed unit
// (k-in or kN-m; `Build::moment_factor` takes them to the section's unit),
// stresses in ksi or MPa, forces in kips or kN. Counts are ints as typed; every
// calculation on a count is done in double, so a count near the ends of int
// cannot overflow.
#pragma once

#include "splice.h"

namespace splice {

struct WebSplice {
    double d_w = 0.0;  // bolt diameter
    int n_v = 0;       // vertical rows on one side of the joint
    double s_v = 0.0;  // their spacing
    double s_i = 0.0;  // spacing of the two inner rows across the joint
    int n_h = 0;       // horizontal rows
    double s_h = 0.0;  // their spacing
    double V = 0.0;    // shear at the splice
    double t_p = 0.0;  // plate thickness
};

struct FlangeSplice {
    double d_f = 0.0;             // bolt diameter
    double W_o = 0.0, t_o = 0.0;  // outside plate
    double W_i = 0.0, t_i = 0.0;  // each inside plate
    int n_L = 0;                  // lines of bolts along the flange
    int pattern = 0;              // 0 uniform, 1 staggered
    double g = 0.0, p = 0.0;      // gage and pitch (staggered only)
};

// Everything typed. A value a run does not ask keeps its earlier value.
struct Input {
    double S = 0.0;    // girder spacing
    double fc = 0.0;   // concrete strength
    double Fs = 0.0;   // allowable steel stress
    double Fv = 0.0;   // allowable shear stress
    double Fvb = 0.0;  // allowable bolt shear stress (metric build)
    int composite = 0;
    double L = 0.0;  // span
    double t_slab = 0.0, t_bol = 0.0;
    int section_type = 0;  // 0 plate girder, 1 rolled beam, 2 rolled beam with cover plates
    double W_tf = 0.0, T_tf = 0.0, W_bf = 0.0, T_bf = 0.0;
    double t_w = 0.0, D = 0.0;
    double d = 0.0, A_beam = 0.0, I_beam = 0.0;
    double W_tc = 0.0, T_tc = 0.0, W_bc = 0.0, T_bc = 0.0;
    double M1 = 0.0, M2 = 0.0, M3 = 0.0, M4 = 0.0;
    WebSplice web;
    FlangeSplice top;
    FlangeSplice bottom;
};

// The eight groups of the dialogue; a section type other than 0, 1 or 2 ends
// the run at once.
void read_input(const Build& build, Input& in);

// --- Section and stresses ---

// The modular ratio of the build's band holding f'c; false below the lowest.
bool modular_ratio(const Build& build, double fc, double& n);

struct Slab {
    double t_e = 0.0;  // effective thickness (wearing surface off)
    double b_e = 0.0;  // effective width
};
// S and L in the section's length unit.
Slab effective_slab(const Build& build, const Input& in);

struct Section {
    double A = 0.0, ybar = 0.0, I = 0.0, St = 0.0, Sb = 0.0;
    double d_slab = 0.0;  // centroid to the mid-depth of the effective slab
    double A_top = 0.0, A_bot = 0.0;
};
// The steel section alone, with the given plates on the core of the section
// type (the web of a girder, or the rolled beam).
Section section_properties(const Build& build, const Input& in, double W_top, double T_top,
                           double W_bot, double T_bot, double D);

struct Composite {
    double c = 0.0;  // upward shift of the centroid
    double I = 0.0, St = 0.0, Sb = 0.0, Sc = 0.0;
    double y = 0.0;  // top of steel to the centroid
};
// The slab transformed by k times the modular ratio; D, T_tf, T_bf, t_bol of
// `in` as they stand after the section rewrites.
Composite composite_properties(const Input& in, const Section& s, const Slab& slab, double n,
                               double k);

struct PassStresses {
    double f1t = 0.0, f1b = 0.0;  // dead load on the steel section
    double f2t = 0.0, f2b = 0.0;  // dead load on the composite section
    double f3t = 0.0, f3b = 0.0;  // live load
};
// One stress pass with live-load moment M3 (compression positive).
PassStresses stress_pass(const Build& build, const Input& in, const Section& s, const Composite& n1,
                         const Composite& n3, double M3);

// --- Splice design ---

struct WebResult {
    double R_w = 0.0;    // allowable shear per bolt
    double R_max = 0.0;  // largest bolt force
};
// D as the section rewrites leave it.
WebResult web_splice(const Build& build, const Input& in);

// Bolt resistance in double shear, halved when a plate is missing.
double flange_bolt_resistance(const Build& build, const Input& in, const FlangeSplice& f);

struct FlangeBolts {
    double P = 0.0;  // design force
    int n = 0;       // bolts on one side of the joint
    double v = 0.0;  // shear per bolt
};
FlangeBolts design_flange_bolts(const Build& build, double Fs, double f, double A, double R_v);

struct NetStresses {
    double flange = 0.0;
    double outside = 0.0;  // written only when |W_o| > 0.0001
    double inside = 0.0;   // written only when |W_i| > 0.0001
};
void splice_net_stresses(const Build& build, double f, double W_fl, double A_fl,
                         const FlangeSplice& s, double p, double g, NetStresses& out);

}  // namespace splice

#include "pierload.h"

namespace pierload {
namespace {

using console::report::print;

// The loading cases. Truck and lane cases form the pairs 0-1, 2-3 and 4-5.
enum Case {
    kPierTruck = 0,
    kPierLane = 1,
    kToeTruck = 2,
    kToeLane = 3,
    kHeelTruck = 4,
    kHeelLane = 5,
    kContinuous = 6,
    kCaseCount = 7,
};

// Two rows (toe and heel) for each abutment combination.
constexpr int kMaxRows = 2 * kMaxCombinations;

struct Inputs {
    int beam_type = 0;  // 0 simple spans, 1 continuous
    int beam_count = 0;
    double spacing = 0.0;
    int substructure = 0;            // 0 pier, 1 abutment
    double pier_distance = 0.0;      // c: center of the pier to the bearing
    double long_span = 0.0;          // Ll
    double short_span = 0.0;         // Ls
    double impact_sub = 0.0;         // I_sub, the factor 1 + I
    double backwall_distance = 0.0;  // b: face of the backwall to the bearing
    double span = 0.0;               // L
    int live_load_type = 0;
    double impact_super = 0.0;         // I_sup, the factor 1 + I
    double continuous_reaction = 0.0;  // R_c
    double distribution_factor = 0.0;  // DF
    int combination_count = 0;
    int load_count[kMaxCombinations] = {};
    double load_distance[kMaxCombinations][kMaxLoads] = {};  // from the right beam
};

struct Work {
    double position[kMaxBeams] = {};  // distance of each beam from the right beam
    double reaction[kCaseCount][kMaxBeams] = {};
    double row[kMaxRows][kMaxBeams] = {};
    int row_count = 0;
    // The governing case of each combination: the pier's or the continuous
    // structure's, or the abutment toe's and then the heel's.
    int governing[kMaxCombinations][2] = {};
};

Inputs g_in;
Work g_work;

bool is_simple() {
    return g_in.beam_type == 0;
}

// ---- Dialogue --------------------------------------------------------------

void ask_int(const char* prompt, int& value) {
    console::print_text(prompt);
    console::scan_int(value);
}

void ask_real(const char* prompt, double& value) {
    console::print_text(prompt);
    console::scan_double(value);
}

// A length in the typed unit, kept in the build's unit. Only a value read in
// this asking is scaled: a failed conversion keeps the earlier value as it was
// kept. Answers whether a number was read.
bool read_length(const Build& b, double& value) {
    double typed = 0.0;
    if (!console::scan_double(typed)) {
        return false;
    }
    value = typed / b.typed_length_divisor;
    return true;
}

void ask_length(const Build& b, const char* prompt, double& value) {
    console::print_text(prompt);
    read_length(b, value);
}

void ask_beams(const Build& b) {
    do {
        ask_int(" Simple = 0, Continuous = 1 ?  ", g_in.beam_type);
        ask_int(" Number of Beams ?  ", g_in.beam_count);
        ask_length(b, b.spacing_prompt, g_in.spacing);
    } while (!console::ask_data_correct());
}

void ask_substructure(const Build& b) {
    do {
        if (is_simple()) {
            ask_int(" Pier=0, Abutment=1 ?  ", g_in.substructure);
            const int answer = g_in.substructure;
            const bool pier = b.other_substructure_answers_ask_both ? answer != 1 : answer == 0;
            if (pier) {
                ask_length(b, b.pier_distance_prompt, g_in.pier_distance);
                ask_length(b, b.long_span_prompt, g_in.long_span);
                ask_length(b, b.short_span_prompt, g_in.short_span);
                ask_real(" Impact Factor for Substructure (1+Imp) ?  ", g_in.impact_sub);
                if (answer == 0) {
                    ask_int(b.live_load_prompt, g_in.live_load_type);
                }
            }
            if (answer != 0) {
                ask_length(b, b.backwall_distance_prompt, g_in.backwall_distance);
                ask_length(b, b.span_prompt, g_in.span);
                ask_int(b.live_load_prompt, g_in.live_load_type);
                g_in.pier_distance = 0.0;  // the bearing of an abutment
            }
        } else {
            ask_real(" Impact Factor for Substructure (1+Imp) ?  ", g_in.impact_sub);
            ask_real(" Impact Factor for Superstructure (1+Imp) ?  ", g_in.impact_super);
            ask_real(b.continuous_reaction_prompt, g_in.continuous_reaction);
            ask_real(" Distribution Factor = ?  ", g_in.distribution_factor);
        }
    } while (!console::ask_data_correct());
}

// The load combinations: as many as the count says, each with as many loads as
// its own count says, although the tables hold only 20 of each; what lies
// beyond a table is read and dropped, and the checks after the dialogue refuse
// the counts.
void ask_combinations(const Build& b) {
    ask_int(" Number of Loading Combination ?  ", g_in.combination_count);
    const int count = g_in.combination_count;
    int dropped_count = 0;
    double dropped_distance = 0.0;
    // A read that converts nothing leaves the text that stopped it pending, so every
    // later read of this loop converts nothing either and changes no value. Beyond the
    // tables such reads are no longer asked: a count in the billions would otherwise print
    // its prompt billions of times before the confirmation reads the pending text.
    for (long long i = 1; i <= count; ++i) {
        const bool stored = i <= kMaxCombinations;
        console::print(b.load_count_prompt, static_cast<int>(i));
        int& loads = stored ? g_in.load_count[i - 1] : dropped_count;
        if (!console::scan_int(loads) && !stored) {
            return;
        }
        const int m = loads;
        for (long long j = 1; j <= m; ++j) {
            const bool in_table = stored && j <= kMaxLoads;
            console::print(b.distance_prompt, static_cast<int>(j));
            if (!read_length(b, in_table ? g_in.load_distance[i - 1][j - 1] : dropped_distance) &&
                !in_table) {
                return;
            }
        }
    }
}

void ask_loading(const Build& b) {
    const int answer = g_in.substructure;
    const bool both = b.other_substructure_answers_ask_both;
    const bool pier_heading = both ? answer == 0 || answer == 2 : answer != 1;
    do {
        if (!is_simple()) {
            console::print_text("  Continuous Beam Loading\n");
        } else if (pier_heading) {
            console::print_text("  Pier Loading  \n");
        } else {
            console::print_text("  Abutment Loading\n");
        }
        ask_combinations(b);
        if (both && answer == 2) {
            // The second pass replaces the combinations of the first.
            console::print_text("  Abutment Loading\n");
            ask_combinations(b);
        }
    } while (!console::ask_data_correct());
}

void read_input(const Build& b) {
    console::print_text("\n Live Load Reactions on Pier and Abutment\n\n");
    console::read_description_line();
    ask_beams(b);
    ask_substructure(b);
    ask_loading(b);
}

// ---- Checks ------------------------------------------------------------------

void validate_input(const Build& b) {
    const CheckMessages& m = b.messages;
    if (g_in.beam_count > kMaxBeams) {
        console::fail(m.too_many_beams);
    }
    if (g_in.beam_type != 0 && g_in.beam_type != 1) {
        console::fail(m.beam_type);
    }
    if (g_in.substructure != 1 && (g_in.impact_sub < 1.0 || g_in.impact_sub > 2.0)) {
        console::fail(m.impact_factor);
    }
    if (is_simple() && g_in.substructure != 0 && g_in.substructure != 1) {
        console::fail(m.substructure);
    }
    if (is_simple() && (g_in.live_load_type < 0 || g_in.live_load_type > 2)) {
        console::fail(m.live_load_type);
    }
    // The lever rule shares a wheel line between two beams.
    if (g_in.beam_count == 1) {
        console::fail(m.too_few_beams);
    }
    if (g_in.combination_count > kMaxCombinations) {
        console::fail(m.too_many_combinations);
    }
    for (int i = 0; i < g_in.combination_count; ++i) {
        if (g_in.load_count[i] > kMaxLoads) {
            console::fail(m.too_many_loads);
        }
    }
}

// ---- Computation -------------------------------------------------------------

// Shares the wheel lines of every load of a combination out to the beams by
// the lever rule, each wheel line carrying W. Every share is also added to the
// case's total; the pier and continuous reactions then take the substructure
// impact factor, the totals never do.
void distribute_to_beams(const Build& b, int c, int combination, double W,
                         double totals[kCaseCount]) {
    const int n = g_in.beam_count;
    const double S = g_in.spacing;
    // References to the whole tables, so a sanitizer build checks every index.
    const double(&pos)[kMaxBeams] = g_work.position;
    double(&r)[kMaxBeams] = g_work.reaction[c];
    auto gain = [&](int k, double amount) {
        r[k] += amount;
        totals[c] += amount;
    };
    const int loads = g_in.load_count[combination];
    for (int j = 0; j < loads; ++j) {
        const double d = g_in.load_distance[combination][j];
        const double wheel_lines[2] = {d + b.wheel_offset, d - b.wheel_offset};
        for (const double x : wheel_lines) {
            for (int k = 0; k < n; ++k) {
                if (k == 0 && x >= pos[0]) {
                    // On or beyond the left exterior beam: the lever over the
                    // outermost pair, extrapolated.
                    gain(0, W * (x - pos[1]) / S);
                    gain(1, -W * (x - pos[0]) / S);
                } else if (k == n - 1 && x < pos[n - 1]) {
                    // Beyond the right beam, extrapolated the same way.
                    gain(n - 1, W * (S - x) / S);
                    gain(n - 2, W * x / S);
                } else if (k + 1 < n && pos[k + 1] <= x && x < pos[k]) {
                    gain(k, W * (x - pos[k + 1]) / S);
                    gain(k + 1, W * (pos[k] - x) / S);
                }
            }
        }
    }
    if (c == kPierTruck || c == kPierLane || c == kContinuous) {
        for (int k = 0; k < n; ++k) {
            r[k] *= g_in.impact_sub;
        }
    }
}

// Stores the reactions of a case as the next row and clears the case and its
// pair partner, so the next combination starts from zero.
void store_reactions(int c, bool truck) {
    const int n = g_in.beam_count;
    int partner = c;
    if (c != kContinuous) {
        partner = truck ? c + 1 : c - 1;
    }
    double* row = g_work.row[g_work.row_count++];
    for (int k = 0; k < n; ++k) {
        row[k] = g_work.reaction[c][k];
        g_work.reaction[c][k] = 0.0;
        g_work.reaction[partner][k] = 0.0;
    }
}

// Stores the governing case of a truck and lane pair: the truck only when its
// total is greater, so a tie goes to the lane.
int store_governing(int truck_case, const double totals[kCaseCount]) {
    const bool truck = totals[truck_case] > totals[truck_case + 1];
    const int c = truck ? truck_case : truck_case + 1;
    store_reactions(c, truck);
    return c;
}

void compute(const Build& b) {
    const int n = g_in.beam_count;
    for (int k = 0; k < n; ++k) {
        g_work.position[k] = (n - 1 - k) * g_in.spacing;
    }
    const LiveLoad& load = b.live_loads[is_simple() ? g_in.live_load_type : 0];
    const double P = load.front_axle;
    const double Pr = load.rear_axle;
    const double Pc = load.lane_concentrated;
    const double w = load.lane_uniform;
    const double a = b.axle_spacing;
    const double a2 = b.twice_axle_spacing;
    const double c = g_in.pier_distance;
    const double Ll = g_in.long_span;
    const double Ls = g_in.short_span;
    const double L = g_in.span;
    const double bw = g_in.backwall_distance;

    for (int i = 0; i < g_in.combination_count; ++i) {
        double totals[kCaseCount] = {};
        if (!is_simple()) {
            const double W =
                g_in.continuous_reaction / (g_in.distribution_factor * g_in.impact_super);
            distribute_to_beams(b, kContinuous, i, W, totals);
            store_reactions(kContinuous, false);
            g_work.governing[i][0] = kContinuous;
        } else if (g_in.substructure == 0) {
            // One lane's reaction on the pier from the two spans.
            const double truck =
                Pr * (Ll - c - a) / (Ll - 2 * c) + P * (Ls - c - a) / (Ls - 2 * c) + Pr;
            const double lane =
                (w * (Ll - 2 * c) / 2 + w * c) + (w * (Ls - 2 * c) / 2 + w * c) + Pc;
            distribute_to_beams(b, kPierTruck, i, truck / 2, totals);
            distribute_to_beams(b, kPierLane, i, lane / 2, totals);
            g_work.governing[i][0] = store_governing(kPierTruck, totals);
        } else {
            // One lane's reaction at the toe and at the heel of the abutment.
            const double toe_truck = Pr + (Pr * (L - a) + P * (L - a2)) / L;
            const double toe_lane = w * L / 2 + Pc;
            const double heel_truck = (Pr * (L - a + bw) + P * (L - a2 + bw)) / L;
            const double heel_lane = w * (L - bw / 2) / 2;
            distribute_to_beams(b, kToeTruck, i, toe_truck / 2, totals);
            distribute_to_beams(b, kToeLane, i, toe_lane / 2, totals);
            distribute_to_beams(b, kHeelTruck, i, heel_truck / 2, totals);
            distribute_to_beams(b, kHeelLane, i, heel_lane / 2, totals);
            g_work.governing[i][0] = store_governing(kToeTruck, totals);
            g_work.governing[i][1] = store_governing(kHeelTruck, totals);
        }
    }
}

// ---- Report ------------------------------------------------------------------

void print_reactions(const Build& b, int row) {
    const int n = g_in.beam_count;
    const double* r = g_work.row[row];
    print(b.reactions_heading, n);
    // No line holds more than nine beams.
    const int first_line = n < 9 ? n : 9;
    for (int k = 1; k <= first_line; ++k) {
        print("      R%1d", k);
    }
    print("\n");
    for (int k = 1; k <= first_line; ++k) {
        print(b.reaction_value, r[k - 1]);
    }
    print("\n");
    if (n > 9) {
        for (int k = 10; k <= n; ++k) {
            print("     R%2d", k);
        }
        print("\n");
        for (int k = 10; k <= n; ++k) {
            print(b.reaction_value, r[k - 1]);
        }
        print("\n");
    }
}

void print_summary(const SummaryTexts& t, const double values[6], int integer_line) {
    print("%s", t.heading);
    for (int i = 0; i < 6; ++i) {
        if (i == integer_line) {
            print(t.lines[i], g_in.beam_count);
        } else {
            print(t.lines[i], values[i]);
        }
    }
}

void write_input_summary(const Build& b) {
    const double f = b.printed_length_factor;
    if (!is_simple()) {
        const double values[6] = {0.0,
                                  g_in.spacing * f,
                                  g_in.impact_super,
                                  g_in.impact_sub,
                                  g_in.continuous_reaction,
                                  g_in.distribution_factor};
        print_summary(b.continuous, values, 0);
        return;
    }
    print("%s", b.input_heading);
    print("\nSimple beam with %s loading: ", b.live_loads[g_in.live_load_type].name);
    if (g_in.substructure == 0) {
        const double values[6] = {
            g_in.long_span * f, g_in.short_span * f, g_in.pier_distance * f, g_in.impact_sub, 0.0,
            g_in.spacing * f};
        print_summary(b.pier, values, 4);
    } else {
        const double values[6] = {
            g_in.pier_distance * f, g_in.impact_sub, g_in.backwall_distance * f, g_in.span * f, 0.0,
            g_in.spacing * f};
        print_summary(b.abutment, values, 4);
    }
}

void write_report(const Build& b) {
    console::report::lines(b.banner, b.banner_count);
    print(b.description_line, console::project_description());
    write_input_summary(b);
    int row = 0;
    for (int i = 0; i < g_in.combination_count; ++i) {
        const int loads = g_in.load_count[i];
        print(b.combination_line, i + 1, loads);
        for (int j = 0; j < loads; ++j) {
            print(b.distance_line, j + 1, g_in.load_distance[i][j] * b.printed_length_factor);
        }
        if (!is_simple()) {
            print_reactions(b, row++);
        } else if (g_in.substructure == 0) {
            print("%s", b.governing_lines[g_work.governing[i][0]]);
            print_reactions(b, row++);
        } else {
            print("%s", b.governing_lines[g_work.governing[i][0]]);
            print_reactions(b, row++);
            print("%s", b.governing_lines[g_work.governing[i][1]]);
            print_reactions(b, row++);
        }
        print(b.end_line, i + 1);
    }
}

}  // namespace

int run(const Build& build) {
    console::use_style(build.frame);
    read_input(build);
    validate_input(build);
    compute(build);
    console::report::open();
    write_report(build);
    console::report::close();
    return 0;
}

}  // namespace pierload

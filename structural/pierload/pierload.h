// The live load reactions program (G62): the reactions that the beams of a
// superstructure deliver to a pier or an abutment under the design truck and
// the lane loading, or under a reaction taken from a continuous-beam analysis.
//
// The dialogue asks three sections, each closed by the word-style
// confirmation: the beams, the substructure (or the continuous data) and the
// load combinations, each a set of lane positions measured from the right
// beam. After the checks each lane is split into two wheel lines, the wheel
// lines are shared out to the beams by the lever rule, the truck or the lane
// loading governs, and "result.out" lists the reaction of every beam.
//
// The logic is written once; a `Build` holds everything the English and the
// metric build do differently: texts, print formats, load constants, the unit
// of typed lengths and how the substructure answer is taken. A unit build's
// `main` is only `return pierload::run(pierload::kEnglish);`.
#pragma once

#include <cstddef>

#include "frame.h"

namespace pierload {

// Room in the tables.
constexpr int kMaxBeams = 18;
constexpr int kMaxCombinations = 20;
constexpr int kMaxLoads = 20;  // loads in one combination

// One row of the live load table: the design truck's axles and the lane
// loading, in the build's force and length units.
struct LiveLoad {
    const char* name;          // HS20, MS18, ...
    double front_axle;         // P
    double rear_axle;          // P_r
    double lane_concentrated;  // P_c
    double lane_uniform;       // w, force per length
};

// The messages of the checks after the dialogue, in the order they run.
struct CheckMessages {
    const char* too_many_beams;
    const char* beam_type;
    const char* impact_factor;
    const char* substructure;
    const char* live_load_type;
    const char* too_few_beams;          // a single beam has no neighbour for the lever rule
    const char* too_many_combinations;  // beyond the 20 the table holds
    const char* too_many_loads;         // beyond the 20 a combination holds
};

// The input summary of one structure: a heading, then one format per value.
struct SummaryTexts {
    const char* heading;
    const char* lines[6];
};

struct Build {
    console::FrameStyle frame;

    // Console dialogue.
    const char* spacing_prompt;
    const char* pier_distance_prompt;  // c
    const char* long_span_prompt;
    const char* short_span_prompt;
    const char* live_load_prompt;
    const char* backwall_distance_prompt;  // b
    const char* span_prompt;               // L
    const char* continuous_reaction_prompt;
    const char* load_count_prompt;  // "%d": the combination
    const char* distance_prompt;    // "%d": the load
    // How the substructure answer is taken. True: every answer but 1 gets the
    // pier questions and every answer but 0 the abutment questions, and the
    // answer 2 asks the load combinations twice (pier, then abutment loading).
    // False: 0 is a pier and any other answer an abutment, asked once.
    bool other_substructure_answers_ask_both;
    // Typed lengths are divided by this when read (a length typed in mm is
    // kept in m), and printed lengths are multiplied by the print factor.
    double typed_length_divisor;
    double printed_length_factor;

    // Load constants.
    LiveLoad live_loads[3];
    double axle_spacing;        // a
    double twice_axle_spacing;  // 2a
    double wheel_offset;        // the wheel lines lie this far on either side of a lane

    CheckMessages messages;

    // Report.
    const char* const* banner;
    std::size_t banner_count;
    const char* description_line;  // "%s"
    const char* input_heading;     // simple spans only; empty when the build has none
    SummaryTexts pier;             // Ll Ls c I_sub n S
    SummaryTexts abutment;         // c I_sub b L n S
    SummaryTexts continuous;       // n S I_sup I_sub R_c DF
    const char* combination_line;  // "%2d" the combination, "%2d" its number of loads
    const char* distance_line;     // "%2d" the load, a real: its distance
    const char* end_line;          // "%2d" the combination
    // The governing lines by case: pier truck, pier lane, abutment toe truck,
    // toe lane, heel truck, heel lane.
    const char* governing_lines[6];
    const char* reactions_heading;  // may take the number of beams with "%2d"
    const char* reaction_value;     // one real
};

extern const Build kEnglish;
extern const Build kMetric;

// Runs the whole program: dialogue, checks, computation, report; the exit
// status.
int run(const Build& build);

}  // namespace pierload

// The texts and formats of the two unit builds.
#include "skewlines.h"

namespace skewlines {
namespace {

// Printed one element at a time after the cross slopes are read; each string carries its own line
// breaks, and the last one ends with a blank line.
const char* const kEnglishNotes[] = {
    "\nNote: 1)Stations must be entered as numericals by droping plus (+) sign.\n",
    "        example: Sta. 51+28.50 may be typed as 5128.50.\n",
    "      2)No equilities are allowed in this program.\n\n",
};

// These are the English notes plus a third rule on meters, so the closing blank line moves to the
// end of that added entry.
const char* const kMetricNotes[] = {
    "\nNote: 1)Stations must be entered as numericals by droping plus (+) sign.\n",
    "        example: Sta. 51+28.50 may be typed as 5128.50.\n",
    "      2)No equilities are allowed in this program.\n",
    "      3)Use meters for elevations and vertical vurve length.\n\n",
};

// The fifth line of the box starts with two blanks of its own.
const char* const kEnglishBanner[] = {
    "  ************************************************\n",
    "  *                                              *\n",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *\n",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *\n",
    "  ",
    "  *                                              *\n",
    "  ************************************************\n\n",
};

// The "  " element has no newline, so it prints on the same line as the next element, giving that
// box line four leading blanks; this box adds a "(metric version)" line above it.
const char* const kMetricBanner[] = {
    "  ************************************************\n",
    "  *                                              *\n",
    "  *   STRAIGHT ROADWAY SKEWED BRIDGE GEOMETRY    *\n",
    "  *       AND ELEVATIONS ALONG LINES(Q20)        *\n",
    "  *             (metric version)                 *\n",
    "  ",
    "  *                                              *\n",
    "  ************************************************\n\n",
};

// Yields an array's element count at compile time, so each note and banner count follows its
// table; for example, kMetricBanner gives 8, and a plain pointer would not compile here.
template <typename T, std::size_t N>
constexpr std::size_t count_of(const T (&)[N]) {
    return N;
}

// Fields are filled by position in Build's declared order, so reordering its members shifts every
// value here; point_row's eight conversions must match what write_span passes.
const Build kEnglish = {
    {"Project Descriptions : ", 80, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},
    kEnglishNotes,
    count_of(kEnglishNotes),
    "Offset(ft) from C.L.(plus for left, minus for right) for line %d = ",
    kEnglishBanner,
    count_of(kEnglishBanner),
    "INPUT SUMMARY:\n\n",
    profile::DistanceVariant::Q20English,
    profile::TableVariant::Q20English,
    "Beginning station of span          = %4d+%5.2f\n",
    "Skew angle at the beginning station=%11.2f degree\n",
    "End station of span                = %4d+%5.2f\n",
    "Skew angle at the end station      =%11.2f degree\n\n",
    " line no.  Offset    Length   pt. No.   Station       Elevation   Increment\n",
    "   %3d   %7.2f    %6.2f    %3d    %4d+%5.2f       %7.3f     %7.2f\n",
};

// The metric station formats carry three decimals, so the remainder field widens to %6.3f.
const Build kMetric = {
    {"Project Descriptions : ", 96, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},
    kMetricNotes,
    count_of(kMetricNotes),
    "Offset(m) from C.L.(plus for left, minus for right) for line %d = ",
    kMetricBanner,
    count_of(kMetricBanner),
    "****** INPUT SUMMARY ******\n\n",
    profile::DistanceVariant::Q20Metric,
    profile::TableVariant::Q20Metric,
    "Beginning station of span          =%4d+%6.3f\n",
    "Skew angle at the beginning station=%11.3f degree\n",
    "End station of span                =%4d+%6.3f\n",
    "Skew angle at the end station      =%11.3f degree\n\n",
    " Line no.  Offset    Length   Pt. No.   Station       Elevation   Increment\n",
    "   %3d   %7.3f    %6.2f    %3d   %4d+%6.3f       %7.3f     %7.3f\n",
};

}  // namespace

// Returns a reference to the file's static table, which stays valid for the whole run.
const Build& english_build() {
    return kEnglish;
}

const Build& metric_build() {
    return kMetric;
}

}  // namespace skewlines

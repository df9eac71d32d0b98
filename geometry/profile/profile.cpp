/*
 * Turns a typed three-control-point grade line with up to four station equalities into its derived
 * values, answers the grade elevation at any station, and builds the 13-row profile table and
 * maximum-distance report lines in each program's layout. setup_vertical_profile must run before
 * anything else. It fills the D, g, A or a, PVC and PVT fields that profile_elevation and
 * max_elevation_point_distance read. It also stores the 13 table stations in console slots 0 to
 * 12, which profile_table_rows_text reads back through station_of. The *_text functions only
 * return strings; each write_* function hands its string to emit, which sends it to the report or
 * the console.
 */
#include "profile.h"

#include <cmath>

#include "frame.h"

namespace profile {
namespace {

// Table slot of each row, in row order.
enum Slot {
    kCG1 = 0,
    kEQ1B,
    kEQ1A,
    kPVC,
    kEQ2B,
    kEQ2A,
    kCG2,
    kEQ3B,
    kEQ3A,
    kPVT,
    kEQ4B,
    kEQ4A,
    kCG3,
    kRows
};

// The value of a station within one region of the full form: `f` gives the
// elevation for an added distance d, the region's equality decides which
// stationing the station lies on.
template <typename F>
ProfileElevation in_region(double s, double B, double A, double D, F f) {
    ProfileElevation r;
    // B equal to A covers the no-equality case of 0 and 0: every positive station then takes f(D)
    // with D zero, which equals f(0). In a gap such as B 1100, A 1120 and D -20, both ends give
    // the same true distance: 1100 - S1 + 0 equals 1120 - S1 - 20.
    if (B <= A) {
        // A gap, or no equality.
        if (s <= B) {
            r.elevation = f(0.0);
        } else if (s < A) {
            // elevation stays 0.0 here, so callers must test missing before reading it.
            r.missing = true;
        } else {
            r.elevation = f(D);
        }
    } else {
        // An overlap: the stations from A to B exist twice.
        if (s < A) {
            r.elevation = f(0.0);
        } else if (s <= B) {
            // A station inside the overlap is answered twice. elevation is measured on the back
            // stationing, without D. ahead_elevation is measured on the ahead stationing, which is
            // D further along the true line.
            r.elevation = f(0.0);
            r.ahead = true;
            r.ahead_elevation = f(D);
        } else {
            r.elevation = f(D);
        }
    }
    return r;
}

// Per-variant layout choices read only by profile_table_rows_text.
struct VariantLook {
    const char* station;     // station field
    int label_width;         // label column
    const char* calculated;  // word after the PVC and PVT stations
    bool spaced;             // empty lines around PVC and PVT and after CG3
};

// The label width and station field are paired so the station text ends in the same column. For
// example, 11 + "%2d+%5.2f" (8 wide) and 8 + "%4d+%6.3f" (11 wide) both reach column 19. The J74
// pair reaches 20.
VariantLook look(TableVariant v) {
    switch (v) {
    case TableVariant::R8EnglishReport:
        return {"%2d+%5.2f", 11, "(calculated)", true};
    case TableVariant::Q20English:
        return {"%2d+%5.2f", 11, "(Calculated)", true};
    case TableVariant::J74English:
    case TableVariant::J74Metric:
        return {"%2d+%6.3f", 11, "(calculated)", true};
    case TableVariant::R8MetricReport:
        return {"%4d+%6.3f", 8, "(calculated)", true};
    case TableVariant::Q20Metric:
        return {"%4d+%6.3f", 8, "(Calculated)", true};
    case TableVariant::R8EnglishConsole:
        return {"%2d+%5.2f", 11, "(calculated)", false};
    case TableVariant::R8MetricConsole:
        return {"%4d+%6.3f", 8, "(calculated)", false};
    }
    // Reached only for a value outside the listed enumerators; it falls back to the R8 English
    // report layout.
    return {"%2d+%5.2f", 11, "(calculated)", true};
}

// Pads on the right with spaces and never cuts a longer label. Every label used here has at most
// four characters.
std::string padded(const char* label, int width) {
    std::string s(label);
    if (static_cast<int>(s.size()) < width) {
        s.append(static_cast<std::size_t>(width) - s.size(), ' ');
    }
    return s;
}

std::string station_of(const VariantLook& l, int slot) {
    return console::format(l.station, console::station_hundreds[slot],
                           console::station_remainder[slot]);
}

void emit(Stream s, const std::string& text) {
    if (s == Stream::Report) {
        console::report::text(text);
    } else {
        console::print_text(text);
    }
}

}  // namespace

void setup_vertical_profile(VerticalProfile& p, ProfileForm form) {
    p.form = form;
    // Gives a negative D for a gap and a positive D for an overlap. Adding Dn to a station
    // difference that crosses equality n gives the true distance.
    p.D1 = p.B1 - p.A1;
    p.D2 = p.B2 - p.A2;
    p.D3 = p.B3 - p.A3;
    p.D4 = p.B4 - p.A4;
    // Each grade is rise over true distance, so the equalities between the two control points
    // enter it. In both forms, EQ2 enters g1 and EQ3 enters g2. Example: S1 1000, S2 1500, E
    // rising 10, with a gap 1100/1120 (D1 -20), gives g1 = 10 / 480.
    p.g1 = (p.E2 - p.E1) / (p.S2 - p.S1 + p.D1 + p.D2);
    p.g2 = (p.E3 - p.E2) / (p.S3 - p.S2 + p.D3 + p.D4);
    if (form == ProfileForm::Full) {
        p.A = (p.g2 - p.g1) / p.L;
        p.a = 0.0;
        // The PVC lies L/2 of true distance before CG2. When EQ2 lies between them, the station
        // moves by D2. For example, the gap 1450/1460 (D2 -10) with S2 1500 and L 200 puts the PVC
        // at 1390.
        p.PVC = p.S2 - 0.5 * p.L + p.D2;
        // Climbs from CG1 along g1 over the true distance, crossing EQ1 only.
        p.EPVC = p.E1 + p.g1 * (p.PVC - p.S1 + p.D1);
        // Mirrors the PVC: EQ3 between CG2 and the PVT moves it by -D3. For example, the overlap
        // 1560/1550 (D3 10) puts it at 1590.
        p.PVT = p.S2 + 0.5 * p.L - p.D3;
        // Comes back from CG3 along g2, crossing EQ4.
        p.EPVT = p.E3 - p.g2 * (p.S3 - p.PVT + p.D4);
    } else {
        // In the J74 form the PVC and PVT ignore EQ2 and EQ3, and the curve is written with a
        // instead of A. Because A is zero here, max_elevation_point_distance is infinite for any
        // positive C. EPVT is left at 0 and only the full form reads it.
        p.A = 0.0;
        p.a = (p.g2 - p.g1) / p.L / 2.0;
        p.PVC = p.S2 - p.L / 2.0;
        p.PVT = p.S2 + p.L / 2.0;
        // Comes back from CG2 along g1 over L/2, so the first tangent passes through CG2 and not
        // through CG1.
        p.EPVC = p.E2 - p.g1 * (p.S2 - p.PVC);
        p.EPVT = 0.0;
    }
    // The order here must match the Slot enum, because the table rows read each slot by its Slot
    // name.
    const double stations[kRows] = {p.S1, p.B1, p.A1,  p.PVC, p.B2, p.A2, p.S2,
                                    p.B3, p.A3, p.PVT, p.B4,  p.A4, p.S3};
    for (int slot = 0; slot < kRows; ++slot) {
        console::split_station(static_cast<std::size_t>(slot), stations[slot]);
    }
}

// For the grades 0.02 and -0.01 with L 200, A is -0.00015, so C 0.004 gives sqrt(26.67) = 5.164.
// Equal grades make A zero and the result infinite.
double max_elevation_point_distance(const VerticalProfile& p, double C) {
    return std::sqrt(std::fabs(C / p.A));
}

ProfileElevation profile_elevation(const VerticalProfile& p, double s) {
    // J74 form: both tangents run through CG2, so an equality never makes a station missing or
    // doubled.
    if (p.form == ProfileForm::J74) {
        ProfileElevation r;
        if (s <= p.PVC) {
            r.elevation = p.E2 - p.g1 * (p.S2 - s);
        } else if (s >= p.PVT) {
            r.elevation = p.E2 - p.g2 * (p.S2 - s);
        } else {
            const double x = s - p.PVC;
            r.elevation = p.EPVC + p.g1 * x + p.a * x * x;
        }
        return r;
    }
    // x is the true distance from the PVC, so EPVC + g1 x + A x²/2 gives 108.8125 at x 50 for the
    // grades 0.02 and -0.01.
    const auto curve = [&p](double x) { return p.EPVC + p.g1 * x + 0.5 * p.A * x * x; };
    // The regions split at PVC, CG2 and PVT with a strict comparison. A station equal to the PVC
    // therefore falls in the curve region with x 0 and gets EPVC.
    if (s < p.PVC) {
        return in_region(s, p.B1, p.A1, p.D1,
                         [&](double d) { return p.E1 + p.g1 * (s - p.S1 + d); });
    }
    if (s < p.S2) {
        return in_region(s, p.B2, p.A2, p.D2, [&](double d) { return curve(s - p.PVC + d); });
    }
    // EQ2 has always been crossed once a station is past CG2, so D2 enters unconditionally. For
    // example, station 1555 with PVC 1390, D2 -10 and D3 10 gives back x 155 and ahead x 165.
    if (s < p.PVT) {
        return in_region(s, p.B3, p.A3, p.D3,
                         [&](double d) { return curve(s - p.PVC + p.D2 + d); });
    }
    // Also covers stations past CG3, which extend the second tangent.
    return in_region(s, p.B4, p.A4, p.D4,
                     [&](double d) { return p.EPVT + p.g2 * (s - p.PVT + d); });
}

std::string profile_table_header_text(TableVariant v) {
    switch (v) {
    // Only this variant writes "elevation" and "curve" in lower case. Both J74 headers open with
    // an empty line.
    case TableVariant::R8MetricReport:
        return "Point       Station                   Tan.    Vertical curve\n"
               "                                   elevation      length\n";
    case TableVariant::J74English:
        return "\nPoint        Station                   Tan.    Vertical Curve\n"
               "                                    Elevation      length\n";
    case TableVariant::J74Metric:
        return "\nPoint       Station             Grade control   Vertical curve\n"
               "                             point elevation      length\n";
    case TableVariant::R8EnglishReport:
    case TableVariant::R8EnglishConsole:
    case TableVariant::R8MetricConsole:
    case TableVariant::Q20English:
    case TableVariant::Q20Metric:
        break;
    }
    // The shared header of the remaining variants, also returned for a value outside the
    // enumerators.
    return "Point       Station                   Tan.    Vertical Curve\n"
           "                                   Elevation      length\n";
}

std::string profile_table_rows_text(const VerticalProfile& p, TableVariant v) {
    const VariantLook l = look(v);
    // Each row starts with the padded label and the slot's station. The rows differ only in their
    // tail.
    const auto label = [&l](const char* name) { return padded(name, l.label_width); };
    const auto plain = [&](const char* name, int slot) {
        return label(name) + station_of(l, slot) + " \n";
    };
    // Sixteen spaces, then the elevation in an 8.3 field, put the elevation under the header's
    // elevation column.
    const auto with_elevation = [&](const char* name, int slot, double elevation) {
        return label(name) + station_of(l, slot) + "                " +
               console::format("%8.3f", elevation) + " \n";
    };
    // The variant's word follows the station with no space between them. Spaced variants put an
    // empty line before and after the row.
    const auto calculated = [&](const char* name, int slot) {
        const std::string row = label(name) + station_of(l, slot) + l.calculated + " \n";
        return l.spaced ? "\n" + row + "\n" : row;
    };

    std::string t;
    t += with_elevation("CG1", kCG1, p.E1);
    t += plain("EQ1B", kEQ1B);
    t += plain("EQ1A", kEQ1A);
    t += calculated("PVC", kPVC);
    t += plain("EQ2B", kEQ2B);
    t += plain("EQ2A", kEQ2A);
    // The CG2 row also carries the vertical curve length L, and it has no space before its
    // newline, unlike the other rows.
    t += label("CG2") + station_of(l, kCG2) + "                " +
         console::format("%8.3f      %8.3f\n", p.E2, p.L);
    t += plain("EQ3B", kEQ3B);
    t += plain("EQ3A", kEQ3A);
    t += calculated("PVT", kPVT);
    t += plain("EQ4B", kEQ4B);
    t += plain("EQ4A", kEQ4A);
    t += with_elevation("CG3", kCG3, p.E3);
    // Only spaced variants end the table with an empty line after CG3.
    if (l.spaced) {
        t += "\n";
    }
    return t;
}

std::string profile_table_notes_text(TableVariant v) {
    switch (v) {
    case TableVariant::R8EnglishReport:
    case TableVariant::R8MetricReport:
        // The report variants give five notes; Q20 drops the fifth.
        return "NOTE: Please check:\n"
               " 1) 1st Equality must be located between CG1 and PVC.\n"
               " 2) 2nd Equality must be located between PVC and CG2.\n"
               " 3) 3rd Equality must be located between CG2 and PVT.\n"
               " 4) 4th Equality must be located between PVT and CG3.\n"
               " 5) If no equality exists, equality station is zero.\n\n";
    case TableVariant::Q20English:
    case TableVariant::Q20Metric:
        return "NOTE: Please check:\n"
               " 1) 1st Equality must be located between CG1 and PVC.\n"
               " 2) 2nd Equality must be located between PVC and CG2.\n"
               " 3) 3rd Equality must be located between CG2 and PVT.\n"
               " 4) 4th Equality must be located between PVT and CG3.\n\n";
    case TableVariant::R8EnglishConsole:
    case TableVariant::R8MetricConsole:
        // The console variants put all notes in one block with indented continuation lines.
        return "Please check: 1) 1st Equality must be located between CG1 and PVC.\n"
               "              2) 2nd Equality must be located between PVC and CG2.\n"
               "              3) 3rd Equality must be located between CG2 and PVT.\n"
               "              4) 4th Equality must be located between PVT and CG3.\n"
               "              5) If no equality exists, equality station is zero.\n";
    case TableVariant::J74English:
    case TableVariant::J74Metric:
        break;
    }
    // Both J74 variants get an empty string, so write_profile_notes writes nothing for them.
    return "";
}

void write_profile_table_header(Stream s, TableVariant v) {
    emit(s, profile_table_header_text(v));
}

void write_profile_rows(Stream s, const VerticalProfile& p, TableVariant v) {
    emit(s, profile_table_rows_text(p, v));
}

void write_profile_notes(Stream s, TableVariant v) {
    emit(s, profile_table_notes_text(v));
}

// Writes header, rows and notes, in that order, to the same stream.
void write_profile_table(Stream s, const VerticalProfile& p, TableVariant v) {
    write_profile_table_header(s, v);
    write_profile_rows(s, p, v);
    write_profile_notes(s, v);
}

std::string max_distance_text(DistanceVariant v, double distance, int offset_option) {
    switch (v) {
    case DistanceVariant::R8English:
        // offset_option matters only in this branch: 0 selects the 0.005' line, and any other
        // value the 0.0005' line. An infinite distance prints as inf within the %8.3f width.
        return "Maximum distance between Elevation Points=" +
               console::format("%8.3f ft.\n", distance) +
               (offset_option == 0 ? "(Chord length when max. offset is 0.005')\n\n"
                                   : "(Chord length when max. offset is 0.0005')\n\n");
    case DistanceVariant::R8Metric:
        return console::format("Maximum distance between Elevation Points=%8.3f meters \n",
                               distance) +
               "(Chord length when max. offset is 0.0005 meters)\n\n";
    case DistanceVariant::Q20English:
        return console::format("Maximum distance between Elevation Points=%8.3f ft.(Calculated)\n",
                               distance) +
               "(Chord length when max. offset is 0.0005')\n\n";
    case DistanceVariant::Q20Metric:
        return console::format(
                   "Maximum distance between Elevation Points=%8.3f meters (Calculated)\n",
                   distance) +
               "(Chord length when max. offset is 0.0005 meters )\n\n";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

void write_max_distance_lines(Stream s, DistanceVariant v, double distance, int offset_option) {
    emit(s, max_distance_text(v, distance, offset_option));
}

}  // namespace profile

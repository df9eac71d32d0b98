// The vertical profile of a roadway, shared by clgrade, skewlines and
// curveskew: three grade control points CG1, CG2, CG3, a symmetric parabolic
// vertical curve of length L centred on CG2 (PVC L/2 before it, PVT L/2 after
// it) and up to four station equalities EQ1..EQ4, each a back and an ahead
// station (0 and 0: no equality). EQ1 lies between CG1 and the PVC, EQ2
// between the PVC and CG2, EQ3 between CG2 and the PVT, EQ4 between the PVT
// and CG3. A distance measured across equality n gains Dn = Bn - An.
//
// How each program calls it (CMake: link `vertical_profile`, include
// "profile.h"):
//
//   skewlines (equalities held at zero for the whole run):
//       profile::VerticalProfile p;            // every field starts at 0
//       p.S1 = ...; p.E1 = ...; p.S2 = ...; p.E2 = ...; p.L = ...;
//       p.S3 = ...; p.E3 = ...;                // B1..B4, A1..A4 stay 0
//       profile::setup_vertical_profile(p, profile::ProfileForm::Full);
//       double dmax = profile::max_elevation_point_distance(p, 0.004);
//       profile::write_max_distance_lines(profile::Stream::Report,
//           profile::DistanceVariant::Q20English, dmax);
//       profile::write_profile_table_header(profile::Stream::Report,
//           profile::TableVariant::Q20English);   // print_profile_header
//       profile::write_profile_rows(profile::Stream::Report, p,
//           profile::TableVariant::Q20English);
//       profile::write_profile_notes(profile::Stream::Report,
//           profile::TableVariant::Q20English);   // the four notes
//       // or all three at once: write_profile_table(Stream::Report, p, Q20English)
//       double z = profile::profile_elevation(p, s).elevation + fabs(o) * slope;
//
//   curveskew (equalities typed, used in the two grades only):
//       profile::setup_vertical_profile(p, profile::ProfileForm::J74);
//       profile::write_profile_table(profile::Stream::Report, p,
//           profile::TableVariant::J74English);   // or J74Metric; no notes
//       double z = profile::profile_elevation(p, s).elevation;
//
// setup_vertical_profile also stores the 13 table stations with
// console::split_station in slots 0 to 12 (CG1, EQ1B, EQ1A, PVC, EQ2B, EQ2A,
// CG2, EQ3B, EQ3A, PVT, EQ4B, EQ4A, CG3); the table is printed from those
// slots, so a program's own slots start at 13. The table functions also exist
// as *_text functions that answer the text instead of writing it.
#pragma once

#include <string>

namespace profile {

enum class ProfileForm {
    Full,  // equalities in the grades, the PVC and PVT stations and every elevation
    J74,   // equalities in the two grades only; PVC = S2 - L/2, PVT = S2 + L/2
};

struct VerticalProfile {
    // Typed values (stations and elevations in feet or metres).
    double S1 = 0.0, E1 = 0.0;  // CG1
    double S2 = 0.0, E2 = 0.0;  // CG2, the point of vertical intersection
    double S3 = 0.0, E3 = 0.0;  // CG3
    double L = 0.0;             // vertical curve length
    double B1 = 0.0, A1 = 0.0;  // EQ1 back and ahead station
    double B2 = 0.0, A2 = 0.0;  // EQ2
    double B3 = 0.0, A3 = 0.0;  // EQ3
    double B4 = 0.0, A4 = 0.0;  // EQ4

    // Derived by setup_vertical_profile.
    ProfileForm form = ProfileForm::Full;
    double D1 = 0.0, D2 = 0.0, D3 = 0.0, D4 = 0.0;  // Bn - An
    double g1 = 0.0, g2 = 0.0;                      // tangent grades (rise per unit length)
    double A = 0.0;  // rate of change of grade, (g2 - g1) / L (full form)
    double a = 0.0;  // coefficient of x squared, (g2 - g1) / L / 2 (J74 form)
    double PVC = 0.0, EPVC = 0.0;
    double PVT = 0.0, EPVT = 0.0;  // EPVT in the full form only
};

// Computes the derived fields in the given form and splits the 13 table
// stations into slots 0 to 12.
void setup_vertical_profile(VerticalProfile& p, ProfileForm form);

// The longest chord along the vertical curve whose middle ordinate stays
// within the maximum offset e, for C = 8 e: sqrt(|C / A|). Infinite when the
// two grades are equal.
double max_elevation_point_distance(const VerticalProfile& p, double C);

// The grade elevation of a station. In a gap of an equality the station does
// not exist (missing); in an overlap it names two points: `elevation` on the
// back stationing and `ahead_elevation` on the ahead stationing.
struct ProfileElevation {
    double elevation = 0.0;
    bool missing = false;
    bool ahead = false;
    double ahead_elevation = 0.0;
};
ProfileElevation profile_elevation(const VerticalProfile& p, double station);

// The printed forms of the 13-row profile table.
enum class TableVariant {
    R8EnglishReport,
    R8MetricReport,
    R8EnglishConsole,
    R8MetricConsole,
    Q20English,
    Q20Metric,
    J74English,
    J74Metric,
};

enum class Stream {
    Report,   // "result.out"
    Console,  // standard output
};

// The two heading lines, the 13 rows, and the check notes (none for J74).
std::string profile_table_header_text(TableVariant v);
std::string profile_table_rows_text(const VerticalProfile& p, TableVariant v);
std::string profile_table_notes_text(TableVariant v);

void write_profile_table_header(Stream s, TableVariant v);
void write_profile_rows(Stream s, const VerticalProfile& p, TableVariant v);
void write_profile_notes(Stream s, TableVariant v);
// Heading lines, rows and notes in one call.
void write_profile_table(Stream s, const VerticalProfile& p, TableVariant v);

// The report lines that give the maximum distance between elevation points.
enum class DistanceVariant {
    R8English,
    R8Metric,
    Q20English,
    Q20Metric,
};
// `offset_option` matters in R8's English build only: 0 names the 0.005'
// offset, any other value the 0.0005' one.
std::string max_distance_text(DistanceVariant v, double distance, int offset_option = 1);
void write_max_distance_lines(Stream s, DistanceVariant v, double distance, int offset_option = 1);

}  // namespace profile

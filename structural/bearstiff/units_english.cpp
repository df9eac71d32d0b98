// English-unit texts, formats and constants of K86: in, lbs, psi.
#include "bearstiff.h"

namespace bearstiff {
namespace {

// Seven banner lines printed at the head of the English report. The fifth entry is a lone space
// with no newline, so whatever is printed next continues on that line. The Build takes the line
// count with sizeof, so lines can be added here without changing a separate count.
const char* const kBanner[] = {
    " *****************************************************\n",
    " *                                                   *\n",
    " *     BEARING STIFFENER DESIGN AND ANALSYS(K86)     *\n",
    " *                                                   *\n",
    " ",
    " *                                                   *\n",
    " *****************************************************\n\n",
};

}  // namespace

// Every field is set by position, so each entry must stay in the order of Build's members: one
// moved or missing entry shifts every later value into the wrong member. No conversion is needed
// here because loads are typed in lbs and stresses in psi, so the load factor is 1.0. The three
// Euler column constants are pre-multiplied with E = 29,000,000 psi, for example pi^2 x 29e6 x 2 =
// 572437054.87. Thickness steps are fixed at 1/8 in., so no plate table is given and its count is
// zero. The texts repeat some of the numbers. The 7.5 and 6.5 in. minimum widths in the two width
// messages, and the 2 in the bearing-width message, must agree with the constants above. Each
// printf format takes exactly one double.
const Build kEnglish = {
    {"Project Descriptions: ", 64, console::ConfirmStyle::YesNo, console::ErrorExit::Standard},

    {"Web thickness(in.) : ", "Web depth(in.) : ", "Flange width(in) : ", "Yield stress Fy(psi) : ",
     "Bearing load(lbs) : "},
    {"Stiffener thickness(in) : ", "Stiffener width(in) : "},
    "Allowable shear stress for beam Fv(psi) : ",
    false,

    1.0,      // c, in.
    33000.0,  // psi
    6.5,
    5.5,
    7.5,
    6.5,
    1e-6,
    2.0,
    // 2 pi^2 E, pi^2 E / 2.12 and 4 pi^2 E with E = 29,000,000 psi.
    572437054.8660351,
    135008739.35519695,
    1144874109.7320702,
    1.0,
    false,

    ThicknessSteps::Fixed,
    0.125,  // 1/8 in.
    nullptr,
    0,
    0.0,

    "Bearing width (bf - tw - 2)/2 = %.3f in. must be greater than zero.",
    "No stiffener thickness satisfies the column and bearing checks.",

    kBanner,
    sizeof kBanner / sizeof kBanner[0],
    {"                    rolled beam design\n", "                    plate girder design\n",
     "                    rolled beam analysis\n", "                    plate girder analysis\n"},
    {"                    ------------------\n", "                    -------------------\n",
     "                    --------------------\n", "                    ---------------------\n"},
    "\n******* INPUT SUMMARY *******\n\n",
    {" web thickness        =%10.4f in.\n", " web depth            =%10.2f in.\n",
     " flange width         =%10.2f in.\n", " minimum yield stress =%10.0f psi\n",
     " bearing load         =%10.1f lbs\n"},
    nullptr,
    {" stiffener thickness  =%10.3f in.\n", " stiffener width      =%10.3f in.\n\n"},
    "\n\n******* RESULTS *******\n\n",
    {"Stiff. Thick. %5.3f is less than min. Req'd by AASHTO.\n",
     "please increase to %5.3f in. or more. \n"},
    "Rolled beam stiffener width(%5.3f in.) is less\n"
    "  than min. allowed by Vol. K-6-04.38-1(7.5 In.).\n"
    "please increase stiffener width.\n",
    "Girder stiffener width(%5.3f in.) is less\n"
    "  than min. allowed by Vol. K-6-04.38-3(6.5 In.).\n"
    "please increase stiffener width.\n",
    "Unit shear in the web is %8.2f(psi), which dosen't "
    "exceed 75 percent of \n",
    "the allowable shear for the beam, %6.0f(psi), so "
    "bearing stiffeners are not \nrequired (see AASHTO "
    "Specifications, 1992, Article 10.33.2).\n\n"
    "Use 7 1/2\" X 1/2\" plate according to the Office "
    "practice Vol. K-6-04-38.1.\n",
    {" stiffener thickness     =%11.3f in.\n", " stiffener width         =%11.3f in.\n"},
    {" moment of inertia I     =%11.3f in^4\n", " radius of gyration      =%11.4f in.\n\n",
     " actual bearing stress     =%9.1f psi\n", " allowable bearing stress  =%9.1f psi\n\n",
     " actual compression stress     =%9.1f psi\n", " allowable compression stress  =%9.1f psi\n"},
};

}  // namespace bearstiff

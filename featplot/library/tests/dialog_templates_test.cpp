// The library's dialog templates as the host layer holds them once the library registered
// them: every dialog's frame, size and font, and every control in template order with its
// kind, text, style and rectangle. The expected table is written out here on its own, with the
// platform's style values, so that a slip in the data shows as a difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"

namespace {

// Style words and their bits. A control's words get "child" added, and "visible" unless
// "hidden" is among them.
const std::map<std::string, uint32_t>& style_words() {
    // Built once on first use and shared by both style_of branches. Words worth 0 ("hidden",
    // "left", "push") add no bits but are accepted so the table can name them. The same low bits
    // recur under several words (0x0001 is "centre" and "notify", 0x0080 is "modalframe" and
    // "autohscroll"), so the table cannot tell a word used on the wrong kind of control.
    static const std::map<std::string, uint32_t> words = {
        // Windows.
        {"popup", 0x80000000u},
        {"child", 0x40000000u},
        {"visible", 0x10000000u},
        {"hidden", 0u},
        {"disabled", 0x08000000u},
        {"caption", 0x00C00000u},
        {"border", 0x00800000u},
        {"vscroll", 0x00200000u},
        {"sysmenu", 0x00080000u},
        {"group", 0x00020000u},
        {"modalframe", 0x0080u},
        // Statics and edits.
        {"left", 0x0u},
        {"centre", 0x0001u},
        {"sunken", 0x1000u},
        {"autohscroll", 0x0080u},
        {"readonly", 0x0800u},
        // Buttons.
        {"push", 0x0u},
        {"defpush", 0x1u},
        {"autocheck", 0x3u},
        {"groupbox", 0x7u},
        {"autoradio", 0x9u},
        // List boxes, up-down controls, trees.
        {"notify", 0x0001u},
        {"sort", 0x0002u},
        {"nointegral", 0x0100u},
        {"setbuddyint", 0x0002u},
        {"arrowkeys", 0x0020u},
        {"horz", 0x0040u},
        {"hasbuttons", 0x0001u},
        {"haslines", 0x0002u},
        {"linesatroot", 0x0004u},
        {"showselalways", 0x0020u},
    };
    return words;
}

// ORs together the bits of each space-separated word. For a control it starts from "child" and
// adds "visible" unless "hidden" was named. Example: "border" as a control gives 0x40000000 |
// 0x00800000 | 0x10000000 = 0x50800000. The dialog style "popup caption modalframe visible" gives
// 0x90C00080, with nothing added.
uint32_t style_of(const std::string& text, bool control) {
    uint32_t style = control ? 0x40000000u : 0u;
    bool hidden = false;
    std::istringstream in(text);
    std::string word;
    // An unknown word is reported but does not stop the loop, so one run lists every bad word and
    // still counts the known ones.
    while (in >> word) {
        const auto found = style_words().find(word);
        if (found == style_words().end()) {
            ADD_FAILURE() << "unknown style word " << word;
            continue;
        }
        style |= found->second;
        // "hidden" has to be tracked by name because its value is 0 and leaves no trace in
        // `style`.
        hidden = hidden || word == "hidden";
    }
    // Dialogs never get "visible" added: only dialog 102 spells it out, and the others are
    // expected to start hidden.
    if (control && !hidden) style |= 0x10000000u;
    return style;
}

// These numbers are compared directly with what featplot_host_control_kind returns, so the test
// passes only if they match the host's numbering.
enum Kind {
    kStatic = 1,
    kEdit = 2,
    kButton = 3,
    kProgress = 4,
    kUpDown = 5,
    kList = 6,
    kTree = 7
};

// contains counts shared edges as inside. meets needs a real overlap: {0,0,10,10} and {10,0,5,5}
// only touch at x = 10, because 10 < 0 + 10 is false.
struct Box {
    int x, y, cx, cy;
    bool operator==(const Box& o) const { return x == o.x && y == o.y && cx == o.cx && cy == o.cy; }
    bool contains(const Box& o) const {
        return o.x >= x && o.y >= y && o.x + o.cx <= x + cx && o.y + o.cy <= y + cy;
    }
    bool meets(const Box& o) const {
        return o.x < x + cx && x < o.x + o.cx && o.y < y + cy && y < o.y + o.cy;
    }
};

// Writes "x,y cxxcy", the form that appears in the failure messages below.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.x << "," << b.y << " " << b.cx << "x" << b.cy;
}

// id -1 marks a control with no id of its own, such as a label or group box; those are left out of
// the duplicate check.
struct Control {
    int id;
    Kind kind;
    const char* text;
    const char* style;
    Box box;
};

// cx and cy give the dialog's size with its origin at 0,0. The controls are listed in template
// order, which is the order the walk through the host's controls must produce.
struct Dialog {
    int id;
    const char* caption;
    const char* style;
    int cx, cy;
    std::vector<Control> controls;
};

const std::vector<Dialog>& expected_dialogs() {
    // Built once and compared field by field, so a changed caption, style word, id or rectangle in
    // the registered templates shows up as a difference here.
    static const std::vector<Dialog> dialogs = {
        {102,
         "Processing Drawing Queue",
         "popup caption modalframe visible",
         187,
         42,
         {
             {1003, kProgress, "Progress1", "border", {16, 18, 154, 13}},
             {1004, kStatic, " 0 %", "left group", {84, 7, 18, 8}},
         }},
        {130,
         "Feature Dialog",
         "popup caption modalframe",
         270,
         220,
         {
             {1, kButton, "Quit", "defpush", {7, 198, 60, 14}},
             {-1, kButton, "Point Type", "groupbox", {17, 73, 65, 41}},
             {1000, kButton, "Single", "autoradio group", {35, 84, 43, 12}},
             {1001, kButton, "Double", "autoradio", {35, 100, 43, 12}},
             {1002, kButton, "DTM", "autocheck", {149, 76, 32, 10}},
             {1004, kButton, "Good Point", "autocheck", {201, 98, 51, 10}},
             {-1, kStatic, "North", "left", {17, 117, 18, 8}},
             {-1, kStatic, "East", "left", {87, 117, 15, 8}},
             {-1, kStatic, "Elevation", "left", {159, 117, 30, 8}},
             {1006, kStatic, "", "centre sunken border", {17, 127, 65, 13}},
             {1007, kStatic, "", "centre sunken border", {89, 127, 65, 13}},
             {1008, kStatic, "", "centre sunken border", {161, 127, 45, 13}},
             {1005, kUpDown, "", "horz arrowkeys setbuddyint", {17, 167, 82, 13}},
             {-1, kStatic, "Of", "left", {159, 169, 8, 8}},
             {-1, kStatic, "Shot Number", "left", {211, 117, 42, 8}},
             {1010, kStatic, "", "centre sunken border", {213, 127, 40, 13}},
             {1009, kStatic, "", "centre sunken border", {171, 167, 25, 13}},
             {-1, kStatic, "Reflector Height", "left", {87, 76, 52, 8}},
             {1012, kStatic, "", "centre sunken border", {131, 167, 25, 13}},
             {-1, kStatic, "Record", "left", {105, 169, 24, 8}},
             {1013, kButton, "Plot Elevation", "autocheck", {193, 76, 59, 10}},
             {1014, kButton, "Move Last", "push", {59, 150, 40, 13}},
             {1017, kButton, "Zoom In Pnt", "push hidden", {103, 150, 46, 13}},
             {1018, kButton, "Center on Pnt", "push hidden", {203, 150, 50, 13}},
             {1019, kButton, "Zoom Out", "push hidden", {153, 150, 44, 13}},
             {1020, kButton, "Move First", "push", {17, 150, 40, 13}},
             {1011, kEdit, "", "border autohscroll", {87, 86, 45, 13}},
             {-1, kButton, "Shot Data", "groupbox", {7, 60, 256, 129}},
             {1112, kButton, "Edit Offset", "push hidden", {203, 167, 50, 13}},
             {-1, kStatic, "Annotation", "left", {7, 7, 39, 8}},
             {1023, kStatic, "", "left sunken border", {7, 17, 256, 13}},
             {-1, kStatic, "Feature", "left", {7, 33, 28, 8}},
             {1024, kStatic, "", "left sunken border", {7, 43, 135, 13}},
             {1021, kButton, "Update Shot", "push", {203, 198, 60, 14}},
         }},
        {131,
         "Select Features for Plus Calculations",
         "popup caption modalframe",
         320,
         210,
         {
             {1, kButton, "OK", "defpush", {271, 7, 42, 14}},
             {1290,
              kTree,
              "",
              "hasbuttons haslines linesatroot showselalways border",
              {7, 7, 176, 196}},
             {1015, kList, "", "notify vscroll border nointegral", {190, 25, 123, 178}},
             {1016, kButton, "REMOVE", "push disabled", {191, 7, 42, 14}},
         }},
        {132,
         "Eccentric Shot Data",
         "popup caption modalframe sysmenu",
         150,
         105,
         {
             {1150, kEdit, "", "border autohscroll", {9, 15, 114, 13}},
             {1146, kButton, "Left", "autoradio group", {20, 46, 28, 10}},
             {1001, kButton, "Right", "autoradio", {20, 58, 33, 10}},
             {1148, kButton, "Away", "autoradio", {100, 46, 33, 10}},
             {1149, kButton, "Closer", "autoradio", {100, 58, 35, 10}},
             {1, kButton, "OK", "defpush", {98, 84, 42, 14}},
             {2, kButton, "Cancel", "push", {10, 84, 42, 14}},
             {-1, kStatic, "Measurment", "centre group", {9, 5, 40, 8}},
             {-1, kButton, "Direction From Instrument to Prism", "groupbox", {10, 34, 130, 43}},
             {1112, kButton, "...", "push", {127, 15, 13, 13}},
         }},
        {133,
         "Edit Offset Key Pad",
         "popup caption modalframe sysmenu",
         120,
         125,
         {
             {1, kButton, "OK", "defpush", {7, 102, 43, 14}},
             {2, kButton, "Cancel", "push", {68, 102, 43, 14}},
             {1026, kButton, "1", "push", {7, 61, 15, 15}},
             {1027, kButton, "2", "push", {29, 61, 15, 15}},
             {1028, kButton, "3", "push", {51, 61, 15, 15}},
             {1029, kButton, "4", "push", {7, 43, 15, 15}},
             {1030, kButton, "5", "push", {29, 43, 15, 15}},
             {1031, kButton, "6", "push", {51, 43, 15, 15}},
             {1032, kButton, "7", "push", {7, 25, 15, 15}},
             {1033, kButton, "8", "push", {29, 25, 15, 15}},
             {1034, kButton, "9", "push", {51, 25, 15, 15}},
             {1035, kButton, "0", "push", {7, 79, 15, 15}},
             {1036, kButton, "*", "push", {51, 79, 15, 15}},
             {1037, kButton, "<--", "push", {88, 61, 23, 14}},
             {1296, kEdit, "", "border readonly autohscroll", {7, 7, 60, 13}},
             {1039, kButton, "Clear", "push", {88, 79, 23, 14}},
         }},
        {134,
         "Feature Annotation",
         "popup caption modalframe",
         301,
         181,
         {
             {1, kButton, "OK", "defpush", {226, 6, 41, 14}},
             {2, kButton, "Cancel", "push", {159, 6, 41, 14}},
             {1019, kList, "", "sort notify vscroll border nointegral", {9, 16, 115, 156}},
             {1020, kList, "", "sort notify vscroll border nointegral", {134, 38, 158, 135}},
             {-1, kStatic, "Message List", "left", {189, 26, 47, 8}},
             {-1, kStatic, "Message Category", "left", {29, 5, 65, 9}},
         }},
    };
    return dialogs;
}

// The buffer starts zero-filled, so the string ends inside it even when nothing is copied in. The
// longest text in the table, 37 characters, fits easily.
std::string text_of(FeatplotWindow window) {
    char text[128] = {};
    featplot_host_window_text(window, text, sizeof text);
    return text;
}

Box box_of(const FeatplotDialogRect& r) {
    return {r.x, r.y, r.cx, r.cy};
}

// The button kind alone is not enough: autocheck (0x3) and autoradio (0x9) are buttons too. Only
// the low four bits equal to 7 mark a group box; for example 0x9 & 0xF = 9 is not one.
bool is_group_box(FeatplotWindow control) {
    return featplot_host_control_kind(control) == kButton &&
           (featplot_host_window_style(control) & 0xFu) == 0x7u;
}

class DialogTemplates : public ::testing::Test {
protected:
    // The module handle must be set before registering, because the templates are registered under
    // the handle that is passed in.
    void SetUp() override {
        featplot::g_hInstance = &kModule;
        featplot::register_dialog_templates(featplot::g_hInstance);
    }
    // Releasing the module and then expecting no windows at all checks that each test destroyed
    // every dialog together with its controls.
    void TearDown() override {
        featplot_host_release_module(featplot::g_hInstance);
        featplot::g_hInstance = nullptr;
        EXPECT_EQ(featplot_host_test_window_count(), 0);
    }
    // Created as the library creates its dialogs: under its own resource handle.
    static FeatplotWindow create(int id) {
        featplot::ResourceScope scope;
        return featplot_host_create_dialog(id, 0, nullptr, nullptr);
    }
    static const int kModule;
};
// Only the address of kModule is used, as a module handle that stays the same for the whole run.
const int DialogTemplates::kModule = 0;

// Every dialog as the host layer built it from the registered template: frame, caption, size
// and font; then every control in template order, each inside the dialog and none lying over
// another unless a group box frames it.
TEST_F(DialogTemplates, EveryDialogAndControlAsTheTemplatesGiveThem) {
    for (const Dialog& e : expected_dialogs()) {
        SCOPED_TRACE("template " + std::to_string(e.id));
        // Comparing against the count taken before the dialog is created keeps this check right
        // whatever other windows already exist.
        const int32_t windowsBefore = featplot_host_test_window_count();
        const FeatplotWindow dlg = create(e.id);
        ASSERT_NE(dlg, 0u);
        // The dialog and its controls, no more: the walk below starts at the first.
        EXPECT_EQ(featplot_host_test_window_count(),
                  windowsBefore + 1 + static_cast<int32_t>(e.controls.size()));
        const uint32_t dialogStyle = style_of(e.style, false);
        EXPECT_EQ(featplot_host_window_style(dlg), dialogStyle);
        // A dialog is visible only when its style carries the visible bit; here that is dialog
        // 102.
        EXPECT_EQ(featplot_host_is_window_visible(dlg) != 0, (dialogStyle & 0x10000000u) != 0);
        EXPECT_EQ(text_of(dlg), e.caption);
        FeatplotDialogRect layout{};
        char font[32] = {};
        int32_t points = 0;
        // A return of 1 means the host has a layout for this dialog; the font and its point size
        // come back alongside it.
        ASSERT_EQ(featplot_host_dialog_layout(dlg, &layout, font, sizeof font, &points), 1);
        const Box dialogBox{0, 0, e.cx, e.cy};
        EXPECT_EQ(box_of(layout), dialogBox);
        EXPECT_STREQ(font, "MS Sans Serif");
        EXPECT_EQ(points, 8);

        // The controls already checked, kept with their boxes so each new control can be tested
        // for overlap against all of them.
        std::vector<std::pair<FeatplotWindow, Box>> placed;
        std::set<int> ids;
        // The walk starts by looking up the first listed control by id, so the first entry of each
        // template needs a real id. The ids used are 1003, 1 and 1150, never -1; after that it
        // steps with featplot_host_next_control.
        FeatplotWindow control = featplot_host_dialog_item(dlg, e.controls.front().id);
        for (const Control& c : e.controls) {
            SCOPED_TRACE(std::string("control ") + std::to_string(c.id) + " \"" + c.text + "\"");
            ASSERT_NE(control, 0u);
            EXPECT_EQ(featplot_host_parent(control), dlg);
            EXPECT_EQ(featplot_host_control_id(control), c.id);
            EXPECT_EQ(featplot_host_control_kind(control), c.kind);
            EXPECT_EQ(text_of(control), c.text);
            const uint32_t style = style_of(c.style, true);
            EXPECT_EQ(featplot_host_window_style(control), style)
                << std::hex << featplot_host_window_style(control) << " " << style;
            EXPECT_EQ(featplot_host_is_window_visible(control) != 0, (style & 0x10000000u) != 0);
            // The control is enabled exactly when the "disabled" bit is absent; in this table only
            // REMOVE in dialog 131 has it.
            EXPECT_EQ(featplot_host_is_window_enabled(control) != 0, (style & 0x08000000u) == 0);
            FeatplotDialogRect rect{};
            ASSERT_EQ(featplot_host_control_rect(control, &rect), 1);
            const Box box = box_of(rect);
            EXPECT_EQ(box, c.box);
            // Every control must have a positive size and lie wholly within the dialog's own
            // rectangle.
            EXPECT_TRUE(box.cx > 0 && box.cy > 0 && dialogBox.contains(box)) << box;
            if (c.id != -1) {
                EXPECT_TRUE(ids.insert(c.id).second) << "a second control " << c.id;
            }
            // Two overlapping controls pass only if one of them is a group box containing the
            // other. In dialog 130, "Single" {35,84,43,12} ends at x 78 and y 96, inside "Point
            // Type" {17,73,65,41}, which ends at 82 and 114. "Point Type" in turn lies inside
            // "Shot Data", which comes later and is checked through the second half of the
            // condition.
            for (const auto& other : placed) {
                if (!box.meets(other.second)) continue;
                const bool framed = (is_group_box(other.first) && other.second.contains(box)) ||
                                    (is_group_box(control) && box.contains(other.second));
                EXPECT_TRUE(framed) << box << " lies over " << other.second;
            }
            placed.emplace_back(control, box);
            control = featplot_host_next_control(control);
        }
        // Once every listed control has been matched, the host must have no further control in the
        // chain.
        EXPECT_EQ(control, 0u) << "more controls than the template lists";
        // Destroyed here so the window count returns to where it was before the next template, and
        // to zero by TearDown.
        featplot_host_destroy_window(dlg);
    }
}

}  // namespace

// The shot data editor with its offset dialog and key pad, in the test's own process, on the
// fixture databases through the real driver manager: a scripted user plays each modal run
// (featplot_host_test.h) and sqlite3 reads the project database before and after.
#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client.h"
#include "comma_locale.h"
#include "dialogs/dialog_templates.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"
#include "segment_view.h"
#include "testing/odbc_sandbox.h"

using namespace featplot;
using featplot_testing::OdbcSandbox;
using featplot_testing::Refusal;
using featplot_testing::RefusedWrites;

namespace {

const char kModuleMark = 0;

// Reads a window's text in two calls: the first, given no buffer, gives the length used to size
// the string with one extra slot for the terminator; the second fills it; the resize drops that
// slot. For the caption "FENCE" the buffer is 6 and the result 5 characters.
std::string text_of(HWND window) {
    std::string text(static_cast<size_t>(featplot_host_window_text(window, nullptr, 0)) + 1, '\0');
    featplot_host_window_text(window, &text[0], static_cast<int32_t>(text.size()));
    text.resize(text.size() - 1);
    return text;
}

// Every helper below goes through this lookup, so a wrong control id surfaces here rather than in
// the dialog code.
HWND item(HWND dialog, int id) {
    return featplot_host_dialog_item(dialog, id);
}

std::string field(HWND dialog, int id) {
    return text_of(item(dialog, id));
}

// Starts from a zero-filled state so fields the host leaves unset read as 0; tests read check,
// kind, position, spin range, buddy and text_writes from it.
FeatplotControlState control(HWND dialog, int id) {
    FeatplotControlState state{};
    featplot_host_test_control_state(item(dialog, id), &state);
    return state;
}

// 1 for a checked box or radio, 0 for clear, as the expectations below compare.
int checked(HWND dialog, int id) {
    return control(dialog, id).check;
}

bool visible(HWND dialog, int id) {
    return featplot_host_is_window_visible(item(dialog, id)) != 0;
}

// The returned code tells whether the click reached the control: FEATPLOT_USER_DONE when it did,
// FEATPLOT_USER_HIDDEN for a button that is not shown.
int click(HWND dialog, int id) {
    return featplot_host_test_click(item(dialog, id));
}

// What the dialog shows of the current shot.
struct Shown {
    // Texts exactly as displayed, e.g. an elevation with four decimals ("845.9150") but a height
    // as short as it goes ("1.5"); an empty string when no shot is shown.
    std::string number, east, north, elevation, height, position, count;
    // Check states read through checked(), so each is 0 or 1.
    int single, dbl, dtm, good, plot;
    // Whether "Edit Offset" is visible; the tests show it tracks whether the current shot has a
    // row in the offset table.
    bool offset;
};

// Reads every field in one go; calling it twice in one expression reads the dialog twice, which is
// harmless since reading changes nothing.
Shown shown(HWND dlg) {
    return {field(dlg, IDC_SHOT_NUMBER),
            field(dlg, IDC_EAST),
            field(dlg, IDC_NORTH),
            field(dlg, IDC_ELEVATION),
            field(dlg, IDC_REFLECTOR_HEIGHT),
            field(dlg, IDC_RECORD_POSITION),
            field(dlg, IDC_RECORD_COUNT),
            checked(dlg, IDC_POINT_SINGLE),
            checked(dlg, IDC_POINT_DOUBLE),
            checked(dlg, IDC_DTM),
            checked(dlg, IDC_GOOD_POINT),
            checked(dlg, IDC_PLOT_ELEVATION),
            visible(dlg, IDC_EDIT_OFFSET)};
}

// One request handed to the CAD side: the shot's coordinates and a code that differs per view
// button; tests compare whole ordered lists of these.
struct ViewCall {
    double x, y, code;
    // Exact comparison of doubles: the expected coordinates are the stored ones, and the editor is
    // expected to pass them through without arithmetic.
    bool operator==(const ViewCall& o) const { return x == o.x && y == o.y && code == o.code; }
};

// Registered in SetUp with views_ as context. Every CAD item must be a "ViewAtPoint" with three
// values and no text; a failed ASSERT returns from this callback only, so the malformed item is
// not recorded.
void record_view(const FeatplotCadItem* cadItem, void* context) {
    auto& calls = *static_cast<std::vector<ViewCall>*>(context);
    ASSERT_STREQ(cadItem->kind, "ViewAtPoint");
    ASSERT_EQ(cadItem->value_count, 3);
    EXPECT_EQ(cadItem->text, nullptr);
    calls.push_back({cadItem->values[0], cadItem->values[1], cadItem->values[2]});
}

// Each test runs the real editor in-process against a fresh ODBC sandbox, with message boxes
// recorded and CAD requests captured; TearDown then demands that every queued script ran, none
// failed, no handler failed and no window is left open.
class ShotEditor : public ::testing::Test {
protected:
    // Order matters: the mailbox is attached before the sandbox, and g_hInstance is set before the
    // templates are registered under it.
    void SetUp() override {
        mailbox_ = featplot_test::fresh_mailbox_name();
        ASSERT_TRUE(attach_mailbox(mailbox_settings_for_name(mailbox_)));
        sandbox_ = std::make_unique<OdbcSandbox>();
        // Points the library's data source at the sandbox's project database, so every read and
        // write of the editor lands there.
        SetTamselDataSource(CString(sandbox_->project_connect()));
        g_hInstance = &kModuleMark;
        register_dialog_templates(g_hInstance);
        message_boxes::start_recording();
        // Drains any script errors left by earlier tests, so TearDown's zero check counts this
        // test's alone.
        featplot_host_test_take_script_errors();
        featplot_host_set_cad_handler(record_view, &views_);
        // Clears the client's annotation so a SetAnnotation from an earlier test cannot change
        // what this one shows.
        annotation_text().Empty();
    }
    // The CAD handler is removed first, so nothing calls back into views_ while the fixture is
    // taken down.
    void TearDown() override {
        featplot_host_set_cad_handler(nullptr, nullptr);
        // A nonzero count means a queued script never got its dialog run.
        EXPECT_EQ(featplot_host_test_clear_scripts(), 0);
        EXPECT_EQ(featplot_host_test_take_script_errors(), 0);
        EXPECT_EQ(featplot_host_test_take_handler_failures(), 0);
        EXPECT_EQ(featplot_host_test_window_count(), 0);
        message_boxes::stop_recording();
        // The module is released before g_hInstance is cleared, then the sandbox goes, then the
        // mailbox is detached and its lock file removed.
        featplot_host_release_module(g_hInstance);
        g_hInstance = nullptr;
        sandbox_.reset();
        detach_mailbox();
        unlink(featplot_test::lock_path(mailbox_).c_str());
    }

    // Queues the body as the script of the next run of the template.
    void script(int templateId, std::function<void(HWND)> body) {
        // A deque keeps references to earlier elements valid across push_back, and the host holds
        // a pointer to each body until its run, so a vector here would leave dangling contexts.
        // Scripts for one template run in the order queued; a nested dialog (offset, key pad)
        // takes the next script of its own template.
        scripts_.push_back(std::move(body));
        featplot_host_test_queue_script(templateId, &ShotEditor::run_script, &scripts_.back());
    }
    // Trampoline with the host's C signature: turns the context back into the queued std::function
    // and calls it with the dialog.
    static void run_script(FeatplotWindow dialog, void* context) {
        (*static_cast<std::function<void(HWND)>*>(context))(dialog);
    }

    // Answers the query's rows as text, columns joined by "|" and each row ended by "\n", as the
    // expectations below are written.
    std::string sql(const std::string& statement) { return sandbox_->project_query(statement); }
    // Ordered on both keys so that a before/after comparison of the whole table is byte for byte.
    std::string shots() {
        return sql(
            "SELECT * FROM [Survey data shots] ORDER BY [Feature Tag Number], [Shot Number]");
    }
    // Six columns in a fixed order: point type, DTM code, elevation, reflector height, plot
    // elevation, good point; e.g. "1|3|845.915|1.5|1|1\n".
    std::string shot(int tag, int number) {
        return sql(
            "SELECT [Point Type], [DTM Code], [Z Coordinate (elevation)], [Reflector Height], "
            "[Plot Elevation], [Good Point] FROM [Survey data shots] WHERE [Feature Tag Number] "
            "= " +
            std::to_string(tag) + " AND [Shot Number] = " + std::to_string(number));
    }
    // Rows read feature tag, shot number, direction, distance, e.g. "1001|2|1|1.25".
    std::string offsets() {
        return sql("SELECT * FROM [Eccentric Data] ORDER BY [Feature Tag Number], [Shot Number]");
    }
    // Every box shown since SetUp began recording.
    std::vector<MessageBoxRecord> boxes() { return message_boxes::recorded(); }
    // The one box so far is the locked database's refusal of a change, over the dialog.
    void expect_one_refusal_box(HWND dlg, const char* notDone) {
        // Asserts exactly one box; a failed ASSERT ends this helper only, and the caller's script
        // goes on.
        const std::vector<MessageBoxRecord> all = boxes();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0].text, std::string("ERROR, The Database Did Not Take the Change.\n"
                                           "[SQLite]database is locked (5)\n") +
                                   notDone);
        EXPECT_EQ(all[0].caption, "ERROR");
        EXPECT_EQ(all[0].style, MB_OK);
        EXPECT_EQ(all[0].owner, dlg);
    }

    // Kept to rebuild the lock file's path in TearDown.
    std::string mailbox_;
    std::unique_ptr<OdbcSandbox> sandbox_;
    // Owns the script bodies whose addresses the host keeps; see script().
    std::deque<std::function<void(HWND)>> scripts_;
    // Filled by record_view, in the order the editor sends requests.
    std::vector<ViewCall> views_;
};

// ---- showing and saving shots ------------------------------------------------------------

TEST_F(ShotEditor, ANewReflectorHeightMovesTheElevationByTheDifferenceAndWritesOnlyThatShot) {
    // A stored height of 1.5 makes a new height of 1.8 move the elevation by -0.3.
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    const std::string before = shots();
    ASSERT_EQ(shot(1001, 2), "1|3|845.915|1.5|1|1\n");
    // Same shot number under another feature: a write keyed on the shot number alone would change
    // this row too.
    ASSERT_EQ(shot(1006, 2), "1|3|845.9|5.0|1|1\n");  // same shot number, another feature

    script(IDD_SHOT_DATA, [&](HWND dlg) {
        EXPECT_EQ(text_of(dlg), "EDGE OF PAVEMENT");
        EXPECT_EQ(field(dlg, IDC_FEATURE), "EDGE OF PAVEMENT");
        EXPECT_EQ(field(dlg, IDC_ANNOTATION), "EP LT SR 31");
        // One step up moves from shot 1, shown first, to shot 2.
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        const Shown s = shown(dlg);
        EXPECT_EQ(s.number, "2");
        EXPECT_EQ(s.position, "2");
        EXPECT_EQ(s.count, "4");
        EXPECT_EQ(s.east, "612395.1120");
        EXPECT_EQ(s.north, "2104571.4070");
        EXPECT_EQ(s.elevation, "845.9150");
        EXPECT_EQ(s.height, "1.5");
        EXPECT_EQ(s.dbl, 1);
        EXPECT_EQ(s.single, 0);
        EXPECT_EQ(s.dtm, 1);  // DTM code 3 shows as checked
        EXPECT_TRUE(control(dlg, IDC_DTM).kind != 0 &&
                    featplot_host_is_window_enabled(item(dlg, IDC_DTM)));  // DTM chain 2
        // "1.800" is accepted as typed and comes back as "1.8" once the update has stored and
        // redisplayed it.
        EXPECT_EQ(featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "1.800"),
                  FEATPLOT_USER_DONE);
        click(dlg, IDC_UPDATE_SHOT);
        // 845.915 + 1.5 - 1.8
        EXPECT_EQ(field(dlg, IDC_ELEVATION), "845.6150");
        EXPECT_EQ(field(dlg, IDC_REFLECTOR_HEIGHT), "1.8");
        click(dlg, IDOK);
    });
    // Answers 1 since a field was changed during the run.
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);

    // Only shot 2 of feature 1001 changed, and only its height and elevation; its DTM code 3
    // and point type stay.
    EXPECT_EQ(shot(1001, 2), "1|3|845.615|1.8|1|1\n");
    const std::string after = shots();
    // The expected table is the old text with only this row's fragment swapped, so a change
    // anywhere else, or in another column of this row, fails the comparison.
    std::string patched = before;
    const std::string from = "|1001|1|845.915|2|1.5|";
    // Checked first so that a missing fragment reports the whole old table instead of replacing at
    // npos.
    ASSERT_NE(patched.find(from), std::string::npos) << before;
    patched.replace(patched.find(from), from.size(), "|1001|1|845.615|2|1.8|");
    EXPECT_EQ(after, patched);
    EXPECT_TRUE(boxes().empty());
}

// Another program holds the project database's write lock (a colleague's session, the CAD
// side's queue): the shot cannot be stored. A box over the editor says why, the database keeps
// the shot as it was, and what was typed stays on screen and pending, so that the next "Update
// Shot", once the lock is gone, stores it with the elevation computed as for any save.
TEST_F(ShotEditor, AShotTheDatabaseRefusesStaysTypedAndIsStoredByTheNextUpdateShot) {
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    // A short busy timeout: the lock refuses the save at once rather than after the source's.
    SetTamselDataSource(CString(sandbox_->project_connect(300)));
    const std::string before = shots();
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "1.8");
        // A point-type change alongside the height, to see both kept on screen after the refusal.
        click(dlg, IDC_POINT_SINGLE);
        {
            // The lock lasts to the end of this block only; why_not() empty means the sandbox did
            // take it.
            RefusedWrites locked(*sandbox_, Refusal::locked);
            ASSERT_EQ(locked.why_not(), "");
            click(dlg, IDC_UPDATE_SHOT);
            expect_one_refusal_box(dlg, "Shot NOT Updated.");
            EXPECT_EQ(shots(), before);
            EXPECT_EQ(field(dlg, IDC_REFLECTOR_HEIGHT), "1.8");
            EXPECT_EQ(checked(dlg, IDC_POINT_SINGLE), 1);
            // A refused save leaves the elevation as stored, not recomputed from the typed height.
            EXPECT_EQ(field(dlg, IDC_ELEVATION), "845.9150");  // as stored
        }
        click(dlg, IDC_UPDATE_SHOT);
        // 845.915 + 1.5 - 1.8
        EXPECT_EQ(field(dlg, IDC_ELEVATION), "845.6150");
        // Point type 0 from the single-point radio, height and elevation from this second,
        // unlocked save.
        EXPECT_EQ(shot(1001, 2), "0|3|845.615|1.8|1|1\n");
        click(dlg, IDOK);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    // Across the whole run, only the one refusal box.
    EXPECT_EQ(boxes().size(), 1u);
}

// By keys alone: Enter at a push button that has the focus presses that button ("Update Shot",
// "Edit Offset", "...", a key of the pad); Enter at any other control presses the default
// button ("Quit", "OK"). The height typed is saved, not dropped by a Quit.
TEST_F(ShotEditor, EnterAtAFocusedPushButtonPressesItAndElsewhereTheDefaultButton) {
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    // Presses Return at the given control, then pumps the message queue so the resulting command
    // is handled before the script reads any field.
    auto enter = [](HWND dlg, int id) {
        EXPECT_EQ(featplot_host_test_press_key(item(dlg, id), FEATPLOT_VK_RETURN),
                  FEATPLOT_USER_DONE);
        featplot_host_test_pump_messages();
    };
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "1.800");
        enter(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(field(dlg, IDC_ELEVATION), "845.6150");
        EXPECT_EQ(shot(1001, 2), "1|3|845.615|1.8|1|1\n");
        // Return at "Edit Offset" opens the offset dialog, whose script and the key pad's run
        // nested; by the time it returns the row holds the 7.5 typed there.
        enter(dlg, IDC_EDIT_OFFSET);
        EXPECT_EQ(sql("SELECT [Direction], [Distance] FROM [Eccentric Data] WHERE [Feature Tag "
                      "Number] = 1001 AND [Shot Number] = 2"),
                  "1|7.5\n");
        enter(dlg, IDC_GOOD_POINT);  // Quit, with the box as it was
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        // Opens the key pad, which runs the IDD_KEYPAD script below.
        enter(dlg, IDC_KEYPAD_BUTTON);
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "7.5");
        enter(dlg, IDC_DISTANCE);  // OK
    });
    script(IDD_KEYPAD, [&](HWND dlg) {
        // Key ids run on from IDC_KEY_1, as the "7.5" read back shows: +6 and +4 are the keys 7
        // and 5.
        for (int id : {IDC_KEY_1 + 6, IDC_KEY_POINT, IDC_KEY_1 + 4}) enter(dlg, id);
        EXPECT_EQ(field(dlg, IDC_KEYPAD_VALUE), "7.5");
        enter(dlg, IDC_KEYPAD_VALUE);  // OK, from the read-only field
    });
    // 1 because the height changed; the Quit keeps what Update Shot already stored.
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(shot(1001, 2), "1|3|845.615|1.8|1|1\n");
    EXPECT_TRUE(boxes().empty());
}

// Point type 7 has no radio of its own and the stored DTM code 2 shows only as a disabled checked
// box; saving without touching either keeps both values.
TEST_F(ShotEditor, AnUntouchedSaveKeepsAPointTypeNoRadioShowsAndTheStoredDtmCode) {
    sql("UPDATE [Survey data shots] SET [DTM Code] = 2 WHERE [Feature Tag Number] = 1004 AND "
        "[Shot Number] = 1");
    const std::string before = shots();
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        const Shown s = shown(dlg);
        EXPECT_EQ(s.number, "1");
        EXPECT_EQ(s.single + s.dbl, 0);  // point type 7
        EXPECT_EQ(s.dtm, 1);
        EXPECT_FALSE(featplot_host_is_window_enabled(item(dlg, IDC_DTM)));  // DTM chain 0
        EXPECT_EQ(field(dlg, IDC_ANNOTATION), "");                          // NULL annotation
        click(dlg, IDC_UPDATE_SHOT);  // dirty since the first exchange
        EXPECT_EQ(field(dlg, IDC_ELEVATION), "852.0000");
        click(dlg, IDOK);
    });
    // Showing a height of 5.25 counts as a change once the shots are counted.
    EXPECT_EQ(ShotDataEditor(1004, 150, 0), 1);
    // Type 7 and DTM code 2 survive the save, with the stored height and elevation.
    EXPECT_EQ(shot(1004, 1), "7|2|852.0|5.25|0|1\n");
    // The write stores the same values, so the table is unchanged.
    EXPECT_EQ(shots(), before);
}

// Height plus elevation, summed and taken apart again, need not give the stored elevation
// back: (1.5 + 1022.57) - 1.5 is 1022.5700000000001. A save that leaves the height as it was
// leaves the elevation as it was too.
TEST_F(ShotEditor, ASaveThatKeepsTheHeightKeepsTheElevationToTheLastBit) {
    struct Case {
        const char* name;
        const char* typed;  // into the height field first; null: nothing
    };
    // Two ways to save with the height unchanged: only a flag clicked, or a height that does not
    // parse and so is not taken.
    const Case cases[] = {{"a flag changed", nullptr}, {"a height that is no number", "1.5x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset each round, since the previous round turned plot elevation off.
        sql("UPDATE [Survey data shots] SET [Z Coordinate (elevation)] = 1022.57, [Reflector "
            "Height] = 1.5, [Plot Elevation] = 1 WHERE [Feature Tag Number] = 1001 AND [Shot "
            "Number] = 1");
        script(IDD_SHOT_DATA, [&](HWND dlg) {
            if (c.typed) featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), c.typed);
            // Plot elevation 1 to 0 makes the save write the row.
            click(dlg, IDC_PLOT_ELEVATION);
            click(dlg, IDC_UPDATE_SHOT);
            EXPECT_EQ(field(dlg, IDC_ELEVATION), "1022.5700");
            featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
        });
        EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
        // The comparison is done by SQL, so 1 means the stored elevation equals 1022.57 exactly,
        // not 1022.5700000000001.
        EXPECT_EQ(sql("SELECT [Z Coordinate (elevation)] = 1022.57, [Reflector Height], [Plot "
                      "Elevation] FROM [Survey data shots] WHERE [Feature Tag Number] = 1001 AND "
                      "[Shot Number] = 1"),
                  "1|1.5|0\n");
    }
}

TEST_F(ShotEditor, TheFieldsTheUserChangesAreWrittenAndTheDtmCodeFollowsItsBox) {
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        EXPECT_EQ(shown(dlg).number, "1");
        click(dlg, IDC_POINT_SINGLE);
        click(dlg, IDC_DTM);  // off
        click(dlg, IDC_GOOD_POINT);
        click(dlg, IDC_PLOT_ELEVATION);
        click(dlg, IDC_UPDATE_SHOT);
        // Single point writes type 0, the cleared DTM box code 0, and both clicked flags go from 1
        // to 0.
        EXPECT_EQ(shot(1001, 1), "0|0|845.32|5.0|0|0\n");
        click(dlg, IDC_POINT_DOUBLE);
        click(dlg, IDC_DTM);  // on again: written as 1
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(shot(1001, 1), "1|1|845.32|5.0|0|0\n");
        click(dlg, IDOK);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    // The neighbouring shot keeps every value.
    EXPECT_EQ(shot(1001, 2), "1|3|845.915|5.0|1|1\n");
}

TEST_F(ShotEditor, AHeightThatIsNoNumberKeepsQuitOpenButUpdateShotStillSavesTheFlags) {
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "5.x");
        click(dlg, IDOK);
        FeatplotWindowState state{};
        featplot_host_test_window_state(dlg, &state);
        // Quit does not end the dialog while the height does not parse.
        EXPECT_FALSE(state.dialog_ended);
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "Please enter a number.");

        click(dlg, IDC_PLOT_ELEVATION);  // 1 -> 0
        click(dlg, IDC_UPDATE_SHOT);
        // Update Shot shows the same complaint again, yet still writes the flag.
        EXPECT_EQ(boxes().size(), 2u);
        // The flag written; height and elevation as they were.
        EXPECT_EQ(shot(1001, 1), "1|3|845.32|5.0|0|1\n");
        // The field goes back to the stored height, 5.0 shown as "5".
        EXPECT_EQ(field(dlg, IDC_REFLECTOR_HEIGHT), "5");
        // Escape ends the dialog with no exchange, so no further box.
        featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "x");
        featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    // Still two boxes after the run ends.
    EXPECT_EQ(boxes().size(), 2u);
}

TEST_F(ShotEditor, QuitAndEscapeSaveNothingAndAnswerWhetherAFieldChanged) {
    // Heights of 0 show no change of the height field, so only the user's click counts.
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 0 WHERE [Feature Tag Number] = "
        "1002");
    const std::string before = shots();
    struct Case {
        const char* name;
        bool clickBox;
        bool escape;
        int32_t result;
    };
    // The answer follows only whether the good-point box was clicked, not how the dialog closed;
    // no case writes to the table.
    const Case cases[] = {
        {"untouched, Quit", false, false, 0},
        {"untouched, Escape", false, true, 0},
        {"box clicked, Quit", true, false, 1},
        {"box clicked, Escape", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script(IDD_SHOT_DATA, [&](HWND dlg) {
            if (c.clickBox) click(dlg, IDC_GOOD_POINT);
            if (c.escape) {
                // Escape at the height field, not at the dialog, still cancels it.
                featplot_host_test_press_key(item(dlg, IDC_REFLECTOR_HEIGHT), FEATPLOT_VK_ESCAPE);
            } else {
                click(dlg, IDOK);
            }
        });
        EXPECT_EQ(ShotDataEditor(1002, 205, 0), c.result);
        EXPECT_EQ(shots(), before);
    }
    // An untouched Update Shot writes nothing and so changes nothing.
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        click(dlg, IDC_UPDATE_SHOT);
        click(dlg, IDOK);
    });
    // A Quit after an untouched Update Shot answers 0, like no save at all.
    EXPECT_EQ(ShotDataEditor(1002, 205, 0), 0);
    EXPECT_EQ(shots(), before);
}

TEST_F(ShotEditor, TagOrCodeZeroAnswersZeroWithNoWindow) {
    int ran = 0;
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        ++ran;
        click(dlg, IDOK);
    });
    // Snapshot of open windows, to show the calls below add none.
    const int32_t windows = featplot_host_test_window_count();
    EXPECT_EQ(ShotDataEditor(0, 101, 1), 0);
    EXPECT_EQ(ShotDataEditor(1001, 0, 1), 0);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(featplot_host_test_window_count(), windows);
    // No CAD request either, though view buttons were asked for.
    EXPECT_TRUE(views_.empty());
    // The script is still waiting for a run. The editor runs with the library's resource
    // handle and gives the caller's back.
    const char callerMark = 0;
    // A handle of the caller's own, to see it is swapped out during the run and restored after.
    featplot_host_set_resource_handle(&callerMark);
    FeatplotInstance during = nullptr;
    // This body never closes its dialog.
    script(IDD_SHOT_DATA, [&](HWND) { during = featplot_host_resource_handle(); });
    // This run takes the script queued first, which clicks Quit.
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(ran, 1);
    // Left open by its script: cancelled; the answer does not depend on how it closed.
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    // The second run's left-open dialog counts as one script error; taking it here keeps
    // TearDown's check at zero.
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);
    EXPECT_EQ(during, g_hInstance);
    EXPECT_EQ(featplot_host_resource_handle(), &callerMark);
    featplot_host_set_resource_handle(nullptr);
}

TEST_F(ShotEditor, AFeatureWithoutShotsShowsNoneAndSavesNothing) {
    // A feature with code 520 and no rows in the shot table.
    sql("INSERT INTO [Feature Data] VALUES (1008, 15, 520, 0, 'NEW FENCE', NULL, 1, 2, 'DLS', "
        "NULL)");
    const std::string before = shots();
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        Shown s = shown(dlg);
        EXPECT_EQ(s.count, "0");
        EXPECT_EQ(s.number, "");
        EXPECT_EQ(s.elevation, "");
        EXPECT_EQ(s.position, "");
        EXPECT_FALSE(s.offset);
        // The caption differs from the annotation: the annotation is the inserted row's text, the
        // caption is not.
        EXPECT_EQ(text_of(dlg), "FENCE");
        EXPECT_EQ(field(dlg, IDC_ANNOTATION), "NEW FENCE");
        click(dlg, IDC_DTM);  // enabled: DTM chain 2
        // Spinning, moving to either end, centring and saving all run on an empty set of shots
        // without effect.
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 2);
        click(dlg, IDC_MOVE_LAST);
        click(dlg, IDC_MOVE_FIRST);
        click(dlg, IDC_CENTER_ON_PNT);
        click(dlg, IDC_UPDATE_SHOT);
        s = shown(dlg);
        EXPECT_EQ(s.number, "");
        EXPECT_EQ(s.elevation, "");
        EXPECT_EQ(s.count, "0");
        // With no shots the spin's range collapses to 0..0 and it has no buddy.
        const FeatplotControlState spin = control(dlg, IDC_SHOT_SPIN);
        EXPECT_EQ(spin.position, 0);
        EXPECT_EQ(spin.range_lower, 0);
        EXPECT_EQ(spin.range_upper, 0);
        EXPECT_EQ(spin.buddy, 0u);
        click(dlg, IDOK);
    });
    // Answers 0 even though the DTM box was clicked.
    EXPECT_EQ(ShotDataEditor(1008, 520, 1), 0);
    // Centring on no shot sends nothing to the CAD side.
    EXPECT_TRUE(views_.empty());
    EXPECT_EQ(shots(), before);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ShotEditor, TheSpinMovesOneShotAtATimeAndStopsAtBothEnds) {
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        const HWND spin = item(dlg, IDC_SHOT_SPIN);
        // Range 1 to 4 for the four shots of feature 1001, with the position field as buddy.
        EXPECT_EQ(control(dlg, IDC_SHOT_SPIN).range_lower, 1);
        EXPECT_EQ(control(dlg, IDC_SHOT_SPIN).range_upper, 4);
        EXPECT_EQ(control(dlg, IDC_SHOT_SPIN).buddy, item(dlg, IDC_RECORD_POSITION));
        featplot_host_test_spin(spin, -1);  // before the first
        EXPECT_EQ(shown(dlg).number, "1");
        EXPECT_EQ(shown(dlg).position, "1");
        std::vector<std::string> seen;
        for (int i = 0; i < 5; ++i) {
            featplot_host_test_spin(spin, 1);
            seen.push_back(shown(dlg).number + "/" + shown(dlg).position);
        }
        // Every shot, the rejected shot 3 included; past the last nothing moves.
        EXPECT_EQ(seen, (std::vector<std::string>{"2/2", "3/3", "4/4", "4/4", "4/4"}));
        featplot_host_test_spin(spin, -1);
        const Shown third = shown(dlg);
        EXPECT_EQ(third.number, "3");
        EXPECT_EQ(third.good, 0);
        EXPECT_EQ(third.plot, 0);
        // The rejected shot is shown like any other, with its own elevation.
        EXPECT_EQ(third.elevation, "846.4800");
        click(dlg, IDC_MOVE_FIRST);
        EXPECT_EQ(shown(dlg).number + "/" + shown(dlg).position, "1/1");
        click(dlg, IDC_MOVE_LAST);
        EXPECT_EQ(shown(dlg).number + "/" + shown(dlg).position, "4/4");
        EXPECT_EQ(shown(dlg).single + shown(dlg).dbl, 0);  // point type 2
        // Three steps down from the last shot reach the first.
        featplot_host_test_spin(spin, -3);
        EXPECT_EQ(shown(dlg).number + "/" + shown(dlg).position, "1/1");
        click(dlg, IDOK);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
}

TEST_F(ShotEditor, ViewButtonsAreShownOnlyWhenAskedAndHandTheShotToTheCadSide) {
    // The coordinates of shots 1 and 2 of feature 1002.
    const double x1 = 612346.010, y1 = 2104580.250, x2 = 612420.733, y2 = 2104585.118;
    for (int32_t viewButtons : {1, 0}) {
        SCOPED_TRACE(viewButtons);
        views_.clear();
        script(IDD_SHOT_DATA, [&](HWND dlg) {
            for (int id : {IDC_CENTER_ON_PNT, IDC_ZOOM_IN_PNT, IDC_ZOOM_OUT}) {
                EXPECT_EQ(visible(dlg, id), viewButtons != 0) << id;
            }
            // Hidden buttons refuse the click, so those rounds record no request.
            const int expectClick = viewButtons ? FEATPLOT_USER_DONE : FEATPLOT_USER_HIDDEN;
            EXPECT_EQ(click(dlg, IDC_CENTER_ON_PNT), expectClick);
            EXPECT_EQ(click(dlg, IDC_ZOOM_IN_PNT), expectClick);
            EXPECT_EQ(click(dlg, IDC_ZOOM_OUT), expectClick);
            featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
            click(dlg, IDC_CENTER_ON_PNT);
            click(dlg, IDOK);
        });
        // The answer is not checked here; only the requests matter.
        ShotDataEditor(1002, 205, viewButtons);
        if (viewButtons) {
            // Three requests from the buttons on shot 1, then the rest from moving to shot 2 and
            // centring, in the order sent.
            EXPECT_EQ(
                views_,
                (std::vector<ViewCall>{
                    {x1, y1, 0}, {x1, y1, 1}, {x1, y1, 2}, {x1, y1, 3}, {x2, y2, 0}, {x2, y2, 1}}));
        } else {
            EXPECT_TRUE(views_.empty());
        }
    }
    // With no handler registered nothing happens.
    featplot_host_set_cad_handler(nullptr, nullptr);
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        click(dlg, IDC_ZOOM_OUT);
        click(dlg, IDOK);
    });
    // TearDown's handler-failure check covers this run with no handler set.
    ShotDataEditor(1002, 205, 1);
}

TEST_F(ShotEditor, TheAnnotationIsTheClientsTrimmedTextElseTheFeatures) {
    struct Case {
        const char* stored;
        int32_t tag, code;
        const char* annotation;
        const char* caption;
    };
    // A client text is trimmed of spaces and tabs; one that trims to nothing falls back to the
    // feature's own annotation. A code missing from the feature table leaves caption and feature
    // name empty.
    const Case cases[] = {
        {" \tCURB RAMP\t ", 1001, 101, "CURB RAMP", "EDGE OF PAVEMENT"},
        {" \t ", 1001, 101, "EP LT SR 31", "EDGE OF PAVEMENT"},
        {"", 1004, 150, "", "BUILDING"},
        {"", 1005, 999, "24\" OAK", ""},  // a code the feature table does not hold
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Sets the client text that SetUp clears.
        SetAnnotation(CString(c.stored));
        script(IDD_SHOT_DATA, [&](HWND dlg) {
            EXPECT_EQ(field(dlg, IDC_ANNOTATION), c.annotation);
            EXPECT_EQ(text_of(dlg), c.caption);
            EXPECT_EQ(field(dlg, IDC_FEATURE), c.caption);
            click(dlg, IDOK);
        });
        ShotDataEditor(c.tag, c.code, 0);
    }
}

TEST_F(ShotEditor, ATableThatCannotBeOpenedIsReportedAndTheDialogGoesOn) {
    SetAnnotation(CString("KEPT"));
    // Without the feature table the annotation stays the client's, the DTM box is disabled and the
    // shots still show.
    sql("DROP TABLE [Feature Data]");
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        EXPECT_EQ(field(dlg, IDC_ANNOTATION), "KEPT");
        EXPECT_FALSE(featplot_host_is_window_enabled(item(dlg, IDC_DTM)));
        EXPECT_EQ(shown(dlg).count, "4");  // the shots are there
        click(dlg, IDOK);
    });
    ShotDataEditor(1001, 101, 0);
    // Now the shot table is gone too: this run shows the feature box again and then the shot box.
    sql("DROP TABLE [Survey data shots]");
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        EXPECT_EQ(shown(dlg).count, "0");
        EXPECT_EQ(shown(dlg).number, "");
        click(dlg, IDOK);
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 0);
    const std::vector<MessageBoxRecord> all = boxes();
    // One feature box from each run, then the shot box, all with the same caption and style.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].text, "Error Opening Feature Data Table!");
    EXPECT_EQ(all[1].text, "Error Opening Feature Data Table!");
    EXPECT_EQ(all[2].text, "Error Opening Shot Table!");
    for (const MessageBoxRecord& box : all) {
        EXPECT_EQ(box.caption, "Open Database Error");
        EXPECT_EQ(box.style, MB_OK);
    }
}

// ---- the offset ------------------------------------------------------------------------------

TEST_F(ShotEditor, EditOffsetChangesOnlyTheShownShotsRowAndNoneOfTheShotsFlags) {
    // Heights of 0 on all shots so no shown field counts as a change.
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 0 WHERE [Feature Tag Number] = "
        "1001");
    // A second offset row, on shot 4, to prove only shot 2's row is rewritten.
    sql("INSERT INTO [Eccentric Data] VALUES (1001, 4, 3, 0.75)");
    const std::string shotsBefore = shots();
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        EXPECT_FALSE(shown(dlg).offset);  // shot 1 has no offset row
        // The hidden button refuses the click, so no offset dialog runs for shot 1.
        EXPECT_EQ(click(dlg, IDC_EDIT_OFFSET), FEATPLOT_USER_HIDDEN);
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        EXPECT_TRUE(shown(dlg).offset);
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        EXPECT_FALSE(shown(dlg).offset);  // shot 3
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), -1);
        // Back on shot 2, whose row holds direction 1 and distance 1.25.
        click(dlg, IDC_EDIT_OFFSET);
        click(dlg, IDOK);
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        EXPECT_EQ(text_of(dlg), "Eccentric Shot Data");
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "1.25");
        EXPECT_EQ(checked(dlg, IDC_DIR_RIGHT), 1);  // direction 1
        EXPECT_EQ(
            checked(dlg, IDC_DIR_LEFT) + checked(dlg, IDC_DIR_AWAY) + checked(dlg, IDC_DIR_CLOSER),
            0);
        click(dlg, IDC_KEYPAD_BUTTON);
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "12.5");
        // Away is stored as direction 2, as the row read afterwards shows.
        click(dlg, IDC_DIR_AWAY);
        click(dlg, IDOK);
    });
    script(IDD_KEYPAD, [&](HWND dlg) {
        EXPECT_EQ(text_of(dlg), "Edit Offset Key Pad");
        for (int id :
             {IDC_KEY_1, IDC_KEY_1 + 1, IDC_KEY_POINT, IDC_KEY_1 + 4, IDC_KEY_POINT, IDC_KEY_0}) {
            click(dlg, id);
        }
        EXPECT_EQ(field(dlg, IDC_KEYPAD_VALUE), "12.50");  // the second point refused
        click(dlg, IDOK);
    });
    // No field changed (heights of 0) and the offset edit sets no flag.
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 0);
    // Shot 2's row now reads direction 2 and distance 12.5; the other two rows are as they were.
    EXPECT_EQ(offsets(), "1001|2|2|12.5\n1001|4|3|0.75\n1005|1|2|3.5\n");
    EXPECT_EQ(shots(), shotsBefore);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ShotEditor, CancelAtEitherLevelLeavesTheRowAsItWas) {
    const std::string before = offsets();
    // Cancel in the key pad keeps the distance; the offset dialog's OK then writes nothing new.
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        click(dlg, IDC_EDIT_OFFSET);
        // The second click takes the second offset script queued below; the key pad script goes to
        // the first.
        click(dlg, IDC_EDIT_OFFSET);
        click(dlg, IDOK);
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        click(dlg, IDC_KEYPAD_BUTTON);
        // The key pad was cancelled, so the distance stays 1.25.
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "1.25");
        click(dlg, IDOK);
    });
    script(IDD_KEYPAD, [&](HWND dlg) {
        click(dlg, IDC_KEY_9);
        click(dlg, IDCANCEL);
    });
    // Cancel in the offset dialog after a new direction and distance.
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        click(dlg, IDC_DIR_LEFT);
        featplot_host_test_type(item(dlg, IDC_DISTANCE), "9");
        // Escape at the distance field drops the new direction and the typed 9.
        featplot_host_test_press_key(item(dlg, IDC_DISTANCE), FEATPLOT_VK_ESCAPE);
    });
    ShotDataEditor(1001, 101, 0);
    EXPECT_EQ(offsets(), before);
}

TEST_F(ShotEditor, AnOffsetTheDatabaseRefusesIsSaidAndTheRowKeepsItsOffset) {
    SetTamselDataSource(CString(sandbox_->project_connect(300)));
    const std::string before = offsets();
    std::unique_ptr<RefusedWrites> locked;
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        // Taken inside the script and held through the offset dialog, so that its OK is refused; a
        // pointer keeps it alive past this statement.
        locked = std::make_unique<RefusedWrites>(*sandbox_, Refusal::locked);
        click(dlg, IDC_EDIT_OFFSET);
        expect_one_refusal_box(dlg, "Offset NOT Updated.");
        // Released before Quit, so closing and TearDown run without the lock.
        locked->end();
        click(dlg, IDOK);
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        click(dlg, IDC_DIR_AWAY);
        featplot_host_test_type(item(dlg, IDC_DISTANCE), "9.25");
        click(dlg, IDOK);
    });
    ShotDataEditor(1001, 101, 0);
    // The refused OK leaves the row as it was.
    EXPECT_EQ(offsets(), before);
}

TEST_F(ShotEditor, AnOffsetRowGoneMeanwhileIsReportedAndNoDialogRuns) {
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
        ASSERT_TRUE(shown(dlg).offset);
        // The row goes after the button was shown, so the click finds nothing; no offset script is
        // queued.
        sql("DELETE FROM [Eccentric Data] WHERE [Feature Tag Number] = 1001");
        click(dlg, IDC_EDIT_OFFSET);
        click(dlg, IDOK);
    });
    ShotDataEditor(1001, 101, 0);
    const std::vector<MessageBoxRecord> all = boxes();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "No offset found for this shot.");
    EXPECT_EQ(all[0].caption, "Error");  // the platform's default
    EXPECT_EQ(all[0].style, MB_OK);
}

TEST_F(ShotEditor, TheKeyPadBuildsTheDistance) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* shown;
        int textWrites;  // of the key pad's edit
        const char* distance;
        const char* row;  // direction|distance written
    };
    // The key pad edits its own text; the offset dialog turns that text into a distance, so an
    // empty text or a lone point becomes 0.
    const Case cases[] = {
        {"back-space and clear on an empty text",
         {IDC_KEY_BACK, IDC_KEY_CLEAR},
         "",
         0,
         "0",
         "1|0.0"},
        {"a lone point", {IDC_KEY_POINT}, ".", 1, "0", "1|0.0"},
        {"back-space, clear, a digit",
         {IDC_KEY_1 + 2, IDC_KEY_1 + 3, IDC_KEY_BACK, IDC_KEY_CLEAR, IDC_KEY_1 + 6},
         "7",
         5,
         "7",
         "1|7.0"},
        {"a point after digits",
         {IDC_KEY_0, IDC_KEY_POINT, IDC_KEY_1 + 4},
         "0.5",
         3,
         "0.5",
         "1|0.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No WHERE clause: every offset row is reset each round.
        sql("UPDATE [Eccentric Data] SET [Direction] = 1, [Distance] = 1.25");
        script(IDD_SHOT_DATA, [&](HWND dlg) {
            featplot_host_test_spin(item(dlg, IDC_SHOT_SPIN), 1);
            click(dlg, IDC_EDIT_OFFSET);
            click(dlg, IDOK);
        });
        script(IDD_ECCENTRIC, [&](HWND dlg) {
            click(dlg, IDC_KEYPAD_BUTTON);
            EXPECT_EQ(field(dlg, IDC_DISTANCE), c.distance);
            EXPECT_EQ(checked(dlg, IDC_DIR_RIGHT), 1);
            click(dlg, IDOK);
        });
        script(IDD_KEYPAD, [&](HWND dlg) {
            // The value field refuses typing; only the keys change it.
            EXPECT_EQ(featplot_host_test_type(item(dlg, IDC_KEYPAD_VALUE), "5"),
                      FEATPLOT_USER_READ_ONLY);
            for (int key : c.keys) click(dlg, key);
            EXPECT_EQ(field(dlg, IDC_KEYPAD_VALUE), c.shown);
            // One write per key that changed the text: five for the third case, none for
            // back-space and clear on an empty text.
            EXPECT_EQ(control(dlg, IDC_KEYPAD_VALUE).text_writes, c.textWrites);
            click(dlg, IDOK);
        });
        ShotDataEditor(1001, 101, 0);
        // Only feature 1001's row is checked; it holds the direction kept as right and the
        // distance from the pad.
        EXPECT_EQ(sql("SELECT [Direction], [Distance] FROM [Eccentric Data] WHERE [Feature Tag "
                      "Number] = 1001"),
                  std::string(c.row) + "\n");
    }
}

TEST_F(ShotEditor, OkWithNoDirectionChosenKeepsTheStoredDirection) {
    // Direction 7 matches none of the four radios.
    sql("UPDATE [Eccentric Data] SET [Direction] = 7 WHERE [Feature Tag Number] = 1005");
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        click(dlg, IDC_EDIT_OFFSET);
        click(dlg, IDOK);
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        EXPECT_EQ(checked(dlg, IDC_DIR_LEFT) + checked(dlg, IDC_DIR_RIGHT) +
                      checked(dlg, IDC_DIR_AWAY) + checked(dlg, IDC_DIR_CLOSER),
                  0);
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "3.5");
        featplot_host_test_type(item(dlg, IDC_DISTANCE), "4.25");
        click(dlg, IDOK);
    });
    ShotDataEditor(1005, 402, 0);
    // Direction 7 is kept because no radio was chosen, while the typed distance is stored.
    EXPECT_EQ(offsets(), "1001|2|1|1.25\n1005|1|7|4.25\n");
}

// ---- on a German or French desktop -------------------------------------------------------------

// A host whose numbers take a decimal comma, for the whole process (as a desktop program that
// sets its locale from the environment) or for the calling thread alone: the dialogs still
// show and read every number with a point, as the figures are stored and typed.
using suite_test::CommaHost;

// Switches the locale before the base SetUp, so the whole test, fixture included, runs under a
// decimal comma.
class ShotEditorOnACommaDesktop : public ShotEditor,
                                  public ::testing::WithParamInterface<CommaHost> {
protected:
    void SetUp() override {
        host_ = std::make_unique<suite_test::CommaLocale>(GetParam().locale, GetParam().reach);
        // A host that cannot take the locale skips the test before the base SetUp runs.
        if (!host_->ready()) GTEST_SKIP() << host_->why();
        ShotEditor::SetUp();
    }
    void TearDown() override {
        // The base TearDown only undoes a SetUp that ran; the locale object goes last.
        if (host_->ready()) ShotEditor::TearDown();
        host_.reset();
    }
    std::unique_ptr<suite_test::CommaLocale> host_;
};

TEST_P(ShotEditorOnACommaDesktop, NumbersAreShownAndReadWithAPoint) {
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    // A distance with a fraction, to see it shown as "1.3" and not with a comma.
    sql("UPDATE [Eccentric Data] SET [Distance] = 1.3 WHERE [Feature Tag Number] = 1001");
    const std::string before = shots();
    const std::string offsetsBefore = offsets();
    // Baseline rows for both offsets.
    ASSERT_EQ(offsetsBefore, "1001|2|1|1.3\n1005|1|2|3.5\n");
    script(IDD_SHOT_DATA, [&](HWND dlg) {
        // Browsing shows the stored figures and asks nothing.
        const HWND spin = item(dlg, IDC_SHOT_SPIN);
        featplot_host_test_spin(spin, 1);
        click(dlg, IDC_MOVE_LAST);
        click(dlg, IDC_MOVE_FIRST);
        featplot_host_test_spin(spin, 1);
        const Shown s = shown(dlg);
        EXPECT_EQ(s.number, "2");
        EXPECT_EQ(s.east, "612395.1120");
        EXPECT_EQ(s.north, "2104571.4070");
        EXPECT_EQ(s.elevation, "845.9150");
        EXPECT_EQ(s.height, "1.5");
        EXPECT_TRUE(boxes().empty());

        // An untouched save stores what was stored, and so does an untouched OK of the offset.
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(shots(), before);
        // Runs the first offset script, an untouched OK.
        click(dlg, IDC_EDIT_OFFSET);
        EXPECT_EQ(offsets(), offsetsBefore);
        EXPECT_TRUE(boxes().empty());

        // A height typed with a point: the elevation moves by the difference,
        // 845.915 + 1.5 - 1.65.
        featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "1.65");
        click(dlg, IDC_UPDATE_SHOT);
        // 845.915 + 1.5 - 1.65 = 845.765, stored and shown with a point.
        EXPECT_EQ(shot(1001, 2), "1|3|845.765|1.65|1|1\n");
        EXPECT_EQ(field(dlg, IDC_ELEVATION), "845.7650");
        EXPECT_EQ(field(dlg, IDC_REFLECTOR_HEIGHT), "1.65");

        // The key pad's 12.50 is a distance of 12.5.
        click(dlg, IDC_EDIT_OFFSET);
        EXPECT_EQ(offsets(), "1001|2|1|12.5\n1005|1|2|3.5\n");
        EXPECT_TRUE(boxes().empty());

        // A comma is no number on this platform: refused, never read as far as the comma.
        featplot_host_test_type(item(dlg, IDC_REFLECTOR_HEIGHT), "1,8");
        click(dlg, IDC_UPDATE_SHOT);
        // The one box of this run, from the comma height.
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(boxes()[0].text, "Please enter a number.");
        EXPECT_EQ(shot(1001, 2), "1|3|845.765|1.65|1|1\n");
        featplot_host_test_press_key(dlg, FEATPLOT_VK_ESCAPE);
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "1.3");
        click(dlg, IDOK);
    });
    script(IDD_ECCENTRIC, [&](HWND dlg) {
        click(dlg, IDC_KEYPAD_BUTTON);
        EXPECT_EQ(field(dlg, IDC_DISTANCE), "12.5");
        click(dlg, IDOK);
    });
    script(IDD_KEYPAD, [&](HWND dlg) {
        for (int id : {IDC_KEY_1, IDC_KEY_1 + 1, IDC_KEY_POINT, IDC_KEY_1 + 4, IDC_KEY_0}) {
            click(dlg, id);
        }
        EXPECT_EQ(field(dlg, IDC_KEYPAD_VALUE), "12.50");
        click(dlg, IDOK);
    });
    // 1: the height and the offset were changed during the run.
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(shot(1001, 2), "1|3|845.765|1.65|1|1\n");
}

// One instance per host in kCommaHosts, each named by test_name.
INSTANTIATE_TEST_SUITE_P(Hosts, ShotEditorOnACommaDesktop,
                         ::testing::ValuesIn(suite_test::kCommaHosts),
                         [](const auto& info) { return suite_test::test_name(info.param); });

}  // namespace

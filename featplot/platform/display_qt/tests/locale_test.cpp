// The dialogs on the display on desktops whose locale the C library's defaults do not hold
// for. German and French locales write a comma between a number's whole and its fraction: a
// QApplication, when it starts, sets the process's locale from the environment; numbers shown,
// typed and keyed in must still read and write with a point, and a host's own numeric locale
// must be as it was once the display has made its application. In a Turkish locale 'i' and 'I'
// are no case pair of the C library: the lists must still sort, and a connect string's keys
// still match, as in the "C" locale.
//
// The locale a QApplication takes is fixed when the process's one application starts, so each
// case runs in a host process of its own: this test program again, with the locale in LC_ALL
// and LANG, running the tests of CommaHost or TurkishHost (disabled in an ordinary run). The
// host sets LC_NUMERIC itself before the display starts when FEATPLOT_TEST_HOST_NUMERIC names a
// locale, and makes a QApplication of its own first when FEATPLOT_TEST_HOST_APPLICATION is set.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolButton>
#include <cctype>
#include <chrono>
#include <clocale>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "comma_locale.h"
#include "dialogs/dialog_templates.h"
#include "display_test_support.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host_test.h"

using namespace featplot;
using namespace display_test;

namespace {

constexpr const char* kHostNumeric = "FEATPLOT_TEST_HOST_NUMERIC";
constexpr const char* kHostApplication = "FEATPLOT_TEST_HOST_APPLICATION";

// ---- the host process ---------------------------------------------------------------------

std::string category(int which) {
    const char* name = std::setlocale(which, nullptr);
    return name != nullptr ? name : "";
}

// What a host does with the settings above before the display starts with its first window.
void prepare_host() {
    if (const char* numeric = std::getenv(kHostNumeric)) {
        ASSERT_NE(std::setlocale(LC_NUMERIC, numeric), nullptr) << numeric;
    }
    if (std::getenv(kHostApplication) != nullptr) {
        static int argc = 1;
        static char name[] = "host";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// A host under the comma locale of its environment.
class CommaHost : public DisplayTest {
protected:
    static void SetUpTestSuite() {
        prepare_host();
        numeric_before_display_ = category(LC_NUMERIC);
    }

    static std::string numeric_before_display_;
};

std::string CommaHost::numeric_before_display_;

QToolButton* arrow(FeatplotWindow dlg, Qt::ArrowType type) {
    for (QToolButton* b : control_widget(dlg, IDC_SHOT_SPIN)->findChildren<QToolButton*>()) {
        if (b->arrowType() == type) return b;
    }
    ADD_FAILURE() << "no arrow";
    return nullptr;
}

void retype(QLineEdit* field, const char* text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

std::vector<std::string> box_texts() {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : message_boxes::recorded()) texts.push_back(box.text);
    return texts;
}

TEST_F(CommaHost, DISABLED_TheDisplayLeavesTheHostsNumericLocaleAndKeepsQtsCharacterSet) {
    const std::string environment = std::getenv("LC_ALL");
    EXPECT_EQ(category(LC_NUMERIC), numeric_before_display_);
    const char* host = std::getenv(kHostNumeric);
    if (std::getenv(kHostApplication) != nullptr) {
        EXPECT_EQ(numeric_before_display_, environment);  // as the host's application set it
    } else {
        EXPECT_EQ(numeric_before_display_, host != nullptr ? host : "C");
    }
    EXPECT_EQ(category(LC_CTYPE), environment);
}

// Shot 2's height is 1.5: shown as "1.5", read back as it was while the person browses and
// saves untouched, 1.65 typed is stored with the elevation moved by 0.15, and "1,65" is
// refused as no number, not stored as 1.
TEST_F(CommaHost, DISABLED_AHeightShownBrowsedTypedAndSavedKeepsItsPoint) {
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    const std::string all = "SELECT * FROM [Survey data shots] ORDER BY 1, 2";
    const std::string before = sql(all);
    const std::string shot =
        "SELECT [Z Coordinate (elevation)], [Reflector Height] FROM [Survey data shots] WHERE "
        "[Feature Tag Number] = 1001 AND [Shot Number] = 2";
    ASSERT_EQ(sql(shot), "845.915|1.5\n");
    SetTamselDataSource(CString(sandbox_->project_connect()));
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow dlg) {
        auto* height = control<QLineEdit>(dlg, IDC_REFLECTOR_HEIGHT);
        auto* number = control<QLabel>(dlg, IDC_SHOT_NUMBER);
        ASSERT_NE(height, nullptr);
        QTest::mouseClick(arrow(dlg, Qt::RightArrow), Qt::LeftButton);
        EXPECT_EQ(number->text().toStdString(), "2");
        EXPECT_EQ(height->text().toStdString(), "1.5");
        click(dlg, IDC_MOVE_LAST);
        EXPECT_EQ(number->text().toStdString(), "4");
        click(dlg, IDC_MOVE_FIRST);
        EXPECT_EQ(number->text().toStdString(), "1");
        QTest::mouseClick(arrow(dlg, Qt::RightArrow), Qt::LeftButton);
        EXPECT_EQ(height->text().toStdString(), "1.5");
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(box_texts(), std::vector<std::string>{});
        EXPECT_EQ(sql(all), before);

        retype(height, "1.65");
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(control<QLabel>(dlg, IDC_ELEVATION)->text().toStdString(), "845.7650");
        EXPECT_EQ(height->text().toStdString(), "1.65");
        EXPECT_EQ(sql(shot), "845.765|1.65\n");

        retype(height, "1,65");
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(box_texts(), std::vector<std::string>{"Please enter a number."});
        EXPECT_EQ(sql(shot), "845.765|1.65\n");
        retype(height, "1.65");
        click(dlg, FEATPLOT_IDOK);  // Quit
        EXPECT_TRUE(featplot_host_dialog_ended(dlg, nullptr));
    });
    ShotDataEditor(1001, 101, 0);
    EXPECT_EQ(sql(shot), "845.765|1.65\n");
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Please enter a number."});
}

// 12.50 keyed in on the pad reaches the offset dialog as 12.5 and is stored so; the stored
// distance 1.25 is shown with its point.
TEST_F(CommaHost, DISABLED_AKeyPadValueReachesTheOffsetDistanceWithItsFraction) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    sql("UPDATE [Eccentric Data] SET [Direction] = 1, [Distance] = 1.25 WHERE [Feature Tag "
        "Number] = 1001");
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow editor) {
        QTest::mouseClick(arrow(editor, Qt::RightArrow), Qt::LeftButton);
        ASSERT_TRUE(control_widget(editor, IDC_EDIT_OFFSET)->isVisible());
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            EXPECT_EQ(control<QLineEdit>(offset, IDC_DISTANCE)->text().toStdString(), "1.25");
            when_shown(IDD_KEYPAD, [&](FeatplotWindow pad) {
                for (int key :
                     {IDC_KEY_1, IDC_KEY_1 + 1, IDC_KEY_POINT, IDC_KEY_1 + 4, IDC_KEY_0}) {
                    click(pad, key);
                }
                EXPECT_EQ(control<QLineEdit>(pad, IDC_KEYPAD_VALUE)->text().toStdString(), "12.50");
                click(pad, FEATPLOT_IDOK);
            });
            click(offset, IDC_KEYPAD_BUTTON);
            EXPECT_EQ(control<QLineEdit>(offset, IDC_DISTANCE)->text().toStdString(), "12.5");
            click(offset, FEATPLOT_IDOK);
        });
        click(editor, IDC_EDIT_OFFSET);
        click(editor, FEATPLOT_IDOK);
    });
    ShotDataEditor(1001, 101, 0);
    EXPECT_EQ(sql("SELECT [Direction], [Distance] FROM [Eccentric Data] WHERE [Feature Tag "
                  "Number] = 1001"),
              "1|12.5\n");
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// A host under the Turkish locale of its environment. Once the display has started (with the
// fixture), the character type is Turkish (as the host's application or the display's set it),
// and the C library's case functions take 'i' and 'I' for no pair.
class TurkishHost : public DisplayTest {
protected:
    static void SetUpTestSuite() { prepare_host(); }
    void SetUp() override {
        DisplayTest::SetUp();
        ASSERT_NE(std::toupper('i'), 'I') << "LC_CTYPE " << category(LC_CTYPE);
        ASSERT_NE(std::tolower('I'), 'i') << "LC_CTYPE " << category(LC_CTYPE);
    }
};

std::vector<std::string> texts(QListWidget* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
    return out;
}

void click_item(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(found.front()).center());
}

// The "Drainage" messages and the categories come in the order they have in the "C" locale:
// upper-case "INLET GRATE" after "HEADWALL" among lower-case messages.
TEST_F(TurkishHost, DISABLED_TheAnnotationListsComeInTheOrderOfEveryLocale) {
    sandbox_->reference_query(
        "INSERT INTO [Annotation English] ([Category], [Message]) VALUES"
        " ('Drainage', 'INLET GRATE'), ('Drainage', 'iron pipe'), ('Drainage', 'HEADWALL'),"
        " ('Drainage', 'culvert'), ('IRRIGATION', 'SPRINKLER HEAD'), ('hedges', 'PRIVET')");
    featplot::mailbox::set_draw_parameters(1, 0, 1);
    when_shown(IDD_ANNOTATION, [](FeatplotWindow dlg) {
        auto* categories = control<QListWidget>(dlg, IDC_CATEGORY_LIST);
        auto* messages = control<QListWidget>(dlg, IDC_MESSAGE_LIST);
        EXPECT_EQ(texts(categories),
                  (std::vector<std::string>{"Drainage", "hedges", "IRRIGATION", "OWNER'S NOTES",
                                            "OWNERS NOTES", "PAVEMENT", "TREES"}));
        click_item(categories, "Drainage");
        EXPECT_EQ(texts(messages),
                  (std::vector<std::string>{"culvert", "HEADWALL", "INLET GRATE", "iron pipe"}));
        click_item(messages, "INLET GRATE");
        click(dlg, FEATPLOT_IDOK);
    });
    char message[256] = {};
    EXPECT_EQ(GetAnnotationFromDB(message), 1);
    EXPECT_STREQ(message, "INLET GRATE");
}

// A host's connect string that names the driver as "Driver=" reaches the project database
// without a question: its name is the project's, and the shot data editor shows its feature.
TEST_F(TurkishHost, DISABLED_ADriverConnectStringReachesTheProject) {
    const std::string project = sandbox_->project_path();
    const std::string connect = "ODBC;Driver=SQLite3;Database=" + project + ";NoCreat=1";
    SetTamselDataSource(CString(connect));
    char name[300] = {};
    GetErrorFileName(name);
    ASSERT_EQ(std::string(name), project);
    when_shown(IDD_SHOT_DATA, [](FeatplotWindow dlg) {
        EXPECT_EQ(control<QLabel>(dlg, IDC_SHOT_NUMBER)->text().toStdString(), "1");
        click(dlg, FEATPLOT_IDOK);  // Quit
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(featplot::mailbox::connect_string(), connect);
    EXPECT_EQ(box_texts(), std::vector<std::string>{});
}

// ---- the cases, each in a host process of its own ------------------------------------------

using Clock = std::chrono::steady_clock;
// Generous, for a loaded machine; a host that runs well ends in seconds.
constexpr std::chrono::seconds kHostDeadline{240};

struct HostRun {
    std::string said;  // standard output and error
    int status = -1;   // the wait status; -1 when killed at the deadline
};

// This program again as a host with the settings given (and its tests' run folder its own),
// running the host tests of the suite (CommaHost, TurkishHost).
HostRun run_host(const std::string& suite,
                 const std::vector<std::pair<std::string, std::string>>& settings) {
    const std::string filter = "--gtest_filter=" + suite + ".*";
    HostRun run;
    char self[4096];
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0) return run;
    self[length] = '\0';
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        unsetenv("FEATPLOT_DISPLAY_TEST_FOLDER");
        for (const auto& [name, value] : settings) setenv(name.c_str(), value.c_str(), 1);
        execl(self, self, filter.c_str(), "--gtest_also_run_disabled_tests",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return run;
    }
    const Clock::time_point end = Clock::now() + kHostDeadline;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd in{out[0], POLLIN, 0};
        if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        run.said.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            run.said +=
                "\n(killed: still running after " + std::to_string(kHostDeadline.count()) + " s)\n";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    run.status = status;
    return run;
}

const char* const kCommaHostTests[] = {
    "DISABLED_TheDisplayLeavesTheHostsNumericLocaleAndKeepsQtsCharacterSet",
    "DISABLED_AHeightShownBrowsedTypedAndSavedKeepsItsPoint",
    "DISABLED_AKeyPadValueReachesTheOffsetDistanceWithItsFraction",
};
const char* const kTurkishHostTests[] = {
    "DISABLED_TheAnnotationListsComeInTheOrderOfEveryLocale",
    "DISABLED_ADriverConnectStringReachesTheProject",
};

// Each host test of the suite passed, none was left out or skipped.
template <std::size_t N>
void expect_host_passed(const HostRun& run, const std::string& suite,
                        const char* const (&tests)[N]) {
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.said;
    for (const char* test : tests) {
        EXPECT_NE(run.said.find("[       OK ] " + suite + "." + test), std::string::npos)
            << test << " did not pass:\n"
            << run.said;
    }
    EXPECT_EQ(run.said.find("[  SKIPPED ]"), std::string::npos) << run.said;
}

// A host that runs no QApplication of its own: the display makes it. The host sets no locale,
// or sets its LC_NUMERIC to the other comma locale than its environment's.
TEST(DisplayUnderACommaLocale, AHostWithoutAnApplicationOfItsOwn) {
    std::string why;
    for (const char* wanted : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (suite_test::comma_locale(wanted, &why).empty()) GTEST_SKIP() << why;
    }
    const struct {
        const char* environment;
        const char* host_numeric;  // null: the host sets none
    } cases[] = {
        {"de_DE.UTF-8", nullptr},
        {"fr_FR.UTF-8", nullptr},
        {"de_DE.UTF-8", "fr_FR.UTF-8"},
        {"fr_FR.UTF-8", "de_DE.UTF-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + ", the host's LC_NUMERIC " +
                     (c.host_numeric != nullptr ? c.host_numeric : "not set"));
        std::vector<std::pair<std::string, std::string>> settings = {{"LC_ALL", c.environment},
                                                                     {"LANG", c.environment}};
        if (c.host_numeric != nullptr) settings.emplace_back(kHostNumeric, c.host_numeric);
        expect_host_passed(run_host("CommaHost", settings), "CommaHost", kCommaHostTests);
    }
}

// A host whose own QApplication, made before the display starts, set the process's locale to
// the comma locale of its environment; the display shares it and leaves it so.
TEST(DisplayUnderACommaLocale, AHostWithAnApplicationOfItsOwn) {
    std::string why;
    for (const char* environment : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(environment);
        if (suite_test::comma_locale(environment, &why).empty()) GTEST_SKIP() << why;
        expect_host_passed(
            run_host("CommaHost",
                     {{"LC_ALL", environment}, {"LANG", environment}, {kHostApplication, "1"}}),
            "CommaHost", kCommaHostTests);
    }
}

// A host on a Turkish desktop: without an application of its own, whose character type the
// display's application sets and leaves Turkish, and with one, which sets its whole locale.
TEST(DisplayUnderATurkishLocale, ListsSortAndConnectStringsConnectAsInTheCLocale) {
    std::string why;
    const std::string turkish = suite_test::turkish_locale("tr_TR.UTF-8", &why);
    if (turkish.empty()) GTEST_SKIP() << why;
    for (const bool own_application : {false, true}) {
        SCOPED_TRACE(own_application ? "with an application of the host's"
                                     : "without an application of the host's");
        std::vector<std::pair<std::string, std::string>> settings = {{"LC_ALL", turkish},
                                                                     {"LANG", turkish}};
        if (own_application) settings.emplace_back(kHostApplication, "1");
        expect_host_passed(run_host("TurkishHost", settings), "TurkishHost", kTurkishHostTests);
    }
}

}  // namespace

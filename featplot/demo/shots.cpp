// featplot_shots FOLDER: renders each of libfeatplot's six dialogs, as a person sees it on the
// screen, to a PNG file in FOLDER (scripts/shots writes them to docs/). It runs the library in
// its own process on Qt's offscreen platform, on fresh fixture databases, and acts as a person
// would (through the real widgets) to bring each dialog to a state worth showing.
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"
#include "testing/odbc_sandbox.h"

using namespace featplot;

namespace {

const char kModuleMark = 0;
std::string g_folder;
int g_written = 0;

// The file each dialog is written to.
const char* file_of(int32_t template_id) {
    switch (template_id) {
    case IDD_QUEUE_PROGRESS:
        return "progress-window.png";
    case IDD_SHOT_DATA:
        return "shot-data-editor.png";
    case IDD_SELECT_PLUS:
        return "plus-feature-selector.png";
    case IDD_ECCENTRIC:
        return "eccentric-offset.png";
    case IDD_KEYPAD:
        return "key-pad.png";
    default:
        return "annotation-picker.png";
    }
}

void shoot(FeatplotWindow dialog) {
    QWidget* top = featplot_display_qt::widget_of(dialog);
    if (top == nullptr) return;
    const std::string path = g_folder + "/" + file_of(featplot_host_dialog_template_id(dialog));
    // Its client area, as the template's size says; the frame belongs to the window manager.
    if (top->grab()
            .toImage()
            .convertToFormat(QImage::Format_Indexed8)
            .save(QString::fromStdString(path))) {
        std::printf("%s\n", path.c_str());
        ++g_written;
    } else {
        std::fprintf(stderr, "featplot_shots: cannot write %s\n", path.c_str());
    }
}

QWidget* control(FeatplotWindow dialog, int32_t id) {
    return featplot_display_qt::widget_of(featplot_host_dialog_item(dialog, id));
}

void click(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
}

// Runs steps once the innermost modal run is a dialog of the template and shows.
void when_shown(int32_t template_id, std::function<void(FeatplotWindow)> steps) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [=] {
        const FeatplotWindow dialog = featplot_host_modal_dialog();
        if (dialog == 0 || featplot_host_dialog_template_id(dialog) != template_id) return;
        QWidget* top = featplot_display_qt::widget_of(dialog);
        if (top == nullptr || !top->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        steps(dialog);
        // A dialog the steps left open ends here.
        if (featplot_host_is_window(dialog) && !featplot_host_dialog_ended(dialog, nullptr)) {
            featplot_host_end_dialog(dialog, FEATPLOT_IDCANCEL);
        }
    });
    timer->start(5);
}

void select_row(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.front());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: featplot_shots FOLDER\n");
        return 2;
    }
    g_folder = argv[1];
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("FEATPLOT_DISPLAY", "qt", 1);

    const std::string mailbox = "/featplot-shots." + std::to_string(getpid());
    if (!attach_mailbox(mailbox_settings_for_name(mailbox))) return 1;
    featplot_testing::OdbcSandbox sandbox;
    g_hInstance = &kModuleMark;
    register_dialog_templates(g_hInstance);
    message_boxes::start_recording();
    SetTamselDataSource(CString(sandbox.project_connect()));
    mailbox::set_draw_parameters(1, 0, 1);

    // The progress window one feature into a queue of three, over the host's main window.
    const FeatplotWindowSpec spec{"TamselMain", "Survey", 0, 0, nullptr, nullptr};
    featplot_host_set_main_window(featplot_host_create_window(&spec));
    for (int32_t tag : {1001, 1004, 1005}) RedrawEditedFeature(tag);
    if (CheckQueueTable() == 1) {
        int32_t tag = 0;
        GetQueueFeature(&tag);
        shoot(featplot_host_test_find_window("#32770", "Processing Drawing Queue",
                                             FEATPLOT_ANY_WINDOW));
        while (GetQueueFeature(&tag) == 1) {
        }
    }

    // The shot editor on the second shot of a feature, with its view buttons; from there the
    // offset dialog and its key pad with a distance half typed.
    when_shown(IDD_SHOT_DATA, [](FeatplotWindow editor) {
        for (QToolButton* b : control(editor, IDC_SHOT_SPIN)->findChildren<QToolButton*>()) {
            if (b->arrowType() == Qt::RightArrow) b->click();
        }
        shoot(editor);
        when_shown(IDD_ECCENTRIC, [](FeatplotWindow offset) {
            shoot(offset);
            when_shown(IDD_KEYPAD, [](FeatplotWindow pad) {
                for (int key : {IDC_KEY_1, IDC_KEY_1 + 1, IDC_KEY_POINT, IDC_KEY_1 + 4}) {
                    click(control(pad, key));
                }
                shoot(pad);
                click(control(pad, FEATPLOT_IDCANCEL));
            });
            click(control(offset, IDC_KEYPAD_BUTTON));
            click(control(offset, FEATPLOT_IDCANCEL));
        });
        click(control(editor, IDC_EDIT_OFFSET));
        click(control(editor, FEATPLOT_IDOK));
    });
    ShotDataEditor(1001, 101, 1);

    // The annotation picker with a category chosen and a message.
    when_shown(IDD_ANNOTATION, [](FeatplotWindow dlg) {
        select_row(qobject_cast<QListWidget*>(control(dlg, IDC_CATEGORY_LIST)), "TREES");
        select_row(qobject_cast<QListWidget*>(control(dlg, IDC_MESSAGE_LIST)), "24\" OAK");
        shoot(dlg);
    });
    char message[256] = {};
    GetAnnotationFromDB(message);

    // The plus-feature selector with a category open and two features chosen.
    when_shown(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        auto* tree = qobject_cast<QTreeWidget*>(control(dlg, IDC_FEATURE_TREE));
        const QList<QTreeWidgetItem*> roadway = tree->findItems("ROADWAY", Qt::MatchExactly);
        if (!roadway.isEmpty()) {
            tree->setCurrentItem(roadway.front());
            tree->expandItem(roadway.front());
            if (roadway.front()->childCount() > 1) tree->setCurrentItem(roadway.front()->child(1));
        }
        shoot(dlg);
    });
    std::vector<int32_t> codes(kMaxPlusFeatures, 0);
    codes[0] = 101;
    int32_t count = 1;
    SelectPlusFeatures(codes.data(), &count, 1, nullptr);

    message_boxes::stop_recording();
    featplot_host_release_module(g_hInstance);
    detach_mailbox();
    unlink(("/dev/shm" + mailbox + "#lock").c_str());
    return g_written == 6 ? 0 : 1;
}

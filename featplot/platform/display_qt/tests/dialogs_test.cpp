// The six dialogs of libfeatplot on the screen: laid out from their templates with no caption
// cut, and used by a person through the real widgets, with the same changes to the database as
// a scripted user makes.
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "dialogs/dialog_templates.h"
#include "display_test_support.h"
#include "featplot.h"
#include "mailbox.h"
#include "message_box.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host_test.h"
#include "process_state.h"

using namespace featplot;
using namespace display_test;

namespace {

constexpr int kSlot = 80;  // bytes per name of SelectPlusFeatures

// ---- layout -----------------------------------------------------------------------------------

// The room a control's caption has inside its widget, as the widget's style draws it.
int caption_room(QWidget* widget) {
    QStyle* style = widget->style();
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->contentsRect().width() - std::max(label->indent(), 0);
    }
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(box);
        option.text = box->title();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        // The frame's width less the room the style keeps on both sides of the title.
        const QRect label =
            style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        return box->width() - 2 * label.left();
    }
    QStyleOptionButton option;
    option.initFrom(widget);
    if (qobject_cast<QCheckBox*>(widget) != nullptr) {
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, widget).width();
    }
    if (qobject_cast<QRadioButton*>(widget) != nullptr) {
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, widget).width();
    }
    return style->subElementRect(QStyle::SE_PushButtonContents, &option, widget).width();
}

// Every control stands where its template's rectangle says, in the units of the dialog's
// font, and every caption of a label or a button fits its widget.
TEST_F(DisplayTest, EachDialogIsLaidOutFromItsTemplateAndNoCaptionIsCut) {
    for (int32_t id : {IDD_QUEUE_PROGRESS, IDD_SHOT_DATA, IDD_SELECT_PLUS, IDD_ECCENTRIC,
                       IDD_KEYPAD, IDD_ANNOTATION}) {
        SCOPED_TRACE(id);
        const FeatplotInstance saved = featplot_host_resource_handle();
        featplot_host_set_resource_handle(g_hInstance);
        const FeatplotWindow dlg = featplot_host_create_dialog(id, 0, nullptr, nullptr);
        featplot_host_set_resource_handle(saved);
        ASSERT_NE(dlg, 0u);
        FeatplotDialogRect frame{};
        int32_t points = 0;
        ASSERT_EQ(featplot_host_dialog_layout(dlg, &frame, nullptr, 0, &points), 1);
        const QFont font = featplot_display_qt::dialog_font(points);
        const featplot_display_qt::DialogUnits units = featplot_display_qt::dialog_units(font);
        QWidget* top = widget(dlg);
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->size(),
                  featplot_display_qt::to_pixels({0, 0, frame.cx, frame.cy}, units).size());
        EXPECT_EQ(top->windowTitle().toStdString(), text_of(dlg));
        const QFontMetrics metrics(font);
        int controls = 0;
        for (FeatplotWindow c = featplot_host_next_control(dlg); c != 0;
             c = featplot_host_next_control(c), ++controls) {
            SCOPED_TRACE(text_of(c));
            FeatplotDialogRect rect{};
            ASSERT_EQ(featplot_host_control_rect(c, &rect), 1);
            QWidget* w = widget(c);
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->geometry(), featplot_display_qt::to_pixels(rect, units));
            EXPECT_EQ(w->isVisibleTo(top), featplot_host_is_window_visible(c) != 0);
            EXPECT_EQ(w->isEnabled(), featplot_host_is_window_enabled(c) != 0);
            const int32_t kind = featplot_host_control_kind(c);
            const QString caption = QString::fromStdString(text_of(c));
            if ((kind == FEATPLOT_CONTROL_STATIC || kind == FEATPLOT_CONTROL_BUTTON) &&
                !caption.isEmpty()) {
                EXPECT_LE(metrics.horizontalAdvance(caption), caption_room(w))
                    << caption.toStdString() << " is cut";
            }
        }
        EXPECT_GT(controls, 0);
        featplot_host_destroy_window(dlg);
        EXPECT_EQ(featplot_display_qt::widget_of(dlg), nullptr);
    }
}

// The README's pictures (scripts/shots) are of the dialogs as they stand: each the size of its
// template in the units of its font.
TEST_F(DisplayTest, ThePicturesOfTheDialogsHaveTheirTemplatesSizes) {
    const struct {
        int32_t id;
        const char* file;
    } pictures[] = {
        {IDD_QUEUE_PROGRESS, "progress-window.png"},
        {IDD_SHOT_DATA, "shot-data-editor.png"},
        {IDD_SELECT_PLUS, "plus-feature-selector.png"},
        {IDD_ECCENTRIC, "eccentric-offset.png"},
        {IDD_KEYPAD, "key-pad.png"},
        {IDD_ANNOTATION, "annotation-picker.png"},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.file);
        const FeatplotInstance saved = featplot_host_resource_handle();
        featplot_host_set_resource_handle(g_hInstance);
        const FeatplotWindow dlg = featplot_host_create_dialog(picture.id, 0, nullptr, nullptr);
        featplot_host_set_resource_handle(saved);
        FeatplotDialogRect frame{};
        int32_t points = 0;
        ASSERT_EQ(featplot_host_dialog_layout(dlg, &frame, nullptr, 0, &points), 1);
        featplot_host_destroy_window(dlg);
        const QImage image(QString(FEATPLOT_DOCS_DIR "/") + picture.file);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(),
                  featplot_display_qt::to_pixels(
                      {0, 0, frame.cx, frame.cy},
                      featplot_display_qt::dialog_units(featplot_display_qt::dialog_font(points)))
                      .size());
    }
}

// The units come from the shown font as the platform takes them, not from its average width
// (with which "Reflector Height" loses its last letters).
TEST_F(DisplayTest, DialogUnitsAreTheRoundedAverageLetterWidthAndTheFontHeight) {
    const QFont font = featplot_display_qt::dialog_font(8);
    EXPECT_EQ(QFontInfo(font).family(), "DejaVu Sans");
    const QFontMetrics metrics(font);
    const featplot_display_qt::DialogUnits units = featplot_display_qt::dialog_units(font);
    const int letters =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(units.cx, (letters / 26 + 1) / 2);
    EXPECT_EQ(units.cy, metrics.height());
    // Edges are rounded each on its own.
    EXPECT_EQ(featplot_display_qt::to_pixels({1, 1, 2, 3}, {6, 13}), QRect(2, 2, 3, 5));
}

// ---- what a program sets ----------------------------------------------------------------------

QStringList texts(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

FeatplotWindow create(int32_t id) {
    const FeatplotInstance saved = featplot_host_resource_handle();
    featplot_host_set_resource_handle(g_hInstance);
    const FeatplotWindow dlg = featplot_host_create_dialog(id, 0, nullptr, nullptr);
    featplot_host_set_resource_handle(saved);
    return dlg;
}

intptr_t send(FeatplotWindow dlg, int32_t id, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    return featplot_host_send_message(featplot_host_dialog_item(dlg, id), message, wparam, lparam);
}

// Text, check, enabled, shown, range and position, items and selection reach the widgets as
// soon as the program sets them (the widgets read without an event processed in between).
TEST_F(DisplayTest, WhatAProgramSetsReachesTheWidgetsAtOnce) {
    const FeatplotWindow editor = create(IDD_SHOT_DATA);
    ASSERT_NE(editor, 0u);
    featplot_host_set_window_text(editor, "CURB AND GUTTER");
    EXPECT_EQ(widget(editor)->windowTitle(), "CURB AND GUTTER");
    featplot_host_set_window_text(featplot_host_dialog_item(editor, IDC_NORTH), "2104571.4070");
    EXPECT_EQ(control<QLabel>(editor, IDC_NORTH)->text(), "2104571.4070");
    send(editor, IDC_DTM, FEATPLOT_BM_SETCHECK, 1, 0);
    EXPECT_TRUE(control<QCheckBox>(editor, IDC_DTM)->isChecked());
    send(editor, IDC_POINT_DOUBLE, FEATPLOT_BM_SETCHECK, 1, 0);
    EXPECT_TRUE(control<QRadioButton>(editor, IDC_POINT_DOUBLE)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(editor, IDC_POINT_SINGLE)->isChecked());
    featplot_host_enable_window(featplot_host_dialog_item(editor, IDC_MOVE_LAST), 0);
    EXPECT_FALSE(control_widget(editor, IDC_MOVE_LAST)->isEnabled());
    QWidget* zoom = control_widget(editor, IDC_ZOOM_OUT);
    EXPECT_FALSE(zoom->isVisibleTo(zoom->window()));
    featplot_host_show_window(featplot_host_dialog_item(editor, IDC_ZOOM_OUT), 1);
    EXPECT_TRUE(zoom->isVisibleTo(zoom->window()));
    send(editor, IDC_REFLECTOR_HEIGHT, FEATPLOT_EM_SETREADONLY, 1, 0);
    EXPECT_TRUE(control<QLineEdit>(editor, IDC_REFLECTOR_HEIGHT)->isReadOnly());
    featplot_host_destroy_window(editor);

    const FeatplotWindow progress = create(IDD_QUEUE_PROGRESS);
    send(progress, IDC_QUEUE_PROGRESS, FEATPLOT_PBM_SETRANGE, 0, 40 << 16);
    send(progress, IDC_QUEUE_PROGRESS, FEATPLOT_PBM_SETPOS, 30, 0);
    auto* bar = control<QProgressBar>(progress, IDC_QUEUE_PROGRESS);
    EXPECT_EQ(bar->maximum(), 40);
    EXPECT_EQ(bar->value(), 30);
    featplot_host_destroy_window(progress);

    // Lists and trees catch up before anyone looks (widget_of) or events are processed.
    const FeatplotWindow picker = create(IDD_ANNOTATION);
    for (const char* text : {"TREES", "PAVEMENT", "OWNER'S NOTES"}) {
        send(picker, IDC_CATEGORY_LIST, FEATPLOT_LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(text));
    }
    send(picker, IDC_CATEGORY_LIST, FEATPLOT_LB_SETCURSEL, 1, 0);
    auto* list = control<QListWidget>(picker, IDC_CATEGORY_LIST);
    EXPECT_EQ(texts(list), (QStringList{"OWNER'S NOTES", "PAVEMENT", "TREES"}));  // sorted
    EXPECT_EQ(list->currentRow(), 1);
    send(picker, IDC_CATEGORY_LIST, FEATPLOT_LB_DELETESTRING, 0, 0);
    list = control<QListWidget>(picker, IDC_CATEGORY_LIST);
    EXPECT_EQ(texts(list), (QStringList{"PAVEMENT", "TREES"}));
    EXPECT_EQ(list->currentRow(), 0);
    featplot_host_destroy_window(picker);

    const FeatplotWindow plus = create(IDD_SELECT_PLUS);
    FeatplotTreeInsert root{FEATPLOT_TVI_ROOT, FEATPLOT_TVI_LAST, "ROADWAY", 0};
    const auto category = static_cast<FeatplotTreeItem>(send(
        plus, IDC_FEATURE_TREE, FEATPLOT_TVM_INSERTITEM, 0, reinterpret_cast<intptr_t>(&root)));
    FeatplotTreeInsert leaf{category, FEATPLOT_TVI_LAST, "CURB AND GUTTER", 205};
    const auto feature = static_cast<FeatplotTreeItem>(send(
        plus, IDC_FEATURE_TREE, FEATPLOT_TVM_INSERTITEM, 0, reinterpret_cast<intptr_t>(&leaf)));
    send(plus, IDC_FEATURE_TREE, FEATPLOT_TVM_SELECTITEM, FEATPLOT_TVGN_CARET,
         static_cast<intptr_t>(feature));
    auto* tree = control<QTreeWidget>(plus, IDC_FEATURE_TREE);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "ROADWAY");
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0)->child(0));
    featplot_host_enable_window(featplot_host_dialog_item(plus, IDC_REMOVE), 1);
    EXPECT_TRUE(control_widget(plus, IDC_REMOVE)->isEnabled());
    featplot_host_destroy_window(plus);
}

// ---- the shot data editor, the offset dialog and the key pad -----------------------------------

QToolButton* arrow(FeatplotWindow dlg, Qt::ArrowType type) {
    for (QToolButton* b : control_widget(dlg, IDC_SHOT_SPIN)->findChildren<QToolButton*>()) {
        if (b->arrowType() == type) return b;
    }
    ADD_FAILURE() << "no arrow";
    return nullptr;
}

TEST_F(DisplayTest, AReflectorHeightTypedAndUpdateShotClickedIsSaved) {
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    ASSERT_EQ(sql("SELECT [Z Coordinate (elevation)], [Reflector Height] FROM [Survey data shots] "
                  "WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 2"),
              "845.915|1.5\n");
    SetTamselDataSource(CString(sandbox_->project_connect()));
    when_shown(IDD_SHOT_DATA, [](FeatplotWindow dlg) {
        EXPECT_EQ(widget(dlg)->windowTitle(), "EDGE OF PAVEMENT");
        EXPECT_EQ(control<QLabel>(dlg, IDC_FEATURE)->text(), "EDGE OF PAVEMENT");
        QTest::mouseClick(arrow(dlg, Qt::RightArrow), Qt::LeftButton);
        EXPECT_EQ(control<QLabel>(dlg, IDC_SHOT_NUMBER)->text(), "2");
        EXPECT_EQ(control<QLabel>(dlg, IDC_RECORD_POSITION)->text(), "2");
        EXPECT_TRUE(control<QRadioButton>(dlg, IDC_POINT_DOUBLE)->isChecked());
        auto* height = control<QLineEdit>(dlg, IDC_REFLECTOR_HEIGHT);
        EXPECT_EQ(height->text(), "1.5");
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(height, "1.800");
        EXPECT_EQ(text_of(featplot_host_dialog_item(dlg, IDC_REFLECTOR_HEIGHT)), "1.800");
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(control<QLabel>(dlg, IDC_ELEVATION)->text(), "845.6150");
        EXPECT_EQ(height->text(), "1.8");
        click(dlg, FEATPLOT_IDOK);  // Quit
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(sql("SELECT [Z Coordinate (elevation)], [Reflector Height] FROM [Survey data shots] "
                  "WHERE [Feature Tag Number] = 1001 AND [Shot Number] = 2"),
              "845.615|1.8\n");
    EXPECT_EQ(featplot_host_test_window_count(), 0);
}

// Answers the next message box of the display once it is up and active: `check` looks at it,
// then a click on its first button closes it. Looked for every 10 ms, within a generous
// deadline, until it is answered or `over` is set (its run is over).
struct BoxWatch {
    std::function<void(QMessageBox*)> check;
    QElapsedTimer waited;
    bool answered = false;
    bool over = false;
};

void watch_for_box(const std::shared_ptr<BoxWatch>& watch) {
    if (!watch->waited.isValid()) watch->waited.start();
    if (watch->over || watch->answered) return;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    const bool late = watch->waited.elapsed() > 30000;
    if (box != nullptr && (QApplication::activeWindow() == box || late)) {
        watch->answered = true;
        watch->check(box);
        QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        return;
    }
    if (!late) QTimer::singleShot(10, [watch] { watch_for_box(watch); });
}

// A shot the database refuses, as a person meets it: the box with the driver's reason comes
// over the editor and takes the focus; once it is answered the height typed is still there,
// and "Update Shot" stores it when the other program has let the database go.
TEST_F(DisplayTest, AShotTheDatabaseRefusesIsSaidOverTheEditorAndStoredOnceItIsFree) {
    featplot::message_boxes::stop_recording();
    sql("UPDATE [Survey data shots] SET [Reflector Height] = 1.5 WHERE [Feature Tag Number] = "
        "1001 AND [Shot Number] = 2");
    const std::string kShot =
        "SELECT [Z Coordinate (elevation)], [Reflector Height] FROM [Survey data shots] WHERE "
        "[Feature Tag Number] = 1001 AND [Shot Number] = 2";
    // A short busy timeout: the lock refuses the save at once rather than after the source's.
    SetTamselDataSource(CString(sandbox_->project_connect(300)));
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow dlg) {
        QTest::mouseClick(arrow(dlg, Qt::RightArrow), Qt::LeftButton);
        auto* height = control<QLineEdit>(dlg, IDC_REFLECTOR_HEIGHT);
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(height, "1.8");
        featplot_testing::WriteLock lock(sandbox_->project_path());
        ASSERT_TRUE(lock.held());
        // The box, once it is up and active: checked, then answered by a click.
        auto watch = std::make_shared<BoxWatch>();
        watch->check = [&](QMessageBox* box) {
            EXPECT_EQ(QApplication::activeWindow(), box);
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
            EXPECT_EQ(box->windowTitle(), "ERROR");
            EXPECT_EQ(box->text(),
                      "ERROR, The Database Did Not Take the Change.\n"
                      "[SQLite]database is locked (5)\n"
                      "Shot NOT Updated.");
            ASSERT_NE(box->windowHandle(), nullptr);
            EXPECT_EQ(box->windowHandle()->transientParent(), widget(dlg)->windowHandle());
            EXPECT_EQ(sql(kShot), "845.915|1.5\n");
        };
        watch_for_box(watch);
        click(dlg, IDC_UPDATE_SHOT);
        watch->over = true;
        EXPECT_TRUE(watch->answered);
        EXPECT_EQ(height->text(), "1.8");
        EXPECT_EQ(control<QLabel>(dlg, IDC_ELEVATION)->text(), "845.9150");
        lock.release();
        click(dlg, IDC_UPDATE_SHOT);
        EXPECT_EQ(control<QLabel>(dlg, IDC_ELEVATION)->text(), "845.6150");
        click(dlg, FEATPLOT_IDOK);  // Quit
    });
    EXPECT_EQ(ShotDataEditor(1001, 101, 0), 1);
    EXPECT_EQ(sql(kShot), "845.615|1.8\n");
    EXPECT_EQ(featplot_host_test_window_count(), 0);
}

// Three modal runs nested: the editor, its offset dialog, the offset's key pad; each owner
// takes no input while the dialog above it runs.
TEST_F(DisplayTest, AKeyPadEntryIsStoredThroughTheOffsetDialog) {
    SetTamselDataSource(CString(sandbox_->project_connect()));
    sql("UPDATE [Eccentric Data] SET [Direction] = 1, [Distance] = 1.25 WHERE [Feature Tag "
        "Number] = 1001");
    FeatplotWindow editor = 0;
    when_shown(IDD_SHOT_DATA, [&](FeatplotWindow dlg) {
        editor = dlg;
        QTest::mouseClick(arrow(dlg, Qt::RightArrow), Qt::LeftButton);
        ASSERT_TRUE(control_widget(dlg, IDC_EDIT_OFFSET)->isVisible());
        when_shown(IDD_ECCENTRIC, [&](FeatplotWindow offset) {
            EXPECT_FALSE(widget(editor)->isEnabled());
            EXPECT_EQ(control<QLineEdit>(offset, IDC_DISTANCE)->text(), "1.25");
            when_shown(IDD_KEYPAD, [&](FeatplotWindow pad) {
                EXPECT_FALSE(widget(offset)->isEnabled());
                EXPECT_TRUE(control<QLineEdit>(pad, IDC_KEYPAD_VALUE)->isReadOnly());
                for (int key : {IDC_KEY_1, IDC_KEY_1 + 1, IDC_KEY_POINT, IDC_KEY_1 + 4,
                                IDC_KEY_POINT, IDC_KEY_0}) {
                    click(pad, key);
                }
                EXPECT_EQ(control<QLineEdit>(pad, IDC_KEYPAD_VALUE)->text(), "12.50");
                click(pad, FEATPLOT_IDOK);
            });
            click(offset, IDC_KEYPAD_BUTTON);
            EXPECT_TRUE(widget(offset)->isEnabled());
            EXPECT_EQ(control<QLineEdit>(offset, IDC_DISTANCE)->text(), "12.5");
            click(offset, IDC_DIR_AWAY);
            EXPECT_TRUE(control<QRadioButton>(offset, IDC_DIR_AWAY)->isChecked());
            EXPECT_FALSE(control<QRadioButton>(offset, IDC_DIR_RIGHT)->isChecked());
            click(offset, FEATPLOT_IDOK);
        });
        click(dlg, IDC_EDIT_OFFSET);
        EXPECT_TRUE(widget(dlg)->isEnabled());
        click(dlg, FEATPLOT_IDOK);
    });
    ShotDataEditor(1001, 101, 0);
    EXPECT_EQ(sql("SELECT [Direction], [Distance] FROM [Eccentric Data] WHERE [Feature Tag "
                  "Number] = 1001"),
              "2|12.5\n");
}

// ---- the pickers ---------------------------------------------------------------------------------

void click_item(QListWidget* list, const QString& text, bool twice) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    const QPoint at = list->visualItemRect(found.front()).center();
    // A double click is a click and then a second press that the system reports as double.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

TEST_F(DisplayTest, AnAnnotationIsPickedByADoubleClick) {
    featplot::mailbox::set_draw_parameters(1, 0, 1);
    when_shown(IDD_ANNOTATION, [](FeatplotWindow dlg) {
        auto* categories = control<QListWidget>(dlg, IDC_CATEGORY_LIST);
        auto* messages = control<QListWidget>(dlg, IDC_MESSAGE_LIST);
        EXPECT_EQ(messages->count(), 0);
        click_item(categories, "TREES", false);
        ASSERT_GT(messages->count(), 0);
        EXPECT_EQ(messages->item(0)->text(), "12\" MAPLE");
        click_item(messages, "24\" OAK", true);
    });
    char message[256] = {};
    EXPECT_EQ(GetAnnotationFromDB(message), 1);
    EXPECT_STREQ(message, "24\" OAK");
}

// Opens a category of the tree as a person does (a click, then the right arrow key) and
// answers its item.
QTreeWidgetItem* open_category(QTreeWidget* tree, const QString& text) {
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1) << text.toStdString();
    if (found.size() != 1) return nullptr;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(found.front()).center());
    QTest::keyClick(tree, Qt::Key_Right);
    EXPECT_TRUE(found.front()->isExpanded());
    return found.front();
}

void pick_feature(QTreeWidget* tree, QTreeWidgetItem* category, int child) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(category->child(child)).center());
}

TEST_F(DisplayTest, APlusFeaturePickedInTheTreeAndRemoved) {
    when_shown(IDD_SELECT_PLUS, [](FeatplotWindow dlg) {
        auto* tree = control<QTreeWidget>(dlg, IDC_FEATURE_TREE);
        auto* list = control<QListWidget>(dlg, IDC_SELECTED_LIST);
        auto* remove = control<QPushButton>(dlg, IDC_REMOVE);
        EXPECT_EQ(texts(list), QStringList{"EDGE OF PAVEMENT"});  // the caller's code
        EXPECT_TRUE(remove->isEnabled());
        QTreeWidgetItem* roadway = open_category(tree, "ROADWAY");
        ASSERT_NE(roadway, nullptr);
        EXPECT_EQ(texts(list), QStringList{"EDGE OF PAVEMENT"});  // a category adds nothing
        pick_feature(tree, roadway, 0);                           // EDGE OF PAVEMENT, there already
        pick_feature(tree, roadway, 1);                           // CURB AND GUTTER
        QTreeWidgetItem* structures = open_category(tree, "STRUCTURES");
        ASSERT_NE(structures, nullptr);
        pick_feature(tree, structures, 0);  // BUILDING
        EXPECT_EQ(texts(list), (QStringList{"EDGE OF PAVEMENT", "CURB AND GUTTER", "BUILDING"}));
        click_item(list, "CURB AND GUTTER", false);
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_EQ(texts(list), (QStringList{"EDGE OF PAVEMENT", "BUILDING"}));
        click(dlg, FEATPLOT_IDOK);
    });
    std::vector<int32_t> codes(kMaxPlusFeatures, 0);
    codes[0] = 101;
    int32_t count = 1;
    std::vector<char> names(kMaxPlusFeatures * kSlot, '\0');
    SelectPlusFeatures(codes.data(), &count, 1, names.data());
    ASSERT_EQ(count, 2);
    EXPECT_EQ(codes[0], 101);
    EXPECT_EQ(codes[1], 150);
    EXPECT_STREQ(names.data(), "EDGE OF PAVEMENT");
    EXPECT_STREQ(names.data() + kSlot, "BUILDING");
}

// ---- the drawing queue's progress window -----------------------------------------------------

// The host's main window, and three features queued in the fixture's project.
FeatplotWindow main_window_with_a_queue_of_three(const std::string& connect) {
    SetTamselDataSource(CString(connect));
    FeatplotWindowSpec spec{"TamselMain", "Survey", 0, FEATPLOT_WS_VISIBLE, nullptr, nullptr};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    featplot_host_set_main_window(main);
    for (int32_t tag : {1001, 1004, 1005}) RedrawEditedFeature(tag);
    return main;
}

FeatplotWindow progress_window() {
    return featplot_host_test_find_window("#32770", "Processing Drawing Queue",
                                          FEATPLOT_ANY_WINDOW);
}

// The bar and its percent follow each hand-out at once, with no event loop of the host's: what
// the widgets show is read between the calls, without bringing them up to date first.
TEST_F(DisplayTest, TheProgressBarFollowsAQueueOfThree) {
    const FeatplotWindow main = main_window_with_a_queue_of_three(sandbox_->project_connect());
    ASSERT_EQ(CheckQueueTable(), 1);
    const FeatplotWindow dlg = progress_window();
    ASSERT_NE(dlg, 0u);
    QPointer<QWidget> window = widget(dlg);
    QPointer<QProgressBar> bar = control<QProgressBar>(dlg, IDC_QUEUE_PROGRESS);
    QPointer<QLabel> percent = control<QLabel>(dlg, IDC_QUEUE_PERCENT);
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(widget(main)->isEnabled());
    EXPECT_EQ(percent->text(), " 0 %");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->maximum(), 3);
    const char* texts[] = {"33%", "66%", "100%"};
    for (int step = 1; step <= 3; ++step) {
        int32_t tag = 0;
        ASSERT_EQ(GetQueueFeature(&tag), 1);
        EXPECT_EQ(bar->value(), step);
        EXPECT_EQ(percent->text(), texts[step - 1]);
    }
    int32_t tag = 0;
    EXPECT_EQ(GetQueueFeature(&tag), 0);
    EXPECT_EQ(featplot_display_qt::widget_of(dlg), nullptr);
    EXPECT_TRUE(widget(main)->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    featplot_host_destroy_window(main);
}

// What the bar shows on the screen while a queue is handed out, with no event loop of the
// host's: a step that comes after a pause is painted at once, one that comes hard on another's
// heels by the peeks that follow it. The value the bar had at each of its paints is recorded.
TEST_F(DisplayTest, TheProgressBarIsPaintedWhileTheQueueRuns) {
    const FeatplotWindow main = main_window_with_a_queue_of_three(sandbox_->project_connect());
    ASSERT_EQ(CheckQueueTable(), 1);
    const FeatplotWindow dlg = progress_window();
    ASSERT_NE(dlg, 0u);
    QPointer<QProgressBar> bar = control<QProgressBar>(dlg, IDC_QUEUE_PROGRESS);
    ASSERT_NE(bar, nullptr);
    std::vector<int> painted;
    struct PaintRecorder : QObject {
        std::vector<int>* values;
        bool eventFilter(QObject* object, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                values->push_back(static_cast<QProgressBar*>(object)->value());
            }
            return false;
        }
    } recorder;
    recorder.values = &painted;
    bar->installEventFilter(&recorder);
    const auto last_painted = [&painted] { return painted.empty() ? -1 : painted.back(); };
    const auto pause = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    int32_t tag = 0;

    // After a pause longer than the peek interval: on the screen when the call returns.
    pause();
    ASSERT_EQ(GetQueueFeature(&tag), 1);
    EXPECT_EQ(last_painted(), 1);

    // At once after it: on the screen by the peeks of the host's message loop.
    ASSERT_EQ(GetQueueFeature(&tag), 1);
    QElapsedTimer waited;
    waited.start();
    while (last_painted() != 2 && waited.elapsed() < 60000) {
        FeatplotMessage message{};
        while (featplot_host_peek_message(&message, 1)) featplot_host_dispatch_message(&message);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(last_painted(), 2);

    // The last step after a pause: the full bar on the screen while the window is still up.
    pause();
    ASSERT_EQ(GetQueueFeature(&tag), 1);
    EXPECT_EQ(last_painted(), 3);
    bar->removeEventFilter(&recorder);
    EXPECT_EQ(GetQueueFeature(&tag), 0);
    featplot_host_destroy_window(main);
}

// ---- message boxes -------------------------------------------------------------------------------

TEST_F(DisplayTest, AMessageBoxIsAnsweredByAClickAndStillLogged) {
    featplot::message_boxes::stop_recording();
    bool clicked = false;
    auto answer = [&](QMessageBox::StandardButton button) {
        QTimer::singleShot(0, [&clicked, button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Save Shot");
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            EXPECT_EQ(box->buttons().size(), 3);
            QTest::mouseClick(box->button(button), Qt::LeftButton);
            clicked = true;
        });
    };
    answer(QMessageBox::No);
    EXPECT_EQ(featplot_host_message_box(0, "Save the changes?", "Save Shot",
                                        FEATPLOT_MB_YESNOCANCEL | FEATPLOT_MB_ICONQUESTION),
              FEATPLOT_IDNO);
    EXPECT_TRUE(clicked);
    std::ifstream log(std::string(getenv("FEATPLOT_MESSAGE_BOX_LOG")));
    std::stringstream lines;
    lines << log.rdbuf();
    EXPECT_NE(lines.str().find("35\tSave Shot\tSave the changes?\n"), std::string::npos)
        << lines.str();
}

// ---- threads and faults ----------------------------------------------------------------------------

// A modal run on another thread than the display's stays headless: no script, so it is
// cancelled at once, and said.
TEST_F(DisplayTest, AModalRunOnAnotherThreadStaysHeadless) {
    testing::internal::CaptureStderr();
    intptr_t result = 0;
    std::thread other([&] {
        const FeatplotInstance saved = featplot_host_resource_handle();
        featplot_host_set_resource_handle(g_hInstance);
        result = featplot_host_run_modal_dialog(IDD_KEYPAD, 0, nullptr, nullptr);
        featplot_host_set_resource_handle(saved);
    });
    other.join();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, FEATPLOT_IDCANCEL);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);
    EXPECT_NE(said.find("featplot display: dialog 133 \"Edit Offset Key Pad\" belongs to another "
                        "thread than the display's; it stays headless\n"),
              std::string::npos)
        << said;
}

// The library that made a window is unloaded while the window is up: the window goes from the
// screen, said on standard error.
TEST_F(DisplayTest, ALibraryUnloadedWithItsWindowUpTakesItFromTheScreen) {
    void* plugin = dlopen(FEATPLOT_UNLOAD_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    using Open = FeatplotWindow (*)(int*);
    auto open = reinterpret_cast<Open>(dlsym(plugin, "plugin_open_window"));
    ASSERT_NE(open, nullptr);
    int destroyed = 0;
    const FeatplotWindow window = open(&destroyed);
    ASSERT_NE(window, 0u);
    QPointer<QWidget> shown = widget(window);
    ASSERT_TRUE(shown->isVisible());
    testing::internal::CaptureStderr();
    ASSERT_EQ(dlclose(plugin), 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(featplot_display_qt::widget_of(window), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isNull());
    EXPECT_NE(said.find("featplot display: a library was unloaded with 1 of its windows up; they "
                        "close\n"),
              std::string::npos)
        << said;
}

// The host's main window destroys the host's QApplication while the shot editor waits for the
// person, who has typed a new height: the run ends as cancelled, nothing is saved, and the
// process goes on headless.
// A host with a QApplication of its own, made before the display starts, which shares it.
class HostApplication : public DisplayTest {
protected:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "host";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
        DisplayTest::SetUp();
        EXPECT_EQ(QCoreApplication::instance(), app_);
    }
    QApplication* app_ = nullptr;
};

TEST_F(HostApplication, AHostThatDestroysItsApplicationEndsTheRunAsCancelled) {
    QApplication* app = app_;
    SetTamselDataSource(CString(sandbox_->project_connect()));
    struct Host {
        QApplication* app;
    } host{app};
    const FeatplotWindowSpec spec{"TamselMain",
                                  "Survey",
                                  0,
                                  FEATPLOT_WS_VISIBLE,
                                  [](FeatplotWindow window, uint32_t message, uintptr_t wparam,
                                     intptr_t lparam, void* context) -> intptr_t {
                                      if (message == FEATPLOT_WM_USER) {
                                          delete static_cast<Host*>(context)->app;
                                          return 1;
                                      }
                                      return featplot_host_default_window_proc(window, message,
                                                                               wparam, lparam);
                                  },
                                  &host};
    const FeatplotWindow main = featplot_host_create_window(&spec);
    featplot_host_set_main_window(main);
    const std::string before = sql("SELECT * FROM [Survey data shots]");
    when_shown(IDD_SHOT_DATA, [main](FeatplotWindow dlg) {
        auto* height = control<QLineEdit>(dlg, IDC_REFLECTOR_HEIGHT);
        QTest::keyClick(height, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(height, "9.5");
        featplot_host_post_message(main, FEATPLOT_WM_USER, 0, 0);
    });
    testing::internal::CaptureStderr();
    ShotDataEditor(1001, 101, 0);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(sql("SELECT * FROM [Survey data shots]"), before);
    EXPECT_FALSE(featplot_display_qt::running());
    EXPECT_NE(said.find("featplot display: the QApplication was destroyed; windows stay headless "
                        "from here on\n"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("featplot host: the display went away while modal dialog 130 was up; it "
                        "ends as cancelled\n"),
              std::string::npos)
        << said;
    // Headless from here on: a modal run without a script is cancelled at once.
    char message[256] = {};
    EXPECT_EQ(GetAnnotationFromDB(message), 0);
    EXPECT_EQ(featplot_host_test_take_script_errors(), 1);
    featplot_host_destroy_window(main);
}

}  // namespace

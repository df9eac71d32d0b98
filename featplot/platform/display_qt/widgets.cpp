// The widgets of the Qt display: made from a window's template, set from the layer's state,
// and handing a person's actions to the layer's user actions.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display_qt/display_state.h"
#include "platform/display_qt/featplot_display_qt.h"
#include "platform/featplot_host.h"
#include "platform/featplot_host_test.h"

namespace featplot_display_qt {

namespace {

// The handle of the window a widget shows.
constexpr const char* kWindowProperty = "featplotWindow";
// A dialog's widget was placed over its owner (once, before it was first shown).
constexpr const char* kPlaced = "featplotPlaced";
// A push button is its template's default button (BS_DEFPUSHBUTTON).
constexpr const char* kTemplateDefault = "featplotTemplateDefault";

// Style bits the layer keeps without reading them, with the platform's values.
constexpr uint32_t kSystemMenu = 0x00080000u;    // WS_SYSMENU: a close box
constexpr uint32_t kBorder = 0x00800000u;        // WS_BORDER
constexpr uint32_t kStaticCentre = 0x0001u;      // SS_CENTER
constexpr uint32_t kStaticRight = 0x0002u;       // SS_RIGHT
constexpr uint32_t kStaticSunken = 0x1000u;      // SS_SUNKEN
constexpr uint32_t kGroupBox = 0x0007u;          // BS_GROUPBOX
constexpr uint32_t kUpDownHorizontal = 0x0040u;  // UDS_HORZ

constexpr int kDefaultPointSize = 8;
// Where a template that gives no rectangles puts its controls: a column of rows, in dialog
// units, so that such a dialog still shows.
constexpr int kColumnLeft = 7;
constexpr int kColumnWidth = 150;
constexpr int kRowHeight = 12;
constexpr int kRowPitch = 16;
// A top-level window that is no dialog has no template; it shows at this size in pixels.
constexpr int kPlainWidth = 320;
constexpr int kPlainHeight = 200;

QString text_of(FeatplotWindow window) {
    const int32_t length = featplot_host_window_text(window, nullptr, 0);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    featplot_host_window_text(window, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return QString::fromUtf8(text.c_str());
}

FeatplotWindow window_of(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant v = widget->property(kWindowProperty);
        if (v.isValid()) return v.value<FeatplotWindow>();
    }
    return 0;
}

// A person's action: runs it through the layer with the depth counted (no widget is deleted
// while an action of its own runs), then shows the state the layer left, also where it refused.
template <typename Action>
void act(FeatplotWindow shown, Action action) {
    QtDisplay& d = display();
    ++d.actionDepth;
    action();
    --d.actionDepth;
    mark_dirty(shown);
    flush_dirty();
}

// A top-level window: Enter and Escape go to the layer as the keys a script presses, and a
// close box presses Escape (a dialog takes closing as Cancel).
//
// The focus comes back as on the platform: the window keeps the control that had the focus
// last and gives it the focus again when it takes input again (a dialog above it closed: while
// that dialog ran, this window was disabled, which takes the focus from its controls) and when
// it is activated again; and when the window leaves the screen while it is the active one, the
// window that was below it (its owner, else the one that was active when it came) is activated.
//
// The window's first control to have the focus, when it is an edit, has its whole text selected,
// as the platform gives a dialog's first edit the focus: what the person types replaces the text
// shown. Only the first: the focus that comes back leaves the text as the person left it.
class TopWidget : public QWidget {
public:
    TopWidget(FeatplotWindow window, Qt::WindowFlags flags, bool closes)
        : QWidget(nullptr, flags), window_(window), closes_(closes) {
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now == nullptr || now->window() != this) return;
            if (now != this) {
                if (!focusGiven_) {
                    if (auto* edit = qobject_cast<QLineEdit*>(now)) edit->selectAll();
                }
                focusGiven_ = true;
                lastFocus_ = now;
            }
            mark_default_button(qobject_cast<QPushButton*>(now));
        });
    }

protected:
    bool event(QEvent* event) override {
        // Before the application's own choice, which takes the first control when the window
        // has no focus widget left.
        if (event->type() == QEvent::WindowActivate && focusWidget() == nullptr) give_focus_back();
        return QWidget::event(event);
    }

    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::EnabledChange && isEnabled()) give_focus_back();
        QWidget::changeEvent(event);
    }

    void showEvent(QShowEvent* event) override {
        below_ = nullptr;
        const QtDisplay& d = display();
        auto owner = d.widgets.find(featplot_host_owner(window_));
        if (owner != d.widgets.end() && !owner->second.isNull() && owner->second->isVisible()) {
            below_ = owner->second.data();
        } else if (QApplication::activeWindow() != this) {
            below_ = QApplication::activeWindow();
        }
        QWidget::showEvent(event);
    }

    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        if (display().gone.load() || event->spontaneous()) return;
        const QWidget* active = QApplication::activeWindow();
        if ((active == this || active == nullptr) && below_ != nullptr && below_->isVisible()) {
            below_->activateWindow();
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        uint32_t key = 0;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            key = FEATPLOT_VK_RETURN;
        } else if (event->key() == Qt::Key_Escape) {
            key = FEATPLOT_VK_ESCAPE;
        }
        if (key == 0) {
            QWidget::keyPressEvent(event);
            return;
        }
        FeatplotWindow target = window_of(focusWidget());
        if (target == 0 || !featplot_host_is_window(target)) target = window_;
        act(window_, [&] { featplot_host_test_press_key(target, key); });
        event->accept();
    }

    void closeEvent(QCloseEvent* event) override {
        // The layer decides whether the window goes.
        event->ignore();
        if (closes_)
            act(window_, [&] { featplot_host_test_press_key(window_, FEATPLOT_VK_ESCAPE); });
    }

private:
    // As on the platform, a push button that has the focus is the default button, and is drawn
    // so, for as long as it has it (Enter presses it, the layer decides); with the focus
    // elsewhere the template's default button is.
    void mark_default_button(const QPushButton* focused) {
        for (QPushButton* push : findChildren<QPushButton*>()) {
            push->setDefault(focused != nullptr ? push == focused
                                                : push->property(kTemplateDefault).toBool());
        }
    }

    void give_focus_back() {
        QWidget* control = lastFocus_;
        if (control == nullptr || control->window() != this || !control->isEnabled() ||
            !control->isVisibleTo(this) || control->focusPolicy() == Qt::NoFocus) {
            return;
        }
        if (focusWidget() != control) control->setFocus(Qt::OtherFocusReason);
    }

    FeatplotWindow window_;
    bool closes_;
    bool focusGiven_ = false;      // a control of the window has had the focus
    QPointer<QWidget> lastFocus_;  // the control that had the focus last
    QPointer<QWidget> below_;      // activated again when this window leaves the screen
};

// A list or a tree as a person uses it: what the person selects, and only that, reaches the
// layer. Qt makes the first item current (without selecting it) when the focus comes in by the
// keyboard; here the focus coming in makes nothing current, so that nothing is selected and
// nothing runs until the person selects, and the first arrow key selects the first item.
template <typename View>
class PickView : public View {
public:
    using View::View;

protected:
    void focusInEvent(QFocusEvent* event) override {
        View::focusInEvent(event);
        QItemSelectionModel* selection = this->selectionModel();
        if (selection != nullptr && !selection->hasSelection() &&
            selection->currentIndex().isValid()) {
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
};

// The visible, enabled radio buttons of the group a control is in, in template order: the group
// runs from the control that starts it (FEATPLOT_WS_GROUP) to the next one, as the layer keeps it.
std::vector<FeatplotWindow> radio_group(FeatplotWindow control) {
    std::vector<FeatplotWindow> group;
    bool in = false;
    for (FeatplotWindow c = featplot_host_next_control(featplot_host_parent(control)); c != 0;
         c = featplot_host_next_control(c)) {
        if ((featplot_host_window_style(c) & FEATPLOT_WS_GROUP) != 0) {
            if (in) break;
            group.clear();
        }
        if (c == control) in = true;
        const uint32_t kind = featplot_host_window_style(c) & 0xFu;
        if (featplot_host_control_kind(c) == FEATPLOT_CONTROL_BUTTON &&
            (kind == FEATPLOT_BS_RADIOBUTTON || kind == FEATPLOT_BS_AUTORADIOBUTTON) &&
            featplot_host_is_window_visible(c) != 0 && featplot_host_is_window_enabled(c) != 0) {
            group.push_back(c);
        }
    }
    return in ? group : std::vector<FeatplotWindow>{};
}

// A radio button whose arrow keys move the choice in its group, as on the platform: Down and
// Right to the next radio button of the group, Up and Left to the one before, round from the
// last to the first; the button reached takes the focus and, an automatic one that is not yet
// checked, is checked as a click checks it. (The toolkit's arrow keys would move the focus as
// Tab does and check nothing, as the layer, not the toolkit, keeps the groups.)
class GroupRadioButton : public QRadioButton {
public:
    GroupRadioButton(QWidget* parent, FeatplotWindow control)
        : QRadioButton(parent), control_(control) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        int step = 0;
        if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right) step = 1;
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left) step = -1;
        if (step == 0 || (event->modifiers() & ~Qt::KeypadModifier) != 0) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        event->accept();
        const std::vector<FeatplotWindow> group = radio_group(control_);
        const auto at = std::find(group.begin(), group.end(), control_);
        if (at == group.end() || group.size() < 2) return;
        const auto size = static_cast<std::ptrdiff_t>(group.size());
        const FeatplotWindow next =
            group[static_cast<size_t>(((at - group.begin()) + step + size) % size)];
        const QtDisplay& d = display();
        const auto found = d.widgets.find(next);
        if (found == d.widgets.end() || found->second.isNull()) return;
        found->second->setFocus(Qt::OtherFocusReason);
        FeatplotControlState state{};
        featplot_host_test_control_state(next, &state);
        if ((featplot_host_window_style(next) & 0xFu) == FEATPLOT_BS_AUTORADIOBUTTON &&
            state.check == 0) {
            act(next, [&] { featplot_host_test_click(next); });
        }
    }

private:
    FeatplotWindow control_;
};

// An up-down control: two arrow buttons, each a step of the control as a script spins it.
class UpDownWidget : public QWidget {
public:
    UpDownWidget(QWidget* parent, FeatplotWindow spin, bool horizontal) : QWidget(parent) {
        auto* down = new QToolButton(this);
        auto* up = new QToolButton(this);
        down->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
        up->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
        QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                        : static_cast<QBoxLayout*>(new QVBoxLayout(this));
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        if (horizontal) {
            layout->addWidget(down);
            layout->addWidget(up);
        } else {
            layout->addWidget(up);
            layout->addWidget(down);
        }
        for (QToolButton* b : {down, up}) {
            b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
            b->setAutoRaise(false);
        }
        QObject::connect(down, &QToolButton::clicked,
                         [spin] { act(spin, [&] { featplot_host_test_spin(spin, -1); }); });
        QObject::connect(up, &QToolButton::clicked,
                         [spin] { act(spin, [&] { featplot_host_test_spin(spin, 1); }); });
    }
};

// A progress bar. QProgressBar paints itself at once, inside setValue, whenever its value has
// moved by a chunk, for programs that take no events while they work: a queue that hands out
// features fast had its bar painted every few dozen features, which took most of what the
// hand-out cost beyond its headless cost. Here a change is painted at once so only when the bar
// took none at once for the peek interval, so a queue that hands out a feature now and then
// shows each step as it comes; the changes in between are painted with the display's next
// events, which the program's peeks take at that interval while it runs.
class ProgressBar : public QProgressBar {
public:
    using QProgressBar::QProgressBar;

    void show_state(int lower, int upper, int position) {
        if (minimum() == lower && maximum() == upper && value() == position) return;
        if (!atOnce_.isValid() || atOnce_.elapsed() >= kPeekEventsIntervalMs) {
            atOnce_.start();
            setRange(lower, upper);
            setValue(position);
            return;
        }
        // With updates held, setRange and setValue paint nothing; their release asks for a
        // paint with the next events.
        setUpdatesEnabled(false);
        setRange(lower, upper);
        setValue(position);
        setUpdatesEnabled(true);
    }

private:
    QElapsedTimer atOnce_;  // since the bar last took a change at once
};

bool syncing() {
    return display().syncing;
}

QWidget* make_control(QWidget* top, FeatplotWindow control) {
    const int32_t kind = featplot_host_control_kind(control);
    const uint32_t style = featplot_host_window_style(control);
    QWidget* widget = nullptr;
    switch (kind) {
    case FEATPLOT_CONTROL_STATIC: {
        auto* label = new QLabel(top);
        label->setTextFormat(Qt::PlainText);
        Qt::Alignment across = Qt::AlignLeft;
        if ((style & 0x3u) == kStaticCentre) across = Qt::AlignHCenter;
        if ((style & 0x3u) == kStaticRight) across = Qt::AlignRight;
        const bool framed = (style & (kStaticSunken | kBorder)) != 0;
        label->setAlignment(across | (framed ? Qt::AlignVCenter : Qt::AlignTop));
        if ((style & kStaticSunken) != 0) {
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        } else if ((style & kBorder) != 0) {
            label->setFrameStyle(QFrame::Box | QFrame::Plain);
        }
        label->setLineWidth(1);
        label->setMargin(0);
        label->setIndent(framed ? 2 : 0);
        widget = label;
        break;
    }
    case FEATPLOT_CONTROL_EDIT: {
        auto* edit = new QLineEdit(top);
        QObject::connect(edit, &QLineEdit::textEdited, [control](const QString& text) {
            if (syncing()) return;
            const QByteArray bytes = text.toUtf8();
            act(control, [&] { featplot_host_test_type(control, bytes.constData()); });
        });
        widget = edit;
        break;
    }
    case FEATPLOT_CONTROL_BUTTON: {
        const uint32_t buttonKind = style & 0xFu;
        QAbstractButton* button = nullptr;
        if (buttonKind == kGroupBox) {
            auto* box = new QGroupBox(top);
            // A frame under the controls it holds: it takes no clicks.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            widget = box;
            break;
        }
        if (buttonKind == FEATPLOT_BS_CHECKBOX || buttonKind == FEATPLOT_BS_AUTOCHECKBOX) {
            button = new QCheckBox(top);
        } else if (buttonKind == FEATPLOT_BS_RADIOBUTTON ||
                   buttonKind == FEATPLOT_BS_AUTORADIOBUTTON) {
            auto* radio = new GroupRadioButton(top, control);
            radio->setAutoExclusive(false);  // the layer keeps the group
            button = radio;
        } else {
            auto* push = new QPushButton(top);
            push->setAutoDefault(false);
            push->setDefault(buttonKind == FEATPLOT_BS_DEFPUSHBUTTON);
            push->setProperty(kTemplateDefault, buttonKind == FEATPLOT_BS_DEFPUSHBUTTON);
            button = push;
        }
        QObject::connect(button, &QAbstractButton::clicked, [control] {
            if (syncing()) return;
            act(control, [&] { featplot_host_test_click(control); });
        });
        widget = button;
        break;
    }
    case FEATPLOT_CONTROL_PROGRESS: {
        auto* bar = new ProgressBar(top);
        bar->setTextVisible(false);
        widget = bar;
        break;
    }
    case FEATPLOT_CONTROL_SPIN:
        widget = new UpDownWidget(top, control, (style & kUpDownHorizontal) != 0);
        break;
    case FEATPLOT_CONTROL_LISTBOX: {
        auto* list = new PickView<QListWidget>(top);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);  // the layer sorts
        QObject::connect(list, &QListWidget::itemSelectionChanged, [control, list] {
            if (syncing()) return;
            const QList<QListWidgetItem*> picked = list->selectedItems();
            // A selection undone (a control click) shows the layer's again.
            const int row = picked.size() == 1 ? list->row(picked.front()) : -1;
            act(control, [&] {
                if (row >= 0) featplot_host_test_select(control, row);
            });
        });
        QObject::connect(list, &QListWidget::itemDoubleClicked,
                         [control, list](QListWidgetItem* item) {
                             if (syncing()) return;
                             const int row = list->row(item);
                             act(control, [&] { featplot_host_test_double_click(control, row); });
                         });
        widget = list;
        break;
    }
    case FEATPLOT_CONTROL_TREE: {
        auto* tree = new PickView<QTreeWidget>(top);
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        tree->setRootIsDecorated(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(tree, &QTreeWidget::itemSelectionChanged, [control, tree] {
            if (syncing()) return;
            const QList<QTreeWidgetItem*> picked = tree->selectedItems();
            const auto handle =
                picked.size() == 1
                    ? static_cast<intptr_t>(picked.front()->data(0, Qt::UserRole).toULongLong())
                    : 0;
            act(control, [&] {
                if (handle != 0) featplot_host_test_select(control, handle);
            });
        });
        widget = tree;
        break;
    }
    default:
        widget = new QWidget(top);
        break;
    }
    widget->setProperty(kWindowProperty, QVariant::fromValue<FeatplotWindow>(control));
    return widget;
}

// ---- bringing a widget up to date -----------------------------------------------------------

void sync_list(QListWidget* list, FeatplotWindow control, const FeatplotControlState& state) {
    QStringList texts;
    for (int32_t i = 0; i < state.item_count; ++i) {
        const intptr_t length = featplot_host_send_message(control, FEATPLOT_LB_GETTEXTLEN,
                                                           static_cast<uintptr_t>(i), 0);
        std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
        featplot_host_send_message(control, FEATPLOT_LB_GETTEXT, static_cast<uintptr_t>(i),
                                   reinterpret_cast<intptr_t>(text.data()));
        texts << QString::fromUtf8(text.c_str());
    }
    bool same = list->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i) same = list->item(i)->text() == texts[i];
    if (!same) {
        list->clear();
        list->addItems(texts);
    }
    if (list->currentRow() != state.selection) {
        list->setCurrentRow(state.selection);
    }
    if (state.selection < 0) list->clearSelection();
}

struct TreeEntry {
    uintptr_t item;
    uintptr_t parent;
    QString text;
};

void read_tree(FeatplotWindow control, uintptr_t parent, uintptr_t first,
               std::vector<TreeEntry>* out) {
    for (uintptr_t item = first; item != 0;
         item = static_cast<uintptr_t>(featplot_host_send_message(
             control, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_NEXT, static_cast<intptr_t>(item)))) {
        FeatplotTextBuffer probe{nullptr, 0};
        const intptr_t length = featplot_host_send_message(control, FEATPLOT_TVM_GETITEMTEXT, item,
                                                           reinterpret_cast<intptr_t>(&probe));
        std::string text(static_cast<size_t>(length < 0 ? 0 : length) + 1, '\0');
        FeatplotTextBuffer buffer{text.data(), static_cast<int32_t>(text.size())};
        featplot_host_send_message(control, FEATPLOT_TVM_GETITEMTEXT, item,
                                   reinterpret_cast<intptr_t>(&buffer));
        out->push_back({item, parent, QString::fromUtf8(text.c_str())});
        const auto child = static_cast<uintptr_t>(featplot_host_send_message(
            control, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_CHILD, static_cast<intptr_t>(item)));
        read_tree(control, item, child, out);
    }
}

void shown_tree(QTreeWidgetItem* item, uintptr_t parent, std::vector<TreeEntry>* out) {
    out->push_back(
        {static_cast<uintptr_t>(item->data(0, Qt::UserRole).toULongLong()), parent, item->text(0)});
    const uintptr_t handle = out->back().item;
    for (int i = 0; i < item->childCount(); ++i) shown_tree(item->child(i), handle, out);
}

void sync_tree(QTreeWidget* tree, FeatplotWindow control, const FeatplotControlState& state) {
    std::vector<TreeEntry> wanted;
    const auto root = static_cast<uintptr_t>(
        featplot_host_send_message(control, FEATPLOT_TVM_GETNEXTITEM, FEATPLOT_TVGN_ROOT, 0));
    read_tree(control, 0, root, &wanted);
    std::vector<TreeEntry> shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        shown_tree(tree->topLevelItem(i), 0, &shown);
    bool same = wanted.size() == shown.size();
    for (size_t i = 0; same && i < wanted.size(); ++i) {
        same = wanted[i].item == shown[i].item && wanted[i].parent == shown[i].parent &&
               wanted[i].text == shown[i].text;
    }
    if (!same) {
        // Rebuilt only when the items changed, so that what a person expanded stays expanded.
        tree->clear();
        std::map<uintptr_t, QTreeWidgetItem*> made;
        for (const TreeEntry& e : wanted) {
            auto* item =
                e.parent == 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(made.at(e.parent));
            item->setText(0, e.text);
            item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(e.item));
            made[e.item] = item;
        }
    }
    QTreeWidgetItem* selected = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it != nullptr && state.selection > 0; ++it) {
        if ((*it)->data(0, Qt::UserRole).toULongLong() ==
            static_cast<qulonglong>(state.selection)) {
            selected = *it;
        }
    }
    if (tree->currentItem() != selected) tree->setCurrentItem(selected);
    if (selected == nullptr) tree->clearSelection();
}

void sync_control(FeatplotWindow control) {
    QtDisplay& d = display();
    auto found = d.widgets.find(control);
    if (found == d.widgets.end() || found->second.isNull()) return;
    QWidget* widget = found->second;
    FeatplotControlState state{};
    featplot_host_test_control_state(control, &state);
    const QSignalBlocker block(widget);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString text = text_of(control);
        if (label->text() != text) label->setText(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        const QString text = text_of(control);
        if (edit->text() != text) edit->setText(text);
        edit->setReadOnly(state.read_only != 0);
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(text_of(control));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        const QString text = text_of(control);
        if (button->text() != text) button->setText(text);
        if (button->isCheckable()) button->setChecked(state.check != 0);
    } else if (auto* bar = dynamic_cast<ProgressBar*>(widget)) {
        bar->show_state(state.range_lower, state.range_upper, state.position);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        sync_list(list, control, state);
    } else if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        sync_tree(tree, control, state);
    }
    widget->setEnabled(featplot_host_is_window_enabled(control) != 0);
    widget->setVisible(featplot_host_is_window_visible(control) != 0);
}

// A dialog, before it is first shown: transient for its owner's window, so that a window
// manager keeps it above the owner, and centred over that window (over the screen when the
// owner shows nowhere), as the toolkit's own dialogs open; kept on the screen, its top-left
// corner first, so that its caption can be reached.
void place_over_owner(FeatplotWindow window, QWidget* top) {
    QWidget* owner = shown_window(featplot_host_owner(window));
    top->winId();  // the native window, which takes the owner's
    if (owner != nullptr) {
        owner->winId();
        top->windowHandle()->setTransientParent(owner->windowHandle());
    }
    const bool overOwner = owner != nullptr && owner->isVisible();
    QScreen* screen = overOwner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect room = screen->availableGeometry();
    // The frame a window manager will put around the dialog is taken to be the owner's (or
    // that of another window on the screen), as the toolkit's own dialogs take it.
    QWidget* framed = overOwner ? owner : nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (framed == nullptr && w != top && w->isVisible()) framed = w;
    }
    const QSize frame =
        framed != nullptr ? framed->frameGeometry().size() - framed->size() : QSize(0, 0);
    QRect placed(QPoint(0, 0), top->size() + frame);
    placed.moveCenter(overOwner ? owner->frameGeometry().center() : room.center());
    const int x = std::max(room.left(), std::min(placed.left(), room.right() + 1 - placed.width()));
    const int y = std::max(room.top(), std::min(placed.top(), room.bottom() + 1 - placed.height()));
    top->move(x, y);
}

void sync_top(FeatplotWindow window) {
    QtDisplay& d = display();
    QWidget* top = d.widgets[window];
    if (top == nullptr) return;
    const QString caption = text_of(window);
    if (top->windowTitle() != caption) top->setWindowTitle(caption);
    top->setEnabled(featplot_host_is_window_enabled(window) != 0);
    for (FeatplotWindow c = featplot_host_next_control(window); c != 0;
         c = featplot_host_next_control(c)) {
        sync_control(c);
    }
    const bool visible = featplot_host_is_window_visible(window) != 0;
    if (visible && !top->isVisible()) {
        // The modal run's dialog takes the input of every other window while it is up.
        const bool modal = featplot_host_modal_dialog() == window;
        if (top->windowModality() != (modal ? Qt::ApplicationModal : Qt::NonModal)) {
            top->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        }
        if (featplot_host_dialog_template_id(window) != 0 && !top->property(kPlaced).toBool()) {
            place_over_owner(window, top);
            top->setProperty(kPlaced, true);
        }
        top->show();
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
            top->raise();
            top->activateWindow();
        }
    } else if (!visible && top->isVisible()) {
        top->hide();
    }
}

// The window is gone from the layer: its widget (a top-level one with its controls') hides at
// once and is deleted when no action of its own runs.
void bury(FeatplotWindow window) {
    QtDisplay& d = display();
    auto found = d.widgets.find(window);
    if (found == d.widgets.end()) return;
    QPointer<QWidget> widget = found->second;
    d.widgets.erase(found);
    if (widget.isNull()) return;
    if (widget->isWindow()) {
        for (auto it = d.widgets.begin(); it != d.widgets.end();) {
            if (it->second.isNull() || it->second->window() == widget) {
                it = d.widgets.erase(it);
            } else {
                ++it;
            }
        }
    }
    widget->hide();
    d.graveyard.push_back(widget);
}

void sync(FeatplotWindow window) {
    QtDisplay& d = display();
    if (!featplot_host_is_window(window)) {
        bury(window);
        return;
    }
    if (d.widgets.count(window) == 0) return;
    if (featplot_host_parent(window) == 0) {
        sync_top(window);
    } else {
        sync_control(window);
    }
}

}  // namespace

QFont dialog_font(int point_size) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(point_size > 0 ? point_size : kDefaultPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

DialogUnits dialog_units(const QFont& font) {
    // The platform's base units of a dialog font: the width of the 52 letters over 26, halved
    // with rounding (the average letter width, rounded), and the font's full height.
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(letters / 26 + 1) / 2, metrics.height()};
}

QRect to_pixels(const FeatplotDialogRect& rect, DialogUnits units) {
    // Each edge as the platform's MulDiv takes it: rounded to the nearest pixel.
    auto across = [&](int v) { return (v * units.cx + 2) / 4; };
    auto down = [&](int v) { return (v * units.cy + 4) / 8; };
    const int left = across(rect.x);
    const int top = down(rect.y);
    return QRect(left, top, across(rect.x + rect.cx) - left, down(rect.y + rect.cy) - top);
}

QWidget* widget_of(FeatplotWindow window) {
    if (!on_display_thread()) return nullptr;
    flush_dirty();
    auto found = display().widgets.find(window);
    return found == display().widgets.end() ? nullptr : found->second.data();
}

QWidget* shown_window(FeatplotWindow window) {
    if (window == 0) return nullptr;
    while (featplot_host_parent(window) != 0) window = featplot_host_parent(window);
    const QtDisplay& d = display();
    const auto found = d.widgets.find(window);
    return found == d.widgets.end() ? nullptr : found->second.data();
}

void build(FeatplotWindow window) {
    QtDisplay& d = display();
    if (d.widgets.count(window) != 0 || featplot_host_parent(window) != 0) return;
    const uint32_t style = featplot_host_window_style(window);
    const bool dialog = featplot_host_dialog_template_id(window) != 0;
    Qt::WindowFlags flags = Qt::Window;
    if (dialog) {
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if ((style & kSystemMenu) != 0) flags |= Qt::WindowCloseButtonHint;
    }
    auto* top = new TopWidget(window, flags, dialog && (style & kSystemMenu) != 0);
    top->setProperty(kWindowProperty, QVariant::fromValue<FeatplotWindow>(window));

    FeatplotDialogRect frame{};
    char fontName[64] = {};
    int32_t pointSize = 0;
    const bool laidOut =
        dialog &&
        featplot_host_dialog_layout(window, &frame, fontName, sizeof fontName, &pointSize) != 0 &&
        frame.cx > 0 && frame.cy > 0;
    const QFont font = dialog_font(pointSize);
    top->setFont(font);
    const DialogUnits units = dialog_units(font);

    int16_t row = 0;
    std::vector<QGroupBox*> frames;
    for (FeatplotWindow c = featplot_host_next_control(window); c != 0;
         c = featplot_host_next_control(c), ++row) {
        QWidget* widget = make_control(top, c);
        FeatplotDialogRect rect{};
        if (featplot_host_control_rect(c, &rect) == 0 || (rect.cx == 0 && rect.cy == 0)) {
            rect = {kColumnLeft, static_cast<int16_t>(kColumnLeft + kRowPitch * row), kColumnWidth,
                    kRowHeight};
        }
        widget->setGeometry(to_pixels(rect, units));
        if (auto* box = qobject_cast<QGroupBox*>(widget)) frames.push_back(box);
        d.widgets[c] = widget;
    }
    for (QGroupBox* box : frames) box->lower();
    // The dialogs' own drawing of the focus, the default button and read-only fields.
    if (dialog) {
        QStyle* style = dialog_style();
        top->setStyle(style);
        for (QWidget* child : top->findChildren<QWidget*>()) child->setStyle(style);
    }
    if (laidOut) {
        top->setFixedSize(to_pixels({0, 0, frame.cx, frame.cy}, units).size());
    } else if (dialog) {
        top->setFixedSize(to_pixels({0, 0, 2 * kColumnLeft + kColumnWidth,
                                     static_cast<int16_t>(kColumnLeft + kRowPitch * row)},
                                    units)
                              .size());
    } else {
        top->resize(kPlainWidth, kPlainHeight);
    }
    d.widgets[window] = top;
    sync(window);
}

void flush_dirty() {
    QtDisplay& d = display();
    if (!on_display_thread() || d.syncing || d.exiting.load()) return;
    std::set<FeatplotWindow> windows;
    {
        std::lock_guard<std::mutex> guard(d.dirtyLock);
        windows.swap(d.dirty);
    }
    if (windows.empty()) return;
    d.syncing = true;
    for (FeatplotWindow w : windows) sync(w);
    d.syncing = false;
}

void bury_all() {
    QtDisplay& d = display();
    std::vector<FeatplotWindow> windows;
    for (const auto& entry : d.widgets) windows.push_back(entry.first);
    for (FeatplotWindow w : windows) bury(w);
}

void native_window_destroyed(FeatplotWindow window) {
    QtDisplay& d = display();
    auto found = d.widgets.find(window);
    if (found == d.widgets.end() || found->second.isNull()) return;
    const bool modalRun = found->second->windowModality() != Qt::NonModal;
    const int32_t dialog = featplot_host_dialog_template_id(window);
    // Its widget can show nothing any more.
    bury(window);
    if (dialog != 0 && modalRun && featplot_host_dialog_ended(window, nullptr) == 0) {
        std::fprintf(stderr,
                     "featplot display: the window system destroyed the window of modal dialog "
                     "%d; it ends as cancelled\n",
                     static_cast<int>(dialog));
        featplot_host_end_dialog(window, FEATPLOT_IDCANCEL);
        return;
    }
    if (featplot_host_is_window(window) != 0) build(window);
}

void flush_graveyard() {
    QtDisplay& d = display();
    std::vector<QPointer<QWidget>> widgets;
    widgets.swap(d.graveyard);
    for (QPointer<QWidget>& w : widgets) {
        if (!w.isNull()) delete w.data();
    }
}

}  // namespace featplot_display_qt

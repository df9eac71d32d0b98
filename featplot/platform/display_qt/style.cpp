// How the dialogs' controls are drawn: the application's style, with three things of the
// platform the dialogs come from that a keyboard user relies on.
//
//   - The focus is always drawn, on every control that has it: a dotted frame inside a push
//     button, around the caption of a check box or a radio button, around a list's or a tree's
//     current item, and a highlighted frame around an edit, a list and a tree. The application's
//     style (Fusion) draws it only once the keyboard has moved the focus in that window, and on
//     a push button draws it as it draws the default button, so the two could not be told apart.
//   - The default push button has a dark frame of its own, drawn with or without the focus.
//   - A read-only edit has the window's colour behind its text, like the sunken read-only fields
//     beside it, not the white of a field that takes typing.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

#include "platform/display_qt/display_state.h"

namespace featplot_display_qt {

namespace {

class DialogStyle : public QProxyStyle {
public:
    explicit DialogStyle(QStyle* base) : QProxyStyle(base) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            draw_focus_frame(option, painter);
            return;
        }
        if (element == PE_PanelButtonCommand) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                draw_push_button_panel(*button, painter, widget);
                return;
            }
        }
        if (element == PE_PanelLineEdit) {
            const auto* edit = qobject_cast<const QLineEdit*>(widget);
            const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
            if (edit != nullptr && edit->isReadOnly() && frame != nullptr) {
                QStyleOptionFrame shown(*frame);
                shown.palette.setBrush(QPalette::Base, shown.palette.brush(QPalette::Window));
                QProxyStyle::drawPrimitive(element, &shown, painter, widget);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_PushButton) {
            if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
                QStyleOptionButton drawn(*button);
                drawn.state &= ~State_HasFocus;
                QProxyStyle::drawControl(element, &drawn, painter, widget);
                if ((button->state & State_HasFocus) != 0) {
                    draw_focus_frame(
                        *button, button->rect.adjusted(kInset, kInset, -kInset, -kInset), painter);
                }
                return;
            }
        }
        QProxyStyle::drawControl(element, option, painter, widget);
        // A list or a tree with the focus: its frame is highlighted as an edit's is, so that
        // the focus shows also where no item is current.
        if (element == CE_ShapedFrame && (option->state & State_HasFocus) != 0 &&
            qobject_cast<const QAbstractItemView*>(widget) != nullptr) {
            painter->save();
            painter->setPen(focus_colour(option->palette));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option);
        if (control != CC_ToolButton || tool == nullptr) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        // The arrows of an up-down control: the focus inside the one that has it.
        QStyleOptionToolButton drawn(*tool);
        drawn.state &= ~State_HasFocus;
        QProxyStyle::drawComplexControl(control, &drawn, painter, widget);
        if ((tool->state & State_HasFocus) != 0) {
            draw_focus_frame(*tool, tool->rect.adjusted(kInset, kInset, -kInset, -kInset), painter);
        }
    }

private:
    // How far inside a button its focus frame runs, in pixels.
    static constexpr int kInset = 3;

    static QColor focus_colour(const QPalette& palette) {
        return palette.color(QPalette::Highlight).darker(125);
    }

    // The platform's focus frame: a dotted rectangle in the text colour, whenever the control
    // has the focus.
    static void draw_focus_frame(const QStyleOption* option, QPainter* painter) {
        draw_focus_frame(*option, option->rect, painter);
    }

    static void draw_focus_frame(const QStyleOption& option, const QRect& rect, QPainter* painter) {
        if (rect.width() < 3 || rect.height() < 3) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(option.palette.color(QPalette::WindowText));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    // A push button's panel as the application's style draws it without the focus (the dotted
    // frame shows the focus); the default button with a dark frame around it besides.
    void draw_push_button_panel(const QStyleOptionButton& button, QPainter* painter,
                                const QWidget* widget) const {
        QStyleOptionButton panel(button);
        panel.state &= ~State_HasFocus;
        const bool isDefault = (button.features & QStyleOptionButton::DefaultButton) != 0;
        if (isDefault) panel.rect = button.rect.adjusted(1, 1, -1, -1);
        QProxyStyle::drawPrimitive(PE_PanelButtonCommand, &panel, painter, widget);
        if (!isDefault) return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(
            QPen(button.palette.color(
                     (button.state & State_Enabled) != 0 ? QPalette::Active : QPalette::Disabled,
                     QPalette::WindowText),
                 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(button.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

QStyle* dialog_style() {
    // One for the application: made over a fresh instance of the application's own style (a
    // proxy takes its base over, so it cannot wrap the application's), and destroyed with it.
    static QPointer<QStyle> style;
    if (style.isNull()) {
        QStyle* base = QStyleFactory::create(QApplication::style()->name());
        style = new DialogStyle(base);  // a null base: the platform's default style
        style->setParent(qApp);
    }
    return style.data();
}

}  // namespace featplot_display_qt

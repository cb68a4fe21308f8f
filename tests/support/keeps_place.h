#pragma once
// Whether a page keeps what the user is doing across a reload: the helper
// types into a field, runs the page's reload (a poll tick, a debounced
// search, a save, a refresh), and checks that the same widget still has
// the focus, the caret where the typing left it and the typed text, and
// that each scroll area given kept its value.
//
//   EXPECT_TRUE(keepsPlace({.field = page->searchField(),
//                           .typed = u"acme"_s,
//                           .reload = [&] { clock.advance(300ms); waitUntil([&] { return !ctrl.isLoading(); }); },
//                           .scrolled = {{page->listArea()}}}));
//
// A field may be a wrapper (a kit text field, a search bar): the typing goes
// to the input its focus proxies lead to. A scroll area given is first
// scrolled to `value` (half its range when not given); one with nothing to
// scroll fails the check, so a row of the table cannot pass by having no
// rows. The page must be shown in a window; the helper makes it active.
// A page with nothing to type into gives no field: then only its scroll
// areas are checked.

#include "tests/support/task_runner.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

struct KeepsPlace
{
    struct Scrolled
    {
        QAbstractScrollArea *area = nullptr;
        std::optional<int> value; // where it is put first: half its range when none
        Qt::Orientation orientation = Qt::Vertical;
    };

    QWidget *field = nullptr;     // what the user types into; none on a page without input
    QString typed;                // the keys typed, at the end of what the field holds
    std::function<void()> reload; // runs the page's reload to its end
    std::vector<Scrolled> scrolled;
};

namespace keeps_place_detail {

// The input behind a field: the end of its focus proxies.
inline QWidget *inputOf(QWidget *field)
{
    QWidget *input = field;
    while (input && input->focusProxy())
        input = input->focusProxy();
    return input;
}

inline std::optional<int> caretOf(QWidget *input)
{
    if (auto *line = qobject_cast<QLineEdit *>(input))
        return line->cursorPosition();
    if (auto *rich = qobject_cast<QTextEdit *>(input))
        return rich->textCursor().position();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        return plain->textCursor().position();
    return std::nullopt;
}

inline QString textOf(QWidget *input)
{
    if (auto *line = qobject_cast<QLineEdit *>(input))
        return line->text();
    if (auto *rich = qobject_cast<QTextEdit *>(input))
        return rich->toPlainText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        return plain->toPlainText();
    return {};
}

inline void moveCaretToEnd(QWidget *input)
{
    if (auto *line = qobject_cast<QLineEdit *>(input)) {
        line->end(false);
    } else if (auto *rich = qobject_cast<QTextEdit *>(input)) {
        rich->moveCursor(QTextCursor::End);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(input)) {
        plain->moveCursor(QTextCursor::End);
    }
}

inline QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className())
        + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

inline QScrollBar *barOf(const KeepsPlace::Scrolled &scrolled)
{
    return scrolled.orientation == Qt::Vertical ? scrolled.area->verticalScrollBar()
                                                : scrolled.area->horizontalScrollBar();
}

} // namespace keeps_place_detail

inline ::testing::AssertionResult keepsPlace(const KeepsPlace &check)
{
    using namespace keeps_place_detail;
    if ((!check.field && check.scrolled.empty()) || !check.reload)
        return ::testing::AssertionFailure() << "no field, scroll area or reload to check";
    const QPointer<QWidget> input(check.field ? inputOf(check.field) : nullptr);
    if (check.field && !caretOf(input))
        return ::testing::AssertionFailure() << nameOf(input).toStdString() << " takes no typing";
    QWidget *shown = input ? input.data() : check.scrolled.front().area;
    QWidget *window = shown ? shown->window() : nullptr;
    if (!window || !window->isVisible())
        return ::testing::AssertionFailure() << "the page is not shown";
    window->activateWindow();
    if (!waitUntil([&] { return QApplication::activeWindow() == window; }, std::chrono::seconds(5)))
        return ::testing::AssertionFailure() << "the page's window does not become active";

    if (input) {
        input->setFocus(Qt::MouseFocusReason);
        moveCaretToEnd(input);
        QTest::keyClicks(input, check.typed);
        if (QApplication::focusWidget() != input)
            return ::testing::AssertionFailure() << "typing left the focus in "
                                                 << nameOf(QApplication::focusWidget()).toStdString() << ", before any reload";
    }

    std::vector<QPointer<QScrollBar>> bars;
    std::vector<QString> names;
    std::vector<int> values;
    for (const KeepsPlace::Scrolled &scrolled : check.scrolled) {
        if (!scrolled.area)
            return ::testing::AssertionFailure() << "a scroll area given is null";
        QScrollBar *bar = barOf(scrolled);
        if (bar->maximum() <= bar->minimum())
            return ::testing::AssertionFailure() << nameOf(scrolled.area).toStdString() << " has nothing to scroll";
        bar->setValue(scrolled.value.value_or((bar->minimum() + bar->maximum()) / 2));
        bars.emplace_back(bar);
        names.push_back(nameOf(scrolled.area));
        values.push_back(bar->value());
    }
    const bool typedInto = input;
    const QString text = input ? textOf(input) : QString();
    const int caret = input ? *caretOf(input) : 0;

    check.reload();
    QCoreApplication::processEvents();

    if (typedInto) {
        if (!input)
            return ::testing::AssertionFailure() << "the reload destroyed the field typed into";
        if (!input->isVisible())
            return ::testing::AssertionFailure() << "the reload hid the field typed into";
        if (QApplication::focusWidget() != input)
            return ::testing::AssertionFailure() << "the reload moved the focus to "
                                                 << nameOf(QApplication::focusWidget()).toStdString();
        if (textOf(input) != text)
            return ::testing::AssertionFailure() << "the text \"" << text.toStdString() << "\" became \""
                                                 << textOf(input).toStdString() << "\"";
        if (*caretOf(input) != caret)
            return ::testing::AssertionFailure() << "the caret moved from " << caret << " to " << *caretOf(input);
    }
    for (size_t i = 0; i < bars.size(); ++i) {
        if (!bars[i])
            return ::testing::AssertionFailure() << "the reload destroyed the scroll area " << names[i].toStdString();
        if (bars[i]->value() != values[i])
            return ::testing::AssertionFailure() << names[i].toStdString() << " went from " << values[i] << " to "
                                                 << bars[i]->value();
    }
    return ::testing::AssertionSuccess();
}

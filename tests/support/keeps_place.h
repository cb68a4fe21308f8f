#pragma once
// Whether a page keeps what the user is doing across a reload: the helper
// types into a field, puts the caret in the middle of its text with a part
// selected, scrolls every scroll area of the page that has something to
// scroll to half its range (or where `at` says), runs the page's reload (a poll tick, a
// debounced search, a save, a refresh) and then checks, once deferred
// deletes are delivered and every animation has come to its end, that the
// same widget still has the focus, the text, the caret and the selection,
// and that each of those scroll areas is still the one shown, at its value.
//
//   EXPECT_TRUE(keepsPlace({.page = page,
//                           .field = page->searchField(),
//                           .typed = u"acme"_s,
//                           .reload = [&] { backend.answer(…one more row…); clock.advance(300ms); waitUntil(…); }}));
//
// The reload must bring an answer that differs from the first, as a real
// poll does (a row added, a field changed): a reload after which the page
// shows the same texts fails, since it proves nothing (`landed` tells an
// answer that shows in no text, such as a drop-down's options). A page with a
// scrolled list must have one to scroll, so that a row of the table cannot
// pass by having no rows; a form that fits its page, or a reload whose answer
// leaves nothing to scroll (a search that finds nothing), says
// `.scrolls = false`, and then only the field is checked. A field may be a wrapper (a kit text field, a search
// bar): the typing goes to the input its focus proxies lead to. A page with
// nothing to type into gives no field: then only its scroll areas are
// checked. The page must be shown in a window; the helper makes it active.

#include "tests/support/task_runner.h"
#include "tests/support/test_clock.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

struct KeepsPlace
{
    QWidget *page = nullptr;      // whose scroll areas are checked; the field's window when none
    QWidget *field = nullptr;     // what the user types into; none on a page without input
    QString typed;                // the keys typed, at the end of what the field holds
    std::function<void()> reload; // runs the page's reload, with an answer that differs, to its end
    bool scrolls = true;          // some scroll area of the page has something to scroll, and keeps it
    // Where in its range each area is scrolled first: the middle, or 1 for a
    // reader at the foot of a form, where a part that shrinks for a moment
    // pulls the place up with it.
    double at = 0.5;
    // Where the differing answer shows in no text of the page (the options a
    // drop-down holds): whether it landed.
    std::function<bool()> landed;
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

// Where the caret is and what is selected: [start, end) with the caret at end.
struct Caret
{
    int start = 0;
    int end = 0;
    bool operator==(const Caret &) const = default;
};

inline std::optional<Caret> caretOf(QWidget *input)
{
    if (auto *line = qobject_cast<QLineEdit *>(input)) {
        if (!line->hasSelectedText())
            return Caret{line->cursorPosition(), line->cursorPosition()};
        return Caret{line->selectionStart(), line->selectionEnd()};
    }
    QTextCursor cursor;
    if (auto *rich = qobject_cast<QTextEdit *>(input))
        cursor = rich->textCursor();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        cursor = plain->textCursor();
    else
        return std::nullopt;
    return Caret{cursor.anchor(), cursor.position()};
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

// Selects [start, end), the caret at end.
inline void select(QWidget *input, int start, int end)
{
    if (auto *line = qobject_cast<QLineEdit *>(input)) {
        line->setSelection(start, end - start);
        return;
    }
    const auto place = [&](auto *edit) {
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    };
    if (auto *rich = qobject_cast<QTextEdit *>(input))
        place(rich);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(input))
        place(plain);
}

inline QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    const QString name = widget->objectName();
    return QString::fromLatin1(widget->metaObject()->className())
        + (name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

// The texts the page shows, in order: what a differing answer changes (a
// view's cells among them).
inline QStringList shownTexts(QWidget *page, const QWidget *typedInto)
{
    QStringList texts;
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        if (widget == typedInto || !widget->isVisibleTo(page))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.append(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.append(button->text());
        else if (auto *line = qobject_cast<QLineEdit *>(widget))
            texts.append(line->text());
        else if (auto *view = qobject_cast<QAbstractItemView *>(widget); view && view->model()) {
            const QAbstractItemModel *model = view->model();
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    texts.append(model->index(row, column).data().toString());
        }
    }
    return texts;
}

// One bar of a scroll area of the page, with something to scroll.
struct Bar
{
    QPointer<QAbstractScrollArea> area;
    QPointer<QScrollBar> bar;
    QString name;
    int value = 0;
};

inline std::vector<Bar> scrollingBars(QWidget *page)
{
    std::vector<Bar> bars;
    QList<QAbstractScrollArea *> areas = page->findChildren<QAbstractScrollArea *>();
    if (auto *itself = qobject_cast<QAbstractScrollArea *>(page))
        areas.prepend(itself);
    for (QAbstractScrollArea *area : areas) {
        if (!area->isVisible())
            continue;
        for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
            if (bar->maximum() > bar->minimum())
                bars.push_back({area, bar,
                                nameOf(area) + (bar->orientation() == Qt::Vertical ? QString() : QStringLiteral(" (sideways)")),
                                0});
    }
    return bars;
}

// Lets what the reload set off come to rest: queued shows and layouts,
// deferred deletes, slides and fades.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settleAnimations();
    TestClock::flush();
}

} // namespace keeps_place_detail

inline ::testing::AssertionResult keepsPlace(const KeepsPlace &check)
{
    using namespace keeps_place_detail;
    if (!check.reload)
        return ::testing::AssertionFailure() << "no reload to check";
    if (!check.field && !check.scrolls)
        return ::testing::AssertionFailure() << "no field and no scroll to check";
    const QPointer<QWidget> input(check.field ? inputOf(check.field) : nullptr);
    if (check.field && !caretOf(input))
        return ::testing::AssertionFailure() << nameOf(input).toStdString() << " takes no typing";
    const QPointer<QWidget> page(check.page ? check.page : (input ? input->window() : nullptr));
    if (!page)
        return ::testing::AssertionFailure() << "no page or field to check";
    QWidget *window = page->window();
    if (!window->isVisible() || !page->isVisible())
        return ::testing::AssertionFailure() << "the page is not shown";
    window->activateWindow();
    if (!waitUntil([&] { return QApplication::activeWindow() == window; }, std::chrono::seconds(5)))
        return ::testing::AssertionFailure() << "the page's window does not become active";
    settle();

    const QStringList before = shownTexts(page, input);
    // The reader scrolls every list (to the middle, unless told) first, then types.
    std::vector<Bar> bars = check.scrolls ? scrollingBars(page) : std::vector<Bar>();
    if (check.scrolls && bars.empty())
        return ::testing::AssertionFailure() << "no scroll area of the page has anything to scroll";
    for (Bar &shown : bars) {
        shown.bar->setValue(shown.bar->minimum() + int((shown.bar->maximum() - shown.bar->minimum()) * check.at));
        shown.value = shown.bar->value();
    }
    if (input) {
        input->setFocus(Qt::MouseFocusReason);
        moveCaretToEnd(input);
        QTest::keyClicks(input, check.typed);
        if (QApplication::focusWidget() != input)
            return ::testing::AssertionFailure() << "typing left the focus in "
                                                 << nameOf(QApplication::focusWidget()).toStdString() << ", before any reload";
        // The caret in the middle, with the quarter before it selected.
        const int length = int(textOf(input).size());
        select(input, length / 4, length / 2);
    }

    const bool typedInto = input;
    const QString text = input ? textOf(input) : QString();
    const Caret caret = input ? *caretOf(input) : Caret{};

    check.reload();
    settle();

    if (!page)
        return ::testing::AssertionFailure() << "the reload destroyed the page";
    if (typedInto) {
        if (!input)
            return ::testing::AssertionFailure() << "the reload destroyed the field typed into";
        if (!input->isVisible())
            return ::testing::AssertionFailure() << "the reload hid the field typed into";
        if (QApplication::focusWidget() != input)
            return ::testing::AssertionFailure() << "the reload moved the focus to "
                                                 << nameOf(QApplication::focusWidget()).toStdString()
                                                 << (QApplication::focusWidget() && QApplication::focusWidget()->parentWidget()
                                                         ? " in " + nameOf(QApplication::focusWidget()->parentWidget()).toStdString()
                                                         : std::string());
        if (textOf(input) != text)
            return ::testing::AssertionFailure() << "the text \"" << text.toStdString() << "\" became \""
                                                 << textOf(input).toStdString() << "\"";
        const Caret now = *caretOf(input);
        if (now.end != caret.end)
            return ::testing::AssertionFailure() << "the caret moved from " << caret.end << " to " << now.end;
        if (now != caret)
            return ::testing::AssertionFailure() << "the selection went from " << caret.start << "–" << caret.end
                                                 << " to " << now.start << "–" << now.end;
    }
    for (const Bar &shown : bars) {
        if (!shown.area || !shown.bar)
            return ::testing::AssertionFailure() << "the reload destroyed the scroll area " << shown.name.toStdString();
        if (!shown.area->isVisible())
            return ::testing::AssertionFailure() << "the scroll area " << shown.name.toStdString()
                                                 << " is no longer the one shown";
        if (shown.bar->value() != shown.value)
            return ::testing::AssertionFailure() << shown.name.toStdString() << " went from " << shown.value << " to "
                                                 << shown.bar->value();
    }
    if (check.landed ? !check.landed() : shownTexts(page, input) == before)
        return ::testing::AssertionFailure()
               << "the page shows the same after the reload: give it an answer that differs from the first";
    return ::testing::AssertionSuccess();
}

/*
 * Shows toast cards and message bars in the fixture's window and checks their look, their place,
 * their stacking and how long they stay. Messages arrive either straight through customSnackBar()
 * and DesktopToasts, or through UserMessages once installUserMessageToasts() has connected it to a
 * window. The tests read the result from the widgets on screen, mostly as a list of cards sorted
 * from top to bottom. Timing runs on the real clock: settle() moves the test along, and the checks
 * sit just before or just after each deadline.
 */
#include "app/ui_kit/overlay/desktop_edit_drawer.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/overlay/message_bar.h"
#include "app/ui_kit/overlay/user_message_toasts.h"
#include "tests/app/ui_kit_overlay/overlay_fixture.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include <QLabel>
#include <QToolButton>

using namespace std::chrono_literals;

namespace {

class ToastTest : public OverlayTest
{
protected:
    // The cards on screen, top to bottom.
    QList<ToastCard *> stack() const
    {
        // Sorted by position because the tests pick cards by index: first() is the oldest card,
        // highest up, and last() the newest, nearest the corner.
        QList<ToastCard *> cards = visibleInWindow<ToastCard>();
        std::sort(cards.begin(), cards.end(), [this](const ToastCard *a, const ToastCard *b) {
            return geometryInWindow(a).top() < geometryInWindow(b).top();
        });
        return cards;
    }

    // The card itself as the user sees it (its shadow's room left out).
    QRect cardInWindow(const ToastCard *card) const
    {
        // cardRect() is in the card widget's own coordinates, so it is moved by the widget's place
        // in the window.
        return card->cardRect().translated(geometryInWindow(card).topLeft());
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const ToastCard *card : stack())
            texts << card->message();
        return texts;
    }
};

TEST_F(ToastTest, EachKindHasItsTitleAndAccent)
{
    struct Case
    {
        ToastType type;
        QString title;
        QColor accent;
        QString icon;
    };
    const Case cases[] = {
        {ToastType::success, QStringLiteral("Success"), QColor(0x22, 0xC5, 0x5E), QStringLiteral("circle_check_filled")},
        {ToastType::failed, QStringLiteral("Error"), QColor(0xEF, 0x44, 0x44), QStringLiteral("alert_circle")},
        {ToastType::warning, QStringLiteral("Notice"), QColor(0xF5, 0x9E, 0x0B), QStringLiteral("alert_triangle")},
    };
    for (const Case &c : cases) {
        customSnackBar(window.get(), QStringLiteral("Saved"), c.type);
        // Cards from the earlier cases are still up, since nothing waits between passes; the one
        // just shown is the last.
        const QList<ToastCard *> cards = stack();
        ASSERT_FALSE(cards.isEmpty());
        EXPECT_EQ(cards.last()->title(), c.title);
        EXPECT_EQ(cards.last()->accent(), c.accent);
        EXPECT_EQ(cards.last()->message(), QStringLiteral("Saved"));
        // grab() paints the card at once, without waiting for the event loop, so its icons have
        // been drawn before they are looked up.
        cards.last()->grab();
        EXPECT_TRUE(test_support::findIcon(cards.last(), c.icon)) << c.icon.toStdString();
        EXPECT_TRUE(test_support::findIcon(cards.last(), QStringLiteral("close")));
    }
}

TEST_F(ToastTest, StackUpwardFromTheCornerAndLeaveInTheOrderShown)
{
    // The cards come at 0, 120 and 240 ms, so with 900 ms each and a 200 ms slide they are gone at
    // 1100, 1220 and 1340. The checks below fall 10 ms after each of these.
    DesktopToasts::show(window.get(), QStringLiteral("first"), ToastType::success, 900ms);
    settle(120);
    DesktopToasts::show(window.get(), QStringLiteral("second"), ToastType::failed, 900ms);
    settle(120);
    DesktopToasts::show(window.get(), QStringLiteral("third"), ToastType::warning, 900ms);
    settle(250); // t = 490

    ASSERT_EQ(messages(), (QStringList{"first", "second", "third"}));
    const QList<ToastCard *> cards = stack();
    const QRect newest = cardInWindow(cards.at(2));
    // QRect::right() and bottom() name the last pixel inside, so 1 is added to get the edge
    // itself: 20 from the window's corner, and 10 between cards.
    EXPECT_EQ(newest.right() + 1, window->width() - 20);
    EXPECT_EQ(newest.bottom() + 1, window->height() - 20);
    EXPECT_EQ(cardInWindow(cards.at(1)).bottom() + 1 + 10, newest.top());
    EXPECT_EQ(cardInWindow(cards.at(0)).bottom() + 1 + 10, cardInWindow(cards.at(1)).top());
    screenshot(QStringLiteral("toast_stack"));

    // Each leaves 900 ms after it came, then slides out over 200 ms; the
    // others close up towards the corner.
    settle(400); // t = 890
    // 10 ms before the first card's time is up, so none may have left yet.
    EXPECT_EQ(messages().size(), 3);
    settle(220); // t = 1110
    EXPECT_EQ(messages(), (QStringList{"second", "third"}));
    EXPECT_EQ(cardInWindow(stack().last()).bottom() + 1, window->height() - 20);
    settle(120); // t = 1230
    EXPECT_EQ(messages(), (QStringList{"third"}));
    settle(120); // t = 1350
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(ToastTest, ClosingTheMiddleCardLeavesTheOthersAndTheirTime)
{
    for (const char *text : {"one", "two", "three"})
        DesktopToasts::show(window.get(), QString::fromLatin1(text), ToastType::success, 2000ms);
    settle(250);
    ASSERT_EQ(messages().size(), 3);

    click(stack().at(1)->closeButton());
    settle(350); // t = 600
    EXPECT_EQ(messages(), (QStringList{"one", "three"}));

    // The others still run their own time: gone after it, not before.
    settle(1390); // t = 1990
    // 10 ms short of the 2000 ms, so closing a neighbour has not shortened their time; the next
    // wait ends at 2210, past the slide that finishes at 2200.
    EXPECT_EQ(messages(), (QStringList{"one", "three"}));
    settle(220);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(ToastTest, CustomSnackBarShowsForTwoSeconds)
{
    customSnackBar(window.get(), QStringLiteral("Lead updated"), ToastType::success);
    settle(1990);
    EXPECT_EQ(messages(), QStringList{"Lead updated"});
    // At 2000 ms the slide only starts, so the card still counts as visible until about 2200.
    settle(10);
    EXPECT_EQ(messages(), QStringList{"Lead updated"}) << "sliding out over 200 ms";
    settle(200);
    EXPECT_EQ(messages(), QStringList());
}

TEST_F(ToastTest, LongMessagesWrapInsideTheWidestCard)
{
    customSnackBar(window.get(), QStringLiteral("Short"), ToastType::warning);
    // Each of the 40 spaces becomes "word ", giving 200 characters, far more than one line of the
    // widest card holds.
    customSnackBar(window.get(), QString(40, QLatin1Char(' ')).replace(QLatin1Char(' '), QStringLiteral("word ")),
                   ToastType::warning);
    settle(250);
    const QList<ToastCard *> cards = stack();
    ASSERT_EQ(cards.size(), 2);
    // The short message was shown first, so it is the upper card; 280 is the least width and 360
    // the greatest.
    EXPECT_GE(cards.at(0)->cardRect().width(), 280);
    EXPECT_EQ(cards.at(1)->cardRect().width(), 360);
    EXPECT_GT(cards.at(1)->cardRect().height(), 2 * cards.at(0)->cardRect().height());
}

TEST_F(ToastTest, TheSoftShadowIsPaintedInRoomThatHoldsItsBlur)
{
    customSnackBar(window.get(), QStringLiteral("Saved"), ToastType::success);
    settle(250);
    ASSERT_EQ(stack().size(), 1);
    ToastCard *card = stack().first();
    // #0F172A at 0x1A, 6 down, blurred over 18: more room below than above.
    EXPECT_EQ(card->contentsMargins(), QMargins(18, 12, 18, 24));
    EXPECT_EQ(card->cardRect(), card->rect().marginsRemoved(card->contentsMargins()));
    QImage drawn(card->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, so whatever is not card or shadow stays
    // transparent and the alpha checks mean something.
    card->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const int x = card->cardRect().center().x();
    EXPECT_GT(qAlpha(drawn.pixel(x, card->cardRect().bottom() + 6)), 0) << "the shadow, under the card";
    EXPECT_GT(qAlpha(drawn.pixel(x, card->cardRect().bottom() + 6)), qAlpha(drawn.pixel(x, card->height() - 1)))
        << "fading out within the room";
    EXPECT_EQ(qAlpha(drawn.pixel(1, 1)), 0);
}

TEST_F(ToastTest, StaysAboveADrawerOpenedAfterIt)
{
    customSnackBar(window.get(), QStringLiteral("Shown first"), ToastType::success);
    // The drawer adds its layer after the toast is already up, so the toast must be brought back
    // above it.
    auto drawer = showDesktopEditDrawer(window.get(), new QLabel(QStringLiteral("Form")));
    settle(300);
    ASSERT_EQ(host->layerCount(), 1);
    const QList<ToastCard *> cards = stack();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_TRUE(isOnTop(cards.first()));
    // And the one shown while the drawer is open, too.
    customSnackBar(window.get(), QStringLiteral("Shown over it"), ToastType::failed);
    settle(250);
    EXPECT_TRUE(isOnTop(stack().last()));
    EXPECT_EQ(stack().last()->message(), QStringLiteral("Shown over it"));
}

TEST_F(ToastTest, ControllersAndTheCoreReachTheMainWindow)
{
    installUserMessageToasts(window.get());
    // No widget is passed here: the window given to installUserMessageToasts() is the one used.
    customSnackBar(QStringLiteral("From a controller"), ToastType::warning);
    UserMessages::show(QStringLiteral("Unable to open link"), MessageKind::Failed);
    settle(250);
    ASSERT_EQ(messages(), (QStringList{"From a controller", "Unable to open link"}));
    EXPECT_EQ(stack().last()->type(), ToastType::failed);

    EXPECT_EQ(toastTypeFor(MessageKind::Success), ToastType::success);
    EXPECT_EQ(toastTypeFor(MessageKind::Warning), ToastType::warning);
    // These settings are not tied to the fixture, so they are cleared to keep later messages from
    // reaching this test's window.
    UserMessages::setSink({});
    DesktopToasts::setMainWindow(nullptr);
}

// A message bar is no toast: a plain line at the foot of the window for the
// time given, then gone.
TEST_F(ToastTest, AMessageBarShowsItsLineForItsTime)
{
    installUserMessageToasts(window.get());
    auto *button = new QWidget(window.get());
    // The button only tells which window the bar belongs to; the bar appears at the window's foot,
    // not beside the button.
    UserMessages::showBar(QStringLiteral("Unable to open dialer"), 4000, button);
    settle(250);
    const QList<QLabel *> bars = window->findChildren<QLabel *>(QStringLiteral("messageBar"));
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(bars.first()->text(), QStringLiteral("Unable to open dialer"));
    EXPECT_TRUE(stack().isEmpty()) << "no toast card";
    // At the window's bottom left corner (it sits in the overlay's slot).
    const QRect placed(bars.first()->mapTo(window.get(), QPoint(0, 0)), bars.first()->size());
    EXPECT_GT(placed.bottom(), window->height() - 60) << placed.bottom();
    EXPECT_LT(placed.left(), 40) << placed.left();
    saveShot(*window, QStringLiteral("overlay"), QStringLiteral("message_bar"));
    settle(3600);
    // About 3850 ms have passed, still inside the 4000; the next wait ends near 4550, which leaves
    // room for the bar to go.
    EXPECT_EQ(window->findChildren<QLabel *>(QStringLiteral("messageBar")).size(), 1);
    settle(700);
    EXPECT_TRUE(window->findChildren<QLabel *>(QStringLiteral("messageBar")).isEmpty());
    UserMessages::setSink({});
    UserMessages::setBarSink({});
    DesktopToasts::setMainWindow(nullptr);
}

TEST_F(ToastTest, AWindowWithoutOverlayShowsNothing)
{
    QWidget bare;
    auto *child = new QWidget(&bare);
    // Neither a window without an overlay nor a null widget is an error: the message is dropped
    // and no card is made.
    customSnackBar(child, QStringLiteral("Lost"), ToastType::success);
    customSnackBar(nullptr, QStringLiteral("Lost"), ToastType::success);
    EXPECT_TRUE(bare.findChildren<ToastCard *>().isEmpty());
    EXPECT_TRUE(stack().isEmpty());
}

} // namespace

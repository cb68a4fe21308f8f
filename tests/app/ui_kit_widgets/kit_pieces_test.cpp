// The kit's moving pieces (swipe views, pinned headers, pill strips, eased
// scrolls) on a stepped clock, its soft shadow, its growing field, its cut
// label, its round pills and the one scroll bar of every themed window.
#include "app/ui_kit/widgets/eased_scroll.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/growing_text_field.h"
#include "app/ui_kit/widgets/pill_round.h"
#include "app/ui_kit/widgets/pill_strip.h"
#include "app/ui_kit/widgets/pinned_sections.h"
#include "app/ui_kit/widgets/soft_shadow.h"
#include "app/ui_kit/widgets/swipe_tab_view.h"
#include "platform/rx/rx.h"
#include "tests/support/app_look.h"
#include "tests/support/test_clock.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class KitPieceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
    }

    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        TestClock::flush();
    }

    // A press, moves in steps and a release, as a finger or the mouse gives them.
    static void drag(QWidget *on, QPoint from, QPoint to)
    {
        const auto send = [on](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(on->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(on, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 5; ++i)
            send(QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

    static void sidewaysScroll(QWidget *on, int dx, Qt::ScrollPhase phase)
    {
        const QPointF at(on->rect().center());
        QWheelEvent event(at, on->mapToGlobal(at), QPoint(dx, 0), QPoint(dx, 0), Qt::NoButton, Qt::NoModifier, phase,
                          false);
        QApplication::sendEvent(on, &event);
    }

    TestClock clock;
    std::unique_ptr<QWidget> window;
};

TEST_F(KitPieceTest, ASwipeMovesTheViewAndItsStripAndATapMovesTheView)
{
    auto *column = new QVBoxLayout(window.get());
    auto *strip = new PillStrip({{u"One"_s}, {u"Two"_s}, {u"Three"_s}}, PillLook{}, 0);
    auto *views = new SwipeTabView;
    auto *button = new QPushButton(u"Open"_s);
    QSignalSpy clicks(button, &QPushButton::clicked);
    views->addView(button);
    auto *second = new QLabel(u"second"_s);
    views->addView(second);
    views->addView(new QLabel(u"third"_s));
    views->bindStrip(strip);
    column->addWidget(strip);
    column->addWidget(views, 1);
    show();

    // A drag to the left over a button, past a third of the width: the next
    // view, and the press was no click.
    drag(button, QPoint(300, 20), QPoint(150, 24));
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_EQ(strip->currentIndex(), 1) << "the strip moves as the slide starts";
    ASSERT_TRUE(settleAnimations());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(clicks.count(), 0);

    // A short drag springs back.
    drag(second, QPoint(300, 20), QPoint(260, 20));
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(views->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(views->position(), 1.0);

    // Two fingers scrolling sideways, to the left (what the label under them
    // ignores, Qt hands on to the stack).
    sidewaysScroll(views, -90, Qt::ScrollUpdate);
    sidewaysScroll(views, -90, Qt::ScrollUpdate);
    sidewaysScroll(views, 0, Qt::ScrollEnd);
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(views->currentIndex(), 2);
    EXPECT_EQ(strip->currentIndex(), 2);

    // A tap on the strip's first pill slides back to the first view; the
    // views tell they have come to rest once, at the end of the slide.
    QSignalSpy settled(views, &SwipeTabView::settled);
    QTest::mouseClick(strip->pill(0), Qt::LeftButton);
    EXPECT_EQ(views->currentIndex(), 0);
    EXPECT_EQ(settled.count(), 0);
    ASSERT_TRUE(settleAnimations());
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->geometry(), views->rect());
    ASSERT_EQ(settled.count(), 1);
    EXPECT_EQ(settled.at(0).at(0).toInt(), 0);
}

TEST_F(KitPieceTest, AnObservableIndexAndTheViewsFollowEachOther)
{
    platform::Rx<int> tab{0};
    QObject owner;
    auto *views = new SwipeTabView(window.get());
    views->addView(new QLabel(u"a"_s));
    views->addView(new QLabel(u"b"_s));
    views->resize(400, 300);
    views->bindIndex(tab, &owner);
    show();
    tab.set(1);
    EXPECT_EQ(views->currentIndex(), 1);
    ASSERT_TRUE(settleAnimations());
    EXPECT_TRUE(views->view(1)->isVisible());
    drag(views->view(1), QPoint(100, 20), QPoint(300, 20));
    EXPECT_EQ(tab.value(), 0);
}

TEST_F(KitPieceTest, ThePinnedHeaderStaysUnderTheTopEdgeUntilTheNextPushesIt)
{
    auto *view = new PinnedSectionsView(window.get());
    view->resize(300, 200);
    for (const QString &name : {u"Contacts"_s, u"Deals"_s, u"Notes"_s}) {
        auto *body = new QWidget;
        body->setFixedHeight(300);
        view->addSection(new QLabel(name), body, 56);
    }
    show();
    const auto shownTop = [view](int section) { return view->header(section)->mapTo(view->viewport(), QPoint()).y(); };
    QScrollBar *bar = view->verticalScrollBar();

    bar->setValue(100);
    EXPECT_EQ(view->pinnedSection(), 0);
    EXPECT_EQ(shownTop(0), 0);
    EXPECT_EQ(shownTop(1), view->sectionTop(1) - 100);

    // The next header, 20 below the top edge, has pushed the first up.
    bar->setValue(view->sectionTop(1) - 20);
    EXPECT_EQ(shownTop(1), 20);
    EXPECT_EQ(shownTop(0) + 56, 20);

    bar->setValue(view->sectionTop(1) + 50);
    EXPECT_EQ(view->pinnedSection(), 1);
    EXPECT_EQ(shownTop(1), 0);
    EXPECT_TRUE(view->header(1)->isVisible());
}

TEST_F(KitPieceTest, APillChangeRunsForItsDurationAndEachPillKeepsItsWidth)
{
    PillLook look;
    look.durationMs = 150;
    auto *strip = new PillStrip({{u"Overview"_s}, {u"Activity"_s, 3}, {u"Allocation"_s}, {u"Documents"_s}}, look, 0,
                                window.get());
    strip->setGeometry(0, 0, 200, 40); // narrower than its pills
    show();
    AnimatedPill *from = strip->pill(0);
    AnimatedPill *to = strip->pill(1);

    strip->setCurrentIndex(1);
    clock.step(75);
    EXPECT_GT(to->selection(), 0.5) << "eased out: most of the change comes first";
    EXPECT_LT(to->selection(), 1.0);
    EXPECT_GT(from->selection(), 0.0);
    clock.step(74);
    EXPECT_LT(to->selection(), 1.0);
    clock.step(1);
    EXPECT_DOUBLE_EQ(to->selection(), 1.0);
    EXPECT_DOUBLE_EQ(from->selection(), 0.0);
    EXPECT_EQ(to->fillColor(), look.selectedFill);
    EXPECT_EQ(to->textColor(), look.selectedText);
    EXPECT_EQ(platform::Clock::runningAnimations(), 0);

    for (int i = 0; i < strip->count(); ++i) {
        EXPECT_EQ(strip->pill(i)->size(), strip->pill(i)->sizeHint()) << i;
        if (i > 0)
            EXPECT_GE(strip->pill(i)->x(), strip->pill(i - 1)->geometry().right()) << "pills never overlap";
    }
    EXPECT_GT(strip->scrollArea()->horizontalScrollBar()->maximum(), 0);
    // The last pill chosen is scrolled whole into view; arrows say the row is
    // cut, and a pill the view cuts is not drawn.
    EXPECT_TRUE(strip->nextArrow()->isVisible());
    strip->setCurrentIndex(3);
    ASSERT_TRUE(settleAnimations());
    EXPECT_FALSE(strip->pill(3)->visibleRegion().isEmpty());
    const QScrollBar *bar = strip->scrollArea()->horizontalScrollBar();
    const int left = bar->value();
    const int right = left + strip->scrollArea()->viewport()->width();
    for (int i = 0; i < strip->count(); ++i) {
        const QRect box = strip->pill(i)->geometry();
        EXPECT_EQ(strip->pill(i)->isCutOff(), box.left() < left || box.right() + 1 > right) << i;
    }
    EXPECT_FALSE(strip->pill(3)->isCutOff());
    EXPECT_FALSE(strip->nextArrow()->isEnabled()) << "the end is reached";
    EXPECT_TRUE(strip->previousArrow()->isEnabled());
    strip->previousArrow()->click();
    ASSERT_TRUE(settleAnimations());
    EXPECT_FALSE(strip->pill(2)->isCutOff()) << "a step back shows the pill before whole";

    // A row that fits shows no arrow and cuts nothing.
    strip->setGeometry(0, 0, 900, 40);
    QCoreApplication::processEvents();
    EXPECT_FALSE(strip->nextArrow()->isVisible());
    EXPECT_FALSE(strip->previousArrow()->isVisible());
    for (int i = 0; i < strip->count(); ++i)
        EXPECT_FALSE(strip->pill(i)->isCutOff()) << i;
}

TEST_F(KitPieceTest, AnEasedScrollReachesItsEndAtItsDurationAndGivesWayToTheUser)
{
    auto *area = new QScrollArea(window.get());
    auto *content = new QWidget;
    content->setFixedSize(300, 1000);
    area->setWidget(content);
    area->setGeometry(0, 0, 320, 200);
    show();
    QScrollBar *bar = area->verticalScrollBar();
    const int end = bar->maximum();

    eased_scroll::toEnd(area, 200);
    clock.step(100);
    EXPECT_GT(bar->value(), end / 2);
    EXPECT_LT(bar->value(), end);
    // Rows laid out while it runs are reached too.
    content->setFixedSize(300, 1500);
    TestClock::flush();
    clock.step(100);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_GT(bar->maximum(), end);
    EXPECT_FALSE(eased_scroll::isRunning(bar));

    eased_scroll::toValue(bar, 0, 300);
    clock.step(50);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // the user scrolls
    const int held = bar->value();
    clock.step(300);
    EXPECT_EQ(bar->value(), held);
    EXPECT_FALSE(eased_scroll::isRunning(bar));
}

TEST_F(KitPieceTest, ASoftShadowReservesItsBlurAndPaintsInIt)
{
    const SoftShadow shadow{QColor(0x0F, 0x17, 0x2A), 0x1A, QPointF(0, 6), 18};
    EXPECT_EQ(shadow.room(), QMargins(18, 12, 18, 24));
    EXPECT_EQ(shadow.shade(), QColor(0x0F, 0x17, 0x2A, 0x1A));

    auto *card = new QWidget;
    card->setFixedSize(200, 100);
    card->setAutoFillBackground(true);
    SoftShadowFrame *frame = withSoftShadow(card, shadow, 8);
    frame->setParent(window.get());
    frame->adjustSize();
    show();
    EXPECT_EQ(frame->size(), QSize(236, 136));
    EXPECT_EQ(card->geometry().topLeft(), QPoint(18, 12));

    QImage drawn(frame->size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    frame->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    const auto alphaAt = [&](int x, int y) { return qAlpha(drawn.pixel(x, y)); };
    EXPECT_GT(alphaAt(118, 112 + 6), 0) << "under the card, inside the room";
    EXPECT_GT(alphaAt(118, 112 + 6), alphaAt(118, 112 + 20)) << "fading out";
    EXPECT_EQ(alphaAt(0, 0), 0) << "above the offset shadow's reach";
}

TEST_F(KitPieceTest, AGrowingFieldGrowsALineAtATimeThenScrolls)
{
    auto *field = new GrowingTextField(4, window.get());
    field->setFixedWidth(300);
    show();
    const int oneLine = field->height();
    EXPECT_EQ(field->shownLines(), 1);
    EXPECT_EQ(oneLine, field->heightForLines(1));

    QTest::keyClicks(field, u"first"_s);
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, u"second"_s);
    EXPECT_EQ(field->shownLines(), 2);
    EXPECT_GT(field->height(), oneLine);

    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, u"more"_s);
    }
    EXPECT_EQ(field->textLines(), 8);
    EXPECT_EQ(field->shownLines(), 4);
    EXPECT_EQ(field->height(), field->heightForLines(4));
    EXPECT_GT(field->verticalScrollBar()->maximum(), 0) << "past its most lines it scrolls";
    // A long line wraps and counts as the lines it takes.
    field->setPlainText(QString(200, u'x'));
    EXPECT_GT(field->textLines(), 1);
}

TEST_F(KitPieceTest, AnElidedLabelOfTwoLinesWrapsAtWordsAndCutsItsLastLine)
{
    auto *label = new ElidedLabel(u"one two three four five six seven eight nine ten eleven twelve"_s, window.get());
    label->setMaxLines(2);
    label->setFixedWidth(label->fontMetrics().horizontalAdvance(u"one two three"_s) + 4);
    show();
    const QStringList lines = label->shownText().split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.first(), u"one two three"_s);
    EXPECT_TRUE(lines.last().endsWith(u'\u2026'));
    EXPECT_TRUE(label->isCut());
    EXPECT_EQ(label->toolTip(), label->text());
    EXPECT_EQ(label->heightForWidth(label->width()), 2 * label->fontMetrics().lineSpacing());

    label->setText(u"one two"_s);
    EXPECT_FALSE(label->isCut());
    EXPECT_EQ(label->shownText(), u"one two"_s);

    // A line height of 1.4 spaces the lines by 1.4 times the font's size.
    QFont font = label->font();
    font.setPixelSize(20);
    label->setFont(font);
    label->setText(u"one two three four five six seven eight nine ten eleven twelve"_s);
    label->setLineHeight(1.4);
    EXPECT_EQ(label->lineStep(), 28);
    EXPECT_EQ(label->heightForWidth(label->width()), 2 * 28);
    label->setLineHeight(0);
    EXPECT_EQ(label->lineStep(), label->fontMetrics().lineSpacing());
}

// A cut label given a fixed width keeps it in a row whose other cells
// stretch: a column of fixed headings stands side by side, none over the next.
TEST_F(KitPieceTest, AnElidedLabelOfFixedWidthKeepsItsColumnInAStretchingRow)
{
    auto *row = new QWidget(window.get());
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    QList<ElidedLabel *> cells;
    const int stretch[] = {2, 3, 0, 0, 0};
    const int fixed[] = {0, 0, 88, 140, 110};
    for (int i = 0; i < 5; ++i) {
        auto *cell = new ElidedLabel(u"HEADING %1"_s.arg(i));
        QFont spaced = cell->font();
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
        cell->setFont(spaced);
        if (fixed[i])
            cell->setFixedWidth(fixed[i]);
        layout->addWidget(cell, stretch[i]);
        cells.append(cell);
    }
    row->setGeometry(0, 0, 800, 30);
    show();
    for (int i = 0; i < 5; ++i) {
        if (fixed[i])
            EXPECT_EQ(cells[i]->width(), fixed[i]) << i;
        if (i > 0)
            EXPECT_GE(cells[i]->x(), cells[i - 1]->geometry().right() + 1) << "cell " << i << " stands over cell " << i - 1;
    }
    EXPECT_EQ(cells[4]->geometry().right(), 799);
    // A cell without a fixed width still takes only its share, however long.
    cells[0]->setText(u"a long heading that would be far wider than its share of the row"_s.repeated(3));
    QApplication::processEvents();
    EXPECT_LT(cells[0]->width(), 300);
    EXPECT_TRUE(cells[0]->isCut());
    // Its width freed again, a cell goes back to taking its share.
    cells[2]->setMinimumWidth(0);
    cells[2]->setMaximumWidth(QWIDGETSIZE_MAX);
    cells[2]->setText(u"x"_s.repeated(200));
    QApplication::processEvents();
    for (int i = 1; i < 5; ++i)
        EXPECT_GE(cells[i]->x(), cells[i - 1]->geometry().right() + 1) << i;
    EXPECT_EQ(cells[4]->geometry().right(), 799);
}

// Every scroll area of a themed window draws the kit's thin bar: 8 wide (or
// high), no arrow buttons at its ends, whatever page it is on.
TEST_F(KitPieceTest, EveryScrollAreaOfTheWindowDrawsTheThinBar)
{
    AppLookRestore restore(window.get());
    AppBaseTheme::apply(AppBaseTheme::appTheme(), window.get());
    auto *area = new QScrollArea(window.get());
    auto *content = new QLabel(u"tall and wide"_s);
    content->setFixedSize(1200, 1200);
    area->setWidget(content);
    area->setGeometry(0, 0, 300, 200);
    show();
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        SCOPED_TRACE(bar->orientation() == Qt::Vertical ? "vertical" : "horizontal");
        ASSERT_TRUE(bar->isVisible());
        EXPECT_EQ(bar->orientation() == Qt::Vertical ? bar->width() : bar->height(), 8);
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        option.subControls = QStyle::SC_All;
        for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
            EXPECT_TRUE(bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).isEmpty());
    }
}

// In a themed window a button keeps the font its page gave it, with or
// without a style sheet of its own; a button given none wears 14 at weight
// 500, and the filled one its 16 at 600.
TEST_F(KitPieceTest, AThemedButtonKeepsTheFontItsPageGaveIt)
{
    AppLookRestore restore(window.get());
    AppBaseTheme::apply(AppBaseTheme::appTheme(), window.get());
    auto *column = new QVBoxLayout(window.get());
    const auto fontOf = [](int px, int weight) {
        QFont font = QApplication::font();
        font.setPixelSize(px);
        font.setWeight(QFont::Weight(weight));
        return font;
    };
    struct Case
    {
        const char *what;
        QPushButton *button;
        int px;
        int weight;
    };
    const auto made = [&](const char *what, int px, int weight, auto dress) {
        auto *button = new QPushButton(QString::fromLatin1(what));
        dress(button);
        column->addWidget(button);
        return Case{what, button, px, weight};
    };
    const Case cases[] = {
        made("plain", 14, 500, [](QPushButton *) {}),
        made("own font", 12, 600, [&](QPushButton *b) { b->setFont(fontOf(12, 600)); }),
        made("own font and sheet", 12, 600,
             [&](QPushButton *b) {
                 b->setFont(fontOf(12, 600));
                 b->setStyleSheet(u"QPushButton { color: white; background: #2196F3; border: none; }"_s);
             }),
        made("flat with own font", 13, 600,
             [&](QPushButton *b) {
                 b->setFlat(true);
                 b->setFont(fontOf(13, 600));
             }),
        made("filled", 16, 600, [](QPushButton *b) { AppBaseTheme::markPrimary(b); }),
    };
    show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QFontInfo shown(c.button->font());
        EXPECT_EQ(shown.pixelSize(), c.px);
        EXPECT_EQ(shown.weight(), c.weight);
    }
}

} // namespace

// A pill in a row squeezed below its text keeps both its round ends (twice its
// radius) and its text's own height.
TEST_F(KitPieceTest, ARoundPillInATightRowKeepsItsEndsAndItsText)
{
    struct Case {
        const char *what;
        QString look;
        int radius;
    };
    const Case cases[] = {
        {"small text, large radius", u"QLabel{border-radius:12px;background:#E0E7FF;font-size:11px;padding:0 8px;}"_s, 12},
        {"large text, small radius", u"QLabel{border-radius:6px;background:#E0E7FF;font-size:22px;padding:4px 8px;}"_s, 6},
    };
    for (const Case &c : cases) {
        QWidget row;
        auto *layout = new QVBoxLayout(&row);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *pill = new QLabel(u"Manual"_s);
        pill->setStyleSheet(c.look);
        layout->addWidget(keepPillRound(pill, c.radius));
        const int ownHeight = pill->minimumSizeHint().height();
        row.resize(200, 1); // squeezed as far as the layout lets it
        row.show();
        QCoreApplication::processEvents();
        EXPECT_GE(pill->height(), 2 * c.radius) << c.what;
        EXPECT_GE(pill->height(), ownHeight) << c.what;
    }
}

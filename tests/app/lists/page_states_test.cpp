// The page states (loading, empty, not found, failed) and the floating
// header of the small-screen lists.
#include "tests/app/lists/lists_fixture.h"

#include "app/lists/panels/floating_header.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Adds nothing to the fixture, so each test gets its own shown 1280x720 window; the isVisible()
// checks need it, since a child is visible only when its parents are.
class PageStatesTest : public ListsWindowTest
{
};

TEST_F(PageStatesTest, SpinnerPictureAndTextAndRetry)
{
    int retries = 0;
    // The window is the parent and deletes the widget in TearDown, after the test body has ended.
    // The retry handler holds a reference to the local counter, so it may run only while the body
    // does.
    auto *states = new PageStates({.spinner = {.diameter = 20},
                                   .empty = {.picture = PagePicture{.svg = u"assets/svg/history.svg"_s, .size = 64},
                                             .text = u"No activity logs yet"_s},
                                   .notFound = {.picture = PagePicture{.glyph = DtGlyph::Person}, .text = u"Gone"_s},
                                   .failedWhat = u"deals"_s,
                                   .retry = [&retries] { ++retries; }},
                                  window.get());
    auto *content = new QLabel(u"rows"_s);
    states->setContent(content);
    // The fixed 400x300 gives the centre (200, 150) that the spinner is checked against below.
    states->setGeometry(0, 0, 400, 300);
    states->show();

    states->showLoading();
    EXPECT_EQ(states->state(), PageStates::State::Loading);
    ASSERT_TRUE(states->spinner());
    EXPECT_TRUE(states->spinner()->isVisible());
    EXPECT_EQ(states->spinner()->width(), 20);
    // Centred in its place.
    const QPoint centre = states->spinner()->mapTo(states, states->spinner()->rect().center());
    // The 2 pixels allow for whole-number rounding: a 20-wide spinner standing at 190 has its
    // rect's centre at 9, which maps to 199 and not 200.
    EXPECT_NEAR(centre.x(), 200, 2);
    EXPECT_NEAR(centre.y(), 150, 2);
    EXPECT_FALSE(content->isVisible());
    shot(states, u"page_states_loading"_s);

    states->showEmpty();
    EXPECT_EQ(states->shownText(), u"No activity logs yet"_s);
    // The search starts from the current page and not from `states`, because the not-found page
    // has a child named pagePicture too.
    QWidget *empty = states->currentWidget();
    auto *picture = empty->findChild<QLabel *>(u"pagePicture"_s);
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture->pixmap().isNull()) << "the asset is drawn";
    EXPECT_EQ(picture->size(), QSize(64, 64));
    auto *text = empty->findChild<QLabel *>(u"pageMessageText"_s);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->isVisible());
    EXPECT_LT(picture->geometry().bottom(), text->geometry().top()) << "the picture stands above the text";
    // The text changes while the page is showing, and the label found before the call must carry
    // it.
    states->setEmptyText(u"No matches"_s);
    EXPECT_EQ(text->text(), u"No matches"_s);
    shot(states, u"page_states_empty"_s);

    states->showNotFound();
    EXPECT_EQ(states->shownText(), u"Gone"_s);
    EXPECT_TRUE(states->currentWidget()->findChild<QWidget *>(u"pagePicture"_s));

    states->showFailed(u"The server answered 500."_s);
    ASSERT_TRUE(states->failurePanel());
    EXPECT_EQ(states->failurePanel()->title(), u"Could not load deals"_s);
    EXPECT_EQ(states->failurePanel()->reason(), u"The server answered 500."_s);
    // The failure's words live in the panel's title and reason, so no page text is left over from
    // the not-found page.
    EXPECT_TRUE(states->shownText().isEmpty());
    // click() runs the handler before it returns, so the counter can be read on the next line
    // without waiting.
    states->failurePanel()->retryButton()->click();
    EXPECT_EQ(retries, 1);
    // A second failure reuses the panel with its new reason.
    DtLoadErrorPanel *panel = states->failurePanel();
    // An empty reason must replace the old one; the panel is reused, so the 500 message would
    // otherwise stay on it.
    states->showFailed(QString());
    EXPECT_EQ(states->failurePanel(), panel);
    EXPECT_TRUE(panel->reason().isEmpty());

    states->showContent();
    EXPECT_TRUE(content->isVisible());
    EXPECT_EQ(states->state(), PageStates::State::Content);
}

// The empty state states a fact: it is shown from a load's outcome, and a
// load that failed shows its failure instead.
TEST_F(PageStatesTest, TheEmptyFactOnlyFromALoadThatWorked)
{
    // This one has no parent and is never shown: the test asks only for the state and the text it
    // tells.
    auto *states = new PageStates({.empty = {.text = u"No runs yet"_s}, .failedWhat = u"runs"_s, .retry = [] {}});
    states->setContent(new QLabel(u"rows"_s));
    struct Case {
        const char *what;
        LoadResult<QList<int>> result;
        PageStates::State state;
    };
    const Case cases[] = {
        {"failed", LoadResult<QList<int>>::failed(u"The server answered 500."_s), PageStates::State::Failed},
        {"loaded nothing", LoadResult<QList<int>>::loaded({}), PageStates::State::Empty},
        {"loaded rows", LoadResult<QList<int>>::loaded({1, 2}), PageStates::State::Content},
    };
    for (const Case &c : cases) {
        states->showLoaded(c.result);
        EXPECT_EQ(states->state(), c.state) << c.what;
        // Compares two booleans, so it checks both ways: the empty text is there for the load of
        // no rows and absent for the failed load and for the load of two rows.
        EXPECT_EQ(states->shownText() == u"No runs yet"_s, c.state == PageStates::State::Empty) << c.what;
    }
    states->showOutcome(u"offline"_s, true);
    EXPECT_EQ(states->state(), PageStates::State::Failed) << "a kept failure wins over an empty list";
    // The same empty list without a failure, which shows that the failure alone decided the case
    // before.
    states->showOutcome(std::nullopt, true);
    EXPECT_EQ(states->state(), PageStates::State::Empty);
    // No parent owns it, so the test deletes it, and the content label given to it is not used
    // afterwards.
    delete states;
}

TEST_F(PageStatesTest, SmallSpinnerStandsAtTheStart)
{
    QWidget *view = pageLoadingView({.diameter = 16, .centred = false}, window.get());
    view->setGeometry(0, 0, 300, 200);
    view->show();
    auto *spinner = view->findChild<LoadingSpinner *>();
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->size(), QSize(16, 16));
    // A centred 16-pixel spinner in this 300x200 view would stand near (142, 92), so the bound of
    // 20 tells the start corner from the centre and still leaves room for a margin.
    EXPECT_LT(spinner->geometry().left(), 20);
    EXPECT_LT(spinner->geometry().top(), 20);
}

TEST_F(PageStatesTest, FloatingHeaderHidesOnScrollDownAndReturnsOnScrollUp)
{
    auto *scroll = new QScrollArea(window.get());
    scroll->setGeometry(0, 0, 400, 600);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *above = new QWidget;
    above->setFixedHeight(40);
    column->addWidget(above);
    auto *search = new QLabel(u"search"_s);
    search->setFixedHeight(60);
    search->setAutoFillBackground(true);
    FloatingHeader floating(scroll, search);
    // The slot takes the header's place in the column, between the 40-pixel widget and the rows,
    // and is what later gives the header its natural top of 40.
    column->addWidget(floating.slot());
    for (int i = 0; i < 40; ++i) {
        auto *row = new QLabel(u"row %1"_s.arg(i));
        row->setFixedHeight(50);
        column->addWidget(row);
    }
    scroll->setWidget(content);
    scroll->show();
    TestClock::flush();
    QScrollBar *bar = scroll->verticalScrollBar();
    // The content is 40 + 60 + 40 * 50 = 2100 high in a view of about 600, which leaves about 1500
    // to scroll. A scroll bar clamps its value, so a shorter range would quietly change the
    // positions set below.
    ASSERT_GT(bar->maximum(), 1000);

    // At the top it stands in its place under what comes before it.
    EXPECT_EQ(floating.headerTop(), 40);
    EXPECT_EQ(floating.shownHeight(), 60);
    EXPECT_EQ(search->width(), floating.slot()->width());

    // Scrolling down takes it away with the list.
    bar->setValue(70);
    // The place at 40 less the 70 scrolled gives -30, which leaves 30 of the 60 pixels in view.
    EXPECT_EQ(floating.headerTop(), -30);
    EXPECT_EQ(floating.shownHeight(), 30);
    bar->setValue(600);
    EXPECT_EQ(floating.shownHeight(), 0);

    // Scrolling up brings it back over the list at once, far from its place.
    bar->setValue(580);
    // Going up by 20 uncovers 20 pixels of the header, so its top is 20 - 60 = -40 although its
    // place in the list is far above.
    EXPECT_EQ(floating.shownHeight(), 20);
    EXPECT_EQ(floating.headerTop(), -40);
    bar->setValue(500);
    // Another 80 up would put the top at 40, but away from its place the header stops at the
    // view's top edge.
    EXPECT_EQ(floating.headerTop(), 0);
    EXPECT_EQ(floating.shownHeight(), 60);
    EXPECT_TRUE(search->isVisible());
    shot(scroll, u"floating_header_back"_s);

    // And down again takes it away again.
    bar->setValue(530);
    // The way out is counted from where the header stands, not from its place: 0 less 30 leaves 30
    // in view.
    EXPECT_EQ(floating.shownHeight(), 30);
    bar->setValue(900);
    EXPECT_EQ(floating.shownHeight(), 0);

    // Back at the top it is in its place again.
    bar->setValue(0);
    EXPECT_EQ(floating.headerTop(), 40);

    floating.setVisible(false);
    EXPECT_FALSE(search->isVisible());
    // The slot must go with the header, or a 60-pixel gap would stay in the column.
    EXPECT_FALSE(floating.slot()->isVisible());
}

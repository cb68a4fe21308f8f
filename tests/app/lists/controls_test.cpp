// The success page, the app bars, the collapsing headers, the tab switchers
// and the small shared controls, offscreen.

#include "tests/app/lists/sheets_fixture.h"

#include "app/core/app_pages.h"
#include "app/lists/controls/common_list_item.h"
#include "app/lists/controls/common_network_avatar_widget.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/form_dial_code.h"
#include "app/lists/controls/lists_sheets_feature.h"
#include "app/lists/controls/success_screen.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/controls/vertical_channel_buttons.h"
#include "app/lists/controls/whatsapp_button.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "tests/support/countries.h"
#include "tests/support/shown_icons.h"
#include "tests/support/test_clock.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Runs the success page inside a real router. The login and registration routes are plain labels,
// enough to be named on the stack, while the success route builds the real screen from the
// arguments the router passes it.
class SuccessScreenTest : public SheetsTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the router below is built over the inherited pages
        // widget.
        SheetsTest::SetUp();
        // A factory of page builders. The inner lambda captures the name by value: the outer
        // parameter is a reference to a temporary that is gone once the route list is built, while
        // the builder runs later, on navigation.
        const auto page = [](const QString &name) { return [name](const QVariantMap &) { return new QLabel(name); }; };
        QList<platform::RouteDefinition> routes{{u"/login"_s, {}, page(u"login"_s)},
                                                {u"/registration"_s, {}, page(u"registration"_s)},
                                                {u"/success"_s, {}, [](const QVariantMap &args) {
                                                     return new SuccessScreen(args);
                                                 }}};
        router = std::make_unique<platform::Router>(routes, &pages);
        // With no transition time, a test can read the current page or the stack right after a
        // navigation call.
        router->setTransitionDuration(0);
        // The screen gets nothing but its arguments in its constructor, so the router it navigates
        // with has to be reachable through the static instance.
        platform::Router::setInstance(router.get());
        // Leaves registration as the sole page on the stack, so a test that opens the success page
        // starts in the middle of a flow and has something behind it to go back to.
        router->offAllNamed(u"/registration"_s);
    }
};

// Opened with no arguments, the page must supply all four values itself. Before the click the
// stack is registration then success; afterwards it must be login alone, so the whole stack is
// replaced and login is not merely pushed on top.
TEST_F(SuccessScreenTest, WithoutArgumentsItUsesTheDefaultsAndLeadsToLoginForGood)
{
    ASSERT_TRUE(router->toNamed(u"/success"_s));
    auto *screen = qobject_cast<SuccessScreen *>(router->currentPage());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), u"Success"_s);
    EXPECT_EQ(screen->message(), u"Operation completed successfully"_s);
    EXPECT_EQ(screen->buttonText(), u"Continue"_s);
    EXPECT_EQ(screen->nextRoute(), u"/login"_s);

    pages.resize(1280, 800);
    pages.show();
    // The button can still be null straight after show(), so it is waited for. The ASSERT ends the
    // test if it does not appear, which keeps the lines below from using a null pointer.
    ASSERT_TRUE(waitUntil([&] { return screen->continueButton() != nullptr; }));
    EXPECT_EQ(screen->continueButton()->title(), u"Continue"_s);
    click(screen->continueButton());
    EXPECT_EQ(router->stackNames(), QStringList{u"/login"_s}) << "back cannot return to the flow";
}

// The switch is strictly above 900: a width of 900 keeps the small layout and 901 takes the
// desktop one. Each resize is flushed before the form is asked for, so the answer belongs to the
// new width.
TEST_F(SuccessScreenTest, TheDesktopFormStartsAbove900)
{
    SuccessScreen screen(QVariantMap{{u"title"_s, u"Password Reset Successful"_s}, {u"nextRoute"_s, u"/login"_s}});
    screen.resize(900, 700);
    screen.show();
    TestClock::flush();
    EXPECT_FALSE(screen.showsDesktopForm());
    screen.resize(901, 700);
    TestClock::flush();
    EXPECT_TRUE(screen.showsDesktopForm());
    // Defaults are filled in key by key: a title and a route were given here, and the message that
    // was left out still takes its default.
    EXPECT_EQ(screen.message(), u"Operation completed successfully"_s);
    shot(&screen, u"success_screen_desktop"_s);
}

// Cleaning is a filter on single characters, not a check of the number's form. Spaces, brackets,
// dashes and letters drop out and the rest keeps its order, so a plus sign in the middle stays
// too: " 44 +7 " becomes "44+7". Text without a digit or a plus sign leaves nothing.
TEST(WhatsAppButtonTest, KeepsOnlyThePlusSignAndTheDigits)
{
    EXPECT_EQ(WhatsAppButton::cleanNumber(u"+1 (555) 010-2030"_s), u"+15550102030"_s);
    EXPECT_EQ(WhatsAppButton::cleanNumber(u"call me maybe"_s), QString());
    EXPECT_EQ(WhatsAppButton::cleanNumber(u" 44 +7 "_s), u"44+7"_s);
    // The escapes are two Arabic-Indic digits and a full-width one. Unicode counts them as digits,
    // so a test such as QChar::isDigit() would let them through; of the characters after "+91"
    // just the ASCII 2 may stay.
    EXPECT_EQ(WhatsAppButton::cleanNumber(u"+91 \u0669\u0668 \uFF11 2"_s), u"+912"_s) << "0-9 alone";
}

namespace {

// Stands in for the conversation flow: it records each start and lends out its busy flag by
// reference, so a test can flip the flag and watch the button react. The recorded order is id,
// name, phone, while the button's constructor takes id, phone, name.
class FakeWhatsAppEntry : public WhatsAppEntry
{
public:
    platform::RxBool busyFlag{false};
    QList<std::tuple<int, QString, QString>> started;
    platform::RxBool &busy() override { return busyFlag; }
    void WhatsAppInitialise(int id, const QString &name, const QString &phone) override
    {
        started.append({id, name, phone});
    }
};

} // namespace

// A button is enabled when a flow is there, the flow is not busy and its number cleans to
// something: "n/a" has neither digit nor plus sign, so that button stays disabled. The busy flag
// is followed live, without the button being rebuilt or shown again.
TEST_F(SheetsTest, TheWhatsAppButtonHandsTheCleanedNumberOverUnlessBusy)
{
    FakeWhatsAppEntry entry;
    WhatsAppEntry::setProvider([&entry] { return &entry; });
    WhatsAppButton button(7, u"+91 98-76"_s, u"Asha"_s, window.get());
    WhatsAppButton blank(8, u"n/a"_s, u"Ravi"_s, window.get());
    EXPECT_TRUE(button.isEnabled());
    EXPECT_FALSE(blank.isEnabled());
    // The button has not been shown by itself, so grab() makes it paint before its icon is looked
    // for.
    button.grab();
    EXPECT_TRUE(test_support::findIcon(&button, u"whatsapp-line"_s)) << "the outline glyph, tinted dark";
    entry.busyFlag.set(true);
    EXPECT_FALSE(button.isEnabled());
    entry.busyFlag.set(false);
    button.click();
    // What is handed over is the cleaned number, "+91 98-76" as "+919876", and the flow is started
    // once for one click.
    EXPECT_EQ(entry.started, (QList<std::tuple<int, QString, QString>>{{7, u"Asha"_s, u"+919876"_s}}));
    // The provider is static and its lambda refers to the local entry, so it is taken away before
    // the entry goes out of scope; otherwise a later test's button could be given a dead object.
    WhatsAppEntry::setProvider({});
}

// The button finds the conversation flow when it is shown, so one built
// before the flow was installed works, and it looks the flow up again once
// the one it used has gone.
TEST_F(SheetsTest, TheWhatsAppButtonFindsTheFlowWheneverTheOneHeldIsGone)
{
    WhatsAppEntry::setProvider({});
    WhatsAppButton button(7, u"+91 98-76"_s, u"Asha"_s, window.get());
    EXPECT_FALSE(button.isEnabled()) << "no flow yet";
    auto first = std::make_unique<FakeWhatsAppEntry>();
    FakeWhatsAppEntry *current = first.get();
    // The lambda captures the pointer variable by reference, so assigning to current later changes
    // what the provider returns without installing a new provider.
    WhatsAppEntry::setProvider([&current] { return current; });
    button.show();
    EXPECT_TRUE(button.isEnabled()) << "found once shown";
    button.click();
    EXPECT_EQ(first->started.size(), 1);

    FakeWhatsAppEntry second;
    // The old flow is destroyed before current is moved on. Nothing may ask the provider between
    // these two lines, since current still holds the old address there.
    first.reset();
    current = &second;
    // No show() happens between the swap and this click, so the click itself has to notice that
    // the held flow is gone and look up the next one.
    button.click();
    EXPECT_EQ(second.started, (QList<std::tuple<int, QString, QString>>{{7, u"Asha"_s, u"+919876"_s}}));
    second.busyFlag.set(true);
    EXPECT_FALSE(button.isEnabled()) << "it follows the new flow's busy flag";
    WhatsAppEntry::setProvider({});
}

// Both callbacks are set on both items, so it is selectionMode alone that decides which one a
// click reaches: each counter must end at exactly 1. A description of three spaces counts as none,
// and the count line joins count and kind label with a space.
TEST_F(SheetsTest, AListItemTellsTapsApartAndSkipsABlankDescription)
{
    int taps = 0, selectionTaps = 0;
    CommonListItem::Params params;
    params.title = u"Key accounts"_s;
    params.count = u"12"_s;
    params.kindLabel = u"Companies"_s;
    params.description = u"   "_s;
    params.onTap = [&] { ++taps; };
    params.onSelectionTap = [&] { ++selectionTaps; };
    auto *plain = new CommonListItem(params, window.get());
    plain->setGeometry(10, 10, 340, 72);
    plain->show();
    EXPECT_EQ(plain->countLine(), u"12 Companies"_s);
    EXPECT_FALSE(plain->showsDescription());
    click(plain);
    params.selectionMode = true;
    auto *selecting = new CommonListItem(params, window.get());
    selecting->setGeometry(10, 90, 340, 72);
    selecting->show();
    click(selecting);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(selectionTaps, 1);
    // In selection mode the avatar gives its place to a check mark, even though this item was not
    // marked as selected.
    EXPECT_EQ(selecting->avatar()->shows(), CircularCommonWidget::Shows::Check);

    // The colour cycle is static and shared by the items, so it is reset first; items built
    // earlier may have moved it on. Three colours follow in a fixed order and the fourth call
    // wraps round to the first.
    CommonListItem::resetAvatarCycle();
    EXPECT_EQ(CommonListItem::nextAvatarColour(), QColor(0x00, 0x90, 0x56));
    EXPECT_EQ(CommonListItem::nextAvatarColour(), QColor(0xFF, 0x95, 0x00));
    EXPECT_EQ(CommonListItem::nextAvatarColour(), QColor(0x1E, 0x9B, 0xE1));
    EXPECT_EQ(CommonListItem::nextAvatarColour(), QColor(0x00, 0x90, 0x56));
}

// An address of nothing but spaces is treated like a missing one, so the fallback shows.
TEST_F(SheetsTest, ANetworkAvatarWithoutAnAddressShowsItsFallback)
{
    CommonNetworkAvatarWidget avatar(u"  "_s, QIcon(), 48, 8);
    EXPECT_EQ(avatar.shows(), CommonNetworkAvatarWidget::Shows::Fallback);
}

// A phone form holds the code its dial-code box shows: a cleared form takes
// the guessed country, a stored phone's code moves the box to a country of
// that code (the record's own first, then the code's main country), and a
// form without a code takes the one of the country its box names.
TEST_F(SheetsTest, APhoneFormHoldsTheCodeItsBoxShows)
{
    // The guess is pinned to India and 91 so that the expected codes do not depend on where the
    // test runs. The cleared case and the case with neither code nor country both end at +91
    // through it.
    CountryController &guess = putQuietCountries();
    guess.countryName.set(u"India"_s);
    guess.dialCode.set(u"91"_s);
    // One way a form can arrive at its code. The country is the form's starting value, fill does
    // what the form would do to its two bound values, and shown is the box's text with its plus
    // sign.
    struct Case {
        const char *name;
        std::optional<QString> phoneCountry;
        std::function<void(platform::Rx<std::optional<QString>> &, platform::Rx<std::optional<QString>> &)> fill;
        QString shown;
    };
    using Field = platform::Rx<std::optional<QString>>;
    const QList<Case> cases{
        {"cleared", u"Germany"_s, [](Field &dial, Field &country) { resetToGuessedDialCode(nullptr, dial, country); },
         u"+91"_s},
        {"a stored +1 under India", u"India"_s,
         [](Field &dial, Field &country) {
             dial.set(u"1"_s);
             country.set(phoneCountryForDialCode(country(), u"1"_s));
         },
         u"+1"_s},
        {"a stored +44 of a Jersey record", std::nullopt,
         [](Field &dial, Field &country) {
             dial.set(u"44"_s);
             country.set(phoneCountryForDialCode(country(), u"44"_s, {u"Jersey"_s}));
         },
         u"+44"_s},
        {"no code under Germany", u"Germany"_s,
         [](Field &dial, Field &country) { dial.set(dialCodeShownFor(country())); }, u"+49"_s},
        {"no code under no country", std::nullopt,
         [](Field &dial, Field &country) { dial.set(dialCodeShownFor(country())); }, u"+91"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Field dial;
        Field country{c.phoneCountry};
        c.fill(dial, country);
        // The box is built after fill has run, so it has to take up values that are already there
        // and not just follow later changes.
        CountryCodePickerField field(dial, country);
        // An ASSERT, because the next line dereferences the value: without a code the test must
        // stop here.
        ASSERT_TRUE(dial().has_value());
        // Two checks on purpose: the first ties the box to the code the form holds, the second
        // ties it to the expected code. Either one alone would miss a box and a form that disagree
        // or that are wrong together.
        EXPECT_EQ(field.dialCodeBox()->codeText(), u"+"_s + *dial());
        EXPECT_EQ(field.dialCodeBox()->codeText(), c.shown);
    }
    // Several countries share 44, so the names passed in the list are tried before the code's main
    // country. Without such a list, as on the next line, the main country is taken.
    EXPECT_EQ(phoneCountryForDialCode(std::nullopt, u"44"_s, {u"Jersey"_s}), u"Jersey"_s);
    EXPECT_EQ(phoneCountryForDialCode(std::nullopt, u"1"_s), u"United States"_s) << "the code's main country";
}

// Covers how a bar settles competing parameters: a given leading widget suppresses the back arrow
// altogether, and turning the shadow off overrides a given elevation. Left at their defaults, a
// plain bar has an elevation of 0.5 and a secondary one 1.0.
TEST_F(SheetsTest, AppBarLeadingControlAndIconColours)
{
    CustomAppBar plain(CustomAppBar::Params{});
    EXPECT_EQ(plain.leadingControl(), nullptr);
    CustomAppBar::Params both;
    both.showBackButton = true;
    both.leading = new QToolButton;
    CustomAppBar withLeading(both);
    EXPECT_EQ(withLeading.leadingControl(), both.leading) << "leading wins over the back arrow";
    EXPECT_EQ(withLeading.backButton(), nullptr);

    CustomAppBar::Params dark;
    // The icon colour follows the background: white on this dark one, near black on the plain bar.
    // The title colour does not follow it and stays the same dark grey, which the palette check
    // below holds on to.
    dark.backgroundColor = QColor(0x1E, 0x29, 0x3B);
    dark.elevation = 3;
    dark.shadow = false;
    CustomAppBar darkBar(dark);
    EXPECT_EQ(plain.iconColor(), QColor(0x1B, 0x1B, 0x1B));
    EXPECT_EQ(darkBar.iconColor(), QColor(Qt::white));
    EXPECT_EQ(darkBar.titleLabel()->palette().color(QPalette::WindowText), QColor(0x2A, 0x2A, 0x2A));
    EXPECT_EQ(darkBar.effectiveElevation(), 0.0) << "no shadow: the elevation has no effect";
    EXPECT_EQ(plain.effectiveElevation(), 0.5);

    int backs = 0;
    auto *secondary = CustomAppBar::secondary(u"Deal Stage"_s, {.onBackPressed = [&] { ++backs; }, .showBackButton = true});
    ASSERT_TRUE(secondary->backButton());
    secondary->backButton()->click();
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(secondary->effectiveElevation(), 1.0);
    // The bar was given no parent here, so the test deletes it itself.
    delete secondary;
}

// Guards against a title being cut in a bar where it should fit, as well as against a cut one that
// gives no hint of the rest. A title that fits must have an empty tooltip, so the tooltip tells
// the two cases apart.
TEST_F(SheetsTest, AppBarTitlesFitTheirBarOrAreCutWithTheWholeTitleInTheTooltip)
{
    // The titles the small-screen pages give their bars, in a 360 wide bar
    // with a back arrow and one action.
    const QStringList titles{u"Create Email Template"_s, u"Email Outreach Agent"_s, u"Edit Event Types"_s,
                             u"Create Event Type"_s,     u"Master Companies"_s,     u"Unsubscribe List"_s,
                             u"Template Details"_s,      u"Campaign Detail"_s,      u"Meeting Details"_s,
                             u"Invoice Details"_s,       u"Import Contacts"_s,      u"Master Contacts"_s};
    QWidget host;
    host.resize(360, 100);
    auto *column = new QVBoxLayout(&host);
    QList<CustomAppBar *> bars;
    for (const QString &title : titles) {
        auto *action = new QToolButton;
        action->setFixedSize(40, 40);
        bars.append(CustomAppBar::secondary(title, {.actions = {action}, .showBackButton = true}, &host));
        column->addWidget(bars.last());
    }
    const QString longTitle = u"Follow-up sequence for every lead who opened the launch e-mail"_s;
    // This bar has no action and so more room than the others, yet its title is still too long for
    // it.
    bars.append(CustomAppBar::secondary(longTitle, {.showBackButton = true}, &host));
    column->addWidget(bars.last());
    host.show();
    host.grab(); // paints every bar as the screen would
    for (CustomAppBar *bar : std::as_const(bars)) {
        QLabel *label = bar->titleLabel();
        if (bar->title() == longTitle) {
            EXPECT_TRUE(bar->shownTitle().endsWith(u"…"_s)) << bar->shownTitle().toStdString();
            // Measured with the label's own font against the space inside its margins: the cut
            // title, ellipsis included, must fit there.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(bar->shownTitle()), label->contentsRect().width());
            EXPECT_EQ(label->toolTip(), longTitle);
            // The label keeps the whole title as its text; the cut applies to what is shown, so a
            // wider bar can show more again.
            EXPECT_EQ(label->text(), longTitle);
        } else {
            EXPECT_EQ(bar->shownTitle(), bar->title());
            EXPECT_TRUE(label->toolTip().isEmpty()) << bar->title().toStdString();
        }
    }
}

// The limit is 15 characters: 15 pass unchanged, while 16 become the first 15 plus three dots. The
// ratio runs from 0 at a height of 56 to 1 at the full height, so 156 of 256 gives (156 - 56) /
// (256 - 56) = 0.5, and heights beyond the full one, such as 300, are held at 1.
TEST(CollapsingHeaderTest, TheShortTitleAndTheCollapseRatio)
{
    EXPECT_EQ(collapsedTitle(u"123456789012345"_s), u"123456789012345"_s);
    EXPECT_EQ(collapsedTitle(u"1234567890123456"_s), u"123456789012345..."_s);
    EXPECT_DOUBLE_EQ(collapseRatio(56, 256), 0.0);
    EXPECT_DOUBLE_EQ(collapseRatio(156, 256), 0.5);
    EXPECT_DOUBLE_EQ(collapseRatio(300, 256), 1.0);

    CustomSliverAppBar bar(u"Acme Corporation Ltd"_s, 256, new QWidget, {}, {});
    bar.resize(360, 256);
    EXPECT_FALSE(bar.showsTitle());
    // A full collapse from 256 to 56 would take an offset of 200; at 150 the title is already due,
    // in its short form.
    bar.setScrollOffset(150);
    EXPECT_TRUE(bar.showsTitle());
    EXPECT_EQ(bar.shownTitle(), u"Acme Corporatio..."_s);
}

// Two separate links are needed: followScroll() lets the scroll bar shrink the header, and
// zoomOnOverscroll() watches the area for a pull the scroll bar cannot take. The manual clock
// decides when the wheel counts as rested, so the spring back cannot start before the enlarged
// state has been checked.
TEST(CollapsingHeaderTest, TheOpenHeaderZoomsItsContentWhileThePageIsPulledPastItsTop)
{
    TestClock clock;
    QWidget page;
    page.resize(360, 700);
    auto *column = new QVBoxLayout(&page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *content = new QWidget;
    auto *header = new CustomSliverAppBar(u"Acme"_s, 256, content, {}, {});
    auto *area = new QScrollArea;
    auto *rows = new QWidget;
    rows->setFixedHeight(2000);
    area->setWidgetResizable(true);
    area->setWidget(rows);
    column->addWidget(header);
    column->addWidget(area, 1);
    header->followScroll(area->verticalScrollBar());
    header->zoomOnOverscroll(area);
    page.show();
    TestClock::flush();
    // One notch upwards, 120 in Qt's angle units, with no scroll phase, as a plain mouse wheel
    // reports it. It is sent straight to the viewport, where the area receives its wheel events,
    // and flushed so its effects are in place on return.
    const auto wheelUp = [area] {
        const QPointF at(area->viewport()->rect().center());
        QWheelEvent up(at, area->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(area->viewport(), &up);
        TestClock::flush();
    };
    ASSERT_EQ(header->height(), 256);

    wheelUp();
    EXPECT_GT(header->height(), 256);
    EXPECT_GT(header->contentZoom(), 1.0);
    EXPECT_GT(content->width(), header->width()) << "the content grows from its centre";
    EXPECT_LT(content->x(), 0);
    clock.step(150); // the wheel has rested: it springs back
    // The height is read once the animation has ended. It must then be exactly 256, with the
    // content back on the header's rectangle and no rounding left over from the zoom.
    ASSERT_TRUE(settleAnimations());
    EXPECT_EQ(header->height(), 256);
    EXPECT_DOUBLE_EQ(header->contentZoom(), 1.0);
    EXPECT_EQ(content->geometry(), header->rect());

    // Scrolled down, a wheel up scrolls the page and zooms nothing.
    area->verticalScrollBar()->setValue(300);
    TestClock::flush();
    wheelUp();
    EXPECT_DOUBLE_EQ(header->contentZoom(), 1.0);
    EXPECT_LT(area->verticalScrollBar()->value(), 300);
}

// A small profile page: the header over a tab strip and the tab's scroll
// area. Scrolled to its end and left there, the page stays at its end with
// that end in view, however short its content: the header's collapse does
// not take back the range that asked for it.
TEST(CollapsingHeaderTest, APageScrolledToItsEndStaysThereWhateverItsLength)
{
    // The heights sit around a feedback loop. Page less tabs leaves 640 for header and view, and
    // each pixel the header gives up makes the view taller and the scroll range shorter. With the
    // header down to 56 the view is about 584: content of 780 then leaves a range of about 196,
    // short of the 200 a full collapse asks for, while 2000 leaves plenty.
    struct Case {
        const char *name;
        int contentHeight;
        bool collapsesFully;
    };
    const Case cases[] = {
        {"a page a little longer than its view", 420, false},
        {"a page shorter than view and header together", 534, false},
        {"a page just short of a full collapse", 780, false},
        {"a long page", 2000, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        page.resize(360, 680);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto *header = new CustomSliverAppBar(u"Acme"_s, 256, new QWidget, {}, {});
        auto *tabs = new QWidget;
        tabs->setFixedHeight(40);
        auto *area = new QScrollArea;
        auto *rows = new QWidget;
        auto *rowsColumn = new QVBoxLayout(rows);
        auto *block = new QWidget;
        block->setFixedHeight(c.contentHeight);
        rowsColumn->setContentsMargins(0, 0, 0, 0);
        rowsColumn->addWidget(block);
        area->setWidgetResizable(true);
        area->setWidget(rows);
        column->addWidget(header);
        column->addWidget(tabs);
        column->addWidget(area, 1);
        header->zoomOnOverscroll(area);
        QScrollBar *bar = area->verticalScrollBar();
        // Wired by hand instead of through followScroll(), so setScrollOffset() itself must cope
        // with the range changing under it. The header is the connection's context, so the link
        // ends with it.
        QObject::connect(bar, &QScrollBar::valueChanged, header, [header](int value) { header->setScrollOffset(value); });
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        QCoreApplication::processEvents();

        // The wheel keeps asking for the end, as a person scrolling down does.
        for (int step = 0; step < 40; ++step) {
            bar->setValue(bar->value() + 60);
            QCoreApplication::processEvents();
        }
        const int value = bar->value();
        const int headerHeight = header->height();
        // Further rounds of events with no input: a layout still bouncing between header and range
        // would move one of the two values just read.
        for (int frame = 0; frame < 4; ++frame)
            QCoreApplication::processEvents();
        EXPECT_EQ(bar->value(), value) << "the position holds";
        EXPECT_EQ(header->height(), headerHeight) << "the header holds";
        EXPECT_GT(value, 0);
        EXPECT_EQ(value, bar->maximum()) << "scrolled to the end";
        // Scroll position plus view height is the lowest content row in sight, so this holds even
        // where the range has become small.
        EXPECT_GE(value + area->viewport()->height(), c.contentHeight) << "the content's end shows";
        EXPECT_LT(header->height(), 256) << "the header gives what it can";
        EXPECT_EQ(header->height() == CustomAppBar::kHeight, c.collapsesFully);
    }
}

// The two bound values start out in disagreement: index 1 is "My Companies" while the label says
// "Lists". The index wins at first; a click then writes both, after which they agree, and reports
// the change once.
TEST_F(SheetsTest, TabSwitchersWriteTheirBoundValues)
{
    platform::Rx<int> index(1);
    platform::Rx<QString> label(u"Lists"_s);
    QList<int> changes;
    TabSwitcher::Params params;
    params.labels = {u"Companies"_s, u"My Companies"_s, u"Lists"_s};
    // The switcher is given plain pointers to the bound values, which are declared before it and
    // so outlive it.
    params.index = &index;
    params.label = &label;
    params.onChanged = [&](int i, const QString &) { changes.append(i); };
    params.accent = true;
    TabSwitcher switcher(params);
    EXPECT_EQ(switcher.selectedIndex(), 1) << "the position decides when both are given";
    switcher.segment(2)->click();
    EXPECT_EQ(index(), 2);
    EXPECT_EQ(label(), u"Lists"_s);
    EXPECT_EQ(changes, QList<int>{2});
    EXPECT_EQ(switcher.segment(2)->labelColor(), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(switcher.segment(0)->labelColor(), QColor(0x58, 0x58, 0x58));

    // With no index bound, the position is worked out from the label: "B" is entry 1. A click
    // writes the label back.
    platform::Rx<QString> byLabel(u"B"_s);
    CommonTabSwitcher common({.labels = {u"A"_s, u"B"_s}, .label = &byLabel});
    EXPECT_EQ(common.selectedIndex(), 1);
    common.segment(0)->click();
    EXPECT_EQ(byLabel(), u"A"_s);

    platform::Rx<int> tab(0);
    QList<int> taps;
    AppTabBarCommonWidget bar({u"All"_s, u"Mine"_s, u"Lists"_s}, [&](int i) { taps.append(i); }, &tab);
    // A pill click writes the bound value and calls the callback once, and the selected look moves
    // to that pill.
    bar.pill(2)->click();
    EXPECT_EQ(tab(), 2);
    EXPECT_EQ(taps, QList<int>{2});
    EXPECT_TRUE(bar.pill(2)->isSelectedLook());
    EXPECT_FALSE(bar.pill(0)->isSelectedLook());
}

// At a width of 90 the row cannot show its five tabs, so it may be scrolled when it is first laid
// out. Widening it must not leave that scroll behind: a negative x for the first pill, measured in
// the bar, would mean its left edge is cut off.
TEST_F(SheetsTest, ATabRowLaidOutNarrowFirstStillOpensOnItsFirstTabWhole)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *bar = new AppTabBarCommonWidget({u"  Dashboard  "_s, u"  Lead  "_s, u"   Triggers   "_s, u"   Conditions   "_s,
                                           u"   Actions   "_s},
                                          {});
    layout->addWidget(bar);
    window.resize(90, 80);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    window.resize(430, 80);
    QCoreApplication::processEvents();
    // Polled, because the row may reach its final position some events after the resize; on
    // failure the x that remained is printed.
    EXPECT_TRUE(waitUntil([&] { return bar->pill(0)->mapTo(bar, QPoint(0, 0)).x() >= 0; }))
        << bar->pill(0)->mapTo(bar, QPoint(0, 0)).x();
}

// The first argument is the selection: the selected button's label is blue, the other's grey. An
// empty callback is accepted for a button that is not pressed.
TEST_F(SheetsTest, ChannelButtonsColourTheirLabelBySelection)
{
    int presses = 0;
    VerticalEmailButton email(true, [&] { ++presses; });
    VerticalWhatsAppButton whatsapp(false, {});
    EXPECT_EQ(email.content()->label(), u"Email"_s);
    EXPECT_EQ(email.content()->labelColor(), QColor(0x21, 0x96, 0xF3));
    EXPECT_EQ(whatsapp.content()->label(), u"WhatsApp"_s);
    EXPECT_EQ(whatsapp.content()->labelColor(), QColor(0x67, 0x74, 0x89));
    email.click();
    EXPECT_EQ(presses, 1);
}

TEST_F(SheetsTest, TheFeatureRegistersTheSuccessPage)
{
    // The page registry is static. Clearing it first means the success page found below can come
    // from this registration alone, and clearing it again at the end leaves no pages to later
    // tests.
    AppPages::clearPages();
    registerListsSheetsFeature();
    EXPECT_TRUE(AppPages::hasPage(u"/success"_s));
    EXPECT_TRUE(DependencyCatalog::contains(u"SubCategoryController"_s));
    AppPages::clearPages();
}

// The small-screen bars and switchers stacked on one page for a person to
// look at: a plain bar with a back arrow and an action, the secondary bar,
// both switchers and the pill row, and a collapsing header open and shut.
TEST_F(SheetsTest, BarsAndSwitchersPicture)
{
    QWidget page;
    page.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&page);
    CustomAppBar::Params plain;
    plain.title = u"Contacts"_s;
    plain.showBackButton = true;
    auto *action = new QToolButton;
    action->setText(u"Edit"_s);
    plain.actions = {action};
    column->addWidget(new CustomAppBar(plain));
    column->addWidget(CustomAppBar::secondary(u"Deal Stage"_s, {.showBackButton = true}));
    platform::Rx<int> index(1);
    TabSwitcher::Params switcher;
    switcher.labels = {u"Companies"_s, u"My Companies"_s, u"Lists"_s};
    switcher.index = &index;
    switcher.stretch = true;
    switcher.accent = true;
    column->addWidget(new TabSwitcher(switcher));
    platform::Rx<QString> label(u"Email"_s);
    column->addWidget(new CommonTabSwitcher({.labels = {u"Email"_s, u"WhatsApp"_s}, .label = &label}));
    platform::Rx<int> tab(0);
    column->addWidget(new AppTabBarCommonWidget({u"All Companies"_s, u"My Companies"_s, u"Lists"_s, u"Master"_s},
                                                {}, &tab));
    auto *open = new CustomSliverAppBar(u"Acme Industries International"_s, 160, new QLabel(u"Header content"_s),
                                        {}, [] {});
    column->addWidget(open);
    auto *shut = new CustomSliverAppBar(u"Acme Industries International"_s, 160, new QLabel(u"Header content"_s),
                                        {}, [] {});
    // An offset of 200 is more than the header's whole height of 160, so it is shut as far as it
    // goes, next to the same header left open above.
    shut->setScrollOffset(200);
    column->addWidget(shut);
    auto *person = new ExpandedCustomAppBar({u"Alexandra Montgomery"_s, QString(), u"alexandra@northwind.test"_s, true},
                                            160, new QLabel(u"Profile header"_s), {}, [] {});
    person->setScrollOffset(200);
    column->addWidget(person);
    column->addStretch();
    page.resize(400, 820);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // Animations are run to their end first, so the picture shows the final state and not a frame
    // in between.
    settleAnimations();
    shot(&page, u"bars_and_switchers"_s);
}

// The small shared rows and buttons on one small page, for a person to look
// at: a saved-list card with an icon, a roles card with a coloured initial, a
// selected card in selection mode, the WhatsApp button and the two channel
// buttons, one of them selected.
TEST_F(SheetsTest, SmallRowsAndChannelButtonsPicture)
{
    FakeWhatsAppEntry entry;
    WhatsAppEntry::setProvider([&entry] { return &entry; });
    QWidget page;
    page.setAutoFillBackground(true);
    auto *column = new QVBoxLayout(&page);
    CommonListItem::Params list;
    list.title = u"Key accounts in the northern region with a long name"_s;
    list.count = u"12"_s;
    list.kindLabel = u"Companies"_s;
    list.description = u"Accounts we call every quarter"_s;
    list.iconPath = u"assets/svg/company.svg"_s;
    column->addWidget(new CommonListItem(list));
    CommonListItem::Params role;
    role.title = u"Sales lead"_s;
    role.count = u"4"_s;
    role.kindLabel = u"Permission"_s;
    role.colourAvatar = true;
    column->addWidget(new CommonListItem(role));
    // The parameters of the first card are reused, so the two cards differ in selection alone and
    // can be compared in the picture.
    list.selectionMode = true;
    list.selected = true;
    column->addWidget(new CommonListItem(list));
    column->addWidget(new WhatsAppButton(7, u"+91 98-76"_s, u"Asha"_s));
    auto *channels = new QHBoxLayout;
    channels->addWidget(new VerticalEmailButton(true, {}));
    channels->addWidget(new VerticalWhatsAppButton(false, {}));
    column->addLayout(channels);
    column->addStretch();
    page.resize(400, 520);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    shot(&page, u"small_rows_and_channel_buttons"_s);
    WhatsAppEntry::setProvider({});
}

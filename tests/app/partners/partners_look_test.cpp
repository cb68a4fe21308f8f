// Every partner page, desktop and small, with long names and addresses:
// what a person sees reads whole.

#include "tests/app/partners/partners_fixture.h"
#include "tests/support/app_look.h"
#include "tests/support/readable_page.h"
#include "tests/support/test_clock.h"

#include "app/partners/desktop/add_partner_screen_desktop.h"
#include "app/partners/desktop/partner_profile_screen_desktop.h"
#include "app/partners/desktop/partners_screen_desktop.h"
#include "app/partners/small/add_partner_screen.h"
#include "app/partners/small/partners_screen.h"

#include "app/core/link_launcher.h"
#include "app/ui_kit/styled_text.h"

#include <functional>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// The partner profile's addresses and numbers that a person does not see
// whole: an e-mail link whose wrapped lines leave part of the address out,
// or a link cut to fit its place.
QStringList partnersLookCutValues(QWidget &page)
{
    QStringList cut;
    for (StyledText *mail : page.findChildren<StyledText *>()) {
        // Visibility is asked relative to the page, so links in a hidden part of it are skipped.
        if (!mail->isVisibleTo(&page) || !mail->objectName().contains(u"mailLink"_s, Qt::CaseInsensitive))
            continue;
        const QStringList lines = mail->displayedLines(mail->contentsRect().width());
        // Text can be lost in two ways: the laid-out lines joined together no longer give the
        // whole address, or the lines are complete but the widget is shorter than its width
        // requires, which clips the lowest ones. The join adds no separator, so a character
        // dropped at a line break also counts as a loss.
        if (lines.join(QString()) != mail->text() || mail->height() < mail->heightForWidth(mail->width()))
            cut.append(u"e-mail \"%1\" shows \"%2\""_s.arg(mail->text(), lines.join(u'|')));
    }
    for (QWidget *field : page.findChildren<QWidget *>()) {
        if (!field->objectName().startsWith(u"field_"_s))
            continue;
        for (LinkText *link : field->findChildren<LinkText *>()) {
            // A link narrower than its size hint counts as cut: 180 px given against 240 px hinted
            // is reported as "cut to 180 px", while an equal or greater width passes.
            if (link->isVisibleTo(&page) && link->width() < link->sizeHint().width())
                cut.append(u"%1 \"%2\" cut to %3 px"_s.arg(field->objectName(), link->displayedText()).arg(link->width()));
        }
    }
    return cut;
}

// Only the row texts differ from the base fixture, so the list pages are laid out with long values
// while ids and totals stay as asked for.
class PartnersLookTest : public PartnersWindowTest
{
protected:
    QJsonObject pageJson(qint64 first, int size, int total) const override
    {
        return withLongMemberTexts(partnersPageJson(first, size, total), u"Partner"_s,
                                   u"northern-distribution-partners.example"_s);
    }
};

} // namespace

// The answers are registered before the first page is built, and the pages then take turns in the
// same window. A failed EXPECT lets the later pages run, while a page that never becomes ready
// ends the test.
TEST_F(PartnersLookTest, EveryPageReadsWhole)
{
    backend.answer("GET", u"/lists/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    // The id in this path has to match the 7 given to PartnerProfileScreenDesktop below. The long
    // country, name and e-mail are what put the wrapping and cutting checks to work.
    backend.answer("GET", u"/partners/7/"_s,
                   Answer::json(QJsonObject{{u"id"_s, 7},
                                            {u"leads_count"_s, 3},
                                            {u"partner_type"_s, u"Reseller"_s},
                                            {u"country"_s, u"United Kingdom of Great Britain and Northern Ireland"_s},
                                            {u"user"_s, QJsonObject{{u"first_name"_s, u"Alexandria"_s},
                                                                    {u"last_name"_s, u"Konstantinopoulou-Vanderberg"_s},
                                                                    {u"email"_s, u"ann.lee.partnerships.lead@northern-distribution-partners.example"_s},
                                                                    {u"contact"_s, u"+447700900123"_s}}}}));
    backend.answer("GET", u"/records/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray()}}));
    const QSize desktop(1280, 720);
    // Where the shell shows a page in a 1280 × 720 window, beside its sidebar.
    const QSize inShell(1280 - 220, 720 - 60);
    const QSize small(400, 760);
    // Not loading is also true before a fetch has begun, so a filled list is required as well.
    const auto listed = [](QWidget *) {
        PartnersController &c = PartnersController::findOrPut();
        return !c.isLoading() && !c.partners.isEmpty();
    };
    // Each entry pairs a builder with its own readiness check. The profile's check casts the
    // widget to the type its builder returns, so the two must change together. The add forms count
    // as ready at once.
    const QList<MemberPageLook> pages{
        {u"partners_desktop"_s, desktop, [] { return new PartnersScreenDesktop; }, listed},
        {u"partner_profile"_s, inShell, [] { return new PartnerProfileScreenDesktop(7); },
         [](QWidget *w) { return static_cast<PartnerProfileScreenDesktop *>(w)->shownState() == u"profile"_s; }},
        {u"add_partner"_s, desktop, [] { return new AddPartnerScreenDesktop; }, [](QWidget *) { return true; }},
        {u"partners_small"_s, small, [] { return new PartnersScreen; }, listed},
        {u"add_partner_small"_s, small, [] { return new AddPartnerScreen; }, [](QWidget *) { return true; }},
    };
    for (const MemberPageLook &page : pages) {
        // The scope lives for one turn of the loop, and the page is deleted before it ends.
        AppLookScope look(*window, page.size);
        QWidget *shown = page.open();
        window->layout()->addWidget(shown);
        window->show();
        ASSERT_TRUE(waitUntil([&] { return page.ready(shown); })) << page.name.toStdString();
        // Sizes and positions are measured below, so movement has to finish first or a passing
        // state would be judged.
        settleAnimations();
        shot(page.name);
        // The lists of problems are joined and compared with an empty string, so a failure prints
        // the offending texts themselves. The first check covers the whole window, the second only
        // the page.
        EXPECT_EQ(unreadableParts(*window).join(u"; "), QString()) << page.name.toStdString();
        EXPECT_EQ(partnersLookCutValues(*shown).join(u"; "), QString()) << page.name.toStdString();
        if (auto *name = shown->findChild<StyledText *>(u"profileName"_s)) {
            // The long name keeps to two lines, the second ending with an ellipsis.
            const QStringList lines = name->displayedLines(name->contentsRect().width());
            EXPECT_EQ(lines.size(), 2);
            EXPECT_TRUE(lines.last().endsWith(u'\u2026')) << lines.join(u'|').toStdString();
        }
        // Deleting the page also takes it out of the window's layout, leaving the next one the
        // full space.
        delete shown;
    }
}

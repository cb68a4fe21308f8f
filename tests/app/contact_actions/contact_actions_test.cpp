// The record action buttons: placeholder filling, the mail and WhatsApp
// links, the cleaned numbers and addresses, the WhatsApp template check and
// the meeting seam.

#include "app/contact_actions/contact_actions.h"
#include "app/contact_actions/plain_snack_bar.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "platform/overlay/overlay_host.h"

#include "tests/app/core/data_layer_fixture.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;
using loopback::Answer;

namespace {

// Passed in wherever a date is to be filled, so that the expected "March 5, 2026" does not depend
// on the day the tests run.
const QDate kActionsToday(2026, 3, 5);

// Builds a template in which a null string leaves its field unset while an empty one sets it to
// empty text. The mail test passes u""_s to get a template with a blank subject, and the WhatsApp
// test passes {} to get one with no subject at all.
Template actionTemplate(const QString &subject, const QString &body)
{
    Template t;
    t.id = 1;
    t.templateName = u"T"_s;
    if (!subject.isNull())
        t.templateSubject = subject;
    if (!body.isNull())
        t.templateBody = body;
    return t;
}

TEST(ContactActions, ApplyTemplateVariables)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // Names match in any letter case and with blanks inside the braces, so "{{ NAME }}" and
    // "{{Customer_Name}}" both give the full name. The company placeholders become empty text,
    // which leaves "From  to .". Unknown names such as {{city}} and single-braced {name} stay as
    // they were written.
    const QList<Case> cases{
        {u"Hi {{ NAME }}, {{full_name}} {{Customer_Name}}"_s, u"Hi Ada Lovelace, Ada Lovelace Ada Lovelace"_s},
        {u"From {{senders_company}}{{sender_company_name}} to {{ receivers_company }}{{receiver_company_name}}."_s, u"From  to ."_s},
        {u"On {{date}}"_s, u"On March 5, 2026"_s},
        {u"{{email}} / {{phone}}"_s, u"ada@x.co / +4455"_s},
        {u"In {{city}} {name} {{ first_name }}"_s, u"In {{city}} {name} {{ first_name }}"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(applyTemplateVariables(c.text, u"ada@x.co"_s, u"Ada Lovelace"_s, u"+4455"_s, kActionsToday), c.expected)
            << c.text.toStdString();
    // Values go in literally.
    EXPECT_EQ(applyTemplateVariables(u"{{name}}"_s, {}, u"$1 \\1"_s, {}, kActionsToday), u"$1 \\1"_s);
    // A value is not filled again by a later placeholder.
    EXPECT_EQ(applyTemplateVariables(u"{{name}}, {{email}}"_s, u"ada@x.co"_s, u"{{email}}"_s, {}, kActionsToday),
              u"{{email}}, ada@x.co"_s);
    // With the phone and date arguments left out, {{phone}} becomes empty text and only the
    // brackets remain.
    EXPECT_EQ(applyTemplateVariables(u"[{{phone}}]"_s, {}, {}), u"[]"_s);
}

TEST(ContactActions, MailLinks)
{
    // No template: the thank-you mail, every part percent-encoded.
    const QString plain = ContactActionLinks::mailLink(u"ada@x.co"_s, u"Ada"_s, std::nullopt, kActionsToday);
    // In a mailto link a blank is %20 and a line break %0A. A "+" would be read as a literal plus,
    // so this encoding differs from the one in the WhatsApp link.
    EXPECT_TRUE(plain.startsWith(u"mailto:ada@x.co?subject=Thank%20you%20for%20reaching%20out&body=Hi%20Ada%2C%0A%0AThank"_s))
        << plain.toStdString();
    EXPECT_TRUE(plain.contains(u"March%205%2C%202026"_s));
    EXPECT_TRUE(plain.endsWith(u"Best%20regards%2C%0A%0AThe%20Team"_s));

    // An empty subject gets the default; the body's placeholders are filled.
    const QString filled = ContactActionLinks::mailLink(
        u"ada@x.co"_s, u"Ada"_s, actionTemplate(u""_s, u"Dear {{ NAME }}, 1+1 on {{date}}\nbye"_s), kActionsToday);
    // The "+" in "1+1" has to become %2B and the line break %0A, while the empty subject falls
    // back to the same text as the mail without a template.
    EXPECT_EQ(filled, u"mailto:ada@x.co?subject=Thank%20you%20for%20reaching%20out&body=Dear%20Ada%2C%201%2B1%20on%20March%205%2C%202026%0Abye"_s);

    // A stored address cannot add parameters of its own.
    const QString hostile = ContactActionLinks::mailLink(u"a@x.co?bcc=b@y.co"_s, u"A"_s, std::nullopt, kActionsToday);
    // The "@" stays readable, but "?" and "=" are encoded, so the first real "?" in the link is
    // the one before subject.
    EXPECT_TRUE(hostile.startsWith(u"mailto:a@x.co%3Fbcc%3Db@y.co?subject="_s)) << hostile.toStdString();

    // The button trims the blanks around the address before it builds the link, which makes it
    // equal to the one built from the bare address.
    EmailButton button(u"  ada@x.co "_s, u"Ada"_s);
    EXPECT_EQ(button.mailLink(kActionsToday), plain);
}

TEST(ContactActions, WhatsAppLinks)
{
    // Plus, blanks, dash and "(mobile)" all drop out and the digits remain. Without a template
    // there is no text parameter.
    EXPECT_EQ(ContactActionLinks::whatsAppLink(u"+91 98200-11223 (mobile)"_s, u"Ada"_s, std::nullopt), u"https://wa.me/919820011223"_s);
    const QString withMessage = ContactActionLinks::whatsAppLink(
        u"+91 98200 11223"_s, u"Ada"_s, actionTemplate({}, u"Hi {{name}} & co, call {{phone}} {{email}}"_s), kActionsToday);
    // The message is form-encoded: a blank is "+" and "&" is %26. {{phone}} is filled with the
    // cleaned number including its plus, hence %2B919820011223. {{email}} has no value here, so
    // just the blank before it is left, as the closing "+".
    EXPECT_EQ(withMessage, u"https://wa.me/919820011223?text=Hi+Ada+%26+co%2C+call+%2B919820011223+"_s);
}

class ContactActionButtonsTest : public DataLayerTest
{
protected:
    void SetUp() override
    {
        DataLayerTest::SetUp();
        signIn();
        // Link launches succeed unless a test puts in its own answer, as the dialer test does.
        launcher->accept = [](const QString &, platform::LaunchMode) { return true; };
    }
    void TearDown() override
    {
        // The opener is static and the meeting test's lambda refers to that test's local
        // variables, so it has to be dropped before another test could call it.
        LeadMeetingSeam::setOpener({});
        DataLayerTest::TearDown();
    }
};

TEST_F(ContactActionButtonsTest, CleanedNumbersAndAddresses)
{
    CallButtonUpdate call(u"+44 (0) 20-7946 ext"_s);
    // The leading plus and the digits stay in order, and the 0 in brackets counts as a digit like
    // the others.
    EXPECT_EQ(call.dialText(), u"+440207946"_s);
    EXPECT_TRUE(call.isActionEnabled());
    EXPECT_EQ(call.variant(), ContactActionButtonVariant::primary);
    // Text without a digit leaves nothing to dial, so the button is disabled rather than opening
    // an empty number.
    CallButtonUpdate letters(u"call me"_s);
    EXPECT_FALSE(letters.isActionEnabled());
    WhatsAppButtonUpdate whatsapp(u"abc"_s, u"A"_s);
    EXPECT_FALSE(whatsapp.isActionEnabled());
    // Digits of another script are no phone digits: no dialler or WhatsApp
    // number reads them.
    EXPECT_EQ(CallButtonUpdate(u"+91 \u0669\u0668\u0662\u0660 \uFF11\uFF12 44"_s).dialText(), u"+9144"_s);
    EXPECT_FALSE(WhatsAppButtonUpdate(u"\u0669\u0668\u0662\u0660"_s, u"A"_s).isActionEnabled());
    EmailButtonUpdate email(u"  Ada @Example.COM "_s, u"Ada"_s);
    // The blank inside the address goes as well as those around it, and the letters become lower
    // case.
    EXPECT_EQ(email.address(), u"ada@example.com"_s);
    EXPECT_EQ(email.variant(), ContactActionButtonVariant::secondary);
    EXPECT_FALSE(EmailButtonUpdate(u"  "_s, u"A"_s).isActionEnabled());
}

// A label too wide for its button is shrunk to fit beside the icon, never
// cut; one that fits keeps the button's own size.
TEST_F(ContactActionButtonsTest, ALabelTooWideIsShrunkToFit)
{
    WhatsAppButtonUpdate button(u"+91 98200 11223"_s, u"Ada"_s);
    const QFont own = button.font();
    // 70 - 18 - 24 leaves 28 pixels for the word "WhatsApp".
    const qreal room = 70 - 18 - 24; // the box less the icon and its room
    const QFont narrow = button.fittedLabelFont(70);
    EXPECT_LT(narrow.pixelSize(), own.pixelSize());
    EXPECT_LE(QFontMetricsF(narrow).horizontalAdvance(u"WhatsApp"_s), room);
    EXPECT_EQ(button.fittedLabelFont(400), own);
}

TEST_F(ContactActionButtonsTest, WhatsAppWithoutTemplatesOpensAtOnce)
{
    // With an empty template list there is nothing to choose from, so the click leads straight to
    // the link.
    backend.answer("GET", u"/templates/"_s, Answer::json(QJsonObject{{u"count"_s, 0}, {u"results"_s, QJsonArray{}}}));
    WhatsAppButtonUpdate button(u"+91 98200 11223"_s, u"Ada"_s);
    button.click();
    // The templates are asked for first, so the launch comes some time after click() has returned.
    ASSERT_TRUE(waitUntil([&] { return launcher->attempts.size() == 1; }));
    EXPECT_EQ(launcher->attempts[0].url, u"https://wa.me/919820011223"_s);
    EXPECT_EQ(launcher->attempts[0].mode, platform::LaunchMode::ExternalApplication);
    EXPECT_EQ(backend.lastRequest().rawQuery, u"page=1&page_size=10&template_type=WHATSAPP"_s);
}

// A dialer that does not open is told on the platform's plain bar, never
// as a toast; one that opens says nothing.
TEST_F(ContactActionButtonsTest, ADialerThatDoesNotOpenIsToldOnThePlainBar)
{
    QWidget window;
    window.resize(400, 600);
    platform::OverlayHost::install(&window);
    // The window owns the button and deletes it when the test ends.
    auto *call = new CallButtonUpdate(u"+44 20 7946"_s, &window);
    window.show();
    const auto bars = [&] {
        QStringList texts;
        for (const PlainSnackBar *bar : window.findChildren<PlainSnackBar *>())
            texts << bar->message();
        return texts;
    };
    // The successful launch runs first. In the other order the bar from the failure could still be
    // there when no bar is expected.
    for (const bool opens : {true, false}) {
        launcher->accept = [opens](const QString &, platform::LaunchMode) { return opens; };
        // Cleared so that the wait below counts this round's launch and not the one before.
        launcher->attempts.clear();
        call->click();
        ASSERT_TRUE(waitUntil([&] { return launcher->attempts.size() == 1; }));
        // Lets queued work run after the launch attempt, so that a bar has its chance to appear
        // before the bars are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(launcher->attempts[0].url, u"tel:+44207946"_s);
        EXPECT_EQ(bars(), opens ? QStringList() : QStringList{u"Unable to open dialer"_s}) << opens;
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(ContactActionButtonsTest, MeetingRunsTheSeamOnceAtATime)
{
    int runs = 0;
    LeadMeetingRequest seen;
    // The opener suspends for 5 ms, so the second click arrives while the first run is still open.
    // It then throws, so the button's way out of busy is tested on a failure. The request is taken
    // by value and therefore lives in the coroutine across the wait.
    LeadMeetingSeam::setOpener([&](QWidget *, LeadMeetingRequest request) -> QCoro::Task<void> {
        ++runs;
        seen = request;
        co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        throw std::runtime_error("failed");
    });
    MeetingButtonUpdate button(u"ada@x.co"_s, u"Contacts"_s, u"42"_s);
    button.click();
    // Busy is set within click() itself, before the event loop runs again, and that is what blocks
    // a fast second click.
    EXPECT_TRUE(button.isBusy());
    // Busy: the kit's turning spinner stands centred in the box.
    auto *spinner = button.findChild<LoadingSpinner *>(u"actionBusy"_s);
    ASSERT_NE(spinner, nullptr);
    EXPECT_TRUE(spinner->isVisibleTo(&button));
    button.click();
    // Ends only if the button leaves busy although the opener threw. The ignored second click then
    // shows as a run count of 1.
    ASSERT_TRUE(waitUntil([&] { return !button.isBusy(); }));
    EXPECT_FALSE(spinner->isVisibleTo(&button));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen.sourceType, u"Contacts"_s);
    EXPECT_EQ(seen.sourceId, u"42"_s);
    EXPECT_EQ(seen.attendeeEmail, u"ada@x.co"_s);
}

} // namespace

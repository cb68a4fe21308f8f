/*
 * Tests the fields that pair a dial code with a phone number: the phone number field, the country
 * code picker field and a variant of it. place() puts a field in the window, and the tests then
 * type, click or pick a country in the drawer. Picker fields share state with the form through two
 * observable texts, a dial code and a country name, and fall back to the country controller when
 * these are empty or gone. The controller is therefore put in place before such a field is built.
 * Number checks run when validation is asked for, not while typing.
 */
#include "app/ui_kit/forms/edit_marks.h"
#include "app/ui_kit/overlay/country_code_picker_field.h"
#include "app/ui_kit/overlay/country_picker_drawer.h"
#include "app/ui_kit/overlay/dial_code_box.h"
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/overlay/drawer_input_frame.h"
#include "app/ui_kit/overlay/phone_number_field.h"
#include "app/ui_kit/phone_format.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "tests/app/ui_kit_overlay/overlay_fixture.h"
#include "app/ui_kit/screen_scale.h"
#include "tests/support/screen_shots.h"
#include "tests/support/shown_icons.h"

#include <QLineEdit>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

const QColor kRed{0xEF, 0x44, 0x44};

class PhoneFieldTest : public OverlayTest
{
protected:
    // Builds a Field from the arguments and shows it in the window, which owns it from then on.
    // Each field gets the same position, so a test that clicks by window coordinates must move the
    // others away.
    template <typename Field, typename... Args>
    Field *place(Args &&...args)
    {
        auto *field = new Field(std::forward<Args>(args)...);
        // setParent() hides a widget, so show() has to come after it.
        field->setParent(window.get());
        field->setGeometry(40, 40, 460, 80);
        field->show();
        return field;
    }

    // Opens the drawer through the field's box and picks `name`.
    void pickInDrawer(QAbstractButton *box, const QString &name)
    {
        click(box);
        settle();
        CountryPickerDrawer *drawer = visibleInWindow<CountryPickerDrawer>().value(0);
        ASSERT_TRUE(drawer);
        // The search narrows the list, then the row is found by exact name, so the name has to
        // match in full. With the names used here the narrowed list is short, and no scrolling is
        // needed before the click.
        drawer->searchInput()->setText(name);
        QStringList names;
        for (const Country &c : drawer->shownCountries())
            names << c.name;
        const int row = int(names.indexOf(name));
        ASSERT_GE(row, 0);
        QListView *list = drawer->listView();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
        // Lets the drawer leave, so that the next pick does not find the old one first.
        settle();
    }
};

// A click anywhere on a field's frame, even on its edge above the line, puts
// the typing in the field's input.
TEST_F(PhoneFieldTest, AClickAnywhereOnAFieldsFrameFocusesItsInput)
{
    auto *phone = place<PhoneNumberField>(QStringLiteral("+91"));
    auto *drawer = place<DrawerTextField>(QStringLiteral("Name"));
    // place() puts each field at 40, 40; without the moves they would cover each other and
    // childAt() would find the wrong one.
    drawer->move(40, 160);
    auto *kit = place<AppTextField>();
    kit->move(40, 280);
    // The kit field is reached through its editor's parent, which serves as its frame.
    const struct {
        const char *name;
        QWidget *frame;
        QWidget *input;
    } cases[] = {
        {"phone number", phone->numberFrame(), phone->numberInput()},
        {"drawer text", drawer->frame(), drawer->editor()},
        {"kit text", kit->editor()->parentWidget(), kit->editor()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the focus from whichever input has it, so that the click alone can give it.
        window->setFocus();
        // A point on the frame itself: its edge above or below the line, or
        // its padding beside it.
        const QRect frame = geometryInWindow(c.frame);
        const QPoint edges[] = {{frame.center().x(), frame.top() + 2},
                                {frame.center().x(), frame.bottom() - 2},
                                {frame.left() + 3, frame.center().y()}};
        // The free edge may differ from field to field, so the first point that hits the frame
        // itself is used, not one covered by a child.
        const auto onFrame = std::find_if(std::begin(edges), std::end(edges),
                                          [&](QPoint at) { return window->childAt(at) == c.frame; });
        ASSERT_NE(onFrame, std::end(edges)) << "the frame shows round its input";
        clickAt(*onFrame);
        EXPECT_TRUE(c.input->hasFocus());
    }
}

TEST_F(PhoneFieldTest, TheButtonStartsAtTheCountryOfTheGivenCode)
{
    // Surrounding spaces and a missing plus are accepted, so 91 shows +91. An empty code or an
    // unknown one such as +999 falls back to +91.
    const struct
    {
        const char *given;
        const char *shown;
    } cases[] = {
        {"+91", "+91"}, {"91", "+91"}, {" 91 ", "+91"}, {"", "+91"}, {"+999", "+91"},
        {"+1", "+1"},   {"1684", "+1684"},
    };
    for (const auto &c : cases) {
        PhoneNumberField field(QString::fromLatin1(c.given));
        EXPECT_EQ(field.dialCodeText(), QString::fromLatin1(c.shown)) << c.given;
    }
    // The code is followed by a small drop-down arrow.
    PhoneNumberField shown(QStringLiteral("+91"));
    shown.resize(320, 60);
    // Paints the field so that the arrow has been drawn when it is looked for.
    shown.grab();
    EXPECT_TRUE(test_support::findIcon(shown.dialCodeButton(), QStringLiteral("arrow_down")));
    // A code shared by several countries takes the first in the catalogue.
    EXPECT_EQ(PhoneNumberField::resolve(QStringLiteral("+1")).name, QStringLiteral("Canada"));
}

TEST_F(PhoneFieldTest, StoredFormatIsComposedAndSplitBackByLength)
{
    // What a form saves from a picked dial code and the typed number, and
    // what opening that text again gives.
    const struct
    {
        const char *dial;
        const char *number;
        const char *stored;
        const char *code;
        const char *national;
    } cases[] = {
        {"+91", "9876543210", "+919876543210", "91", "9876543210"},
        {"+1", "2025550123", "+12025550123", "1", "2025550123"},
        // A +1 area code travels inside the ten national digits.
        {"+1876", "5551234", "+18765551234", "1", "8765551234"},
        {"+44", "7911123456", "+447911123456", "44", "7911123456"},
    };
    for (const auto &c : cases) {
        auto *field = place<PhoneNumberField>(QString::fromLatin1(c.dial), QStringLiteral("Phone"));
        // Starts as given, because the callback reports changes and typing a number is none.
        QString dial = QString::fromLatin1(c.dial);
        field->setOnDialCodeChanged([&](const QString &code) { dial = code; });
        QTest::keyClicks(field->numberInput(), QString::fromLatin1(c.number));
        const QString stored = PhoneFormat::joinPhoneNumber(dial, field->number());
        EXPECT_EQ(stored, QString::fromLatin1(c.stored));

        // For Jamaica, +1876 and 5551234 join to +18765551234. Splitting takes the last ten
        // digits, 8765551234, as the number and leaves 1 as the code, so the reopened field shows
        // +1, although the stored text is intact.
        const auto split = CountryCodePickerField::parsePhoneNumber(stored);
        ASSERT_TRUE(split.has_value()) << c.stored;
        EXPECT_EQ(split->countryCode, QString::fromLatin1(c.code));
        EXPECT_EQ(split->number, QString::fromLatin1(c.national));
        PhoneNumberField reopened(QStringLiteral("+") + split->countryCode);
        EXPECT_EQ(reopened.dialCodeText(), QStringLiteral("+") + QString::fromLatin1(c.code));
        // Deleted before dial goes out of scope, since the callback holds a reference to it.
        delete field;
    }
    // Without a plus there is no code to split off, and the caller gets nothing instead of a
    // guess.
    EXPECT_FALSE(CountryCodePickerField::parsePhoneNumber(QStringLiteral("9876543210")).has_value());
    EXPECT_EQ(PhoneFormat::joinPhoneNumber(QString(), QStringLiteral("9876543210")), QStringLiteral("9876543210"));
}

TEST_F(PhoneFieldTest, PickingACountryShowsItsCodeAndReportsIt)
{
    auto *field = place<PhoneNumberField>(QStringLiteral("+91"), QStringLiteral("Phone"));
    QStringList reported;
    field->setOnDialCodeChanged([&](const QString &code) { reported << code; });
    pickInDrawer(field->dialCodeButton(), QStringLiteral("Jamaica"));
    EXPECT_EQ(field->dialCodeText(), QStringLiteral("+1876"));
    // One pick must give one report, and the reported code carries the plus.
    EXPECT_EQ(reported, QStringList{"+1876"});
}

// A field marks its body key from the user's own edit only: a text, number
// or dial code the form sets (the stored value, a country picked elsewhere)
// marks nothing; a keystroke or a pick in the field's own drawer marks it.
TEST_F(PhoneFieldTest, EditMarksFollowOnlyTheUsersOwnEdits)
{
    quietCountryController();
    // These two are destroyed before the window and its fields, which TearDown() deletes; the
    // picker field has to stand that, as the last test below shows.
    OptionalText dialCode;
    OptionalText countryName;
    // connect attaches the marking, setByTheForm changes the value from code, editedByTheUser does
    // it through input events.
    struct Case {
        const char *field;
        std::function<void(edit_body::EditedKeys &)> connect;
        std::function<void()> setByTheForm;
        std::function<void()> editedByTheUser;
    };
    // The fields lie on top of each other, which does no harm: QTest sends its events straight to
    // the widget named, whatever covers it.
    auto *text = place<AppTextField>(QStringLiteral("Name"));
    auto *drawer = place<DrawerTextField>(QStringLiteral("City"));
    auto *notes = place<DrawerTextField>(QStringLiteral("Notes"), DrawerTextField::KeyboardType::Text, FieldValidator{}, 3);
    auto *phone = place<PhoneNumberField>(QStringLiteral("+91"), QStringLiteral("Phone"));
    auto *picker = place<CountryCodePickerField>(dialCode, countryName);
    const QList<Case> cases{
        {"AppTextField", [&](auto &keys) { edit_body::markTextEdits(text, keys, u"k"_s); },
         [&] { text->setText(u"Set"_s); }, [&] { QTest::keyClicks(text->editor(), u"x"_s); }},
        {"DrawerTextField", [&](auto &keys) { edit_body::markTextEdits(drawer, keys, u"k"_s); },
         [&] { drawer->setText(u"Set"_s); }, [&] { QTest::keyClicks(drawer->editor(), u"x"_s); }},
        {"DrawerTextField, three lines", [&](auto &keys) { edit_body::markTextEdits(notes, keys, u"k"_s); },
         [&] { notes->setText(u"Set"_s); }, [&] { QTest::keyClicks(notes->editor(), u"x"_s); }},
        {"PhoneNumberField, number", [&](auto &keys) { edit_body::markTextEdits(phone, keys, u"k"_s); },
         [&] { phone->setNumber(u"9876543210"_s); }, [&] { QTest::keyClicks(phone->numberInput(), u"1"_s); }},
        {"PhoneNumberField, dial code", [&](auto &keys) { edit_body::markTextEdits(phone, keys, u"k"_s); },
         [&] { phone->showCountry(PhoneNumberField::resolve(u"44"_s)); },
         [&] { pickInDrawer(phone->dialCodeButton(), u"Jamaica"_s); }},
        {"CountryCodePickerField, number", [&](auto &keys) { edit_body::markTextEdits(picker, keys, u"k"_s); },
         [&] { picker->setText(u"9876543210"_s); }, [&] { QTest::keyClicks(picker->phoneInput()->editor(), u"1"_s); }},
        {"CountryCodePickerField, dial code", [&](auto &keys) { edit_body::markTextEdits(picker, keys, u"k"_s); },
         [&] {
             dialCode.set(u"91"_s);
             countryName.set(u"India"_s);
         },
         [&] { pickInDrawer(picker->dialCodeBox(), u"Jamaica"_s); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh set for each case, since they share the key k and an old mark would hide a
        // missing one.
        edit_body::EditedKeys keys;
        c.connect(keys);
        c.setByTheForm();
        EXPECT_FALSE(keys.has(u"k"_s)) << "a value the form set is no edit";
        c.editedByTheUser();
        EXPECT_TRUE(keys.has(u"k"_s));
    }
}

TEST_F(PhoneFieldTest, TheNumberTakesDigitsOnly)
{
    auto *field = place<PhoneNumberField>(QStringLiteral("+91"), QStringLiteral("Phone"));
    QTest::keyClicks(field->numberInput(), QStringLiteral("98ab7"));
    EXPECT_EQ(field->number(), QStringLiteral("987"));
    // insert() brings the text in as one piece, as a paste does: 65432 is left of it and joins
    // 987.
    field->numberInput()->insert(QStringLiteral("-65-43 (2)"));
    EXPECT_EQ(field->number(), QStringLiteral("98765432"));
}

// A form opens a stored number it could not split as it is; only what the
// user types goes through the digits filter.
TEST_F(PhoneFieldTest, ANumberTheFormSetsReadsBackWholeUntilTheUserTypes)
{
    quietCountryController();
    auto *field = place<PhoneNumberField>(QStringLiteral("+91"), QStringLiteral("Phone"));
    OptionalText dialCode;
    OptionalText countryName;
    auto *picker = place<CountryCodePickerField>(dialCode, countryName);
    picker->move(40, 140);
    const QString stored = QStringLiteral("+49 555 10138");
    field->setNumber(stored);
    picker->setText(stored);
    EXPECT_EQ(field->number(), stored);
    EXPECT_EQ(field->numberInput()->text(), stored);
    EXPECT_EQ(picker->text(), stored);

    // Puts the cursor at the end, so the 9 is appended.
    field->numberInput()->end(false);
    // The digits filter then runs over the whole text: +49 555 10138 with 9 added becomes
    // 49555101389.
    QTest::keyClicks(field->numberInput(), QStringLiteral("9"));
    EXPECT_EQ(field->number(), QStringLiteral("49555101389"));
    QTest::keyClicks(picker->phoneInput()->editor(), QStringLiteral("9"));
    EXPECT_EQ(picker->text(), QStringLiteral("49555101389"));
}

TEST_F(PhoneFieldTest, AFailedCheckMarksTheWholeRowUntilTheNextCheckPasses)
{
    auto *field = place<PhoneNumberField>(QStringLiteral("+91"), QStringLiteral("Phone"));
    field->setValidator([](const QString &text) -> std::optional<QString> {
        if (text.isEmpty())
            return QStringLiteral("Phone is required");
        return std::nullopt;
    });
    AppForm form;
    form.addField(field);

    EXPECT_FALSE(form.validate());
    EXPECT_EQ(field->shownError(), QStringLiteral("Phone is required"));
    EXPECT_EQ(field->dialCodeButton()->borderColor(), kRed);
    EXPECT_EQ(field->numberFrame()->border().color, kRed);

    // Typing alone does not check again; the next validation does.
    QTest::keyClicks(field->numberInput(), QStringLiteral("9876543210"));
    EXPECT_EQ(field->shownError(), QStringLiteral("Phone is required"));
    EXPECT_TRUE(form.validate());
    EXPECT_TRUE(field->shownError().isEmpty());
    EXPECT_EQ(field->dialCodeButton()->borderColor(), kDrawerOutlineGrey);
    // The frame's border is checked for not being red, while the button is held to its exact
    // resting grey.
    EXPECT_NE(field->numberFrame()->border().color, kRed);
}

TEST_F(PhoneFieldTest, PickerFieldShowsTheNamedCountryOrAGreyPlus)
{
    CountryController &countries = quietCountryController();
    OptionalText dialCode;
    OptionalText countryName;
    auto *field = place<CountryCodePickerField>(dialCode, countryName);
    DialCodeBox *box = field->dialCodeBox();

    // No name in the form and none detected: a bare grey plus, with no flag.
    EXPECT_EQ(box->codeText(), QStringLiteral("+"));
    EXPECT_EQ(box->codeColor(), QColor(0x67, 0x74, 0x89));
    EXPECT_TRUE(box->flag().isEmpty());
    // The default is written with a space, + 91, and so differs from a real choice, +91.
    field->setShowDefaultCode(true);
    EXPECT_EQ(box->codeText(), QStringLiteral("+ 91"));

    // The detected country stands in until the form names one.
    countries.countryName.set(QStringLiteral("India"));
    countries.dialCode.set(QStringLiteral("91"));
    EXPECT_EQ(box->codeText(), QStringLiteral("+91"));
    EXPECT_EQ(box->codeColor(), QColor(0x2A, 0x2A, 0x2A));
    // Setting the name alone is enough, the code +1876 being looked up from it.
    countryName.set(QStringLiteral("Jamaica"));
    EXPECT_EQ(box->codeText(), QStringLiteral("+1876"));
    EXPECT_EQ(box->flag(), CountryCatalogue::byCode(u"JM")->flag);

    pickInDrawer(box, QStringLiteral("Canada"));
    EXPECT_EQ(countryName.value(), std::optional<QString>(QStringLiteral("Canada")));
    // The stored code has no plus, unlike the +1876 that a phone number field reports; the box
    // adds it.
    EXPECT_EQ(dialCode.value(), std::optional<QString>(QStringLiteral("1")));
    EXPECT_EQ(box->codeText(), QStringLiteral("+1"));
}

// The dial-code box and the number input beside it stand as one row: the
// same top and the same height, at the desktop scale and a phone's.
TEST_F(PhoneFieldTest, TheDialCodeBoxAndTheNumberInputStandOneHeight)
{
    quietCountryController();
    // The scale is global to the program, so it is saved here and put back at the end, or later
    // tests would run at phone size.
    const ScreenScale before = ScreenScale::current();
    for (const QSize screen : {QSize(1280, 720), QSize(390, 844)}) {
        SCOPED_TRACE(screen.width());
        // Set before the fields are built, so that they take their sizes from it. The window keeps
        // its 1280 x 720.
        ScreenScale::setCurrent(ScreenScale::forWindow(QSizeF(screen)));
        OptionalText dialCode;
        OptionalText countryName;
        auto *picker = place<CountryCodePickerField>(dialCode, countryName);
        auto *phone = place<PhoneNumberField>(QStringLiteral("+91"));
        phone->move(40, 160);
        settle();
        const struct {
            const char *name;
            QWidget *box;
            QWidget *input;
        } cases[] = {
            {"picker field", picker->dialCodeBox(), picker->phoneInput()->editor()->parentWidget()},
            {"phone number field", phone->dialCodeButton(), phone->numberFrame()},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            const QRect box = geometryInWindow(c.box);
            const QRect input = geometryInWindow(c.input);
            EXPECT_EQ(box.top(), input.top());
            EXPECT_EQ(box.height(), input.height());
        }
        saveShot(*window, u"ui_kit"_s, u"phone_fields_%1"_s.arg(screen.width()));
        // Removed within the loop, because the next size builds both anew in the same places and
        // the observables end with this round.
        delete picker;
        delete phone;
    }
    ScreenScale::setCurrent(before);
}

TEST_F(PhoneFieldTest, PickerFieldChecksTheNumberAndTakesAtMostFourteenDigits)
{
    quietCountryController();
    OptionalText dialCode;
    OptionalText countryName;
    auto *field = place<CountryCodePickerField>(dialCode, countryName);
    QTest::keyClicks(field->phoneInput()->editor(), QStringLiteral("12345"));
    // Five digits are too few, while the ten set at the end pass.
    EXPECT_FALSE(field->validate());
    EXPECT_EQ(field->phoneInput()->shownError(), QStringLiteral("Enter a valid phone number"));
    field->setText(QString());
    // The x and the space are dropped, which leaves 15 digits; the last 5 no longer fits.
    QTest::keyClicks(field->phoneInput()->editor(), QStringLiteral("98x76 54321012345"));
    EXPECT_EQ(field->text(), QStringLiteral("98765432101234"));
    field->setText(QStringLiteral("9876543210"));
    EXPECT_TRUE(field->validate());
}

TEST_F(PhoneFieldTest, SecondBoxFallsBackToTheControllerAndIndiasFlag)
{
    CountryController &countries = quietCountryController();
    countries.dialCode.set(QStringLiteral("44"));
    OptionalText dialCode;
    // Atlantis is not in the catalogue, so the code comes from the controller's 44 and the flag
    // falls back to India's, which is why the two do not belong together.
    OptionalText countryName{QStringLiteral("Atlantis")};
    auto *field = place<CountryCodePickerField2>(dialCode, countryName);
    DialCodeBox *box = field->dialCodeBox();
    EXPECT_EQ(box->codeText(), QStringLiteral("+44"));
    EXPECT_EQ(box->flag(), CountryCatalogue::byCode(u"IN")->flag);
    EXPECT_TRUE(box->borderColor().has_value());
    // This variant shows the box alone; its number input exists but stays hidden.
    EXPECT_TRUE(field->phoneInput()->isHidden());

    field->setBorder(QColor(Qt::black));
    // Giving the field a border takes the box's own away.
    EXPECT_FALSE(box->borderColor().has_value());
    pickInDrawer(box, QStringLiteral("Jamaica"));
    EXPECT_EQ(box->codeText(), QStringLiteral("+1876"));
    EXPECT_EQ(dialCode.value(), std::optional<QString>(QStringLiteral("1876")));
}

TEST_F(PhoneFieldTest, AFormsObservableGoneFirstIsNotWritten)
{
    quietCountryController();
    // On the heap, so that the test can destroy them while the field is still alive.
    auto dialCode = std::make_unique<OptionalText>();
    auto countryName = std::make_unique<OptionalText>();
    auto *field = place<CountryCodePickerField>(*dialCode, *countryName);
    dialCode.reset();
    countryName.reset();
    // The box reads the controller now, and a pick writes nothing.
    EXPECT_EQ(field->dialCodeBox()->codeText(), QStringLiteral("+"));
    pickInDrawer(field->dialCodeBox(), QStringLiteral("Canada"));
    // The drawer has closed, so the pick ran to its end without the two texts.
    EXPECT_EQ(host->layerCount(), 0);
}

} // namespace

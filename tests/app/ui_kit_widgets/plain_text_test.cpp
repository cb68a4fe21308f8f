// Outside text draws as typed in every text piece of the kit, and in a label
// a page left in the automatic format.
#include "app/ui_kit/overlay/drawer_fields.h"
#include "app/ui_kit/widget_text.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/painted_text_button.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/overlay/custom_text_button.h"
#include "platform/text/plain_labels.h"
#include "tests/support/shown_text.h"

#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTextDocument>
#include <QWidget>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using test_support::kMarkupValue;
using test_support::shownText;

namespace {

struct TextPiece
{
    const char *name;
    std::function<QLabel *(const QString &, QWidget *)> make;
    // A caption is drawn once from what it was made with; the others take
    // new text as their record changes.
    bool takesNewText = true;
};

TEST(PlainTextTest, EveryKitTextPieceShowsAValueAsTyped)
{
    const QList<TextPiece> pieces{
        {"a label left in the automatic format", [](const QString &t, QWidget *p) { return new QLabel(t, p); }},
        {"plainLabel", [](const QString &t, QWidget *p) { return platform::plainLabel(t, p); }},
        {"StyledText", [](const QString &t, QWidget *p) { return WidgetTextX::textRegular(t, Qt::black, {}, p); }},
        {"ElidedLabel", [](const QString &t, QWidget *p) { return new ElidedLabel(t, p); }},
        {"form caption", [](const QString &t, QWidget *p) { return label(t, p); }, false},
        {"drawer field caption", [](const QString &t, QWidget *p) { return new DrawerFieldLabel(t, false, p); }, false},
        {"drawer section title", [](const QString &t, QWidget *p) { return new DrawerSectionTitle(t, p); }},
    };
    for (const TextPiece &piece : pieces) {
        QWidget page;
        QLabel *shown = piece.make(kMarkupValue, &page);
        page.show();
        EXPECT_EQ(shownText(shown), kMarkupValue) << piece.name;
        if (!piece.takesNewText)
            continue;
        // Set again after the first show, as a page does when its record loads.
        shown->setText(u"<i>again</i>"_s);
        EXPECT_EQ(shownText(shown), u"<i>again</i>"_s) << piece.name;
    }
}

TEST(PlainTextTest, MarkupAPageBuildsItselfStaysMarkup)
{
    QWidget page;
    QLabel *rich = platform::richLabel(u"Showing <b>%1</b>"_s.arg(kMarkupValue.toHtmlEscaped()), &page);
    page.show();
    EXPECT_EQ(rich->textFormat(), Qt::RichText);
    EXPECT_EQ(shownText(rich), u"Showing "_s + kMarkupValue);
}

// A name cut short shows whole in its tip, as typed.
TEST(PlainTextTest, TheTipOfACutLabelShowsTheNameAsTyped)
{
    QWidget page;
    auto *cut = new ElidedLabel(kMarkupValue + u" and a long tail"_s.repeated(8), &page);
    cut->setFixedWidth(60);
    page.show();
    EXPECT_EQ(cut->toolTip(), cut->text());
    EXPECT_EQ(test_support::shownToolTip(cut, {5, 5}), cut->text());
}

// A text joins markup as its kind says: a plain one reads as typed, line
// breaks kept; an HTML one is drawn as HTML.
TEST(PlainTextTest, ATextIsDrawnAsItsKind)
{
    using platform::ViewText;
    const struct
    {
        ViewText text;
        QString shown;
    } cases[] = {
        {ViewText::plain(u"Call <after 5pm>\nthen &lt;home&gt;"_s), u"Call <after 5pm>\nthen &lt;home&gt;"_s},
        {ViewText::plain(u"R&D\r\nplan"_s), u"R&D\nplan"_s},
        {ViewText::html(u"Plan &lt;Q3&gt; &amp; <b>more</b>"_s), u"Plan <Q3> & more"_s},
        // A stored field that may hold either reads as what it holds.
        {ViewText::stored(u"Call <after 5pm>\nnext"_s), u"Call <after 5pm>\nnext"_s},
        {ViewText::stored(u"<p>Hi</p>"_s), u"Hi"_s},
        {ViewText::stored(u"a & b"_s), u"a & b"_s},
        {ViewText::stored(u"<p>Follow up<br>next week</p>"_s), u"Follow up\nnext week"_s},
    };
    for (const auto &c : cases) {
        QTextDocument drawn;
        drawn.setHtml(c.text.markup());
        EXPECT_EQ(drawn.toPlainText(), c.shown) << c.text.text().toStdString();
        EXPECT_EQ(c.text.plainText().replace(u"\r\n"_s, u"\n"_s), c.shown);
    }
}

TEST(PlainTextTest, AMenuEntryKeepsItsAmpersand)
{
    EXPECT_EQ(platform::mnemonicSafe(u"R&D & Sales"_s), u"R&&D && Sales"_s);
    QMenu menu;
    QAction *entry = menu.addAction(platform::mnemonicSafe(u"R&D"_s));
    EXPECT_TRUE(QKeySequence::mnemonic(entry->text()).isEmpty());
}

// A button that paints its own text shows a name as given and claims no Alt
// shortcut for the letter after its "&": the kit's text button and the kit
// pieces built on it or given their text through it.
class LabelPainter : public PaintedTextButton
{
public:
    using PaintedTextButton::PaintedTextButton;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawText(rect(), Qt::AlignCenter, label()); }
};

TEST(PlainTextTest, APaintedButtonShowsANameAsGivenAndTakesNoShortcut)
{
    const QString name = u"Q&A R&D"_s;
    const struct
    {
        const char *piece;
        std::function<QAbstractButton *(QWidget *)> make;
        bool paints = true; // or shows it in a label of its own
    } pieces[] = {
        {"a PaintedTextButton", [&](QWidget *p) { return new LabelPainter(name, p); }},
        {"a PaintedTextButton relabelled", [&](QWidget *p) {
             auto *b = new LabelPainter(u"Old"_s, p);
             b->setLabel(name);
             return b;
         }},
        {"PrimaryButton", [&](QWidget *p) { return new PrimaryButton(name, p); }, false},
        {"CustomTextButton", [&](QWidget *p) { return new CustomTextButton(name, [] {}, p); }},
        {"SwitchBox", [&](QWidget *p) { return new SwitchBox(name, p); }},
    };
    for (const auto &piece : pieces) {
        SCOPED_TRACE(piece.piece);
        QWidget page;
        QAbstractButton *button = piece.make(&page);
        page.show();
        EXPECT_TRUE(button->shortcut().isEmpty()) << button->shortcut().toString().toStdString();
        if (piece.paints)
            EXPECT_TRUE(test_support::paintedTexts(button).join(u' ').contains(name))
                << test_support::paintedTexts(button).join(u'|').toStdString();
        EXPECT_EQ(button->accessibleName().isEmpty() ? button->text() : button->accessibleName(), name);
    }
}

} // namespace

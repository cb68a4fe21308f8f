// The form caption helper: which texts are required, what the caption says
// and how the label draws it.
#include "app/ui_kit/widgets/form_label.h"
#include "app/ui_kit/widgets/widget_style.h"

using widget_style::kHintGrey;
using widget_style::kRequiredMarkRed;

#include <QTextDocument>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Pins down how a typed caption is split into its text and a required flag, and how the labels
// built from captions render the two. The table covers the splitting alone: an asterisk anywhere
// sets the flag and is removed, as in "Web*site", and outer spaces are trimmed. The label tests
// read the rich text back through a text document, so they compare what a user would see, and also
// check the raw markup for colours.
TEST(FormLabel, AsterisksMarkRequiredAndLeaveTheCaption)
{
    const struct
    {
        QString text;
        QString caption;
        bool required;
    } cases[] = {
        {u"Company Name*"_s, u"Company Name"_s, true},
        {u"Organizer  *"_s, u"Organizer"_s, true},
        {u"Contact Person * "_s, u"Contact Person"_s, true},
        {u"Email(s) *"_s, u"Email(s)"_s, true},
        {u"Time Zone "_s, u"Time Zone"_s, false},
        {u"Web*site"_s, u"Website"_s, true},
        {u"Description"_s, u"Description"_s, false},
        {u""_s, u""_s, false},
    };
    // The input text is attached to each check, since the line number alone would not tell which
    // case failed.
    for (const auto &c : cases) {
        const FormLabelParts parts = formLabelParts(c.text);
        EXPECT_EQ(parts.caption, c.caption) << c.text.toStdString();
        EXPECT_EQ(parts.required, c.required) << c.text.toStdString();
    }
}

TEST(FormLabel, DrawsTheCaptionInGreyAndTheMarkInRed)
{
    // The label is made without a parent, so the test has to own it.
    const std::unique_ptr<QLabel> required(label(u"Company <b>Name</b>*"_s));
    EXPECT_EQ(required->textFormat(), Qt::RichText);
    EXPECT_EQ(required->font().pixelSize(), 14);
    EXPECT_EQ(required->font().weight(), QFont::Medium);
    EXPECT_TRUE(required->alignment() & Qt::AlignLeft);
    // The accessible name is plain text: tags stay as typed, and the mark is set off by one space.
    EXPECT_EQ(required->accessibleName(), u"Company <b>Name</b> *"_s);
    QTextDocument shown;
    shown.setHtml(required->text());
    EXPECT_EQ(shown.toPlainText(), u"Company <b>Name</b> *"_s) << "the caption is escaped, not markup";
    EXPECT_TRUE(required->text().contains(kHintGrey.name()));
    // Matches the mark together with its colour, so red used elsewhere in the text would not
    // satisfy it.
    EXPECT_TRUE(required->text().contains(u"color:%1\"> *"_s.arg(kRequiredMarkRed.name())));

    // Without an asterisk neither the red nor the trailing mark may appear.
    const std::unique_ptr<QLabel> optional(label(u"Website"_s));
    EXPECT_FALSE(optional->text().contains(kRequiredMarkRed.name()));
    EXPECT_EQ(optional->accessibleName(), u"Website"_s);
}

// The caption the forms style themselves: an outside caption as typed, in
// the label's own colour and font, and the one red of the required mark.
TEST(FormLabel, ARequiredCaptionShowsAnOutsideCaptionAsTyped)
{
    const std::unique_ptr<QLabel> caption(requiredCaptionLabel(u"<b>R&D</b>"_s, true));
    // Styled from outside, as a form does it. This works only if the markup sets no colour for the
    // caption itself, which the exact comparison below confirms.
    caption->setStyleSheet(u"font-size:13px;font-weight:600;color:#334155;"_s);
    EXPECT_EQ(caption->textFormat(), Qt::RichText);
    QTextDocument shown;
    shown.setHtml(caption->text());
    EXPECT_EQ(shown.toPlainText(), u"<b>R&D</b> *"_s);
    EXPECT_EQ(caption->accessibleName(), u"<b>R&D</b> *"_s);
    EXPECT_EQ(caption->text(), u"&lt;b&gt;R&amp;D&lt;/b&gt;<span style=\"color:%1\"> *</span>"_s.arg(kRequiredMarkRed.name()))
        << "the caption takes the label's colour, the mark the form's red";

    const std::unique_ptr<QLabel> optional(requiredCaptionLabel(u"R&D"_s, false));
    // setHtml replaces the earlier content, so the document can be reused. The ampersand must
    // survive here too, with no mark added.
    shown.setHtml(optional->text());
    EXPECT_EQ(shown.toPlainText(), u"R&D"_s);
    EXPECT_FALSE(optional->text().contains(kRequiredMarkRed.name()));
    EXPECT_EQ(optional->accessibleName(), u"R&D"_s);
}

} // namespace

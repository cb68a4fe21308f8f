/*
 * Lays out a fixed page with a sample contact form on the left and the redirect address and form
 * link on the right. The whole page is built in the constructor, and both addresses are read there
 * once, so a later change does not appear on a page already open. The sample form is made of
 * labels and an inert button and takes no input; Copy URL is the one control wired to an action.
 * The read-back methods find the address boxes by object name.
 */
#include "app/contact_screens/forms_screen_desktop.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/contact_screens/contact_us_data.h"
#include "app/lists/table/dt_icons.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;

namespace {

// Stands in for either address when there is none, and is then also what shownLink and
// shownRedirect return.
const QString kNotSetUp = u"Not set up"_s;

// The name is both the object name and the style sheet selector, so it must be usable after a "#".
// Scoping the rule to it keeps the white ground and border off the widgets inside the card.
QWidget *card(const QString &name, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setObjectName(name);
    // Lets the widget paint the background its style sheet describes.
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#"_s + name + u"{background:white;border:1px solid #E2E8F0;border-radius:10px;}"_s);
    return box;
}

QLabel *text(const QString &value, int size, int weight, const QString &color, QWidget *parent)
{
    auto *label = new QLabel(value, parent);
    label->setFont(dtFont(size, weight));
    label->setStyleSheet(u"color:"_s + color + u";"_s);
    label->setWordWrap(true);
    return label;
}

// A label over a bordered box showing a hint in grey; takes no input.
QWidget *previewField(const QString &label, const QString &hint, int height, QWidget *parent)
{
    auto *field = new QWidget(parent);
    auto *column = new QVBoxLayout(field);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(text(label, 13, 500, u"#1B1B1B"_s, field));
    auto *box = new QLabel(hint, field);
    box->setMinimumHeight(height);
    // Tall boxes stand for multi-line input and start their hint at the top: the message box at 90
    // does, while the fields at 40 centre theirs vertically.
    box->setAlignment(height > 40 ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignLeft | Qt::AlignVCenter);
    box->setFont(dtFont(13));
    box->setStyleSheet(u"color:#9CA3AF;border:1px solid #E2E8F0;border-radius:6px;padding:10px;"_s);
    column->addWidget(box);
    return field;
}

QLabel *valueBox(const QString &value, const QString &name, QWidget *parent)
{
    auto *box = new QLabel(value, parent);
    // The read-back methods search for this name, so renaming a box means changing the matching
    // lookup.
    box->setObjectName(name);
    // The address cannot be edited but can be marked with the mouse, so it can be copied by hand.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setFont(dtFont(13));
    box->setWordWrap(true);
    box->setStyleSheet(u"color:#1B1B1B;border:1px solid #E2E8F0;border-radius:6px;padding:10px;"_s);
    return box;
}

} // namespace

FormsScreenDesktop::FormsScreenDesktop(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"FormsScreenDesktop"_s);
    // Works together with the palette below: the flag makes the widget fill itself, and the
    // palette's Window colour is what it fills with.
    setAutoFillBackground(true);
    QPalette ground = palette();
    ground.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    setPalette(ground);

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(24, 20, 24, 20);
    page->setSpacing(16);
    // Building custom forms is not defined yet: the button is shown only.
    auto *custom = new DtPrimaryButton(DtGlyph::Plus, u"Custom Forms"_s, [] {});
    custom->setObjectName(u"customForms"_s);
    page->addWidget(new DtListHeader(u"Forms"_s,
                                     u"Create and manage forms to collect leads, feedback, or any custom data."_s,
                                     {custom}, this));

    auto *body = new QHBoxLayout;
    body->setSpacing(16);

    QWidget *preview = card(u"formPreview"_s, this);
    auto *previewColumn = new QVBoxLayout(preview);
    // No side margins here, so the line under the title strip runs across the whole card; the form
    // below brings its own margins of 28.
    previewColumn->setContentsMargins(0, 0, 0, 20);
    auto *strip = new QWidget(preview);
    strip->setObjectName(u"previewStrip"_s);
    strip->setAttribute(Qt::WA_StyledBackground);
    // Scoped by name, because a bare border rule would also draw a line under the labels in the
    // strip.
    strip->setStyleSheet(u"#previewStrip{border-bottom:1px solid #E2E8F0;}"_s);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(20, 12, 20, 12);
    stripRow->addWidget(text(u"Form Preview"_s, 14, 600, u"#1B1B1B"_s, strip));
    // Takes up the free width and so pushes the dot and "Live Preview" to the right edge.
    stripRow->addStretch();
    // QColor ignores the alpha byte of a plain RGB number, so this six-digit value is opaque.
    stripRow->addWidget(app_icon::view(u"dot"_s, 10, QColor(0x22C55E), strip));
    stripRow->addWidget(text(u"Live Preview"_s, 12, 500, u"#16A34A"_s, strip));
    previewColumn->addWidget(strip);
    auto *form = new QVBoxLayout;
    form->setContentsMargins(28, 16, 28, 0);
    form->setSpacing(14);
    form->addWidget(text(u"Reach out to Us"_s, 20, 700, u"#1B1B1B"_s, preview));
    form->addWidget(text(u"Get in touch for any kind of help & Information."_s, 13, 400, u"#677489"_s, preview));
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(14);
    // Equal stretch on both columns shares spare width evenly between them.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->addWidget(previewField(u"Full Name"_s, u"Eg: John"_s, 40, preview), 0, 0);
    grid->addWidget(previewField(u"Company URL"_s, u"Eg: www.example.com"_s, 40, preview), 0, 1);
    grid->addWidget(previewField(u"Email"_s, u"Eg: john@example.com"_s, 40, preview), 1, 0);
    // Built by hand because two boxes share one label. The zero margins, the spacing of 6 and the
    // box height of 40 repeat those of previewField, so the phone lines up with the email field
    // beside it; change them together.
    auto *phone = new QWidget(preview);
    auto *phoneColumn = new QVBoxLayout(phone);
    phoneColumn->setContentsMargins(0, 0, 0, 0);
    phoneColumn->setSpacing(6);
    phoneColumn->addWidget(text(u"Phone"_s, 13, 500, u"#1B1B1B"_s, phone));
    auto *phoneRow = new QHBoxLayout;
    phoneRow->setSpacing(8);
    auto *code = new QLabel(u"+91"_s, phone);
    code->setMinimumHeight(40);
    code->setMinimumWidth(84); // room for the code and its down arrow
    // Scoped to the box, so that its down arrow draws without the box's frame.
    code->setObjectName(u"previewDialCode"_s);
    code->setStyleSheet(u"QLabel#previewDialCode{color:#1B1B1B;border:1px solid #E2E8F0;border-radius:6px;padding:0 10px;}"_s);
    app_icon::trailing(code, u"arrow_down"_s, 14, QColor(0x64748B), 0); // inside the padding
    phoneRow->addWidget(code);
    auto *number = new QLabel(u"Enter your Phone"_s, phone);
    number->setMinimumHeight(40);
    number->setStyleSheet(u"color:#9CA3AF;border:1px solid #E2E8F0;border-radius:6px;padding:0 10px;"_s);
    // The stretch gives the number box the width left over beside the dial code.
    phoneRow->addWidget(number, 1);
    phoneColumn->addLayout(phoneRow);
    grid->addWidget(phone, 1, 1);
    form->addLayout(grid);
    form->addWidget(previewField(u"Message"_s, u"Enter your message"_s, 90, preview));
    auto *submit = new QPushButton(u"Submit"_s, preview);
    submit->setObjectName(u"submit"_s);
    submit->setMinimumHeight(44);
    // Without focus the keyboard cannot press the button, and the next line does the same for the
    // mouse. The button stays enabled, so it keeps its normal look instead of a disabled one.
    submit->setFocusPolicy(Qt::NoFocus);
    submit->setAttribute(Qt::WA_TransparentForMouseEvents); // the preview sends nothing
    submit->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;"
                          "font-weight:600;}"_s);
    m_submit = submit;
    form->addWidget(submit);
    previewColumn->addLayout(form);
    // Width is shared 7 to 3 with the side panel as far as minimum sizes allow. On a page 1064
    // wide, margins of 48 and the spacing of 16 leave 1000, so 700 and 300.
    body->addWidget(preview, 7);

    auto *side = new QVBoxLayout;
    side->setSpacing(16);
    QWidget *redirect = card(u"redirectCard"_s, this);
    auto *redirectColumn = new QVBoxLayout(redirect);
    redirectColumn->setContentsMargins(20, 16, 20, 16);
    redirectColumn->setSpacing(10);
    redirectColumn->addWidget(text(u"Redirection Url"_s, 14, 600, u"#1B1B1B"_s, redirect));
    redirectColumn->addWidget(valueBox(contact_us::redirectUrl().value_or(kNotSetUp), u"redirectUrl"_s, redirect));
    // Editing and storing the address is not defined yet.
    auto *edit = new QPushButton(u"Edit Redirect URL"_s, redirect);
    edit->setFlat(true);
    edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;text-align:left;}"_s);
    redirectColumn->addWidget(edit, 0, Qt::AlignLeft);
    side->addWidget(redirect);

    QWidget *linkCard = card(u"linkCard"_s, this);
    auto *linkColumn = new QVBoxLayout(linkCard);
    linkColumn->setContentsMargins(20, 16, 20, 16);
    linkColumn->setSpacing(10);
    linkColumn->addWidget(text(u"Form Link"_s, 14, 600, u"#1B1B1B"_s, linkCard));
    // Kept as an optional because its presence decides two things: the text in the box and whether
    // the copy button is enabled.
    const std::optional<QString> link = contact_us::formLink();
    linkColumn->addWidget(valueBox(link.value_or(kNotSetUp), u"formLink"_s, linkCard));
    auto *copy = new QPushButton(dtGlyphIcon(DtGlyph::Copy, Qt::white, 16), u"Copy URL"_s, linkCard);
    copy->setObjectName(u"copyUrl"_s);
    copy->setCursor(Qt::PointingHandCursor);
    copy->setMinimumHeight(38);
    // Without a link the button takes the grey of the disabled rule below, and no click reaches
    // the handler.
    copy->setEnabled(link.has_value());
    copy->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;padding:0 16px;}"
                        "QPushButton:disabled{background:#CBD5E1;}"_s);
    // With the page as context object, the connection ends when the page is destroyed. The handler
    // passes just the page, not the text in the box.
    connect(copy, &QPushButton::clicked, this, [this] { contact_us::copyFormLink(this); });
    m_copy = copy;
    linkColumn->addWidget(copy, 0, Qt::AlignLeft);
    // When the card grows to match the preview, the extra height collects below the button and the
    // contents stay at the top.
    linkColumn->addStretch();
    // The side panel is as tall as the preview: its lower card takes what
    // the preview has beyond the two cards' own heights.
    side->addWidget(linkCard, 1);
    body->addLayout(side, 3);
    // The row takes its cards' height, not the page's.
    page->addLayout(body);
    // Collects the remaining height under the cards, which would otherwise be stretched down the
    // page.
    page->addStretch(1);
}

QString FormsScreenDesktop::shownLink() const
{
    // Searches the whole widget tree below the page, so it finds the box inside its card. If the
    // name is not found the result is a null string; if no link is set it is the placeholder text.
    auto *box = findChild<QLabel *>(u"formLink"_s);
    return box ? box->text() : QString();
}

QString FormsScreenDesktop::shownRedirect() const
{
    // Follows the same rule as shownLink, for the box named in the redirect card.
    auto *box = findChild<QLabel *>(u"redirectUrl"_s);
    return box ? box->text() : QString();
}

/*
 * Builds the two small-screen template sheets and the chips and type icon that can be drawn for a
 * template elsewhere. The name-and-type sheet keeps its choice in its own fields until `next()`
 * closes it with a map, which the waiting coroutine reads and hands to the controller. The preview
 * sheet lays out everything in its constructor from its own copy of the template, noting the
 * labels, chip texts and colours it used as it goes. Its edit button closes the sheet first and
 * then passes a copy of the template to the controller.
 */
#include "app/templates/mobile/template_sheets.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/form_label.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
namespace td = template_display;

namespace {

// The style is bound to the object name because a bare rule, or one for QFrame, would also reach
// the labels placed inside the box: QLabel is itself a QFrame.
QFrame *sheetBox(QWidget *parent, const QString &border = u"#E2E8F0"_s)
{
    auto *box = new QFrame(parent);
    box->setObjectName(u"sheetBox"_s);
    box->setStyleSheet(u"#sheetBox{border:1px solid %1;border-radius:10px;background:white;}"_s.arg(border));
    return box;
}

} // namespace

// `style` is pasted inside the QLabel rule, so it must hold complete declarations, each ending in
// a semicolon, and no braces. The text is set as plain text because it can come from a stored
// template and must not be read as rich text.
QLabel *templateChip(const QString &text, const QString &style, QWidget *parent)
{
    auto *chip = new QLabel(text, parent);
    chip->setTextFormat(Qt::PlainText);
    chip->setStyleSheet(u"QLabel{border-radius:10px;padding:3px 10px;font-size:12px;font-weight:600;"_s + style + u"}"_s);
    // Maximum width stops the layout from stretching the pill beyond its text.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QList<QLabel *> templateKindChips(const Template &t, QWidget *parent)
{
    // `name()` turns the colour into "#rrggbb" text, the form that the style sheet of the status
    // chip needs.
    const QString statusColor = td::toneColor(td::cardStatusTone(t.templateStatus)).name();
    return {templateChip(td::capitaliseWords(t.templateType), u"border:1px solid #CBD5E1;color:#677489;"_s, parent),
            templateChip(td::capitaliseWords(t.templateStatus), u"background:%1;color:white;"_s.arg(statusColor), parent),
            templateChip(t.isActive ? u"Active"_s : u"Inactive"_s, u"border:1px solid #CBD5E1;color:#334155;"_s, parent)};
}

// The type is compared in upper case, so "email" and "EMAIL" give the same icon. A type that is
// neither e-mail nor WhatsApp, including an empty one, gets the general icon.
QString templateTypeAsset(const QString &type)
{
    const QString upper = type.toUpper();
    if (upper == u"EMAIL")
        return u"assets/svg/email.svg"_s;
    if (upper == u"WHATSAPP")
        return u"assets/svg/whatsapp.svg"_s;
    return u"assets/svg/template_more.svg"_s;
}

// The name is cut from the asset path, so "assets/svg/email.svg" becomes "email.svg" and then
// "email". Dropping four characters relies on each path ending in ".svg".
QLabel *templateTypeIcon(const QString &type, int size, QWidget *parent)
{
    // "assets/svg/<name>.svg" gives the icon's name.
    const QString name = templateTypeAsset(type).section(u'/', -1).chopped(4);
    const QColor tint = type.toUpper() != u"WHATSAPP" ? QColor(0x21, 0x96, 0xF3) : QColor();
    QLabel *icon = app_icon::view(name, size, tint, parent);
    icon->setObjectName(u"typeIcon"_s);
    return icon;
}

// ---- name and type ------------------------------------------------------------

TemplateTypeBottomSheet::TemplateTypeBottomSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"TemplateTypeBottomSheet"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(8);
    column->addWidget(label(u"Template Name"_s, this));
    m_name = new QLineEdit(this);
    m_name->setPlaceholderText(u"Enter template name"_s);
    m_name->setMinimumHeight(44);
    m_name->setStyleSheet(u"QLineEdit{border:1px solid #D0D5DD;border-radius:8px;padding:0 12px;font-size:14px;}"_s);
    column->addWidget(m_name);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setStyleSheet(u"color:#DC2626;font-size:12px;"_s);
    // The hidden state of this label is what tells `nameError()` that there is no error, so it has
    // to start hidden.
    m_error->hide();
    column->addWidget(m_error);
    column->addWidget(label(u"Template Type"_s, this));
    auto *cards = new QHBoxLayout;
    for (const QString &type : {u"EMAIL"_s, u"WHATSAPP"_s}) {
        auto *card = new QPushButton(platform::mnemonicSafe(type), this);
        app_icon::setIcon(card, type == u"EMAIL" ? u"gmail"_s : u"whatsapp_template"_s, 22);
        card->setObjectName(u"typeCard"_s + type);
        card->setMinimumHeight(56);
        card->setCursor(Qt::PointingHandCursor);
        // `type` is captured by value because the loop's list and its strings are gone by the time
        // a card is clicked.
        connect(card, &QPushButton::clicked, this, [this, type] { selectType(type); });
        m_cards.append(card);
        cards->addWidget(card);
    }
    column->addLayout(cards);
    column->addStretch();
    auto *next = new QPushButton(u"Next"_s, this);
    next->setObjectName(u"typeSheetNext"_s);
    next->setMinimumHeight(48);
    next->setStyleSheet(u"QPushButton{background:#2196F3;color:white;border:none;border-radius:8px;font-size:15px;font-weight:600;}"_s);
    // `this->` is needed here: the local button is also called `next` and hides the method.
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
    column->addWidget(next);
    // This comes last because it restyles the cards in `m_cards`; run before the loop, it would
    // find none and the default type would show no highlight.
    selectType(m_type);
}

// Restyles both cards on each call, so the earlier choice loses its highlight without being
// remembered. The type is stored as given: a name that matches no card is kept and leaves both
// cards plain.
void TemplateTypeBottomSheet::selectType(const QString &type)
{
    m_type = type;
    for (QAbstractButton *card : m_cards) {
        // A card's text doubles as its key, so the visible label has to stay equal to the type
        // name. A translated label would need the type stored separately.
        const bool selected = card->text() == type;
        card->setStyleSheet(selected ? u"QPushButton{border:2px solid #2196F3;background:#E3F2FD;color:#2196F3;border-radius:10px;font-weight:600;}"_s
                                     : u"QPushButton{border:1px solid #CBD5E1;background:white;color:#1B1B1B;border-radius:10px;}"_s);
    }
}

// Uses `isHidden()` and not `isVisible()`, since a child widget also counts as not visible while
// its parent is not on screen. This way the answer depends only on whether `next()` has shown the
// error.
QString TemplateTypeBottomSheet::nameError() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

// Works on the trimmed name: "  Promo " is returned as "Promo", and a name of spaces alone counts
// as empty. In that case the error appears and the sheet stays open for another try.
void TemplateTypeBottomSheet::next()
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty()) {
        m_error->setText(u"Please enter template name"_s);
        m_error->show();
        return;
    }
    // Clears the message left by an earlier failed try.
    m_error->hide();
    CustomBottomSheet::close(this, QVariantMap{{u"name"_s, name}, {u"type"_s, m_type}});
}

// Suspends until the sheet is closed, then starts the new template from the map built in `next()`,
// for example name "Promo" and type "EMAIL". `context` is not touched here after the wait.
QCoro::Task<void> showTemplateTypeBottomSheet(QWidget *context)
{
    const QVariant result = co_await CustomBottomSheet::showCustom(new TemplateTypeBottomSheet, context,
                                                                   u"Create Template"_s, 0.6);
    // Only `next()` closes the sheet with a map, so any other kind of result means that no choice
    // was made.
    if (result.typeId() != QMetaType::QVariantMap)
        co_return;
    const QVariantMap chosen = result.toMap();
    // The keys must match those written in `next()`; a misspelt one would silently give an empty
    // string.
    TemplateController::findOrPut().startNewTemplate(chosen.value(u"name"_s).toString(),
                                                     chosen.value(u"type"_s).toString());
}

// ---- preview ------------------------------------------------------------------

TemplatePreviewBottomSheet::TemplatePreviewBottomSheet(Template shown, QWidget *parent)
    : QWidget(parent), m_template(std::move(shown))
{
    setObjectName(u"TemplatePreviewBottomSheet"_s);
    // Refers to the member because `shown` has already been moved from and may be empty.
    const Template &t = m_template;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 12, 16, 16);
    rows->setSpacing(8);
    // The scroll area takes ownership of `content`, which was made without a parent for this
    // reason.
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    m_icon = templateTypeAsset(t.templateType);
    auto *card = sheetBox(content);
    auto *cardColumn = new QVBoxLayout(card);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(templateTypeIcon(t.templateType, 22, card));
    auto *name = new QLabel(t.templateName, card);
    name->setTextFormat(Qt::PlainText);
    name->setStyleSheet(u"font-size:16px;font-weight:700;color:#1B1B1B;"_s);
    titleRow->addWidget(name, 1);
    cardColumn->addLayout(titleRow);
    auto *chips = new QHBoxLayout;
    // Worked out with the same calls as in `templateKindChips()`, so the reported colour equals
    // the one painted on the status chip. A change to one has to be made in the other.
    m_statusColor = td::toneColor(td::cardStatusTone(t.templateStatus)).name();
    for (QLabel *chip : templateKindChips(t, card)) {
        m_chipTexts.append(chip->text());
        chips->addWidget(chip);
    }
    chips->addStretch();
    cardColumn->addLayout(chips);
    rows->addWidget(card);

    // Adds a caption and a box for one part of the template. A missing or empty part returns
    // before its title is noted, so `m_sections` lists just the sections that are on screen, in
    // their order from top to bottom.
    const auto section = [&](const QString &title, const std::optional<platform::ViewText> &text) {
        if (!text || text->isEmpty())
            return;
        m_sections.append(title);
        auto *caption = new QLabel(title, content);
        caption->setStyleSheet(u"font-size:12px;color:#677489;"_s);
        rows->addWidget(caption);
        auto *box = sheetBox(content);
        auto *boxColumn = new QVBoxLayout(box);
        // The sample values keep their white on the orange highlight.
        boxColumn->addWidget(new AppHtmlView(
            {.html = platform::ViewText::html(td::injectSampleHighlights(text->markup())), .keepMarkupColours = true}, box));
        rows->addWidget(box);
    };
    // Keeps a missing part missing, so that `section()` can skip it; otherwise the stored text is
    // read according to the template's type.
    const auto part = [&](const std::optional<QString> &text) -> std::optional<platform::ViewText> {
        if (!text)
            return std::nullopt;
        return td::storedPart(t.templateType, *text);
    };
    // The subject is taken as plain text, unlike the header, body and footer, whose stored form
    // depends on the template's type.
    section(u"Subject"_s, t.templateSubject ? std::optional(platform::ViewText::plain(*t.templateSubject)) : std::nullopt);
    section(u"Header"_s, part(t.templateHeader));
    section(td::bodyLabel(t.templateType),
            t.templateBody ? std::optional(td::storedBody(t.templateType, *t.templateBody)) : std::nullopt);
    section(u"Footer"_s, part(t.templateFooter));
    const QStringList buttons = td::buttonTexts(t);
    if (!buttons.isEmpty()) {
        m_sections.append(u"Buttons"_s);
        auto *caption = new QLabel(u"Buttons"_s, content);
        caption->setStyleSheet(u"font-size:12px;color:#677489;"_s);
        rows->addWidget(caption);
        for (const QString &text : buttons) {
            auto *box = sheetBox(content, u"#2196F3"_s);
            auto *boxColumn = new QVBoxLayout(box);
            // The label becomes markup first and the sample highlights go in afterwards. In the
            // opposite order the tags of the highlights would themselves be treated as plain text.
            const platform::ViewText shown =
                platform::ViewText::html(td::injectSampleHighlights(platform::ViewText::plain(text).markup()));
            AppHtmlView::Options options{.html = platform::ViewText::html(u"<div align=\"center\">"_s + shown.markup() + u"</div>"_s)};
            options.color = QColor(0x21, 0x96, 0xF3);
            options.keepMarkupColours = true;
            boxColumn->addWidget(new AppHtmlView(options, box));
            rows->addWidget(box);
        }
    }
    // Takes up the spare height, so a short template stays at the top and its boxes are not spread
    // out.
    rows->addStretch();

    // The bar belongs to the sheet's own column and not to the scrolled content, which keeps both
    // buttons in view however long the template is.
    auto *bar = new QWidget(this);
    bar->setStyleSheet(u"border-top:1px solid #E2E8F0;"_s);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    auto *close = new QPushButton(u"Close"_s, bar);
    close->setObjectName(u"previewSheetClose"_s);
    close->setMinimumHeight(44);
    close->setStyleSheet(u"QPushButton{background:#F1F5F9;color:#1B1B1B;border:none;border-radius:8px;font-weight:600;}"_s);
    connect(close, &QPushButton::clicked, this, [this] { CustomBottomSheet::close(this); });
    auto *edit = new QPushButton(u"Edit Template"_s, bar);
    edit->setObjectName(u"previewSheetEdit"_s);
    edit->setMinimumHeight(44);
    edit->setStyleSheet(u"QPushButton{background:#1B1B1B;color:white;border:none;border-radius:8px;font-weight:600;}"_s);
    app_icon::setIcon(edit, u"edit"_s, 18, Qt::white);
    connect(edit, &QPushButton::clicked, this, [this] { editTemplate(); });
    barRow->addWidget(close, 1);
    barRow->addWidget(edit, 1);
    column->addWidget(bar);
}

// The template is copied to a local before closing, so the call to the controller needs nothing
// from the sheet once it has been told to close.
void TemplatePreviewBottomSheet::editTemplate()
{
    const Template shown = m_template;
    CustomBottomSheet::close(this);
    TemplateController::findOrPut().editTemplate(shown);
}

// The task is not awaited, as this sheet has no result to read. QCoro tasks start at once and
// carry on after their task object is dropped, so the sheet outlives this call.
void TemplatePreviewBottomSheet::show(QWidget *context, const Template &shown)
{
    [[maybe_unused]] auto showing = CustomBottomSheet::showCustom(
        new TemplatePreviewBottomSheet(shown), context, u"Template Preview"_s, 0.88,
        CustomSheetHeading{.close = CustomSheetHeading::Close::RightCircle, .dragHandle = true, .divider = true});
}

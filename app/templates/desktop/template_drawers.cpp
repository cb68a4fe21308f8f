/*
 * Builds the contents of two side drawers, both opened through showFilterDrawer by the coroutines
 * that end each half. TemplateFilterBody keeps no filter values of its own: its rows and chips
 * work on the fields of the shared TemplateController, and apply or clear then acts on the
 * controller. TemplatePreviewBody owns a copy of one Template and switches between a detail view
 * and a view filled with sample values. Its m_preview flag picks the view, and rebuild has to run
 * after the flag changes, since it replaces both header and content.
 */
#include "app/templates/desktop/template_drawers.h"
#include "app/ui_kit/widgets/pill_round.h"

#include "app/ui_kit/forms/plain_scroll.h"

#include "app/lists/filters/filter_drawer.h"
#include "app/lists/filters/filter_rows.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/table/dt_style.h"
#include "app/templates/template_controller.h"
#include "app/templates/template_display.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace dt_style;
namespace td = template_display;

namespace {

// Stands in for empty values, so that a caption in the detail view does not sit over a blank
// space.
const QString kDrawerDash = u"—"_s;

QLabel *drawerLabel(const QString &text, int size, int weight, const QString &color, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Template names, keys and the like may contain "<" or "&"; as plain text they show as typed
    // instead of being read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(dtFont(size, weight));
    label->setStyleSheet(u"color:%1;background:transparent;"_s.arg(color));
    label->setWordWrap(true);
    return label;
}

// A rounded pill in the tone's colour on its pale tint.
QLabel *drawerPill(const QString &text, const QColor &color, QWidget *parent)
{
    auto *pill = new QLabel(text, parent);
    pill->setTextFormat(Qt::PlainText);
    pill->setFont(dtFont(12, 600));
    // The background and border are the text colour with less opacity, so a pill needs one colour
    // from its caller. They have to be written with HexArgb, because the default name() drops the
    // alpha and would paint the pill in the solid colour of its own text.
    QColor tint = color;
    tint.setAlphaF(0.12f);
    QColor border = color;
    border.setAlphaF(0.35f);
    pill->setStyleSheet(u"QLabel{color:%1;background:%2;border:1px solid %3;border-radius:10px;padding:2px 10px;}"_s
                            .arg(color.name(), tint.name(QColor::HexArgb), border.name(QColor::HexArgb)));
    // Maximum keeps the pill from growing past the width of its text when a layout has room to
    // spare.
    pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The 10 is the border-radius of the style sheet above; the two have to change together.
    keepPillRound(pill, 10);
    return pill;
}

AppHtmlView *drawerHtml(const platform::ViewText &html, bool highlight, QWidget *parent)
{
    AppHtmlView::Options options;
    options.html = html;
    // The detail view passes true here to mark the placeholders, and the filled view passes false,
    // as sample values have taken their place.
    options.highlight = highlight;
    options.color = QColor(0x33, 0x41, 0x55);
    return new AppHtmlView(options, parent);
}


} // namespace

// ---- filter -------------------------------------------------------------------

TemplateFilterBody::TemplateFilterBody(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"templateFilterBody"_s);
    m_ctrl = &TemplateController::findOrPut();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FilterDrawerHeader(u"Filter"_s, [this] { clear(); }, [this] { apply(); }, this));
    QScrollArea *scroll = plainScroll(nullptr, this);
    auto *form = new QWidget;
    scroll->setWidget(form);
    layout->addWidget(scroll, 1);

    auto *rows = new QVBoxLayout(form);
    rows->setContentsMargins(16, 8, 16, 16);
    // The rows get the controller's own fields, so what was set at an earlier opening shows again
    // and an edit takes hold before apply is pressed.
    rows->addWidget(new FilterTextRow(u"Template Name"_s, m_ctrl->filterName, form));
    rows->addWidget(new FilterSingleSelectRow(u"Type"_s, {u"Email"_s, u"Whatsapp"_s, u"SMS"_s}, m_ctrl->filterType, form));
    rows->addWidget(new FilterSingleSelectRow(u"Status"_s, {u"Active"_s, u"Inactive"_s, u"Pending"_s, u"Approved"_s},
                                              m_ctrl->filterStatus, form));
    rows->addWidget(filterFieldLabel(u"Default templates only"_s, form));
    auto *chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    const QList<std::pair<QString, std::optional<bool>>> choices{
        {u"Any"_s, std::nullopt}, {u"Yes"_s, true}, {u"No"_s, false}};
    for (const auto &[text, value] : choices) {
        auto *chip = new QPushButton(platform::mnemonicSafe(text), form);
        chip->setObjectName(u"defaultChip"_s + text);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setMinimumHeight(32);
        // Each click handler keeps its own copy of the value, as the list of choices is gone when
        // the constructor returns.
        const std::optional<bool> chosen = value;
        connect(chip, &QPushButton::clicked, this, [this, chosen] { m_ctrl->filterDefaultOnly.set(chosen); });
        m_chips.append(chip);
        chipRow->addWidget(chip);
    }
    chipRow->addStretch();
    rows->addLayout(chipRow);
    rows->addStretch();
    // A click does not restyle the chips itself. It sets the controller's field, and the watcher
    // repaints them, so a change made elsewhere, such as by clear, shows in the same way. The
    // direct call after it paints the value that is already there when the drawer opens.
    m_ctrl->filterDefaultOnly.watch(this, [this] { showDefaultChoice(); });
    showDefaultChoice();
}

void TemplateFilterBody::showDefaultChoice()
{
    const std::optional<bool> value = m_ctrl->filterDefaultOnly();
    // Has to keep the order in which the constructor appended the chips: Any, Yes, No. With the
    // field at true, index 1 matches and "Yes" is lit. An unset optional equals nullopt but not
    // false, so "Any" and "No" stay distinct.
    const QList<std::optional<bool>> values{std::nullopt, true, false};
    for (int i = 0; i < m_chips.size(); ++i) {
        const bool selected = values.at(i) == value;
        m_chips.at(i)->setProperty("selected", selected);
        m_chips.at(i)->setStyleSheet(
            selected ? u"QPushButton{color:#1565C0;background:#E3F2FD;border:1px solid #2196F3;border-radius:16px;padding:0 16px;font-size:13px;}"_s
                     : u"QPushButton{color:#334155;background:white;border:1px solid #CBD5E1;border-radius:16px;padding:0 16px;font-size:13px;}"_s);
    }
}

void TemplateFilterBody::apply()
{
    closeFilterDrawer(this);
    m_ctrl->applyTemplateFilter();
}

void TemplateFilterBody::clear()
{
    // Unlike apply, this does not ask the drawer to close, so the user can go on to choose new
    // filters. The refresh follows the clearing, so that whoever watches the templates sees the
    // emptied filter.
    m_ctrl->clearTemplateFilter();
    m_ctrl->templates.refresh();
}

QCoro::Task<void> showTemplateFilterDrawerDesktop(QWidget *context)
{
    // The body is created without a parent and handed over to the drawer.
    auto showing = showFilterDrawer(new TemplateFilterBody, context, 420);
    co_await showing;
}

// ---- preview ------------------------------------------------------------------

TemplatePreviewBody::TemplatePreviewBody(Template shown, QWidget *parent) : QWidget(parent), m_template(std::move(shown))
{
    setObjectName(u"templatePreviewBody"_s);
    // The layout has to be in place before the first rebuild, which fetches it from the widget and
    // casts it to QVBoxLayout without a check.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    rebuild();
}

QString TemplatePreviewBody::title() const
{
    // Depends on m_preview alone. rebuild reads it for the header, which is why openPreview and
    // closePreview set the flag first.
    return m_preview ? u"Preview"_s : u"Template Preview"_s;
}

void TemplatePreviewBody::openPreview()
{
    m_preview = true;
    rebuild();
}

void TemplatePreviewBody::closePreview()
{
    m_preview = false;
    rebuild();
}

QStringList TemplatePreviewBody::shownTexts() const
{
    QStringList texts;
    // Searches m_view and not the whole body, so the title and the buttons of the header are left
    // out. Labels without text are skipped, while an HTML view adds its text even when that is
    // empty.
    for (const QObject *child : m_view->findChildren<QObject *>()) {
        if (const auto *label = qobject_cast<const QLabel *>(child); label && !label->text().isEmpty())
            texts.append(label->text());
        else if (const auto *html = qobject_cast<const AppHtmlView *>(child))
            texts.append(html->shownText());
    }
    return texts;
}

// Replaces the header and the content below it with new widgets for the current value of
// m_preview. At the first call both pointers are null, and deleting null does nothing. Later the
// deleted widgets drop out of the layout by themselves, so the layout holds one header and one
// view again afterwards. Widget pointers taken from the old view, and its scroll position, do not
// outlast a call.
void TemplatePreviewBody::rebuild()
{
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    delete m_header;
    delete m_view;

    m_header = new QWidget(this);
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(16, 14, 12, 14);
    // The filled view is one step deeper, so it offers a way back to the detail view; the detail
    // view offers Close, which ends the drawer.
    if (m_preview) {
        auto *back = new QToolButton(m_header);
        back->setObjectName(u"previewBack"_s);
        back->setToolTip(u"Back"_s);
        setDtGlyphIcon(back, DtGlyph::ChevronLeft, dtColor(kStrong), 20);
        back->setAutoRaise(true);
        connect(back, &QToolButton::clicked, this, [this] { closePreview(); });
        row->addWidget(back);
    }
    row->addWidget(drawerLabel(title(), 18, 700, u"#1B1B1B"_s, m_header), 1);
    if (!m_preview) {
        auto *close = new QPushButton(u"Close"_s, m_header);
        close->setObjectName(u"previewClose"_s);
        close->setFlat(true);
        close->setCursor(Qt::PointingHandCursor);
        close->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-size:14px;font-weight:600;padding:4px 8px;}"_s);
        // The preview is shown by showFilterDrawer too, so the filter drawer's close call works
        // for it as well.
        connect(close, &QPushButton::clicked, this, [this] { closeFilterDrawer(this); });
        row->addWidget(close);
    }
    layout->insertWidget(0, m_header);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(u"QScrollArea{border-top:1px solid #E2E8F0;background:white;}"_s);
    // The builders return a page without a parent, and setWidget makes the scroll area its owner.
    // Deleting m_view at the next rebuild therefore deletes the page with it.
    scroll->setWidget(m_preview ? buildFilled() : buildDetail());
    m_view = scroll;
    layout->addWidget(m_view, 1);
}

QWidget *TemplatePreviewBody::buildDetail()
{
    // A reference to the member and not a copy: section2 below recognises the body by its address.
    const Template &t = m_template;
    auto *page = new QWidget;
    page->setObjectName(u"previewDetail"_s);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(14);

    auto *titleRow = new QHBoxLayout;
    const td::TypeKind kind = td::typeKind(t.templateType);
    titleRow->addWidget(app_icon::view(td::typeIconName(kind), 22, td::typeIconColor(kind, false), page));
    // A long name is cut with "…" rather than widening the drawer past its edge.
    auto *name = new ElidedLabel(t.templateName.isEmpty() ? kDrawerDash : t.templateName, page);
    name->setObjectName(u"previewName"_s);
    name->setFont(dtFont(16, 700));
    name->setStyleSheet(u"color:#1B1B1B;background:transparent;"_s);
    titleRow->addWidget(name, 1);
    column->addLayout(titleRow);

    // Puts a small caption over a value widget. The value arrives without a parent and is given to
    // the box here; the left alignment keeps a pill at its natural width instead of stretching it
    // across the grid cell.
    const auto field = [page](const QString &label, QWidget *value) {
        auto *box = new QWidget(page);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        v->addWidget(drawerLabel(label, 12, 500, u"#677489"_s, box));
        value->setParent(box);
        v->addWidget(value, 0, Qt::AlignLeft);
        return box;
    };
    const auto valueText = [](const QString &text) {
        return drawerLabel(text.isEmpty() ? kDrawerDash : text, 14, 500, u"#1B1B1B"_s, nullptr);
    };
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(12);
    grid->addWidget(field(u"Type"_s, valueText(td::humanise(t.templateType))), 0, 0);
    grid->addWidget(field(u"Status"_s, drawerPill(td::drawerStatusLabel(t.templateStatus),
                                                   td::toneColor(td::drawerStatusTone(t.templateStatus)), nullptr)),
                    0, 1);
    // isActive is a flag apart from templateStatus, so the two pills can differ, for example an
    // approved template that is inactive.
    grid->addWidget(field(u"Active Status"_s,
                          drawerPill(t.isActive ? u"Active"_s : u"Inactive"_s,
                                     td::toneColor(t.isActive ? td::Tone::Green : td::Tone::Neutral), nullptr)),
                    1, 0);
    grid->addWidget(field(u"Created On"_s, valueText(td::drawerDate(t.createdOn))), 1, 1);
    column->addLayout(grid);

    column->addWidget(drawerLabel(u"Variables"_s, 12, 500, u"#677489"_s, page));
    // The keys come from the template as a whole, and the chips show them in humanised form, so a
    // chip's text need not match the placeholder as it stands in the content below.
    const QStringList keys = td::collectKeys(t);
    if (keys.isEmpty()) {
        column->addWidget(drawerLabel(kDrawerDash, 14, 500, u"#1B1B1B"_s, page));
    } else {
        auto *chips = new QWidget(page);
        auto *flow = new FlowLayout(chips, 6, 6);
        for (const QString &key : keys) {
            auto *chip = drawerPill(td::humanise(key), dtColor(kAccent), chips);
            chip->setObjectName(u"variableChip"_s);
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }

    auto *section = new QHBoxLayout;
    section->addWidget(drawerLabel(u"Template Preview"_s, 14, 700, u"#1B1B1B"_s, page), 1);
    auto *preview = new QPushButton(u"Preview"_s, page);
    setDtGlyphIcon(preview, DtGlyph::View, dtColor(kAccent), 16);
    preview->setObjectName(u"previewOpen"_s);
    preview->setCursor(Qt::PointingHandCursor);
    preview->setStyleSheet(u"QPushButton{color:#2196F3;background:white;border:1px solid #2196F3;border-radius:8px;padding:6px 12px;font-weight:600;}"_s);
    connect(preview, &QPushButton::clicked, this, [this] { openPreview(); });
    section->addWidget(preview);
    column->addLayout(section);

    auto *box = new QFrame(page);
    box->setObjectName(u"rawContentBox"_s);
    box->setStyleSheet(u"#rawContentBox{border:1px solid #E2E8F0;border-radius:8px;background:#FAFBFC;}"_s);
    auto *raw = new QVBoxLayout(box);
    raw->setContentsMargins(14, 12, 14, 12);
    raw->setSpacing(8);
    // Becomes true with the first part that has text. If subject, header, body and footer are all
    // without text, it stays false and "No content" fills the box.
    bool any = false;
    if (td::hasText(t.templateSubject)) {
        any = true;
        // "Subject: " in bold, then the subject as written, its placeholders
        // as grey chips (the highlighting shows markup as written, so the
        // bold caption is a label of its own).
        auto *subjectLine = new QHBoxLayout;
        subjectLine->setSpacing(4);
        QLabel *caption = drawerLabel(u"Subject: "_s, 14, 700, u"#334155"_s, box);
        caption->setObjectName(u"subjectCaption"_s);
        // drawerLabel turns wrapping on. The caption has to stay on one line next to the subject,
        // which takes the remaining width.
        caption->setWordWrap(false);
        caption->setContentsMargins(0, 3, 0, 0); // on the first line of the subject
        subjectLine->addWidget(caption, 0, Qt::AlignTop);
        // The subject goes in as plain text, so tags typed into it show as characters. The header,
        // body and footer below go through storedPart or storedBody instead, which also take the
        // template's type into account.
        subjectLine->addWidget(drawerHtml(platform::ViewText::plain(*t.templateSubject), true, box), 1);
        raw->addLayout(subjectLine);
    }
    const auto section2 = [&](const QString &label, const std::optional<QString> &text) {
        if (!td::hasText(text))
            return;
        any = true;
        if (!label.isEmpty())
            raw->addWidget(drawerLabel(label, 12, 500, u"#677489"_s, box));
        // Compares addresses, not contents, so a footer with the same words as the body is still
        // treated as a footer. This works because the optional is passed by reference; taking it
        // by value would make the test false for the body too.
        const bool body = &text == &t.templateBody;
        raw->addWidget(drawerHtml(body ? td::storedBody(t.templateType, *text) : td::storedPart(t.templateType, *text),
                                  true, box));
    };
    section2(u"Header"_s, t.templateHeader);
    // The empty label leaves the caption out, so the body follows the header's text directly.
    section2(QString(), t.templateBody);
    section2(u"Footer"_s, t.templateFooter);
    if (!any)
        raw->addWidget(drawerLabel(u"No content"_s, 13, 400, u"#677489"_s, box));
    column->addWidget(box);
    column->addStretch();
    return page;
}

// Shows the template as one card with sample values in place of its placeholders. It walks through
// the same four parts in the same order as buildDetail, so a part added to one view has to be
// added to the other as well.
QWidget *TemplatePreviewBody::buildFilled()
{
    const Template &t = m_template;
    auto *page = new QWidget;
    page->setObjectName(u"previewFilled"_s);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 20);
    auto *card = new QFrame(page);
    card->setObjectName(u"filledCard"_s);
    card->setStyleSheet(u"#filledCard{border:1px solid #E2E8F0;border-radius:10px;background:white;}"_s);
    auto *inner = new QVBoxLayout(card);
    inner->setContentsMargins(16, 14, 16, 14);
    inner->setSpacing(10);
    const auto &samples = td::drawerSampleValues();
    bool any = false;
    if (td::hasText(t.templateSubject)) {
        any = true;
        // The typed subject, escaped, with the sample values put in.
        const platform::ViewText subject =
            platform::ViewText::html(td::fillSamples(platform::ViewText::plain(*t.templateSubject).markup(), samples));
        inner->addWidget(drawerHtml(platform::ViewText::html(u"<b>Subject: </b>"_s + subject.markup()), false, card));
        auto *rule = new QFrame(card);
        rule->setObjectName(u"subjectRule"_s);
        rule->setFixedHeight(1);
        rule->setStyleSheet(u"background:#E2E8F0;"_s);
        inner->addWidget(rule);
    }
    // Holds pointers to the members, which spares copies and lets the body be told apart by its
    // address. hasText has to come before the double dereference, since a part may be unset.
    for (const std::optional<QString> *text : {&t.templateHeader, &t.templateBody, &t.templateFooter}) {
        if (!td::hasText(*text))
            continue;
        any = true;
        const platform::ViewText part = text == &t.templateBody ? td::storedBody(t.templateType, **text)
                                                                : td::storedPart(t.templateType, **text);
        // The samples go into the finished markup, after storedBody or storedPart has converted
        // the text. The result is then wrapped as HTML again without a second conversion.
        const QString filled = td::fillSamples(part.markup(), samples);
        inner->addWidget(drawerHtml(platform::ViewText::html(filled), false, card));
    }
    if (!any)
        inner->addWidget(drawerLabel(u"No content"_s, 13, 400, u"#677489"_s, card));
    column->addWidget(card);
    column->addStretch();
    return page;
}

QCoro::Task<void> showTemplatePreviewDrawerDesktop(QWidget *context, Template shown)
{
    // The template is moved into the body, which keeps it for as long as the drawer lives.
    // Reloading the list behind the drawer does not change what it shows.
    auto showing = showFilterDrawer(new TemplatePreviewBody(std::move(shown)), context, 560);
    co_await showing;
}

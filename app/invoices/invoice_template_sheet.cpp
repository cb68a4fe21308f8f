/*
 * Lists the e-mail templates as clickable rows in a bottom sheet and hands the clicked one back to
 * the code that opened it. The constructor builds an empty list with a spinner and starts the
 * request; the answer ends in rows, in a "none found" text or in a failure text. A click goes
 * through pick(), which stores the template and closes the sheet's layer, and that lets the
 * waiting show() go on. The stored choice sits behind a shared pointer that show() copies before
 * it waits.
 */
#include "app/invoices/invoice_template_sheet.h"

#include "app/core/load_result.h"
#include "app/ui_kit/forms/plain_scroll.h"

#include "app/invoices/invoice_widgets.h"
#include "app/templates/template_display.h"
#include "app/templates/template_service.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include "platform/log/logger.h"
#include "platform/overlay/overlay_host.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// One template of the sheet; a click picks it.
class InvoiceTemplateRow : public QFrame
{
public:
    InvoiceTemplateRow(const Template &t, std::function<void()> onPick, QWidget *parent)
        : QFrame(parent), m_onPick(std::move(onPick))
    {
        setObjectName(u"templateRow"_s);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(u"#templateRow{background:white;border:none;border-bottom:1px solid #EEF2F6;}"_s);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 10, 4, 10);
        row->setSpacing(12);
        row->addWidget(app_icon::circle(u"document"_s, 18, QColor(0x1E, 0x9B, 0xE1), QColor(0xE3, 0xF2, 0xFD), 36, this), 0,
                       Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        texts->addWidget(invoice_ui::label(t.templateName, u"font-size:15px;font-weight:600;color:#1B1B1B;"_s, this));
        // An absent subject and an empty one are treated alike: the row leaves the line out
        // instead of showing a blank one. The body below follows the same rule.
        const QString subject = t.templateSubject.value_or(QString());
        if (!subject.isEmpty()) {
            AppHtmlView::Options options{.html = platform::ViewText::stored(subject), .maxLines = 1, .overflow = AppHtmlView::Overflow::Ellipsis};
            options.color = QColor(0x1E, 0x9B, 0xE1);
            texts->addWidget(new AppHtmlView(options, this));
        }
        const QString body = t.templateBody.value_or(QString());
        if (!body.isEmpty()) {
            auto *box = new QFrame(this);
            box->setObjectName(u"bodyBox"_s);
            box->setStyleSheet(u"#bodyBox{background:#F5F7FA;border-radius:8px;}"_s);
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(8, 6, 8, 6);
            // The sheet lists e-mail templates only: a row that names no kind
            // is one too, and its body is HTML.
            const QString kind = t.templateType.isEmpty() ? u"EMAIL"_s : t.templateType;
            AppHtmlView::Options options{.html = template_display::storedPart(kind, body), .maxLines = 2, .overflow = AppHtmlView::Overflow::Ellipsis};
            options.color = QColor(0x67, 0x74, 0x89);
            boxColumn->addWidget(new AppHtmlView(options, box));
            texts->addWidget(box);
        }
        row->addLayout(texts, 1);
        row->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x94, 0xA3, 0xB8), this));
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A press that is dragged off the row and let go outside picks nothing. The callback
        // closes the sheet that owns this row, so it stays the last step here.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onPick)
            m_onPick();
    }

private:
    std::function<void()> m_onPick;
};

} // namespace

InvoiceTemplateSheet::InvoiceTemplateSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"InvoiceTemplateSheet"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#InvoiceTemplateSheet{background:white;border-top-left-radius:20px;border-top-right-radius:20px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 12);
    column->setSpacing(6);
    column->addWidget(invoice_ui::label(u"Select Email Template"_s, u"font-size:18px;font-weight:700;color:#1B1B1B;"_s, this));
    column->addWidget(invoice_ui::label(u"Choose a template to pre-fill subject and body."_s,
                                        u"font-size:13px;color:#677489;"_s, this));
    auto *spinner = new LoadingSpinner(this);
    spinner->setDiameter(28);
    m_spinner = spinner;
    column->addWidget(spinner, 0, Qt::AlignCenter);
    m_state = invoice_ui::label(QString(), u"font-size:14px;color:#677489;"_s, this);
    m_state->setAlignment(Qt::AlignCenter);
    m_state->hide();
    column->addWidget(m_state, 1);
    QScrollArea *scroll = plainScroll(nullptr, this);
    auto *list = new QWidget;
    list->setStyleSheet(u"background:white;"_s);
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    // This stretch stays the last item and pushes the rows to the top; showTemplates() counts on
    // it when it works out where to insert.
    m_list->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    // Started last because a QCoro task runs at once up to its first wait, and what it does then
    // needs the spinner, the state label and the list. Dropping the handle does not cancel it.
    [[maybe_unused]] auto loading = _fetch();
}

QCoro::Task<void> InvoiceTemplateSheet::_fetch()
{
    // The sheet can be closed and deleted while the request is under way, so members are touched
    // after the wait only when this pointer still holds.
    QPointer<InvoiceTemplateSheet> self(this);
    try {
        TemplateService::Query query;
        query.append({u"template_type"_s, u"EMAIL"_s});
        query.append({u"ordering"_s, u"-created_on"_s});
        const ApiResponse response = co_await TemplateService().list(query);
        if (!self)
            co_return;
        // A refused request is a failed load, not an empty list.
        if (!response.isSuccess())
            throw std::runtime_error(responseFailureReason(response).toStdString());
        showTemplates(TemplatesModel::fromBody(response.body).results);
    } catch (const std::exception &error) {
        // The wait itself can throw, which skips the check above, so the sheet is checked again
        // before its widgets are used.
        if (!self)
            co_return;
        platform::log::warning(u"invoices"_s, u"templates failed: %1"_s.arg(QString::fromUtf8(error.what())));
        m_loading = false;
        m_spinner->hide();
        m_state->setText(u"Failed to load templates."_s);
        m_state->show();
    }
}

void InvoiceTemplateSheet::showTemplates(const QList<Template> &templates)
{
    m_loading = false;
    m_spinner->hide();
    m_templates = templates;
    if (templates.isEmpty()) {
        m_state->setText(u"No email templates found."_s);
        m_state->show();
        return;
    }
    // Row i carries the index i into m_templates, which was filled from the same list. Rows are
    // added and none removed, so this expects to run once per sheet.
    for (int i = 0; i < templates.size(); ++i) {
        auto *row = new InvoiceTemplateRow(templates.at(i), [this, i] { pick(i); }, m_list->parentWidget());
        // One before the end is just above the stretch: with two rows there are three items, so
        // the third row goes in at index 2.
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.append(row);
    }
}

QString InvoiceTemplateSheet::stateText() const
{
    // isVisibleTo() asks whether the label would show if the sheet did, so the text can be read
    // before the sheet is on screen.
    return m_state->isVisibleTo(this) ? m_state->text() : QString();
}

void InvoiceTemplateSheet::pick(int row)
{
    // An index outside the list is ignored, and so is any index while the list is still loading
    // and empty.
    if (row < 0 || row >= m_templates.size())
        return;
    *m_picked = m_templates.at(row);
    // The choice is stored before the layer closes, because closing is what lets show() go on and
    // read it.
    if (auto *overlay = platform::OverlayHost::of(this))
        overlay->closeLayerOf(this, true);
}

QCoro::Task<std::optional<Template>> InvoiceTemplateSheet::show(QWidget *context)
{
    auto *overlay = platform::OverlayHost::of(context);
    if (!overlay)
        co_return std::nullopt;
    auto *sheet = new InvoiceTemplateSheet;
    sheet->setMinimumHeight(int(overlay->window()->height() * 0.65));
    // The choice outlives the sheet, which the layer deletes after closing.
    const auto picked = sheet->m_picked;
    const QVariant result = co_await overlay->showSheetForResult(sheet, platform::SheetOptions{});
    // An invalid result means the sheet closed without a pick. Only its validity is used; the
    // template comes from the shared choice.
    if (!result.isValid())
        co_return std::nullopt;
    co_return *picked;
}

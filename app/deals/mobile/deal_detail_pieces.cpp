/*
 * Widget builders and small helpers for the tabs of the small-screen deal page, plus a scrolling
 * log list. The free functions hold no state: each makes a widget, or a layout inside one, and
 * hands it back for the caller to place. Log entries are drawn by the lead screens' entry view, so
 * a DealLog is first turned into a LeadLog. DealLogList joins these pieces: it builds its scroll
 * area once, and later calls to show only pass the new log to its keyed rows.
 */
#include "app/deals/mobile/deal_detail_pieces.h"
#include "app/deals/mobile/deal_detail_screen.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/lists/panels/page_states.h"

#include "app/core/session_cache.h"
#include "app/deals/deals_controller.h"
#include "app/home/controller/company_picker_source.h"
#include "app/deals/page/deal_profile_screen_desktop.h"
#include "app/home/controller/home_controller.h"
#include "app/lead_screens/mobile/lead_association_sources.h"
#include "app/lead_screens/mobile/lead_contact_actions.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/lead_screens/mobile/lead_mobile_parts.h"
#include "app/lead_screens/profile/profile_pieces.h"
#include "app/lists/controls/back_bar_page.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/record_panels.h"
#include "app/lists/panels/small_list_elements.h"
#include "app/lists/sheets/unified_picker_bottom_sheet.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/formatting.h"
#include "app/ui_kit/overlay/desktop_toasts.h"
#include "app/ui_kit/skeletons/detail_placeholders.h"
#include "app/ui_kit/widgets/keyed_rows.h"
#include "app/ui_kit/widgets/kept_section.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/pinned_sections.h"
#include "app/ui_kit/widgets/eased_scroll.h"
#include "platform/text/view_text.h"
#include "platform/clock/delay.h"
#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace lead_mobile;

namespace deal_detail {


DealsController &dealMobileController()
{
    // One controller is shared through the locator, so the page and its tabs watch the same state.
    // The factory is there for when none has been put yet.
    return platform::Locator::instance().findOrPut<DealsController>([] { return std::make_unique<DealsController>(); });
}

QScrollArea *dealMobileScroll(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With a resizable widget the area fits the content to the viewport. The Minimum policy makes
    // the size hint the least height, so tall content scrolls instead of being squeezed.
    content->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    area->setWidget(content);
    return area;
}

// A white panel of rows under a thin rule.
QVBoxLayout *dealMobilePanel(QVBoxLayout *column)
{
    auto *panel = new QWidget;
    panel->setObjectName(u"dealPanel"_s);
    panel->setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the background and the rule on the panel itself; an unscoped sheet
    // would reach its child widgets too.
    panel->setStyleSheet(u"#dealPanel{background:white;border-top:1px solid #E2E8F0;}"_s);
    auto *rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 10, 16, 12);
    rows->setSpacing(10);
    column->addWidget(panel);
    return rows;
}

void dealMobileRow(QVBoxLayout *rows, const QString &label, const QString &value, std::optional<QColor> color)
{
    rows->addWidget(new LabeledValue(label, value, color));
}

QString dealMobileShown(const std::optional<QString> &text)
{
    // Missing text becomes an empty string first, so both are shown alike.
    return getDisplayValue(text.value_or(QString()));
}

QWidget *dealMobileCentred(const QString &text, QWidget *parent)
{
    auto *label = textLabel(text, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), parent, true);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(80);
    return label;
}

// An empty panel's large grey picture above its centred text.
QWidget *dealMobileCentred(const QString &icon, const QString &text, QWidget *parent)
{
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(8);
    column->addWidget(app_icon::view(icon, 48, QColor(0xB0, 0xB7, 0xC3), panel), 0, Qt::AlignHCenter);
    auto *label = textLabel(text, AppTextStyle::text14StyleW400().withColor(lead_mobile::kGrey), panel, true);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return panel;
}

QWidget *dealMobileLogEntry(const DealLog &entry, int width)
{
    auto *view = new LeadLogEntryView(deal_mobile::asLeadLog(entry), deal_mobile::isOwnEntry(entry, SessionCache::userId),
                                      LeadLogEntryView::Look::Overview, width);
    // The user's own entry keeps its bubble's sentence and tag to the right.
    if (view->isOwn()) {
        // The parts are found by object name, so renaming them in the entry view would silently
        // leave this alignment out.
        if (auto *bubble = view->findChild<QWidget *>(u"bubble"_s); bubble && bubble->layout()) {
            if (auto *sentence = bubble->findChild<AppHtmlView *>(u"description"_s)) {
                // The options are copied, changed and set back, so all but the alignment stay as
                // they were.
                AppHtmlView::Options options = sentence->options();
                options.alignment = Qt::AlignRight;
                sentence->setOptions(options);
            }
            // QLayout::setAlignment acts only on a widget this layout holds directly, not on one
            // in a nested layout.
            if (auto *tag = bubble->findChild<QWidget *>(u"tag"_s))
                bubble->layout()->setAlignment(tag, Qt::AlignRight);
        }
    }
    return view;
}

DealLogList::DealLogList(QWidget *parent, int margin)
{
    auto *inner = new QWidget;
    // The layout must be on the inner widget before dealMobileScroll hands it to
    // QScrollArea::setWidget, or the content would not be visible.
    entries = new QVBoxLayout(inner);
    entries->setContentsMargins(margin, margin, margin, margin);
    entries->setSpacing(16);
    // Takes up the spare height, so the entries of a short log are not stretched over the page.
    entries->addStretch(1);
    area = dealMobileScroll(inner, parent);
    // The maker captures this and reads the width when an entry is made, so the list must stay at
    // one address: a moved DealLogList would leave the maker pointing at the old object.
    rows = std::make_unique<KeyedRows<QString, DealLog>>(
        entries, &dealLogKey, [this](const DealLog &entry) { return dealMobileLogEntry(entry, this->width); });
}

void DealLogList::show(const QList<DealLog> &logs, int shownWidth)
{
    // Set before the update, which may make entries at once. The row key is taken from the log
    // alone, so a new width does not by itself change any key.
    width = shownWidth;
    rows->update(logs);
}

} // namespace deal_detail

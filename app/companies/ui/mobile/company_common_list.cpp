/*
 * Draws a tappable company row and opens company websites. paramsOf turns a CompanyData into
 * display texts plus a visit callback, and the constructor builds the labels from them once. Later
 * only the selection changes: setSelection updates m_params, swaps the avatar and repaints the
 * background. Press and release share m_press and m_longPressed, so that one press ends as either
 * a tap or a long press, not both.
 */
#include "app/companies/ui/mobile/company_common_list.h"

#include "app/core/user_messages.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/plugins/url_launching_plugin.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/widget_style.h"
#include "platform/clock/debounce.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace widget_style;

// Skipping empty texts avoids a stray bullet: a revenue with no date gives the revenue alone, and
// two empty texts give "".
QString JoinNonEmpty::joinNonEmpty(const QStringList &texts)
{
    QStringList kept;
    for (const QString &text : texts)
        if (!text.isEmpty())
            kept.append(text);
    return kept.join(u" • "_s);
}

QCoro::Task<bool> launchCompanyWebsite(QString website)
{
    const QString trimmed = website.trimmed();
    const QString lower = trimmed.toLower();
    const bool hasScheme = lower.startsWith(u"http://") || lower.startsWith(u"https://");
    const QUrl address(hasScheme ? trimmed : u"https://"_s + trimmed);
    platform::PluginRegistry *plugins = platform::PluginRegistry::instance();
    platform::UrlLaunchingPlugin *launcher = plugins ? plugins->find<platform::UrlLaunchingPlugin>() : nullptr;
    bool opened = false;
    // A missing launcher, a blank website and an invalid address all skip the attempts and end in
    // the same message as a failed launch.
    if (launcher && !trimmed.isEmpty() && address.isValid()) {
        for (const platform::LaunchMode mode : {platform::LaunchMode::ExternalApplication, platform::LaunchMode::PlatformDefault}) {
            // An exception counts as a refusal, so a throw in the first mode still leaves the
            // second to be tried.
            try {
                auto launching = launcher->launch(address, mode);
                opened = co_await launching;
            } catch (const std::exception &) {
                opened = false; // the next way is tried
            }
            if (opened)
                break;
        }
    }
    if (!opened)
        UserMessages::show(u"Failed to launch URL"_s, MessageKind::Failed);
    co_return opened;
}

CompanyCommonList::Params CompanyCommonList::paramsOf(const CompanyData &company)
{
    Params params;
    params.companyName = company.companyName;
    params.industry = company.industry;
    params.revenue = RevenueFormatter::toFormattedRevenue(company.annualRevenue);
    // An invalid date becomes an empty text, which detailLine then leaves out.
    params.createdDate = company.createdOn.isValid() ? DateFormatting::toReadableDateFormat(company.createdOn) : QString();
    params.logoUrl = WebsiteUtils::faviconUrl(company.website);
    const QString website = company.website.trimmed();
    // For a blank website onVisit stays empty, and the click handler tests for that. The callback
    // copies the trimmed text, so it does not depend on the company row it came from. Tap, long
    // press and selection are left for the caller to fill in.
    if (!website.isEmpty())
        params.onVisit = [website] { [[maybe_unused]] auto opening = launchCompanyWebsite(website); };
    return params;
}

CompanyCommonList::CompanyCommonList(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setObjectName(u"companyRow"_s);
    setAttribute(Qt::WA_StyledBackground, false);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(12);
    m_avatar = makeAvatar();
    row->addWidget(m_avatar, 0, Qt::AlignVCenter);

    // Each line is cut with "…" rather than widening the row past the list.
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new ElidedLabel(m_params.companyName, this);
    name->setObjectName(u"name"_s);
    name->setFont(uiFont(15, 700));
    name->setStyleSheet(u"color:#1B1B1B;"_s);
    texts->addWidget(name);
    if (!m_params.industry.trimmed().isEmpty()) {
        auto *industry = new ElidedLabel(m_params.industry, this);
        industry->setObjectName(u"industry"_s);
        industry->setFont(uiFont(13));
        industry->setStyleSheet(u"color:#677489;"_s);
        texts->addWidget(industry);
    }
    if (const QString line = detailLine(); !line.isEmpty()) {
        auto *detail = new ElidedLabel(line, this);
        detail->setObjectName(u"detail"_s);
        detail->setFont(uiFont(12, 500));
        detail->setStyleSheet(u"color:#4B5563;"_s);
        texts->addWidget(detail);
    }
    row->addLayout(texts, 1);

    auto *visit = new QPushButton(u"Visit"_s, this);
    visit->setObjectName(u"visit"_s);
    app_icon::setIcon(visit, u"visit_icon"_s, 14, QColor(0x34, 0x40, 0x54));
    visit->setLayoutDirection(Qt::RightToLeft); // the word, then its icon
    visit->setCursor(Qt::PointingHandCursor);
    visit->setFont(uiFont(12, 500));
    visit->setStyleSheet(u"QPushButton{border:1px solid #D0D5DD;border-radius:6px;padding:4px 10px;"
                         "background:white;color:#344054;}"_s);
    // A left click here does not also count as a tap on the row, because QPushButton accepts its
    // own mouse events.
    connect(visit, &QPushButton::clicked, this, [this] {
        if (m_params.onVisit)
            m_params.onVisit();
    });
    m_visit = visit;
    row->addWidget(visit, 0, Qt::AlignVCenter);
    setMinimumHeight(72);

    // The timer is started on press and stopped on release, so this runs only if the button stays
    // down for the full delay. The flag tells the release that the press has been used.
    platform::makeDebounce(m_press, kLongPressMs, [this] {
        m_longPressed = true;
        if (m_params.onLongPress)
            m_params.onLongPress();
    });
}

QWidget *CompanyCommonList::makeAvatar()
{
    CircularCommonWidget::Params avatar;
    avatar.isSelectable = m_params.selectionMode;
    avatar.isSelected = m_params.selected;
    avatar.radius = 18;
    avatar.name = m_params.companyName;
    avatar.imageUrl = m_params.logoUrl;
    return new CircularCommonWidget(avatar, this);
}

void CompanyCommonList::setSelection(bool selectionMode, bool selected)
{
    // Unchanged state returns early, so a list can call this for each row without rebuilding
    // avatars.
    if (m_params.selectionMode == selectionMode && m_params.selected == selected)
        return;
    m_params.selectionMode = selectionMode;
    m_params.selected = selected;
    // makeAvatar reads m_params, so the new state has to be stored first.
    QWidget *fresh = makeAvatar();
    // replaceWidget hands back the old layout item, which the caller must delete, and leaves the
    // old widget alive. That widget is hidden at once because deleteLater removes it only later.
    if (QLayoutItem *replaced = layout()->replaceWidget(m_avatar, fresh))
        delete replaced;
    m_avatar->hide();
    m_avatar->deleteLater();
    m_avatar = fresh;
    update();
}

QString CompanyCommonList::detailLine() const
{
    return JoinNonEmpty::joinNonEmpty({m_params.revenue, m_params.createdDate});
}

void CompanyCommonList::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0xE5, 0xE7, 0xEB));
    painter.setBrush(m_params.selected ? QColor(0xEA, 0xF6, 0xFF) : QColor(Qt::white));
    // The half-pixel inset centres the one-pixel border on whole pixels: a 100 by 72 row is
    // outlined from 0.5 to 99.5 across, so the stroke stays inside the widget and looks sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void CompanyCommonList::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // Clears what an earlier press left before timing starts. The event is not passed on to
    // QWidget, which would ignore it, and the row might then not receive the release.
    m_longPressed = false;
    m_press.start();
}

void CompanyCommonList::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mouseReleaseEvent(event);
    // Read before the reset below. Released inside the row after 200 ms, the press is a tap; after
    // 700 ms the long press has already run and no tap follows. Letting go outside the row cancels
    // the tap.
    const bool wasLong = m_longPressed;
    m_press.stop();
    m_longPressed = false;
    if (!wasLong && rect().contains(event->position().toPoint()) && m_params.onTap)
        m_params.onTap();
}

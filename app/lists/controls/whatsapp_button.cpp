/*
 * Starts an in-app conversation with one contact, reaching the flow through a provider function
 * shared by the whole process. The button keeps the flow it found, watches its busy flag, and is
 * enabled only while a flow exists, is not busy, and the cleaned number is not empty. Until a
 * provider is installed every lookup gives null; showing or clicking the button looks again.
 */
#include "app/lists/controls/whatsapp_button.h"

#include "app/ui_kit/value_extensions.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

WhatsAppEntry::Provider &installedProvider()
{
    // Built on first use, so a provider can be installed at any point of the start-up. It begins
    // empty.
    static WhatsAppEntry::Provider provider;
    return provider;
}

} // namespace

void WhatsAppEntry::setProvider(Provider provider)
{
    installedProvider() = std::move(provider);
}

WhatsAppEntry *WhatsAppEntry::find()
{
    // An empty provider must not be called, as std::function would throw. A provider may also
    // return null itself, so callers check the result.
    return installedProvider() ? installedProvider()() : nullptr;
}

QString WhatsAppButton::cleanNumber(const QString &phoneNumber)
{
    return PhoneExtension::dialable(phoneNumber);
}

WhatsAppButton::WhatsAppButton(int recordId, const QString &phoneNumber, const QString &name, QWidget *parent)
    : QAbstractButton(parent), m_id(recordId), m_number(cleanNumber(phoneNumber)), m_name(name)
{
    setText(u"WhatsApp"_s);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(40);
    setFont(widget_style::uiFont(14, 500));
    connect(this, &QAbstractButton::clicked, this, [this] {
        WhatsAppEntry *flow = entry();
        // Checked again at the click, because the flow may have gone or become busy since the
        // button was last enabled.
        if (flow && !flow->busy()() && !m_number.isEmpty())
            flow->WhatsAppInitialise(m_id, m_name, m_number);
        updateEnabled();
    });
    updateEnabled();
}

WhatsAppEntry *WhatsAppButton::entry()
{
    if (m_entry && m_entryAlive)
        return m_entry;
    m_entry = WhatsAppEntry::find();
    // The guard is kept beside the pointer so that a later call can tell a destroyed flow without
    // touching it.
    m_entryAlive = m_entry ? m_entry->busy().guard() : platform::RxGuard();
    // Reached once for each flow found, because the early return above skips it; otherwise
    // watchers would pile up. Both members are set by now, so the callback's own call of entry()
    // returns at once.
    if (m_entry)
        m_entry->busy().watch(this, [this] { updateEnabled(); });
    return m_entry;
}

void WhatsAppButton::updateEnabled()
{
    // Without the conversation flow there is nothing to start.
    WhatsAppEntry *flow = entry();
    setEnabled(flow && !flow->busy()() && !m_number.isEmpty());
    update();
}

void WhatsAppButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    updateEnabled();
}

QSize WhatsAppButton::sizeHint() const
{
    // Leaves 8 more than the 48 paintEvent reserves, so the text is not cut at this size. Text 64
    // wide gives 120: the content is 88, starts at 16, and the label at 40.
    return QSize(fontMetrics().horizontalAdvance(text()) + 56, 40);
}

void WhatsAppButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(widget_style::kBorder, 1));
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    const QString label = fontMetrics().elidedText(text(), Qt::ElideRight, width() - 48);
    const int content = 16 + 8 + fontMetrics().horizontalAdvance(label);
    // The minimum of 8 matters only when the button is too narrow for icon and label.
    const int left = std::max(8, (width() - content) / 2);
    // The outline glyph: tinting the coloured logo dark would fill its phone
    // in too and leave a plain dot.
    app_icon::paint(painter, QRectF(left, (height() - 16) / 2, 16, 16), u"whatsapp-line"_s, widget_style::kDarkGrey);
    painter.setPen(widget_style::kDarkGrey);
    painter.drawText(QRect(left + 24, 0, width() - left - 24, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}

#include "app/lists/controls/common_list_item.h"
#include "platform/clock/debounce.h"

#include "app/lists/panels/circular_avatars.h"
#include "app/lists/table/dt_icons.h"
#include "app/ui_kit/app_text_style.h"
#include "app/ui_kit/screen_scale.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/widget_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QColor kSelected{0xEA, 0xF6, 0xFF};
const QColor kBorder{0xE2, 0xE8, 0xF0};
const QColor kCommonListItemAccent{0x21, 0x96, 0xF3};

int &avatarCycle()
{
    static int position = 0;
    return position;
}

// One line of the item, cut with "…" when the row is narrower than its text.
QLabel *line(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new ElidedLabel(QString(), parent);
    style.applyTo(label);
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(1);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace

QColor CommonListItem::nextAvatarColour()
{
    static const std::array<QColor, 3> cycle = {QColor(0x00, 0x90, 0x56), QColor(0xFF, 0x95, 0x00),
                                                QColor(0x1E, 0x9B, 0xE1)};
    const QColor colour = cycle[std::size_t(avatarCycle() % 3)];
    avatarCycle() = (avatarCycle() + 1) % 3;
    return colour;
}

void CommonListItem::resetAvatarCycle()
{
    avatarCycle() = 0;
}

CommonListItem::CommonListItem(Params params, QWidget *parent) : QWidget(parent), m_params(std::move(params))
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_params.title);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);

    CircularCommonWidget::Params avatar;
    avatar.isSelectable = m_params.selectionMode;
    avatar.isSelected = m_params.selected;
    avatar.radius = 24;
    avatar.name = m_params.title;
    if (m_params.colourAvatar)
        avatar.backgroundColor = nextAvatarColour();
    else
        avatar.iconPath = m_params.iconPath;
    m_avatar = new CircularCommonWidget(avatar, this);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_avatar);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    const TextStyle &titleStyle = m_params.colourAvatar ? AppTextStyle::text14StyleW500() : AppTextStyle::text14StyleW600();
    texts->addWidget(line(m_params.title, titleStyle, this));
    texts->addWidget(line(countLine(),
                          AppTextStyle::text12StyleW500().withColor(m_params.colourAvatar ? widget_style::kHintGrey : kCommonListItemAccent),
                          this));
    if (showsDescription())
        texts->addWidget(line(m_params.description, AppTextStyle::text12StyleW400().withColor(widget_style::kHintGrey), this));
    row->addLayout(texts, 1);

    QWidget *chevron = dtGlyphView(DtGlyph::ChevronRight, widget_style::kHintGrey, 20, this);
    if (m_params.colourAvatar) {
        auto *box = new QWidget(this);
        box->setFixedHeight(qRound(ScreenScale::current().h(724) * 0.065));
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto *boxRow = new QHBoxLayout(box);
        boxRow->setContentsMargins(0, 0, 0, 0);
        boxRow->addWidget(chevron);
        row->addWidget(box);
    } else {
        row->addWidget(chevron);
    }

    m_pressTimer = new platform::Timer(this);
    platform::makeDebounce(*m_pressTimer, kLongPressMs, [this] {
        m_longPressed = true;
        if (m_params.onLongPress)
            m_params.onLongPress();
    });
}

QString CommonListItem::countLine() const
{
    return m_params.count + u" "_s + m_params.kindLabel;
}

bool CommonListItem::showsDescription() const
{
    return !m_params.description.trimmed().isEmpty();
}

void CommonListItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kBorder, 1));
    painter.setBrush(m_params.selected ? kSelected : QColor(Qt::white));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

void CommonListItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_longPressed = false;
        m_pressTimer->start();
    }
    QWidget::mousePressEvent(event);
}

void CommonListItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasLong = m_longPressed;
    m_pressTimer->stop();
    if (event->button() == Qt::LeftButton && !wasLong && rect().contains(event->position().toPoint())) {
        const auto &handler = m_params.selectionMode ? m_params.onSelectionTap : m_params.onTap;
        if (handler)
            handler();
    }
    QWidget::mouseReleaseEvent(event);
}

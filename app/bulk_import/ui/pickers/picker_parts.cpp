/*
 * Builds and paints the widgets of a person picker and carries the import callback through route
 * arguments. The widgets decide nothing about selection: a click leaves through the std::function
 * given to the constructor, and the look changes when the owner calls setState. A card hands its
 * state down to its tick mark and its add button. Card and tick mark each animate a level from 0
 * (plain) to 1 (marked), and their paintEvent blends the colours by it; both animations come from
 * the same helpers, so they share one duration and easing.
 */
#include "app/bulk_import/ui/pickers/picker_parts.h"
#include "platform/text/plain_labels.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/lists/controls/custom_app_bar.h"
#include "app/ui_kit/widgets/loading_spinner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor kPickerBlue(0x1E, 0x9B, 0xE1);
const QColor kPickerGreen(0x22, 0xC5, 0x5E);

// One line of a card, cut with an ellipsis at its width.
class PickerPartsLine : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Cuts the text at paint time, so text() stays whole and a wider card shows more of it without
    // anyone setting the text again. QLabel's own paint is not called, as it would draw the uncut
    // text.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

// The Ignored horizontal policy keeps the text's length out of the layout: a long name takes the
// width the card has left instead of pushing the add button out. PlainText makes QLabel measure a
// name containing markup as the characters it is made of.
QLabel *pickerPartsLine(const QString &style, QWidget *parent)
{
    auto *label = new PickerPartsLine(parent);
    label->setStyleSheet(style);
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// Keeps the uncut text in three places: the tool tip for the reader, the label for painting, and
// the "fullText" property, which PersonCard::shownLines reads back. Changing a line with setText
// alone would leave the other two stale.
void pickerPartsSetElided(QLabel *label, const QString &text)
{
    label->setProperty("fullText", text);
    label->setToolTip(text);
    label->setText(text);
}

} // namespace

namespace person_import {

QVariantMap arguments(const ContactImportCallback &callback)
{
    // An empty callback yields no key at all, so callbackFrom ends up with an empty function on
    // the other side and callers can test it as a bool.
    if (!callback)
        return {};
    return {{kArgumentKey, QVariant::fromValue(PersonImportArgument{callback})}};
}

ContactImportCallback callbackFrom(const QVariantMap &args)
{
    const QVariant value = args.value(kArgumentKey);
    // A missing key gives an invalid QVariant and a foreign type does not convert; both end as an
    // empty callback instead of a default-made argument.
    if (!value.canConvert<PersonImportArgument>())
        return {};
    return value.value<PersonImportArgument>().call;
}

QString initials(const QString &fullName)
{
    return AddContactListController::initialsOf(fullName);
}

QString counted(qsizetype n, const QString &unit)
{
    // Only exactly 1 goes without the "s": with the unit "contact", 0 gives "0 contacts", 1 "1
    // contact" and 2 "2 contacts".
    return u"%1 %2%3"_s.arg(QString::number(n), unit, n == 1 ? QString() : u"s"_s);
}

QVBoxLayout *pageColumn(QWidget *page, const QString &title)
{
    // A plain QWidget paints its palette's Window colour only with autoFillBackground on, so the
    // two settings belong together. The page must not have a layout yet, since the column is
    // installed as its layout.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, QColor(0xF8, 0xFA, 0xFC));
    page->setPalette(palette);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    SecondaryAppBarOptions bar;
    bar.centerTitle = false;
    bar.showBackButton = true;
    column->addWidget(CustomAppBar::secondary(title, bar, page));
    return column;
}

void addSearchStrip(QVBoxLayout *column, QWidget *field)
{
    // The strip starts without a parent and gets one when the column takes it; the field moves
    // into the strip the same way, so whatever parent it had before no longer owns it.
    auto *strip = new QWidget;
    auto *row = new QVBoxLayout(strip);
    row->setContentsMargins(16, 12, 16, 4);
    row->addWidget(field);
    column->addWidget(strip);
}

QWidget *centredSpinner(int diameter, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    auto *spinner = new LoadingSpinner(box);
    spinner->setDiameter(diameter);
    spinner->setColor(kPickerBlue);
    row->addWidget(spinner, 0, Qt::AlignCenter);
    return box;
}

QWidget *doneChip(const QString &text, const QString &objectName, QWidget *parent)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(u"color:#15803D;font-size:12px;font-weight:600;"_s);
    QWidget *chip = icon_text::row(u"check_mark"_s, 14, QColor(0x15, 0x80, 0x3D), label, 4, parent);
    chip->setObjectName(objectName);
    // The height and the corner radius depend on each other: 14 is half of 28, which makes the
    // ends half circles. Change both or neither.
    chip->setFixedHeight(28);
    chip->setContentsMargins(10, 0, 10, 0);
    // The rule is tied to the object name so that the green background and radius apply to the
    // chip and do not cascade to the icon and label inside it. The name must therefore be usable
    // as a style sheet id.
    chip->setStyleSheet(u"#%1{background:#DCFCE7;border-radius:14px;}"_s.arg(objectName));
    return chip;
}

} // namespace person_import

// ---- tick mark ------------------------------------------------------------------

namespace {

// Blends each channel, alpha included, on a straight line and rounds to the nearest integer. For
// red 0xB0 (176) towards 0x1E (30) at t = 0.5 that is 176 - 73 = 103. Callers clamp t to 0..1,
// which keeps the channels in range.
QColor pickerMix(const QColor &from, const QColor &to, qreal t)
{
    const auto at = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return QColor(at(from.red(), to.red()), at(from.green(), to.green()), at(from.blue(), to.blue()),
                  at(from.alpha(), to.alpha()));
}

// A change of selection runs from where the look stands to its new end
// over kPickerChangeMs; `step` repaints.
QVariantAnimation *pickerChange(QWidget *owner, qreal &level)
{
    // The handler holds `level` by reference, so it must live as long as the owner; the callers
    // pass a member of the owner itself. The owner is the animation's parent and the connection's
    // context too, so nothing writes to the level after the owner is gone.
    auto *change = new QVariantAnimation(owner);
    change->setDuration(kPickerChangeMs);
    change->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(change, &QVariantAnimation::valueChanged, owner, [owner, &level](const QVariant &value) {
        level = value.toReal();
        owner->update();
    });
    return change;
}

// A widget not on screen (a card just made for a row) takes its look at once.
void pickerMove(QVariantAnimation *change, qreal from, qreal to, bool animate)
{
    // Stopped first, so that a change still running cannot write one more value between the new
    // ends being set.
    change->stop();
    // With both ends equal to the target, moving the time to the end delivers that value through
    // valueChanged without running anything. Otherwise the run starts at the present level: a mark
    // unticked at 0.4 goes from 0.4 back to 0, with no jump to 1 first.
    if (!animate || qFuzzyCompare(from, to)) {
        change->setStartValue(to);
        change->setEndValue(to);
        change->setCurrentTime(change->duration());
        return;
    }
    change->setStartValue(from);
    change->setEndValue(to);
    change->start();
}

} // namespace

PickerCheckMark::PickerCheckMark(QWidget *parent) : QWidget(parent)
{
    setFixedSize(20, 20);
    m_change = pickerChange(this, m_level);
}

// The level follows whether the mark is filled, not why. Going from selected to added keeps it
// filled, so nothing is animated and the closing update() repaints it in green; going from plain
// to either one fades in.
void PickerCheckMark::setState(bool selected, bool added)
{
    if (m_selected == selected && m_added == added)
        return;
    const bool wasMarked = m_selected || m_added;
    m_selected = selected;
    m_added = added;
    const bool marked = selected || added;
    if (marked != wasMarked)
        pickerMove(m_change, m_level, marked ? 1.0 : 0.0, isVisible());
    update();
}

void PickerCheckMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 on each side because the 1.5 wide pen is centred on the outline and reaches 0.75
    // beyond it; on the full 20 x 20 rectangle the ring would be clipped.
    const QRectF circle = QRectF(rect()).adjusted(1, 1, -1, -1);
    // From the grey ring on white to the filled mark with its white tick.
    const QColor fill = m_added ? kPickerGreen : kPickerBlue;
    const qreal t = std::clamp(m_level, 0.0, 1.0);
    p.setPen(QPen(pickerMix(QColor(0xB0, 0xB8, 0xC4), fill, t), 1.5));
    p.setBrush(pickerMix(Qt::white, fill, t));
    p.drawEllipse(circle);
    if (t <= 0.0)
        return;
    // The white tick fades in with the fill.
    p.setOpacity(t);
    app_icon::paint(p, QRectF(3, 3, 14, 14), u"check"_s, Qt::white);
}

// ---- add button -----------------------------------------------------------------

PickerAddButton::PickerAddButton(std::function<void()> onAdd, QWidget *parent) : QWidget(parent)
{
    // The stack shows one of three pages, and their order is a contract: 0 is the button, 1 the
    // spinner, 2 the chip. setState and shownText use these numbers directly, so a page added or
    // moved here must be followed there.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(u"Add"_s, this);
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setFixedHeight(30);
    m_button->setStyleSheet(u"QPushButton{background:#1E9BE1;color:white;border:none;border-radius:6px;"
                            "padding:0 14px;font-size:13px;font-weight:600;}"
                            "QPushButton:hover{background:#178AC9;}"_s);
    connect(m_button, &QPushButton::clicked, this, [onAdd = std::move(onAdd)] {
        if (onAdd)
            onAdd();
    });
    auto *spinnerBox = new QWidget(this);
    auto *spinnerRow = new QHBoxLayout(spinnerBox);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_spinner = new LoadingSpinner(spinnerBox);
    m_spinner->setDiameter(20);
    m_spinner->setColor(kPickerBlue);
    spinnerRow->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_added = person_import::doneChip(u"Added"_s, u"addedChip"_s, this);
    m_stack->addWidget(m_button);
    m_stack->addWidget(spinnerBox);
    m_stack->addWidget(m_added);
    // One width for all three pages, so the name and e-mail lines beside it do not shift when the
    // state changes.
    setFixedWidth(84);
}

void PickerAddButton::setState(bool adding, bool added)
{
    // Adding first, then added, else the button.
    m_stack->setCurrentIndex(adding ? 1 : (added ? 2 : 0));
}

QString PickerAddButton::shownText() const
{
    switch (m_stack->currentIndex()) {
    case 0:
        return m_button->text();
    case 2:
        return u"Added"_s;
    default:
        return QString();
    }
}

// ---- card -----------------------------------------------------------------------

PersonCard::PersonCard(const PersonCardData &person, std::function<void()> onToggle, std::function<void()> onAdd,
                       QWidget *parent)
    : QFrame(parent)
    , m_id(person.id)
    , m_onToggle(std::move(onToggle))
{
    setObjectName(u"personCard"_s);
    setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    m_check = new PickerCheckMark(this);
    row->addWidget(m_check);
    m_avatar = new QLabel(person_import::initials(person.fullName), this);
    m_avatar->setFixedSize(40, 40);
    m_avatar->setAlignment(Qt::AlignCenter);
    m_avatar->setStyleSheet(u"background:#E0F2FE;color:#1E9BE1;border-radius:20px;font-weight:600;font-size:14px;"_s);
    row->addWidget(m_avatar);

    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    QLabel *name = pickerPartsLine(u"color:#1B1B1B;font-size:14px;font-weight:600;"_s, this);
    pickerPartsSetElided(name, person.fullName.isEmpty() ? u"Unknown"_s : person.fullName);
    lines->addWidget(name);
    m_lines.append(name);
    QStringList about;
    // Empty parts are dropped before joining, so no stray separator shows: "Manager" without a
    // company gives just "Manager".
    for (const QString &part : {person.title, person.company})
        if (!part.isEmpty())
            about.append(part);
    if (!about.isEmpty()) {
        QLabel *subtitle = pickerPartsLine(u"color:#677489;font-size:12px;"_s, this);
        pickerPartsSetElided(subtitle, about.join(u" · "_s));
        lines->addWidget(subtitle);
        m_lines.append(subtitle);
    }
    if (!person.email.isEmpty()) {
        QLabel *email = pickerPartsLine(u"color:#1E9BE1;font-size:12px;"_s, this);
        pickerPartsSetElided(email, person.email);
        lines->addWidget(email);
        m_lines.append(email);
    }
    // The stretch of 1 gives the lines all the width that the tick mark, avatar and add button
    // leave.
    row->addLayout(lines, 1);
    m_add = new PickerAddButton(std::move(onAdd), this);
    row->addWidget(m_add, 0, Qt::AlignVCenter);
    m_change = pickerChange(this, m_level);
    setState(false, false, false);
}

// `added` blocks later clicks and turns the tick green, but the card's blue fill follows
// `selected` alone: an added card that is not selected stays white. The animation starts only on a
// real change, so repeating the same state is cheap and does not restart it.
void PersonCard::setState(bool selected, bool adding, bool added)
{
    m_added = added;
    m_check->setState(selected, added);
    m_add->setState(adding, added);
    setCursor(added ? Qt::ArrowCursor : Qt::PointingHandCursor);
    if (selected != m_selected) {
        m_selected = selected;
        pickerMove(m_change, m_level, selected ? 1.0 : 0.0, isVisible());
    }
}

// White with a light grey border, or light blue with a blue one, blended
// while the change runs.
void PersonCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal t = std::clamp(m_level, 0.0, 1.0);
    p.setPen(QPen(pickerMix(QColor(0xE2, 0xE8, 0xF0), QColor(0x1E, 0x9B, 0xE1), t), 1));
    p.setBrush(pickerMix(Qt::white, QColor(0xEF, 0xF8, 0xFE), t));
    // Half a pixel in on each side puts the 1 wide border's centre on pixel centres, so it stays
    // sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

QStringList PersonCard::shownLines() const
{
    QStringList out;
    for (const QLabel *line : m_lines)
        out.append(line->property("fullText").toString());
    return out;
}

QString PersonCard::avatarText() const
{
    return m_avatar->text();
}

void PersonCard::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // A press that is dragged off the card and released elsewhere does not count as a click. The
    // add button takes its own mouse clicks, so using it does not toggle the card as well.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || m_added)
        return;
    // The card does not mark itself; it changes when the owner answers with setState.
    if (m_onToggle)
        m_onToggle();
}

// ---- selection bar ----------------------------------------------------------------

PickerSelectionBar::PickerSelectionBar(QString unit, std::function<void()> onAdd, std::function<void()> onClear,
                                       QWidget *parent)
    : QWidget(parent)
    , m_unit(std::move(unit))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 16);
    row->setSpacing(12);
    m_clear = new QPushButton(u"Clear"_s, this);
    m_clear->setFixedHeight(44);
    m_clear->setCursor(Qt::PointingHandCursor);
    m_clear->setStyleSheet(u"QPushButton{background:white;color:#1E9BE1;border:1px solid #1E9BE1;border-radius:8px;"
                           "font-size:14px;font-weight:600;}"_s);
    // Both bar callbacks are called without a test for empty, so the bar has to be given two real
    // functions.
    connect(m_clear, &QPushButton::clicked, this, [onClear = std::move(onClear)] { onClear(); });
    m_add = new QPushButton(this);
    m_add->setFixedHeight(44);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(u"QPushButton{background:#1E9BE1;color:white;border:none;border-radius:8px;"
                         "font-size:14px;font-weight:600;}QPushButton:disabled{background:#7CC4EC;}"_s);
    // The spinner sits in a layout inside the button, over the place of its text; setState empties
    // the text while the spinner shows.
    auto *inside = new QHBoxLayout(m_add);
    inside->setContentsMargins(0, 0, 0, 0);
    m_spinner = new LoadingSpinner(m_add);
    m_spinner->setDiameter(20);
    m_spinner->setColor(Qt::white);
    m_spinner->hide();
    inside->addWidget(m_spinner, 0, Qt::AlignCenter);
    connect(m_add, &QPushButton::clicked, this, [onAdd = std::move(onAdd)] { onAdd(); });
    row->addWidget(m_clear, 1);
    row->addWidget(m_add, 2);
    setState(0, false);
}

void PickerSelectionBar::setState(qsizetype selected, bool busy)
{
    // With the unit "contact", 3 selected reads "Add 3 contacts". While busy the button is
    // disabled as well, so a second click cannot start the same add again; "Clear" stays usable.
    m_add->setText(busy ? QString() : u"Add "_s + platform::mnemonicSafe(person_import::counted(selected, m_unit)));
    m_add->setEnabled(!busy);
    m_spinner->setVisible(busy);
}

void PickerSelectionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0xE2, 0xE8, 0xF0));
    p.drawLine(rect().topLeft(), rect().topRight());
}

/*
 * Builds the pieces of a desktop profile page and refreshes them in place. Card builders stamp the
 * data they draw on the card with setShows, and containers are marked with holdParts. To refresh,
 * a caller builds a whole fresh tree in the same order and hands it to updateParts, which walks
 * both trees by position and swaps the parts whose stamps differ or are missing. A part that stays
 * also keeps the callbacks it was first built with.
 */
#include "app/teams/desktop/member_profile_parts.h"

#include "app/ui_kit/widgets/app_icon.h"
#include "app/lists/panels/text_content_dialog.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/teams/desktop/member_profile_states.h"
#include "app/ui_kit/iso_date.h"
#include "app/ui_kit/styled_text.h"
#include "app/ui_kit/widgets/elided_label.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include "platform/clock/timer.h"
#include "platform/json/json_read.h"
#include "platform/plugins/clipboard_plugin.h"
#include "platform/plugins/plugin_registry.h"
#include "platform/text/plain_labels.h"

#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace member_profile {

// A non-blank `name` wins over the two name parts. With only one part filled the outer trim
// removes the joining space, so "Ann" and "" give "Ann"; with nothing at all the result is the
// dash.
QString displayName(const QString &name, const QString &firstName, const QString &lastName)
{
    if (const QString trimmed = name.trimmed(); !trimmed.isEmpty())
        return trimmed;
    const QString joined = (firstName.trimmed() + u' ' + lastName.trimmed()).trimmed();
    return joined.isEmpty() ? u"—"_s : joined;
}

// Differs from displayName in returning an empty string when there is no name: field() then draws
// its own grey dash. The two parts are trimmed only at the outer ends.
QString overviewName(const QString &name, const QString &firstName, const QString &lastName)
{
    if (const QString trimmed = name.trimmed(); !trimmed.isEmpty())
        return trimmed;
    return (firstName + u' ' + lastName).trimmed();
}

// Takes the first letter of the first two words: "ann marie lee" gives "AM" and "ann" gives "A". A
// blank name gives "?", so the avatar is never without a letter.
QString initials(const QString &name)
{
    const QStringList parts = name.trimmed().split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return u"?"_s;
    QString out;
    for (qsizetype i = 0; i < std::min<qsizetype>(2, parts.size()); ++i)
        out += parts[i].left(1);
    return out.toUpper();
}

// The fixed seed 0 keeps the per-process random hash seed out of the choice, so a name keeps its
// colour from run to run. The 6 must stay equal to the palette's length, or at() could be asked
// for an index past the end.
QColor avatarColor(const QString &name)
{
    static const QList<QColor> palette{QColor(0x4A90E2), QColor(0x9B59B6), QColor(0x27AE60),
                                       QColor(0xE67E22), QColor(0xE74C3C), QColor(0x1ABC9C)};
    return palette.at(int(qHash(name, 0) % 6));
}

// Underscores and white space both part the words, and runs of them count as one: "IN_PROGRESS"
// and "in__progress" both give "In Progress".
QString statusWords(const QString &key)
{
    QStringList words;
    for (const QString &part : key.split(QRegularExpression(u"[_\\s]+"_s), Qt::SkipEmptyParts))
        words.append(part.left(1).toUpper() + part.mid(1).toLower());
    return words.join(u' ');
}

// Empty stays empty so that field() can show its dash, and a text that does not parse is passed on
// as it came rather than lost.
QString localDateTime(const QString &iso)
{
    if (iso.isEmpty())
        return QString();
    const auto parsed = IsoDate::parse(iso);
    return parsed ? parsed->instant().toLocalTime().toString(u"MMM d, yyyy, HH:mm"_s) : iso;
}

// False means there was no registry or no clipboard plugin and nothing was copied; true means only
// that the text was handed to the plugin.
bool copyToClipboard(const QString &text)
{
    auto *registry = platform::PluginRegistry::instance();
    auto *clipboard = registry ? registry->find<platform::ClipboardPlugin>() : nullptr;
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

// The name serves as object name and as style selector, which keeps the border off the child
// widgets. It must therefore be a plain identifier: a space in it would turn the selector into one
// for a nested widget. The box has no parent until a layout takes it.
QWidget *card(const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#%1{background:white;border:1px solid #E5E7EB;border-radius:10px;}"_s.arg(name));
    return box;
}

namespace {

// Names of the dynamic properties the refresh goes by: the first holds the list of data a card
// draws, the second marks a container whose parts are compared one by one.
constexpr char kShows[] = "memberProfileShows";
constexpr char kHolds[] = "memberProfileHolds";

// Captions and values one after the other, as a card's data.
QStringList flattened(const QList<std::pair<QString, QString>> &rows)
{
    QStringList data;
    for (const auto &[captionText, value] : rows)
        data << captionText << value;
    return data;
}

// A scroll area keeps its parts in the layout of its content widget, not in one of its own, so
// that case is looked up first. Null when there is no content widget or no layout.
QLayout *partsOf(QWidget *holder)
{
    if (auto *scroll = qobject_cast<QScrollArea *>(holder))
        return scroll->widget() ? scroll->widget()->layout() : nullptr;
    return holder->layout();
}

// Stretches, spacings and nested layouts give null entries, which are kept on purpose: they hold
// the index of the parts after them, so both lists still pair up by position. A null layout gives
// an empty list.
QList<QWidget *> widgetsOf(QLayout *layout)
{
    QList<QWidget *> widgets;
    for (int i = 0; layout && i < layout->count(); ++i)
        widgets.append(layout->itemAt(i)->widget());
    return widgets;
}

// `fresh` is left to the caller to delete, with the parts it keeps.
void updatePartsIn(QWidget *shown, QWidget *fresh)
{
    QLayout *shownParts = partsOf(shown);
    QLayout *freshParts = partsOf(fresh);
    if (!shownParts || !freshParts)
        return;
    // Taken first: moving a fresh part changes the layout it comes from.
    const QList<QWidget *> was = widgetsOf(shownParts);
    const QList<QWidget *> now = widgetsOf(freshParts);
    // Parts pair by position alone, so the fresh tree must list them in the same order as the
    // shown one. Where one list is longer, its surplus parts are not looked at.
    for (qsizetype i = 0; i < std::min(was.size(), now.size()); ++i) {
        QWidget *old = was[i];
        QWidget *next = now[i];
        if (!old || !next)
            continue;
        // Two containers are never swapped for each other; the walk goes into them instead. The
        // shown scroll area thus stays the same widget while single cards inside it change.
        if (old->property(kHolds).toBool() && next->property(kHolds).toBool()) {
            updatePartsIn(old, next);
            continue;
        }
        // A part without a stamp has an invalid property and is swapped each time. Equal stamps
        // leave the old card, with its inner state, where it is.
        const QVariant shows = old->property(kShows);
        if (shows.isValid() && shows == next->property(kShows))
            continue;
        // The part leaves the fresh layout first, so that layout no longer manages it once it
        // moves to the shown parent and outlives the fresh tree.
        freshParts->removeWidget(next);
        // replaceWidget hands back the layout item of the old widget, which now belongs to the
        // caller, hence the delete. The widget itself is not deleted by this.
        delete shownParts->replaceWidget(old, next);
        // The old part is still a child of the shown container until the event loop deletes it, so
        // it is hidden at once. The deletion is deferred because the refresh may have been started
        // from one of its own signal handlers.
        old->hide();
        old->deleteLater();
        next->show();
    }
}

QLabel *caption(const QString &text)
{
    auto *label = platform::plainLabel(text);
    label->setStyleSheet(u"color:#6B7280;font-size:11px;"_s);
    return label;
}

// The small grey icon a field's caption leads with.
QString fieldIcon(const QString &captionText)
{
    // Looked up by the exact caption text, so rewording a caption in one of the cards below also
    // needs its key changed here; an unknown caption falls back to "info".
    static const QHash<QString, QString> icons{
        {u"Created On"_s, u"calender"_s},     {u"Updated At"_s, u"calender"_s},
        {u"Last Login"_s, u"clock"_s},        {u"Assigned Leads"_s, u"groups"_s},
        {u"User Type"_s, u"person"_s},        {u"Name"_s, u"person"_s},
        {u"Contact Person"_s, u"person"_s},   {u"Email"_s, u"mail"_s},
        {u"Contact"_s, u"call"_s},            {u"NDA Signed"_s, u"verified"_s},
        {u"Partnership Agreement"_s, u"verified"_s}, {u"NDA Confirmed"_s, u"verified"_s},
        {u"Country"_s, u"globe"_s},           {u"Business Name"_s, u"company"_s},
        {u"Address"_s, u"location"_s},        {u"City"_s, u"location"_s},
        {u"State"_s, u"location"_s},          {u"Zip Code"_s, u"location"_s},
    };
    return icons.value(captionText, u"info"_s);
}

// Returns the box with its caption only; the callers add the value under it through box->layout(),
// so the box must keep a layout that takes widgets one below the other.
QWidget *fieldBox(const QString &captionText)
{
    auto *box = new QWidget;
    box->setObjectName(u"field_"_s + captionText);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(icon_text::row(fieldIcon(captionText), 13, QColor(0x94, 0xA3, 0xB8), caption(captionText), 5, box),
                      0, Qt::AlignLeft);
    return box;
}

QWidget *linkField(const QString &captionText, const QString &text, LinkType type)
{
    QWidget *box = fieldBox(captionText);
    const QString value = text.trimmed();
    // Only a filled-in address becomes the wrapping mail link. An empty address, like the other
    // link types, goes to LinkText with its trimmed value.
    if (type == LinkType::email && !value.isEmpty())
        box->layout()->addWidget(mailLink(value, u"emailLink"_s));
    else
        box->layout()->addWidget(new LinkText(value, type));
    return box;
}

QLabel *heading(const QString &text)
{
    auto *label = platform::plainLabel(text);
    label->setObjectName(u"sectionTitle"_s);
    label->setStyleSheet(u"font-size:15px;font-weight:600;color:#111827;"_s);
    return label;
}

// A card's heading with its small grey icon before it.
QWidget *iconHeading(const QString &text, const QString &icon)
{
    auto *line = new QWidget;
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(app_icon::view(icon, 16, QColor(0xFF6B7280), line));
    row->addWidget(heading(text), 1);
    return line;
}

// The cover band: a dark-blue diagonal gradient with two faint circles.
QWidget *coverBanner()
{
    // The shape reaches 10 below the widget and the clip cuts that part off, so only the top
    // corners come out round, with the same radius of 10 as the card's border; the bottom edge
    // stays straight.
    auto *banner = new PaintedWidget([](QPainter &painter, QWidget &widget) {
        const QRectF box = widget.rect();
        QPainterPath shape;
        shape.addRoundedRect(box.adjusted(0, 0, 0, 10), 10, 10);
        painter.setClipRect(box);
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, QColor(0x1E3A8A));
        gradient.setColorAt(1, QColor(0x2563EB));
        painter.fillPath(shape, gradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 26));
        painter.drawEllipse(QPointF(box.width() * 0.85, box.height() * 0.15), 46, 46);
        painter.drawEllipse(QPointF(box.width() * 0.1, box.height() * 0.95), 30, 30);
    });
    banner->setObjectName(u"coverBanner"_s);
    banner->setFixedHeight(80);
    return banner;
}

// The soft shadow under the avatar's white ring.
const SoftShadow &avatarShadow()
{
    // One shared object, because the avatar's size, its painting and its place in the cover must
    // all reckon with the same room round the ring.
    static const SoftShadow shadow{QColor(0x0F, 0x17, 0x2A), 0x2E, {0, 2}, 8};
    return shadow;
}

// The avatar with its white ring and soft shadow, drawn over the lower edge
// of the band; the widget keeps the shadow's room round the ring.
QWidget *avatar(const QString &name)
{
    const QString letters = initials(name);
    const QColor fill = avatarColor(name);
    // The letters and the colour are captured by value, as the painting happens long after this
    // function and its `name` argument are gone.
    auto *circle = new PaintedWidget([letters, fill](QPainter &painter, QWidget &widget) {
        // Without the shadow's room the ring is 88 wide. The coloured circle is 4 smaller on each
        // side, so 80 wide, and the white circle drawn before it grows back to 88, which leaves a
        // white ring of 4.
        const QRectF ring = QRectF(widget.rect()).marginsRemoved(avatarShadow().room());
        avatarShadow().paint(painter, ring, ring.width() / 2);
        const QRectF box = ring.adjusted(4, 4, -4, -4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(box.adjusted(-4, -4, 4, 4));
        painter.setBrush(fill);
        painter.drawEllipse(box);
        QFont font = widget.font();
        font.setBold(true);
        font.setPixelSize(29);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, letters);
    });
    circle->setObjectName(u"profileAvatar"_s);
    circle->setAccessibleName(letters);
    circle->setFixedSize(QSize(88, 88).grownBy(avatarShadow().room()));
    return circle;
}

// The coloured shadow under an available action's disc, and the picture's
// size that holds the 40 px disc with the shadow's room round it.
SoftShadow actionShadow(const QColor &color)
{
    return SoftShadow{color, 0x66, {0, 3}, 6};
}
// 58 in all, 9 on each side of the disc. A larger shadow in actionShadow needs more room here, or
// the edge of the picture cuts it off.
constexpr int kActionDiscBox = 40 + 2 * 9;

// A tile's disc: filled in its colour with a white icon, or white with a
// grey ring and a grey icon when the action is not available.
QIcon actionDisc(const QuickAction &action)
{
    // The values are copied out of the action so that the painting code holds no reference to an
    // action that may be gone by the time it runs.
    const bool on = action.enabled;
    const QColor color = action.color;
    const QString icon = action.icon;
    return paintedIcon(kActionDiscBox, {1.0, 2.0}, [on, color, icon](QPainter &painter, const QRectF &box) {
        const qreal inset = (box.width() - 40) / 2;
        // In a box of 58 the inset is 9, so the disc spans 10 to 48 across and 7 to 45 down: 38
        // wide and moved up by 3. That leaves 13 under it for the shadow, which falls downwards,
        // against 7 above.
        const QRectF disc = box.adjusted(inset + 1, inset - 2, -inset - 1, -inset - 4);
        // An available action's disc stands on a soft shadow in its colour.
        if (on)
            actionShadow(color).paint(painter, disc, disc.width() / 2);
        painter.setPen(on ? Qt::NoPen : QPen(QColor(0xCBD5E1), 1.2));
        painter.setBrush(on ? color : QColor(Qt::white));
        painter.drawEllipse(disc);
        const QPointF middle = disc.center();
        app_icon::paint(painter, QRectF(middle.x() - 9, middle.y() - 9, 18, 18), icon,
                        on ? QColor(Qt::white) : QColor(0xCBD5E1));
    });
}

QToolButton *actionTile(const QuickAction &action)
{
    auto *tile = new QToolButton;
    tile->setObjectName(u"tile_"_s + action.caption);
    // Makes a "&" in a caption show as itself instead of turning the next letter into a keyboard
    // shortcut.
    tile->setText(platform::mnemonicSafe(action.caption));
    tile->setIcon(actionDisc(action));
    app_icon::markIcon(tile, action.icon);
    tile->setIconSize(QSize(kActionDiscBox, kActionDiscBox));
    tile->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tile->setEnabled(action.enabled);
    tile->setToolTip(action.enabled ? action.caption : action.caption + u" unavailable"_s);
    tile->setMinimumSize(72, 64);
    tile->setCursor(action.enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    tile->setStyleSheet(action.enabled
                            ? u"QToolButton{color:#374151;border:none;font-weight:600;font-size:12px;"
                              "background:transparent;}"_s
                            : u"QToolButton{color:#94A3B8;border:none;font-size:12px;background:transparent;}"_s);
    // An empty function would throw when called on a click, so an enabled action without one gets
    // a tile that simply does nothing.
    if (action.enabled && action.run)
        QObject::connect(tile, &QToolButton::clicked, tile, action.run);
    return tile;
}

// The copy button's picture: two overlapping sheets.
QIcon copyIcon()
{
    // Sizes are fractions of the picture's width, so it scales with the box. The front sheet is
    // drawn last and filled white, which covers the corner of the back sheet where the two
    // overlap.
    return paintedIcon(16, {1.0, 2.0}, [](QPainter &painter, const QRectF &box) {
        painter.setPen(QPen(QColor(0x6B7280), 1.3));
        painter.setBrush(Qt::NoBrush);
        const qreal w = box.width();
        painter.drawRoundedRect(QRectF(w * 0.32, w * 0.06, w * 0.58, w * 0.62), 1.5, 1.5);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(w * 0.1, w * 0.3, w * 0.58, w * 0.62), 1.5, 1.5);
    });
}

} // namespace

// A blank value gives a grey dash, and both cases name the value widget "fieldValue", so it can be
// found the same way whether it is filled or not. The value is drawn trimmed.
QWidget *field(const QString &captionText, const QString &value)
{
    QWidget *box = fieldBox(captionText);
    const QString shown = value.trimmed();
    if (shown.isEmpty()) {
        auto *dash = platform::plainLabel(u"—"_s);
        dash->setObjectName(u"fieldValue"_s);
        dash->setStyleSheet(u"color:#9CA3AF;"_s);
        box->layout()->addWidget(dash);
        return box;
    }
    // A long value is cut after three lines with "…" and a "Read more" that
    // opens it whole under its caption.
    auto *text = new ClampedTextReadMore(shown, captionText, 3, TextStyle::make(QFont::Normal, 13, QColor(0x111827)));
    text->setObjectName(u"fieldValue"_s);
    box->layout()->addWidget(text);
    return box;
}

StyledText *mailLink(const QString &email, const QString &name, Qt::Alignment alignment)
{
    TextStyle look = TextStyle::make(QFont::DemiBold, 13, QColor(0x2196F3));
    look.font.setUnderline(true);
    // A line may break after the "@" (a zero-width space there).
    QString shown = email;
    // Only the drawn text carries the extra character. The accessible name and the address opened
    // on a tap use the untouched `email`, so the zero-width space never reaches a mail program.
    shown.replace(u'@', u"@\u200B"_s);
    auto *link = new StyledText(shown, look);
    link->setObjectName(name);
    link->setAccessibleName(email);
    link->setAlignment(alignment | Qt::AlignTop);
    link->setCursor(Qt::PointingHandCursor);
    // The width hint is ignored, so a long address wraps within the room it is given instead of
    // widening the card.
    link->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The address is captured by value because the link outlives the argument. The result of the
    // launch is dropped, so a failure to open is not reported from here.
    runOnTap(link, [email] { [[maybe_unused]] auto opening = LinkLauncher::email(email); });
    return link;
}

// Lays the fields out row by row in a grid under the header. The captions are also the keys:
// `links` decides by them which values open something, and `look.fullRow` which fields take a
// whole row, so they must match the field captions to the letter.
QWidget *section(const QString &title, const QList<std::pair<QString, QString>> &fields,
                 const std::function<void()> &onEdit, const QHash<QString, LinkType> &links, const SectionLook &look)
{
    auto *box = card(u"section"_s);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(14, 12, 14, 14);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    auto *header = new QHBoxLayout;
    // The icon has two looks: in a blue-tinted square where the header has its strip, plain grey
    // where it has none. With no icon name the title stands alone.
    if (!look.icon.isEmpty() && look.headerStrip) {
        auto *square = new QWidget;
        square->setObjectName(u"sectionIconSquare"_s);
        square->setAttribute(Qt::WA_StyledBackground);
        square->setFixedSize(28, 28);
        square->setStyleSheet(u"#sectionIconSquare{background:rgba(33,150,243,0.10);border-radius:6px;}"_s);
        auto *inSquare = new QHBoxLayout(square);
        inSquare->setContentsMargins(0, 0, 0, 0);
        inSquare->addWidget(app_icon::view(look.icon, 16, QColor(0xFF2196F3)), 0, Qt::AlignCenter);
        header->addWidget(square);
        header->addSpacing(4);
    } else if (!look.icon.isEmpty()) {
        header->addWidget(app_icon::view(look.icon, 16, QColor(0xFF6B7280)));
    }
    header->addWidget(heading(title));
    header->addStretch(1);
    // An empty function means a read-only card without the button, which is also what keeps an
    // empty function from being connected.
    if (onEdit) {
        auto *edit = new QPushButton(u"Edit"_s);
        app_icon::setIcon(edit, u"edit"_s, 14, QColor(0xFF2196F3));
        edit->setObjectName(u"editPersonalDetails"_s);
        edit->setFlat(true);
        edit->setCursor(Qt::PointingHandCursor);
        edit->setStyleSheet(u"QPushButton{color:#2196F3;border:none;font-weight:600;}"_s);
        QObject::connect(edit, &QPushButton::clicked, edit, onEdit);
        header->addWidget(edit);
    }
    // At least one column: with 0 the wrap test below would never be true and the fields would run
    // on in a single endless row.
    const int columns = std::max(1, look.columns);
    grid->addLayout(header, 0, 0, 1, columns);
    for (int c = 0; c < columns; ++c)
        grid->setColumnStretch(c, 1);
    // Row 0 is the header's. The divider, when there is one, takes row 1 and the fields start at
    // row 2; without it they start at row 1.
    int row = 1;
    if (look.headerStrip) {
        auto *divider = new QFrame;
        divider->setObjectName(u"sectionDivider"_s);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#E5E7EB;border:none;"_s);
        grid->addWidget(divider, row++, 0, 1, columns);
    }
    int column = 0;
    for (const auto &[captionText, value] : fields) {
        // A linked field goes through linkField even when its value is blank, so a missing e-mail
        // is drawn by LinkText and not by the dash of field().
        QWidget *shown = links.contains(captionText) ? linkField(captionText, value, links.value(captionText))
                                                     : field(captionText, value);
        if (look.fullRow.contains(captionText)) {
            // A row already begun is left as it is and the wide field goes under it. With two
            // columns and fields A, B, C from row 1, B being wide: A is at row 1, B fills row 2,
            // and C starts row 3.
            if (column > 0)
                ++row;
            grid->addWidget(shown, row++, 0, 1, columns);
            column = 0;
            continue;
        }
        grid->addWidget(shown, row, column);
        if (++column == columns) {
            ++row;
            column = 0;
        }
    }
    // The stamp holds the title, whether there is an Edit button, and all captions and values. The
    // links, the look and the function behind Edit are not part of it, so a refresh that differs
    // only in those leaves the shown card in place.
    setShows(box, QStringList{title, onEdit ? u"edit"_s : QString()} + flattened(fields));
    return box;
}

// One column, because the card stands in the 280-wide side column, and an empty edit function, so
// it has no Edit button. The captions used as link keys must stay equal to those of the fields.
QWidget *aboutSection(const QString &name, const QString &email, const QString &contact, const QString &country,
                      const QString &icon)
{
    return section(u"About"_s,
                   {{u"Contact Person"_s, name}, {u"Email"_s, email}, {u"Contact"_s, contact}, {u"Country"_s, country}},
                   {}, {{u"Email"_s, LinkType::email}, {u"Contact"_s, LinkType::phone}},
                   {.columns = 1, .icon = icon});
}

// Puts the card together from top to bottom; the business and e-mail lines are left out whole when
// blank. It does not stamp the card: leftColumn does, since it also knows the contact number
// behind the tiles.
QWidget *profileCard(const ProfileCardData &data)
{
    auto *box = card(u"profileCard"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(6);

    // The band and, over its lower edge, the avatar: 124 high in all, and
    // the room of the avatar's shadow under it.
    auto *cover = new QWidget;
    // The ring starts 36 down and is 88 high, which ends at 124. The band is 80 high, so the ring
    // covers its lower 44.
    cover->setFixedHeight(124 + avatarShadow().room().bottom());
    auto *banner = coverBanner();
    banner->setParent(cover);
    auto *ring = avatar(data.name);
    // The avatar is only a child of the cover and is in no layout, as the layout would place it
    // under the band instead of over it.
    ring->setParent(cover);
    auto *coverLayout = new QVBoxLayout(cover);
    coverLayout->setContentsMargins(0, 0, 0, 0);
    coverLayout->addWidget(banner);
    coverLayout->addStretch(1);
    // The avatar is placed by hand: centred, its top 40 down, over the band.
    struct Placer : QObject
    {
        // Not owned through this pointer: the ring and the placer are both children of the cover
        // and go with it.
        QWidget *ring;
        explicit Placer(QWidget *r, QObject *parent) : QObject(parent), ring(r) {}
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The width is known only once the layout has sized the cover, and it changes with the
            // card, so the ring is centred again on each of these events.
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
                auto *owner = static_cast<QWidget *>(watched);
                // The widget is larger than the ring by the shadow's room, so its top is moved up
                // by that much to bring the ring itself to 36 and the coloured circle, 4 further
                // in, to 40.
                ring->move((owner->width() - ring->width()) / 2, 36 - avatarShadow().room().top());
                ring->raise();
            }
            // Only watches the event; the cover must still handle it, or its own layout would not
            // follow the new size.
            return false;
        }
    };
    cover->installEventFilter(new Placer(ring, cover));
    column->addWidget(cover);

    // Two lines at most; a longer name ends its second line with "…".
    auto *title = new StyledText(data.name, TextStyle::make(QFont::Bold, 16, QColor(0x111827)));
    title->setObjectName(u"profileName"_s);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setMaxLines(2);
    title->setOverflow(TextOverflow::Ellipsis);
    title->setContentsMargins(12, 0, 12, 0);
    column->addWidget(title);
    if (const QString business = data.business.trimmed(); !business.isEmpty()) {
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(12, 0, 12, 0);
        row->setSpacing(4);
        row->addStretch(1);
        row->addWidget(app_icon::view(u"company"_s, 14, QColor(0xFF6B7280)));
        // One line: a long name is cut with "…" (whole in the tooltip)
        // rather than widening the card past its column.
        auto *name = new ElidedLabel(business);
        name->setObjectName(u"profileBusiness"_s);
        name->setStyleSheet(u"color:#4B5563;"_s);
        // As wide as its text when the card has room, centred by the
        // stretches; narrower, and cut, when it has not.
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        name->setMaximumWidth(name->sizeHint().width());
        // The 100 against the 1 of each stretch gives the name nearly all the room, but only up to
        // its maximum width. What is left over goes to the two equal stretches, and that centres
        // the line.
        row->addWidget(name, 100);
        row->addStretch(1);
        column->addWidget(line);
    }
    if (const QString email = data.email.trimmed(); !email.isEmpty()) {
        auto *line = new QWidget;
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(12, 0, 12, 0);
        // The address takes what the card leaves beside the copy button.
        auto *copy = new QToolButton;
        copy->setObjectName(u"copyEmail"_s);
        copy->setIcon(copyIcon());
        copy->setIconSize(QSize(16, 16));
        copy->setToolTip(u"Copy"_s);
        copy->setAccessibleName(u"Copy"_s);
        copy->setCursor(Qt::PointingHandCursor);
        copy->setStyleSheet(u"QToolButton{border:none;background:transparent;}"_s);
        // Without a handler the button is still shown but does nothing; connecting an empty
        // function would throw on the click.
        if (data.onCopy)
            QObject::connect(copy, &QToolButton::clicked, copy, data.onCopy);
        row->addWidget(mailLink(email, u"profileEmailLink"_s, Qt::AlignHCenter), 1);
        row->addWidget(copy, 0, Qt::AlignTop);
        column->addWidget(line);
    }
    column->addSpacing(8);
    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background:#E5E7EB;border:none;"_s);
    column->addWidget(divider);
    auto *actions = new QWidget;
    auto *actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(12, 6, 12, 0);
    // Equal stretches make the tiles share the row evenly, however long their captions are.
    for (const QuickAction &action : data.actions)
        actionRow->addWidget(actionTile(action), 1);
    column->addWidget(actions);
    return box;
}

// Both tiles are always there, so the row keeps its shape; a blank address or number only greys
// its tile out. The trimmed texts are captured by value because the tiles outlive the arguments.
QList<QuickAction> contactActions(const QString &email, const QString &contact)
{
    const QString address = email.trimmed();
    const QString number = contact.trimmed();
    // The address is encoded part by part, so no text of it adds a header.
    return {{u"Email"_s, u"mail"_s, QColor(0xEA4335), !address.isEmpty(),
             [address] { [[maybe_unused]] auto opening = LinkLauncher::email(address); }},
            {u"Call"_s, u"call"_s, QColor(0x22C55E), !number.isEmpty(),
             [number] { [[maybe_unused]] auto opening = LinkLauncher::open(u"tel:"_s + number); }}};
}

QWidget *leftColumn(const MemberUserFields &user, const MemberPlaceFields &place, const QList<QuickAction> &more,
                    const std::function<void()> &onCopy, const QString &aboutIcon)
{
    ProfileCardData card;
    card.name = displayName(user.name, user.firstName, user.lastName);
    card.business = place.businessName;
    card.email = user.email.trimmed();
    // Email and Call come first and the page's own actions follow in the order given, which is
    // also the order of the tiles.
    card.actions = contactActions(user.email, user.contact) + more;
    card.onCopy = onCopy;
    QWidget *profile = profileCard(card);
    // The tiles open what the e-mail and the number say.
    QStringList shows{card.name, card.business, card.email, user.contact};
    for (const QuickAction &action : card.actions)
        shows << action.caption << (action.enabled ? u"on"_s : u"off"_s);
    // With an address but no number the stamp ends in "Email", "on", "Call", "off". The number is
    // in it although the card does not draw it: otherwise a changed number would leave the old
    // Call tile, which dials the old one.
    setShows(profile, shows);
    return sideColumn({profile, aboutSection(card.name, card.email, user.contact.trimmed(), place.country, aboutIcon)});
}

QWidget *tabStrip(qint64 leadsCount, int current, const std::function<void(int)> &onSelect)
{
    // The badge appears from one lead on; a count of 0 or less shows the tab without a number.
    const QList<DtTabItem> items{
        {u"Overview"_s, {}, u"dashboard"_s},
        {u"Assigned Leads"_s, leadsCount >= 1 ? std::optional<int>(int(leadsCount)) : std::nullopt, u"groups"_s}};
    // The switch makes the middle column again, strip and all: it runs after the click,
    // and not at all once the strip is gone.
    auto holder = std::make_shared<QPointer<QWidget>>();
    auto *strip = new DtTabStrip(items, current, [holder, current, onSelect](int index) {
        // `current` is fixed when the strip is built: after a switch the page must bring in a new
        // strip, as this one would go on ignoring its first tab.
        if (index == current || !*holder)
            return;
        QMetaObject::invokeMethod(holder->data(), [onSelect, index] { onSelect(index); }, Qt::QueuedConnection);
    });
    *holder = strip;
    setShows(strip, {QString::number(leadsCount), QString::number(current)});
    return strip;
}

// Three sections in a scroll area that is marked as a container, so a refresh compares them one by
// one: a new lead count redraws "Data Highlights" and leaves the two other cards alone.
QWidget *overviewBody(const OverviewData &data)
{
    const MemberUserFields &user = data.user;
    const MemberPlaceFields &place = data.place;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setSpacing(14);
    column->addWidget(section(u"Data Highlights"_s, {{u"Created On"_s, localDateTime(data.createdOn)},
                                                     {u"Updated At"_s, localDateTime(data.updatedAt)},
                                                     {u"Last Login"_s, user.customLastLogin},
                                                     {u"Assigned Leads"_s, QString::number(data.leadsCount)},
                                                     {u"User Type"_s, user.userType}},
                              {}, {}, {.icon = u"insights"_s, .headerStrip = true}));
    // Works on a copy of the caller's look: a missing icon becomes the person and the header strip
    // is always on, while the columns and the full rows stay as the caller set them.
    SectionLook personalLook = data.personalLook;
    if (personalLook.icon.isEmpty())
        personalLook.icon = u"person"_s;
    personalLook.headerStrip = true;
    column->addWidget(section(u"Personal Details"_s,
                              {{u"Name"_s, overviewName(user.name, user.firstName, user.lastName)},
                               {u"Email"_s, user.email},
                               {u"Contact"_s, user.contact},
                               {u"NDA Signed"_s, user.ndaSigned ? u"Yes"_s : u"No"_s},
                               {u"Partnership Agreement"_s, user.partnershipAgreement ? u"Yes"_s : u"No"_s},
                               {u"Country"_s, place.country}},
                              data.onEdit, {{u"Email"_s, LinkType::email}, {u"Contact"_s, LinkType::phone}},
                              personalLook));
    // "NDA Confirmed" is named twice, as a field and as a full row, and both texts must stay the
    // same for it to get the row to itself.
    column->addWidget(section(u"Business Details"_s, {{u"Business Name"_s, place.businessName},
                                                      {u"Address"_s, place.address},
                                                      {u"City"_s, place.city},
                                                      {u"State"_s, place.state},
                                                      {u"Country"_s, place.country},
                                                      {u"Zip Code"_s, place.zipCode},
                                                      {u"NDA Confirmed"_s, data.ndaConfirmed ? u"Yes"_s : u"No"_s}},
                              {}, {}, {.fullRow = {u"NDA Confirmed"_s}, .icon = u"briefcase"_s, .headerStrip = true}));
    // Takes the spare height, so the cards keep their own height at the top of a tall page.
    column->addStretch();
    QScrollArea *scroll = memberProfileScroll(body);
    holdParts(scroll);
    return scroll;
}

// Only the middle column grows with the window; the side ones keep their own width. The order
// left, middle, right is also the order in which a refresh pairs them.
QWidget *threeColumns(QWidget *left, QWidget *middle, QWidget *right)
{
    auto *columns = new QWidget;
    auto *line = new QHBoxLayout(columns);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(16);
    line->addWidget(left);
    line->addWidget(middle, 1);
    line->addWidget(right);
    holdParts(columns);
    return columns;
}

// A frame round the middle column, so replaceMiddle can change what is inside while the three
// columns and both sides stay untouched. A refresh goes through the slot into the middle when that
// is itself marked as a container, and otherwise compares its stamp.
QWidget *middleSlot(QWidget *middle)
{
    auto *slot = new QWidget;
    slot->setObjectName(u"profileMiddleSlot"_s);
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(middle);
    holdParts(slot);
    return slot;
}

void replaceMiddle(QWidget *slot, QWidget *middle)
{
    QLayout *column = slot->layout();
    // takeAt gives up the layout item to the caller, which is why each one is deleted here; that
    // does not delete the widget it stood for.
    while (QLayoutItem *item = column->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            old->hide();
            // Deferred, because the switch may come from a widget inside the old middle whose code
            // is still running. Hidden before that, so the old and the new content are not seen on
            // top of each other.
            old->deleteLater();
        }
        delete item;
    }
    column->addWidget(middle);
    middle->show();
}

// Rows of a blue dot, a caption and a wrapping value. Unlike field(), a blank value is not
// replaced by a dash, so a caller who wants one must pass it.
QWidget *recordInfoCard(const QList<std::pair<QString, QString>> &rows)
{
    auto *box = card(u"recordInfo"_s);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(12);
    column->addWidget(iconHeading(u"Record Info"_s, u"fingerprint"_s));
    for (const auto &[captionText, value] : rows) {
        auto *line = new QWidget;
        line->setObjectName(u"field_"_s + captionText);
        auto *row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(10);
        auto *dot = new QLabel;
        dot->setFixedSize(8, 8);
        // A radius of 4 on the 8 by 8 label makes the square a round dot.
        dot->setStyleSheet(u"background:#2196F3;border-radius:4px;"_s);
        row->addWidget(dot, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(caption(captionText));
        auto *shown = platform::plainLabel(value);
        shown->setObjectName(u"fieldValue"_s);
        shown->setWordWrap(true);
        shown->setStyleSheet(u"color:#111827;"_s);
        texts->addWidget(shown);
        row->addLayout(texts, 1);
        column->addWidget(line);
    }
    setShows(box, flattened(rows));
    return box;
}

// Shows one line per status with its count. The look changes only how a line is drawn; which
// statuses appear and in what order is the same for both.
QWidget *statusBreakdownCard(const std::optional<QJsonObject> &counts, StatusLook look, const QStringList &order)
{
    auto *box = card(u"statusBreakdown"_s);
    // Stamped before the early return below, so the card without counts can be compared too.
    // QJsonObject keeps its keys sorted, so the same counts give the same text whatever order they
    // were inserted in.
    setShows(box, {look == StatusLook::KeyChip ? u"chip"_s : u"pill"_s,
                   counts ? QString::fromUtf8(QJsonDocument(*counts).toJson(QJsonDocument::Compact)) : QString()});
    auto *rows = new QVBoxLayout(box);
    rows->setContentsMargins(14, 12, 14, 14);
    rows->setSpacing(10);
    rows->addWidget(iconHeading(u"Status Breakdown"_s,
                                look == StatusLook::KeyChip ? u"chart_pie"_s : u"chart_donut"_s));
    // Counts that are missing and counts that are empty read the same to the user.
    if (!counts || counts->isEmpty()) {
        auto *none = platform::plainLabel(u"No breakdown available"_s);
        none->setObjectName(u"noBreakdown"_s);
        none->setStyleSheet(u"color:#6B7280;"_s);
        rows->addWidget(none);
        return box;
    }
    // First the keys of `order` that have a count, each once, then the rest in the object's sorted
    // order, so an unlisted status is still shown. With the order "new", "won" and counts for
    // "lost", "new" and "won" the lines are new, won, lost.
    QStringList keys;
    for (const QString &key : order)
        if (counts->contains(key) && !keys.contains(key))
            keys.append(key);
    for (const QString &key : counts->keys())
        if (!keys.contains(key))
            keys.append(key);
    for (const QString &entry : std::as_const(keys)) {
        auto *row = new QWidget;
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        const QJsonValue value = counts->value(entry);
        // A value that yields no text leaves the number blank, and the line with its status is
        // still drawn.
        const QString number = platform::json::toTextOrJson(value).value_or(QString());
        // The chip and the pill draw their own ground; the plain text beside
        // them is cut with "…" where it is too long.
        const QString words = statusWords(entry);
        // In the chip look the status has the coloured ground, at most 170 wide, and the number is
        // the part that is cut; in the other look the number has the ground, at most 140 wide, and
        // the status is cut.
        if (look == StatusLook::KeyChip) {
            auto *chip = new QFrame;
            chip->setObjectName(u"statusChip"_s);
            chip->setMaximumWidth(170);
            chip->setStyleSheet(u"#statusChip{background:#E3F2FD;border-radius:8px;}"_s);
            auto *chipRow = new QHBoxLayout(chip);
            chipRow->setContentsMargins(10, 3, 10, 3);
            chipRow->setSpacing(4);
            chipRow->addWidget(app_icon::view(u"flag"_s, 12, QColor(0xFF1565C0), chip));
            auto *key = platform::plainLabel(words);
            key->setObjectName(u"statusKey"_s);
            key->setStyleSheet(u"color:#1565C0;"_s);
            chipRow->addWidget(key);
            line->addWidget(chip);
            auto *shown = new ElidedLabel(number);
            shown->setTextFormat(Qt::PlainText);
            shown->setObjectName(u"statusValue"_s);
            shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            shown->setStyleSheet(u"font-weight:bold;font-size:13px;color:#111827;"_s);
            line->addWidget(shown, 1);
        } else {
            auto *key = new ElidedLabel(words);
            key->setTextFormat(Qt::PlainText);
            key->setObjectName(u"statusKey"_s);
            line->addWidget(key, 1);
            auto *shown = platform::plainLabel(number);
            shown->setObjectName(u"statusValue"_s);
            shown->setMaximumWidth(140);
            shown->setStyleSheet(u"background:#E3F2FD;color:#1565C0;border-radius:8px;padding:2px 8px;"_s);
            line->addWidget(shown);
        }
        rows->addWidget(row);
    }
    return box;
}

QWidget *sideColumn(const QList<QWidget *> &cards)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    for (QWidget *cardWidget : cards)
        column->addWidget(cardWidget);
    // Keeps the cards together at the top. It is an item without a widget, so a refresh passes
    // over it.
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidget(holder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized to the fixed width of 280, so whatever is wider than that is cut off
    // and cannot be scrolled to; texts in these cards have to wrap or shorten themselves.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedWidth(280);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;}"_s);
    scroll->viewport()->setAutoFillBackground(false);
    // Must come after setWidget, which turns the content's own background filling on; set earlier
    // it would be undone and the column would no longer let the page's ground through.
    holder->setAutoFillBackground(false);
    holdParts(scroll);
    return scroll;
}

// The list has to hold everything whose change must redraw the card, since a refresh compares
// nothing else, and it is compared in order. Calling it again replaces the earlier stamp.
void setShows(QWidget *card, const QStringList &data)
{
    card->setProperty(kShows, data);
}

// Only for a widget whose parts can be reached through partsOf, that is a layout of its own or a
// scroll area's content; without one a refresh finds nothing to compare and leaves it as it is.
void holdParts(QWidget *holder)
{
    holder->setProperty(kHolds, true);
}

// Takes over `fresh` and deletes it, with every part that was not moved across, so the caller must
// not use it afterwards. `shown` itself is never replaced, and pointers to it stay good; pointers
// to its cards may not.
void updateParts(QWidget *shown, QWidget *fresh)
{
    updatePartsIn(shown, fresh);
    delete fresh;
}

} // namespace member_profile

MemberProfileMessage::MemberProfileMessage(QWidget *parent)
    : QWidget(parent), m_label(platform::plainLabel(QString())), m_timer(new platform::Timer(this))
{
    setObjectName(u"memberProfileMessage"_s);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 8, 0, 0);
    m_label->setObjectName(u"memberProfileMessageText"_s);
    m_label->setStyleSheet(u"background:#323232;color:white;padding:10px 16px;border-radius:4px;"_s);
    row->addWidget(m_label);
    // Hidden explicitly, so showing the page does not bring up an empty message; only showFor
    // does.
    hide();
    m_timer->setSingleShot(true);
    connect(m_timer, &platform::Timer::timeout, this, [this] { hide(); });
}

QString MemberProfileMessage::text() const
{
    // Asks isHidden and not isVisible, so a message that was shown still counts while the page
    // round it is not on screen. After the time has run out the label keeps its old words, but the
    // result is empty.
    return isHidden() ? QString() : m_label->text();
}

// There is one label and one timer, so a new message takes the place of the one on show and sets
// its own time; nothing is queued.
void MemberProfileMessage::showFor(const QString &text, int milliseconds)
{
    m_label->setText(text);
    show();
    m_timer->setInterval(milliseconds);
    m_timer->start();
}

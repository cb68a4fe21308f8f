/*
 * Builds the desktop add-lead form with the results of its search beneath it on the same page. The
 * widgets write to observables of one LinkedinAddLeadController, and watchers restyle, show or
 * hide the parts when these change, wherever the change came from. A search turns the form into
 * arguments, replaces the registered LinkedinLeadsResultController with one made from them and
 * puts up a new results panel that reads it. The order there matters: the old panel goes before
 * its controller, and the new controller is registered before the new panel is made. While a file
 * is being imported, neither a search nor a second import can be started from here.
 */
#include "app/linkedin/ui/linkedin_add_lead_tab.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/icon_text.h"
#include "app/ui_kit/widgets/form_label.h"

#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_add_lead_results.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/lists/table/dt_page_chrome.h"
#include "app/lists/table/dt_text_binding.h"
#include "app/ui_kit/widgets/loading_spinner.h"
#include "app/ui_kit/widgets/soft_shadow.h"

#include "platform/locator/locator.h"

#include "platform/text/plain_labels.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The label is what the button shows and the value is what is stored, so the two may differ: the
// keyword box shows "Posts" and stores "Post".
struct AddLeadOption
{
    QString label;
    QString value;
    QString icon; // empty: none
};

const QString kAddLeadFieldStyle = u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                                   "padding:0 10px;font-size:13px;color:#1B1B1B;min-height:38px;}"
                                   "QLineEdit:focus{border-color:#2196F3;}"_s;

// Options side by side; the selected one blue on a light blue fill. Follows
// and writes one observable text.
class AddLeadSegmentedToggle : public QWidget
{
public:
    // The observable is held by reference and has to outlive the toggle. A click restyles nothing
    // itself: it sets the observable, and the watch calls restyle, so a choice made elsewhere
    // shows in the same way.
    AddLeadSegmentedToggle(QList<AddLeadOption> options, platform::Rx<QString> &value, int height, bool stretch,
                           QWidget *parent)
        : QWidget(parent), m_options(std::move(options)), m_value(value)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        for (const AddLeadOption &option : m_options) {
            auto *button = new QPushButton(platform::mnemonicSafe(option.label), this);
            button->setObjectName(u"option_"_s + option.value);
            button->setFixedHeight(height);
            button->setCursor(Qt::PointingHandCursor);
            if (stretch)
                button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            connect(button, &QPushButton::clicked, this, [this, v = option.value] { m_value.set(v); });
            // With `stretch` the buttons share the row's width evenly, as the network degree does;
            // without it each is as wide as its label, as in the keyword box.
            row->addWidget(button, stretch ? 1 : 0);
            m_buttons.append(button);
        }
        m_value.watch(this, [this] { restyle(); });
        restyle();
    }

private:
    void restyle()
    {
        // The constructor fills m_buttons in the order of m_options, so one index serves both. A
        // stored value that matches no option leaves the buttons all unselected.
        for (int i = 0; i < m_buttons.size(); ++i) {
            const bool on = m_options.at(i).value == m_value();
            if (!m_options.at(i).icon.isEmpty())
                app_icon::setIcon(m_buttons.at(i), m_options.at(i).icon, 16,
                                  on ? QColor(0x1D, 0x4E, 0xD8) : QColor(0x67, 0x74, 0x89));
            // The unselected style has a transparent border of the same 1px, so a label does not
            // shift when its button is selected.
            m_buttons.at(i)->setStyleSheet(
                on ? u"QPushButton{background:#EFF6FF;color:#1D4ED8;border:1px solid #93C5FD;border-radius:8px;"
                     "font-weight:600;padding:0 12px;}"_s
                   : u"QPushButton{background:transparent;color:#677489;border:1px solid transparent;"
                     "border-radius:8px;padding:0 12px;}"_s);
        }
    }
    QList<AddLeadOption> m_options;
    platform::Rx<QString> &m_value;
    QList<QPushButton *> m_buttons;
};

// A pill of the automation row: blue text and a thicker blue border while
// selected, grey otherwise.
QPushButton *addLeadPill(const QString &label, const QString &icon, QWidget *parent)
{
    auto *pill = new QPushButton(platform::mnemonicSafe(label), parent);
    pill->setObjectName(u"pill_"_s + label);
    // The icon's name travels with the button as a property, so addLeadStylePill can draw it again
    // in another colour without being told which pill it has.
    pill->setProperty("pillIcon", icon);
    pill->setFixedHeight(38);
    pill->setCursor(Qt::PointingHandCursor);
    pill->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return pill;
}

void addLeadStylePill(QPushButton *pill, bool selected)
{
    // Icon and sheet are both set in full for either state, so the function can be called at any
    // time and does not depend on the former look.
    app_icon::setIcon(pill, pill->property("pillIcon").toString(), 16,
                      selected ? QColor(0x21, 0x96, 0xF3) : QColor(0x67, 0x74, 0x89));
    // The selected border is 1px thicker, but the pill's height is fixed at 38, so the row keeps
    // its height.
    pill->setStyleSheet(selected ? u"QPushButton{background:white;color:#2196F3;border:2px solid #2196F3;"
                                   "border-radius:8px;font-weight:600;}"_s
                                 : u"QPushButton{background:white;color:#677489;border:1px solid #E2E8F0;"
                                   "border-radius:8px;}"_s);
}

QLabel *addLeadCaption(const QString &text, bool required, QWidget *parent)
{
    // The shared caption marks a required field; its style is then replaced by the smaller one of
    // this form.
    QLabel *caption = requiredCaptionLabel(text, required, parent);
    caption->setStyleSheet(u"font-size:12px;font-weight:600;color:#334155;"_s);
    return caption;
}

QWidget *addLeadLabelled(const QString &caption, bool required, QWidget *input, QWidget *parent,
                         const QString &icon = {})
{
    // The box takes over `input` and is returned for the caller to place in a layout.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    if (icon.isEmpty()) {
        column->addWidget(addLeadCaption(caption, required, box));
    } else {
        // With an icon the caption needs a row of its own; the stretch at its end keeps icon and
        // text together at the left.
        auto *line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        line->addWidget(app_icon::view(icon, 14, QColor(0x64, 0x74, 0x8B), box));
        line->addWidget(addLeadCaption(caption, required, box));
        line->addStretch(1);
        column->addLayout(line);
    }
    // The input may come without a parent, like the degree toggle, or with another one, like the
    // tone button. From here on the box owns it.
    input->setParent(box);
    column->addWidget(input);
    return box;
}

QLineEdit *addLeadLineEdit(platform::Rx<QString> &text, const QString &hint, const QString &name, QWidget *parent,
                           std::function<void(const QString &)> onEdited = {})
{
    return linkedinBoundLineEdit(text, hint, name, kAddLeadFieldStyle, parent, std::move(onEdited));
}

// A white card with a short blue accent bar, the title in capitals and an
// optional chip after it, over its body.
QFrame *addLeadSectionCard(const QString &title, QWidget *chip, QWidget *body, QWidget *parent)
{
    auto *card = new QFrame(parent);
    card->setObjectName(u"addLeadSection"_s);
    card->setStyleSheet(u"QFrame#addLeadSection{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 14, 16, 16);
    column->setSpacing(12);
    auto *head = new QHBoxLayout;
    head->setSpacing(8);
    auto *accent = new QFrame(card);
    accent->setFixedSize(4, 16);
    accent->setStyleSheet(u"background:#2196F3;border-radius:2px;"_s);
    head->addWidget(accent);
    // The capitals are made here, so callers pass titles in their usual spelling.
    head->addWidget(linkedinPlainLabel(title.toUpper(), u"font-size:12px;font-weight:700;color:#334155;"
                                                        "letter-spacing:0.5px;"_s,
                                       card));
    // The chip may be null. Chip and body can both arrive without a parent, as they do for the
    // refine card, and belong to the card from here on.
    if (chip) {
        chip->setParent(card);
        head->addWidget(chip);
    }
    head->addStretch(1);
    column->addLayout(head);
    body->setParent(card);
    column->addWidget(body);
    return card;
}

// The import box: a rounded dashed outline around an upload mark (a spinner
// while importing), "Drop CSV or click" and the accepted file types. A click
// starts the import unless one is in flight.
class AddLeadDropBox : public QFrame
{
public:
    AddLeadDropBox(LinkedinAddLeadController &ctrl, QWidget *parent) : QFrame(parent), m_ctrl(&ctrl)
    {
        setObjectName(u"importDropBox"_s);
        setCursor(Qt::PointingHandCursor);
        setAcceptDrops(true);
        setMinimumHeight(120);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(12, 14, 12, 14);
        column->setSpacing(4);
        column->addStretch(1);
        // The icon and the spinner are both in the column from the start, and refresh shows one of
        // them at a time. A hidden widget takes no room in a layout, so the one on show stands in
        // the middle.
        m_icon = app_icon::view(u"cloud_upload"_s, 28, QColor(0x21, 0x96, 0xF3), this);
        column->addWidget(m_icon, 0, Qt::AlignHCenter);
        m_spinner = new LoadingSpinner(this);
        m_spinner->setDiameter(22);
        m_spinner->setColor(QColor(0x21, 0x96, 0xF3));
        column->addWidget(m_spinner, 0, Qt::AlignHCenter);
        m_text = linkedinPlainLabel(QString(), u"font-size:13px;font-weight:600;color:#334155;"_s, this);
        m_text->setObjectName(u"dropText"_s);
        m_text->setAlignment(Qt::AlignCenter);
        column->addWidget(m_text);
        auto *hint = linkedinPlainLabel(u".csv, .txt, .xls"_s, u"font-size:11px;color:#94A3B8;"_s, this);
        hint->setObjectName(u"dropHint"_s);
        hint->setAlignment(Qt::AlignCenter);
        column->addWidget(hint);
        column->addStretch(1);
        // The box follows the controller and not its own clicks, so an import that was started
        // elsewhere shows here too.
        m_ctrl->isImporting.watch(this, [this] { refresh(); });
        refresh();
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0xCB, 0xD5, 0xE1), 1);
        // Dash lengths count in pen widths: with the 1px pen this gives dashes of 4px and gaps of
        // 3px.
        pen.setDashPattern({4, 3});
        painter.setPen(pen);
        // A line is drawn centred on its path, so half a pixel of inset keeps it inside the
        // widget. In a box 200 wide it runs from 0.5 to 199.5; along the very edge half of its
        // width would be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    // One local CSV or XLSX file may be dropped instead of picked.
    static QString droppedPath(const QMimeData *mime)
    {
        // An empty result means the drop is refused: two files at once, a web link or a file type
        // the controller does not accept. Drag enter and drop both ask here, so they agree on what
        // may come in.
        if (!mime || mime->urls().size() != 1 || !mime->urls().first().isLocalFile())
            return {};
        const QString path = mime->urls().first().toLocalFile();
        return LinkedinAddLeadController::acceptsDroppedFile(path) ? path : QString();
    }
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        // Qt sends no drop for a drag that was not accepted on entering, so unsuitable files are
        // turned away while still in the air.
        if (m_ctrl && !m_ctrl->isImporting() && !droppedPath(event->mimeData()).isEmpty())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        const QString path = droppedPath(event->mimeData());
        // Tested again, because an import may have begun or the controller may have gone between
        // the entering and the drop.
        if (path.isEmpty() || !m_ctrl || m_ctrl->isImporting())
            return;
        event->acceptProposedAction();
        // The task is dropped; the progress comes back through isImporting, which refresh follows.
        [[maybe_unused]] auto importing = m_ctrl->importDroppedFile(path);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click counts when the left button is let go inside the box, so a press can still be
        // called off by moving out of it first.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && isEnabled()
            && m_ctrl && !m_ctrl->isImporting())
            [[maybe_unused]] auto importing = m_ctrl->pickAndParseLinkedInCSV();
    }

private:
    void refresh()
    {
        // Without a controller `busy` is false, so the box falls back to its resting look.
        const bool busy = m_ctrl && m_ctrl->isImporting();
        m_icon->setVisible(!busy);
        m_spinner->setVisible(busy);
        m_text->setText(busy ? u"Importing…"_s : u"Drop CSV or click"_s);
        // A disabled widget gets no mouse events, so clicks during an import do not even reach the
        // handler above.
        setEnabled(!busy);
    }
    QPointer<LinkedinAddLeadController> m_ctrl;
    QLabel *m_icon = nullptr;
    QLabel *m_text = nullptr;
    LoadingSpinner *m_spinner = nullptr;
};

} // namespace

// The page is built from top to bottom, and the watches that use members such as m_criteria and
// m_refineCard are set after these exist. The three calls at the end then bring the page to the
// state the controller already holds.
LinkedinAddLeadTab::LinkedinAddLeadTab(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"linkedinAddLeadTab"_s);
    auto &locator = platform::Locator::instance();
    // A controller registered before is used again with what it holds. The small-screen page asks
    // the locator for the same type, so both forms work on the same values.
    m_ctrl = &locator.findOrPut<LinkedinAddLeadController>([] { return std::make_unique<LinkedinAddLeadController>(); });
    LinkedinAddLeadController &c = *m_ctrl;
    // Every action below reads the form through `ctrl`, which is empty once
    // the form's controller is gone; the form then rests.
    const QPointer<LinkedinAddLeadController> ctrl(m_ctrl);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(u"addLeadScroll"_s);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *page = new QWidget(scroll);
    page->setObjectName(u"addLeadPage"_s);
    page->setStyleSheet(u"QWidget#addLeadPage{background:#F8FAFC;}"_s);
    scroll->setWidget(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(20, 16, 20, 20);
    column->setSpacing(16);

    // The mode bar: two pills on the left, the agent on the right.
    auto *modeBar = new QHBoxLayout;
    auto *modes = new QFrame(page);
    modes->setObjectName(u"modePills"_s);
    modes->setStyleSheet(u"QFrame#modePills{background:#F1F5F9;border-radius:10px;}"_s);
    auto *modesRow = new QHBoxLayout(modes);
    // The pills' shadows take the room round them that the box's margins
    // would give.
    const SoftShadow raised{QColor(0x0F, 0x17, 0x2A), 0x24, QPointF(0, 1), 3};
    const QMargins room = raised.room();
    // The aim is 4px of free space round the pills. A shadow that needs 3px on a side leaves a
    // margin of 1 there, and one that needs 5px leaves 0, as the difference must not go below
    // zero.
    modesRow->setContentsMargins(std::max(0, 4 - room.left()), std::max(0, 4 - room.top()),
                                 std::max(0, 4 - room.right()), std::max(0, 4 - room.bottom()));
    modesRow->setSpacing(0);
    QList<QPushButton *> modePills;
    QList<SoftShadowFrame *> modeShadows;
    // The number is what a click stores in modeIndex, and it must equal the pill's place in the
    // list: styleModes compares its loop index with modeIndex. The two lists are filled together,
    // so an index means the same pill in both.
    for (const auto &[index, label] : {std::pair{0, u"Build Search"_s}, std::pair{1, u"Build via URL"_s}}) {
        auto *pill = new QPushButton(platform::mnemonicSafe(label), modes);
        pill->setObjectName(u"mode_"_s + QString::number(index));
        pill->setFixedHeight(34);
        pill->setCursor(Qt::PointingHandCursor);
        connect(pill, &QPushButton::clicked, this, [ctrl, index] {
            if (ctrl)
                ctrl->modeIndex.set(index);
        });
        SoftShadowFrame *holder = withSoftShadow(pill, raised, 8);
        holder->setParent(modes);
        modesRow->addWidget(holder);
        modePills.append(pill);
        modeShadows.append(holder);
    }
    // The current mode's pill is white and raised; the other lies flat.
    const auto styleModes = [modePills, modeShadows, ctrl, raised] {
        if (!ctrl)
            return;
        for (int i = 0; i < modePills.size(); ++i) {
            const bool current = i == ctrl->modeIndex();
            SoftShadow shadow = raised;
            // The flat pill gets the same shadow with an alpha of 0 instead of none, so the two
            // states differ in nothing but opacity.
            shadow.alpha = current ? raised.alpha : 0;
            modeShadows.at(i)->setShadow(shadow);
            modePills.at(i)->setStyleSheet(
                current ? u"QPushButton{background:white;color:#1B1B1B;border:1px solid #E2E8F0;"
                          "border-radius:8px;font-weight:600;padding:0 16px;}"_s
                        : u"QPushButton{background:transparent;color:#677489;border:none;padding:0 16px;}"_s);
        }
    };
    c.modeIndex.watch(this, styleModes);
    // Styles the pills for the present mode; the watch above handles later changes.
    styleModes();
    modeBar->addWidget(modes);
    modeBar->addStretch(1);
    // Keeps the place at the right end of the bar. rebuildAgentSelector puts the selector in when
    // the rest of the page is built.
    m_selectorSlot = new QVBoxLayout;
    modeBar->addLayout(m_selectorSlot);
    column->addLayout(modeBar);

    // The criteria row: the search card and the import card.
    auto *criteriaRow = new QHBoxLayout;
    criteriaRow->setSpacing(16);
    m_criteria = new QStackedWidget;
    auto *keywordBody = new QWidget;
    {
        auto *body = new QVBoxLayout(keywordBody);
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(6);
        body->addWidget(addLeadCaption(u"Keywords"_s, true, keywordBody));
        auto *field = new QFrame(keywordBody);
        field->setObjectName(u"keywordBox"_s);
        field->setStyleSheet(u"QFrame#keywordBox{background:white;border:1px solid #E2E8F0;border-radius:8px;}"_s);
        auto *row = new QHBoxLayout(field);
        row->setContentsMargins(0, 2, 4, 2);
        auto *edit = addLeadLineEdit(c.keywordController, u"Enter keywords..."_s, u"keywordField"_s, field);
        // Replaces the shared field style. The box around it already draws a border for the field
        // and the toggle together, and a second one inside would make them look like two fields.
        edit->setStyleSheet(u"QLineEdit{border:none;background:transparent;padding:0 10px;font-size:13px;"
                            "min-height:38px;}"_s);
        row->addWidget(edit, 1);
        row->addWidget(new AddLeadSegmentedToggle({{u"People"_s, u"People"_s, u"avatar"_s}, {u"Posts"_s, u"Post"_s, u"article"_s}}, c.searchType,
                                                  36, false, field));
        body->addWidget(field);
        // Keeps the field at the top when the import card beside it makes the row taller.
        body->addStretch(1);
    }
    auto *urlBody = new QWidget;
    {
        auto *body = new QVBoxLayout(urlBody);
        body->setContentsMargins(0, 0, 0, 0);
        body->setSpacing(6);
        body->addWidget(addLeadCaption(u"LinkedIn search URL"_s, false, urlBody));
        auto *row = new QHBoxLayout;
        auto *edit = addLeadLineEdit(c.urlController, u"Paste a LinkedIn people search URL"_s, u"urlField"_s, urlBody,
                                     [ctrl](const QString &text) {
                                         if (ctrl)
                                             ctrl->hasUrlText.set(!text.isEmpty());
                                     });
        app_icon::setIcon(edit->addAction(QIcon(), QLineEdit::LeadingPosition), u"link"_s, 16, QColor(0x94, 0xA3, 0xB8));
        row->addWidget(edit, 1);
        if (ctrl)
            linkedinUrlClearMark(edit, *ctrl, 16);
        body->addLayout(row);
        body->addStretch(1);
    }
    // The order of these two calls is the meaning of the stack's index: 0 is the keyword page and
    // 1 the URL page, as refreshMode expects. The hidden page stays alive, so its text is still
    // there after switching back.
    m_criteria->addWidget(keywordBody);
    m_criteria->addWidget(urlBody);
    auto *criteriaCard = addLeadSectionCard(u"Search Criteria"_s, nullptr, m_criteria, page);
    criteriaRow->addWidget(criteriaCard, 1);

    auto *importCard = new QFrame(page);
    importCard->setObjectName(u"importCsvCard"_s);
    // The import card keeps this width, and the search card, added with a stretch of 1, takes the
    // rest of the row.
    importCard->setFixedWidth(260);
    importCard->setStyleSheet(u"QFrame#importCsvCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    {
        auto *body = new QVBoxLayout(importCard);
        body->setContentsMargins(16, 14, 16, 14);
        body->setSpacing(10);
        body->addWidget(icon_text::row(u"folder"_s, 18, QColor(0x21, 0x96, 0xF3),
                                       linkedinPlainLabel(u"Import CSV"_s,
                                                          u"font-size:14px;font-weight:700;color:#1B1B1B;"_s, nullptr),
                                       8, importCard));
        body->addWidget(new AddLeadDropBox(c, importCard), 1);
        auto *note = linkedinPlainLabel(u"90 sec safety delay between each person"_s,
                                        u"font-size:11px;color:#677489;"_s, importCard);
        note->setWordWrap(true);
        body->addWidget(note);
    }
    criteriaRow->addWidget(importCard);
    column->addLayout(criteriaRow);

    // The refine card, for people searches only.
    auto *refineBody = new QWidget;
    {
        auto *row = new QHBoxLayout(refineBody);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        // The refine fields and the degree toggle after them have the same stretch, so they share
        // the row evenly.
        for (const LinkedinRefineField &f : linkedinRefineFields(c)) {
            auto *edit = addLeadLineEdit(*f.text, f.hint, f.name, refineBody);
            row->addWidget(addLeadLabelled(f.label, false, edit, refineBody, f.icon), 1);
        }
        auto *degree = new AddLeadSegmentedToggle(
            {{u"1st"_s, u"1st"_s}, {u"2nd"_s, u"2nd"_s}, {u"3rd"_s, u"3rd"_s}}, c.networkDegree, 38, true, nullptr);
        row->addWidget(addLeadLabelled(u"Network Degree"_s, false, degree, refineBody), 1);
    }
    QWidget *optional = keepPillRound(linkedinPlainLabel(u"Optional"_s, u"background:#EDE9FE;color:#7C3AED;border-radius:9px;"
                                                                       "padding:1px 8px;font-size:11px;font-weight:600;"_s,
                                                         nullptr),
                                      9);
    m_refineCard = addLeadSectionCard(u"Refine Your Search"_s, optional, refineBody, page);
    // The card's sheet names its object, so after this renaming the old sheet no longer matches.
    // The next line sets it again for the new name; without it the border and the white fill would
    // be lost.
    m_refineCard->setObjectName(u"refineCard"_s);
    m_refineCard->setStyleSheet(u"QFrame#refineCard{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    column->addWidget(m_refineCard);

    // The automation row.
    auto *automation = new QFrame(page);
    automation->setObjectName(u"automationRow"_s);
    automation->setStyleSheet(u"QFrame#automationRow{background:#EFF6FF;border:1px solid #DBEAFE;border-radius:12px;}"_s);
    {
        auto *row = new QHBoxLayout(automation);
        row->setContentsMargins(16, 14, 16, 14);
        row->setSpacing(16);

        auto *maxBox = new QWidget;
        auto *maxRow = new QHBoxLayout(maxBox);
        maxRow->setContentsMargins(0, 0, 0, 0);
        m_maxResults = new QLineEdit(QString::number(c.maxResults()), maxBox);
        m_maxResults->setObjectName(u"maxResultsField"_s);
        m_maxResults->setStyleSheet(kAddLeadFieldStyle);
        // Runs on each change of the text and takes over whole numbers above zero: "25" sets 25,
        // while "", "0", "-5" and "2a" leave the last good count in the controller, whatever the
        // field shows.
        connect(m_maxResults, &QLineEdit::textChanged, this, [ctrl](const QString &text) {
            bool ok = false;
            const int n = text.trimmed().toInt(&ok);
            if (ctrl && ok && n > 0)
                ctrl->maxResults.set(n);
        });
        // The other direction, for a count changed elsewhere. The comparison keeps the two from
        // chasing each other: typing 30 sets the count to 30, and the field, which reads "30"
        // already, is left alone with its caret where it was.
        c.maxResults.watch(m_maxResults, [this](int n) {
            if (m_maxResults->text() != QString::number(n))
                m_maxResults->setText(QString::number(n));
        });
        maxRow->addWidget(m_maxResults, 1);
        maxRow->addWidget(linkedinPlainLabel(u"leads"_s, u"color:#677489;font-size:13px;"_s, maxBox));
        row->addWidget(addLeadLabelled(u"Max Results"_s, true, maxBox, automation), 1);

        auto *tone = new QPushButton(automation);
        tone->setObjectName(u"commentTone"_s);
        tone->setFixedHeight(38);
        tone->setCursor(Qt::PointingHandCursor);
        tone->setStyleSheet(u"QPushButton{background:white;border:1px solid #E2E8F0;border-radius:8px;"
                            "text-align:left;padding:0 12px;color:#1B1B1B;}"_s);
        const auto showTone = [tone, ctrl] {
            if (ctrl)
                tone->setText(platform::mnemonicSafe(ctrl->commentTone()));
        };
        // Swaps the places of text and icon, so the arrow stands to the right of the tone's name.
        tone->setLayoutDirection(Qt::RightToLeft);
        app_icon::setIcon(tone, u"arrow_down"_s, 14, QColor(0x67, 0x74, 0x89));
        c.commentTone.watch(tone, showTone);
        showTone();
        connect(tone, &QPushButton::clicked, this, [tone, ctrl] {
            // A new menu is made for each click and deletes itself when it closes. popup returns
            // at once, so a choice arrives later through the actions, which carry their own copy
            // of the tone's name.
            auto *menu = new QMenu(tone);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (const QString &name : LinkedinAddLeadController::commentTones())
                menu->addAction(platform::mnemonicSafe(name), tone, [ctrl, name] {
                    if (ctrl)
                        ctrl->commentTone.set(name);
                });
            // At least as wide as the button and opened at its lower left corner, the menu looks
            // like the list of a drop-down box.
            menu->setMinimumWidth(tone->width());
            menu->popup(tone->mapToGlobal(QPoint(0, tone->height())));
        });
        row->addWidget(addLeadLabelled(u"Comment Tone"_s, true, tone, automation), 1);

        using Pill = std::pair<QString, QString>; // label, icon
        // Builds a captioned choice between two pills without knowing what is behind it: `isA`
        // reads the state, `choose` writes it and `follow` ties the restyling to the observable.
        // So the same code serves the bool of the autopilot and the text of "After Search". The
        // pills keep no state: a click on the first calls choose(true), the observable changes and
        // its watch restyles both.
        const auto pillPair = [this, automation](const QString &caption, const Pill &a, const Pill &b,
                                                 std::function<bool()> isA, std::function<void(bool)> choose,
                                                 const std::function<void(QWidget *, std::function<void()>)> &follow) {
            auto *box = new QWidget;
            auto *pills = new QHBoxLayout(box);
            pills->setContentsMargins(0, 0, 0, 0);
            pills->setSpacing(8);
            auto *first = addLeadPill(a.first, a.second, box);
            auto *second = addLeadPill(b.first, b.second, box);
            connect(first, &QPushButton::clicked, this, [choose] { choose(true); });
            connect(second, &QPushButton::clicked, this, [choose] { choose(false); });
            const auto restyle = [first, second, isA] {
                // The second pill takes the opposite of the first, so one of the two looks
                // selected whatever the state is.
                addLeadStylePill(first, isA());
                addLeadStylePill(second, !isA());
            };
            follow(box, restyle);
            restyle();
            pills->addWidget(first);
            pills->addWidget(second);
            return addLeadLabelled(caption, false, box, automation);
        };
        // The autopilot pair maps straight to a bool. Without a controller it reads as false,
        // which is "Off".
        row->addWidget(pillPair(
                           u"Lead Autopilot"_s, Pill{u"On"_s, u"thunder"_s}, Pill{u"Off"_s, u"close"_s}, [ctrl] { return ctrl && ctrl->autoPipeline(); },
                           [ctrl](bool on) {
                               if (ctrl)
                                   ctrl->autoPipeline.set(on);
                           },
                           [&c](QWidget *owner, std::function<void()> fn) { c.autoPipeline.watch(owner, fn); }),
                       1);
        // This pair turns a text into a yes or no. "Auto" selects the first pill and any other
        // text the second, while clicks write "Auto" or "Review", the strings that the
        // small-screen form uses as well.
        row->addWidget(pillPair(
                           u"After Search"_s, Pill{u"Auto"_s, u"thunder"_s}, Pill{u"Review"_s, u"circle_check"_s}, [ctrl] { return ctrl && ctrl->afterSearch() == u"Auto"; },
                           [ctrl](bool automatic) {
                               if (ctrl)
                                   ctrl->afterSearch.set(automatic ? u"Auto"_s : u"Review"_s);
                           },
                           [&c](QWidget *owner, std::function<void()> fn) { c.afterSearch.watch(owner, fn); }),
                       1);
    }
    column->addWidget(automation);

    auto *search = new DtPrimaryButton(DtGlyph::Search, u"Search Leads"_s, [this] { runSearch(); }, 44, page);
    search->setObjectName(u"searchLeads"_s);
    search->setMinimumWidth(220);
    m_searchButton = search;
    // Follows imports started anywhere. The line after it covers an import that is already running
    // when the tab is built.
    c.isImporting.watch(search, [search](bool busy) { search->setEnabled(!busy); });
    search->setEnabled(!c.isImporting());
    column->addWidget(search, 0, Qt::AlignHCenter);

    // An empty place below the button that holds a results panel once there is a results
    // controller.
    m_resultsSlot = new QVBoxLayout;
    column->addLayout(m_resultsSlot);
    column->addStretch(1);

    c.modeIndex.watch(this, [this] { refreshMode(); });
    c.searchType.watch(this, [this] { refreshMode(); });
    c.agents.watch(this, [this] { rebuildAgentSelector(); });
    c.selectedAgent.watch(this, [this] { rebuildAgentSelector(); });
    // Without its controller the form has nothing to show or send.
    connect(m_ctrl, &QObject::destroyed, page, [page] { page->setEnabled(false); });
    refreshMode();
    rebuildAgentSelector();
    // Not just for a first look: if a results controller is still registered from an earlier
    // search, a newly built tab shows its results again.
    rebuildResults();
}

LinkedinAddLeadTab::~LinkedinAddLeadTab() = default;

void LinkedinAddLeadTab::refreshMode()
{
    if (!m_ctrl)
        return;
    // Mode 1 picks the URL page and any other number the keyword page, so the stack never gets an
    // index it does not have.
    m_criteria->setCurrentIndex(m_ctrl->modeIndex() == 1 ? 1 : 0);
    // Both conditions must hold: mode 0 with "People" shows the card, while mode 0 with "Post", or
    // mode 1 with either type, hides it.
    m_refineCard->setVisible(m_ctrl->modeIndex() == 0 && m_ctrl->searchType() == u"People");
}

void LinkedinAddLeadTab::rebuildAgentSelector()
{
    if (!m_ctrl)
        return;
    // The box is made once and shows the list and the choice in place.
    if (m_selector) {
        // A change of the list and a change of the choice both end here, and both values are
        // handed over together, so the box does not pair a new list with an old choice.
        m_selector->setAgents(m_ctrl->agents.values(), m_ctrl->selectedAgent());
        return;
    }
    const QPointer<LinkedinAddLeadController> c(m_ctrl);
    // A pick is passed to onAgentChanged and not written to selectedAgent here, which leaves it to
    // the controller what else has to follow.
    m_selector = new LinkedinAgentSelectorDesktop(
        c->agents.values(), c->selectedAgent(),
        [c](LinkedinAgent agent) {
            if (c)
                c->onAgentChanged(agent);
        },
        LinkedinAgentSelectorDesktop::Options{240, 46, true, true}, this);
    m_selector->setObjectName(u"agentSelector"_s);
    m_selectorSlot->addWidget(m_selector);
}

void LinkedinAddLeadTab::rebuildResults()
{
    // The former panel leaves the page before the new one is made, so the slot does not show two
    // of them.
    linkedinRetireWidget(m_results);
    // Null when no results controller is registered, as before a first search; the slot then stays
    // empty.
    m_results = LinkedinInlineSearchResults::create(m_searchCount, this);
    if (m_results)
        m_resultsSlot->addWidget(m_results);
}

void LinkedinAddLeadTab::runSearch()
{
    // The button is disabled during an import, but the function tests the flag itself and so does
    // not depend on how it was called.
    if (!m_ctrl || m_ctrl->isImporting())
        return;
    // The form is read before anything is taken down. The arguments are a map of their own, so
    // what is typed from here on does not change them.
    const QVariantMap args = m_ctrl->buildSearchArgs();
    auto &locator = platform::Locator::instance();
    // The old panel goes first: it reads the controller that is removed now.
    linkedinRetireWidget(m_results);
    // Forgotten at once, so that rebuildResults does not retire the same panel a second time.
    m_results = nullptr;
    // The earlier run leaves the locator before the new one is put in, since both are registered
    // under the same type.
    locator.remove<LinkedinLeadsResultController>();
    locator.put(std::make_unique<LinkedinLeadsResultController>(args));
    // Raised before the panel is made, because rebuildResults passes the number on to it.
    ++m_searchCount;
    rebuildResults();
}

/*
 * Builds the two small-screen pages for finding LinkedIn leads and binds them to two routes. The
 * form's fields, tabs and counters write to observables of one LinkedinAddLeadController, and
 * watchers bring changes of these back to the widgets. The result page watches a
 * LinkedinLeadsResultController and redraws when its loading flag, leads, adding ids or added ids
 * change; a tap on a tile goes back to that controller by lead id. The result page looks its
 * controller up without making one, so the route's binding has to register it before the page is
 * built.
 */
#include "app/linkedin/ui/linkedin_add_lead_screen.h"
#include "app/ui_kit/widgets/app_icon.h"

#include "app/core/app_pages.h"
#include "app/linkedin/add_leads.h"
#include "app/linkedin/linkedin_search.h"
#include "app/linkedin/ui/linkedin_add_lead_results.h"
#include "app/linkedin/ui/linkedin_parts.h"
#include "app/linkedin/ui/mobile/linkedin_mobile_parts.h"
#include "app/lists/controls/custom_app_bar.h"
#include "app/lists/controls/tab_switcher.h"
#include "app/lists/filters/filter_rows.h"
#include "app/ui_kit/widgets/small_views.h"
#include "app/lists/panels/circular_avatars.h"
#include "app/lists/panels/empty_state_widget.h"
#include "app/lists/panels/page_states.h"
#include "app/lists/table/dt_load_error.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/lists/table/dt_text_binding.h"
#include "app/ui_kit/skeletons/list_placeholders.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/elided_label.h"

#include "platform/locator/locator.h"
#include "platform/text/plain_labels.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Shared by the URL, keyword and refine fields through addLeadScreenEdit, so they look alike. In a
// Qt style sheet min-height counts the content alone, so the border comes on top of the 44px.
const QString kAddLeadScreenField = u"QLineEdit{background:white;border:1px solid #E2E8F0;border-radius:10px;"
                                    "padding:0 12px;font-size:14px;min-height:44px;}"
                                    "QLineEdit:focus{border-color:#2196F3;}"_s;

// The small grey caption over a group of the form, as over its accounts.
QWidget *addLeadScreenCaption(const QString &text, QWidget *parent)
{
    return new SectionLabel(text, parent);
}

// A white bordered card; `name` is its object name, which its style keys on.
QFrame *addLeadScreenCard(QWidget *parent, QVBoxLayout **column, const QString &name = u"addLeadScreenCard"_s)
{
    // The frame is returned for the caller to place, while `column` receives its inner layout for
    // the caller to fill. The card owns that layout.
    auto *card = new QFrame(parent);
    card->setObjectName(name);
    // A plain QFrame rule would also reach the labels and dividers inside, since QLabel derives
    // from QFrame; the id selector keeps border and fill on the card itself.
    card->setStyleSheet(u"QFrame#%1{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s.arg(name));
    *column = new QVBoxLayout(card);
    (*column)->setContentsMargins(14, 12, 14, 12);
    (*column)->setSpacing(10);
    return card;
}

QLineEdit *addLeadScreenEdit(platform::Rx<QString> &text, const QString &hint, const QString &name, QWidget *parent,
                             std::function<void(const QString &)> onEdited = {})
{
    return linkedinBoundLineEdit(text, hint, name, kAddLeadScreenField, parent, std::move(onEdited));
}

// A grey icon in front of a field's text.
void addLeadScreenLeadingIcon(QLineEdit *edit, const QString &icon)
{
    // The edit owns the action, which starts with an empty icon and gets its tinted picture on the
    // next line. Nothing is connected to it, so it serves as a picture.
    auto *action = edit->addAction(QIcon(), QLineEdit::LeadingPosition);
    app_icon::setIcon(action, icon, 18, QColor(0x67, 0x74, 0x89));
}

// A settings row of the automation card: its icon and label at the left.
QHBoxLayout *addLeadScreenSettingRow(const QString &icon, const QString &label, QWidget *parent)
{
    // The row is returned without a parent: the caller has to set it on a widget or add it to
    // another layout. The label takes the stretch, so what the caller appends stands at the right
    // end.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(app_icon::view(icon, 18, QColor(0x21, 0x96, 0xF3), parent));
    row->addWidget(linkedinPlainLabel(label, u"font-size:14px;color:#1B1B1B;"_s, parent), 1);
    return row;
}

QPushButton *addLeadScreenFlatButton(const QString &text, const QString &name, QWidget *parent)
{
    // A push button reads an ampersand in its text as a shortcut mark, hence the pass through
    // mnemonicSafe.
    auto *button = new QPushButton(platform::mnemonicSafe(text), parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(u"QPushButton{border:none;background:transparent;text-align:left;color:#1B1B1B;"
                          "font-size:14px;}"_s);
    return button;
}

} // namespace

// The page is built from top to bottom, except for the criteria: their slot is put in place
// between the accounts and the result control and filled by buildCriteria at the end. Their
// position on screen therefore depends on where the slot is added, not on when it is filled.
LinkedinAddLeadScreen::LinkedinAddLeadScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"LinkedinAddLeadScreen"_s);
    auto &locator = platform::Locator::instance();
    // Uses the form controller that is registered already, or registers a new one, so the page can
    // also be built without its route's binding.
    m_ctrl = &locator.findOrPut<LinkedinAddLeadController>([] { return std::make_unique<LinkedinAddLeadController>(); });
    LinkedinAddLeadController &c = *m_ctrl;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    CustomAppBar::SecondaryOptions bar;
    bar.showBackButton = true;
    outer->addWidget(CustomAppBar::secondary(u"Add Leads"_s, bar, this));
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll, 1);
    auto *page = new QWidget(scroll);
    page->setObjectName(u"addLeadScreenPage"_s);
    page->setStyleSheet(u"QWidget#addLeadScreenPage{background:#F8FAFC;}"_s);
    scroll->setWidget(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(16, 14, 16, 20);
    column->setSpacing(14);

    TabSwitcher::Params modes;
    modes.labels = {u"Search"_s, u"URL"_s};
    modes.index = &c.modeIndex;
    modes.stretch = true;
    column->addWidget(new TabSwitcher(modes, page));

    // The account callback holds a guarded pointer, which reads as null once the controller is
    // gone; a choice made after that is dropped.
    const QPointer<LinkedinAddLeadController> ctrl(m_ctrl);
    m_agent = new LinkedinAccountsSection(
        m_ctrl, c.agents, c.selectedAgent,
        [ctrl](LinkedinAgent agent) {
            if (ctrl)
                ctrl->onAgentChanged(agent);
        },
        u"LinkedIn Accounts"_s, page);
    column->addWidget(m_agent);

    m_criteriaSlot = new QVBoxLayout;
    column->addLayout(m_criteriaSlot);

    // Result control.
    column->addWidget(addLeadScreenCaption(u"Result Control"_s, page));
    {
        QVBoxLayout *card = nullptr;
        column->addWidget(addLeadScreenCard(page, &card));
        auto *row = new QHBoxLayout;
        row->addWidget(linkedinPlainLabel(u"Max Results"_s, u"font-size:14px;color:#1B1B1B;"_s, page), 1);
        auto *minus = new QPushButton(page);
        minus->setObjectName(u"decrement"_s);
        app_icon::setIcon(minus, u"minus"_s, 18, QColor(0x21, 0x96, 0xF3));
        auto *plus = new QPushButton(page);
        plus->setObjectName(u"increment"_s);
        app_icon::setIcon(plus, u"plus"_s, 18, QColor(0x21, 0x96, 0xF3));
        for (QPushButton *b : {minus, plus}) {
            // The radius in the style below is half of this 34px side, 17px, which makes the
            // buttons circles.
            b->setFixedSize(34, 34);
            b->setCursor(Qt::PointingHandCursor);
            b->setStyleSheet(u"QPushButton{background:#EFF6FF;color:#2196F3;border:none;border-radius:17px;"
                             "font-size:18px;font-weight:700;}"_s);
        }
        // The clicks change the controller and leave the label alone; the number on screen follows
        // through the watch on maxResults.
        connect(minus, &QPushButton::clicked, this, [&c] { c.decrementMaxResults(); });
        connect(plus, &QPushButton::clicked, this, [&c] { c.incrementMaxResults(); });
        // Filled with the count the controller holds at this moment, so a form opened again on the
        // same controller does not start from a default.
        auto *value = linkedinPlainLabel(QString::number(c.maxResults()), u"font-size:15px;font-weight:700;"_s, page);
        value->setObjectName(u"maxResults"_s);
        value->setMinimumWidth(36);
        value->setAlignment(Qt::AlignCenter);
        c.maxResults.watch(value, [value](int n) { value->setText(QString::number(n)); });
        row->addWidget(minus);
        row->addWidget(value);
        row->addWidget(plus);
        card->addLayout(row);
    }

    // Automation settings.
    column->addWidget(addLeadScreenCaption(u"Automation Settings"_s, page));
    {
        QVBoxLayout *card = nullptr;
        column->addWidget(addLeadScreenCard(page, &card));
        // The whole row is one button. It has no text of its own; the icon, the label, the current
        // tone and the arrow are laid over it by the layout set on it below.
        auto *tone = addLeadScreenFlatButton(QString(), u"commentTone"_s, page);
        tone->setMinimumHeight(36);
        QHBoxLayout *toneRow = addLeadScreenSettingRow(u"comment"_s, u"Comment Tone"_s, tone);
        auto *current = linkedinPlainLabel(c.commentTone(), u"font-size:14px;color:#677489;"_s, tone);
        current->setObjectName(u"commentToneValue"_s);
        c.commentTone.watch(current, [current](const QString &value) { current->setText(value); });
        toneRow->addWidget(current);
        toneRow->addWidget(app_icon::view(u"arrow_right_small"_s, 18, QColor(0x67, 0x74, 0x89), tone));
        tone->setLayout(toneRow);
        // Mouse events pass through the row's parts to the button beneath, so a tap on the label,
        // the value or the arrow presses the button. The loop has to come after the parts are
        // made, as findChildren lists just the children that exist by then.
        for (QWidget *part : tone->findChildren<QWidget *>())
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The task is dropped without being awaited. The coroutine goes on by itself, which is why
        // showTonePicker guards what it uses after its suspension.
        connect(tone, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto t = showTonePicker(); });
        card->addWidget(tone);
        auto *divider = new QFrame(page);
        divider->setFixedHeight(1);
        divider->setStyleSheet(u"background:#E2E8F0;"_s);
        card->addWidget(divider);
        QHBoxLayout *after = addLeadScreenSettingRow(u"auto_pilot"_s, u"After Search"_s, page);
        TabSwitcher::Params afterSearch;
        afterSearch.labels = {u"Auto"_s, u"Review"_s};
        // The switch is bound by text, so its labels are also the values held in afterSearch. The
        // desktop form writes the same two strings, "Auto" and "Review", and a label renamed here
        // would no longer match them.
        afterSearch.label = &c.afterSearch;
        afterSearch.trackHeight = 38;
        afterSearch.segmentHeight = 32;
        after->addWidget(new TabSwitcher(afterSearch, page));
        card->addLayout(after);
    }

    auto *search = new PrimaryButton(u"Search Leads"_s, page);
    search->setObjectName(u"searchLeads"_s);
    search->setFixedButtonHeight(50);
    search->setTextColor(Qt::white);
    search->setAction([&c] { c.searchLeads(); });
    column->addWidget(search);
    // Takes the spare height on a tall screen, so the cards keep their size and stay at the top.
    column->addStretch(1);

    buildCriteria();
}

QCoro::Task<void> LinkedinAddLeadScreen::showTonePicker()
{
    // The page or the controller may be destroyed while the sheet is open, so both are held in
    // guarded pointers. No member may be used after the co_await until these have been tested.
    QPointer<LinkedinAddLeadScreen> alive(this);
    const QPointer<LinkedinAddLeadController> ctrl(m_ctrl);
    // A copy taken before the sheet opens. The colour and check functions capture this text by
    // value and so need neither the page nor the controller while the sheet is up.
    const QString current = m_ctrl->commentTone();
    CustomBottomSheet::SingleOptions<QString> options;
    // The current tone stands out in blue, with a blue check mark.
    options.titleColor = [current](const QString &tone) {
        return tone == current ? QColor(0x21, 0x96, 0xF3) : QColor(0x1B, 0x1B, 0x1B);
    };
    options.checked = [current](const QString &tone) { return tone == current; };
    options.dragHandle = true;
    options.heightFactor = CustomBottomSheet::kFitContent; // every tone in view
    const std::function<QString(const QString &)> labelOf = [](const QString &tone) { return tone; };
    auto picking = CustomBottomSheet::showSingle<QString>(this, labelOf, LinkedinAddLeadController::commentTones(),
                                                          u"Comment Tone"_s, options);
    const std::optional<QString> picked = co_await picking;
    // An empty result leaves the tone as it is. Setting the observable is enough to update the
    // page, since the value label in the tone row watches it.
    if (alive && ctrl && picked)
        ctrl->commentTone.set(*picked);
}

QCoro::Task<void> LinkedinAddLeadScreen::pickAgent()
{
    // The account section runs its own picker; awaiting it here lets a caller wait until it has
    // finished.
    co_await m_agent->pick();
}

void LinkedinAddLeadScreen::buildCriteria()
{
    // Every part is made once; the mode, the search type, the refine state
    // and the URL text only show or hide them, so a field being typed in
    // keeps its focus and caret.
    LinkedinAddLeadController &c = *m_ctrl;
    // Both bodies, URL and search, are made as siblings in one column, and showMode at the end
    // decides which of them is seen. This needs m_criteriaSlot, so it runs after the constructor
    // has made it.
    m_criteria = new QWidget(this);
    auto *column = new QVBoxLayout(m_criteria);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(addLeadScreenCaption(u"Search Criteria"_s, m_criteria));

    // "URL" mode: the pasted address, with its clear mark while it holds text.
    auto *urlBody = new QWidget(m_criteria);
    urlBody->setObjectName(u"urlBody"_s);
    auto *urlRow = new QHBoxLayout(urlBody);
    urlRow->setContentsMargins(0, 0, 0, 0);
    // Each edit also records whether the field holds text: "abc" sets hasUrlText to true and an
    // emptied field sets it to false. The text is not trimmed, so blanks count as text.
    auto *edit = addLeadScreenEdit(c.urlController, u"Paste a LinkedIn people search URL"_s, u"urlField"_s, urlBody,
                                   [&c](const QString &text) { c.hasUrlText.set(!text.isEmpty()); });
    // A hint for the on-screen keyboard. It does not check an address that is pasted.
    edit->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    addLeadScreenLeadingIcon(edit, u"link"_s);
    linkedinUrlClearMark(edit, c, 18);
    urlRow->addWidget(edit, 1);
    column->addWidget(urlBody);

    // "Search" mode: the type switch with "Import CSV", the keywords and the
    // refine card of a people search.
    auto *searchBody = new QWidget(m_criteria);
    searchBody->setObjectName(u"searchBody"_s);
    auto *searchColumn = new QVBoxLayout(searchBody);
    searchColumn->setContentsMargins(0, 0, 0, 0);
    searchColumn->setSpacing(10);
    auto *row = new QHBoxLayout;
    TabSwitcher::Params types;
    // These labels are the values held in searchType as well; showMode below compares with
    // "People".
    types.labels = {u"People"_s, u"Post"_s};
    types.label = &c.searchType;
    types.trackHeight = 38;
    types.segmentHeight = 32;
    row->addWidget(new TabSwitcher(types, searchBody));
    row->addStretch(1);
    auto *import = new QPushButton(u"Import CSV"_s, searchBody);
    import->setObjectName(u"importCsv"_s);
    app_icon::setIcon(import, u"document"_s, 16, QColor(0x21, 0x96, 0xF3));
    import->setCursor(Qt::PointingHandCursor);
    import->setStyleSheet(u"QPushButton{border:none;background:transparent;color:#2196F3;font-weight:600;"
                          "font-size:14px;}"_s);
    // The import is a coroutine of the controller, and the page does not wait for it.
    connect(import, &QPushButton::clicked, this, [&c] { [[maybe_unused]] auto t = c.pickAndParseLinkedInCSV(); });
    row->addWidget(import);
    searchColumn->addLayout(row);
    QLineEdit *keywords = addLeadScreenEdit(c.keywordController, u"Enter keywords or LinkedIn search URL"_s,
                                            u"keywordField"_s, searchBody);
    addLeadScreenLeadingIcon(keywords, u"search"_s);
    searchColumn->addWidget(keywords);
    // The refine section: the kit's bordered form card round its header and fields.
    auto *refineContent = new QWidget;
    auto *card = new QVBoxLayout(refineContent);
    card->setContentsMargins(0, 0, 0, 0);
    card->setSpacing(10);
    auto *refine = new FormSectionCard(refineContent, QMargins(14, 12, 14, 12), std::nullopt, searchBody);
    refine->setObjectName(u"refineCard"_s);
    auto *header = addLeadScreenFlatButton(u"Refine Your Search (Optional)"_s, u"refineHeader"_s, refine);
    // The open state is kept in the controller and not in the page, so a page built anew on the
    // same controller shows the card as it was left.
    connect(header, &QPushButton::clicked, this, [&c] { c.isRefineExpanded.set(!c.isRefineExpanded()); });
    // The chevron stands at the header's right end, after its title.
    QLabel *chevron = app_icon::trailing(header, u"arrow_down"_s, 16, QColor(0x67, 0x74, 0x89), 0);
    chevron->setObjectName(u"refineChevron"_s);
    // A new sheet replaces the former one as a whole, so the flat button's rules are repeated here
    // and padding:0 is added to them.
    header->setStyleSheet(u"QPushButton{border:none;background:transparent;text-align:left;color:#1B1B1B;"
                          "font-size:14px;padding:0;}"_s);
    header->setMinimumHeight(28);
    card->addWidget(header);
    auto *expanded = new QWidget(refine);
    expanded->setObjectName(u"refineExpanded"_s);
    auto *fields = new QVBoxLayout(expanded);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(10);
    // The captions, hints and observables come from the list that the desktop form reads too, so a
    // field added there turns up in both forms.
    for (const LinkedinRefineField &f : linkedinRefineFields(c)) {
        fields->addWidget(linkedinPlainLabel(f.label, u"font-size:13px;font-weight:600;color:#334155;"_s, expanded));
        fields->addWidget(addLeadScreenEdit(*f.text, f.hint, f.name, expanded));
    }
    fields->addWidget(
        linkedinPlainLabel(u"Network Degree"_s, u"font-size:13px;font-weight:600;color:#334155;"_s, expanded));
    TabSwitcher::Params degree;
    degree.labels = {u"1st"_s, u"2nd"_s, u"3rd"_s};
    degree.label = &c.networkDegree;
    degree.stretch = true;
    fields->addWidget(new TabSwitcher(degree, expanded));
    card->addWidget(expanded);
    searchColumn->addWidget(refine);
    column->addWidget(searchBody);
    m_criteriaSlot->addWidget(m_criteria);

    const auto showMode = [&c, urlBody, searchBody, refine, chevron, expanded] {
        // All visibility is worked out from the three observables on each run, so it does not
        // matter which of them changed. With mode 0, "People" and a closed card, the keyword field
        // and the refine header show, with the chevron down. Switching to "Post" hides the card
        // but leaves isRefineExpanded alone, so switching back finds it as before.
        const bool url = c.modeIndex() == 1;
        urlBody->setVisible(url);
        searchBody->setVisible(!url);
        // "Post" has no refine card, and nothing takes its place.
        refine->setVisible(c.searchType() == u"People");
        expanded->setVisible(c.isRefineExpanded());
        const QString pointing = c.isRefineExpanded() ? u"arrow_up"_s : u"arrow_down"_s;
        // Drawn for the screen's pixel ratio, so that the chevron stays sharp on a high-density
        // display.
        chevron->setPixmap(app_icon::pixmap(pointing, 16, QColor(0x67, 0x74, 0x89), chevron->devicePixelRatioF()));
        app_icon::markIcon(chevron, pointing);
    };
    c.modeIndex.watch(m_criteria, showMode);
    c.searchType.watch(m_criteria, showMode);
    c.isRefineExpanded.watch(m_criteria, showMode);
    // One run by hand gives the first state; the watches above take care of later changes.
    showMode();
}

SearchResultTile::SearchResultTile(const LinkedinLeadModel &lead, std::function<void()> onDiscard,
                                   std::function<void()> onAdd, bool isAdding, bool isAdded, QWidget *parent)
    : QFrame(parent)
{
    // A tile is laid out once and has no method to update it. A lead whose texts or button state
    // change gets a new tile through the keyed rows of LinkedinLeadsResultScreen.
    setObjectName(u"searchResultTile"_s);
    setStyleSheet(u"QFrame#searchResultTile{background:white;border:1px solid #E2E8F0;border-radius:12px;}"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    CircularCommonWidget::Params avatar;
    avatar.radius = 18;
    avatar.name = lead.fullNameText();
    avatar.imageUrl = lead.rawUnipileData.profilePictureUrl.value_or(QString());
    top->addWidget(new CircularCommonWidget(avatar, this));
    // Each text keeps to one line, cut with "…" where it is longer.
    const auto oneLine = [this](const QString &value, const QString &style, const QString &name) {
        auto *label = new ElidedLabel(value, this);
        label->setObjectName(name);
        label->setStyleSheet(style);
        // Ignored lets the layout make the label narrower than its text. Otherwise a long name
        // would ask for its full width and push "View Profile" aside.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return label;
    };
    top->addWidget(oneLine(lead.fullNameText(), u"font-size:16px;font-weight:700;color:#1B1B1B;"_s, u"name"_s), 1);
    auto *view = new QPushButton(u"View Profile"_s, this);
    view->setObjectName(u"viewProfile"_s);
    view->setCursor(Qt::PointingHandCursor);
    view->setStyleSheet(u"QPushButton{border:none;color:#2196F3;font-weight:600;}"_s);
    // Copied, because the click comes after this constructor has returned and `lead` is just a
    // reference. A lead without an address passes an empty string on.
    const QString profile = lead.personLinkedinUrl.value_or(QString());
    connect(view, &QPushButton::clicked, this, [this, profile] { openLinkedinWebAddress(profile, this); });
    top->addWidget(view);
    column->addLayout(top);
    // A title that is set wins over the raw headline. With neither of them the line is left out,
    // so the tile has no gap.
    const QString headline = lead.title ? *lead.title : lead.rawUnipileData.headline.value_or(QString());
    if (!headline.isEmpty())
        column->addWidget(oneLine(headline, u"color:#677489;font-size:13px;"_s, u"headline"_s));
    // Joining a list puts the dot between two parts and nowhere else: "Berlin" with a
    // second-degree contact gives "Berlin • 2nd", and "Berlin" alone stays "Berlin". With no parts
    // there is no line.
    QStringList detail;
    if (!lead.location.value_or(QString()).isEmpty())
        detail.append(*lead.location);
    if (const QString degree = linkedinDegreeLabel(lead.rawUnipileData.networkDistance); !degree.isEmpty())
        detail.append(degree);
    m_detail = detail.join(u" • "_s);
    if (!m_detail.isEmpty())
        column->addWidget(oneLine(m_detail, u"color:#677489;font-size:12px;"_s, u"detail"_s));
    auto *buttons = new QHBoxLayout;
    auto *discard = new PrimaryButton(u"Discard"_s, this);
    discard->setObjectName(u"discard"_s);
    discard->setPrefix(app_icon::view(u"close"_s, 16, QColor(0x67, 0x74, 0x89)));
    discard->setColor(Qt::white);
    discard->setTextColor(QColor(0x67, 0x74, 0x89));
    discard->setBorderColor(QColor(0xCB, 0xD5, 0xE1));
    discard->setFixedButtonHeight(50);
    // For a lead already in the pipeline no action is set, and the callback is dropped with the
    // constructor's arguments.
    if (!isAdded)
        discard->setAction(std::move(onDiscard));
    auto *add = new PrimaryButton(isAdded ? u"Added"_s : u"Add"_s, this);
    add->setObjectName(u"add"_s);
    add->setFixedButtonHeight(50);
    // Added is tested before adding, so a lead found in both id sets shows the grey "Added"
    // button, which gets no action. Otherwise the loading mark follows isAdding.
    if (isAdded) {
        add->setColor(QColor(0xF1, 0xF5, 0xF9));
        add->setTextColor(QColor(0x94, 0xA3, 0xB8));
    } else {
        add->setTextColor(Qt::white);
        add->setLoading(isAdding);
        add->setAction(std::move(onAdd));
    }
    buttons->addWidget(discard, 1);
    buttons->addWidget(add, 1);
    column->addLayout(buttons);
}

LinkedinLeadsResultScreen::LinkedinLeadsResultScreen(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"LinkedinLeadsResultScreen"_s);
    // A plain lookup, unlike the form's: a results controller is made from the arguments of a
    // search, which this page does not have.
    m_ctrl = &platform::Locator::instance().find<LinkedinLeadsResultController>();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    CustomAppBar::SecondaryOptions bar;
    bar.showBackButton = true;
    outer->addWidget(CustomAppBar::secondary(u"Search Result"_s, bar, this));
    m_bodySlot = new QVBoxLayout;
    outer->addLayout(m_bodySlot, 1);
    // The four watches share one function that reads the whole state afresh, so it makes no
    // difference which of them fires or in what order.
    m_ctrl->isLoading.watch(this, [this] { rebuildBody(); });
    m_ctrl->leads.watch(this, [this] { rebuildBody(); });
    m_ctrl->addingIds.watch(this, [this] { rebuildBody(); });
    m_ctrl->addedIds.watch(this, [this] { rebuildBody(); });
    rebuildBody();
}

QList<SearchResultTile *> LinkedinLeadsResultScreen::tiles() const
{
    // Empty while the page is loading, has failed or found nothing, since m_rows exists just while
    // rows are on show.
    QList<SearchResultTile *> shown;
    if (m_rows)
        for (QWidget *row : m_rows->rows())
            if (auto *tile = qobject_cast<SearchResultTile *>(row))
                shown.append(tile);
    return shown;
}

void LinkedinLeadsResultScreen::rebuildBody()
{
    LinkedinLeadsResultController &c = *m_ctrl;
    // The tests run in order of weight. While isLoading is set the placeholder shows even if leads
    // are there already. A failure counts when there are no leads: three leads with a failure text
    // still give "rows", none with the same text give "failed".
    QString state = u"rows"_s;
    if (c.isLoading())
        state = u"loading"_s;
    else if (c.leads.isEmpty() && !c.searchFailure().isEmpty())
        state = u"failed"_s;
    else if (c.leads.isEmpty())
        state = u"empty"_s;
    // The result rows are kept by lead while results show: adding one lead
    // redraws its row only and the list stays where the user scrolled it.
    if (state != m_state || state == u"failed") {
        // A failure is drawn again even when the state is unchanged, because its text may differ
        // from the one on show. m_state starts empty, so the first call makes a body in any case.
        m_state = state;
        // The call may come from a button inside the old body, such as the retry of the failure
        // view, so the body must not be deleted on the spot.
        linkedinRetireWidget(m_body);
        // The row keeper works on the old body's layout and goes with it. A null m_rows also tells
        // the code below that there are no rows to fill.
        m_rows.reset();
        if (state == u"loading") {
            m_body = new LinkedinLeadsShimmer(6, this);
        } else if (state == u"failed") {
            // The retry may be tapped when the controller is gone, hence the guarded pointer. The
            // task is dropped, and the new search shows through the watches set in the
            // constructor.
            QPointer<LinkedinLeadsResultController> ctrl(m_ctrl);
            m_body = pageFailureView(u"search results"_s, c.searchFailure(), [ctrl] {
                if (ctrl)
                    [[maybe_unused]] auto again = ctrl->searchLeads();
            }, this);
            m_body->setObjectName(u"searchFailure"_s);
        } else if (state == u"empty") {
            EmptyStateWidget::Options empty;
            empty.description = u"No LinkedIn profiles matched your search."_s;
            m_body = new EmptyStateWidget(u"No Results Found"_s, empty, this);
        } else {
            QVBoxLayout *rows = nullptr;
            m_body = linkedinRowsArea(this, &rows);
            rows->setContentsMargins(16, 12, 16, 12);
            rows->setSpacing(12);
            // Holds a short list at the top of the area; without it a few tiles would spread over
            // the full height.
            rows->addStretch(1);
            m_rows = std::make_unique<LinkedinKeyedRows>(rows);
        }
        // A name given before, such as "searchFailure", is kept; a body with none becomes
        // "resultBody".
        m_body->setObjectName(m_body->objectName().isEmpty() ? u"resultBody"_s : m_body->objectName());
        m_bodySlot->addWidget(m_body);
    }
    if (!m_rows)
        return;
    QList<LinkedinKeyedRows::Key> keys;
    // One copy serves the whole pass: the function given to show() reads leads.at(i) for
    // keys.at(i), so both lists must have the same order and length.
    const QList<LinkedinLeadModel> leads = c.leads.values();
    for (const LinkedinLeadModel &lead : leads) {
        const bool adding = c.addingIds().contains(lead.id), added = c.addedIds().contains(lead.id);
        // What the tile shows of the lead, and its two button states.
        const QStringList look{QString::number(int(adding)) + QString::number(int(added)), lead.fullNameText(),
                               lead.rawUnipileData.profilePictureUrl.value_or(QString()),
                               lead.personLinkedinUrl.value_or(QString()), lead.title.value_or(QString()),
                               lead.rawUnipileData.headline.value_or(QString()), lead.location.value_or(QString()),
                               lead.rawUnipileData.networkDistance.value_or(QString())};
        // The id ties a tile to its lead, and the look tells whether it must be drawn again. The
        // look starts with the two marks, "10" for adding and "01" for added. The separator keeps
        // neighbouring fields apart: title "ab" without a headline and title "a" with headline "b"
        // would be the same text if simply joined. Whatever else a tile comes to show of a lead
        // has to be added to the look, or a change of it goes unseen.
        keys.append({QString::number(lead.id), look.join(QChar(0x1f))});
    }
    // The rows sit in the scroll area's inner widget, so new tiles get that as their parent, not
    // the area.
    QWidget *host = qobject_cast<QScrollArea *>(m_body) ? qobject_cast<QScrollArea *>(m_body)->widget() : m_body;
    m_rows->show(keys, [&](qsizetype i) -> QWidget * {
        // The two callbacks live on in the tile after this function has returned, so they capture
        // the id and a guarded pointer by value and nothing of the local list.
        const qint64 id = leads.at(i).id;
        QPointer<LinkedinLeadsResultController> ctrl(m_ctrl);
        return new SearchResultTile(
            leads.at(i),
            [ctrl, id] {
                if (ctrl)
                    ctrl->discardLead(id);
            },
            [ctrl, id] {
                if (ctrl)
                    [[maybe_unused]] auto t = ctrl->addLead(id);
            },
            c.addingIds().contains(id), c.addedIds().contains(id), host);
    });
}

void registerLinkedinAddLeadPages()
{
    AppPages::registerPage(
        u"/linkedin-add-lead"_s, [](const QVariantMap &) { return new LinkedinAddLeadScreen; },
        [](const QVariantMap &) {
            // The form's binding hands over a way to make the controller, while the result route
            // below registers a finished one, made from the arguments of that visit.
            platform::Locator::instance().lazyPut<LinkedinAddLeadController>(
                [] { return std::make_unique<LinkedinAddLeadController>(); });
        });
    AppPages::registerPage(
        u"/linkedin-leads-result"_s, [](const QVariantMap &) { return new LinkedinLeadsResultScreen; },
        [](const QVariantMap &args) {
            // A new search replaces any earlier run, whose close stops its polling.
            auto &locator = platform::Locator::instance();
            locator.remove<LinkedinLeadsResultController>();
            auto run = std::make_unique<LinkedinLeadsResultController>(args);
            // Set before the controller is registered. The desktop tab does not set it, as it
            // shows its results inside the form and has no route to leave.
            run->leavesRouteOnFailure = true;
            locator.put(std::move(run));
        });
}

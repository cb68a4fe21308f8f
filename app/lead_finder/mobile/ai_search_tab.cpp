/*
 * Builds the tab where the user describes the wanted leads in free text, with ready-made prompts
 * as chips and in a bottom sheet. The prompt and the "include past" flag live in
 * FindLeadsController; typing, clearing, chips and sheet cards all write there, and watchers bring
 * the change back to the widgets. One shared suggestion list feeds both the chips and the sheet.
 * The sheet is opened by a coroutine that may resume after the tab has gone.
 */
#include "app/lead_finder/mobile/ai_search_tab.h"

#include "app/lead_finder/find_leads_controller.h"
#include "app/lists/sheets/custom_bottom_sheet.h"
#include "app/ui_kit/widgets/layout_sized_button.h"
#include "app/ui_kit/widgets/app_icon.h"
#include "app/ui_kit/widgets/primary_button.h"
#include "app/ui_kit/widgets/app_text_field.h"
#include "app/ui_kit/widgets/flow_layout.h"
#include "platform/text/plain_labels.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Makes a wrapping label. The weight rule is the last part of the style sheet, so for normal text
// an empty string takes its place and the sheet stays valid. Callers may append further rules, as
// the example sheet does.
QLabel *aiSearchLabel(const QString &text, int pixelSize, const QString &color, bool bold = false)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(u"color: %1; font-size: %2px; %3"_s.arg(color, QString::number(pixelSize),
                                                                 bold ? u"font-weight: 600;"_s : QString()));
    return label;
}

QFrame *aiSearchCard()
{
    auto *card = new QFrame;
    card->setObjectName(u"aiSearchCard"_s);
    card->setStyleSheet(u"#aiSearchCard { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"_s);
    return card;
}

} // namespace

// The list is built on the first call and kept for the life of the program, so the returned
// reference stays valid. Titles serve as lookup keys in tapSuggestion(), so they should stay
// distinct: with two equal titles only the first could be reached.
const QList<AiSearchSuggestion> &AiSearchTab::suggestions()
{
    static const QList<AiSearchSuggestion> list{
        {u"VP of Sales"_s, u"VP of Sales at SaaS companies in North America, 50–500 employees"_s},
        {u"FinTech CTOs"_s, u"CTOs at fintech startups in London, series A or B"_s},
        {u"E-commerce Marketing Directors"_s, u"Marketing directors at e-commerce brands, revenue over $5M"_s},
        {u"Funded Startup Founder"_s, u"Find founders of funded startups with 10–200 employees."_s},
    };
    return list;
}

// Builds the tab from top to bottom and connects it to the controller, which is kept by reference
// and must outlive the tab. The prompt's watcher uses m_prompt and m_clear, so both are created
// before it is registered.
AiSearchTab::AiSearchTab(FindLeadsController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    setObjectName(u"AiSearchTab"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addWidget(aiSearchLabel(u"Finds Leads"_s, 20, u"#111827"_s, true));
    column->addWidget(aiSearchLabel(u"Find the right companies and contacts"_s, 13, u"#6B7280"_s));

    // The prompt card.
    QFrame *card = aiSearchCard();
    auto *cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(14, 14, 14, 14);
    cardColumn->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->addWidget(app_icon::tile(u"ai_icon"_s, 18, Qt::white, QColor(0x21, 0x96, 0xF3), 32));
    auto *headerText = new QVBoxLayout;
    headerText->setSpacing(2);
    headerText->addWidget(aiSearchLabel(u"AI Search"_s, 15, u"#111827"_s, true));
    headerText->addWidget(aiSearchLabel(u"Describe your ideal lead in plain English"_s, 12, u"#6B7280"_s));
    header->addLayout(headerText, 1);
    cardColumn->addLayout(header);
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #E5E7EB;"_s);
    cardColumn->addWidget(divider);

    m_prompt = new AppTextField(u"e.g. Find CTOs at SaaS companies in India\nwith 50–200 employees"_s);
    m_prompt->setKeyboardType(AppTextField::KeyboardType::Multiline);
    m_prompt->setLines(3, 4);
    m_prompt->setDoneOnEnter(true);
    m_prompt->setFillColor(QColor(u"#F3F4F6"_s));
    m_prompt->setBorderColors(Qt::transparent, Qt::transparent);
    m_prompt->setText(controller.aiPromptController());
    connect(m_prompt, &AppTextField::textEdited, this, [this](const QString &text) { m_controller.aiPromptController.set(text); });
    cardColumn->addWidget(m_prompt);

    auto *clearRow = new QHBoxLayout;
    clearRow->addStretch();
    auto *clear = new QPushButton(u"× Clear"_s);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setStyleSheet(u"QPushButton { background: #F3F4F6; color: #374151; border: none; border-radius: 10px; padding: 3px 10px; font-size: 12px; }"_s);
    // Only the controller's text is emptied here. The watcher below then clears the field and
    // hides this button.
    connect(clear, &QPushButton::clicked, this, [this] { m_controller.aiPromptController.set(QString()); });
    m_clear = clear;
    clearRow->addWidget(clear);
    cardColumn->addLayout(clearRow);
    column->addWidget(card);

    // The field follows the controller: suggestions and "Clear" replace the text.
    const auto syncPrompt = [this] {
        const QString text = m_controller.aiPromptController();
        if (m_prompt->text() != text)
            m_prompt->setText(text);
        m_clear->setVisible(!text.isEmpty());
    };
    controller.aiPromptController.watch(this, syncPrompt);
    // Needed once by hand, or the Clear button would be visible beside an empty prompt until the
    // first change.
    syncPrompt();

    // The row flips the flag wherever it is tapped; its 20-wide box is blue
    // with a white tick while the flag is on, white with a grey edge while off.
    auto *includePast = new QPushButton(u"Include previously found companies"_s);
    includePast->setObjectName(u"includePastRow"_s);
    includePast->setCursor(Qt::PointingHandCursor);
    includePast->setStyleSheet(u"#includePastRow { background: white; color: #111827; border: 1px solid #E5E7EB; border-radius: 10px; padding: 12px; font-size: 13px; text-align: left; }"_s);
    includePast->setIconSize(QSize(20, 20));
    // The button isn't checkable, so its icon is the only sign of the state and is drawn from the
    // controller's flag each time. A change made elsewhere thus shows up as well.
    const auto showIncludePast = [this, includePast] {
        const bool on = m_controller.includePastResults();
        app_icon::setIcon(includePast, on ? u"checkbox_on"_s : u"checkbox_off"_s, 20,
                          on ? QColor(0x21, 0x96, 0xF3) : QColor(0xCB, 0xD5, 0xE1));
    };
    showIncludePast();
    // Flips the controller's flag and leaves the redrawing to the watcher, so the icon can't
    // differ from the stored value.
    connect(includePast, &QPushButton::clicked, this,
            [this] { m_controller.includePastResults.set(!m_controller.includePastResults()); });
    controller.includePastResults.watch(includePast, showIncludePast);
    m_includePast = includePast;
    column->addWidget(includePast);

    auto *suggestionHead = new QHBoxLayout;
    suggestionHead->addWidget(aiSearchLabel(u"Suggestion"_s, 14, u"#111827"_s, true), 1);
    auto *viewAll = new QPushButton(u"View all >"_s);
    viewAll->setObjectName(u"aiSearchViewAll"_s);
    viewAll->setCursor(Qt::PointingHandCursor);
    viewAll->setStyleSheet(u"QPushButton { background: transparent; color: #2196F3; border: none; padding: 2px 0; font-size: 13px; font-weight: 600; }"_s);
    // The task is dropped on purpose: the coroutine goes on by itself after the handler has
    // returned.
    connect(viewAll, &QPushButton::clicked, this, [this] { [[maybe_unused]] auto opening = openExampleSearches(); });
    m_viewAll = viewAll;
    suggestionHead->addWidget(viewAll);
    column->addLayout(suggestionHead);
    auto *chips = new QWidget;
    auto *flow = new FlowLayout(chips, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const AiSearchSuggestion &suggestion : suggestions()) {
        // Qt reads an ampersand in a button's text as a shortcut marker, so the title is passed
        // through mnemonicSafe() first.
        auto *chip = new QPushButton(platform::mnemonicSafe(suggestion.title));
        app_icon::setIcon(chip, u"arrow_north_east"_s, 12, QColor(0x21, 0x96, 0xF3));
        chip->setCursor(Qt::PointingHandCursor);
        // Keeps the title as written in the list, since the visible text may have been altered.
        // tapSuggestion() compares with this property.
        chip->setProperty("suggestionTitle", suggestion.title);
        chip->setStyleSheet(u"QPushButton { background: white; color: #111827; border: 1px solid #E5E7EB; border-radius: 12px; padding: 6px 12px; font-size: 12px; }"_s);
        const QString prompt = suggestion.prompt;
        // Replaces the whole prompt, including anything the user has typed. The prompt is captured
        // by value and doesn't depend on the loop variable.
        connect(chip, &QPushButton::clicked, this, [this, prompt] { m_controller.aiPromptController.set(prompt); });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    column->addWidget(chips);
    column->addStretch();
}

// Builds a new sheet content without a parent on each call, so the caller has to give it an owner.
// openExampleSearches() passes it straight to the bottom sheet. The cards don't touch the
// controller; they only close the sheet with a result.
QWidget *AiSearchTab::exampleSearchesSheet()
{
    auto *sheet = new QWidget;
    sheet->setObjectName(u"exampleSearchesSheet"_s);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 0, 16, 16);
    column->setSpacing(12);
    column->addWidget(aiSearchLabel(u"Select an example to auto-fill your search"_s, 13, u"#6B7280"_s));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *list = new QWidget;
    list->setObjectName(u"exampleSearchesList"_s);
    list->setStyleSheet(u"#exampleSearchesList { background: transparent; }"_s);
    auto *cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(10);
    for (const AiSearchSuggestion &suggestion : suggestions()) {
        // The card is a button whose content comes from a layout of labels, with no button text of
        // its own.
        auto *card = new LayoutSizedButton;
        card->setObjectName(u"exampleSearchCard"_s);
        card->setProperty("suggestionTitle", suggestion.title);
        card->setCursor(Qt::PointingHandCursor);
        card->setStyleSheet(u"#exampleSearchCard { background: white; border: 1px solid #E5E7EB; border-radius: 12px; }"
                            "#exampleSearchCard:hover { border-color: #93C5FD; }"_s);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(14, 12, 12, 12);
        row->setSpacing(10);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(8);
        QLabel *title = aiSearchLabel(suggestion.title, 14, u"#2196F3"_s, true);
        // The curly quotes are for display only. The card returns suggestion.prompt, so they never
        // end up in the search text.
        QLabel *prompt = aiSearchLabel(u"\u201C"_s + suggestion.prompt + u"\u201D"_s, 13, u"#374151"_s);
        prompt->setStyleSheet(prompt->styleSheet() + u" background: #F3F4F6; border-radius: 8px; padding: 8px 10px;"_s);
        texts->addWidget(title);
        texts->addWidget(prompt);
        row->addLayout(texts, 1);
        QLabel *chevron = app_icon::view(u"arrow_right_small"_s, 18, QColor(0x9C, 0xA3, 0xAF));
        row->addWidget(chevron);
        // The labels cover most of the card and would otherwise catch the press, leaving only the
        // margins clickable.
        for (QLabel *label : {title, prompt, chevron})
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QString chosen = suggestion.prompt;
        // The prompt string becomes the sheet's result, which openExampleSearches() receives when
        // its wait ends.
        connect(card, &QPushButton::clicked, card, [card, chosen] { CustomBottomSheet::close(card, chosen); });
        cards->addWidget(card);
    }
    cards->addStretch();
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    auto *close = new PrimaryButton(u"Close"_s);
    close->setTextColor(Qt::white);
    close->setObjectName(u"exampleSearchesClose"_s);
    // Closes without passing a value, so no prompt string reaches the waiting coroutine and the
    // user's text stays.
    close->setAction([close] { CustomBottomSheet::close(close); });
    column->addWidget(close);
    return sheet;
}

// Shows the examples and fills the prompt with the chosen one. Because the function suspends, it
// must not use its members afterwards without a check, and so it works through two QPointers taken
// before the wait.
QCoro::Task<void> AiSearchTab::openExampleSearches()
{
    const QPointer<AiSearchTab> self(this);
    const QPointer<FindLeadsController> ctrl(&m_controller);
    const QString title = u"Example Searches"_s;
    CustomSheetHeading heading;
    heading.dragHandle = true;
    heading.centredTitle = true;
    // Only a result of type QString counts as a choice. Testing the type, not the text, keeps a
    // sheet closed without a choice from wiping the prompt.
    const QVariant chosen = co_await CustomBottomSheet::showCustom(exampleSearchesSheet(), this, title, 0.7, heading);
    // The tab and the lead finder's controller may have closed while the sheet was open.
    if (self && ctrl && chosen.typeId() == QMetaType::QString)
        ctrl->aiPromptController.set(chosen.toString());
}

// Clears the focus only if it sits on a widget inside this tab. Focus elsewhere in the application
// is left alone, and having no focused widget is fine too.
void AiSearchTab::dropFocus()
{
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

// Connects the given scroll area to this tab without storing it. Qt ends the connection when the
// scroll bar or the tab is destroyed. Moving the bar with setValue() sends no action, so scrolling
// done by code keeps the focus in the prompt.
void AiSearchTab::followScroll(QAbstractScrollArea *scroll)
{
    // Only the user's own scrolling (wheel, drag, keys) moves the bar by an action.
    connect(scroll->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this] { dropFocus(); });
}

// Reached by presses on the tab's free areas, since a child that accepts the press, such as a
// button, keeps it. The event is still passed on to the base class.
void AiSearchTab::mousePressEvent(QMouseEvent *event)
{
    dropFocus();
    QWidget::mousePressEvent(event);
}

// Clicks the chip with the given title, so the same handler runs as for a real tap and the prompt
// is already set when this returns true. The title must match exactly, including case; otherwise
// nothing changes and the result is false.
bool AiSearchTab::tapSuggestion(const QString &title)
{
    for (QAbstractButton *chip : std::as_const(m_chips)) {
        if (chip->property("suggestionTitle").toString() == title) {
            chip->click();
            return true;
        }
    }
    return false;
}

// The AI-journey sheet, the association card and a log entry, on their own.

#include "tests/app/lead_screens/mobile_fixture.h"

#include "app/lead_screens/mobile/ai_journey_sheet.h"
#include "app/lead_screens/mobile/associated_card.h"
#include "app/lead_screens/mobile/lead_log_entry_view.h"
#include "app/ui_kit/widgets/app_html_view.h"
#include "app/ui_kit/widgets/elided_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPushButton>

TEST_F(MobileLeadTest, AiJourneySheetNamesTheLeadAndCloses)
{
    AiJourneySheet2 nameless(AiJourneyLead{});
    EXPECT_TRUE(nameless.nameText().isEmpty());
    EXPECT_FALSE(nameless.avatarUsesPicture());

    AiJourneyBottomSheet::show(window.get(), AiJourneyLead{QStringLiteral("grace hopper"), std::nullopt});
    EXPECT_EQ(overlay->layerCount(), 1);
    auto *sheet = window->findChild<AiJourneySheet2 *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->nameText(), QStringLiteral("grace hopper"));
    EXPECT_EQ(sheet->avatarLetter(), QStringLiteral("G"));
    ASSERT_NE(window->findChild<QLabel *>(QStringLiteral("comingSoon")), nullptr);
    saveShot(window.get(), QStringLiteral("mobile_ai_journey.png"));
    sheet->closeButton()->click();
    EXPECT_EQ(overlay->layerCount(), 0);
}

// A long name is cut with "…" to the room the sheet gives it, and drawn
// again at every width: whole on a wide window, cut on a narrow one.
TEST_F(MobileLeadTest, AiJourneySheetCutsTheNameToItsRoomAtEveryWidth)
{
    const QString name = QStringLiteral("Maximiliana Konstantinopoulou-Wetherspoon of Lower Saxony");
    window->resize(360, 760);
    window->show();
    AiJourneyBottomSheet::show(window.get(), AiJourneyLead{name, std::nullopt});
    auto *sheet = window->findChild<AiJourneySheet2 *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->nameText(), name) << "the label keeps the whole name";
    const struct {
        int width;
        bool cut;
    } widths[] = {{360, true}, {1280, false}, {360, true}};
    for (const auto &w : widths) {
        SCOPED_TRACE(w.width);
        window->resize(w.width, 760);
        QApplication::processEvents();
        ASSERT_NE(sheet->nameLabel(), nullptr);
        EXPECT_EQ(sheet->nameLabel()->isCut(), w.cut);
        EXPECT_EQ(sheet->nameLabel()->shownText() == name, !w.cut);
    }
    saveShot(window.get(), QStringLiteral("mobile_ai_journey_long_name.png"));
}

TEST_F(MobileLeadTest, AssociationCardStacksItsSectionsInOrder)
{
    AssociatedCardUI empty({});
    EXPECT_TRUE(empty.findChildren<AssociationSection *>().isEmpty());

    int addDeals = 0;
    auto *deals = new QWidget;
    auto *dealsColumn = new QVBoxLayout(deals);
    dealsColumn->addWidget(new QLabel(QStringLiteral("No associated deals")));
    auto *add = new QPushButton(QStringLiteral("Add Deals"));
    QObject::connect(add, &QPushButton::clicked, [&addDeals] { ++addDeals; });
    dealsColumn->addWidget(add);
    auto *company = new QLabel(QStringLiteral("Acme"));
    auto *card = new AssociatedCardUI({new AssociationSection(QStringLiteral("Company"), company),
                                       new AssociationSection(QStringLiteral("Deals"), deals),
                                       new AssociationSection(QStringLiteral("Partners"),
                                                              new QLabel(QStringLiteral("No assigned partners")))});
    window->layout()->addWidget(card);
    QStringList titles;
    for (AssociationSection *section : card->findChildren<AssociationSection *>())
        titles.append(section->title());
    EXPECT_EQ(titles, (QStringList{"Company", "Deals", "Partners"}));
    add->click(); // a section's own control answers; the card has none
    EXPECT_EQ(addDeals, 1);
    // A section's content spans the card (its rows' chevrons reach the right edge), not
    // only as wide as its text.
    QApplication::processEvents();
    auto *section = qobject_cast<QWidget *>(company->parent());
    ASSERT_NE(section, nullptr);
    const QMargins margins = section->layout()->contentsMargins();
    EXPECT_EQ(company->width(), section->width() - margins.left() - margins.right());
    EXPECT_GT(company->width(), company->sizeHint().width());
    screens->hide();
    saveShot(window.get(), QStringLiteral("mobile_association_card.png"));
}

// A stored note (HTML from the note editor, or whatever another client
// wrote) is drawn by the kit's HTML view, where an <img> loads nothing: no
// label of the entry draws it as rich text.
TEST_F(MobileLeadTest, ALogEntrysStoredNoteIsDrawnByTheHtmlViewNotARichLabel)
{
    const LeadLog entry = LeadLog::fromJson(
        logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-03-06T10:00:00Z"), QStringLiteral("Bob"),
                 {{QStringLiteral("custom_log_message"), QStringLiteral("<p><img src=\"file:///etc/x.png\">Call <b>back</b></p>")}}));
    lead_mobile::LeadLogEntryView view(entry, false, lead_mobile::LeadLogEntryView::Look::ActivityTab, 292);
    view.show();
    for (const QLabel *label : view.findChildren<QLabel *>())
        EXPECT_NE(label->textFormat(), Qt::RichText) << label->objectName().toStdString();
    auto *sentence = view.findChild<AppHtmlView *>(QStringLiteral("description"));
    ASSERT_TRUE(sentence);
    EXPECT_TRUE(sentence->shownText().contains(QStringLiteral("Call back"))) << sentence->shownText().toStdString();
}

// A log entry's bubble: the overview puts the tag under the sentence, the
// activity tab above it; a short sentence stays on one line instead of
// wrapping at a narrow guess.
TEST_F(MobileLeadTest, LogEntryBubblesOrderTheirTagAndFitTheirSentence)
{
    const LeadLog entry = LeadLog::fromJson(
        logEntry(QStringLiteral("custom_log"), QStringLiteral("2024-03-06T10:00:00Z"), QStringLiteral("Bob"),
                 {{QStringLiteral("custom_log_message"), QStringLiteral("Called back, keen on a demo")}}));
    using Look = lead_mobile::LeadLogEntryView::Look;
    for (const Look look : {Look::Overview, Look::ActivityTab}) {
        SCOPED_TRACE(look == Look::Overview ? "overview" : "activity tab");
        auto *view = new lead_mobile::LeadLogEntryView(entry, false, look, 292);
        screens->addWidget(view);
        screens->setCurrentWidget(view);
        QCoreApplication::processEvents();
        auto *tag = view->findChild<QWidget *>(QStringLiteral("tag"));
        auto *sentence = view->findChild<AppHtmlView *>(QStringLiteral("description"));
        ASSERT_NE(tag, nullptr);
        ASSERT_NE(sentence, nullptr);
        if (look == Look::Overview)
            EXPECT_GT(tag->y(), sentence->y());
        else
            EXPECT_LT(tag->y(), sentence->y());
        EXPECT_LT(sentence->heightForWidth(sentence->width()), 2 * QFontMetrics(sentence->document()->defaultFont()).height());
        EXPECT_LE(view->findChild<QWidget *>(QStringLiteral("bubble"))->width(), 292);
        screens->removeWidget(view);
        delete view;
    }
}

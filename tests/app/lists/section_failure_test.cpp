// The section piece: a section whose load failed shows "Could not load
// <what>", the reason and Retry in its own place, with nothing of an earlier
// load; Retry loads again and a load that works brings the content back.
#include "tests/app/lists/lists_fixture.h"

#include "app/core/section_load.h"
#include "app/lists/table/dt_section_failure.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <deque>

using namespace Qt::StringLiterals;

namespace {

// A section that draws into a layout of its own, over a scripted load.
class CountSection : public QWidget
{
public:
    std::deque<LoadResult<int>> outcomes;
    platform::Rx<std::optional<int>> value;
    LoadFailure failure;
    int loads = 0;

    CountSection()
    {
        m_place = new QVBoxLayout(this);
        value.watch(this, [this] { redraw(); });
        failure.watch(this, [this] { redraw(); });
    }

    void load()
    {
        ++loads;
        LoadResult<int> next = std::move(outcomes.front());
        outcomes.pop_front();
        keepLoaded(std::move(next), value, failure);
    }

    QString shownCount() const
    {
        const auto *label = findChild<QLabel *>(u"count"_s);
        return label ? label->text() : QString();
    }

private:
    void redraw()
    {
        while (QLayoutItem *item = m_place->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        if (dtPlaceSectionFailure(m_place, u"figures"_s, failure(), [this] { load(); }))
            return;
        auto *count = new QLabel(value() ? QString::number(*value()) : u"-"_s);
        count->setObjectName(u"count"_s);
        m_place->addWidget(count);
    }

    QVBoxLayout *m_place = nullptr;
};

} // namespace

TEST_F(ListsWindowTest, AFailedSectionShowsItsFailureWithRetryAndRetryRecovers)
{
    auto *section = new CountSection;
    window->setLayout(new QVBoxLayout);
    window->layout()->addWidget(section);
    section->outcomes.push_back(LoadResult<int>::loaded(7));
    section->outcomes.push_back(LoadResult<int>::failed(u"The server answered 500."_s));
    section->outcomes.push_back(LoadResult<int>::loaded(9));
    section->load();
    EXPECT_EQ(section->shownCount(), u"7"_s);

    // A failed reload: the failure in the section's place, no earlier figure.
    section->load();
    auto *panel = section->findChild<DtSectionFailure *>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->title(), u"Could not load figures"_s);
    EXPECT_EQ(panel->reason(), u"The server answered 500."_s);
    EXPECT_FALSE(section->value().has_value());
    EXPECT_TRUE(section->shownCount().isEmpty());
    saveShot(*window, u"kit"_s, u"section_failure"_s);

    QTest::mouseClick(panel->retryButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->loads == 3; }));
    EXPECT_EQ(section->findChild<DtSectionFailure *>(), nullptr);
    EXPECT_EQ(section->shownCount(), u"9"_s);
}

TEST_F(ListsWindowTest, ALoadedSectionWidgetSwapsItsContentForTheFailure)
{
    int retries = 0;
    auto *content = new QLabel(u"form"_s);
    DtLoadedSection section(u"the deal"_s, content, [&] { ++retries; });
    EXPECT_FALSE(section.failed());
    section.showFailure(u"Not found."_s);
    EXPECT_TRUE(section.failed());
    EXPECT_EQ(section.failurePanel()->title(), u"Could not load the deal"_s);
    EXPECT_EQ(section.failurePanel()->reason(), u"Not found."_s);
    section.failurePanel()->retryButton()->click();
    EXPECT_TRUE(QTest::qWaitFor([&] { return retries == 1; }));
    section.showFailure(std::nullopt);
    EXPECT_EQ(section.currentWidget(), content);
}

TEST_F(ListsWindowTest, ALoadedSectionTakesTheHeightOfWhatItShows)
{
    // A one-line picker in a form's grid keeps its line's height: the failure
    // panel beside it in the stack does not stretch it.
    auto *picker = new QComboBox;
    DtLoadedSection section(u"business names"_s, picker, [] {});
    EXPECT_EQ(section.sizeHint().height(), picker->sizeHint().height());
    EXPECT_EQ(section.sizePolicy().verticalPolicy(), picker->sizePolicy().verticalPolicy());
    section.showFailure(u"Server error."_s);
    EXPECT_EQ(section.sizeHint().height(), section.failurePanel()->sizeHint().height());
    EXPECT_GT(section.sizeHint().height(), picker->sizeHint().height());
    section.showFailure(std::nullopt);
    EXPECT_EQ(section.sizeHint().height(), picker->sizeHint().height());
}

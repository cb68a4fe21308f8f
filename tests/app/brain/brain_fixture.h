#pragma once

// The brain tests' fixture: the LinkedIn fixture (signed-in user, loopback
// backend for BASE_URL and AI_BASE_URL, toasts recorded) with a manual clock,
// helpers that start a brain controller over scripted agents, and the
// pieces of an onboarding stream.

#include "tests/app/linkedin/linkedin_fixture.h"
#include "tests/support/test_clock.h"

#include "app/brain/brain_controller.h"
#include "app/core/svg_gen_image.h"

#include <QJsonDocument>

#include <functional>
#include <utility>
#include <vector>

inline QJsonObject brainAgentJson(qint64 id, const QString &name)
{
    QJsonObject agent = agentJson(id, name);
    agent.insert(QStringLiteral("meeting_link"), QStringLiteral("https://cal.example/%1").arg(id));
    agent.insert(QStringLiteral("opening_mode"), QStringLiteral("ai"));
    return agent;
}

// One "data: " line of a text piece, with its line feed.
inline QByteArray sseDelta(const QString &text)
{
    const QJsonObject event{{QStringLiteral("type"), QStringLiteral("text_delta")}, {QStringLiteral("delta"), text}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n";
}
inline const QByteArray kSseDone = QByteArrayLiteral("data: {\"type\":\"done\"}\n");

class BrainTest : public LinkedinTest
{
protected:
    void SetUp() override
    {
        LinkedinTest::SetUp();
        m_assetRoot = SvgGenImage::assetRoot();
        SvgGenImage::setAssetRoot(QStringLiteral(RIVEVAD_SOURCE_DIR));
        backend.answer("GET", QStringLiteral("/leads/user-icps/"), loopback::Answer::json(QJsonArray()));
        backend.answer("GET", QStringLiteral("/ai-sdr/leads/"),
                       loopback::Answer::json(QJsonObject{{QStringLiteral("results"), QJsonArray()},
                                                          {QStringLiteral("next"), QJsonValue()}}));
    }

    void TearDown() override
    {
        LinkedinTest::TearDown();
        SvgGenImage::setAssetRoot(m_assetRoot);
    }

    // A brain controller registered in the locator, its agents loaded.
    BrainController &startBrain(const QList<QJsonObject> &agents = {brainAgentJson(1, QStringLiteral("Ann")),
                                                                    brainAgentJson(2, QStringLiteral("Bob"))})
    {
        answerAgents(agents);
        auto owned = std::make_unique<BrainController>();
        BrainController *brain = owned.get();
        platform::Locator::instance().put(std::move(owned));
        EXPECT_TRUE(waitUntil([&] { return !brain->isLoading() && !brain->isLoadingIcps(); }));
        EXPECT_TRUE(waitUntil([&] { return !brain->isLoadingLeadPlans(); }));
        return *brain;
    }

    // A controller over one agent whose knowledge has eight long sections:
    // a knowledge tab with something to scroll.
    BrainController &startBrainWithLongKnowledge()
    {
        QJsonObject sections;
        QJsonArray order;
        for (int i = 1; i <= 8; ++i) {
            const QString key = QStringLiteral("part%1").arg(i);
            sections.insert(key, QJsonObject{{QStringLiteral("title"), QStringLiteral("Part %1").arg(i)},
                                             {QStringLiteral("body_md"),
                                              QStringLiteral("What the business does, part %1. ").repeated(12).arg(i)}});
            order.append(key);
        }
        QJsonObject agent = brainAgentJson(1, QStringLiteral("Ann"));
        agent.insert(QStringLiteral("knowledge_base"),
                     QJsonObject{{QStringLiteral("sections"), sections}, {QStringLiteral("section_order"), order}});
        return startBrain({agent});
    }

    // What redraws a knowledge tab while it is read: a section saved, a link
    // added; each call brings what the tab does not show yet.
    std::vector<std::pair<const char *, std::function<void()>>> knowledgeReloads(BrainController &brain)
    {
        return {{"a section saved",
                 [&brain, this] {
                     brain.updateKnowledgeSection(QStringLiteral("part5"),
                                                  QStringLiteral("Written again, %1 times.").arg(++m_round),
                                                  QStringLiteral("Part 5"));
                 }},
                {"a link added", [&brain, this] {
                     m_links.append(BrainTextMap{{QStringLiteral("url"), QStringLiteral("https://acme.io/%1").arg(++m_round)},
                                                 {QStringLiteral("label"), QStringLiteral("Page %1").arg(m_round)}});
                     brain.webLinks.assignAll(m_links);
                 }}};
    }

    // Steps the manual clock until the condition holds.
    bool stepUntil(TestClock &clock, const std::function<bool()> &condition, qint64 stepMs = 20)
    {
        return waitUntil([&] {
            if (condition())
                return true;
            clock.step(stepMs);
            return condition();
        });
    }

private:
    QString m_assetRoot;
    int m_round = 0;
    QList<BrainTextMap> m_links;
};

// A picker's page or a section's value is a LoadResult read from a load, not
// a list some other load filled quietly: wrapping such a list in
// LoadResult::loaded makes a failed load read as "no items". A body that
// hands on a list it holds loads it itself when it has none (it awaits).

#include "tests/source_rules/source_scan.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace source_rules;

namespace {

// The lists a page holds fixed (no load fills them), by file and by what the
// wrapped value reads: the campaign filter's known types and statuses, and
// the countries the partner and team filters read from the bundled file.
const QList<std::pair<QString, QString>> kFixedLists = {
    {QStringLiteral("app/campaigns/desktop/campaign_filter_drawer.cpp"), QStringLiteral("source->values()")},
    {QStringLiteral("app/partners/small/partner_filter_sheet.cpp"), QStringLiteral("ctrl->fetchCountryOptions")},
    {QStringLiteral("app/teams/mobile/team_filter_sheet.cpp"), QStringLiteral("ctrl->fetchCountryOptions")},
};

// The `LoadResult…::loaded(…)` and `ObjectsPage::loaded(…)` of `text` whose
// value reads another object's list (`.values()`, `->`) in a body that
// awaits nothing.
QList<Site> wrappedLists(const QString &path, const QString &text)
{
    const QString code = codeOnly(text);
    static const QRegularExpression loaded(QStringLiteral("\\b(?:LoadResult\\s*<[^;{}()]*?>|ObjectsPage)\\s*::\\s*loaded\\s*\\("));
    static const QRegularExpression reaches(QStringLiteral("\\.values\\s*\\(\\s*\\)|->"));
    static const QRegularExpression await(QStringLiteral("\\bco_await\\b"));
    QList<Site> sites;
    for (auto it = loaded.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closingOf(code, open);
        if (close < 0)
            continue;
        const QString value = code.mid(open + 1, close - open - 1);
        if (!reaches.match(value).hasMatch())
            continue;
        // The body the wrap is written in: back to the brace that opens it.
        int depth = 0;
        qsizetype body = -1;
        for (qsizetype i = m.capturedStart(); i >= 0; --i) {
            if (code[i] == u'}')
                ++depth;
            else if (code[i] == u'{' && depth-- == 0) {
                body = i;
                break;
            }
        }
        const qsizetype bodyEnd = body < 0 ? -1 : closingOf(code, body);
        if (body >= 0 && bodyEnd > 0 && await.match(code.mid(body, bodyEnd - body)).hasMatch())
            continue;
        const bool fixed = std::any_of(kFixedLists.begin(), kFixedLists.end(), [&](const auto &entry) {
            return entry.first == path && value.simplified().contains(entry.second);
        });
        if (fixed)
            continue;
        const int line = lineOf(text, m.capturedStart());
        sites.append({path, line, text.section(u'\n', line - 1, line - 1)});
    }
    return sites;
}

} // namespace

TEST(WrappedLoadRuleTest, FindsAListFilledElsewhereWrappedAsLoaded)
{
    const QStringList breaking = {
        QStringLiteral("[guard](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {\n"
                       "    co_return LoadResult<QList<QString>>::loaded(staticOptions(guard->businessNames.values(), page, search));\n};"),
        QStringLiteral("return [&list](int page, QString search) -> QCoro::Task<LoadResult<QList<QString>>> {\n"
                       "    co_return LoadResult<QList<QString>>::loaded(staticOptions(list.values(), page, search));\n};"),
        QStringLiteral("[ctrl](int page, QString search) -> QCoro::Task<ObjectsPage> {\n"
                       "    co_return ObjectsPage::loaded(ctrl->cachedRows(page, search));\n};"),
    };
    for (const QString &fixture : breaking)
        EXPECT_EQ(wrappedLists(QStringLiteral("fixture.cpp"), fixture).size(), 1) << qPrintable(fixture);
}

TEST(WrappedLoadRuleTest, LeavesLoadsAndValuesReadHere)
{
    const QStringList keeping = {
        // The body loads the list when it has none.
        QStringLiteral("QCoro::Task<LoadResult<QStringList>> C::ensureNames()\n{\n"
                       "    if (!names.isEmpty())\n        co_return LoadResult<QStringList>::loaded(names.values());\n"
                       "    auto loading = loadNames();\n    co_await loading;\n"
                       "    co_return LoadResult<QStringList>::loaded(names.values());\n}"),
        // A value read from the answer itself.
        QStringLiteral("ObjectsPage read(const ApiResponse &r)\n{\n    return ObjectsPage::loaded(objectsOf(r.body));\n}"),
        QStringLiteral("co_return ctrl ? co_await ctrl->fetchPartners(page, search) : ObjectsPage::loaded({});"),
    };
    for (const QString &fixture : keeping)
        EXPECT_TRUE(wrappedLists(QStringLiteral("fixture.cpp"), fixture).isEmpty()) << qPrintable(fixture);
}

TEST(WrappedLoadRuleTest, NoListFilledElsewhereIsWrappedAsLoadedInTheTree)
{
    QList<Site> sites;
    for (const SourceFile &file : projectSources())
        sites += wrappedLists(file.path, file.text);
    EXPECT_TRUE(sites.isEmpty()) << "Hand the list's own load on (a LoadResult), or load it here when none is held:\n"
                                 << qPrintable(describe(sites));
}

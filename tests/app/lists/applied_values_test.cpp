// What a list narrows by: the filter inputs as taken at Apply, emptied by
// Clear All and, one chip at a time, by a removed chip; and its chips.
#include "app/lists/filters/applied_values.h"

#include <QDate>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

struct Values
{
    QString name;
    QList<QString> tags;
    std::optional<QDate> from;
    std::optional<QDate> to;
    friend bool operator==(const Values &, const Values &) = default;
};

// The drawer's inputs and what the list narrows by, bound as a controller
// binds them.
struct Filter
{
    platform::RxString name;
    platform::RxList<QString> tags;
    platform::Rx<std::optional<QDate>> from;
    platform::Rx<std::optional<QDate>> to;
    AppliedValues<Values> applied;
    QList<Values> told; // the values each change was told with (the chips drawn)

    Filter()
    {
        applied.onChange([this] { told.append(applied()); });
        applied.bind(u"name"_s, &Values::name, name);
        applied.bind(u"tag"_s, &Values::tags, tags);
        const auto day = [](const std::optional<QDate> &d) { return d ? d->toString(u"d MMM"_s) : u"…"_s; };
        applied.bind(u"date"_s, &Values::from, from, day);
        applied.bind(u"date"_s, &Values::to, to, day);
    }

    void fill()
    {
        name.set(u"  acme "_s);
        tags.assignAll({u"vip"_s, u"beta"_s});
        from.set(QDate(2026, 1, 5));
        to.set(QDate(2026, 1, 9));
    }
};

const Values kFilled{u"acme"_s, {u"vip"_s, u"beta"_s}, QDate(2026, 1, 5), QDate(2026, 1, 9)};

TEST(AppliedValuesTest, TakesTheInputsAtApplyOnly)
{
    Filter f;
    f.fill();
    EXPECT_EQ(f.applied(), Values{}) << "an edit before Apply narrows nothing";
    f.applied.apply();
    EXPECT_EQ(f.applied(), kFilled) << "texts are taken trimmed";
    EXPECT_EQ(f.told, QList<Values>{kFilled});

    // Edits after Apply (a drawer dismissed by its dimmed area) do not show.
    f.name.set(u"globex"_s);
    f.tags.clear();
    f.to.set(std::nullopt);
    EXPECT_EQ(f.applied(), kFilled);
    f.applied.apply();
    EXPECT_EQ(f.applied(), (Values{u"globex"_s, {}, QDate(2026, 1, 5), std::nullopt}));
}

// The chips, in the order the fields were bound: a list's entries one each
// (carrying the entry), a range's two ends in one chip while either is set.
TEST(AppliedValuesTest, MakesTheChipsFromTheValuesAsApplied)
{
    Filter f;
    f.fill();
    f.applied.apply();
    f.name.set(u"not applied"_s);
    EXPECT_EQ(f.applied.chips(), (QList<AppliedFilter>{{u"name"_s, u"acme"_s, {}},
                                                       {u"tag"_s, u"vip"_s, u"vip"_s},
                                                       {u"tag"_s, u"beta"_s, u"beta"_s},
                                                       {u"date"_s, u"5 Jan - 9 Jan"_s, {}}}));
    f.name.set(QString());
    f.tags.clear();
    f.from.set(std::nullopt);
    f.applied.apply();
    EXPECT_EQ(f.applied.chips(), (QList<AppliedFilter>{{u"date"_s, u"… - 9 Jan"_s, {}}}));
    f.applied.remove(u"date"_s);
    EXPECT_TRUE(f.applied.chips().isEmpty());
}

TEST(AppliedValuesTest, ClearAllEmptiesTheValuesAndTheInputs)
{
    Filter f;
    f.fill();
    f.applied.apply();
    f.name.set(u"not applied"_s);
    f.applied.clearAll();
    EXPECT_EQ(f.applied(), Values{});
    EXPECT_EQ(f.told.last(), Values{});
    EXPECT_TRUE(f.name().isEmpty());
    EXPECT_TRUE(f.tags.isEmpty());
    EXPECT_FALSE(f.from() || f.to());
}

// A removed chip drops what it shows, as applied and in the drawer; the
// other values stay as applied, and an edit left in the drawer without
// Apply is not taken by it.
TEST(AppliedValuesTest, ARemovedChipDropsItsValueOnly)
{
    struct Case
    {
        const char *what;
        QString chip;
        QVariant value;
        Values left;
    };
    const QList<Case> cases{
        {"a text", u"name"_s, {}, {{}, {u"vip"_s, u"beta"_s}, QDate(2026, 1, 5), QDate(2026, 1, 9)}},
        {"one of a list", u"tag"_s, u"vip"_s, {u"acme"_s, {u"beta"_s}, QDate(2026, 1, 5), QDate(2026, 1, 9)}},
        {"a whole list", u"tag"_s, {}, {u"acme"_s, {}, QDate(2026, 1, 5), QDate(2026, 1, 9)}},
        {"both ends of a range", u"date"_s, {}, {u"acme"_s, {u"vip"_s, u"beta"_s}, std::nullopt, std::nullopt}},
    };
    for (const Case &c : cases) {
        Filter f;
        f.fill();
        f.applied.apply();
        f.name.set(f.name() + u" edited"_s); // left in the drawer, not applied
        EXPECT_TRUE(f.applied.remove(c.chip, c.value)) << c.what;
        Values expected = c.left;
        EXPECT_EQ(f.applied(), expected) << c.what;
        EXPECT_EQ(f.told.last(), expected) << c.what;
        // The drawer shows the chip's input emptied and the rest as edited.
        expected.name = c.chip == u"name" ? QString() : u"  acme  edited"_s;
        EXPECT_EQ(f.name(), expected.name) << c.what;
        EXPECT_EQ(f.tags(), expected.tags) << c.what;
        EXPECT_EQ(f.from(), expected.from) << c.what;
        EXPECT_EQ(f.to(), expected.to) << c.what;
    }

    Filter f;
    f.fill();
    f.applied.apply();
    EXPECT_FALSE(f.applied.remove(u"other"_s)) << "a chip no field shows in";
    EXPECT_EQ(f.applied(), kFilled);
    EXPECT_EQ(f.told.size(), 1) << "nothing changed, nothing told";
}

struct Picked
{
    QList<QJsonObject> records;
    QList<QString> names;
    std::optional<std::pair<int, int>> range;
    friend bool operator==(const Picked &, const Picked &) = default;
};

// Records picked in a list show by their name; two lists may share a chip
// key, a removed chip's value dropping from the list of its own type only;
// a value made from two inputs (a range's bounds) counts while it differs
// from its empty value, and its chip resets those inputs.
TEST(AppliedValuesTest, LabelledListsAndMadeValues)
{
    platform::RxList<QJsonObject> records;
    platform::RxList<QString> names;
    platform::RxInt low{0};
    platform::RxInt high{10};
    AppliedValues<Picked> applied;
    applied.bind(u"who"_s, &Picked::records, records, [](const QJsonObject &r) { return r.value(u"name").toString(); });
    applied.bind(u"who"_s, &Picked::names, names);
    applied.bindMade<std::optional<std::pair<int, int>>>(
        u"range"_s, &Picked::range,
        [&]() -> std::optional<std::pair<int, int>> {
            if (low() == 0 && high() == 10)
                return std::nullopt;
            return std::pair{low(), high()};
        },
        [&] { low.set(0); high.set(10); },
        [](const auto &r) { return u"%1 - %2"_s.arg(r->first).arg(r->second); });

    const QJsonObject ann{{u"id"_s, 7}, {u"name"_s, u"Ann"_s}};
    records.assignAll({ann});
    names.assignAll({u"Bo"_s});
    high.set(5);
    applied.apply();
    EXPECT_EQ(applied.chips(), (QList<AppliedFilter>{{u"who"_s, u"Ann"_s, QVariant::fromValue(ann)},
                                                     {u"who"_s, u"Bo"_s, u"Bo"_s},
                                                     {u"range"_s, u"0 - 5"_s, {}}}));

    applied.remove(u"who"_s, QVariant::fromValue(ann));
    EXPECT_EQ(applied(), (Picked{{}, {u"Bo"_s}, std::pair{0, 5}}));
    applied.remove(u"range"_s);
    EXPECT_EQ(applied(), (Picked{{}, {u"Bo"_s}, std::nullopt}));
    EXPECT_EQ(high(), 10);
    EXPECT_EQ(names(), QList<QString>{u"Bo"_s});
}

} // namespace

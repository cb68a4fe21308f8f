/*
 * Checks how a country record is read from JSON and written back, one at a time and as a list. The
 * tests start from one valid row and change a single key, so a failure points at that key. Reading
 * one record yields an empty result and an error text on bad input, while reading a list drops
 * disabled rows but fails entirely if one element is bad.
 */
#include "app/ui_kit/country_model.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

// Builds a fresh object on each call, so a test can remove or overwrite keys without affecting the
// others.
QJsonObject row()
{
    return QJsonDocument::fromJson(R"({"id": 101, "name": "India", "code": "IN", "dialcode": "+91", "isoalpha2": "IN",
        "isoalpha3": "IND", "isoalpha4": null, "region": "Asia", "sub_region": "Southern Asia", "icon": null,
        "enabled": true})").object();
}

TEST(CountryModel, ReadsAndWritesEveryKey)
{
    const auto model = CountryModel::fromJson(row());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->id, 101);
    EXPECT_EQ(model->dialcode, QStringLiteral("+91"));
    EXPECT_EQ(model->isoalpha4, std::nullopt);
    EXPECT_EQ(model->subRegion, QStringLiteral("Southern Asia"));
    EXPECT_TRUE(model->enabled);
    // Equality with the source row means null keys such as isoalpha4 are written back as null;
    // leaving them out would make the objects differ.
    EXPECT_EQ(model->toJson(), row());
    EXPECT_EQ(CountryModel::fromJson(model->toJson()), model);
}

TEST(CountryModel, StrictAboutRequiredKeysAndTypes)
{
    QJsonObject noEnabled = row();
    noEnabled.remove(QStringLiteral("enabled"));
    ASSERT_TRUE(CountryModel::fromJson(noEnabled));
    // A missing "enabled" reads as false, whereas the table below shows that a wrongly typed one
    // is refused.
    EXPECT_FALSE(CountryModel::fromJson(noEnabled)->enabled);

    QJsonObject noRegion = row();
    noRegion.remove(QStringLiteral("region"));
    EXPECT_EQ(CountryModel::fromJson(noRegion)->region, std::nullopt);

    // Undefined stands for an absent key, other values replace the valid one. 1.5 shows that an id
    // must be a whole number.
    const std::pair<const char *, QJsonValue> broken[] = {
        {"isoalpha3", QJsonValue::Undefined}, {"id", QJsonValue::Undefined}, {"name", QJsonValue::Null},
        {"id", QStringLiteral("101")},         {"id", 1.5},                  {"dialcode", 91},
        {"enabled", QStringLiteral("true")},   {"isoalpha2", 7},
    };
    for (const auto &[key, value] : broken) {
        QJsonObject json = row();
        if (value.isUndefined())
            json.remove(QLatin1String(key));
        else
            json.insert(QLatin1String(key), value);
        QString error;
        EXPECT_FALSE(CountryModel::fromJson(json, &error)) << key;
        EXPECT_TRUE(error.contains(QLatin1String(key))) << error.toStdString();
    }
}

TEST(CountryModel, ListKeepsEnabledRowsAndFailsAsAWhole)
{
    QJsonObject disabled = row();
    disabled.insert(QStringLiteral("enabled"), false);
    // Three rows go in and two come out: the two identical enabled rows are both kept.
    const auto list = CountryModel::listFromJson({row(), disabled, row()});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 2);

    QJsonObject bad = row();
    bad.remove(QStringLiteral("isoalpha3"));
    EXPECT_FALSE(CountryModel::listFromJson({row(), bad}));
    EXPECT_FALSE(CountryModel::listFromJson({row(), 5}));
}

} // namespace

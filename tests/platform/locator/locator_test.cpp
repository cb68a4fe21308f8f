#include "platform/locator/locator.h"

#include <QCoreApplication>
#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using platform::Controller;
using platform::Lifetime;
using platform::Locator;
using platform::LocatorError;

namespace {

QStringList &events()
{
    static QStringList log;
    return log;
}

// Records its lifecycle as "<name>:<hook>".
class Recorder : public Controller
{
public:
    explicit Recorder(QString name = QStringLiteral("rec")) : name_(std::move(name)) {}
    QString name_;

protected:
    void onInit() override { events() << name_ + QStringLiteral(":init"); }
    void onReady() override { events() << name_ + QStringLiteral(":ready"); }
    void onClose() override { events() << name_ + QStringLiteral(":close"); }
};

// Distinct types: the locator keys by type.
class First : public Recorder
{
public:
    First() : Recorder(QStringLiteral("first")) {}
};
class Second : public Recorder
{
public:
    Second() : Recorder(QStringLiteral("second")) {}
};
class Third : public Recorder
{
public:
    Third() : Recorder(QStringLiteral("third")) {}
};

struct PlainService
{
    int value = 0;
};
struct NeverRegistered
{};

// Looks itself up while being built.
class SelfLookup : public Controller
{};

void processDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LocatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Locator::instance().reset();
        events().clear();
    }
    void TearDown() override
    {
        Locator::instance().reset();
        processDeferredDeletes();
    }
    Locator &locator = Locator::instance();
};

} // namespace

TEST_F(LocatorTest, KeepsTheFirstRegistrationAndDropsTheNewOne)
{
    ASSERT_TRUE(locator.put(std::make_unique<PlainService>(PlainService{1})));
    EXPECT_FALSE(locator.put(std::make_unique<PlainService>(PlainService{2})));
    EXPECT_EQ(locator.find<PlainService>().value, 1);

    // A pending lazy registration also wins over a later eager one, and the
    // dropped controller never starts.
    int built = 0;
    locator.lazyPut<First>([&] {
        ++built;
        return std::make_unique<First>();
    });
    auto rejected = std::make_unique<First>();
    QPointer<First> rejectedWatch = rejected.get();
    EXPECT_FALSE(locator.put(std::move(rejected)));
    EXPECT_TRUE(rejectedWatch.isNull()) << "the dropped object is deleted";
    EXPECT_FALSE(locator.lazyPut<First>([&] { return std::make_unique<First>(); }));
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(events().isEmpty());
    locator.find<First>();
    EXPECT_EQ(built, 1);
}

TEST_F(LocatorTest, EagerStartsAtPutLazyAtFirstLookupReadyOnTheNextTurn)
{
    locator.put(std::make_unique<First>());
    EXPECT_EQ(events(), QStringList({"first:init"}));

    bool factoryRan = false;
    locator.lazyPut<Second>([&] {
        factoryRan = true;
        return std::make_unique<Second>();
    });
    EXPECT_FALSE(factoryRan);
    EXPECT_TRUE(locator.isRegistered<Second>());
    Second &second = locator.find<Second>();
    EXPECT_EQ(&second, locator.tryFind<Second>()) << "built once";
    EXPECT_EQ(events(), QStringList({"first:init", "second:init"}));

    QCoreApplication::processEvents();
    EXPECT_EQ(events(), QStringList({"first:init", "second:init", "first:ready", "second:ready"}));

    // Removed before its ready turn: onReady never runs.
    events().clear();
    locator.put(std::make_unique<Third>());
    locator.remove<Third>();
    QCoreApplication::processEvents();
    EXPECT_EQ(events(), QStringList({"third:init", "third:close"}));
}

TEST_F(LocatorTest, DisposingARouteClosesItsObjectsAndSparesPermanentOnes)
{
    locator.setCurrentRoute(1);
    locator.put(std::make_unique<First>());
    locator.put(std::make_unique<Second>(), Lifetime::Permanent);
    bool unbuiltFactoryRan = false;
    locator.lazyPut<PlainService>([&] {
        unbuiltFactoryRan = true;
        return std::make_unique<PlainService>();
    });
    locator.setCurrentRoute(2);
    locator.put(std::make_unique<Third>());
    QPointer<First> first = &locator.find<First>();
    events().clear();

    locator.disposeRoute(1);
    EXPECT_EQ(events(), QStringList({"first:close"}));
    EXPECT_FALSE(locator.isRegistered<First>());
    EXPECT_TRUE(locator.isRegistered<Second>()) << "permanent";
    EXPECT_TRUE(locator.isRegistered<Third>()) << "another route's";
    EXPECT_FALSE(locator.isRegistered<PlainService>()) << "an unbuilt lazy registration goes with its route";
    EXPECT_EQ(locator.tryFind<PlainService>(), nullptr);
    EXPECT_FALSE(unbuiltFactoryRan);

    EXPECT_FALSE(first.isNull()) << "deletion waits for the event loop";
    processDeferredDeletes();
    EXPECT_TRUE(first.isNull());
}

TEST_F(LocatorTest, LazyObjectBelongsToTheRouteOfItsFirstLookupAndIsNotRebuilt)
{
    int builds = 0;
    locator.lazyPut<First>([&] {
        ++builds;
        return std::make_unique<First>();
    }); // registered while no route is current
    locator.setCurrentRoute(5);
    locator.find<First>();

    locator.disposeRoute(4);
    EXPECT_TRUE(locator.isRegistered<First>());
    locator.disposeRoute(5);
    EXPECT_FALSE(locator.isRegistered<First>());
    EXPECT_THROW(locator.find<First>(), LocatorError) << "a disposed factory is not run again";
    EXPECT_EQ(builds, 1);
}

TEST_F(LocatorTest, DisposalRunsNewestFirstWhileTheOthersAreStillThere)
{
    class Dependent : public Controller
    {
    protected:
        void onClose() override
        {
            events() << (Locator::instance().tryFind<First>()
                    ? QStringLiteral("dependent:close, first present")
                    : QStringLiteral("dependent:close, first gone"));
        }
    };
    locator.setCurrentRoute(3);
    locator.put(std::make_unique<First>());
    locator.put(std::make_unique<Dependent>());
    events().clear();
    locator.disposeRoute(3);
    EXPECT_EQ(events(), QStringList({"dependent:close, first present", "first:close"}));
}

TEST_F(LocatorTest, AbsentTypeAndBrokenFactoriesGiveErrorsNotCrashes)
{
    try {
        locator.find<NeverRegistered>();
        FAIL() << "expected LocatorError";
    } catch (const LocatorError &error) {
        EXPECT_NE(std::string(error.what()).find("NeverRegistered"), std::string::npos) << error.what();
    }
    EXPECT_EQ(locator.tryFind<NeverRegistered>(), nullptr);
    EXPECT_FALSE(locator.remove<NeverRegistered>());

    locator.lazyPut<PlainService>([] { return std::unique_ptr<PlainService>(); });
    EXPECT_THROW(locator.find<PlainService>(), LocatorError);
    EXPECT_EQ(locator.tryFind<PlainService>(), nullptr);

    locator.lazyPut<SelfLookup>([] {
        Locator::instance().find<SelfLookup>();
        return std::make_unique<SelfLookup>();
    });
    EXPECT_THROW(locator.find<SelfLookup>(), LocatorError) << "a cycle, not endless recursion";
}

TEST_F(LocatorTest, ControllerMayRemoveItselfAndObjectsDeletedElsewhereAreForgotten)
{
    class Leaving : public Controller
    {
    public:
        QString leave()
        {
            Locator::instance().remove<Leaving>();
            return objectName(); // still alive: deletion is deferred
        }
    };
    auto leaving = std::make_unique<Leaving>();
    leaving->setObjectName(QStringLiteral("still here"));
    locator.put(std::move(leaving));
    EXPECT_EQ(locator.find<Leaving>().leave(), QStringLiteral("still here"));
    EXPECT_FALSE(locator.isRegistered<Leaving>());

    locator.put(std::make_unique<First>());
    delete &locator.find<First>();
    EXPECT_FALSE(locator.isRegistered<First>());
    EXPECT_TRUE(locator.put(std::make_unique<First>())) << "the type can be registered again";
}

TEST_F(LocatorTest, FindOrPutCreatesOnlyWhenAbsent)
{
    int created = 0;
    auto make = [&] {
        ++created;
        return std::make_unique<PlainService>(PlainService{7});
    };
    PlainService &a = locator.findOrPut<PlainService>(make);
    PlainService &b = locator.findOrPut<PlainService>(make);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(a.value, 7);
}

TEST_F(LocatorTest, AnAliasServesTheSameObjectAndNeverClosesOrDeletesIt)
{
    locator.setCurrentRoute(5);
    locator.put(std::make_unique<Second>());
    Second &owner = locator.find<Second>();
    EXPECT_TRUE(locator.putAlias<Recorder>(&owner));
    EXPECT_FALSE(locator.putAlias<Recorder>(&owner)) << "the first registration stays";
    EXPECT_EQ(locator.tryFind<Recorder>(), &owner);
    events().clear();

    // Removing the alias leaves the object to its owner.
    EXPECT_TRUE(locator.remove<Recorder>());
    processDeferredDeletes();
    EXPECT_TRUE(events().isEmpty());
    EXPECT_EQ(locator.tryFind<Second>(), &owner);

    // With its route both go, and the object closes once.
    locator.putAlias<Recorder>(&owner);
    locator.disposeRoute(5);
    processDeferredDeletes();
    EXPECT_EQ(events(), QStringList{QStringLiteral("second:close")});
    EXPECT_FALSE(locator.isRegistered<Recorder>());
    EXPECT_FALSE(locator.isRegistered<Second>());

    // An owner deleted first takes its alias with it.
    auto *plain = new First;
    locator.putAlias<Recorder>(plain);
    delete plain;
    EXPECT_FALSE(locator.isRegistered<Recorder>());
}

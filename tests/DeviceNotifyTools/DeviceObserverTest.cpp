// The observer over a scripted platform: grouping, names and the signals for
// every kind of change, from the test's thread and from a second one.

#include "FakePlatform.h"
#include "SignalRecorder.h"

#include "DeviceNotifyTools/DeviceObserver.h"
#include "support/TempDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using DeviceNotifyTools::DeviceInfo;
using DeviceNotifyTools::DeviceObserver;
using DeviceNotifyTools::platform::InterfaceClass;

namespace {

class ObserverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        observer = std::make_unique<DeviceObserver>(std::make_unique<fake::Platform>(state));
        recorder = std::make_unique<SignalRecorder>(*observer);
    }

    // A real folder, so the drive made from it is a valid QStorageInfo.
    QString mountPoint(const QString& name) { return dir.mkdir(name); }

    // Script a disk with one mounted volume.
    void addMountedVolume(const fake::Interface& disk, const QString& volumePath)
    {
        state->volumes.push_back(fake::volume(disk.diskNumber, volumePath));
        state->mounts[volumePath] = QStringList{mountPoint(volumePath.section('/', -1))};
    }

    void deliverQueued() { QCoreApplication::processEvents(); }

    std::shared_ptr<fake::State> state = std::make_shared<fake::State>();
    support::TempDir dir;
    std::unique_ptr<DeviceObserver> observer;
    std::unique_ptr<SignalRecorder> recorder;
};

TEST_F(ObserverTest, ReaderWithTwoSlotsAndOneCardIsOneValidDevice)
{
    const fake::Interface slotB = fake::disk(2, "USB\\B", "Reader", "hub");
    const fake::Interface slotA = fake::disk(5, "USB\\A", "Reader", "hub");
    const fake::Interface emptyReader = fake::disk(9, "USB\\C", "Other", "hub2");
    state->disks = {slotB, slotA, emptyReader};
    addMountedVolume(slotA, "/vol/a1");

    ASSERT_TRUE(observer->start());

    EXPECT_EQ(recorder->names(), (QStringList{"deviceArrived", "scanFinished"}));
    const DeviceInfo& info = recorder->events.front().info;
    EXPECT_EQ(info.id, "USB\\AUSB\\B");
    EXPECT_EQ(info.name(), "ReaderReader");
    ASSERT_EQ(info.drives().size(), 1u);
    EXPECT_EQ(info.drives()[0].isValid(), true);
    EXPECT_TRUE(info.isValid());
    EXPECT_TRUE(info.removable);
}

TEST_F(ObserverTest, DeviceNameRules)
{
    struct Case {
        QString first, second, expected; // disk names in disk-number order
    };
    const Case cases[] = {
        {"Reader", "VELMORA Cam", "VELMORA Cam"},
        {"velmora one", "Velmora two", "velmora one"},
        {"Alpha", "Beta", "AlphaBeta"},
    };
    for (const Case& c : cases) {
        auto caseState = std::make_shared<fake::State>();
        // Listed out of number order: names follow the disk numbers.
        caseState->disks = {fake::disk(8, "B", c.second, "p"), fake::disk(3, "A", c.first, "p")};
        caseState->volumes = {fake::volume(3, "/v")};
        caseState->mounts["/v"] = QStringList{dir.path()};
        DeviceObserver caseObserver(std::make_unique<fake::Platform>(caseState));
        SignalRecorder caseRecorder(caseObserver);
        ASSERT_TRUE(caseObserver.start());
        ASSERT_EQ(caseRecorder.names().value(0), "deviceArrived") << c.expected.toStdString();
        EXPECT_EQ(caseRecorder.events[0].info.name(), c.expected);
    }
}

TEST_F(ObserverTest, ArrivalThenRemovalOfTheOnlyDisk)
{
    ASSERT_TRUE(observer->start());
    const fake::Interface card = fake::disk(1, "USB\\CARD", "Card", "reader");
    state->plug(card);
    EXPECT_EQ(recorder->names(), QStringList{"scanFinished"}); // no drive yet

    state->mounts["/vol/c1"] = QStringList{mountPoint("c1")};
    state->plug(fake::volume(1, "/vol/c1"));
    ASSERT_EQ(recorder->names(), (QStringList{"scanFinished", "deviceArrived"}));
    EXPECT_EQ(recorder->last().id, "USB\\CARD");

    state->unplug("/vol/c1");
    state->unplug(card.path);
    ASSERT_EQ(recorder->names(), (QStringList{"scanFinished", "deviceArrived", "deviceRemoved"}));
    EXPECT_EQ(recorder->last().id, "USB\\CARD"); // the last valid info
    EXPECT_EQ(recorder->last().drives().size(), 1u);
}

TEST_F(ObserverTest, SecondDiskOfOneReaderReplacesTheDevice)
{
    const fake::Interface first = fake::disk(1, "A", "Reader", "reader");
    state->disks = {first};
    addMountedVolume(first, "/vol/a");
    ASSERT_TRUE(observer->start());

    state->plug(fake::disk(2, "B", "Reader", "reader"));

    ASSERT_EQ(recorder->names(), (QStringList{"deviceArrived", "scanFinished", "deviceRemoved", "deviceArrived"}));
    EXPECT_EQ(recorder->events[2].info.id, "A");
    EXPECT_EQ(recorder->events[3].info.id, "AB");
}

TEST_F(ObserverTest, CardIntoAKnownEmptyReader)
{
    const fake::Interface reader = fake::disk(1, "R", "Reader", "reader");
    state->disks = {reader};
    ASSERT_TRUE(observer->start());

    state->mediaChanged(reader.path, true);
    ASSERT_EQ(recorder->names(), (QStringList{"scanFinished", "mediaArrived"}));
    EXPECT_FALSE(recorder->last().isValid());

    state->mounts["/vol/r1"] = QStringList{mountPoint("r1")};
    state->plug(fake::volume(1, "/vol/r1"));
    EXPECT_EQ(recorder->names().last(), "deviceArrived");

    state->mediaChanged(reader.path, false);
    EXPECT_EQ(recorder->names().last(), "mediaRemoved");
    state->unplug("/vol/r1");
    EXPECT_EQ(recorder->names(),
              (QStringList{"scanFinished", "mediaArrived", "deviceArrived", "mediaRemoved", "deviceRemoved"}));

    // Media news of a disk nobody knows reach no one.
    state->mediaChanged("/disk/unknown", true);
    EXPECT_EQ(recorder->names().size(), 5);
}

TEST_F(ObserverTest, SecondPartitionAddsAndRemovesADrive)
{
    const fake::Interface card = fake::disk(1, "C", "Card", "reader");
    state->disks = {card};
    addMountedVolume(card, "/vol/p1");
    ASSERT_TRUE(observer->start());

    state->mounts["/vol/p2"] = QStringList{mountPoint("p2")};
    state->plug(fake::volume(1, "/vol/p2"));
    ASSERT_EQ(recorder->names().last(), "driveArrived");
    EXPECT_EQ(recorder->last().drives().size(), 2u);

    state->unplug("/vol/p2");
    ASSERT_EQ(recorder->names().last(), "driveRemoved");
    EXPECT_EQ(recorder->last().drives().size(), 1u);
    EXPECT_EQ(recorder->names().size(), 4);
}

TEST_F(ObserverTest, MountMadeLaterTurnsTheDeviceValidAndUnmountInvalid)
{
    const fake::Interface card = fake::disk(1, "C", "Card", "reader");
    state->disks = {card};
    state->volumes = {fake::volume(1, "/vol/c1")};
    ASSERT_TRUE(observer->start());
    EXPECT_EQ(recorder->names(), QStringList{"scanFinished"});

    state->mount("/vol/c1", {mountPoint("auto")});
    EXPECT_EQ(recorder->names(), (QStringList{"scanFinished", "deviceArrived"}));
    state->mount("/vol/c1", {});
    EXPECT_EQ(recorder->names(), (QStringList{"scanFinished", "deviceArrived", "deviceRemoved"}));
    state->mount("/vol/unknown", {mountPoint("other")});
    EXPECT_EQ(recorder->names().size(), 3);
}

TEST_F(ObserverTest, NotificationsFromTheDeviceThreadArriveQueued)
{
    const fake::Interface card = fake::disk(1, "C", "Card", "reader");
    state->disks = {card};
    ASSERT_TRUE(observer->start());
    state->mounts["/vol/c1"] = QStringList{mountPoint("c1")};

    fake::onOtherThread([&] { state->plug(fake::volume(1, "/vol/c1")); });
    EXPECT_EQ(recorder->names(), QStringList{"scanFinished"});
    deliverQueued();
    ASSERT_EQ(recorder->names(), (QStringList{"scanFinished", "deviceArrived"}));
    EXPECT_EQ(recorder->events.back().thread, QThread::currentThread());
    EXPECT_TRUE(recorder->last().isValid());
}

TEST_F(ObserverTest, NotificationDuringTheScanWaitsAndRepeatsNothing)
{
    const fake::Interface card = fake::disk(1, "C", "Card", "reader");
    state->disks = {card};
    state->mounts["/vol/c1"] = QStringList{mountPoint("c1")};
    std::thread notifier;
    std::promise<void> scripted;
    state->onEnumerate = [&](InterfaceClass interfaceClass) {
        if (interfaceClass != InterfaceClass::Disk || notifier.joinable())
            return;
        notifier = std::thread([&] {
            const fake::Interface v = fake::volume(1, "/vol/c1");
            {
                std::lock_guard<std::mutex> lock(state->mutex);
                state->volumes.push_back(v);
            }
            scripted.set_value();
            // Blocks on the observer's mutex until the scan is over.
            state->interfaces->onDeviceInterface(v, true);
        });
        scripted.get_future().wait(); // the scan below now finds the volume too
    };

    ASSERT_TRUE(observer->start());
    notifier.join();
    deliverQueued();

    ASSERT_EQ(recorder->names(), (QStringList{"deviceArrived", "scanFinished"}));
    EXPECT_EQ(recorder->events[0].info.drives().size(), 1u);

    // The repeated volume was filed once: a second mount shows one more drive.
    state->mounts["/vol/c2"] = QStringList{mountPoint("c2")};
    state->plug(fake::volume(1, "/vol/c2"));
    ASSERT_EQ(recorder->names().last(), "driveArrived");
    EXPECT_EQ(recorder->last().drives().size(), 2u);
}

TEST_F(ObserverTest, SecondStartAnnouncesEveryDeviceAgain)
{
    const fake::Interface card = fake::disk(1, "C", "Card", "reader");
    state->disks = {card};
    addMountedVolume(card, "/vol/c1");
    ASSERT_TRUE(observer->start());
    ASSERT_TRUE(observer->start());
    EXPECT_EQ(recorder->names(), (QStringList{"deviceArrived", "scanFinished", "deviceArrived", "scanFinished"}));
    EXPECT_EQ(state->starts, 2);
    EXPECT_EQ(state->stops, 0); // the running thread is kept
}

TEST_F(ObserverTest, FailedStartReportsNothing)
{
    state->startResult = false;
    state->disks = {fake::disk(1, "C", "Card", "reader")};
    EXPECT_FALSE(observer->start());
    EXPECT_TRUE(recorder->events.empty());
}

TEST_F(ObserverTest, DestructionStopsTheDeviceThread)
{
    ASSERT_TRUE(observer->start());
    recorder.reset();
    observer.reset();
    EXPECT_EQ(state->stops, 1);
    EXPECT_FALSE(state->running);
}

TEST(DeviceInfoTest, ValidityAndText)
{
    DeviceInfo info;
    EXPECT_FALSE(info.isValid());
    info.id = "ID";
    EXPECT_FALSE(info.isValid()); // no drive
    info.setName("Cam");
    info.drives().emplace_back(QStringLiteral("/"));
    EXPECT_TRUE(info.isValid());
    const QStorageInfo& root = info.drives()[0];
    EXPECT_EQ(info.toString(), " m_drives [" + root.name() + ", " + root.displayName() + ", ] ID Cam \t");
}

} // namespace

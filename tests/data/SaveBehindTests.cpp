/*
 * Checks saves that a background writer puts on disk while the caller goes on. The first tests
 * drive a whole game state: a gate in the storage's fault hook stops a save inside its write, so a
 * test can read the file, ask for more saves or quit while that write is known to be under way.
 * The last two drive the writer directly in a temporary folder, with and without worker threads. A
 * held write has to be opened before, or from another thread during, a call that waits for the
 * writer, or that call would not return.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

#include "DataFixtures.h"
#include "platform/assets/BackgroundWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/WorkerPool.h"

using fixtures::World;
using WriteStep = platform::Storage::WriteStep;
namespace fs = std::filesystem;

namespace {

// Holds the writer's thread inside a write until the test opens it.
struct Gate {
    // Guards isOpen and arrivals, which the writing thread and the test's threads share.
    std::mutex mutex;
    // Serves both directions: an arrival wakes the test and the opening wakes the held write, so
    // each side waits on its own condition.
    std::condition_variable changed;
    // Stays true once set, so later writes pass without stopping but are still counted.
    bool isOpen = false;
    int arrivals = 0;

    // The storage's fault hook: waits at the write step, fails nothing.
    bool Hold(WriteStep step) {
        // Other steps return before the count, so arrivals tells how often the write step was
        // reached, not how often the hook ran.
        if (step != WriteStep::Write) return false;
        std::unique_lock lock(mutex);
        ++arrivals;
        changed.notify_all();
        changed.wait(lock, [&] { return isOpen; });
        return false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            isOpen = true;
        }
        // Sent after the lock is released, so the woken thread can take the mutex at once.
        changed.notify_all();
    }
    void AwaitArrivals(int count) {
        std::unique_lock lock(mutex);
        // The condition is tested before sleeping, so an arrival that came earlier is not missed.
        changed.wait(lock, [&] { return arrivals >= count; });
    }
    int Arrivals() {
        std::lock_guard lock(mutex);
        return arrivals;
    }
};

// A game state that writes behind the frame, read in full over a new save.
struct BehindWorld : World {
    MainData* mainData = nullptr;
    BehindWorld() {
        MainData::Setup setup = MakeSetup();
        // Part of the setup, so it must be set before Create takes the setup.
        setup.isWritingBehind = true;
        mainData = MainData::Create(*engine, setup);
        mainData->Load();
        mainData->GuestLoading(nullptr);
    }
    // What the file holds now, without waiting for the writer.
    std::string FileHints() const {
        const std::string plain = SavePlain();
        const auto at = plain.find("rest_hint_num=\"");
        // The searched text is 15 characters long, so the value starts at `at + 15` and runs to
        // the next quote: rest_hint_num="7" gives "7". A save without the attribute gives an empty
        // string.
        return at == std::string::npos ? "" : plain.substr(at + 15, plain.find('"', at + 15) - at - 15);
    }
    // A save of `hints` hints, held inside its write by `gate`.
    void SaveHeld(Gate& gate, int hints) {
        // The hook keeps a reference, so the gate must outlive the last write that can reach it.
        storage->SetFaultHook([&gate](WriteStep step) { return gate.Hold(step); });
        mainData->restHintNum = hints;
        ASSERT_TRUE(mainData->DataSave());
        // Without this wait the write might not have begun, and a later save could take its place
        // instead of queueing behind it.
        gate.AwaitArrivals(1);
    }
    int Temporaries() const {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
            count += entry.path().filename().string().starts_with(".player.xml.tmp-");
        // Each comparison adds 1 or 0; only the start of a temporary's name is fixed.
        return count;
    }
};

}  // namespace

TEST(SaveBehindTests, DataSaveReturnsBeforeTheWriteAndQuitWaitsForIt) {
    BehindWorld world;
    ASSERT_EQ(world.FileHints(), "3");
    Gate gate;
    world.SaveHeld(gate, 7);
    EXPECT_EQ(world.FileHints(), "3") << "the write is still under way";

    // Atomic because the opener thread sets it while the test thread reads it.
    std::atomic<bool> isOpened{false};
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Set before the gate opens, so a quit released by the opening is sure to find it true.
        isOpened = true;
        gate.Open();
    });
    world.engine->Quit();
    EXPECT_TRUE(isOpened) << "the quit returned while its save was still being written";
    // The thread uses locals of this test, and destroying a thread that was not joined ends the
    // program.
    opener.join();
    EXPECT_EQ(world.FileHints(), "7");
    EXPECT_EQ(world.Temporaries(), 0);
}

TEST(SaveBehindTests, SavesMadeDuringAWriteEndInTheLatestOneWrittenOnce) {
    BehindWorld world;
    Gate gate;
    world.SaveHeld(gate, 5);
    // The write of 5 is held, so 6 and 7 are each replaced while waiting and only 8 is left: two
    // writes in all, 5 and 8.
    for (int hints : {6, 7, 8}) {
        world.mainData->restHintNum = hints;
        ASSERT_TRUE(world.mainData->DataSave());
    }
    gate.Open();
    EXPECT_TRUE(world.mainData->FinishSaving());
    EXPECT_EQ(world.FileHints(), "8") << "the last save wins, written after the one under way";
    EXPECT_EQ(gate.Arrivals(), 2) << "saves waiting their turn are written once, as the latest";
    EXPECT_EQ(world.Temporaries(), 0);
}

TEST(SaveBehindTests, AReadOfTheFileWaitsForTheSaveUnderWay) {
    BehindWorld world;
    Gate gate;
    world.SaveHeld(gate, 9);
    // The opening comes from another thread because LocalFileText blocks this one until the save
    // is done.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        gate.Open();
    });
    const std::string text = world.mainData->LocalFileText();
    opener.join();
    EXPECT_NE(world.cipher.DecryptData(text).find("rest_hint_num=\"9\""), std::string::npos);
}

TEST(SaveBehindTests, AFailedWriteIsReportedAndTheFileKeepsTheLastGoodSave) {
    struct Case {
        const char* label;
        WriteStep step;
    };
    for (const Case& c : {Case{"write", WriteStep::Write}, Case{"flush", WriteStep::Sync},
                          Case{"rename", WriteStep::Rename}}) {
        SCOPED_TRACE(c.label);
        BehindWorld world;
        // A true result makes that one step fail; the steps before it run as usual.
        world.storage->SetFaultHook([step = c.step](WriteStep at) { return at == step; });
        world.mainData->restHintNum = 6;
        EXPECT_TRUE(world.mainData->DataSave()) << "handed to the writer";
        EXPECT_FALSE(world.mainData->FinishSaving());
        EXPECT_EQ(world.FileHints(), "3");
        EXPECT_EQ(world.Temporaries(), 0);
        bool isLogged = false;
        for (const auto& w : world.Warnings()) isLogged |= w.find("could not write") != std::string::npos;
        EXPECT_TRUE(isLogged);

        world.storage->SetFaultHook(nullptr);
        // The hint count is still 6 in memory, so this save carries what the failed one lost.
        EXPECT_TRUE(world.mainData->DataSave());
        EXPECT_TRUE(world.mainData->FinishSaving()) << "the next save that works clears the report";
        EXPECT_EQ(world.FileHints(), "6");
    }
}

TEST(SaveBehindTests, TheWriterFinishesEveryQueuedFileBeforeItGoes) {
    // With worker threads, and without (the writes then happen as it goes).
    for (unsigned size : {0u, 1u, 3u}) {
        SCOPED_TRACE("pool of " + std::to_string(size));
        fixtures::TempFolder folder;
        platform::Log log;
        log.SetSink([](platform::LogLevel, std::string_view) {});
        platform::Storage storage(log, folder.path);
        // Storage and pool are declared outside the inner block, so they outlive the writer, whose
        // destructor still needs them.
        platform::WorkerPool workers(size);
        {
            platform::BackgroundWriter writer(storage, workers);
            writer.Write(folder.path / "a.txt", "first");
            writer.Write(folder.path / "b.txt", "second");
            // Asked for after "first" for the same path, so the file must end as "third" whether
            // or not "first" was ever written.
            writer.Write(folder.path / "a.txt", "third");
        }
        EXPECT_EQ(storage.ReadFile(folder.path / "a.txt").value_or(""), "third");
        EXPECT_EQ(storage.ReadFile(folder.path / "b.txt").value_or(""), "second");
    }
}

// Without worker threads the writes wait for a frame's slice of jobs (or a
// Finish), in the order asked for, and the files are whole when they appear.
TEST(SaveBehindTests, WithoutThreadsTheWritesRunInTheFramesSlice) {
    fixtures::TempFolder folder;
    platform::Log log;
    log.SetSink([](platform::LogLevel, std::string_view) {});
    platform::Storage storage(log, folder.path);
    platform::WorkerPool workers(0);
    platform::BackgroundWriter writer(storage, workers);
    writer.Write(folder.path / "a.txt", "one");
    writer.Write(folder.path / "b.txt", "two");
    EXPECT_FALSE(writer.IsIdle());
    EXPECT_FALSE(storage.ReadFile(folder.path / "a.txt").has_value());
    // The hour is only a limit no run reaches, so the slice ends when both jobs are done.
    workers.RunSlice(std::chrono::hours(1));
    EXPECT_TRUE(writer.IsIdle());
    EXPECT_EQ(writer.WriteCount(), 2);
    EXPECT_EQ(storage.ReadFile(folder.path / "a.txt").value_or(""), "one");
    writer.Write(folder.path / "a.txt", "three");
    // No slice runs here, so the waiting write has to happen inside Finish.
    EXPECT_TRUE(writer.Finish());
    EXPECT_EQ(storage.ReadFile(folder.path / "a.txt").value_or(""), "three");
    EXPECT_EQ(writer.WriteCount(), 3);
}

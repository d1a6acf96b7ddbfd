// Progress and cancel of long engine work: the share done, the stop reaching the engine's
// loops on every thread of the work, and a cancelled workbook leaving no file behind.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "analysis/curves.h"
#include "analysis/parallel_runs.h"
#include "exchange/workbook.h"
#include "model/work_progress.h"
#include "support/default_column.h"

namespace {

TEST(WorkProgress, ShareGoesByPartsAndUnits) {
    zor::WorkProgress progress(4);
    EXPECT_FALSE(progress.measured());
    EXPECT_EQ(progress.share(), 0.0);
    progress.plan(10);
    progress.done(5);
    EXPECT_TRUE(progress.measured());
    EXPECT_DOUBLE_EQ(progress.share(), 0.125);  // half of the first of four parts
    progress.nextPart();
    progress.nextPart();
    EXPECT_DOUBLE_EQ(progress.share(), 0.5);  // a new part has planned nothing yet
    progress.plan(4);
    progress.done(8);
    EXPECT_DOUBLE_EQ(progress.share(), 0.75);  // more done than planned stays whole
    progress.nextPart();
    progress.nextPart();  // beyond the parts announced: held in the last
    progress.plan(2);
    progress.done(1);
    EXPECT_DOUBLE_EQ(progress.share(), 0.875);
}

TEST(WorkProgress, WithoutAContextNothingStopsOrCounts) {
    EXPECT_EQ(zor::currentWork(), nullptr);
    EXPECT_NO_THROW(zor::pollCancel());
    EXPECT_NO_THROW(zor::workDone(3));
    zor::planWork(5);
    zor::nextWorkPart();
}

// A cancelled P-M run stops on every thread that shares it and leaves its model alone
// past the point where it stopped; an uncancelled one under a context gives the same
// curve as without, and counts every call it planned.
TEST(WorkProgress, ACurveRunStopsOnEveryThreadAndCountsItsCalls) {
    zor::Model m = zor::test::meshedDefaultColumn(100);
    m.NPM = 200;
    zor::setSolverThreads(4);
    zor::Model plain = m;
    zor::RUN_PM_CURVE_ANALYSIS(plain, 0);

    zor::WorkProgress progress;
    {
        zor::WorkScope scope(&progress);
        zor::RUN_PM_CURVE_ANALYSIS(m, 0);
    }
    EXPECT_EQ(m.PM_P, plain.PM_P);
    EXPECT_EQ(m.PM_M, plain.PM_M);
    EXPECT_DOUBLE_EQ(progress.share(), 1.0);

    zor::WorkProgress cancelled;
    cancelled.cancel();
    {
        zor::WorkScope scope(&cancelled);
        EXPECT_THROW(zor::RUN_PM_CURVE_ANALYSIS(m, 90), zor::WorkCancelled);
    }
    zor::setSolverThreads(0);
}

TEST(WorkProgress, HelperThreadsTakeTheirStartersContext) {
    zor::WorkProgress progress;
    progress.plan(100);
    std::atomic<int> seen{0};
    {
        zor::WorkScope scope(&progress);
        zor::runIndependent(100, 4, [&](int) {
            if (zor::currentWork() == &progress) ++seen;
            zor::currentWork()->done(1);
        });
    }
    EXPECT_EQ(seen.load(), 100);
    EXPECT_DOUBLE_EQ(progress.share(), 1.0);
    EXPECT_EQ(zor::currentWork(), nullptr);
}

// A workbook whose writing is cancelled, before or while it is zipped up, leaves neither
// the file nor a temporary one.
TEST(WorkProgress, ACancelledWorkbookLeavesNoFile) {
    char pattern[] = "/tmp/zor-cancel-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    zor::Spreadsheet app;
    app.connect('.');
    app.setVisible(true);
    app.addWorkbook();
    for (int r = 1; r <= 200000; ++r) {
        for (int c = 1; c <= 6; ++c) app.setCell(r, c, std::to_string(r * c) + ".5");
    }
    for (int wait : {0, 50, 400}) {
        const std::string path = (dir / ("tables" + std::to_string(wait) + ".xlsx")).string();
        zor::WorkProgress progress;
        std::thread cancel([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
            progress.cancel();
        });
        {
            zor::WorkScope scope(&progress);
            EXPECT_THROW(zor::saveWorkbookXlsx(app.ActiveWorkbook(), path), zor::WorkCancelled) << wait;
        }
        cancel.join();
    }
    // A closing left to run on finishes by itself and removes what it wrote.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::is_empty(dir) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

}  // namespace

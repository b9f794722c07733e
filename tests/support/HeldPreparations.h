#pragma once

#include "Models/Transcript/BubbleTextPreparation.h"

#include <QList>

#include <functional>

// Holds the long bubble texts' preparations instead of running them on the thread pool: a
// test decides when, and in which order, each one runs (on the test's thread). What is still
// held at the end runs then, so no waiter is left waiting.
struct HeldPreparations {
    QList<std::function<void()>> jobs;

    HeldPreparations()
    {
        BubbleTextPreparation::setRunner([this](std::function<void()> job) { jobs.append(std::move(job)); });
    }
    ~HeldPreparations()
    {
        runAll();
        BubbleTextPreparation::setRunner({});
    }
    HeldPreparations(const HeldPreparations&) = delete;
    HeldPreparations& operator=(const HeldPreparations&) = delete;

    void run(qsizetype index) { jobs.takeAt(index)(); }
    void runAll()
    {
        while (!jobs.isEmpty())
            run(0);
    }
};

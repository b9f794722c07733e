#pragma once

#include <QtGlobal>

// What making a row's widget is expected to cost, learnt from the rows made before it: the
// time a row took per point of the height counted for it before it was made (its estimate,
// or its height at another width). A dearer row than expected raises the rate at once; a
// cheaper one lowers it slowly, so that after a run of cheap rows a long report is still
// expected to be dear. An idle slice asks before each row whether it still fits.
class RowMakingForecast {
public:
    // Nanoseconds a row counted at `height` points is expected to take.
    qint64 expected(int height) const;
    // A row counted at `height` points took `nanoseconds` to make and measure.
    void made(int height, qint64 nanoseconds);
    // Whether a row counted at `height` points may still start in a slice of `budget`
    // nanoseconds of which `spent` have gone: the first row of a slice always does (so that
    // every slice makes progress), the others when they are expected to end within it.
    bool fits(int height, qint64 spent, qint64 budget, bool first) const;

private:
    static int counted(int height);
    double m_perPoint = 0; // nanoseconds per point
};

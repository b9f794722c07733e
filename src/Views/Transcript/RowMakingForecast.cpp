#include "Views/Transcript/RowMakingForecast.h"

#include <algorithm>
#include <cmath>

int RowMakingForecast::counted(int height)
{
    // A row costs something however short it is counted (its widget, its name line).
    return std::max(height, 40);
}

qint64 RowMakingForecast::expected(int height) const
{
    return qint64(std::llround(m_perPoint * counted(height)));
}

void RowMakingForecast::made(int height, qint64 nanoseconds)
{
    const double rate = double(std::max<qint64>(nanoseconds, 0)) / counted(height);
    m_perPoint = rate >= m_perPoint ? rate : 0.8 * m_perPoint + 0.2 * rate;
}

bool RowMakingForecast::fits(int height, qint64 spent, qint64 budget, bool first) const
{
    return first || (spent < budget && spent + expected(height) <= budget);
}

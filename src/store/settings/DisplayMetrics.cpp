// The process-wide display metrics.
#include "DisplayMetrics.h"

#include "FixedDisplayMetrics.h"

#include <cmath>

namespace {

std::shared_ptr<const IDisplayMetrics>& Installed()
{
    // Empty until SetDisplayMetrics installs something. As a function-local static it is
    // initialised on first use, whatever the order of static initialisation.
    static std::shared_ptr<const IDisplayMetrics> metrics;
    return metrics;
}

} // namespace

const IDisplayMetrics& GetDisplayMetrics()
{
    // Made on the first call and kept for the whole process, so the returned reference stays
    // valid.
    static const CFixedDisplayMetrics fixed;
    const std::shared_ptr<const IDisplayMetrics>& installed = Installed();
    return installed ? *installed : fixed;
}

void SetDisplayMetrics(std::shared_ptr<const IDisplayMetrics> metrics)
{
    Installed() = std::move(metrics);
}

int FontHeightFromPoints(int points)
{
    // Example: 9 points at 96 DPI gives 9 x 96 / 72 = 12, returned as -12. This is the height
    // CFixedDisplayMetrics gives its default font.
    return -static_cast<int>(std::lround(points * GetDisplayMetrics().GetVerticalDpi() / 72.0));
}

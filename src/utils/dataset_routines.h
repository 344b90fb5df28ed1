#pragma once

#include <memory>

class Dataset;

namespace QELUtils {

/// An independent copy, on its first record; null when the source cannot be read.
std::unique_ptr<Dataset> CopiaDataSet(const Dataset& origem);

} // namespace QELUtils

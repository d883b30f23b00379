#pragma once

#include <QString>

namespace morven {

// The version shown in the status bar and by --version.
inline const QString kVersionText = QStringLiteral("21.0219");

}  // namespace morven

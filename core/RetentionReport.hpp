#pragma once
// Where the levels record reports retention days. The analytics facade fills these in; while they
// are empty the reports go nowhere.

#include <functional>

struct RetentionReport {
    /// Receives retention day N: the whole days from the first recorded day to today, plus 1.
    static inline std::function<void(int day)> logRetention;
    /// Receives the number of days recorded.
    static inline std::function<void(int days)> logRollingRetention;
};

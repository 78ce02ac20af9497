/*
 * Does calendar arithmetic on a date-time and derives from it the moment 180 days before now.
 */
#include "posdb/recent_customers.h"

#include <chrono>

namespace tillsetup {

db::DateTime daysBefore(const db::DateTime& moment, int days) {
    using namespace std::chrono;
    const year_month_day date{year{moment.year}, month{static_cast<unsigned>(moment.month)},
                              day{static_cast<unsigned>(moment.day)}};
    // Counting in sys_days carries over months and leap years: 1 March 2024 less 1 day is 29
    // February 2024.
    const year_month_day earlier{sys_days{date} - std::chrono::days{days}};
    // Copied first so that the time of day stays.
    db::DateTime result = moment;
    result.year = static_cast<int>(earlier.year());
    result.month = static_cast<int>(static_cast<unsigned>(earlier.month()));
    result.day = static_cast<int>(static_cast<unsigned>(earlier.day()));
    return result;
}

db::DateTime recentlyMovedSince() {
    constexpr int kRecentDays = 180;
    return daysBefore(db::DateTime::now(), kRecentDays);
}

}  // namespace tillsetup

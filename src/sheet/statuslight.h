#pragma once

#include "lightcolours.h"
#include "siteaudit.h"

// The light an audited box's status shows in, on the site report and in the window's audit:
// matches green, differs amber, no record and unreadable red.
inline QColor SiteStatusLight(TSiteStatus status) {
    switch (status) {
    case TSiteStatus::Matches:
        return LightColours::Green;
    case TSiteStatus::Differs:
        return LightColours::Amber;
    case TSiteStatus::NoRecord:
    case TSiteStatus::Unreadable:
        break;
    }
    return LightColours::Red;
}

// A light's colour washed out far enough for black text on it.
inline QColor PaleLight(const QColor& colour) {
    const auto wash = [](int c) { return 255 - (255 - c) * 22 / 100; };
    return QColor(wash(colour.red()), wash(colour.green()), wash(colour.blue()));
}

#include "ownerrights.h"

void KeepToOwner(const QString&) {
    // The settings are in the registry under the user's own key, or in the user's profile.
}

/*
 * Turns a DependencyStatus into fixed text for log lines. The returned pointers are string
 * literals, so callers need not free or copy them.
 */
#include "game/services/DependencyStatus.h"

const char* dependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        // Leaves the switch to share the final return with integers cast to the enum that match no
        // enumerator.
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

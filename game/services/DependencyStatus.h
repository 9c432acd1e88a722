#pragma once

// The answer of the analytics service's check of what it needs on the device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

// The status's name as the log shows it ("UnavailableMissing").
const char* dependencyStatusName(DependencyStatus s);

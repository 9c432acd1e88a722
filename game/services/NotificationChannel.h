#pragma once
#include <string>

// A channel that local notifications are posted on, with how the system presents them.
struct NotificationChannel {
    enum class Importance { Low, Default, High };
    enum class Visibility { Secret, Private, Public };

    std::string id, name, description;
    Importance importance = Importance::Default;
    Visibility lockScreenVisibility = Visibility::Private;
};

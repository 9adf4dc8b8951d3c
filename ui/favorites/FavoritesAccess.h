#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "favorites/FavoritesService.h"
#include "net/WebClient.h"
#include "ui/controls/ServiceWait.h"

namespace base {
class Settings;
}

// What a favorites call needs to reach the signed-in user's favorites: the settings the client
// reads, the service's address and the user token, copied when a dialog opens.
struct FavoritesAccess {
    base::Settings& settings;
    std::u16string serviceRoot;
    std::u16string token;
};

// Runs call against the user's favorites on a worker while wait's window waits (painting, the
// host answered, input held off); nothing when another wait runs or the wait ended first. call
// gets a service of its own and must not touch any window.
template <class Result>
std::optional<Result> CallFavorites(ServiceWait& wait, const FavoritesAccess& access,
                                    std::function<Result(favorites::FavoritesService&)> call) {
    return wait.Run<Result>([&settings = access.settings, root = access.serviceRoot,
                             token = access.token, call = std::move(call)] {
        net::WebClient client(settings);
        favorites::FavoritesService service(client, root, token);
        return call(service);
    });
}

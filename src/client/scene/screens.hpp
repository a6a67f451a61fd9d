#pragma once
// One registration per screen. registerScreen<View, Model>(c, "home.mailView") puts the
// scene under "scene.home.mailView" and its view model under "home.mailView"; both are
// made with the context, so nothing inside a screen reaches for the bound one. Each
// scene group (default, home, map, active) lists its screens in its own screens.cpp.
#include <memory>
#include <string>
#include <type_traits>

#include "client/context.hpp"
#include "client/gamelib/gFunc.hpp"
#include "engine/engine.hpp"

namespace client {

// The model argument of a screen without a view model.
struct NoViewModel {};

namespace detail {
template <class T>
std::shared_ptr<T> makeWith(Context& c) {
    if constexpr (std::is_constructible_v<T, Context&>) {
        return std::make_shared<T>(c);
    } else {
        return std::make_shared<T>();
    }
}
}  // namespace detail

template <class View, class Model = NoViewModel>
void registerScreen(Context& c, const std::string& name) {
    static_assert(std::is_base_of_v<engine::Scene, View>, "a screen's view is a scene");
    Context* cp = &c;
    c.engine.scenes->registerScene(GFunc::moduleName(name), [cp] { return detail::makeWith<View>(*cp); });
    if constexpr (!std::is_same_v<Model, NoViewModel>) {
        static_assert(std::is_base_of_v<ViewModel, Model>, "a screen's model is a view model");
        c.gFunc->registerModel(name, [cp]() -> ViewModelPtr { return detail::makeWith<Model>(*cp); });
    }
}

// The registration file of each scene group.
void registerDefaultScreens(Context& c);
void registerHomeScreens(Context& c);
void registerMapScreens(Context& c);
void registerActiveScreens(Context& c);

// Every group's screens; buildContext calls it.
void registerScreens(Context& c);

}  // namespace client

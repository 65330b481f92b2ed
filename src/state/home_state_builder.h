#pragma once
#include <functional>
#include <optional>
#include <stdexcept>

#include "state/home_state.h"

namespace velarin {

// build() met a field with no value. what() names the class and the field.
class HomeStateBuildError : public std::logic_error
{
public:
    explicit HomeStateBuildError(const char* field);
    const char* field() const { return m_field; }

private:
    const char* m_field;
};

// The mutable companion of HomeState. Made from a state it holds that state and copies
// nothing until the first read or write of a field; build() then returns the held state
// itself when nothing was touched, and a new instance otherwise.
class HomeStateBuilder
{
public:
    // Every field absent.
    HomeStateBuilder() = default;
    explicit HomeStateBuilder(HomeState held) : m_held(std::move(held)) {}

    // Reading counts as touching: it copies the held state's fields out first.
    // A setter given std::nullopt makes the field absent.
#define VELARIN_X(Type, name, setter)                                                              \
    const std::optional<Type>& name()                                                              \
    {                                                                                              \
        unpack();                                                                                  \
        return m_fields.name;                                                                      \
    }                                                                                              \
    HomeStateBuilder& setter(std::optional<Type> value)                                            \
    {                                                                                              \
        unpack();                                                                                  \
        m_fields.name = std::move(value);                                                          \
        return *this;                                                                              \
    }
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X

    HomeStateBuilder& update(const std::function<void(HomeStateBuilder&)>& fn);

    // Throws HomeStateBuildError naming the first absent field; the builder keeps its fields.
    HomeState build();

    // Still holding an untouched state (nothing copied yet).
    bool isHoldingState() const
    {
        return m_held.has_value();
    }

private:
    void unpack();

    struct Slots
    {
#define VELARIN_X(Type, name, setter) std::optional<Type> name;
        VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    };

    std::optional<HomeState> m_held;
    Slots m_fields;
};

} // namespace velarin

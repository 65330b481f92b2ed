/*
 * Moves a home state between the held object and a set of optional slots. Each step expands the
 * same field list, so a field added there is copied, checked and built with no change here.
 * build() holds its own result, so a second call with nothing touched between returns that same
 * state.
 */
#include "state/home_state_builder.h"

#include <QString>

namespace velarin {

HomeStateBuildError::HomeStateBuildError(const char* field)
    : std::logic_error(QStringLiteral("HomeState: field \"%1\" has no value")
                           .arg(QLatin1StringView(field))
                           .toStdString()),
      m_field(field)
{}

void HomeStateBuilder::unpack()
{
    if (!m_held)
        return;
    // The reference points into the state that m_held owns, so the reset must come after the last
    // copy.
    const HomeState::Fields& held = *m_held->d;
#define VELARIN_X(Type, name, setter) m_fields.name = held.name;
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    m_held.reset();
}

HomeStateBuilder& HomeStateBuilder::update(const std::function<void(HomeStateBuilder&)>& fn)
{
    if (fn)
        fn(*this);
    return *this;
}

HomeState HomeStateBuilder::build()
{
    if (m_held)
        return *m_held;
#define VELARIN_X(Type, name, setter)                                                              \
    if (!m_fields.name)                                                                            \
        throw HomeStateBuildError(#name);
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    auto fields = std::make_shared<HomeState::Fields>();
// Every slot has passed the check above, so no dereference here meets an empty optional.
#define VELARIN_X(Type, name, setter) fields->name = *m_fields.name;
    VELARIN_HOME_STATE_FIELDS(VELARIN_X)
#undef VELARIN_X
    m_held = HomeState(std::move(fields));
    return *m_held;
}

} // namespace velarin

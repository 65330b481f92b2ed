#pragma once
#include <QString>
#include <functional>

#include "state/home_state.h"
#include "widgets/frame/page.h"

class QLocale;
class QButtonGroup;
class QLabel;

namespace velarin {

class ActionButton;
class Appearance;
class AppTextInput;
class HomeBloc;
class LanguageHost;
class NumberDisplay;
class Spinner;
class TextSize;

// The student's name, e-mail, phone and password, sent with OnUpdateProfile, and the
// English/Arabic switch. The fields start from the current loginResponse and are reset
// only when a new loginResponse record arrives, so a state about something else never
// wipes what the student is typing.
class ProfileScreen : public Page
{
    Q_OBJECT
public:
    // numbers, textSize and appearance are the install's display choices the page offers;
    // choose switches the app to a locale (every screen rebuilds in it).
    ProfileScreen(HomeBloc& bloc, const LanguageHost& languages, NumberDisplay& numbers,
                  TextSize& textSize, Appearance& appearance,
                  std::function<void(const QLocale&)> choose, QWidget* parent = nullptr);
    ~ProfileScreen() override;

    AppTextInput* nameInput() const { return m_name; }
    AppTextInput* emailInput() const { return m_email; }
    AppTextInput* phoneInput() const { return m_phone; }
    AppTextInput* passwordInput() const { return m_password; }
    ActionButton* modifyButton() const { return m_modify; }
    ActionButton* englishButton() const { return m_english; }
    ActionButton* arabicButton() const { return m_arabic; }
    Spinner* spinner() const { return m_spinner; }

    // "Modify": posts OnUpdateProfile unless a field shows an error.
    void submit();
    // 0: English (en-US), 1: Arabic (ar-AE).
    void chooseLanguage(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void render(const HomeState& state);
    void listen(const HomeState& state);
    void fillFrom(const LoginRecord& record);
    void validateEmail();
    void validatePhone();
    void validatePassword();
    void showLanguage();
    void retranslate();

    HomeBloc& m_bloc;
    const LanguageHost& m_languageHost;
    const NumberDisplay& m_numbers;
    const std::function<void(const QLocale&)> m_chooseLanguage;
    AppTextInput* m_name;
    AppTextInput* m_email;
    AppTextInput* m_phone;
    AppTextInput* m_password;
    QLabel* m_nameLabel;
    QLabel* m_emailLabel;
    QLabel* m_phoneLabel;
    QLabel* m_passwordLabel;
    ActionButton* m_english;
    ActionButton* m_arabic;
    QButtonGroup* m_languages;
    QWidget* m_languageGroup; // the two buttons, a labelled group for screen readers
    ActionButton* m_modify;
    Spinner* m_spinner;

    // Absent until the field is first edited.
    bool m_emailEdited = false;
    bool m_phoneEdited = false;
    bool m_passwordEdited = false;
};

} // namespace velarin

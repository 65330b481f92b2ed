// Texts that arrive from the academy service at run time (dashboard category names and
// every "message" it sends). Listed once here so lupdate keeps them in the tables;
// screens look them up with translate().
#include <QtGlobal>

namespace velarin {

extern const char* const kServiceTexts[];
const char* const kServiceTexts[] = {
    // Dashboard categories.
    QT_TRANSLATE_NOOP("Velarin", "Medicine"),
    QT_TRANSLATE_NOOP("Velarin", "Dentistry"),
    QT_TRANSLATE_NOOP("Velarin", "Pharmacy"),
    QT_TRANSLATE_NOOP("Velarin", "Nursing"),
    QT_TRANSLATE_NOOP("Velarin", "Medical Laboratories"),
    QT_TRANSLATE_NOOP("Velarin", "News"),
    QT_TRANSLATE_NOOP("Velarin", "Quizzes"),
    QT_TRANSLATE_NOOP("Velarin", "About Us"),
    QT_TRANSLATE_NOOP("Velarin", "Contact Us"),
    QT_TRANSLATE_NOOP("Velarin", "How To Register"),
    // Messages.
    QT_TRANSLATE_NOOP("Velarin", "The given data was invalid."),
    QT_TRANSLATE_NOOP("Velarin", "Unauthenticated."),
    QT_TRANSLATE_NOOP("Velarin", "Not found."),
    QT_TRANSLATE_NOOP("Velarin", "Method not allowed."),
    QT_TRANSLATE_NOOP("Velarin", "Malformed request."),
    QT_TRANSLATE_NOOP("Velarin", "The request is too large."),
    QT_TRANSLATE_NOOP("Velarin", "The service is busy, please try again."),
    QT_TRANSLATE_NOOP("Velarin", "These credentials do not match our records."),
    QT_TRANSLATE_NOOP("Velarin", "The demo account is not available now."),
    QT_TRANSLATE_NOOP("Velarin", "This account is blocked."),
    QT_TRANSLATE_NOOP("Velarin", "Too many failed attempts. Please try again later."),
    QT_TRANSLATE_NOOP("Velarin", "Successfully logged out."),
    QT_TRANSLATE_NOOP("Velarin", "We have emailed your password reset link."),
    QT_TRANSLATE_NOOP("Velarin", "Profile updated successfully."),
    QT_TRANSLATE_NOOP("Velarin", "This code is not valid."),
    QT_TRANSLATE_NOOP("Velarin", "This code has already been used."),
    QT_TRANSLATE_NOOP("Velarin", "You already own this course."),
    QT_TRANSLATE_NOOP("Velarin", "You already own this subject."),
    QT_TRANSLATE_NOOP("Velarin", "The course has been purchased successfully."),
    QT_TRANSLATE_NOOP("Velarin", "The subject has been purchased successfully."),
    QT_TRANSLATE_NOOP("Velarin", "You have to buy the subject or course First"),
};

} // namespace velarin

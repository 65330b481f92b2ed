#include "screens/courses/code_controller.h"

#include "app/app_context.h"

CodeController& CodeController::forCourses()
{
    return named(QStringLiteral("coursesCodeController"));
}

CodeController& CodeController::forSubjects()
{
    return named(QStringLiteral("subjectsCodeController"));
}

CodeController& CodeController::named(const QString& name)
{
    AppContext* context = AppContext::current();
    Q_ASSERT_X(context, "CodeController", "no AppContext");
    auto* controller = context->findChild<CodeController*>(name, Qt::FindDirectChildrenOnly);
    if (!controller) {
        controller = new CodeController(context);
        controller->setObjectName(name);
    }
    return *controller;
}

void CodeController::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged(m_text);
}

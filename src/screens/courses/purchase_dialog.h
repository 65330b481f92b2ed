#pragma once
#include "models/courses/catalogue_entry.h"
#include "widgets/frame/dialogs.h"

namespace velarin {

class ActionButton;
class AppTextInput;
struct CatalogueContext;
class CodeController;
class HomeBloc;
class NumberDisplay;
class UrlLauncher;

// Buying a whole course or one subject with a purchase code. The code field is bound to the
// kind's CodeController; "Ok" (or Enter in the field) is possible exactly while the code is
// not empty, posts the purchase with the code as typed and closes. Closing otherwise posts
// nothing. "Contact Us" opens the academy's contact address from the site info.
class PurchaseDialog : public PlainDialog
{
    Q_OBJECT
public:
    enum class Kind { Course, Subject };

    // code: the kind's typed code, kept between dialogs.
    PurchaseDialog(HomeBloc& bloc, UrlLauncher& launcher, const NumberDisplay& numbers,
                   CodeController& code, Kind kind, CatalogueEntry item, QWidget* parent = nullptr);

    // Shows it window-modal over parent, bound to the context's code of its kind; it deletes
    // itself when closed.
    static PurchaseDialog* open(const CatalogueContext& context, QWidget* parent, Kind kind,
                                const CatalogueEntry& item);

    Kind kind() const { return m_kind; }
    const CatalogueEntry& item() const { return m_item; }
    AppTextInput* codeInput() const { return m_code; }
    ActionButton* okButton() const { return m_ok; }
    ActionButton* contactButton() const { return m_contact; }

private:
    // "Buy  <name>", the title and the green bar.
    QString buyText() const;
    QWidget* makeTitle() const;
    QWidget* makeContent();
    void updateOk();
    void submit();
    void contactUs();

    HomeBloc& m_bloc;
    UrlLauncher& m_launcher;
    const NumberDisplay& m_numbers;
    Kind m_kind;
    CatalogueEntry m_item;
    CodeController& m_controller;
    AppTextInput* m_code = nullptr;
    ActionButton* m_ok = nullptr;
    ActionButton* m_contact = nullptr;
};

} // namespace velarin

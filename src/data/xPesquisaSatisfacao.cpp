/*
 * Holds the export form's hook in a function-local static, shared by the installer that assigns it
 * and its callers.
 */
#include "data/xPesquisaSatisfacao.h"

std::function<void(QWidget* dono)>& MostraFormWebService()
{
    static std::function<void(QWidget*)> gancho;
    return gancho;
}

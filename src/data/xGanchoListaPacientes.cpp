/*
 * Holds the one patient-list hook, returned by reference for assignment.
 */
#include "data/xGanchoListaPacientes.h"

std::function<int(QWidget* chamador)>& EscolhePacienteDaLista()
{
    static std::function<int(QWidget*)> gancho;
    return gancho;
}

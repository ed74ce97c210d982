// The main window's hooks into the libraries above it.
#include "workstation/xPrincipal.h"

// Each function here returns a reference to its own static, created at the first call. Assigning
// through it installs the hook; until then it is empty, and calling an empty std::function throws.
std::function<void(QWidget*)>& MostraAtualizarDados()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& MostraAvisoCCIH()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& IniciaTarefaPerfil()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<void(QWidget*)>& AtualizaEmergencia()
{
    static std::function<void(QWidget*)> f;
    return f;
}

std::function<bool(QWidget*)>& MostraAlteraSenha()
{
    static std::function<bool(QWidget*)> f;
    return f;
}

std::function<void()>& FechaPainelChamada()
{
    static std::function<void()> f;
    return f;
}

// Unlike the single hooks, this list can hold several rules, added by appending.
QList<std::function<void()>>& AntesDeEncerrarPorInatividade()
{
    static QList<std::function<void()>> regras;
    return regras;
}

// The rules of the exam requests (CPS6, ExamPaciente), the appointments (Marcacao) and
// the surgery bookings (MarcaCir) of the main data module, and what they need of the
// libraries above it.
#pragma once

#include <QString>
#include <functional>

class TDados;
class TRegrasPedidoExame;
class TRegrasMarcacao;
class TRegrasMarcaCir;

// The rights check of the menu programs ("TemAcesso" with the menu indexes 0): does the
// logged user hold the named program of the given kind. LigaRegrasAgenda assigns the
// rights of the menu programs; unassigned, no user holds a named restriction.
std::function<bool(const QString& programa, const QString& tipo)>& TemAcessoAgenda();

// The acting user's password asked again before a change (the institution's
// LOGINDINAMICO); false when the user cancelled. LigaRegrasAgenda assigns the data
// module's confirmation; unassigned, a change that needs the confirmation is refused.
std::function<bool()>& ConfirmaUsuarioAgenda();

// The rule objects live as children of the module and die with it. The handlers are
// public members, so a form that detaches a binding around an edit of its own can call
// or bind them again.
struct RegrasAgenda {
    TRegrasPedidoExame* pedidos = nullptr;
    TRegrasMarcacao* marcacao = nullptr;
    TRegrasMarcaCir* cirurgia = nullptr;
};
RegrasAgenda LigaRegrasAgenda(TDados& dados);

// Locking the prescription ("Travar"): its open medication lines become a numbered part
// and, the first time, its exams become worklist requests, appointments, authorization
// requests and account items.
//
// The lock asks first (the question, the password, one justification per exam the plan
// authorizes) and then writes everything in one unit of work: a refusal undoes it all and
// the prescription stays open as before. An account item one exam cannot have undoes that
// exam's charge alone; those exams are listed at the end and charged later. The exam work
// is done once, by the run that locks the prescription: later runs only give new lines
// the next part.
#pragma once

#include <QString>
#include <functional>

class TCad_NotaMed;
class TDados;

struct OpcoesTrava {
    bool pergunta = true;      // offer the lock and ask for it (the password is asked either way)
    bool numeraParte = true;   // give the open lines the next part number
};

// Locks the prescription the form stands on. True when it is locked when the call ends.
bool TravaPrescricao(TCad_NotaMed& form, const OpcoesTrava& opcoes = {});

// The authorization request of one exam the plan authorizes: one header, one item.
struct PedidoAutorizacaoExame {
    int codigocps = 0;
    int medico = 0;          // the prescriber
    int codigoServ = 0;
    QString codigoAMB;
    int quantidade = 1;
    QString justificativa;
};
// Writes the request and returns its number; refuses (its message, then db::Abort) or
// throws the engine's error. Assigned by the billing library, whose request rules these
// are; unassigned, the lock asks for no justification and requests nothing.
std::function<int(TDados&, const PedidoAutorizacaoExame&)>& SolicitaAutorizacaoExame();

// The imaging group's agenda parameter of a code ("AgendaRXPacInterno" ...), empty when
// the code is in no group.
QString AgendaDoGrupoImagem(const QString& codigoAMB);

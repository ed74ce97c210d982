// What the central error handler does with one engine error: the boxes it shows, in
// order, and whether the program ends. Kept apart from the dialogs so that the whole
// code table reads as data.
#pragma once

#include <QString>
#include <vector>

#include "platform/ui/Dialogs.h"

namespace db {
class EngineError;
}

struct CaixaErroBanco {
    ui::MessageKind tipo = ui::Warning;
    QString texto;
    bool simNao = false;   // Yes and No buttons; otherwise OK alone
};

struct TratamentoErroBanco {
    enum class Fim {
        Segue,          // the program goes on whatever the answers
        Encerra,        // ends after the boxes
        EncerraSeSim,   // ends when every box was answered Yes; a No stops the chain
        EncerraSeNao,   // ends when the box was answered No
    };
    std::vector<CaixaErroBanco> caixas;
    Fim fim = Fim::Segue;
    bool erroFinal = false;     // ErroFinal is set before ending
    bool donoDaTrava = false;   // the lock-owner lookup decides what is shown
    // The connection to the server was lost: when the first box is answered Yes and the
    // program goes on, the lost databases are attached again.
    bool reconecta = false;
};

// The handling of an engine error by its code (the first code of the status vector)
// and the engine's text.
TratamentoErroBanco PlanoErroBanco(long codigo, const QString& mensagem);

// The handling of an engine error as the handler reads it: a lost connection by any of
// the engine's disconnection codes, and by the errors a dead attachment leaves behind
// when a database stopped answering (`bancoSemResposta`); a write the server's disk
// refused; Firebird 3's form of the lock conflict; everything else by its code.
TratamentoErroBanco PlanoErroBanco(const db::EngineError& erro, bool bancoSemResposta);

// The line a lost connection's box begins with when a save was on its way.
QString MensagemGravacaoIncerta();
// The server could not write its disk (full or failing).
QString MensagemDiscoDoServidor(const QString& detalhe);
// The row was held by a workstation that has finished since.
QString MensagemTravaLiberada();

// Line n (from 1) of a text whose lines end with CR LF; the last line when the text has
// fewer; empty for an empty text.
QString LinhaDoTexto(const QString& texto, int n);

// The transaction number the engine names at the end of a lock-conflict message: the 30
// characters after "number is ", as taken (empty when the message names none).
QString TransacaoDaTrava(const QString& mensagem);

// The message that names the workstation holding the lock.
QString MensagemDonoDaTrava(const QString& endereco, const QString& transacao);
// The message when the holder could not be looked up.
QString MensagemTravaSemDono();

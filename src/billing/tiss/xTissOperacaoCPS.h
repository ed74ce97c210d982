// The road every TISS operation of the attendance record takes: the attendance's plan, the
// configuration checks, the waiting panel, the request file in the TISS folder, the post,
// the reply kept under that folder and stored in the attendance's image bank. The request
// holds the provider's login and password: it is deleted, and the panel hidden, on every
// path out of the operation.
#pragma once

#include "billing/tiss/xDEzuvUDU.h"
#include "billing/tiss/xTissRespostaWS.h"

#include <QString>

class RegistroAtendimento;

// The record's TISS component, made on first use and kept for the form's life.
DEzuvUDU& TissANS(RegistroAtendimento& cadastro);

// The shared plan moved to the attendance's plan when it stands on another one.
void PosicionaConvenioDoAtendimento();

// The guide number of the provider for an attendance: the current year and its key.
QString NumeroGuiaPrestadorCPS(int codigocps);

class OperacaoTISSCPS {
public:
    struct Definicao {
        const char* colunaEndereco;   // of CONVENIO: the operation's web-service address
        QString mensagemEndereco;     // shown when that address is blank
        QString legenda;              // of the waiting panel; empty keeps the one it has
        QString arquivoPedido;        // in the TISS folder
        QString pastaResposta;        // XML/<pasta> under the TISS folder
        QString arquivoResposta;
        QString encoding;
        bool SOAPUTF8 = true;
    };

    // Positions the plan and checks its settings (each failure: its message, then
    // db::Abort), shows the panel and prepares the component and its request file.
    OperacaoTISSCPS(RegistroAtendimento& cadastro, Definicao definicao);
    ~OperacaoTISSCPS();
    OperacaoTISSCPS(const OperacaoTISSCPS&) = delete;
    OperacaoTISSCPS& operator=(const OperacaoTISSCPS&) = delete;

    DEzuvUDU& tiss;

    // The transaction header from the plan, the company and the clock.
    void preencheCabecalho(Tdm_tipoTransacao tipo);
    // Posts the request, keeps the reply file ("ERRO: " and the reason when it cannot be
    // written, then goes on) and gives the reply.
    RespostaTISS envia();
    // The panel's caption, then hidden.
    void escondePainel(const QString& legenda = {});
    // One row of the attendance's image bank holding the kept reply.
    void guardaResposta(const QString& nome, const QString& descricao);

    QString caminhoResposta() const { return caminhoResposta_; }
    // The patient's name of the attendance (the shared patient positioned on it).
    QString nomePaciente() const;

    // Columns of the shared datasets, trimmed.
    static QString texto(const char* dataset, const char* coluna);

private:
    RegistroAtendimento& cadastro_;
    Definicao definicao_;
    QString caminhoResposta_;
};

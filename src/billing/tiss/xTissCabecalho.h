// The transaction header of every TISS message and SOAP request.
#pragma once

#include "billing/tiss/xTissPersistente.h"
#include "billing/tiss/xTissTipos.h"

#include <QDate>
#include <QString>
#include <QTime>

class TidentificacaoPrestador : public TPersistent {
public:
    TISS_PERSISTENTE(TidentificacaoPrestador)

    QString registroANS;
    QString identificacaoPrestador;

    // One element line without indentation: CNPJ, CPF or the operator's own code, chosen by
    // the checks on the value as stored (punctuation or blanks make it an operator code).
    QString getIdentificacaoPrestador() const;
};

class TidentificacaoTransacao : public TPersistent {
public:
    TISS_PERSISTENTE(TidentificacaoTransacao)

    Tdm_tipoTransacao tipoTransacao = ENVIO_LOTE_GUIAS;
    QString sequencialTransacao;
    QDate dataRegistroTransacao;   // null: not set
    QTime horaRegistroTransacao;   // null: not set

    static QString getTipoTransacao(Tdm_tipoTransacao tipo) { return nomeTipoTransacao(tipo); }
};

class TloginSenha : public TPersistent {
public:
    TISS_PERSISTENTE(TloginSenha)

    QString loginPrestador;
    QString senhaPrestador;
};

class TcabecalhoTransacao : public TPersistent {
public:
    TISS_PERSISTENTE(TcabecalhoTransacao)

    TidentificacaoTransacao identificacaoTransacao;
    QString falhaNegocio;
    TidentificacaoPrestador origem;
    TidentificacaoPrestador destino;
    TloginSenha loginSenhaPrestador;
};

// The imaging order (HL7 2.3.1 ORM^O01) that announces an exam of an attendance to the
// modality worklist server, and the exchange with that server: one framed message out,
// one acknowledgement back. Kept apart from the data module so it can be built and
// tested from plain values.
#pragma once

#include "platform/net/Mllp.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

// The values of one order, as they stand in the attendance, its patient, the item and
// the institution.
struct DadosOrdemWorklist {
    QString codigoCps;          // CPS1.CODIGOCPS, also the accession number
    QString codigoPac;          // CPS1.CODIGOPAC
    QDateTime dataFat;          // CPS1.A_DATAFAT
    QString nome, mae;          // Paciente.A_NOME, MAE
    QDate nascimento;           // Paciente.NASC
    QString sexo;               // Paciente.SEXO
    QString endereco, complemento, cidade, uf, cep;
    QString telefone, telefone3;
    QString procedimento;       // CPS2.NOMEPROCEDIMENTO (only its first 70 characters travel)
    QString razaoSocial;        // Empresas.RAZAOSOCIAL
    QString operadorSobrenome;  // ORC-10 entered by: the installation's operator
    QString operadorNome;
    QString idControle;         // MSH-10, unique per message
    QDateTime agoraTransacao;   // ORC-9
    QDateTime agoraEfetivo;     // ORC-15
};

class OrdemWorklistHL7 {
public:
    // A value written inside a field: the separators and the escape character become
    // HL7 escapes (\F\ \S\ \T\ \R\ \E\) and line breaks hex escapes, so no value can
    // move the fields or segments after it.
    static QString escapa(const QString& valor);

    // The five segments MSH, PID, ORC, OBR, ZDS, without their line ends.
    static QStringList segmentos(const DadosOrdemWorklist& dados);

    // The message text: every segment followed by CR LF, in ISO 8859-1 (the message
    // declares no character set; a character outside it travels as "?").
    static QByteArray mensagem(const QStringList& segmentos);
};

class EnvioWorklist {
public:
    // Sends the message to the worklist server and waits (bounded) for its reply.
    // Returns only when the reply is an acknowledgement whose MSA-1 is "AA"; a refusal,
    // an unreadable reply, a failed connection or silence raise net::NetError.
    static void envia(const net::mllp::Peer& servidor, const QByteArray& mensagem);

    // MSA-1 of an acknowledgement (empty when the reply carries no MSA segment).
    static QString codigoReconhecimento(const QByteArray& resposta);
};

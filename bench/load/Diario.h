// The journal of one simulated workstation: one JSON object a line, appended and flushed
// as each event happens, so that a workstation killed at any moment leaves every line it
// wrote. An operation writes "inicio" before it starts (with what it means to do) and,
// after its commit, "feito" with the keys and values the database must hold; a refusal
// writes "recusa" with the system's message; a lost connection "incerto" (the commit may
// or may not have reached the server); anything else "erro".
#pragma once

#include <QFile>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>

class TDiarioCarga {
public:
    TDiarioCarga(const QString& arquivo, const QString& estacao);

    void inicio(int seq, const QString& op, const QVariantMap& intencao);
    // `classe` and `codigo` classify a failure: "conexao", "disco", "trava", "regra" or
    // "erro", with the engine's code (0 when no engine error was met). `mais`: what else
    // the line says of the operation ("abertas": the transactions it left running on the
    // server, each with the selects whose cursors keep it; "dono": the server's number of
    // the transaction that held the row it met).
    void fim(int seq, const QString& op, const QString& fase, double ms, const QVariantMap& chaves,
             const QVariantMap& valores, const QString& mensagem, const QString& classe = {}, long codigo = 0,
             const QJsonObject& mais = {});
    // Lines that are not operations: "entrada" (logged in), "saida" (ended), "encerrado"
    // (the program's error handler ended the run), with a text.
    void evento(const QString& tipo, const QString& texto);

    const QString& estacao() const { return estacao_; }

private:
    void escreve(QJsonObject linha);
    QFile arquivo_;
    QString estacao_;
};

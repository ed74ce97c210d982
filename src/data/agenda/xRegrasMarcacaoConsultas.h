// The single-row reads of the appointment list's computed values, prepared once and
// run for every row read, and the settings that hold for one opening of the list.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

#include "data/agenda/xRegrasMarcacao.h"

struct TRegrasMarcacao::Consultas {
    explicit Consultas(TDados& dados);
    ~Consultas();

    void NovaAbertura();   // the next opening reads the settings again

    bool MostraAutorizacao();   // config.ini [Marcacao] Autorizacao = "1"
    bool MostraSolicitante();   // the user's ExibirSolicitanteAgenda = "S"
    bool MostraLeito();         // parameter leitoemergencia = "S"

    QVariant Autorizacao(qint64 marcacao);
    QVariant Solicitante(const QString& cremeb);
    QVariant Leito(qint64 marcacao);
    QVariantMap Paciente(qint64 codigoPac);   // EMAIL, NASC
    QVariant Atendimento(qint64 marcacao);

private:
    struct Leitura;
    QVariantMap primeira(std::unique_ptr<Leitura>& l, const QString& sql, const QVariantMap& params);

    TDados& d;
    std::optional<bool> autorizacao_, solicitante_, leito_;
    std::unique_ptr<Leitura> lAutorizacao_, lSolicitante_, lLeito_, lPaciente_, lAtendimento_;
};

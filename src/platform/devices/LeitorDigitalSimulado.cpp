/*
 * Answers index and device calls from a script the test owns, logging each one before deciding its
 * result, so failed calls are recorded too. A capture needs an earlier abre and a non-empty
 * finger; the template it builds is then looked up by exact text among those indexed.
 */
#include "platform/devices/LeitorDigitalSimulado.h"

namespace devices {

int LeitorDigitalSimulado::adicionaIndice(const QString& modelo, const QString& usuario)
{
    roteiro_->chamadas << QStringLiteral("indice ") + usuario;
    if (roteiro_->erroIndice)
        return roteiro_->erroIndice;
    indice_.emplace_back(modelo, usuario);
    return 0;
}

int LeitorDigitalSimulado::identifica(const QString& modelo, int nivelSeguranca)
{
    roteiro_->chamadas << QStringLiteral("identifica %1").arg(nivelSeguranca);
    usuario_.clear();
    if (modelo.isEmpty())
        return Falha;
    for (const auto& [m, u] : indice_)
        if (m == modelo) {
            usuario_ = u;
            return 0;
        }
    return Falha;
}

int LeitorDigitalSimulado::abre(int)
{
    roteiro_->chamadas << QStringLiteral("abre");
    // 258 goes back to the caller yet still opens the reader, so a following capture works; any
    // other non-zero code leaves aberto_ as it was.
    if (roteiro_->erroAbrir && roteiro_->erroAbrir != JaAberto)
        return roteiro_->erroAbrir;
    aberto_ = true;
    return roteiro_->erroAbrir;
}

int LeitorDigitalSimulado::fecha(int)
{
    roteiro_->chamadas << QStringLiteral("fecha");
    aberto_ = false;
    return roteiro_->erroFechar;
}

int LeitorDigitalSimulado::captura()
{
    roteiro_->chamadas << QStringLiteral("captura");
    modelo_.clear();
    if (!aberto_ || roteiro_->erroCaptura || roteiro_->dedo.isEmpty())
        return roteiro_->erroCaptura ? roteiro_->erroCaptura : Falha;
    modelo_ = modeloDe(roteiro_->dedo);
    return 0;
}

int LeitorDigitalSimulado::cadastra(const QString& usuario)
{
    roteiro_->chamadas << QStringLiteral("cadastra ") + usuario;
    // An enrolment therefore logs both "cadastra" and "captura", and any scripted capture error
    // becomes Falha.
    return captura() == 0 ? 0 : Falha;
}

}  // namespace devices

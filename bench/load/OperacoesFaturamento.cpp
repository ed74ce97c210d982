// The billing office's operations: an account sent (its batch number set), an SP/SADT
// guide numbered and printed, and an account's total computed again from its items, on
// the same outpatient accounts the attendance desk posts items into.
#include "EstacaoCarga.h"

#include <chrono>

#include "billing/pricing/xTotalConta.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"

TEstacaoCarga::Resultado TEstacaoCarga::enviaConta(QVariantMap& intencao)
{
    // The accounts of the last attendances go out; the others stay open for the items.
    const int atendimento = sorteia(cargabase::kAtendimentos - cargabase::kEnviaveis + 1, cargabase::kAtendimentos);
    const int fatura = 700 + o_.posto;
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    intencao.insert(QStringLiteral("FATURA"), fatura);
    anuncia(intencao);
    const int enviadas = db::retryOnConflictFor(*SGBD->Fatura, std::chrono::seconds(10), [&](db::Transaction& tr) {
        const int n = db::exec(*SGBD->Fatura,
                               QStringLiteral("UPDATE CPS1 SET FATURA = :F WHERE CODIGOCPS = :C AND COALESCE(FATURA, 0) = 0"),
                               {{QStringLiteral("F"), fatura}, {QStringLiteral("C"), atendimento}}, &tr);
        tr.commit();
        return n;
    });
    if (enviadas == 0) {
        respostas_.mensagens << QStringLiteral("conta já enviada");
        throw db::Abort();
    }
    return {{{QStringLiteral("CODIGOCPS"), atendimento}}, {{QStringLiteral("FATURA"), fatura}}};
}

TEstacaoCarga::Resultado TEstacaoCarga::guiaSadt(QVariantMap& intencao)
{
    const int atendimento = sorteia(1, cargabase::kAtendimentos);
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    anuncia(intencao);
    db::DataSet& c = *Dados->CPS1;
    Dados->PosicionaNaChave(c, atendimento);
    if (c.isEmpty())
        throw std::runtime_error("atendimento da carga ausente: " + std::to_string(atendimento));
    NumeraGuiaTiss(*Dados, GuiaTissSADT);
    // What the print shows: the number as the attendance holds it after the numbering.
    const QString impressa = c.field(QStringLiteral("A_GUIA")).asString().trimmed();
    if (impressa.isEmpty() && c.field(QStringLiteral("FATURA")).asInteger() == 0)
        throw std::runtime_error("guia impressa sem número: atendimento " + std::to_string(atendimento));
    return {{{QStringLiteral("CODIGOCPS"), atendimento}}, {{QStringLiteral("A_GUIA"), impressa}}};
}

TEstacaoCarga::Resultado TEstacaoCarga::totalConta(QVariantMap& intencao)
{
    const int atendimento = sorteia(1, cargabase::kAtendimentos);
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    anuncia(intencao);
    db::DataSet& c = *Dados->CPS1;
    Dados->PosicionaNaChave(c, atendimento);
    if (c.isEmpty())
        throw std::runtime_error("atendimento da carga ausente: " + std::to_string(atendimento));
    // A sent account keeps the total it was sent with.
    if (c.field(QStringLiteral("FATURA")).asInteger() != 0) {
        respostas_.mensagens << QStringLiteral("conta já enviada");
        throw db::Abort();
    }
    // The items as the database holds them now, the other desks' among them.
    for (db::DataSet* itens : {Dados->CPS2, Dados->CPS3}) {
        itens->close();
        itens->open();
    }
    conta::CalculaTotalCPS(*Dados);
    const QVariant total = db::scalar(*SGBD->Fatura, QStringLiteral("SELECT VALORTOTAL FROM CPS1 WHERE CODIGOCPS = :C"),
                                      {{QStringLiteral("C"), atendimento}}, SGBD->TransFatura);
    return {{{QStringLiteral("CODIGOCPS"), atendimento}}, {{QStringLiteral("VALORTOTAL"), total.toDouble()}}};
}

// The billing office's operations: an account sent (its batch number set), an SP/SADT
// guide numbered and printed, an account priced again item by item (its "Recalcular") and
// a kit posted, on the same outpatient accounts the attendance desk posts items into.
#include "EstacaoCarga.h"
#include "GravacoesObservadas.h"

#include <QElapsedTimer>
#include <QHash>
#include <QScopeGuard>
#include <chrono>

#include "billing/pricing/xLancaKitConta.h"
#include "billing/pricing/xRecalculoAmbulatorio.h"
#include "billing/tiss_guides/xNumeraGuiaTiss.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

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
    // The load plan's attendances: the private-pay ones have no SP/SADT guide.
    constexpr int particulares = cargabase::kUltimoParticular - cargabase::kPrimeiroParticular + 1;
    int atendimento = sorteia(1, cargabase::kAtendimentos - particulares);
    if (atendimento >= cargabase::kPrimeiroParticular)
        atendimento += particulares;
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    anuncia(intencao);
    db::DataSet& c = posicionaAtendimento(atendimento);
    NumeraGuiaTiss(*Dados, GuiaTissSADT);
    // What the print shows: the number as the attendance holds it after the numbering.
    const QString impressa = c.field(QStringLiteral("A_GUIA")).asString().trimmed();
    if (impressa.isEmpty() && c.field(QStringLiteral("FATURA")).asInteger() == 0)
        throw std::runtime_error("guia impressa sem número: atendimento " + std::to_string(atendimento));
    return {{{QStringLiteral("CODIGOCPS"), atendimento}}, {{QStringLiteral("A_GUIA"), impressa}}};
}

TEstacaoCarga::Resultado TEstacaoCarga::totalConta(QVariantMap& intencao)
{
    // Not the long accounts: pricing two thousand items again is a task of its own.
    const int atendimento = sorteia(cargabase::kContasGrandes + 1, cargabase::kAtendimentos);
    intencao.insert(QStringLiteral("CODIGOCPS"), atendimento);
    anuncia(intencao);
    db::DataSet& c = posicionaAtendimento(atendimento);
    // The account's "Recalcular": refused on a sent account as loaded; the repricing
    // itself refuses one sent by the time its prices are written, under the attendance's
    // lock, which it takes only for that write.
    if (c.field(QStringLiteral("FATURA")).asInteger() > 0)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("Conta já enviada. Impossível alteração"));
    // The repricing's transactions go to the journal as they start and end: an item or a
    // closing refused by a row held names its holder, and the checker tells whether it
    // was a repricing's, and how long each of these held what it locked.
    QHash<db::Transaction*, std::pair<qint64, QElapsedTimer>> escritas;
    const db::Transaction::Observer anterior = db::Transaction::observer();
    db::Transaction::observer() = {
        .started =
            [&](db::Transaction& t) {
                if (anterior.started)
                    anterior.started(t);
                if (t.params().readOnly)
                    return;
                qint64 id = 0;
                try {
                    id = t.engineId();
                } catch (const db::EngineError&) {
                }
                QElapsedTimer desde;
                desde.start();
                escritas.insert(&t, {id, desde});
                diario_->evento(QStringLiteral("transacao_recalculo"), QString::number(id));
            },
        .ended =
            [&](db::Transaction& t) {
                if (anterior.ended)
                    anterior.ended(t);
                const auto it = escritas.constFind(&t);
                if (it == escritas.constEnd())
                    return;
                diario_->evento(QStringLiteral("fim_transacao_recalculo"),
                                QStringLiteral("%1 %2").arg(it->first).arg(double(it->second.nsecsElapsed()) / 1e6, 0, 'f', 1));
                escritas.erase(it);
            },
    };
    const auto semObservar = qScopeGuard([&] { db::Transaction::observer() = anterior; });
    Dados->Recalculo = true;
    const auto fim = qScopeGuard([] { Dados->Recalculo = false; });
    conta::RecalculaAmbulatorio(*Dados);
    commit();
    const QVariant total = db::scalar(*SGBD->Fatura, QStringLiteral("SELECT VALORTOTAL FROM CPS1 WHERE CODIGOCPS = :C"),
                                      {{QStringLiteral("C"), atendimento}}, SGBD->TransFatura);
    return {{{QStringLiteral("CODIGOCPS"), atendimento}}, {{QStringLiteral("VALORTOTAL"), total.toDouble()}}};
}

TEstacaoCarga::Resultado TEstacaoCarga::kitConta(QVariantMap& intencao)
{
    const int atendimento = sorteia(1, cargabase::kAtendimentos);
    intencao.insert(QStringLiteral("CODIGOCPS2"), atendimento);
    intencao.insert(QStringLiteral("PACOTE"), cargabase::kKit);
    anuncia(intencao);
    db::DataSet& itens = abreConta(atendimento);
    if (!Dados->CPS3->active())
        Dados->CPS3->open();
    // Each row of the kit is posted and committed on its own.
    TGravacoesObservadas gravadas(itens);
    const QVariantList& indices = gravadas.indices;
    try {
        conta::LancaKitConta(*Dados, {.pacote = cargabase::kKit, .data = QDateTime(QDate::currentDate(), QTime(0, 0)), .vezes = 1});
        commit();
    } catch (db::EngineError& e) {
        // The rows posted before the failure are committed: the kit may be partly stored.
        if (!indices.isEmpty())
            e.setSaveInFlight(true);
        throw;
    }
    if (indices.isEmpty())
        throw db::Abort();   // every row refused, each with its box
    return {{{QStringLiteral("INDICES"), indices}}, {{QStringLiteral("CODIGOCPS2"), atendimento}}};
}

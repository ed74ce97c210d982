/*
 * Builds the query that lists scheduled doses and turns a selection of them into requests.
 * SqlAprazamento only fills in text and parameters and leaves running the query to its caller.
 * GeraPedidosAprazamento checks the whole selection, groups it by attendance and prescription, and
 * hands each group to GravaGrupo, which writes header, kit lines, stamps and solutions through one
 * EscritaPedido and then commits. Refusals travel as exceptions up to GeraPedidosAprazamento,
 * which turns them into the result's flag and message.
 */
#include "support/pharmacy/xPVAprazamento.h"

#include <algorithm>

#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "support/pharmacy/xPVEscritaPedido.h"
#include "support/pharmacy/xPVListaPrescricao.h"
#include "support/pharmacy/xPVPrescricao.h"
#include "support/pharmacy/xPVRegrasPrescricao.h"

namespace {
namespace WS_UNIDADE {

QString U(const char* texto)
{
    return QString::fromUtf8(texto);
}

struct Grupo {
    int codigocps = 0;
    int prescricao = 0;
    // Points into the caller's vector, which must stay unchanged until the run ends.
    std::vector<const farmacia::DoseAprazada*> doses;
};

// Only a dose whose hour is still free takes the request; one taken meanwhile ends the run.
void Carimba(db::Database& principal, db::Transaction& t, qint64 numero, const farmacia::DoseAprazada& d)
{
    // The hour goes in without a leading zero: a dose at 08:30 uses column HD8.
    const QString flag = QStringLiteral("HD%1").arg(d.datahora.time().hour());
    int linhas = 0;
    try {
        // A column name cannot be a bound parameter, so the flag goes into the text, at both
        // places. Testing and setting it in one statement means a dose already taken updates 0
        // rows instead of being stamped twice.
        linhas = db::exec(principal,
                          QStringLiteral("UPDATE NOTAMED2 SET NUMEROREF = :PEDIDO, %1 = 1 WHERE SEQUENCIA = :S "
                                         "AND COALESCE(%1, 0) = 0")
                              .arg(flag),
                          {{QStringLiteral("PEDIDO"), numero}, {QStringLiteral("S"), d.sequencia}}, &t);
    } catch (const db::EngineError&) {
        throw farmacia::RecusaPedido{QStringLiteral("Já dispensado")};
    }
    if (linhas != 1)
        throw farmacia::RecusaPedido{QStringLiteral("Já dispensado")};
}

qint64 GravaGrupo(db::Database& principal, db::Database& estoque, const Grupo& g, int ccustoPadrao,
                  const farmacia::PedidoPrescricao& config)
{
    // Declared outside the try so that the catch block can still roll it back.
    farmacia::EscritaPedido w(principal, estoque, config);
    try {
        const farmacia::DoseAprazada& primeira = *g.doses.front();
        // The first dose decides the cost centre for the whole group. With no centre on its bed
        // and a default of 12, the request goes to 12; with neither, it is refused.
        const int ccusto = primeira.ccustoLeito > 0 ? primeira.ccustoLeito : ccustoPadrao;
        if (ccusto <= 0)
            throw farmacia::RecusaPedido{U("É necessário definir o centro de custo da saída."), true};
        w.preparaChecagem(g.codigocps, 0);
        const qint64 numero = w.gravaCabecalho({ccusto, g.codigocps, 0, g.prescricao, QTime(0, 0)});
        for (const farmacia::DoseAprazada* d : g.doses) {
            if (d->kit != 0)
                w.linhaKit(d->kit, d->quantidade > 0 ? d->quantidade : 1, d->nomeKit);
            // Stamped inside the request's own transaction: if the third dose is refused, the
            // stamps of the first two go back with the header and lines.
            Carimba(principal, w.transacao(), numero, *d);
        }
        w.solucoes(g.prescricao, farmacia::ParametroSolucaoAprazamento);
        w.commit();
        return numero;
    } catch (...) {
        w.rollback();
        throw;
    }
}

}  // namespace WS_UNIDADE
}  // namespace

namespace farmacia {

ConsultaAprazamento SqlAprazamento(const FiltroAprazamento& filtro)
{
    ConsultaAprazamento c;
    int horas = 0;
    // One bit per hour, two per slot: slot 8 sets bits 8 and 9, giving 768. A repeated slot
    // changes nothing, and no slot leaves 0.
    for (int h : filtro.faixas)
        if (h >= 0 && h < 24)
            horas |= (1 << h) | (h + 1 < 24 ? 1 << (h + 1) : 0);
    QString sql = QStringLiteral(
        "SELECT I.INDICE, I.TIPO, I.CODIGOCPS, I.PRESCRICAO, I.QUANTIDADE, I.PACOTE, I.DESCRICAO, I.DATAHORA, I.OBS, "
        "I.OK1, I.SUSPENSO, I.SUSPENSO_USER, I.SUSPENSO_DATA, I.INTERVALO, I.SENECESSARIO, I.NUMEROREF, I.DATASAIDA, "
        "I.HORASAIDA, I.PACIENTE, I.PROFISSIONAL, I.NOMEKIT, I.ALA, I.CCUSTO "
        "FROM ITENS_PRESCRICAO_FARMACIA(:W_DATA1, :W_DATA2, :W_HORAS) I");
    // An empty ward list must drop the whole clause, since IN () is not valid SQL.
    if (!filtro.alas.empty())
        sql += QStringLiteral(" WHERE I.ALA IN (") + ParametrosEmLista(QStringLiteral("ALA"), filtro.alas, c.parametros) +
               QStringLiteral(")");
    c.sql = sql;
    // The doses of one moment in the order of their prescription and line. The program puts
    // them in order: the rows are too wide for the engine to sort quickly.
    c.ordem = QStringLiteral("CODIGOCPS;DATAHORA;PRESCRICAO;INDICE");
    // The procedure lists only the picked day's slots: the schedule shows no other.
    c.parametros.insert(QStringLiteral("W_DATA1"), QDateTime(filtro.dia, QTime(0, 0)));
    c.parametros.insert(QStringLiteral("W_DATA2"), QDateTime(filtro.dia, QTime(23, 59, 59)));
    c.parametros.insert(QStringLiteral("W_HORAS"), horas);
    return c;
}

ResultadoAprazamento GeraPedidosAprazamento(db::Database& principal, db::Database& estoque,
                                            const std::vector<DoseAprazada>& doses, int ccustoPadrao,
                                            const PedidoPrescricao& config)
{
    namespace x = WS_UNIDADE;
    ResultadoAprazamento r;
    // Runs over the full selection before anything is written, so one suspended or discharged dose
    // holds back the other patients' doses too.
    for (const DoseAprazada& d : doses) {
        if (d.suspenso) {
            r.recusado = true;
            r.mensagem = x::U("Item da prescrição SUSPENSO pelo profissional. impossível dispensar");
            return r;
        }
        if (d.alta) {
            r.recusado = true;
            r.mensagem = x::U("Paciente se encontra com data de Alta. Impossível dispensar");
            return r;
        }
    }
    std::vector<x::Grupo> grupos;
    for (const DoseAprazada& d : doses) {
        if (d.codigocps == 0)
            continue;
        // Groups keep the order in which they first appear. Doses of (10, 1), (10, 2) and (10, 1)
        // make two groups, the first holding the first and third dose.
        auto g = std::find_if(grupos.begin(), grupos.end(), [&d](const x::Grupo& e) {
            return e.codigocps == d.codigocps && e.prescricao == d.prescricao;
        });
        if (g == grupos.end()) {
            grupos.push_back({d.codigocps, d.prescricao, {}});
            // push_back may move the vector's storage, so the iterator is taken again.
            g = std::prev(grupos.end());
        }
        g->doses.push_back(&d);
    }
    for (const x::Grupo& g : grupos) {
        try {
            // Each group commits on its own, so numbers already collected here remain valid when a
            // later group is refused.
            r.numeros.push_back(x::GravaGrupo(principal, estoque, g, ccustoPadrao, config));
        } catch (const RecusaPedido& recusa) {
            r.recusado = true;
            r.mensagem = recusa.mensagem;
            return r;
        } catch (const db::Abort&) {
            // A line check refused after its own message box.
            r.recusado = true;
            return r;
        }
    }
    return r;
}

}  // namespace farmacia

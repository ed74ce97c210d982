// After an item is posted: the commit, the attendance's main procedure, and the
// companion items its pricing noted (assistants, instrumentation, porte fee, the extra
// item of type-7 attendances), each added once as an item of its own.
#include <QDate>
#include <QScopeGuard>
#include <exception>

#include "billing/pricing/xControlesParados.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "platform/db/EngineError.h"
#include "billing/pricing/xSemSeguirMestre.h"
#include "data/atendimento/xRegrasAtendimento.h"
#include "data/xCodigoPrincipal.h"
#include "data/xDados.h"
#include "data/xTotaisDaConta.h"
#include "data/xLancamentosPendentes.h"
#include "platform/db/DataSource.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

bool conflito(const db::EngineError& e)
{
    for (long c : {db::gds::lock_conflict, db::gds::deadlock, db::gds::update_conflict})
        if (e.gdscode() == c || e.hasCode(c))
            return true;
    return false;
}

}  // namespace WS_UNIDADE
}  // namespace

void TRegrasItensConta::CPS2AfterPost(db::DataSet& ds)
{
    // The row as stored, with what the account shows of its procedure and professional.
    ds.refreshRow();
    const QDate data = ds.field(QStringLiteral("DATA")).asDate();
    const QVariant hora = ds.field(QStringLiteral("HORA")).value();
    const int medico = ds.field(QStringLiteral("A_MEDICOS")).asInteger();

    if (db::Transaction* tr = d.conexoes().TransFatura)
        tr->commitWork();

    // The account's only item is the attendance's main procedure.
    db::DataSet& cps1 = *d.CPS1;
    ds.last();
    const QString codigo = ds.field(QStringLiteral("CODIGOAMB")).asString();
    if (ds.recordCountUpTo(2) == 1 && cps1.active() && !MesmoCodigoAmb(cps1.field(QStringLiteral("PRINCIPAL")).asString(), codigo)) {
        conta::SemSeguirMestre semSeguir(ds);
        try {
            // The item may be priced after the attendance is concluded: the item rules
            // leave it open, and the main procedure it gives is their own write, not a
            // change of the concluded attendance; the billed and date-locked refusals stay.
            TRegrasAtendimento::LiberaEdicao libera(TRegrasAtendimento::Liberacao::Concluido);
            cps1.edit();
            cps1.field(QStringLiteral("PRINCIPAL")).setAsString(codigo);
            cps1.post();
        } catch (const db::EngineError& e) {
            // The item is committed above. Another workstation holding the attendance now
            // is adding to the same account, which then has more than one item: the main
            // procedure stays as it is, and the saved item is not reported as refused (the
            // user would add it a second time).
            if (!WS_UNIDADE::conflito(e))
                throw;
            cps1.cancel();
        }
    }

    {
        conta::ControlesParados parados(ds);
        // The totals follow the item and its companions once, after this handler; when a
        // companion fails, those already stored are counted before the failure goes on.
        const bool externo = !lancandoCompanheiros_;
        lancandoCompanheiros_ = true;
        auto fim = qScopeGuard([this, externo] {
            if (!externo)
                return;
            lancandoCompanheiros_ = false;
            if (std::uncaught_exceptions() > 0) {
                try {
                    AtualizaTotaisDaConta(d);
                } catch (...) {
                }
            }
        });
        TLancamentosPendentes& p = LancamentosPendentes;
        db::DataSet& convenio = *d.Convenio;
        const int tabHon = convenio.field(QStringLiteral("TABHON")).asInteger();
        const auto servico = [&](const QString& cod, int tabela) {
            return sql_.linha(QStringLiteral("SELECT FIRST 1 * FROM SERVICOS WHERE A_CODAMB = :C AND TABELA = :T"),
                              {{"C", cod}, {"T", tabela}});
        };
        const auto auxiliar = [&](short& pendente, const util::Exact& valorPendente, const char* cod, const char* tipoAto) {
            if (pendente != 1)
                return;
            const QString c = QString::fromLatin1(cod);
            const TLinha s = servico(c, tabHon);
            if (!s.existe())
                return;   // stays pending for a later post of the account
            pendente = 0;
            adicionaCompanheiro(c, s.inteiro("CODIGOSERV"), medico, valorPendente, QString::fromLatin1(tipoAto), data, hora);
        };
        auxiliar(p.Aux1Pendente, p.ValorAux1, "17120012", "02");
        auxiliar(p.Aux2Pendente, p.ValorAux2, "17120020", "03");
        auxiliar(p.Aux3Pendente, p.ValorAux3, "17120030", "");
        auxiliar(p.InstrumentadorPendente, p.ValorInstrumentador, "17120039", "06");

        if (p.PortePendente > 0) {
            const QString porte = QString::number(p.PortePendente);
            const QString cod = QStringLiteral("1712004") + porte;
            p.PortePendente = 0;
            const int cbhpm = convenio.field(QStringLiteral("TABCBHPM")).asInteger();
            const TLinha s = servico(cod, cbhpm != 0 ? cbhpm : tabHon);
            const bool completo = !s.vazio("INCIDENCIA") && !s.vazio("A_FILME") && !s.vazio("A_PORTE") && !s.vazio("CO")
                                  && !s.vazio("CH") && !s.vazio("A_AUXILIO");
            if (!s.existe())
                ui::Dialogs::warning(QStringLiteral("Não foi encontrado o Codigo da Taxa de Porte\rFavor Cadastrar Codigo "
                                                    "17.12.004-")
                                     + porte + QStringLiteral(" para o Convênio"));
            else if (s.texto("ATIVO") == QLatin1String("N"))
                ;
            else if (completo)
                adicionaCompanheiro(cod, 0, medico, 0, {}, data, hora);
            else
                ui::Dialogs::warning(QStringLiteral(
                    "Existe algum erro de cadastramento do instrumentador\rNa tabela de honorário do convênio do "
                    "paciente.\rVerifique no cadastro do instrumentador em cadastro de procedimentos, os campos:\r"
                    "CO,CH,Hon, Filme, N Aux para saber se estão com valores nulos\rCaso afirmativo coloque os valores "
                    "corretos, geralmente é zero"));
        }

        if (p.ValorContaTipo7 > 0) {
            const TLinha s = servico(QStringLiteral("17120000"), tabHon);
            if (s.existe()) {
                const util::Exact valor = p.ValorContaTipo7;
                p.ValorContaTipo7 = 0;
                adicionaCompanheiro(QStringLiteral("17120000"), s.inteiro("CODIGOSERV"),
                                    d.Empresas->field(QStringLiteral("A_MEDICO")).asInteger(), valor, {}, data, hora);
            }
        }
    }
    releAtendimento();
}

// Of the account, only the attendance's row may have changed under the items just written
// (each posted one was read again as stored): reading the whole account again would cost
// a post as much as the account holds. The item lists stand on their first rows, as they
// did when the account was read again.
void TRegrasItensConta::releAtendimento()
{
    db::DataSet& cps1 = *d.CPS1;
    if (!cps1.active())
        return;
    cps1.refreshRow();
    if (cps1.controlsDisabled())
        return;
    for (db::DataSet* itens : {d.CPS2, d.CPS3}) {
        const db::DataSource* mestre = itens->masterSource();
        if (itens->active() && mestre && mestre->enabled && mestre->dataSet() == &cps1)
            itens->first();
    }
}

// One companion item: appended through the item rules, posted, and so seen by this
// handler again for the kinds still pending. `servico` 0 lets the code's pricing fill
// the catalogue key and the value. A companion notes no companions of its own.
void TRegrasItensConta::adicionaCompanheiro(const QString& codigo, int servico, int medico, util::Exact valor,
                                            const QString& tipoAto, const QDate& data, const QVariant& hora)
{
    db::DataSet& cps2 = *d.CPS2;
    cps2.append();
    try {
        const TLancamentosPendentes anotados = LancamentosPendentes;
        cps2.field(QStringLiteral("CODIGOCPS2")).setValue(d.CPS1->field(QStringLiteral("CODIGOCPS")).value());
        cps2.field(QStringLiteral("DATA")).setAsDate(data);
        cps2.field(QStringLiteral("HORA")).setValue(hora);
        cps2.field(QStringLiteral("CODIGOAMB")).setAsString(codigo);
        LancamentosPendentes = anotados;
        if (servico != 0)
            cps2.field(QStringLiteral("CODIGOSERV")).setAsInteger(servico);
        cps2.field(QStringLiteral("A_MEDICOS")).setAsInteger(medico);
        cps2.field(QStringLiteral("QUANTIDADE")).setAsInteger(1);
        cps2.field(QStringLiteral("A_CODMOE")).setAsInteger(1);
        if (servico != 0)
            cps2.field(QStringLiteral("VALOR")).setAsFloat(util::Currency::cents(valor).toDouble());
        if (!tipoAto.isEmpty())
            cps2.field(QStringLiteral("SUSTIPOATO")).setAsString(tipoAto);
        cps2.post();
    } catch (...) {
        if (cps2.state() == db::State::Insert)
            cps2.cancel();
        throw;
    }
}

// The emergency fee posted by itself when the patient of an emergency attendance has waited
// longer than the plan allows, and the priority group preselected by the patient's age.
#include <QDateTime>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xLancaItemUmaVez.h"
#include "platform/db/Statement.h"
#include "platform/db/RetryOnConflict.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Modal.h"
#include "reception/record/xCadCPS.h"
#include "reception/xEscolhaPrioridade.h"

bool TaxaEmergenciaVencida(const QDateTime& chegada, int horas, const QDateTime& agora)
{
    // Whole moments: an arrival at 23:00 with two hours is due at 01:00 of the next day.
    return chegada.isValid() && agora > chegada.addSecs(qint64(horas) * 3600);
}

int PrioridadePorIdade(int idade)
{
    if (idade >= 80)
        return 0;   // "Idoso >= 80 anos"
    if (idade >= 60)
        return 1;   // "Idoso >= 60 anos"
    if (idade >= 0 && idade <= 12)
        return 2;   // "Criança <= 12 anos"
    return -1;
}

bool TCad_CPS::LancaTaxaEmergencia(const QDateTime& agora)
{
    TDados& d = *Dados;
    db::DataSet& cps = *d.CPS1;
    if (tipoAtendimento() != 2 || !cps.field(QStringLiteral("DATASAIDA")).isNull() ||
        cps.field(QStringLiteral("FATURA")).asInteger() != 0 ||
        cps.field(QStringLiteral("CONFERIDO")).asString() == QLatin1String("S"))
        return false;
    // The attendance's own plan, read for it: the first showing may come before the shared
    // plan list stands on it.
    db::Statement plano(*d.conexoes().Fatura, d.conexoes().TransFatura);
    plano.setSql(QStringLiteral("SELECT TAXAEMEG, HORAAUTOEMEG FROM CONVENIO WHERE CONVENIO = :C"));
    plano.param(QStringLiteral("C")).setValue(cps.field(QStringLiteral("CONVENIO")).value());
    plano.execute();
    if (!plano.next())
        return false;
    const QString taxa = plano.value(0).toString().trimmed();
    const QVariant horas = plano.value(1);
    plano.close();
    if (taxa.isEmpty() || horas.isNull())
        return false;
    const QDateTime chegada(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(),
                            cps.field(QStringLiteral("A_HORA")).asDateTime().time());
    if (!TaxaEmergenciaVencida(chegada, horas.toInt(), agora))
        return false;
    db::DataSet& itens = *d.CPS2;
    // The first showing of the attendance may come before its items are open.
    if (!itens.active())
        itens.open();
    const QVariant codigocps = cps.field(QStringLiteral("CODIGOCPS")).value();
    try {
        const bool lancou = LancaItemUmaVezPorCodigo(d, codigocps, taxa, [&] {
            itens.append();
            itens.field(QStringLiteral("CODIGOCPS2")).setValue(codigocps);
            itens.field(QStringLiteral("CODIGOAMB")).setValue(taxa);
            itens.field(QStringLiteral("QUANTIDADE")).setValue(1);
            // The fee is the attendance's: its responsible professional executes it.
            itens.field(QStringLiteral("A_MEDICOS")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
            itens.post();
        });
        return lancou;
    } catch (const db::EngineError& e) {
        // Another workstation showing the attendance holds its row: it is posting the fee.
        // Any other failure is reported.
        if (!db::isConcurrencyConflict(e))
            throw;
        return false;
    }
}

void TCad_CPS::SpeedButton65Click()
{
    TEscolhaPrioridade& dialogo = TEscolhaPrioridade::Instancia(this);
    db::DataSet& cps = *Dados->CPS1;
    if (cps.active() && !cps.isEmpty() && cps.field(QStringLiteral("PRIORIDADE")).asString().trimmed().isEmpty()) {
        const db::Field& nascimento = cps.field(QStringLiteral("NASC"));
        const int opcao = nascimento.isNull()
                              ? -1
                              : PrioridadePorIdade(IdadeAnos(cps.field(QStringLiteral("A_DATAFAT")).asDateTime().date(),
                                                             nascimento.asDateTime().date()));
        if (opcao >= 0) {
            if (cps.state() == db::State::Browse)
                cps.edit();
            dialogo.DBRadioGroup1->setItemIndex(opcao);
        }
    }
    ui::Modal::exec(dialogo);
}

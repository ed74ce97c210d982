// The bed of an attendance: no deactivated bed, no bed that another attendance holds.
#include "data/atendimento/xRegrasAtendimento.h"

#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

using namespace atendimento;

namespace {

const QString ocupacaoInternados = QStringLiteral("OCUPLEITO2018");
const QString ocupacaoEmergencia = QStringLiteral("OCUPLEITO4");

}  // namespace

qint64 TRegrasAtendimento::codigoProprio(db::DataSet& ds) const
{
    // A new attendance shows only a preview of its key: another workstation may store its
    // attendance under that very number before this one is saved, and that one must not
    // pass for this one.
    return ds.state() == db::State::Insert ? -1 : ds.field(QStringLiteral("CODIGOCPS")).asLargeInt();
}

int TRegrasAtendimento::ocupanteDoLeito(const QString& procedimento, int leito)
{
    // The attendance being edited does not keep itself out of its own bed.
    return consulta(QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM %1(:DATA, 'S') WHERE CODLEITO = :LEITO AND "
                                   "CODIGOCPS <> :PROPRIO ORDER BY CODIGOCPS")
                        .arg(procedimento),
                    {{QStringLiteral("DATA"), hoje()},
                     {QStringLiteral("LEITO"), leito},
                     {QStringLiteral("PROPRIO"), codigoProprio(*dados_.CPS1)}})
        .toInt();
}

void TRegrasAtendimento::recusaLeitoOcupado(int leito)
{
    const int tipo = dados_.CPS1->field(QStringLiteral("CODIGOPLA")).asInteger();
    if (tipo == 3 || tipo == 7) {
        if (const int ocupante = ocupanteDoLeito(ocupacaoInternados, leito))
            recusa(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Internamento:") + QString::number(ocupante));
    }
    if (parametro("leitoemergencia") != QLatin1String("S"))
        return;
    if (const int ocupante = ocupanteDoLeito(ocupacaoEmergencia, leito))
        recusa(ui::Error, QStringLiteral("Leito Ocupado c/ Paciente\rCodigo Atendimento:") + QString::number(ocupante));
}

void TRegrasAtendimento::CPS1A_LEITOValidate(db::Field& f)
{
    const int leito = f.asInteger();
    if (!consulta(QStringLiteral("SELECT FIRST 1 LEITO FROM LEITOS WHERE LEITO = :LEITO AND A_ATIVO = 'N'"),
                  {{QStringLiteral("LEITO"), leito}})
             .isNull())
        recusa(ui::Error, QStringLiteral("Leito desativado"));
    if (!editando(f.dataSet()) || leito == 0)
        return;
    // A refusal writes nothing: the bed registry keeps what it had.
    recusaLeitoOcupado(leito);
    if (parametro("leitoemergencia") != QLatin1String("S"))
        return;
    // The bed is free of others: its occupant column says so (this attendance, when it
    // is already in it).
    const QVariant proprio = consulta(
        QStringLiteral("SELECT FIRST 1 CODIGOCPS FROM %1(:DATA, 'S') WHERE CODLEITO = :LEITO AND CODIGOCPS = :PROPRIO")
            .arg(ocupacaoEmergencia),
        {{QStringLiteral("DATA"), hoje()},
         {QStringLiteral("LEITO"), leito},
         {QStringLiteral("PROPRIO"), codigoProprio(f.dataSet())}});
    const TDados::Conexoes& c = dados_.conexoes();
    db::Statement& atualiza = *dados_.AtualizaLeito;
    atualiza.setSql(QStringLiteral("UPDATE LEITOS SET CODIGOINT = :CODIGOINT WHERE LEITO = :LEITO"));
    atualiza.param(QStringLiteral("CODIGOINT")).setValue(proprio.isNull() ? 0 : proprio.toInt());
    atualiza.param(QStringLiteral("LEITO")).setValue(leito);
    atualiza.execute();
    c.TransFatura->commitRetaining();
    dados_.Leitos->close();
    dados_.Leitos->open();
}

void TRegrasAtendimento::conferirLeitoNaGravacao(db::DataSet& ds)
{
    // Two workstations may take the same free bed at once: the bed row stays locked
    // from here to the commit of the save, and the occupancy is read again under it.
    const db::Field& f = ds.field(QStringLiteral("A_LEITO"));
    const int leito = f.asInteger();
    if (leito == 0 || (!f.oldValue().isNull() && f.oldValue().toInt() == leito))
        return;
    consulta(QStringLiteral("SELECT LEITO FROM LEITOS WHERE LEITO = :LEITO WITH LOCK"), {{QStringLiteral("LEITO"), leito}});
    recusaLeitoOcupado(leito);
}

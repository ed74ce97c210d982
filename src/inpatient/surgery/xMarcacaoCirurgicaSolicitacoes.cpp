// The authorization request items a surgery booking holds: their status follows the state
// the booking was saved in, and the request the booking was made for gets its day.
#include <QAction>
#include <QDateTime>

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "inpatient/surgery/xMarcacaoCirurgica.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridColumn.h"

namespace {
namespace WS_UNIDADE {

// The items' status for a booking's state: made, done, suspended; others leave them.
int statusDoEstado(const QString& feito)
{
    if (feito == QLatin1String("0"))
        return 3;
    if (feito == QLatin1String("1"))
        return 5;
    if (feito == QLatin1String("2"))
        return 2;
    return -1;
}

}  // namespace WS_UNIDADE
}  // namespace

void TMarcacCirurgica::AtualizaSolicitacoesAoGravar(db::DataSet& ds)
{
    if (!ds.database())
        return;
    db::Database& banco = *ds.database();
    db::Transaction* tr = ds.transaction();
    const qint64 numero = ds.field(QStringLiteral("NUMERO")).asLargeInt();
    const int status = WS_UNIDADE::statusDoEstado(ds.field(QStringLiteral("FEITO")).asString().trimmed());
    // The request's own update first: a done or suspended booking keeps its items' status.
    db::Field& pedido = ds.field(QStringLiteral("SOLICITAGUIA"));
    if (!pedido.isNull() && pedido.asLargeInt() != 0)
        db::exec(banco,
                 QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = 3, DATAMARCACAO = :DIA WHERE CODIGOCPS2 = :PEDIDO"),
                 {{QStringLiteral("DIA"), QDateTime(ds.field(QStringLiteral("DATA")).asDate(), QTime(0, 0))},
                  {QStringLiteral("PEDIDO"), pedido.asLargeInt()}},
                 tr);
    if (!pedido.isNull() && pedido.asLargeInt() != 0 && numero > 0)
        ImportaMateriaisDoPedido(ds);
    if (numero > 0 && status >= 0)
        db::exec(banco, QStringLiteral("UPDATE SOLICITAGUIA2 SET STATUS = :STATUS WHERE MARCACAO = :NUMERO"),
                 {{QStringLiteral("STATUS"), status}, {QStringLiteral("NUMERO"), numero}}, tr);
}

void TMarcacCirurgica::CalculaNumAutorizacao(db::DataSet& ds)
{
    db::Field& campo = ds.field(QStringLiteral("NumAutorizacao"));
    const qint64 numero = ds.field(QStringLiteral("NUMERO")).asLargeInt();
    if (!LeNumAutorizacao || numero <= 0 || !ds.database()) {
        campo.setValue(QVariant());
        return;
    }
    campo.setValue(db::scalar(*ds.database(),
                              QStringLiteral("SELECT FIRST 1 S.NUMERO FROM SOLICITAGUIA S INNER JOIN SOLICITAGUIA2 S2 ON "
                                             "(S.NUMERO = S2.CODIGOCPS2) WHERE S2.MARCACAO = :NUMERO AND S.TIPOGUIA = 1 "
                                             "ORDER BY S2.INDICE"),
                              {{QStringLiteral("NUMERO"), numero}}, ds.transaction()));
}

void TMarcacCirurgica::ExibirSolicitacaoClick()
{
    const auto& colunas = GradeDia->columns();
    for (int i = 0; i < int(colunas.size()); ++i) {
        ui::GridColumn& c = *colunas[std::size_t(i)];
        if (c.fieldName != QLatin1String("NumAutorizacao"))
            continue;
        c.visible = AcExibirSolicitacao->isChecked();
        GradeDia->setColumnHidden(i, !c.visible);
    }
}

void TMarcacCirurgica::SOLICITAGUIAValidate(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    // A booking already stored keeps the number as typed.
    if (ds.state() != db::State::Insert || campo.isNull() || campo.asLargeInt() == 0 || !Dados)
        return;
    const QVariantMap pedido = agenda::Linha(
        *Dados, QStringLiteral("SELECT CONVENIO, CODIGOPAC, A_CID FROM SOLICITAGUIA WHERE NUMERO = :NUMERO"),
        {{QStringLiteral("NUMERO"), campo.asLargeInt()}});
    if (pedido.isEmpty())
        ui::Dialogs::refuse(ui::Information, QStringLiteral("Solicitação não Encontrada"));
    ds.field(QStringLiteral("CONVENIO")).setValue(pedido.value(QStringLiteral("CONVENIO")));
    // With the patient's own rule: the name, the phone.
    ds.field(QStringLiteral("CODIGOPAC")).setValue(pedido.value(QStringLiteral("CODIGOPAC")));
    ds.field(QStringLiteral("CID")).setValue(pedido.value(QStringLiteral("A_CID")));
}

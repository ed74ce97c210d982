// Title clicks of the five account grids: the sort clause from each grid's fixed list,
// the direction word turned over, both kept in the shared dataset's statement for the rest
// of the run, so that every later opening of the dataset sorts the same way.
#include <QHeaderView>

#include "billing/conta/xCadCPSConta.h"
#include "billing/conta/xGradeConta.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Lines of the sort clause in the item statements; the direction is the next line.
constexpr int kOrdemCPS2 = 7;
constexpr int kOrdemDemais = 5;

// "ORDER BY " and the field's column in `tabela` (any of the statement's tables when
// empty), as the engine describes the column; empty for a field that is no column of the
// statement (a calculated field, a column of no field).
QString porOrigem(db::DataSet& itens, const QString& campo, const QString& tabela = {})
{
    db::Field* f = campo.isEmpty() ? nullptr : itens.findField(campo);
    if (!f || f->kind() != db::FieldKind::Data || f->origin.isEmpty())
        return {};
    const QString origem = f->origin;
    if (!tabela.isEmpty() && origem.section(QLatin1Char('.'), 0, 0).compare(tabela, Qt::CaseInsensitive) != 0)
        return {};
    return QStringLiteral("ORDER BY ") + origem;
}

}  // namespace WS_UNIDADE
}  // namespace

void TCad_CPSConta::ordena(db::DataSet& itens, int linhaOrdem, const QString& clausula)
{
    if (clausula.isEmpty())
        return;   // a column of no statement column keeps the order it has
    itens.close();
    const QString direcao = itens.sql().line(linhaOrdem + 1).trimmed();
    itens.sql().setLine(linhaOrdem, clausula);
    itens.sql().setLine(linhaOrdem + 1, direcao == QLatin1String("ASC") ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    itens.open();
    itens.first();
}

void TCad_CPSConta::GridProcedimentoTitleClick(int coluna)
{
    db::DataSet& itens = *Dados->CPS2;
    const QString campo = GridProcedimento->campoDa(coluna);
    QString clausula;
    if (campo == QLatin1String("NOMEPROCEDIMENTO"))
        clausula = QStringLiteral("ORDER BY Servicos.A_NOME");
    else if (campo == QLatin1String("A_NOME"))
        clausula = QStringLiteral("ORDER BY Medicos.A_NOME");
    else if (campo == QLatin1String("DATA"))
        clausula = QStringLiteral("ORDER BY CPS2.DATA, CPS2.HORA");
    else
        clausula = WS_UNIDADE::porOrigem(itens, campo, QStringLiteral("CPS2"));
    ordena(itens, WS_UNIDADE::kOrdemCPS2, clausula);
}

void TCad_CPSConta::GridMatMedTitleClick(int coluna)
{
    db::DataSet& itens = *Dados->CPS3;
    ordena(itens, WS_UNIDADE::kOrdemDemais, WS_UNIDADE::porOrigem(itens, GridMatMed->campoDa(coluna)));
}

void TCad_CPSConta::DBGridInter2TitleClick(int coluna)
{
    db::DataSet& periodos = *Dados->Inter2;
    const QString campo = DBGridInter2->campoDa(coluna);
    QString clausula;
    if (campo == QLatin1String("NOME"))
        clausula = QStringLiteral("ORDER BY Tratamento.NOME");
    else if (campo == QLatin1String("TRATAMENTO"))
        clausula = QStringLiteral("ORDER BY Inter2.INTER2NO");
    else
        clausula = WS_UNIDADE::porOrigem(periodos, campo, QStringLiteral("INTER2"));
    ordena(periodos, WS_UNIDADE::kOrdemDemais, clausula);
}

void TCad_CPSConta::DBGridInter3TitleClick(int coluna)
{
    db::DataSet& itens = *Dados->Inter3;
    const QString campo = DBGridInter3->campoDa(coluna);
    QString clausula;
    if (campo == QLatin1String("A_NOME1")) {
        clausula = QStringLiteral("ORDER BY Medicos.A_NOME, Inter3.A_DATA");
    } else if (campo == QLatin1String("A_NOME")) {
        // The direction word applies to the dates: the names follow it.
        const bool ascendente = itens.sql().line(WS_UNIDADE::kOrdemDemais + 1).trimmed() == QLatin1String("ASC");
        clausula = ascendente ? QStringLiteral("ORDER BY Servicos.A_NOME DESC, Inter3.A_DATA")
                              : QStringLiteral("ORDER BY Servicos.A_NOME, Inter3.A_DATA");
    } else if (campo == QLatin1String("A_DATA")) {
        clausula = QStringLiteral("ORDER BY Inter3.A_DATA, Inter3.A_HORA");
    } else {
        clausula = WS_UNIDADE::porOrigem(itens, campo, QStringLiteral("INTER3"));
    }
    ordena(itens, WS_UNIDADE::kOrdemDemais, clausula);
}

void TCad_CPSConta::DBGrid32TitleClick(int coluna)
{
    db::DataSet& itens = *Dados->Inter32;
    const QString campo = DBGrid32->campoDa(coluna);
    QString clausula;
    if (campo == QLatin1String("A_CODAMB"))
        clausula = QStringLiteral("ORDER BY MatMed.A_CODAMB, MatMed.A_NOME");
    else if (campo == QLatin1String("A_DATA"))
        clausula = QStringLiteral("ORDER BY Inter32.A_DATA, Inter32.A_HORA");
    else
        clausula = WS_UNIDADE::porOrigem(itens, campo);
    ordena(itens, WS_UNIDADE::kOrdemDemais, clausula);
}

void TCad_CPSConta::criaOrdemEPintura()
{
    const std::pair<TGradeConta*, void (TCad_CPSConta::*)(int)> titulos[] = {
        {GridProcedimento, &TCad_CPSConta::GridProcedimentoTitleClick},
        {GridMatMed, &TCad_CPSConta::GridMatMedTitleClick},
        {DBGridInter2, &TCad_CPSConta::DBGridInter2TitleClick},
        {DBGridInter3, &TCad_CPSConta::DBGridInter3TitleClick},
        {DBGrid32, &TCad_CPSConta::DBGrid32TitleClick},
    };
    for (const auto& [grade, metodo] : titulos) {
        auto m = metodo;
        grade->horizontalHeader()->setSectionsClickable(true);
        ui::connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, m](int c) { (this->*m)(c); });
    }
    criaPintura();
}

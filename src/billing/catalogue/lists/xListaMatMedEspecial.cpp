/*
 * Lists the items a plan charges at its own price and compares each price with the last purchase
 * cost. The constructor sets the SQL, the columns read straight from fields and three computed
 * labels. antesDeAbrir fills the spare SQL line with the type condition before each opening. As
 * each row prints, the detail band's beforePrint reads the current record, gets the cost through
 * CustoUltimaCompra, the price through PrecoVenda, and sets the labels and the row's colour.
 */
#include "billing/catalogue/lists/xListaMatMedEspecial.h"

#include <cmath>

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/Currency.h"

namespace {
namespace WS_UNIDADE {

QString dinheiro(double v)
{
    return util::Currency::cents(v).toBrazilian(2);
}

// The newest purchase entry's unit cost, else the stored unit value of stock 1, else 0.
double custoNoEstoque(int codigomm)
{
    db::Database* estoque = Dados->conexoes().Almoxa;
    // Without a stock connection the cost is 0, and the list still prints, with no margin worked
    // out.
    if (!estoque)
        return 0;
    db::Transaction* tr = Dados->conexoes().TransAlmoxa;
    const QVariant unitario = db::scalar(*estoque,
                                         QStringLiteral("SELECT FIRST 1 E2.UNITARIO FROM ENTRA2 E2 INNER JOIN ENTRA1 E1 ON "
                                                        "(E1.NUMERO = E2.ENTRADA) WHERE E1.TIPOENTRADA = '1' AND "
                                                        "E2.NUMERO = :CODIGOMM ORDER BY E1.DATA DESC"),
                                         {{"CODIGOMM", codigomm}}, tr);
    // A zero cost counts as missing. Only the newest entry is looked at, so a zero there leads to
    // the stored stock value, not to an older purchase.
    if (!unitario.isNull() && unitario.toDouble() != 0)
        return util::Currency::cents(unitario.toDouble()).toDouble();
    const QVariant saldo = db::scalar(*estoque, QStringLiteral("SELECT PSALDOANT FROM PRODSTOK WHERE STOK = 1 AND PRODUTO = :P"),
                                      {{"P", codigomm}}, tr);
    return saldo.isNull() ? 0 : saldo.toDouble();
}

}  // namespace WS_UNIDADE
}  // namespace

double TListaMatMedEspecial::PrecoVenda(double valor, double fator, double divisor)
{
    // The divisor counts only when the factor is exactly 1, and it multiplies: a value of 10 with
    // factor 2 and divisor 5 gives 20, while with factor 1 it gives 50.
    return fator != 1 ? valor * fator : valor * fator * divisor;
}

TListaMatMedEspecial::TListaMatMedEspecial()
    : TListaConvenioLayout(QStringLiteral("MatMed com Cobrança Diferenciada"), QStringLiteral("ListaMatMedEspecial"))
{
    namespace u = WS_UNIDADE;
    using report::px;
    Query->setObjectName(QStringLiteral("MatMedConv"));
    // A missing factor or divisor becomes 1, which leaves the price unchanged, and an item with no
    // A_ATIVO mark is listed as active. The empty second line is the place, ahead of ORDER BY,
    // that antesDeAbrir writes to.
    Query->sql().setLines({QStringLiteral("SELECT M.A_NOME, C.CODIGOMM, C.VALOR, C.CODIGOCONV, C.CODTISS, C.BLOQUEADO, "
                                          "COALESCE(M.A_FATOR, 1) AS FATOR, COALESCE(M.DIVISOR, 1) AS DIVISOR "
                                          "FROM MATMEDCONV C INNER JOIN MATMED M ON (M.CODIGOMM = C.CODIGOMM) "
                                          "WHERE C.CONVENIO = :convenio AND (M.A_ATIVO = 'S' OR M.A_ATIVO IS NULL)"),
                           QString(), QStringLiteral("ORDER BY M.A_NOME")});
    coluna(QStringLiteral("Código"), "CODIGOMM", 0, 50);
    coluna(QStringLiteral("Descrição"), "A_NOME", 52, 230);
    const auto calculado = [this](const QString& titulo, const char* nome, qreal x, qreal w) {
        CabecalhoColunas->addLabel(QRectF(px(x), px(2), px(w), px(14)), titulo)->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        auto* l = Detalhe->addLabel(QRectF(px(x), 0, px(w), px(13)), QString());
        l->name = QString::fromLatin1(nome);
        l->font = report::font(QStringLiteral("Arial"), 7);
        return l;
    };
    w_PrecoVenda = calculado(QStringLiteral("Valor"), "w_PrecoVenda", 284, 60);
    w_Unitario = calculado(QStringLiteral("Ult. Compra"), "w_Unitario", 346, 60);
    w_Perc = calculado(QStringLiteral("%"), "w_Perc", 408, 50);
    coluna(QStringLiteral("CódigoTiss"), "CODTISS", 460, 80);
    coluna(QStringLiteral("Tipo"), "CODIGOCONV", 542, 70);
    coluna(QStringLiteral("Bloqueado"), "BLOQUEADO", 614, 60);
    // The default cost source; it is held as a function, so another one can be assigned before the
    // list is rendered.
    CustoUltimaCompra = [](int codigomm) { return WS_UNIDADE::custoNoEstoque(codigomm); };
    // The three labels belong to the band, not to a row, so each must be written again for every
    // record.
    Detalhe->beforePrint = [this](report::Band& banda, bool&) {
        db::DataSet& q = *Query;
        const double custo = CustoUltimaCompra ? CustoUltimaCompra(q.field(QStringLiteral("CODIGOMM")).asInteger()) : 0;
        const double venda = PrecoVenda(q.field(QStringLiteral("VALOR")).asFloat(), q.field(QStringLiteral("FATOR")).asFloat(),
                                        q.field(QStringLiteral("DIVISOR")).asFloat());
        w_PrecoVenda->caption = WS_UNIDADE::dinheiro(venda);
        w_Unitario->caption = WS_UNIDADE::dinheiro(custo);
        // The band keeps its colour from the previous row, so it is reset here, before the early
        // return for a zero cost.
        banda.color = Qt::white;
        // A zero cost would divide by zero below, so the row shows 0* in place of a percentage.
        if (custo == 0) {
            w_Perc->caption = QStringLiteral("0*");
            return;
        }
        // Margin over cost in percent: a price of 12 against a cost of 10 gives 20, and a price of
        // 8 gives -20, which colours the row.
        const double margem = (venda / custo - 1) * 100;
        w_Perc->caption = WS_UNIDADE::dinheiro(margem);
        // $FFB9FF of the colour table: sold below cost.
        if (margem < 0)
            banda.color = QColor(0xFF, 0xB9, 0xFF);
    };
}

void TListaMatMedEspecial::antesDeAbrir()
{
    // The cut to eight characters comes before the trim, so leading spaces count towards the
    // eight. A blank type lists all types.
    const QString tipo = Tipo.left(8).trimmed();
    // Writing an empty line also removes the condition left by an earlier run. The :TIPO parameter
    // exists only while the condition is there, so it is bound only in that case.
    Query->sql().setLine(1, tipo.isEmpty() ? QString() : QStringLiteral("AND C.CODIGOCONV = :TIPO"));
    if (!tipo.isEmpty())
        Query->param(QStringLiteral("TIPO")).setValue(tipo);
}

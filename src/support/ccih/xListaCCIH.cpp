/*
 * Lays out the printed list of dispensed medicines and fills it from the stock database. The
 * constructor prepares statement and bands once; Abre then binds a period and reopens the query,
 * and must run before printing.
 */
#include "support/ccih/xListaCCIH.h"

#include "printing/xCabecalhoInstituicao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "support/ccih/xRodapeCCIH.h"

// The condition on PRODUTOS.CCIH also drops items without a product row, despite the left join,
// because their CCIH is null. BETWEEN includes both limits.
QStringList SqlMedicamentosCCIH()
{
    return {QStringLiteral("SELECT SAIDA2.CODSAIDA, SAIDA2.CODIGOMM, PRODUTOS.A_NOME, SAIDA2.QUANTIDADE, SAIDA1.PRESCRICAO"),
            QStringLiteral("FROM SAIDA2"), QStringLiteral("LEFT JOIN SAIDA1 ON (SAIDA1.CODSAIDA = SAIDA2.CODSAIDA)"),
            QStringLiteral("LEFT JOIN PRODUTOS ON (PRODUTOS.NUMERO = SAIDA2.CODIGOMM)"),
            QStringLiteral("WHERE (SAIDA2.DATA BETWEEN :DATA1 AND :DATA2) AND (PRODUTOS.CCIH = 'S')"),
            QStringLiteral("ORDER BY SAIDA2.CODSAIDA, SAIDA2.SEQUENCIA")};
}

TListaCCIH::TListaCCIH(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Listagem CCIH");
    page.setPaper(report::Paper::A4);
    Query1 = new db::DataSet(dados.conexoes().Almoxa, dados.conexoes().TransAlmoxa);
    Query1->setObjectName(QStringLiteral("Query1"));
    Query1->sql().setLines(SqlMedicamentosCCIH());
    setDataSet(Query1);

    CabecalhoEscalas(*this, title);
    report::Band* colunas = addBand(report::BandType::ColumnHeader, px(18));
    const struct {
        const char* titulo;
        const char* campo;
        // Position and width, before px scaling. Each column starts 5 after the previous one ends:
        // 150 + 300 = 450, so the next is at 455.
        qreal x, w;
    } cols[] = {{"CodSaida", "CODSAIDA", 0, 70},
                {"CodigoMM", "CODIGOMM", 75, 70},
                {"Produto", "A_NOME", 150, 300},
                {"Qtde", "QUANTIDADE", 455, 60},
                {"Prescrição", "PRESCRICAO", 520, 80}};
    report::Band* detalhe = addBand(report::BandType::Detail, px(15));
    // Headings and detail fields come from the same table, which keeps them aligned.
    for (const auto& c : cols) {
        colunas->addLabel(QRectF(px(c.x), px(2), px(c.w), px(13)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        detalhe->add<report::DataText>(QRectF(px(c.x), px(1), px(c.w), px(13)), Query1, QString::fromLatin1(c.campo))->name =
            QString::fromLatin1(c.campo);
    }

    RodapeCCIH(*this, QStringLiteral("listaCCIH"), UsuarioCCIH(dados));
}

// The data set is created in the constructor and owned here.
TListaCCIH::~TListaCCIH()
{
    delete Query1;
}

// The query is closed first so that the new period takes effect on reopening. An item dated
// exactly `fim` is still listed.
void TListaCCIH::Abre(const QDateTime& inicio, const QDateTime& fim)
{
    Query1->close();
    Query1->param(QStringLiteral("DATA1")).setValue(inicio);
    Query1->param(QStringLiteral("DATA2")).setValue(fim);
    Query1->open();
}

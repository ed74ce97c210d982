/*
 * Lists the procedures chosen by a price filter, each priced for one plan. Seleciona takes the
 * title, currency value, film value and notes from the plan's fee table, keeps the plan and the
 * consultation value, and opens Tabela, so it has to run before printing. During printing the
 * detail band calls ValoresDaLinha once per row and stores the result in linha_, which the amount
 * labels format. Tabela is closed when printing ends.
 */
#include "billing/catalogue/lists/xListaTAB_CONVENIO.h"

#include <QDateTime>

#include "billing/catalogue/prices/xPrecoConsultaPrecos.h"
#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/util/BrFormat.h"

namespace {

using report::px;

QString reais(double v) { return util::formatFloat(QStringLiteral("#,##0.00"), v); }

// Exact matches on eight digits; for these codes ValoresDaLinha puts the consultation value given
// to Seleciona in place of the computed price.
bool consultaDaListagem(const QString& codigo)
{
    return codigo == QLatin1String("00010014") || codigo == QLatin1String("01010014") ||
           codigo == QLatin1String("10101012");
}

}  // namespace

TListaTAB_CONVENIO::TListaTAB_CONVENIO()
{
    Tabela = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    const PaginaCatalogo p = PaginaRelatorioCatalogo(*this, QStringLiteral("Listagem da Tabela AMB/96"), Tabela);
    // Read at print time because Seleciona sets the title long after the constructor has built
    // this label.
    p.titulo->onPrint = [this](report::TextControl&, QString& t) { t = title; };
    p.cabecalho->addLabel(QRectF(px(420), 0, px(200), px(12)), {})->onPrint = [this](report::TextControl&, QString& t) {
        t = QStringLiteral("Vl. Padrão (R$): ") + util::formatFloat(QStringLiteral("#,##0.0000"), w_Valor1);
    };
    p.cabecalho->addLabel(QRectF(px(620), 0, px(200), px(12)), {})->onPrint = [this](report::TextControl&, QString& t) {
        t = QStringLiteral("Vl. Filme (R$): ") + util::formatFloat(QStringLiteral("#,##0.0000"), w_Valor2);
    };
    report::Band* notas = p.cabecalho->addChild(px(14));
    notas->addLabel(QRectF(0, 0, px(900), px(12)), {})->onPrint = [this](report::TextControl&, QString& t) {
        t = Observacao;
    };
    struct Coluna {
        const char* titulo;
        qreal x, w;
    };
    // The position of a column here is the case number in the switch below, so the two must be
    // reordered together; the default case is index 6, the film.
    static const Coluna colunas[] = {{"Cod. AMB", 0, 70},  {"Descrição do Procedimento", 72, 420}, {"Tipo", 494, 30},
                                     {"Valor (R$)", 526, 80}, {"Honor.(R$)", 608, 80}, {"C.O.", 690, 70},
                                     {"Filme(R$)", 762, 70}};
    report::Band* titulos = addBand(report::BandType::ColumnHeader, px(15));
    report::Band* detalhe = addBand(report::BandType::Detail, px(13));
    for (int i = 0; i < int(std::size(colunas)); ++i) {
        const Coluna& c = colunas[i];
        titulos->addLabel(QRectF(px(c.x), 0, px(c.w), px(13)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
        detalhe->addLabel(QRectF(px(c.x), 0, px(c.w), px(12)), {})->onPrint = [this, i](report::TextControl&, QString& t) {
            switch (i) {
            case 0: t = Tabela->field(QStringLiteral("A_CODAMB")).asString(); break;
            case 1: t = Tabela->field(QStringLiteral("A_NOME")).asString(); break;
            case 2: t = Tabela->field(QStringLiteral("A_TIPO")).asString(); break;
            case 3: t = reais(linha_.valor); break;
            case 4: t = reais(linha_.hon); break;
            case 5: t = reais(linha_.co); break;
            default: t = reais(linha_.filme); break;
            }
        };
    }
    // Pricing runs a query, so it is done once per row here and not in each of the four amount
    // labels.
    detalhe->beforePrint = [this](report::Band&, bool&) { linha_ = ValoresDaLinha(); };
    beforePrint = [this](report::Report&, bool&) {
        const QColor cor = CorRelatorioCatalogo();
        for (const auto& b : bands())
            if (b->type() == report::BandType::PageHeader || b->type() == report::BandType::PageFooter ||
                b->type() == report::BandType::ColumnHeader)
                b->color = cor;
    };
    printIfEmpty = false;
    afterPrint = [this](report::Report&) { Tabela->close(); };
}

TListaTAB_CONVENIO::~TListaTAB_CONVENIO() { delete Tabela; }

void TListaTAB_CONVENIO::Seleciona(int convenio, double valorConsulta, const FiltroPrecos& filtro,
                                   const QString& inicial, const QString& final, bool somenteAtivos)
{
    // Kept for ValoresDaLinha, which runs later, while the rows print.
    convenio_ = convenio;
    valorConsulta_ = valorConsulta;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    // The plan's own fee table names the listing.
    db::Statement s(banco, tr);
    // The inner join gives no row when the plan's TABHON matches no fee table.
    s.setSql(QStringLiteral("select T.DESCRICAO, T.MOEDA, coalesce(T.FILME, 0), T.OBSERVACAO from CONVENIO C "
                            "join TABELAHON T on (T.NUMERO = C.TABHON) where C.CONVENIO = :CONVENIO"));
    s.param(QStringLiteral("CONVENIO")).setValue(convenio);
    s.execute();
    QVariant moeda;
    // Defaults are set before the read, so a plan without a fee table shows the bare title, a film
    // value of 0 and no notes, not those of the previous selection.
    title = QStringLiteral("Listagem da Tabela ");
    w_Valor2 = 0;
    Observacao.clear();
    if (s.next()) {
        title += s.value(0).toString();
        moeda = s.value(1);
        w_Valor2 = s.value(2).toDouble();
        Observacao = s.value(3).toString();
        s.close();
    }
    w_Valor1 = ValorMoedaEmVigor(banco, tr, moeda, QDate::currentDate());

    const CondicaoPrecos c = CondicaoDoFiltro(filtro, false);
    QStringList linhas{QStringLiteral("select S.A_NOME, S.A_CODAMB, S.TOTAL, S.TABELA, S.A_FILME, S.A_AUXILIO, S.A_PORTE, "
                                      "S.A_TIPO from SERVICOS S")};
    // The filter's lines directly follow the from clause and are followed by "and", so they have
    // to supply the "where" themselves.
    linhas << c.linhas << QStringLiteral("and S.A_CODAMB between :INICIAL and :FINAL");
    if (somenteAtivos)
        linhas << QStringLiteral("and S.ATIVO = 'S'");
    linhas << QStringLiteral("order by S.A_NOME");
    Tabela->close();
    Tabela->sql().setLines(linhas);
    // The filter's values are keyed by parameter name and are bound once the text that names them
    // is in place.
    for (auto it = c.valores.begin(); it != c.valores.end(); ++it)
        Tabela->param(it.key()).setValue(it.value());
    Tabela->param(QStringLiteral("INICIAL")).setValue(inicial);
    Tabela->param(QStringLiteral("FINAL")).setValue(final);
    Tabela->open();
}

// The price is the sum of VALOR, FILME, the three AUX amounts and PORTE from VALORAMB_2020: 100 +
// 10 + 30 + 20 + 0 + 40 gives 200. CO and HON are returned beside it and are not added to it here.
TListaTAB_CONVENIO::Valores TListaTAB_CONVENIO::ValoresDaLinha() const
{
    Valores v;
    const QString codigo = Tabela->field(QStringLiteral("A_CODAMB")).asString();
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("select coalesce(VALOR, 0) + coalesce(FILME, 0) + coalesce(AUX1, 0) + coalesce(AUX2, 0) + "
                            "coalesce(AUX3, 0) + coalesce(PORTE, 0), coalesce(CO, 0), coalesce(HON, 0) "
                            "from VALORAMB_2020(:CODIGO, :CONVENIO, 'N', :DATA, 1, 0)"));
    s.param(QStringLiteral("CODIGO")).setValue(codigo);
    s.param(QStringLiteral("CONVENIO")).setValue(convenio_);
    s.param(QStringLiteral("DATA")).setValue(QDateTime::currentDateTime());
    s.execute();
    // Without a row from the procedure the amounts keep their initial 0 and print as 0,00.
    if (s.next()) {
        v.valor = ArredondaCentavos(s.value(0).toDouble());
        v.co = s.value(1).toDouble();
        v.hon = s.value(2).toDouble();
        s.close();
    }
    // This comes after the query so that it overrides the computed price; the fee and operational
    // cost stay as the procedure returned them.
    if (consultaDaListagem(codigo))
        v.valor = valorConsulta_;
    // The film column uses the service's own quantity and the fee table's film value, not the
    // FILME included in the price: 0.5 at 30.00 gives 15.00.
    v.filme = Tabela->field(QStringLiteral("A_FILME")).asFloat() * w_Valor2;
    return v;
}

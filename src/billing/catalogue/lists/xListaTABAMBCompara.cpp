/*
 * Prints a band for each selected procedure, with five slots beneath its name for the plans being
 * compared. Seleciona loads the plans into Planos and opens Tabela on the procedures, so it has to
 * run before printing. As a detail band is about to print, LinhaDoPlano prices the current
 * procedure for each filled slot into linhas_, and the labels then only copy text from there.
 * Plans marked cbhpm are priced by HonorarioCBHPM, which returns the fee and leaves the
 * operational cost in CustoOperacional. Tabela is closed after printing, so another printing needs
 * a new Seleciona.
 */
#include "billing/catalogue/lists/xListaTABAMBCompara.h"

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

QString reaisCompara(double v) { return util::formatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

TListaTABAMBCompara::TListaTABAMBCompara()
{
    Tabela = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Tabela->setObjectName(QStringLiteral("Tabela"));
    const PaginaCatalogo p = PaginaRelatorioCatalogo(*this, QStringLiteral("Relatório Comparativo de Tabelas"), Tabela);
    page.orientation = report::Orientation::Portrait;
    report::Band* titulos = addBand(report::BandType::ColumnHeader, px(15));
    struct Coluna {
        const char* titulo;
        qreal x, w;
    };
    static const Coluna colunas[] = {{"Codigo", 10, 50},  {"Nome do Convênio", 62, 200}, {"Hon.", 264, 70},
                                     {"CO", 336, 60},     {"Filme", 398, 60},            {"Total", 460, 70},
                                     {"Porte", 532, 40},  {"Aux.", 574, 30}};
    for (const Coluna& c : colunas)
        titulos->addLabel(QRectF(px(c.x), 0, px(c.w), px(13)), QString::fromUtf8(c.titulo))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The procedure's name takes the first 14 px and each slot 13 px, 79 px in all; slot 4 starts
    // at 14 + 4 * 13 = 66.
    report::Band* detalhe = addBand(report::BandType::Detail, px(14 + 5 * 13));
    detalhe->addLabel(QRectF(0, 0, px(600), px(13)), {})->onPrint = [this](report::TextControl&, QString& t) {
        t = Tabela->field(QStringLiteral("A_CODAMB")).asString() + QStringLiteral(" ") +
            Tabela->field(QStringLiteral("A_NOME")).asString();
    };
    for (int slot = 0; slot < 5; ++slot) {
        for (int c = 0; c < int(std::size(colunas)); ++c) {
            // slot and c are captured by value because the loops have ended by the time the labels
            // print.
            detalhe->addLabel(QRectF(px(colunas[c].x), px(14 + slot * 13), px(colunas[c].w), px(12)), {})->onPrint =
                [this, slot, c](report::TextControl&, QString& t) {
                    const Linha& l = linhas_[std::size_t(slot)];
                    // This order has to match colunas position by position: index 2 is the "Hon."
                    // column and takes hon, index 5 is "Total" and takes total.
                    const QString* campos[] = {&l.codigo, &l.nome, &l.hon, &l.co, &l.filme, &l.total, &l.porte, &l.aux};
                    t = *campos[c];
                };
        }
    }
    detalhe->beforePrint = [this](report::Band&, bool&) {
        // An empty slot gets a blank Linha, so nothing from the preceding procedure stays on the
        // page.
        for (std::size_t i = 0; i < 5; ++i)
            linhas_[i] = Planos[i].convenio ? LinhaDoPlano(Planos[i]) : Linha{};
    };
    report::Band* resumo = addBand(report::BandType::Summary, px(16));
    resumo->addLabel(QRectF(0, px(2), px(600), px(12)),
                     QStringLiteral("O relatório se presta a comparar tabelas de honorários. Validado para tabelas tipo TUSS"));
    beforePrint = [p](report::Report&, bool&) {
        p.cabecalho->color = CorRelatorioCatalogo();
        p.rodape->color = p.cabecalho->color;
    };
    printIfEmpty = false;
    afterPrint = [this](report::Report&) { Tabela->close(); };
}

TListaTABAMBCompara::~TListaTABAMBCompara() { delete Tabela; }

void TListaTABAMBCompara::Seleciona(const std::array<int, 5>& convenios, const QString& inicial, const QString& final)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    for (std::size_t i = 0; i < 5; ++i) {
        PlanoCompara& p = Planos[i];
        // The slot is cleared before the lookup, so a plan from an earlier selection does not
        // survive when the new one is 0 or is not found.
        p = PlanoCompara{};
        if (!convenios[i])
            continue;
        db::Statement s(banco, tr);
        s.setSql(QStringLiteral("select A_NOME, coalesce(TABHON, 0), coalesce(FILME, 0), TABCBHPM, MOETABHON "
                                "from CONVENIO where CONVENIO = :CONVENIO"));
        s.param(QStringLiteral("CONVENIO")).setValue(convenios[i]);
        s.execute();
        if (!s.next())
            continue;
        // Set only once the row is found: a plan number without a CONVENIO row keeps convenio 0
        // and prints as an empty slot.
        p.convenio = convenios[i];
        p.nome = s.value(0).toString();
        p.tabela = s.value(1).toInt();
        p.filme = s.value(2).toDouble();
        // What counts is whether TABCBHPM is filled, not its value; even a 0 marks the plan.
        p.cbhpm = !s.value(3).isNull();
        const QVariant moeda = s.value(4);
        s.close();
        // The same currency value multiplies both the fee and the operational cost. For cbhpm
        // plans both stay 0, as their prices come from CONVPORTE.
        if (!p.cbhpm)
            p.ch = p.co = ValorMoedaEmVigor(banco, tr, moeda, QDate::currentDate());
    }
    Tabela->close();
    Tabela->sql().setLines(
        {QStringLiteral("select distinct coalesce(GRUPOSUS, '00') as GRUPO, A_CODAMB, A_AUXILIO, A_NOME from SERVICOS"),
         QStringLiteral("where A_CODAMB between :INICIAL and :FINAL and TABELA in (:T1, :T2, :T3, :T4, :T5) and ATIVO = 'S'"),
         QStringLiteral("order by 1, 2")});
    Tabela->param(QStringLiteral("INICIAL")).setValue(inicial);
    Tabela->param(QStringLiteral("FINAL")).setValue(final);
    // The IN list has five fixed parameters, so slots without a plan bind table 0.
    for (std::size_t i = 0; i < 5; ++i)
        Tabela->param(QStringLiteral("T%1").arg(i + 1)).setValue(Planos[i].tabela);
    Tabela->open();
}

double TListaTABAMBCompara::HonorarioCBHPM(int convenio, const QString& codigo, const QString& chb, double co)
{
    // Reset before the early return below, or the cost of the procedure priced before would be
    // printed for this one.
    CustoOperacional = 0;
    // 17120012 leaves here with no fee and no cost, while 17120047 goes on to be priced.
    if (codigo.startsWith(QLatin1String("171200")) && !codigo.startsWith(QLatin1String("1712004")))
        return 0;
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Transaction* tr = Dados->conexoes().TransFatura;
    auto porte = [&](const QString& p) {
        return db::scalar(banco,
                          QStringLiteral("select first 1 coalesce(VALOR, 0) from CONVPORTE where CONVENIO = :CONVENIO "
                                         "and PORTE = :PORTE order by INDICE"),
                          {{QStringLiteral("CONVENIO"), convenio}, {QStringLiteral("PORTE"), p}}, tr);
    };
    double honorario = porte(chb).toDouble();
    // The UCO value is kept in CONVPORTE as if it were another porte, so the same lookup serves;
    // it is skipped when there is no cost to multiply.
    if (co != 0) {
        const QVariant uco = porte(QStringLiteral("UCO"));
        if (!uco.isNull())
            CustoOperacional = uco.toDouble() * co;
    }
    // Where several ranges contain the code, the one with the lowest INDICE applies.
    const QVariant inflacao = db::scalar(
        banco,
        QStringLiteral("select first 1 coalesce(INFLACAO, 0) from CONVENIOINFLACAO where CONVENIO = :CONVENIO "
                       "and A_CODAMB1 <= :CODIGO and A_CODAMB2 >= :CODIGO2 order by INDICE"),
        {{QStringLiteral("CONVENIO"), convenio}, {QStringLiteral("CODIGO"), codigo}, {QStringLiteral("CODIGO2"), codigo}},
        tr);
    if (!inflacao.isNull()) {
        const double fator = 1 + inflacao.toDouble() / 100;
        honorario *= fator;
        CustoOperacional *= fator;
    }
    return honorario;
}

TListaTABAMBCompara::Linha TListaTABAMBCompara::LinhaDoPlano(const PlanoCompara& plano)
{
    Linha l;
    l.codigo = QString::number(plano.convenio);
    l.nome = plano.nome;
    const QString codigo = Tabela->field(QStringLiteral("A_CODAMB")).asString();
    db::Statement s(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    s.setSql(QStringLiteral("select first 1 coalesce(CH, 0), coalesce(CO, 0), CHB, A_PORTE, A_AUXILIO, coalesce(A_FILME, 0) "
                            "from SERVICOS where A_CODAMB = :CODIGO and TABELA = :TABELA"));
    s.param(QStringLiteral("CODIGO")).setValue(codigo);
    s.param(QStringLiteral("TABELA")).setValue(plano.tabela);
    s.execute();
    // A procedure absent from the plan's table leaves a line with just the plan's number and name.
    if (!s.next())
        return l;
    const double ch = s.value(0).toDouble(), co = s.value(1).toDouble(), filme = s.value(5).toDouble();
    const QString chb = s.value(2).toString().trimmed();
    l.porte = s.value(3).toString();
    l.aux = s.value(4).toString();
    s.close();
    const double valorFilme = ArredondaCentavos(filme * plano.filme);
    l.filme = reaisCompara(valorFilme);
    if (plano.cbhpm) {
        // This call must come before CustoOperacional is read, since it sets that field for this
        // plan and procedure.
        const double honorario = HonorarioCBHPM(plano.convenio, codigo, chb, co);
        l.hon = reaisCompara(honorario);
        l.co = reaisCompara(CustoOperacional);
        l.total = reaisCompara(filme * plano.filme + honorario + CustoOperacional);
    } else {
        // With ch 100, co 10 and a currency value of 0.50, the fee is 50.00 and the cost 5.00; a
        // film value of 4.00 makes the total 59.00.
        const double h = ArredondaCentavos(ch * plano.ch), c = ArredondaCentavos(co * plano.co);
        l.hon = reaisCompara(h);
        l.co = reaisCompara(c);
        l.total = reaisCompara(h + c + valorFilme);
    }
    return l;
}

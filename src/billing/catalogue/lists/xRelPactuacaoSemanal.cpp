/*
 * Prints agreed quantities beside what five weeks of an interval show, grouped by specialty name.
 * The constructor sets the query, the bands and the callbacks; Prepara then gives the interval and
 * opens the data, and Mostra prints or previews and closes them again. So the order is Prepara,
 * then Mostra, for every showing. The weekly target and the row total are not in the query: the
 * detail callback works them out from the current row.
 */
#include "billing/catalogue/lists/xRelPactuacaoSemanal.h"

#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/report/ValueFormat.h"

TRelPactuacaoSemanal::TRelPactuacaoSemanal()
{
    using report::px;
    // The INNER JOIN leaves out a quota for which PACTUACAOSEMANA returns no row, while the two
    // LEFT JOINs keep a quota whose specialty or service has no name on file. An interval from
    // 28/12/2023 to 31/01/2024 is set against the quotas of 2023.
    Pactuacao = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                              Dados ? Dados->conexoes().TransFatura : nullptr);
    // Only the quotas of the year the interval starts in: a service has one quota a year.
    Pactuacao->sql().setLines({
        QStringLiteral("SELECT P.CODIGOAMB, P.QUANTIDADE, P.CODIGOSERV, S.SEMANA1, S.SEMANA2, S.SEMANA3, S.SEMANA4, "
                       "S.SEMANA5, P.ESPECIALIDADE, E.NOME AS NOMEESP, V.A_NOME AS PROCEDIMENTO"),
        QStringLiteral("FROM PACTUACAO P"),
        QStringLiteral("INNER JOIN PACTUACAOSEMANA(:INICIO, :FIM) S ON (S.CODIGOSERV = P.CODIGOSERV)"),
        QStringLiteral("LEFT JOIN ESPECIALIDADE E ON (E.CODESP = CAST(P.ESPECIALIDADE AS VARCHAR(4)))"),
        QStringLiteral("LEFT JOIN SERVICOS V ON (V.CODIGOSERV = P.CODIGOSERV)"),
        QStringLiteral("WHERE P.ANO = EXTRACT(YEAR FROM CAST(:INICIO AS DATE))"),
        QStringLiteral("ORDER BY E.NOME, P.CODIGOAMB"),
    });
    db::DataSet* p = Pactuacao.get();

    const PaginaCatalogo pagina = PaginaRelatorioCatalogo(Relatorio, QStringLiteral("Repactuação de Metas Quantitativas"), p);
    report::Band* cabecalho = pagina.cabecalho;
    report::Label* titulo = pagina.titulo;
    // Positions and widths in px, before scaling. The detail band below repeats these numbers by
    // hand, so a column moved here has to be moved there too.
    const struct {
        const char* texto;
        qreal x, w;
    } colunas[] = {{"Código", 0, 70},          {"Procedimento", 72, 300}, {"Pactuado", 374, 60}, {"Meta", 436, 50},
                   {"Semana 1", 488, 50},      {"Semana 2", 540, 50},     {"Semana 3", 592, 50}, {"Semana 4", 644, 50},
                   {"Semana 5", 696, 50},      {"Total", 748, 60}};
    // The page title heads the list so that it takes the same colour as the column titles when the
    // report starts.
    std::vector<report::Label*> rotulos{titulo};
    for (const auto& c : colunas) {
        auto* l = cabecalho->addLabel(QRectF(px(c.x), px(26), px(c.w), px(14)), QString::fromUtf8(c.texto));
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        // From "Pactuado" at 374 onwards the columns hold numbers, aligned right like their
        // values.
        if (c.x >= 374)
            l->alignment = Qt::AlignRight;
        rotulos.push_back(l);
    }

    // A new group starts when the name changes from one row to the next, which relies on the query
    // ordering by E.NOME first; in another order one specialty could head several groups.
    report::GroupBand* porEspecialidade =
        Relatorio.addGroup(px(18), [p] { return p->field(QStringLiteral("NOMEESP")).asString(); });
    porEspecialidade->add<report::DataText>(QRectF(0, px(2), px(500), px(14)), p, QStringLiteral("NOMEESP"))->font =
        report::font(QStringLiteral("Arial"), 9, report::Bold);

    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(14));
    detalhe->add<report::DataText>(QRectF(0, 0, px(70), px(12)), p, QStringLiteral("CODIGOAMB"));
    detalhe->add<report::DataText>(QRectF(px(72), 0, px(300), px(12)), p, QStringLiteral("PROCEDIMENTO"));
    detalhe->add<report::DataText>(QRectF(px(374), 0, px(60), px(12)), p, QStringLiteral("QUANTIDADE"))->alignment =
        Qt::AlignRight;
    auto* meta = detalhe->addLabel(QRectF(px(436), 0, px(50), px(12)), {});
    meta->alignment = Qt::AlignRight;
    // The step of 52 px matches the titles: week 3 falls at 488 + 2 * 52 = 592.
    for (int s = 1; s <= 5; ++s)
        detalhe->add<report::DataText>(QRectF(px(488 + (s - 1) * 52), 0, px(50), px(12)), p,
                                       QStringLiteral("SEMANA%1").arg(s))
            ->alignment = Qt::AlignRight;
    auto* total = detalhe->addLabel(QRectF(px(748), 0, px(60), px(12)), {});
    total->alignment = Qt::AlignRight;
    detalhe->beforePrint = [p, meta, total](report::Band&, bool&) {
        // The target is a fifth of the quantity, with its fraction kept: 12 gives 2.4. The divisor
        // stays 5 however short the interval is.
        meta->caption = report::formatValue(p->field(QStringLiteral("QUANTIDADE")).asFloat() / 5.0);
        // Summed from the five columns shown, so the row adds up on paper: 3, 0, 2, 4 and 1 give
        // 10.
        qint64 soma = 0;
        for (int s = 1; s <= 5; ++s)
            soma += p->field(QStringLiteral("SEMANA%1").arg(s)).asLargeInt();
        total->caption = QString::number(soma);
    };

    report::Band* rodape = pagina.rodape;
    // The vector of labels is copied into the callback because the local one ends with the
    // constructor; the labels themselves are reached by pointer.
    Relatorio.beforePrint = [rodape, rotulos](report::Report&, bool&) {
        const QColor cor = CorRelatorioCatalogo();
        rodape->color = cor;
        for (report::Label* l : rotulos)
            l->color = cor;
    };
}

TRelPactuacaoSemanal::~TRelPactuacaoSemanal() = default;

void TRelPactuacaoSemanal::Prepara(const QDate& inicio, const QDate& fim)
{
    Pactuacao->close();
    Pactuacao->param(QStringLiteral("INICIO")).setValue(inicio);
    Pactuacao->param(QStringLiteral("FIM")).setValue(fim);
    Pactuacao->open();
}

void TRelPactuacaoSemanal::Mostra(bool direto)
{
    if (direto)
        Relatorio.print();
    else
        Relatorio.preview();
    // The rows are gone after this, so another Mostra needs a new Prepara first.
    Pactuacao->close();
}

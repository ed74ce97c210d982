/*
 * Lays out and fills a yearly report: a row per service with twelve month columns, a total and a
 * mean, closed by a summary of the months. The constructor writes the query, places the bands and
 * attaches the callbacks but opens nothing; Prepara sets the year and opens the data, so it has to
 * run before the report does. During a run the report's callback zeroes totais_, the detail
 * callback adds each row's months to it, and the summary callback turns the sums into totals,
 * shares and a mean. That array is the one thing the callbacks share, so their order matters.
 */
#include "billing/catalogue/lists/xRelPactuacao.h"

#include <cmath>

#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/report/ValueFormat.h"

namespace {

// Field names of the query in calendar order, spelt as the columns are, so MARCO has no cedilla.
// The index is also the column's place on the page and the slot in totais_; reordering one list
// without the other puts figures under the wrong month.
const char* const kMeses[12] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                                "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};
const char* const kRotulos[12] = {"Jan", "Fev", "Mar", "Abr", "Mai", "Jun", "Jul", "Ago", "Set", "Out", "Nov", "Dez"};

// In px: month m starts at 300 + m * 40, so January is at 300 and December at 740. The total
// column follows at 780 and the mean at 832.
constexpr qreal kXMes = 300, kLarguraMes = 40;

}  // namespace

qint64 TRelPactuacao::ArredondaPar(double valor)
{
    // A yearly 30 gives 30 / 12 = 2.5 and prints 2, while 42 gives 3.5 and prints 4; std::round
    // would give 3 and 4.
    return qint64(std::nearbyint(valor));   // the default rounding mode: halves to even
}

TRelPactuacao::TRelPactuacao()
{
    using report::px;
    // Without Dados both arguments are null, which avoids reading the connections through a null
    // pointer.
    Atendimentos = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                 Dados ? Dados->conexoes().TransFatura : nullptr);
    // Ordered by the year's total, the largest first.
    Atendimentos->sql().setLines({
        QStringLiteral("SELECT E.CODIGO, E.CODSERV, E.ESPECIALIDADE, E.NOMEESP, E.JANEIRO, E.FEVEREIRO, E.MARCO, "
                       "E.ABRIL, E.MAIO, E.JUNHO, E.JULHO, E.AGOSTO, E.SETEMBRO, E.OUTUBRO, E.NOVEMBRO, "
                       "E.DEZEMBRO, E.TOTAL, S.A_NOME AS DESCRICAO"),
        QStringLiteral("FROM EST_PACTUACAO(:INICIO, :FIM) E"),
        QStringLiteral("LEFT JOIN SERVICOS S ON (S.CODIGOSERV = E.CODSERV)"),
        QStringLiteral("ORDER BY E.TOTAL DESC, E.CODIGO"),
    });
    // The controls and the detail callback keep this raw pointer, so Atendimentos must go on
    // holding the same data set while Relatorio is in use.
    db::DataSet* a = Atendimentos.get();

    const PaginaCatalogo pagina = PaginaRelatorioCatalogo(Relatorio, QStringLiteral("Atendimento Anual"), a);
    report::Band* cabecalho = pagina.cabecalho;
    std::vector<report::Label*> titulos;
    titulos.push_back(cabecalho->addLabel(QRectF(0, px(26), px(70), px(14)), QStringLiteral("Código")));
    titulos.push_back(cabecalho->addLabel(QRectF(px(72), px(26), px(226), px(14)), QStringLiteral("Descrição")));
    for (int m = 0; m < 12; ++m) {
        // The width is 2 px less than the step, which keeps right-aligned figures of neighbouring
        // months apart.
        auto* l = cabecalho->addLabel(QRectF(px(kXMes + m * kLarguraMes), px(26), px(kLarguraMes - 2), px(14)),
                                      QString::fromLatin1(kRotulos[m]));
        l->alignment = Qt::AlignRight;
        titulos.push_back(l);
    }
    auto* tTotal = cabecalho->addLabel(QRectF(px(kXMes + 12 * kLarguraMes), px(26), px(50), px(14)), QStringLiteral("Total"));
    auto* tMedia = cabecalho->addLabel(QRectF(px(kXMes + 12 * kLarguraMes + 52), px(26), px(40), px(14)), QStringLiteral("Média"));
    tTotal->alignment = tMedia->alignment = Qt::AlignRight;
    titulos.push_back(tTotal);
    titulos.push_back(tMedia);
    for (report::Label* l : titulos)
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);

    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(14));
    detalhe->add<report::DataText>(QRectF(0, 0, px(70), px(12)), a, QStringLiteral("CODIGO"));
    detalhe->add<report::DataText>(QRectF(px(72), 0, px(226), px(12)), a, QStringLiteral("DESCRICAO"));
    for (int m = 0; m < 12; ++m)
        detalhe->add<report::DataText>(QRectF(px(kXMes + m * kLarguraMes), 0, px(kLarguraMes - 2), px(12)), a,
                                       QString::fromLatin1(kMeses[m]))
            ->alignment = Qt::AlignRight;
    // These two are plain labels because their text is computed per row. The printed total is the
    // sum of the twelve months, not the query's TOTAL, which serves the ordering.
    auto* totalLinha = detalhe->addLabel(QRectF(px(kXMes + 12 * kLarguraMes), 0, px(50), px(12)), {});
    auto* mediaLinha = detalhe->addLabel(QRectF(px(kXMes + 12 * kLarguraMes + 52), 0, px(40), px(12)), {});
    totalLinha->alignment = mediaLinha->alignment = Qt::AlignRight;
    // Runs before a detail row prints and has a side effect beyond the row: it also feeds the
    // month totals that the summary prints later.
    detalhe->beforePrint = [this, a, totalLinha, mediaLinha](report::Band&, bool&) {
        qint64 total = 0;
        for (int m = 0; m < 12; ++m) {
            const qint64 v = a->field(QString::fromLatin1(kMeses[m])).asLargeInt();
            totais_[size_t(m)] += v;
            total += v;
        }
        totalLinha->caption = QString::number(total);
        // The divisor is 12 even when some months have nothing billed, so 24 billed in January
        // alone still gives a mean of 2.
        mediaLinha->caption = QString::number(ArredondaPar(double(total) / 12.0));
    };

    report::Band* resumo = Relatorio.addBand(report::BandType::Summary, px(48));
    resumo->addLabel(QRectF(0, px(2), px(290), px(12)), QStringLiteral("Total por mês"));
    resumo->addLabel(QRectF(0, px(18), px(290), px(12)), QStringLiteral("Participação (%)"));
    // The callback below copies these arrays of pointers, since the locals are gone by the time
    // the report runs.
    std::array<report::Label*, 12> totalMes{}, participacao{};
    for (int m = 0; m < 12; ++m) {
        totalMes[size_t(m)] = resumo->addLabel(QRectF(px(kXMes + m * kLarguraMes), px(2), px(kLarguraMes - 2), px(12)), {});
        participacao[size_t(m)] =
            resumo->addLabel(QRectF(px(kXMes + m * kLarguraMes), px(18), px(kLarguraMes - 2), px(12)), {});
        totalMes[size_t(m)]->alignment = participacao[size_t(m)]->alignment = Qt::AlignRight;
    }
    resumo->addLabel(QRectF(0, px(34), px(120), px(12)), QStringLiteral("Total Geral:"));
    auto* totalGeral = resumo->addLabel(QRectF(px(122), px(34), px(80), px(12)), {});
    resumo->addLabel(QRectF(px(210), px(34), px(50), px(12)), QStringLiteral("Média:"));
    auto* mediaGeral = resumo->addLabel(QRectF(px(262), px(34), px(60), px(12)), {});
    // The summary band comes after the detail rows, so totais_ is complete here.
    resumo->beforePrint = [this, totalMes, participacao, totalGeral, mediaGeral](report::Band&, bool&) {
        qint64 geral = 0;
        for (qint64 v : totais_)
            geral += v;
        for (int m = 0; m < 12; ++m) {
            const qint64 v = totais_[size_t(m)];
            totalMes[size_t(m)]->caption = QString::number(v);
            // A year with nothing billed shows 0 instead of dividing by zero. Shares are rounded
            // one by one and need not add up to 100: three equal months show 33 each, 99 together.
            participacao[size_t(m)]->caption =
                geral == 0 ? QStringLiteral("0") : report::formatValue(double(v) / double(geral) * 100.0, QStringLiteral("#,##0"));
        }
        totalGeral->caption = report::formatValue(double(geral), QStringLiteral("0.00"));
        mediaGeral->caption = QString::number(ArredondaPar(double(geral) / 12.0));
    };

    report::Band* rodape = pagina.rodape;
    // Zeroing at the start of a run keeps a preview followed by a print from counting the rows
    // twice.
    Relatorio.beforePrint = [this, rodape](report::Report&, bool&) {
        rodape->color = CorRelatorioCatalogo();
        totais_.fill(0);
    };
}

// Defined here because the header only declares db::DataSet, and unique_ptr needs the full type to
// delete it. Relatorio is declared after Atendimentos and so is destroyed first, while its data
// still exist.
TRelPactuacao::~TRelPactuacao() = default;

void TRelPactuacao::Prepara(int ano)
{
    // Closed first so that the open below runs the query again with the new dates. The year is
    // taken literally: 24 means the year 24, not 2024.
    Atendimentos->close();
    Atendimentos->param(QStringLiteral("INICIO")).setValue(QDate(ano, 1, 1));
    Atendimentos->param(QStringLiteral("FIM")).setValue(QDate(ano, 12, 31));
    Atendimentos->open();
}

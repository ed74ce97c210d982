/*
 * Prints the stay extensions of an interval, one group per health plan with a count under each.
 * Intervalo has to run before the print: it stores the two dates that beforePrint hands to the
 * query and that the detail band uses to work out the days. While rendering, the group header
 * zeroes contador_, each detail row raises it and the group footer prints it. The query is open
 * only between beforePrint and afterPrint.
 */
#include "billing/internacao/xRelAdiaInternacao.h"
#include "data/xCorEmpresa.h"

#include <QDateTime>

#include "printing/xImpressoInternacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

using namespace impresso_internacao;

namespace {


}  // namespace

TRelAdiaInterncao& TRelAdiaInterncao::Instancia()
{
    return Mantido<TRelAdiaInterncao>();
}

// Counts from the later of data and inicio, leaving out the starting day. With inicio 10/03 and
// fim 15/03, a row of 12/03 gives 3 and a row of 08/03 is counted from 10/03 and gives 5. A row
// dated after fim gives a negative number: 17/03 gives -2.
int TRelAdiaInterncao::Dias(const QDate& data, const QDate& inicio, const QDate& fim)
{
    return int(data >= inicio ? data.daysTo(fim) : inicio.daysTo(fim));
}

TRelAdiaInterncao::TRelAdiaInterncao()
{
    title = QStringLiteral("Relatório de Prorrogação de Internamentos");
    page.setPaper(report::Paper::A4);
    Query = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // CONVENIO has to lead the sort, since the group breaks whenever its value changes; with the
    // rows out of that order one plan would print several headers and partial totals.
    Query->sql().setLines({QStringLiteral("SELECT * FROM DIARIAINTERNADO(:DATA1, :DATA2)"),
                           QStringLiteral("ORDER BY CONVENIO, DATA, PACIENTE")});
    setDataSet(Query);
    const qreal w = page.contentWidth() / report::px(1);

    Cabecalho = addBand(report::BandType::Title, report::px(70));
    Cabecalho->name = QStringLiteral("Cabecalho");
    auto* empresa = rotulo(Cabecalho, 0, 0, w, QString(), 11, true);
    auto* endereco = rotulo(Cabecalho, 0, 16, w, QString());
    rotulo(Cabecalho, 0, 34, w, title, 11, true)->alignment = Qt::AlignHCenter;
    rotulo(Cabecalho, 0, 52, 40, QStringLiteral("Data:"));
    rotulo(Cabecalho, 40, 52, 20, QStringLiteral("de"));
    w_DataInicial = rotulo(Cabecalho, 60, 52, 80, QString());
    rotulo(Cabecalho, 140, 52, 24, QStringLiteral("até"));
    w_DataFinal = rotulo(Cabecalho, 164, 52, 80, QString());
    // The company's data is read when the band prints, not in the constructor, so a kept instance
    // follows the row Empresas stands on at that moment.
    Cabecalho->beforePrint = [empresa, endereco](report::Band&, bool&) {
        db::DataSet& e = *Dados->Empresas;
        empresa->caption = texto(e, "RAZAOSOCIAL");
        endereco->caption = QStringList{texto(e, "CNPJ"), texto(e, "ENDERECO"), texto(e, "CIDADE"), texto(e, "TELEFONE"),
                                        texto(e, "EMAIL")}
                                .join(QStringLiteral(" - "));
    };

    Colunas = addBand(report::BandType::ColumnHeader, report::px(16));
    Colunas->name = QStringLiteral("Colunas");
    // These x positions are the same as those of the detail labels below (0, 40, 110, 170, 400,
    // 450, 530, 600); move a column in both places or the titles drift from their values.
    const std::pair<qreal, const char*> colunas[] = {{0, "Ordem"},       {40, "Data"},        {110, "C.P.S"},
                                                     {170, "Paciente"},   {400, "Diárias"},   {450, "Prorrogação"},
                                                     {530, "Prontuário"}, {600, "Dias"}};
    for (const auto& [x, t] : colunas)
        rotulo(Colunas, x, 0, 80, QString::fromUtf8(t), 8, true);

    // Evaluated against the current row during the render; the query is still closed when this
    // lambda is created.
    Grupo = addGroup(report::px(18), [this] { return Query->field(QStringLiteral("CONVENIO")).value(); });
    rotulo(Grupo, 0, 0, 60, QStringLiteral("Convênio:"), 9, true);
    w_Convenio = rotulo(Grupo, 60, 0, w - 60, QString(), 9, true);
    Grupo->beforePrint = [this](report::Band&, bool&) {
        // Restarts the count for the plan that begins here; without it each footer would add in
        // the plans printed before.
        contador_ = 0;
        w_Convenio->caption = texto(*Query, "CONVENIO");
    };
    RodapeGrupo = Grupo->addFooter(report::px(18));
    w_Total = rotulo(RodapeGrupo, 0, 0, w, QString(), 8, true);
    RodapeGrupo->beforePrint = [this](report::Band&, bool&) {
        // Takes the plan's name from the header label rather than from Query, so the text does not
        // depend on which row the dataset stands on when the footer prints. A plan of three rows
        // ends with the count 3.
        w_Total->caption = QStringLiteral("TOTAL DE  ") + w_Convenio->caption + QStringLiteral(" ") + QString::number(contador_);
    };

    Detalhe = addBand(report::BandType::Detail, report::px(14));
    Detalhe->name = QStringLiteral("Detalhe");
    w_Ordem = rotulo(Detalhe, 0, 0, 40, QString());
    w_Data = rotulo(Detalhe, 40, 0, 70, QString());
    w_Cps = rotulo(Detalhe, 110, 0, 60, QString());
    w_Paciente = rotulo(Detalhe, 170, 0, 230, QString());
    w_Diaria = rotulo(Detalhe, 400, 0, 50, QString());
    w_Prorroga = rotulo(Detalhe, 450, 0, 80, QString());
    w_Prontuario = rotulo(Detalhe, 530, 0, 70, QString());
    w_Dia = rotulo(Detalhe, 600, 0, 40, QString());
    Detalhe->beforePrint = [this](report::Band&, bool&) {
        db::DataSet& q = *Query;
        w_Ordem->caption = QString::number(detailNumber() + 1);
        w_Data->caption = data(q, "DATA");
        w_Cps->caption = texto(q, "CPS");
        w_Paciente->caption = texto(q, "PACIENTE");
        w_Diaria->caption = texto(q, "DIARIA");
        w_Prorroga->caption = texto(q, "PRORROGA");
        w_Prontuario->caption = texto(q, "CODIGOPAC");
        // Uses the same two dates that were sent to the query, so the days agree with the interval
        // printed in the title band.
        w_Dia->caption = QString::number(Dias(q.field(QStringLiteral("DATA")).asDateTime().date(), inicio_, fim_));
        ++contador_;
    };

    Rodape = addBand(report::BandType::PageFooter, report::px(16));
    Rodape->name = QStringLiteral("Rodape");
    w_Usuario = rotulo(Rodape, 0, 0, w, QString(), 7);
    Rodape->beforePrint = [this](report::Band&, bool&) {
        w_Usuario->caption = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm  dd/MM/yyyy")) +
                             QStringLiteral("  Página ") + QString::number(pageNumber()) + QStringLiteral("  ") +
                             texto(*Dados->Vendedor, "A_NOME") + QStringLiteral("  RelAdiaInternacao");
    };

    beforePrint = [this](report::Report&, bool&) {
        contador_ = 0;
        // The query is closed before its parameters change and opened after, so the rows belong to
        // the interval set last. Both dates go in at midnight: an end of 15/03/2026 is sent as
        // 15/03/2026 00:00.
        Query->close();
        Query->param(QStringLiteral("DATA1")).setValue(QDateTime(inicio_, QTime(0, 0)));
        Query->param(QStringLiteral("DATA2")).setValue(QDateTime(fim_, QTime(0, 0)));
        Query->open();
        const QColor titulos = LeCorDaEmpresa("CORRELATORIO").ou(Qt::white);
        const QColor grupo = LeCorDaEmpresa("CORRELATORIO1").ou(Qt::white);
        Colunas->color = titulos;
        Rodape->color = titulos;
        Grupo->color = grupo;
    };
    afterPrint = [this](report::Report&) { Query->close(); };
}

TRelAdiaInterncao::~TRelAdiaInterncao()
{
    delete Query;
}

// Keeps the interval twice, as dates for the query and Dias and as text for the title labels, so
// both must change together here. The values stay in the kept instance: a print without a new call
// repeats the last interval.
void TRelAdiaInterncao::Intervalo(const QDate& inicio, const QDate& fim)
{
    inicio_ = inicio;
    fim_ = fim;
    w_DataInicial->caption = inicio.toString(QStringLiteral("dd/MM/yyyy"));
    w_DataFinal->caption = fim.toString(QStringLiteral("dd/MM/yyyy"));
}

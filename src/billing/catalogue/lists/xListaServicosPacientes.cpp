/*
 * Prints the outpatient items grouped by requester, with a quantity and a value total for each
 * group, and can copy the items into a spreadsheet in the same run. The constructor builds the
 * query, a calculated age field and the bands; Prepara applies the filter and opens the data, then
 * Mostra previews and closes them. The two counters are cleared by the group header, raised by
 * each detail row and printed by the group footer, so they depend on the rows arriving sorted by
 * requester. The xExcel1 flag is read during printing and must be set before Mostra.
 */
#include "billing/catalogue/lists/xListaServicosPacientes.h"

#include "billing/catalogue/lists/xPacientesServicoSql.h"
#include "billing/catalogue/lists/xRelatorioCatalogo.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"
#include "platform/report/ValueFormat.h"

using namespace pacientesservico;

namespace {

// One line per item; the address and phones on a second line.
const ColunaCatalogo kColunas[] = {
    {"CODIGOCPS2", "Atend.", 0, 50, ""},        {"DATA", "Data", 52, 58, "dd/mm/yyyy"},
    {"HORA", "Hora", 112, 34, "hh:mm"},         {"NOMEPACIENTE", "Paciente", 148, 170, ""},
    {"IDADE", "Idade", 320, 30, ""},            {"NOMECONVENIO", "Convênio", 352, 110, ""},
    {"CODIGO", "Código", 464, 66, ""},          {"PROCEDIMENTO", "Procedimento", 532, 170, ""},
    {"NOMEMEDICO", "Profissional", 704, 130, ""}, {"QUANTIDADE", "Quant.", 836, 40, "#,##0"},
    {"VALOR", "Valor", 878, 70, "#,##0.00"},
};

}  // namespace

TListaServicosPacientes::TListaServicosPacientes()
{
    using report::px;
    // Null connections are passed when there is no data module, so construction does not depend on
    // it.
    pacientes = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                              Dados ? Dados->conexoes().TransFatura : nullptr);
    pacientes->setObjectName(QStringLiteral("pacientes"));
    // By requester's name, so that every item of one name (the empty one too) is one group.
    pacientes->sql().setLines(SqlAmbulatorio("CRM", QStringLiteral("ORDER BY MEDICOSOLICITANTE, C1.SOLCREMEB, C2.DATA")));
    // IDADE is not in the query: it has to be added as a calculated field before the columns that
    // show it can read a value.
    pacientes->addField(QStringLiteral("IDADE"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    // The age is reckoned at the item's date, not today, so an old item keeps showing the
    // patient's age at that time. A missing or invalid birth date gives 0.
    pacientes->onCalcFields = [](db::DataSet& ds) {
        const QDate nasc = ds.field(QStringLiteral("NASC")).asDateTime().date();
        ds.field(QStringLiteral("IDADE"))
            .setValue(nasc.isValid() ? IdadeAnos(ds.field(QStringLiteral("DATA")).asDateTime().date(), nasc) : 0);
    };
    db::DataSet* p = pacientes.get();

    const PaginaCatalogo pagina =
        PaginaRelatorioCatalogo(Relatorio, QStringLiteral("Listagem de Pacientes por Procedimento"), p);
    report::Band* colunas = Relatorio.addBand(report::BandType::ColumnHeader, px(16));
    TitulosColunasCatalogo(colunas, kColunas);

    // A new group starts whenever the name changes from one row to the next. This works because
    // the query sorts by the same field first; with another order one requester would be split
    // into several groups with partial totals.
    report::GroupBand* grupo = Relatorio.addGroup(px(18), report::fieldValue(p, QStringLiteral("MEDICOSOLICITANTE")));
    grupo->addLabel(QRectF(0, px(2), px(80), px(12)), QStringLiteral("Solicitante:"))
        ->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    grupo->add<report::DataText>(QRectF(px(82), px(2), px(400), px(12)), p, QStringLiteral("MEDICOSOLICITANTE"))
        ->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // Clearing here keeps one requester's totals out of the next, and also restarts the sums when
    // the report runs a second pass.
    grupo->beforePrint = [this](report::Band&, bool&) {
        quantidade_ = 0;
        valor_ = 0;
    };

    // The height of 28 holds two lines of 14: the columns above, and the address and phones from
    // 14 down.
    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(28));
    DadosColunasCatalogo(detalhe, p, kColunas);
    auto* endereco = detalhe->addLabel(QRectF(px(148), px(14), px(554), px(12)), {});
    auto* fones = detalhe->addLabel(QRectF(px(704), px(14), px(244), px(12)), {});
    // Runs once per item before its band prints, so the captions set here belong to the current
    // row.
    detalhe->beforePrint = [this, p, endereco, fones](report::Band&, bool&) {
        auto texto = [p](const char* campo) { return p->field(QString::fromLatin1(campo)).asString(); };
        valor_ += p->field(QStringLiteral("VALOR")).asFloat();
        quantidade_ += p->field(QStringLiteral("QUANTIDADE")).asInteger();
        // Street "Rua A", number "10", district "Centro" and city "Recife" give "Rua A, 10, Centro
        // - Recife".
        endereco->caption = texto("ENDERECO") + QStringLiteral(", ") + texto("NUMERO") + QStringLiteral(", ") +
                            texto("BAIRRO") + QStringLiteral(" - ") + texto("CIDADE");
        fones->caption = texto("TELEFONE") + QLatin1Char(' ') + texto("CELULAR");
        // The counting pass visits the same rows, so it is excluded to keep each item to one
        // spreadsheet line. The totals above are still summed in both passes.
        if (xExcel1 && planilha_.Ativa() && !Relatorio.counting())
            planilha_.Linha(p->field(QStringLiteral("CODIGOCPS2")).asInteger(),
                            p->field(QStringLiteral("DATA")).asDateTime(), texto("NOMECONVENIO"),
                            texto("NOMEPACIENTE"), p->field(QStringLiteral("QUANTIDADE")).asFloat(),
                            p->field(QStringLiteral("VALOR")).asFloat());
    };

    report::Band* rodapeGrupo = grupo->addFooter(px(16));
    rodapeGrupo->addLabel(QRectF(px(704), px(2), px(130), px(12)), QStringLiteral("Total:"));
    auto* totalQuantidade = rodapeGrupo->addLabel(QRectF(px(836), px(2), px(40), px(12)), {});
    auto* totalValor = rodapeGrupo->addLabel(QRectF(px(878), px(2), px(70), px(12)), {});
    totalQuantidade->alignment = totalValor->alignment = Qt::AlignRight;
    // The captions are filled at this point because the footer prints after the last row of its
    // group, while the counters still hold that group's sums.
    rodapeGrupo->beforePrint = [this, totalQuantidade, totalValor](report::Band&, bool&) {
        totalQuantidade->caption = report::formatValue(double(quantidade_), QStringLiteral("#,##0"));
        totalValor->caption = report::formatValue(valor_, QStringLiteral("#,##0.00"));
    };

    report::Band* rodape = pagina.rodape;
    // The colour is fetched on each run, so a change of setting shows in the next print without
    // rebuilding the report.
    Relatorio.beforePrint = [this, colunas, rodape](report::Report& r, bool&) {
        const QColor cor = CorRelatorioCatalogo();
        colunas->color = cor;
        rodape->color = cor;
        // Must come before the first detail row, which writes only to an active spreadsheet.
        if (xExcel1 && !r.counting())
            planilha_.Inicia();
    };
    // Closes the copy only if this run started one.
    Relatorio.afterPrint = [this](report::Report&) {
        if (planilha_.Ativa())
            planilha_.Conclui();
    };
}

// The destructor sits here because the full type of db::DataSet, which the unique_ptr deletes, is
// not known in the header.
TListaServicosPacientes::~TListaServicosPacientes() = default;

void TListaServicosPacientes::Prepara(const FiltroPacientesServico& filtro)
{
    QVariantMap parametros;
    // The first call gives the conditions on the items, the second those on the attendances. Both
    // add their values to the same parametros, so the two lists must be joined before they are
    // applied.
    QStringList condicoes =
        CondicoesItens(filtro, QStringLiteral("C2"), QStringLiteral("CODIGOAMB"), QStringLiteral("DATA"), parametros);
    condicoes += CondicoesAmbulatorio(filtro, parametros);
    // Closing first allows a second Prepara on the same object, since the SQL is about to change.
    pacientes->close();
    AplicaCondicoes(*pacientes, kLinhaCondicoes, condicoes, parametros);
    pacientes->open();
}

void TListaServicosPacientes::Mostra()
{
    Relatorio.preview();
    // The rows are released once the preview returns; Prepara must run again before another
    // Mostra.
    pacientes->close();
}

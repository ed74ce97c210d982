/*
 * Prints the inpatient items of a procedure range, with one overall total, and can copy each item
 * into a spreadsheet during the same run. The constructor builds the query and the layout once;
 * Prepara puts the filter into the query and opens it, and Mostra previews and closes it, so they
 * are called in that order. The flags w_ComValor and xExcel1 are read while printing and must be
 * set before Mostra. The running total in valor_ links the group header, the detail rows and the
 * group footer.
 */
#include "billing/catalogue/lists/xListaServicos1Pacientes.h"

#include "billing/catalogue/lists/xPacientesServicoSql.h"
#include "billing/catalogue/lists/xRelatorioCatalogo.h"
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

// Each entry gives the field, the title, the left edge, the width and the display format; titles
// and data are both built from this table, which keeps them aligned.
const ColunaCatalogo kColunasInternamento[] = {
    {"CODIGOINT", "Internamento", 0, 66, ""},     {"A_DATA", "Data", 68, 58, "dd/mm/yyyy"},
    {"A_HORA", "Hora", 128, 34, "hh:mm"},         {"NOMEPACIENTE", "Paciente", 164, 190, ""},
    {"NOMECONVENIO", "Convênio", 356, 120, ""},   {"CODIGO", "Código", 478, 66, ""},
    {"PROCEDIMENTO", "Procedimento", 546, 180, ""}, {"NOMEMEDICO", "Profissional", 728, 120, ""},
    {"QUANTIDADE", "Quant.", 850, 40, "#,##0"},
};
// The value column stays out of the table because its controls are switched on and off one by one.
// It starts 2 after the quantity ends: 850 + 40 + 2 = 892.
constexpr qreal kXValor = 892, kLarguraValor = 70;

}  // namespace

TListaServicos1Pacientes::TListaServicos1Pacientes()
{
    using report::px;
    // Without the data module the dataset gets null connections, so the object can still be built.
    Pacientes1 = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                               Dados ? Dados->conexoes().TransFatura : nullptr);
    Pacientes1->setObjectName(QStringLiteral("Pacientes1"));
    Pacientes1->sql().setLines(SqlInternamento(QStringLiteral("ORDER BY I.A_DATA DESC")));
    db::DataSet* p = Pacientes1.get();

    const PaginaCatalogo pagina =
        PaginaRelatorioCatalogo(Relatorio, QStringLiteral("Listagem de Pacientes por Procedimento - Internamento"), p);
    pagina.cabecalho->addLabel(QRectF(0, px(24), px(70), px(14)), QStringLiteral("Serviços de:"));
    cod1 = pagina.cabecalho->addLabel(QRectF(px(72), px(24), px(80), px(14)), {});
    pagina.cabecalho->addLabel(QRectF(px(156), px(24), px(30), px(14)), QStringLiteral("até"));
    cod2 = pagina.cabecalho->addLabel(QRectF(px(188), px(24), px(80), px(14)), {});

    report::Band* colunas = Relatorio.addBand(report::BandType::ColumnHeader, px(16));
    std::vector<report::Label*> rotulos = TitulosColunasCatalogo(colunas, kColunasInternamento);
    auto* tituloValor = colunas->addLabel(QRectF(px(kXValor), px(2), px(kLarguraValor), px(12)), QStringLiteral("Valor"));
    tituloValor->alignment = Qt::AlignRight;
    tituloValor->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The value title joins the other titles so that the colour loop before printing reaches it
    // too.
    rotulos.push_back(tituloValor);

    // The items have no requester: one group over all of them.
    report::GroupBand* grupo = Relatorio.addGroup(px(2), [] { return QVariant(0); });
    // The group header prints before its rows, so a second pass or a new preview starts again from
    // zero instead of adding to the last total.
    grupo->beforePrint = [this](report::Band&, bool&) { valor_ = 0; };

    report::Band* detalhe = Relatorio.addBand(report::BandType::Detail, px(14));
    DadosColunasCatalogo(detalhe, p, kColunasInternamento);
    auto* valor = detalhe->add<report::DataText>(QRectF(px(kXValor), 0, px(kLarguraValor), px(12)), p,
                                                 QStringLiteral("VALOR"), QStringLiteral("#,##0.00"));
    valor->alignment = Qt::AlignRight;
    // The sum runs in the counting pass as well, even when the values are hidden. The spreadsheet
    // row is written just in the real pass, since otherwise an item would be copied twice.
    detalhe->beforePrint = [this, p](report::Band&, bool&) {
        valor_ += p->field(QStringLiteral("VALOR")).asFloat();
        if (xExcel1 && planilha_.Ativa() && !Relatorio.counting())
            planilha_.Linha(p->field(QStringLiteral("CODIGOINT")).asInteger(),
                            p->field(QStringLiteral("A_DATA")).asDateTime(),
                            p->field(QStringLiteral("NOMECONVENIO")).asString(),
                            p->field(QStringLiteral("NOMEPACIENTE")).asString(),
                            p->field(QStringLiteral("QUANTIDADE")).asFloat(), p->field(QStringLiteral("VALOR")).asFloat());
    };

    report::Band* rodapeGrupo = grupo->addFooter(px(16));
    auto* legendaTotal = rodapeGrupo->addLabel(QRectF(px(728), px(2), px(160), px(12)), QStringLiteral("Total:"));
    auto* total = rodapeGrupo->addLabel(QRectF(px(kXValor), px(2), px(kLarguraValor), px(12)), {});
    total->alignment = Qt::AlignRight;
    // The footer comes after the last item, when valor_ holds the whole sum; items of 10.50 and
    // 4.50 give 15.00.
    rodapeGrupo->beforePrint = [this, total](report::Band&, bool&) {
        total->caption = report::formatValue(valor_, QStringLiteral("#,##0.00"));
    };

    report::Band* rodape = pagina.rodape;
    // The handler outlives the constructor, so it captures the control pointers by value.
    Relatorio.beforePrint = [this, colunas, rodape, rotulos, tituloValor, valor, legendaTotal, total](report::Report& r,
                                                                                                       bool&) {
        // All four controls follow the flag together, so no title or caption is left without its
        // amount.
        for (report::Control* c : std::initializer_list<report::Control*>{tituloValor, valor, legendaTotal, total})
            c->enabled = w_ComValor;
        const QColor cor = CorRelatorioCatalogo();
        colunas->color = cor;
        rodape->color = cor;
        for (report::Label* l : rotulos)
            l->background = cor;
        // The spreadsheet starts before the first detail row, because the rows are written only
        // while it is active.
        if (xExcel1 && !r.counting())
            planilha_.Inicia();
    };
    // A run that never started the spreadsheet has nothing to finish here.
    Relatorio.afterPrint = [this](report::Report&) {
        if (planilha_.Ativa())
            planilha_.Conclui();
    };
}

// Defined here because the header only forward-declares db::DataSet, and the unique_ptr needs the
// full type to delete it.
TListaServicos1Pacientes::~TListaServicos1Pacientes() = default;

void TListaServicos1Pacientes::Prepara(const FiltroPacientesServico& filtro)
{
    QVariantMap parametros;
    // This call also fills parametros, so it has to run before the conditions are applied.
    const QStringList condicoes =
        CondicoesItens(filtro, QStringLiteral("I"), QStringLiteral("CODIGOAMB"), QStringLiteral("A_DATA"), parametros);
    // The dataset is closed before its SQL changes, which lets Prepara be called again with
    // another filter.
    Pacientes1->close();
    AplicaCondicoes(*Pacientes1, kLinhaCondicoes, condicoes, parametros);
    cod1->caption = filtro.codigo1;
    cod2->caption = filtro.codigo2;
    Pacientes1->open();
}

void TListaServicos1Pacientes::Mostra()
{
    Relatorio.preview();
    // After this another print needs Prepara again, as nothing here reopens the data.
    Pacientes1->close();
}

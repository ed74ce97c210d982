/*
 * Prepares the head of a SADT guide: it brings the patient and plan data to the current CPS1 row,
 * narrows the item query to a professional, and fills logos and labels. The texts come ready in a
 * CaixasSADT, so the filling functions copy rather than compute, apart from the page number added
 * to the guide's number. ConstroiLinhaGuiaSADT creates the labels of one item line from a table of
 * columns.
 */
#include "billing/tiss_guides/xCabecalhoGuiaSADT.h"

#include "billing/tiss_guides/xCorridaGuiaSADT.h"
#include "billing/tiss_guides/xGuiaSADT.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"

void PosicionaGuiaSADT(TDados& d)
{
    db::DataSet& cps = *d.CPS1;
    db::DataSet& plano = *d.Convenio;
    d.FixaPaciente(cps.field(QStringLiteral("CODIGOPAC")).asString());
    if (!plano.active())
        plano.open();
    const QVariant convenio = cps.field(QStringLiteral("CONVENIO")).value();
    // An empty dataset is tested first so that its field is not read; when the plan is already the
    // current one, the search is skipped.
    if (plano.isEmpty() || plano.field(QStringLiteral("CONVENIO")).value() != convenio)
        plano.locate(QStringLiteral("CONVENIO"), convenio);
}

void FiltraProfissionalGuiaSADT(db::DataSet& itens, std::optional<int>& filtro, std::optional<int> medico)
{
    // Closed before its SQL changes and left closed: the caller has to open it again for the
    // filter to take effect.
    itens.close();
    // Without a professional the line is blanked, which removes an earlier filter. The optional is
    // tested, not its number, so a code of 0 still filters.
    itens.sql().setLine(4, medico ? kFiltroProfissionalSADT : QString());
    filtro = medico;
}

void LogosGuiaSADT(TDados& d, const CaixasSADT& c, report::Picture& convenio, report::Picture& empresa)
{
    convenio.clear();
    convenio.loadFromData(d.Convenio->field(QStringLiteral("LOGOMARCA")).asBytes());
    // Cleared even when no logo follows, so that a hidden logo or a missing LOGO column does not
    // leave the previous picture.
    empresa.clear();
    if (!c.ocultaLogo && d.Empresas->findField(QStringLiteral("LOGO")))
        empresa.loadFromData(d.Empresas->field(QStringLiteral("LOGO")).asBytes());
}

void PreencheComunsGuiaSADT(const RotulosGuiaSADT& r, const CaixasSADT& c)
{
    for (std::size_t i = 0; i < r.ProcSerie.size(); ++i)
        r.ProcSerie[i]->caption = SerieVaziaGuiaSADT(int(i) + 1);
    r.w_Usuario->enabled = !c.ocultaUsuario;
}

void PreencheSolicitanteGuiaSADT(const RotulosGuiaSADT& r, const CaixasSADT& c, int pagina)
{
    r.w_Guia->caption = c.numeroGuia;
    // The page is joined as text, not added: "450" on page 2 becomes "4502". The caption is set
    // afresh above, so repeated calls do not pile up digits.
    if (c.totalPorPagina)
        r.w_Guia->caption += QString::number(pagina);
    r.w_CNPJSol->caption = c.codigoSolicitante;
    r.w_RazaoSocialSol->caption = c.nomeContratadoSolicitante;
    r.w_MedicoSolicita->caption = c.profissionalSolicitante;
    r.w_TipoConselhoSol->caption = c.conselhoSolicitante;
    r.w_CBOSol->caption = c.cboSolicitante;
    r.w_CID->caption = c.indicacaoClinica;
}

// The fixed indexes below need colunas to supply all 13 entries, since a label not created stays
// null. The result keeps the order of the columns.
std::array<report::Label*, 13> ConstroiLinhaGuiaSADT(report::Band& b, const FonteGuiaSADT& fonte, const ColunasLinhaSADT& colunas)
{
    const qreal h = 3.8;
    std::array<report::Label*, 13> l{};
    for (std::size_t i = 0; i < colunas.size(); ++i)
        l[i] = TextoGuiaSADT(b, {colunas[i].x, 0.2, colunas[i].largura, h}, fonte, i == 2 ? QStringLiteral("a") : QString());
    // Column 7 is centred and the last three, 10 to 12, are aligned right.
    l[7]->alignment = Qt::AlignHCenter;
    for (std::size_t i : {10, 11, 12})
        l[i]->alignment = Qt::AlignRight;
    return l;
}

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
    if (plano.isEmpty() || plano.field(QStringLiteral("CONVENIO")).value() != convenio)
        plano.locate(QStringLiteral("CONVENIO"), convenio);
}

void FiltraProfissionalGuiaSADT(db::DataSet& itens, std::optional<int>& filtro, std::optional<int> medico)
{
    itens.close();
    itens.sql().setLine(4, medico ? kFiltroProfissionalSADT : QString());
    filtro = medico;
}

void LogosGuiaSADT(TDados& d, const CaixasSADT& c, report::Picture& convenio, report::Picture& empresa)
{
    convenio.clear();
    convenio.loadFromData(d.Convenio->field(QStringLiteral("LOGOMARCA")).asBytes());
    empresa.clear();
    if (!c.ocultaLogo && d.Empresas->findField(QStringLiteral("LOGO")))
        empresa.loadFromData(d.Empresas->field(QStringLiteral("LOGO")).asBytes());
}

void PreencheComunsGuiaSADT(const RotulosComunsSADT& r, TDados& d, const CaixasSADT& c)
{
    db::DataSet& cps = *d.CPS1;
    db::DataSet& empresa = *d.Empresas;
    r.codigoCPS->caption = CampoDaGuia(cps, "CODIGOCPS");
    r.ans->caption = CampoDaGuia(*d.Convenio, "ANS");
    r.dataAutoriza->caption = DataGuiaSADT(cps, "DATAAUTORIZA");
    r.senha->caption = CampoDaGuia(cps, "AUTORIZA");
    r.validadeSenha->caption = DataGuiaSADT(cps, "VALIDGUIA");
    r.matricula->caption = CampoDaGuia(cps, "MATRICULA");
    r.validadeCarteira->caption = DataGuiaSADT(cps, "A_VALIDADE");
    r.nome->caption = CampoDaGuia(cps, "A_NOME");
    r.cartao->caption = CampoDaGuia(*d.Paciente, "CARTAO");
    r.cremebSolicitante->caption = CampoDaGuia(cps, "SOLCREMEB");
    r.ufSolicitante->caption = CampoDaGuia(cps, "UFCREMEBSOL");
    r.dataSolicitacao->caption = DataGuiaSADT(cps, "SOLDATA");
    r.cnes->caption = CampoDaGuia(empresa, "CNES");
    r.tipoAtendimento->caption = CampoDaGuia(cps, "TIPOATENDIMENTOTISS");
    r.acidente->caption = CampoDaGuia(cps, "INDICAACIDENTE");
    r.codigoExecutante->caption = c.codigoExecutante;
    r.nomeExecutante->caption = c.nomeExecutante;
    for (std::size_t i = 0; i < r.serie.size(); ++i)
        r.serie[i]->caption = SerieVaziaGuiaSADT(int(i) + 1);
    r.observacao->caption = CampoDaGuia(cps, "OBSCPS");
    r.dataAutorizacao->caption = c.dataAutorizacao;
    r.dataBeneficiario->caption = r.dataExecutante->caption = DataGuiaSADT(cps, "A_DATAFAT");
    r.usuario->caption = CampoDaGuia(*d.Vendedor, "APELIDO");
    r.usuario->enabled = !c.ocultaUsuario;
}

void PreencheSolicitanteGuiaSADT(const RotulosSolicitanteSADT& r, const CaixasSADT& c, int pagina)
{
    r.guia->caption = c.numeroGuia;
    if (c.totalPorPagina)
        r.guia->caption += QString::number(pagina);
    r.codigo->caption = c.codigoSolicitante;
    r.contratado->caption = c.nomeContratadoSolicitante;
    r.profissional->caption = c.profissionalSolicitante;
    r.conselho->caption = c.conselhoSolicitante;
    r.cbo->caption = c.cboSolicitante;
    r.indicacaoClinica->caption = c.indicacaoClinica;
}

std::array<report::Label*, 13> ConstroiLinhaGuiaSADT(report::Band& b, const FonteGuiaSADT& fonte, const ColunasLinhaSADT& colunas)
{
    const qreal h = 3.8;
    std::array<report::Label*, 13> l{};
    for (std::size_t i = 0; i < colunas.size(); ++i)
        l[i] = TextoGuiaSADT(b, {colunas[i].x, 0.2, colunas[i].largura, h}, fonte, i == 2 ? QStringLiteral("a") : QString());
    l[7]->alignment = Qt::AlignHCenter;
    for (std::size_t i : {10, 11, 12})
        l[i]->alignment = Qt::AlignRight;
    return l;
}

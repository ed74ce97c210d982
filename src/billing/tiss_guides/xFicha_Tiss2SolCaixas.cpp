// The request guide's boxes: the request, its items and its attendance read by private
// bound queries, so that the shared attendance the callers stand on is never moved.
#include "billing/tiss_guides/xCaixasSolicitacaoTiss.h"
#include "billing/tiss_guides/xFicha_Tiss2Sol.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/util/Currency.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Reads a column as trimmed text and gives an empty string when the dataset has no such column, so
// a caption can be filled without checking the dataset's layout first.
QString valor(db::DataSet& ds, const char* nome)
{
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

// Formats a date for a box, for example 05/03/2024. A null column arrives here as an invalid date
// and leaves the box empty.
QString dia(const QDateTime& dt)
{
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Loads the request's own data into sol_. It must run before leAtendimento, which takes the
// attendance number from here. When the number is not found, achou stays false and the fields stay
// empty: the header then prints no number and the plan's company is not moved.
void TFicha_Tiss2Sol::leSolicitacao()
{
    // Starting from an empty structure keeps the data of an earlier load from showing when the
    // query finds nothing.
    sol_ = {};
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // The left join keeps a request whose patient is not on file; its name, card and validity come
    // out empty. The values below are read by position, so a column added in the middle shifts the
    // indexes after it.
    q.setSql(QStringLiteral("SELECT S.CONVENIO, S.CODIGOCPS, S.CNPJ, S.MATRICULA, S.MEDRESP, S.A_CID, S.TPATENDMED,\n"
                            "P.A_NOME, P.CARTAO, S.A_DATA, P.VALIDADE\n"
                            "FROM SOLICITAGUIA S LEFT JOIN PACIENTE P ON P.CODIGOPAC = S.CODIGOPAC\n"
                            "WHERE S.NUMERO = :NUMERO"));
    q.param(QStringLiteral("NUMERO")).setValue(numero_);
    q.execute();
    if (!q.next())
        return;
    sol_.achou = true;
    sol_.convenio = q.value(0);
    sol_.codigocps = q.value(1);
    sol_.cnpj = q.value(2);
    sol_.matricula = q.value(3).toString();
    sol_.medresp = q.value(4).toString().trimmed();
    sol_.cid = q.value(5).toString().trimmed();
    sol_.tpatendmed = q.value(6).toString();
    sol_.nome = q.value(7).toString();
    sol_.cartao = q.value(8).toString();
    sol_.data = q.value(9).toDateTime();
    sol_.validadeCartao = q.value(10).toDateTime();
    q.close();
}

// Loads the items in print order: by kind of service first, because the report's group breaks the
// page when the kind changes, then by INDICE within a kind. An item whose service is not on file
// is kept, with an empty kind.
void TFicha_Tiss2Sol::leItens()
{
    itens_.clear();
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT I.CODIGOAMB, I.PROCEDIMENTO, I.SENHA, SV.A_TIPO, I.QUANTIDADE, I.VALOR, I.VALIDADE,\n"
                            "I.CODIGOSERV\n"
                            "FROM SOLICITAGUIA2 I JOIN SOLICITAGUIA S ON S.NUMERO = I.CODIGOCPS2\n"
                            "LEFT JOIN SERVICOS SV ON SV.CODIGOSERV = I.CODIGOSERV\n"
                            "WHERE I.CODIGOCPS2 = :NUMERO ORDER BY SV.A_TIPO, I.INDICE"));
    q.param(QStringLiteral("NUMERO")).setValue(numero_);
    q.execute();
    while (q.next()) {
        Item it;
        it.codigoamb = q.value(0).toString().trimmed();
        it.procedimento = q.value(1).toString();
        it.senha = q.value(2).toString();
        it.tipo = q.value(3).toString();
        // Quantity and value stay as variants so that a null can be told from a zero:
        // DetailBand1BeforePrint leaves the box empty for a null and prints a zero.
        it.quantidade = q.value(4);
        it.valor = q.value(5);
        it.validade = q.value(6).toDateTime();
        it.codigoserv = q.value(7).toInt();
        itens_.push_back(std::move(it));
    }
}

// Loads the attendance linked to the request. A request without an attendance number skips the
// query, and the boxes fed from atend_ stay empty.
void TFicha_Tiss2Sol::leAtendimento()
{
    atend_ = {};
    if (sol_.codigocps.isNull() || !sol_.codigocps.isValid())
        return;
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_GUIA, INDICAACIDENTE, TIPODOENCA, TEMPODOENCA, TEMPODOENCAUND FROM CPS1\n"
                            "WHERE CODIGOCPS = :CODIGOCPS"));
    q.param(QStringLiteral("CODIGOCPS")).setValue(sol_.codigocps);
    q.execute();
    if (!q.next())
        return;
    atend_.achou = true;
    atend_.aGuia = q.value(0).toString();
    atend_.indicaAcidente = q.value(1).toString();
    atend_.tipoDoenca = q.value(2).toString();
    // The amount and its unit share box 50, so 6 with the unit M prints as 6/M.
    atend_.tempoDoenca = q.value(3).toString() + QStringLiteral("/") + q.value(4).toString();
    q.close();
}

// Prepares the whole print before a band is drawn: loads the data, drops the items of the pages
// skipped, moves the plan's company to the request's and fills the captions that stay the same on
// all pages.
void TFicha_Tiss2Sol::QuickRepBeforePrint(bool&)
{
    using namespace WS_UNIDADE;
    // Read once and kept, so that the title of box 29 and the values under it follow the same
    // choice throughout the print.
    valorNaCaixa29_ = ParametroSimDaGuia("SolicitaParaExecutante");
    QRLabelQtdeAut->caption = valorNaCaixa29_ ? QStringLiteral("29 - Valor") : QStringLiteral("29 -Quant Autoriz");
    leSolicitacao();
    leItens();
    leAtendimento();
    atual_ = -1;
    // The page menu's choice: the print starts with the first item of that page.
    if (NumPagina > 0)
        itens_.erase(itens_.begin(), itens_.begin() + std::min<size_t>(size_t(NumPagina), itens_.size()));
    // The company is noted before the locate below moves it, and just the first time: if this
    // method ran again before the print ended, it would otherwise note the request's company and
    // afterPrint would restore the wrong one.
    if (!convenioAntes_.isValid())
        convenioAntes_ = d_.Convenio->field(QStringLiteral("CONVENIO")).value();
    if (sol_.achou)
        d_.Convenio->locate(QStringLiteral("CONVENIO"), sol_.convenio);
    // The logo shows unless the ini file says 1; a missing key counts as 0. The test also allows
    // for a header without that picture.
    if (report::Control* logo = band(QStringLiteral("QRBand3"))->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
    db::DataSet& cps = *d_.CPS1;
    w_Plano->caption = PlanoDoAtendimentoDaGuia(d_);
    // Box 22 is decided by the shared CPS1 where the caller left it, not by atend_. Plan 2 gives
    // U, plan 3 gives U if ORIGEM is 2 and E otherwise, and the remaining plans give E.
    const int codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    if (codigopla == 2)
        w_tipo->caption = QStringLiteral("U");
    else if (codigopla == 3)
        w_tipo->caption = valor(cps, "ORIGEM") == QStringLiteral("2") ? QStringLiteral("U") : QStringLiteral("E");
    else
        w_tipo->caption = QStringLiteral("E");
}

// Fills the header boxes from the loaded request, the current company and plan, and three lookups
// made here. The password and its validity belong to single items, so boxes 5 and 6 show those of
// the item current when the header prints.
void TFicha_Tiss2Sol::QRBand3BeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& empresa = *d_.Empresas;
    db::DataSet& plano = *d_.Convenio;
    // Outside the list, as when the request has no items, there is no current item and boxes 5 and
    // 6 stay empty.
    const Item* item = atual_ >= 0 && atual_ < int(itens_.size()) ? &itens_[atual_] : nullptr;
    w_ANS->caption = valor(plano, "ANS");
    w_Numero->caption = sol_.achou ? QString::number(numero_) : QString();
    w_AGuia->caption = atend_.aGuia;
    w_DataSol->caption = w_DataAut->caption = w_DataSolicitacao->caption = dia(sol_.data);
    w_Senha->caption = item ? item->senha : QString();
    w_ValidadeSenha->caption = item ? dia(item->validade) : QString();
    w_Matricula->caption = sol_.matricula;
    w_ValidadeCart->caption = dia(sol_.validadeCartao);
    w_Nome->caption = sol_.nome;
    w_Cartao->caption = sol_.cartao;
    w_Cremeb->caption = sol_.medresp;
    w_CIDCodigo->caption = sol_.cid;
    w_CNESSol->caption = valor(empresa, "CNES");
    if (!MudarEmpresa) {
        w_CNPJSol->caption = valor(empresa, "CNPJ");
        RAZAOSOCIAL->caption = valor(empresa, "RAZAOSOCIAL");
    }
    // The requesting professional as the plans know it.
    bool achouSolicitante = false;
    QString nome, tipoConselho, descConselho, unimed;
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT M.NOME, M.TIPOCONSELHO, T.DESCRICAO, M.UNIMED FROM MEDICOSOLICITANTE M\n"
                                "LEFT JOIN TISS12 T ON T.CODIGO = M.TIPOCONSELHO WHERE M.CREMEB = :CREMEB"));
        bool ok = false;
        const int cremeb = sol_.medresp.toInt(&ok);
        // This lookup compares numbers. Text that is not wholly a number, such as 12345-BA, is
        // sent as null; an equality with null matches no row, so the professional counts as not
        // found.
        q.param(QStringLiteral("CREMEB")).setValue(ok ? QVariant(cremeb) : QVariant());
        q.execute();
        if (q.next()) {
            achouSolicitante = true;
            nome = q.value(0).toString();
            tipoConselho = q.value(1).toString().trimmed();
            descConselho = q.value(2).toString();
            unimed = q.value(3).toString();
            q.close();
        }
    }
    // Some plans know the requester by a code of their own, which takes the place of the CNPJ in
    // box 13. It has to come after the CNPJ was written above, or it would be overwritten.
    if (achouSolicitante && !valor(empresa, "CNPJ").isEmpty() && plano.field(QStringLiteral("FROMCONVENIO")).asInteger() == 3)
        w_CNPJSol->caption = unimed;
    w_MedicoSolicita->caption = achouSolicitante ? nome : QString();
    w_TipoConselhoSol->caption.clear();
    // A professional on file without a council type is taken as belonging to the CRM. With a type,
    // the box joins the code and its description from TISS12.
    if (achouSolicitante)
        w_TipoConselhoSol->caption = tipoConselho.isEmpty() ? QStringLiteral("CRM-Conselho Regional de Medicina")
                                                            : tipoConselho + QStringLiteral("-") + descConselho;
    w_CBOSol->caption.clear();
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        // Here the professional is sought among MEDICOS by the number as text. A specialty without
        // a CBO code gives no row, so box 20 stays empty.
        q.setSql(QStringLiteral("SELECT E.CBO, M.UFCREMEB FROM MEDICOS M JOIN ESPECIALIDADE E ON E.CODESP = M.ESPECIAL\n"
                                "WHERE M.A_CREMEB = :CREMEB AND E.CBO IS NOT NULL AND TRIM(E.CBO) <> ''"));
        q.param(QStringLiteral("CREMEB")).setValue(sol_.medresp);
        q.execute();
        if (q.next()) {
            w_CBOSol->caption = q.value(0).toString();
            W_uf->caption = q.value(1).toString();
            q.close();
        }
    }
    w_CID->caption.clear();
    if (!sol_.cid.isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :CID"));
        q.param(QStringLiteral("CID")).setValue(sol_.cid);
        q.execute();
        if (q.next()) {
            w_CID->caption = QStringLiteral("24-") + q.value(0).toString();
            q.close();
        }
    }
}

// Fills one item line. The labels are cleared first because they are the same objects for each
// line: without it, a line past the last item would repeat the previous one.
void TFicha_Tiss2Sol::DetailBand1BeforePrint()
{
    for (auto* l : {w_tabela1, cod1, proc1, qtde1, aut1})
        l->caption.clear();
    if (atual_ < 0 || atual_ >= int(itens_.size()))
        return;
    const Item& it = itens_[atual_];
    db::DataSet& plano = *d_.Convenio;
    // The alias of the procedure, not the code stored in the item, is used both to find the TISS
    // table and to print the code.
    const QString apelido = apelidos_.ApelidoProc(d_, it.codigoamb);
    QString tabela = TabelaTissSolicitacao(d_, plano.field(QStringLiteral("TABHON")).value(), apelido);
    // The fee table is asked first; the table of charges is tried when the first gives nothing for
    // this code.
    if (tabela.isEmpty())
        tabela = TabelaTissSolicitacao(d_, plano.field(QStringLiteral("TABTAXA")).value(), apelido);
    w_tabela1->caption = tabela;
    cod1->caption = d_.MascaraCodAmb(apelido);
    proc1->caption = it.procedimento;
    qtde1->caption = it.quantidade.isNull() ? QString() : it.quantidade.toString();
    // Without the parameter the column stays empty, leaving room for the authorised quantity.
    if (valorNaCaixa29_ && !it.valor.isNull())
        aut1->caption = it.valor.value<util::Currency>().toBrazilian(2);
}

void TFicha_Tiss2Sol::w_RodapeBeforePrint()
{
    w_CNPJ->caption.clear();
    w_Executante->caption.clear();
    w_CNES->caption.clear();
    w_CNPJ->enabled = true;
    // The executor's CNPJ is printed as it stands in the request, even when SOLICITANTE has no
    // such record; then the name and CNES stay empty.
    if (!sol_.cnpj.isNull() && sol_.cnpj.isValid()) {
        w_CNPJ->caption = sol_.cnpj.toString();
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT NOME, CNES FROM SOLICITANTE WHERE CNPJ = :CNPJ"));
        q.param(QStringLiteral("CNPJ")).setValue(sol_.cnpj);
        q.execute();
        if (q.next()) {
            w_Executante->caption = q.value(0).toString();
            w_CNES->caption = q.value(1).toString();
            q.close();
        }
    }
    w_TpAtendMed->caption = sol_.tpatendmed;
    w_IndicaAcidente->caption = atend_.indicaAcidente;
    w_TipoDoenca->caption = atend_.tipoDoenca;
    w_TempoDoenca->caption = atend_.achou ? atend_.tempoDoenca : QString();
    w_Pagina->caption = QStringLiteral("Pág: ") + QString::number(pageNumber());
    // On page 2 of 3 the two labels read "Pág: 2" and "/3". While the count is still zero the
    // total is left out.
    TotalPaginas->caption = pageCount() > 0 ? QStringLiteral("/") + QString::number(pageCount()) : QString();
}

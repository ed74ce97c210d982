// The admission request guide's boxes: the request, its procedures and materials read by
// private bound queries; the attendance's boxes from the shared attendance.
#include <algorithm>

#include "billing/tiss_guides/xCaixasSolicitacaoTiss.h"
#include "billing/tiss_guides/x_FichaTissSolInternacao.h"
#include "billing/tiss_guides/xLeituraGuia.h"
#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/RichText.h"
#include "platform/util/Currency.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A column the open dataset does not carry gives an empty string, since the field is looked up
// with findField and tested. Values are trimmed so that a code padded with blanks still passes the
// isEmpty tests and comparisons made on it.
QString coluna(db::DataSet& ds, const char* nome)
{
    db::Field* f = ds.findField(QString::fromLatin1(nome));
    return f ? f->asString().trimmed() : QString();
}

// A null or unreadable date gives an empty box, because toDateTime then returns an invalid value.
// 5 March 2024 prints as 05/03/2024.
QString diaDe(const QVariant& v)
{
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.date().toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace WS_UNIDADE
}  // namespace

// Refills sol_, procs_, mats_ and achou_ for numero_. They are emptied first because the same
// report can print again, and the rows would otherwise be appended a second time. When the request
// does not exist, achou_ is false and sol_ stays empty, so each sol_.value() later gives a null
// variant and the boxes print empty or take their fallback.
void TFicha_TissSolInternacao::leSolicitacao()
{
    sol_.clear();
    procs_.clear();
    mats_.clear();
    db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // The LEFT JOIN keeps a request whose patient row is missing. A_NOME, CARTAO and VALIDADE are
    // null then, and the header falls back on the open patient for the name.
    q.setSql(QStringLiteral("SELECT S.A_DATA, S.MATRICULA, S.MEDRESP, S.TIPOGUIA, S.DIARIAS, S.HISTORICO,\n"
                            "S.TIPOINTERNACAO, S.SUBTIPO, P.A_NOME, P.CARTAO, P.VALIDADE\n"
                            "FROM SOLICITAGUIA S LEFT JOIN PACIENTE P ON P.CODIGOPAC = S.CODIGOPAC\n"
                            "WHERE S.NUMERO = :NUMERO"));
    q.param(QStringLiteral("NUMERO")).setValue(numero_);
    q.execute();
    achou_ = q.next();
    if (achou_) {
        // The names follow the order of the SELECT, as the loop pairs them by position: index 8 is
        // A_NOME in both. A column added to the query must be added here at the same place, and
        // the bound of 11 raised with it.
        const char* nomes[] = {"A_DATA", "MATRICULA", "MEDRESP", "TIPOGUIA", "DIARIAS", "HISTORICO",
                               "TIPOINTERNACAO", "SUBTIPO", "A_NOME", "CARTAO", "VALIDADE"};
        for (int i = 0; i < 11; ++i)
            sol_.insert(QString::fromLatin1(nomes[i]), q.value(i));
        q.close();
    }
    db::Statement p(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // The inner join leaves out an item whose service is not in SERVICOS. Sorting by A_TIPO first
    // keeps the items of one kind together, which the separate pages for each kind rely on; INDICE
    // orders them inside the kind.
    p.setSql(QStringLiteral("SELECT I.CODIGOAMB, I.PROCEDIMENTO, SV.A_TIPO, I.QUANTIDADE FROM SOLICITAGUIA2 I\n"
                            "JOIN SERVICOS SV ON SV.CODIGOSERV = I.CODIGOSERV\n"
                            "WHERE I.CODIGOCPS2 = :NUMERO ORDER BY SV.A_TIPO, I.INDICE"));
    p.param(QStringLiteral("NUMERO")).setValue(numero_);
    p.execute();
    while (p.next())
        procs_.push_back({p.value(0).toString().trimmed(), p.value(1).toString(), p.value(2).toString(), p.value(3)});
    db::Statement m(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
    // Here the join is a LEFT one, so a material unknown to MATMED still takes a line, with its
    // quantity and value but no code or name. INDICE decides the line, and so the page, each
    // material falls on.
    m.setSql(QStringLiteral("SELECT MM.A_CODAMB, MM.A_NOME, S.QUANTIDADE, S.VALOR FROM SOLICITAGUIAMM S\n"
                            "LEFT JOIN MATMED MM ON MM.CODIGOMM = S.CODIGOMM\n"
                            "WHERE S.SOLICITAGUIA = :NUMERO ORDER BY S.INDICE"));
    m.param(QStringLiteral("NUMERO")).setValue(numero_);
    m.execute();
    while (m.next())
        mats_.push_back({m.value(0).toString().trimmed(), m.value(1).toString(), m.value(2), m.value(3)});
}

// Loads the request and settles the boxes that do not change from page to page. The band handlers
// read sol_, procs_ and mats_, so this has to run before them in every print.
void TFicha_TissSolInternacao::QuickRepBeforePrint()
{
    using namespace WS_UNIDADE;
    // The logo is hidden only when the setting is exactly "1"; a missing key reads as "0" and
    // leaves it showing.
    if (report::Control* logo = band(QStringLiteral("ColumnHeaderBand1"))->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
    leSolicitacao();
    // Before the first procedure: the detail handler prints a blank line for any index below zero
    // or past the end.
    atual_ = -1;
    QString todos;
    BuscaParametro(QStringLiteral("TodosProcedAutorizacao"), todos);
    // Request-only mode: the first requested procedure alone; every run keeps the mode.
    const bool soSolicitacao = todos == QStringLiteral("N");
    // The one kept is the first by A_TIPO and then by INDICE, not the first typed: an item of
    // INDICE 2 and type "A" wins over one of INDICE 1 and type "B". The list is read anew in each
    // run, so the cut is made again each time.
    if (soSolicitacao && procs_.size() > 1)
        procs_.resize(1);
    db::DataSet& cps = *d_.CPS1;
    // Requesting professional by the request's council number; a program of another
    // system name prefers the attendance's outside requester.
    QString conselhoSol = sol_.value(QStringLiteral("MEDRESP")).toString().trimmed();
    if (NomeSistema.toUpper() != QStringLiteral("VORSTAL")) {
        const QString solcremeb = coluna(cps, "SOLCREMEB");
        if (!solcremeb.isEmpty())
            conselhoSol = solcremeb;
    }
    // The labels keep their captions between runs. Without this, a council number not found below
    // would leave the previous professional on the guide.
    w_NomeSol->caption.clear();
    w_ConselhoSol->caption.clear();
    w_CremebSol->caption.clear();
    w_UFSol->caption.clear();
    w_CBOSol->caption.clear();
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        // The search goes by CRM, but the number printed is the CREMEB column of the row found.
        q.setSql(QStringLiteral("SELECT NOME, CREMEB, TIPOCONSELHO, UF, CBO FROM MEDICOSOLICITANTE WHERE CRM = :CRM"));
        q.param(QStringLiteral("CRM")).setValue(conselhoSol);
        q.execute();
        if (q.next()) {
            w_NomeSol->caption = q.value(0).toString();
            w_CremebSol->caption = q.value(1).toString();
            w_ConselhoSol->caption = q.value(2).toString();
            w_UFSol->caption = q.value(3).toString();
            w_CBOSol->caption = q.value(4).toString();
            q.close();
        }
    }
    // The request's own admission type wins. Otherwise the attendance's codes "6" to "9" become 1
    // to 4, so "7" prints 2, and other codes leave the box empty. The length test is needed
    // because strings compare by character: "65" also lies between "6" and "9".
    const QString tipoInternacao = sol_.value(QStringLiteral("TIPOINTERNACAO")).toString().trimmed();
    const QString tipoAtend = coluna(cps, "TIPOATEND1");
    w_TIPOATEND1->caption.clear();
    if (!tipoInternacao.isEmpty())
        w_TIPOATEND1->caption = tipoInternacao;
    else if (tipoAtend.size() == 1 && tipoAtend >= QStringLiteral("6") && tipoAtend <= QStringLiteral("9"))
        w_TIPOATEND1->caption = QString::number(tipoAtend.toInt() - 5);
    const QString matricula = sol_.value(QStringLiteral("MATRICULA")).toString();
    // In request-only mode the card number and its validity come from the request and its patient,
    // with no fallback. Otherwise the validity is the attendance's, and its MATRICULA stands in
    // only when the request's is blank.
    if (soSolicitacao) {
        w_Matricula->caption = matricula;
        w_Validade->caption = diaDe(sol_.value(QStringLiteral("VALIDADE")));
    } else {
        w_Validade->caption = diaDe(cps.field(QStringLiteral("A_VALIDADE")).value());
        w_Matricula->caption = matricula.trimmed().isEmpty() ? coluna(cps, "MATRICULA") : matricula;
    }
    // Only type 2 is an extension. A request not found converts to 0 and prints the plain
    // admission title.
    const bool prorrogacao = sol_.value(QStringLiteral("TIPOGUIA")).toInt() == 2;
    w_Titulo2->caption = prorrogacao ? QStringLiteral("DE PRORROGAÇÃO DE INTERNAÇÃO") : QStringLiteral("DE INTERNAÇÃO");
    w_Titulo3->caption = prorrogacao ? QStringLiteral("OU COMPLEMENTO DO TRATAMENTO") : QString();
}

// Two labels are both input and output here: nomecontratadosol and w_CNPJ are read for a caller's
// "*" value before being written. Nothing may clear or overwrite them between the caller's typing
// and this handler.
void TFicha_TissSolInternacao::ColumnHeaderBand1BeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    w_CNES->enabled = true;
    w_CNES->caption = coluna(empresa, "CNES");
    w_Plano->caption = PlanoDoAtendimentoDaGuia(d_);
    if (!MudarEmpresa) {
        cnpj->caption = coluna(empresa, "CNPJ");
        nomeprestador->caption = coluna(empresa, "RAZAOSOCIAL");
        // A caller's typed value carries a "*" before it; it prints as typed, also when
        // the print runs again from the preview.
        if (nomecontratadosol->caption.startsWith(QLatin1Char('*')))
            digitadoNome_ = nomecontratadosol->caption.mid(1);
        else if (digitadoNome_.isNull())
            digitadoNome_ = coluna(empresa, "RAZAOSOCIAL");
        // Writing the value back without its "*" means the next run finds no mark and uses the
        // kept text: "*Clinic" prints "Clinic" each time. The test above is isNull, not isEmpty,
        // so a lone "*" counts as a typed empty name and the company's is not put in its place.
        nomecontratadosol->caption = digitadoNome_;
        if (w_CNPJ->caption.startsWith(QLatin1Char('*')))
            digitadoCNPJ_ = w_CNPJ->caption.mid(1);
        else if (digitadoCNPJ_.isNull())
            digitadoCNPJ_ = coluna(plano, "CODCRED").isEmpty() ? coluna(empresa, "CNPJ") : coluna(plano, "CODCRED");
        // With nothing typed, the plan's CODCRED is preferred and the company's CNPJ is used when
        // that is empty.
        w_CNPJ->caption = digitadoCNPJ_;
    }
    const QString nome = sol_.value(QStringLiteral("A_NOME")).toString().trimmed();
    w_NOME->caption = nome.isEmpty() ? coluna(*d_.Paciente, "A_NOME") : nome;
    // This comes after the company boxes are filled, so it also blanks what a caller put there
    // under MudarEmpresa. The kept typed values are untouched and return if the flag is off in a
    // later run without MudarEmpresa. w_CNES is disabled rather than cleared, which is why the
    // handler enables it again at the top.
    if (emBranco) {
        for (auto* l : {w_CNPJ, nomecontratadosol, cnpj, nomeprestador})
            l->caption.clear();
        w_CNES->enabled = false;
    }
    w_CodigoCPS->caption = coluna(cps, "CODIGOCPS");
    w_ANS->caption = coluna(plano, "ANS");
    // A number with no request behind it is not printed.
    w_Numero->caption = achou_ ? QString::number(numero_) : QString();
    w_DataAutoriza->caption = diaDe(cps.field(QStringLiteral("DATAAUTORIZA")).value());
    w_Senha->caption = coluna(cps, "AUTORIZA");
    w_ValidGuia->caption = diaDe(cps.field(QStringLiteral("VALIDGUIA")).value());
    w_DataEmissao->caption = diaDe(sol_.value(QStringLiteral("A_DATA")));
    w_Cartao->caption = sol_.value(QStringLiteral("CARTAO")).toString();
    w_Subtipo->caption = sol_.value(QStringLiteral("SUBTIPO")).toString();
    w_Diarias->caption = sol_.value(QStringLiteral("DIARIAS")).toString();
    w_Historico->setContent(sol_.value(QStringLiteral("HISTORICO")).toByteArray());
    w_TipoDoenca->caption = coluna(cps, "TIPODOENCA");
    w_TempoDoenca->caption = coluna(cps, "TEMPODOENCA") + QStringLiteral("/") + coluna(cps, "TEMPODOENCAUND");
    w_Acidente->caption = coluna(cps, "INDICAACIDENTE");
    w_CID->caption = coluna(cps, "A_CID");
}

// Prints the procedure at atual_, which this handler reads but does not move. Clearing first lets
// an index out of range come out as an empty line instead of repeating the previous procedure.
void TFicha_TissSolInternacao::DetailBand1BeforePrint()
{
    for (auto* l : {w_Tabela, w_CodigoAmb, w_Procedimento, w_QtdeSol, w_QtdeAut})
        l->caption.clear();
    if (atual_ < 0 || atual_ >= int(procs_.size()))
        return;
    const Procedimento& p = procs_[atual_];
    db::DataSet& plano = *d_.Convenio;
    // The plan's TABHON is tried first; TABTAXA is asked only when that gives no table for the
    // code.
    QString tabela = TabelaTissSolicitacao(d_, plano.field(QStringLiteral("TABHON")).value(), p.codigoamb);
    if (tabela.isEmpty())
        tabela = TabelaTissSolicitacao(d_, plano.field(QStringLiteral("TABTAXA")).value(), p.codigoamb);
    w_Tabela->caption = tabela;
    w_CodigoAmb->caption = p.codigoamb;
    w_Procedimento->caption = p.procedimento;
    w_QtdeSol->caption = p.quantidade.toString();
    // Box 38 is the plan's to fill: the requested quantity is no authorisation.
}

void TFicha_TissSolInternacao::RodapeBeforePrint()
{
    using namespace WS_UNIDADE;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    // First material of this page: with six lines, page 1 starts at 0 and page 2 at 6. The max
    // keeps a page number of 0 from giving -1, which as a size_t would become a huge index.
    const size_t inicio = size_t(std::max(0, pageNumber() - 1)) * linhasOPM.size();
    for (size_t i = 0; i < linhasOPM.size(); ++i) {
        LinhaOPM& l = linhasOPM[i];
        for (auto* c : {l.tabela, l.codigo, l.descricao, l.qtde, l.fabricante, l.valor})
            c->caption.clear();
        if (inicio + i >= mats_.size())
            continue;
        const Material& m = mats_[inicio + i];
        l.tabela->caption = QStringLiteral("00");
        l.codigo->caption = m.codamb;
        // For these two codes the plan may have a code of its own, in CODESP or CODORTPROT. When
        // the plan's column is empty the material's code stays.
        if (m.codamb == QStringLiteral("72000000") && !coluna(plano, "CODESP").isEmpty())
            l.codigo->caption = coluna(plano, "CODESP");
        else if (m.codamb == QStringLiteral("72000008") && !coluna(plano, "CODORTPROT").isEmpty())
            l.codigo->caption = coluna(plano, "CODORTPROT");
        l.descricao->caption = m.nome;
        l.qtde->caption = m.quantidade.toString();
        // A null value leaves the box empty, so an unpriced material is not shown as costing zero.
        if (!m.valor.isNull())
            l.valor->caption = m.valor.value<util::Currency>().toBrazilian(2);
    }
    // These boxes name the current company whatever MudarEmpresa and emBranco did to the header.
    w_CNPJAut->caption = coluna(empresa, "CNPJ");
    w_PrestadorAut->caption = coluna(empresa, "RAZAOSOCIAL");
    w_CNESAut->caption = coluna(empresa, "CNES");
}

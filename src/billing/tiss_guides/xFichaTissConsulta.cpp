/*
 * Prints the consultation guide on one A4 page. The constructor places the captioned boxes at
 * fixed positions on a single detail band and keeps pointers to the value labels. Just before
 * printing, preenche reads the current attendance, plan and company rows from TDados, together
 * with parameters and INI settings, and writes the captions through those pointers. The datasets
 * must therefore stand on the wanted attendance when printing starts, not when the object is
 * built. Logos and the observation text are bound to their datasets and bypass preenche. Within
 * preenche the order counts, since later steps replace captions set by earlier ones.
 */
#include "billing/tiss_guides/xFichaTissConsulta.h"

#include <QDate>
#include <QStringList>

#include "billing/tiss_guides/xCaixasConsulta.h"
#include "billing/tiss_guides/xNumeroGuiaImpresso.h"
#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/DataPicture.h"
#include "platform/report/DataRichText.h"
#include "platform/report/Fonts.h"
#include "platform/report/Label.h"
#include "platform/report/PageFrame.h"
#include "platform/report/Picture.h"
#include "platform/util/BrFormat.h"
#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// A closed dataset, one without rows or an unknown column gives an empty string, so the box prints
// blank instead of stopping the guide.
QString textoAntiga(db::DataSet& ds, const char* campo)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    db::Field* f = ds.findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// Goes blank like textoAntiga on a closed or empty dataset, and also on an invalid date. The
// column is taken with field() and not tested for null, so callers must name one that exists. 5
// March 2024 comes out as "05/03/2024".
QString diaAntiga(db::DataSet& ds, const char* campo)
{
    if (!ds.active() || ds.isEmpty())
        return {};
    const QDate d = ds.field(QString::fromLatin1(campo)).asDateTime().date();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Returns the label that receives the value, which the constructor stores for preenche. A note
// goes directly under the box and takes 3 more units of height, so the row below has to leave room
// for it.
report::Label* caixaAntiga(report::Band& b, const QRectF& r, const QString& legenda, const QString& nota = {})
{
    report::Label* v = CaixaConsulta(b, r, legenda);
    if (!nota.isEmpty()) {
        auto* n = b.addLabel({r.x(), r.y() + r.height(), r.width(), 3}, nota);
        n->font = report::font(QStringLiteral("Arial"), 5);
    }
    return v;
}

// The heading is 4 high and as wide as the printable area: one at y = 28 ends at 32, where its
// first row of boxes begins.
report::Label* secao(report::Band& b, qreal y, const QString& t)
{
    auto* l = b.addLabel({0, y, 190, 4}, t);
    l->font = report::font(QStringLiteral("Arial"), 7, report::Bold);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

TFichaTissConsulta::TFichaTissConsulta(TDados& d) : d_(d)
{
    using namespace WS_UNIDADE;
    page.setPaper(report::Paper::A4);
    // A4 is 210 mm wide, so two margins of 10 leave the 190 that the coordinates below fill.
    // Changing a margin means moving the boxes too.
    page.margins = {10, 10, 10, 10};
    report::addPageFrame(*this);   // framed on its four sides
    title = QStringLiteral("Relatório do TREVANO");
    // No dataset is assigned to the report here; the page is filled through captions and bound
    // controls, so it has to print without detail rows.
    printIfEmpty = true;
    previewMinimizeButton = false;
    // The height fits the 277 mm left between the margins (297 - 20). Stretching is off so that
    // long text cannot push the form onto a second page.
    auto* det = addBand(report::BandType::Detail, 273.8);
    det->name = QStringLiteral("DetailBand1");
    det->stretch = false;
    det->add<report::DataPicture>(QRectF(0, 0, 40, 14), d.Convenio, QStringLiteral("LOGOMARCA"));
    auto* logo = det->add<report::DataPicture>(QRectF(150, 0, 40, 11), d.Empresas, QStringLiteral("LOGO"));
    // preenche finds the logo by this name. If the two names differ, its lookup gets null and the
    // setting that hides the logo has no effect.
    logo->name = QStringLiteral("QRDBImage2");
    w_Titulo = det->addLabel({45, 0, 100, 7}, {});
    w_Titulo->font = report::font(QStringLiteral("Arial"), 12, report::Bold);
    w_Titulo->alignment = Qt::AlignHCenter;
    w_CodigoCPS = det->addLabel({150, 11, 40, 4}, {});
    w_CodigoCPS->alignment = Qt::AlignHCenter;
    w_Guia = caixaAntiga(*det, {95, 8, 50, 9}, QStringLiteral("2- Nº"));
    w_ANS = caixaAntiga(*det, {0, 18, 35, 9}, QStringLiteral("1-Registro ANS"));
    w_Emissao = caixaAntiga(*det, {37, 18, 40, 9}, QStringLiteral("3-Data de Emissão da Guia"));
    w_NomeConvenio = caixaAntiga(*det, {79, 18, 111, 9}, QStringLiteral("Nome do Convênio"));
    secao(*det, 28, QStringLiteral("Dados do beneficiário"));
    w_Matricula = caixaAntiga(*det, {0, 32, 70, 9}, QStringLiteral("4-Número da Carteira"));
    w_Plano = caixaAntiga(*det, {72, 32, 70, 9}, QStringLiteral("5-Plano"));
    w_Validade = caixaAntiga(*det, {144, 32, 46, 9}, QStringLiteral("6-Validade da Carteira"));
    w_Nome = caixaAntiga(*det, {0, 42, 130, 9}, QStringLiteral("7-Nome"));
    w_Cartao = caixaAntiga(*det, {132, 42, 58, 9}, QStringLiteral("8-Número do Cartão Nacional de Saúde"));
    secao(*det, 52, QStringLiteral("Dados do Contratado"));
    w_Campo9 = caixaAntiga(*det, {0, 56, 50, 9}, QStringLiteral("9-Código na Operadora / CNPJ / CPF"));
    w_campoContratado = caixaAntiga(*det, {52, 56, 110, 9}, QStringLiteral("10-Nome do Contratado"));
    w_CNES = caixaAntiga(*det, {164, 56, 26, 9}, QStringLiteral("11-Código CNES"));
    w_TLog = caixaAntiga(*det, {0, 66, 16, 9}, QStringLiteral("12-T.Log"));
    w_Endereco = caixaAntiga(*det, {18, 66, 80, 9}, QStringLiteral("13-14-15-Logradouro - Número - Complemento"));
    w_Cidade = caixaAntiga(*det, {100, 66, 40, 9}, QStringLiteral("16-Município"));
    w_UF = caixaAntiga(*det, {142, 66, 10, 9}, QStringLiteral("17-UF"));
    w_IBGE = caixaAntiga(*det, {154, 66, 18, 9}, QStringLiteral("18-Código IBGE"));
    w_CEP = caixaAntiga(*det, {174, 66, 16, 9}, QStringLiteral("19-CEP"));
    w_Profissional = caixaAntiga(*det, {0, 76, 80, 9}, QStringLiteral("20-Nome do Profissional Executante"));
    w_Conselho = caixaAntiga(*det, {82, 76, 30, 9}, QStringLiteral("21-Conselho Profissional"));
    w_Cremeb = caixaAntiga(*det, {114, 76, 30, 9}, QStringLiteral("22-Núm. no Conselho"));
    w_UFCremeb = caixaAntiga(*det, {146, 76, 12, 9}, QStringLiteral("17-UF"));
    W_CBO = caixaAntiga(*det, {160, 76, 30, 9}, QStringLiteral("24-Código CBOS"));
    secao(*det, 86, QStringLiteral("Hipótese Diagnóstica"));
    w_TipoDoenca = caixaAntiga(*det, {0, 90, 30, 9}, QStringLiteral("25-Tipo de Doença"), QStringLiteral("A-Aguda C-Crônica"));
    w_TempoDoenca = caixaAntiga(*det, {32, 90, 40, 9}, QStringLiteral("26-Tempo de Doença"),
                                QStringLiteral("A-Anos  M-Meses  D-Dias"));
    w_Acidente = caixaAntiga(*det, {74, 90, 116, 9}, QStringLiteral("27-Indicação de Acidente"),
                             QStringLiteral("0-Acidente ou doença relacionado ao trabalho 1-Trânsito 2-Outros"));
    // Rows normally follow every 10 units, 9 for the box and 1 for the gap. This one starts at 103
    // instead of 100 because the notes above occupy 99 to 102.
    w_CID = caixaAntiga(*det, {0, 103, 46, 9}, QStringLiteral("28- CID Principal"));
    // The pointers of boxes 29 to 31 are not kept, so preenche cannot fill them and they print
    // empty.
    caixaAntiga(*det, {48, 103, 46, 9}, QStringLiteral("29 - CID (2)"));
    caixaAntiga(*det, {96, 103, 46, 9}, QStringLiteral("30 - CID (3)"));
    caixaAntiga(*det, {144, 103, 46, 9}, QStringLiteral("31 - CID (4)"));
    secao(*det, 113, QStringLiteral("Dados do Atendimento / Procedimento Realizado"));
    w_Data = caixaAntiga(*det, {0, 117, 36, 9}, QStringLiteral("32-Data do Atendimento"));
    w_Tabela = caixaAntiga(*det, {38, 117, 30, 9}, QStringLiteral("33 -Código Tabela"));
    w_Principal = caixaAntiga(*det, {70, 117, 50, 9}, QStringLiteral("34 - Código Procedimento"));
    w_TipoConsulta = caixaAntiga(*det, {122, 117, 32, 9}, QStringLiteral("35 - Tipo de Consulta"));
    W_TIPOSAIDA = caixaAntiga(*det, {156, 117, 34, 9}, QStringLiteral("36 - Tipo de Saída"));
    // Holds either the value or the consent text with its date and signature rule, hence the
    // wrapping and the height of 12. It ends at 140, just above the payments label.
    w_Valor = det->addLabel({0, 128, 190, 12}, {});
    w_Valor->font = report::font(QStringLiteral("Arial"), 8);
    w_Valor->wordWrap = true;
    w_FormaPagamento = det->addLabel({0, 141, 190, 16}, {});
    w_FormaPagamento->font = report::font(QStringLiteral("Arial"), 8);
    w_FormaPagamento->wordWrap = true;
    auto* obs = det->add<report::DataRichText>(QRectF(0, 158, 190, 30), d.CPS1, QStringLiteral("OBSCPS"));
    obs->name = QStringLiteral("OBSCPS");
    // Starts hidden and preenche leaves it that way, so whoever loads a signature picture must
    // also enable it.
    Assinatura = det->add<report::Picture>(QRectF(0, 192, 60, 20));
    Assinatura->enabled = false;
    Assinatura->stretch = false;
    w_NomeMedico = det->addLabel({0, 213, 95, 4}, {});
    w_CremebMedico = det->addLabel({0, 217, 95, 4}, {});
    w_Data1 = det->addLabel({0, 222, 60, 4}, {});
    w_Data2 = det->addLabel({100, 222, 60, 4}, {});
    // Filling at print time picks up the rows current at that moment. The handler ignores its bool
    // argument, so preenche has no means of cancelling the print.
    beforePrint = [this](report::Report&, bool&) { preenche(); };
}

// Dereferences CPS1, Convenio and Empresas without a test, so they must be set. CPS1 and Convenio
// also need a current row, because some columns are read directly and not through textoAntiga.
void TFichaTissConsulta::preenche()
{
    using namespace WS_UNIDADE;
    db::DataSet& cps = *d_.CPS1;
    db::DataSet& plano = *d_.Convenio;
    db::DataSet& empresa = *d_.Empresas;
    // The plan kind steers the special cases below: the value line, the private payments, the
    // fixed plan names and the table code.
    const int tipo = plano.field(QStringLiteral("FROMCONVENIO")).asInteger();
    const int codigopla = cps.field(QStringLiteral("CODIGOPLA")).asInteger();
    const int codigocps = cps.field(QStringLiteral("CODIGOCPS")).asInteger();
    if (report::Control* logo = detail()->control(QStringLiteral("QRDBImage2")))
        logo->enabled = util::readString(IniConfig, "tiss", "ocultalogo", QStringLiteral("0")) != QStringLiteral("1");
    // Boxes 9 to 11; the card machine's number wins for any plan.
    const ContratadoConsulta c = ContratadoDaConsulta(d_);
    w_Campo9->caption = c.campo9;
    // When cobre is false, the name and the CNES fall back to the company's row, while box 9 takes
    // campo9 in both cases.
    w_campoContratado->caption = c.cobre ? c.nome : textoAntiga(empresa, "RAZAOSOCIAL");
    w_CNES->caption = c.cobre ? c.cnes : textoAntiga(empresa, "CNES");
    const QString maquineta = textoAntiga(cps, "MAQUINETA").trimmed();
    if (!maquineta.isEmpty())
        w_Campo9->caption = maquineta;
    // "2- Nº" and the value line.
    DadosNumeroGuia n = DadosNumeroConsulta(d_);
    QString mensagem;
    BuscaParametro(QStringLiteral("MensagemAutorizaçao"), mensagem);
    // Must be set before n goes to NumeroGuiaImpresso, and is read again for the consent text.
    // Only a capital "S" switches it on.
    n.mensagemAutorizacao = mensagem.trimmed() == QStringLiteral("S");
    w_Guia->caption = NumeroGuiaImpresso(n, VarianteNumeroGuia::ConsultaAntiga);
    // This one date serves as issue date, attendance date, consent date and both signature dates.
    const QString data = diaAntiga(cps, "A_DATAFAT");
    const QString valor = QStringLiteral("Valor da Consulta: ")
                          + util::formatFloat(QStringLiteral("#,##0.00"), cps.field(QStringLiteral("LIQUIDO")).asFloat());
    w_Valor->caption.clear();
    // Kind 3 with the setting at exactly "0" suppresses the consent text. An empty setting does
    // not count as "0", so the text still prints.
    const bool unimedInteira = tipo == 3 && !n.numeraGuiaUnimed.trimmed().isEmpty() && n.numeraGuiaUnimed.trimmed() == QStringLiteral("0");
    if (tipo == 17)
        w_Valor->caption = valor;
    else if (n.mensagemAutorizacao && !unimedInteira)
        w_Valor->caption = QStringLiteral("Tenho ciência que esta conta está sujeita a alterações após Auditoria, autorizo a sua "
                                          "cobrança junto ao convênio.\n")
                           + data + QStringLiteral("\n_____________________________");
    QString imprimeValor;
    BuscaParametro(QStringLiteral("imprimevalorguiac"), imprimeValor);
    // Comes last so that it wins over the consent text. With kind 3, the setting at "0" and this
    // parameter off, the line stays blank.
    if (imprimeValor.trimmed() == QStringLiteral("S"))
        w_Valor->caption = valor;
    // Payments of a private attendance.
    w_FormaPagamento->caption.clear();
    if (tipo == 13) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        // The IS NULL test is needed because in SQL a null EXCLUIDO compared with 'S' is not true,
        // and those receipts would drop out.
        q.setSql(QStringLiteral("SELECT FORMAP, VALOR FROM RECIBO WHERE CPS = :CPS AND (EXCLUIDO IS NULL OR EXCLUIDO <> 'S')"));
        q.param(QStringLiteral("CPS")).setValue(codigocps);
        q.execute();
        QStringList linhas;
        // Gives one line per receipt; without receipts the label stays empty.
        while (q.next())
            linhas << q.value(0).toString() + QStringLiteral(" -> ")
                          + util::formatFloat(QStringLiteral("R$ #,##0.00"), q.value(1).toDouble());
        w_FormaPagamento->caption = linhas.join(QLatin1Char('\n'));
    }
    w_CodigoCPS->caption = QString::number(codigocps);
    w_Titulo->caption = codigopla == 1 ? QStringLiteral("GUIA CONSULTA") : QStringLiteral("GUIA ATENDIMENTO NA EMERGENCIA");
    w_ANS->caption = textoAntiga(plano, "ANS");
    w_Emissao->caption = data;
    w_NomeConvenio->caption = textoAntiga(plano, "A_NOME");
    w_Matricula->caption = textoAntiga(cps, "MATRICULA");
    // Box 5: the plan's product; Bradesco's by the plan kind.
    w_Plano->caption.clear();
    // A blank plan code skips the query, and a code without a match leaves the box blank.
    if (!textoAntiga(cps, "PLANO").trimmed().isEmpty()) {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT DESCRICAO FROM CONVPLANO WHERE CODIGO = :PLANO"));
        q.param(QStringLiteral("PLANO")).setValue(cps.field(QStringLiteral("PLANO")).value());
        q.execute();
        if (q.next()) {
            w_Plano->caption = q.value(0).toString();
            q.close();
        }
    }
    // Runs after the lookup so that these two kinds replace whatever description was found.
    if (tipo == 2)
        w_Plano->caption = QStringLiteral("INDIVIDUAL");
    else if (tipo == 18)
        w_Plano->caption = QStringLiteral("EMPRESARIAL");
    w_Validade->caption = diaAntiga(cps, "A_VALIDADE");
    w_Nome->caption = textoAntiga(cps, "A_NOME");
    w_Cartao->caption = textoAntiga(*d_.Paciente, "CARTAO");
    w_TLog->caption = util::readString(IniConfig, "xml", "logradouro", QStringLiteral("081"));
    w_Endereco->caption = textoAntiga(empresa, "ENDERECO");
    w_Cidade->caption = textoAntiga(empresa, "CIDADE");
    w_UF->caption = textoAntiga(empresa, "UF");
    w_IBGE->caption = textoAntiga(empresa, "CIDADEIBGE");
    w_CEP->caption = textoAntiga(empresa, "CEP");
    // Boxes 20 to 24: the responsible professional, the second council number as his.
    {
        db::Statement q(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT A_NOME, CREMEB2, TIPOCONSELHO, UFCREMEB, A_CREMEB FROM MEDICOS WHERE A_MEDICOS = :M"));
        q.param(QStringLiteral("M")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.execute();
        const bool achou = q.next();
        w_Profissional->caption = achou ? q.value(0).toString() : QString();
        w_Cremeb->caption = achou ? q.value(1).toString() : QString();
        w_Conselho->caption = achou ? q.value(2).toString() : QString();
        w_UFCremeb->caption = achou ? q.value(3).toString() : QString();
        // Copied before the Cremeb2 step below, so the signature keeps the name of the MEDRESP
        // professional even when box 20 changes.
        w_NomeMedico->caption = w_Profissional->caption;
        w_CremebMedico->caption = achou ? q.value(4).toString() : QString();
        if (achou)
            q.close();
        QString cremeb2;
        BuscaParametro(QStringLiteral("Cremeb2"), cremeb2);
        // Example: MEDRESP has A_CREMEB 100 and CREMEB2 200, and another professional has A_CREMEB
        // 200. Box 20 then shows the other's name and box 22 shows 200, while the signature keeps
        // the first name with 100. Without a match box 20 stays as it was.
        if (cremeb2.trimmed() == QStringLiteral("S") && !w_Cremeb->caption.trimmed().isEmpty()) {
            db::Statement c2(*d_.conexoes().Fatura, d_.conexoes().TransFatura);
            c2.setSql(QStringLiteral("SELECT FIRST 1 A_NOME FROM MEDICOS WHERE A_CREMEB = :C"));
            c2.param(QStringLiteral("C")).setValue(w_Cremeb->caption.trimmed());
            c2.execute();
            if (c2.next()) {
                w_Profissional->caption = c2.value(0).toString();
                c2.close();
            }
        }
    }
    W_CBO->caption.clear();
    if (!textoAntiga(cps, "ESPECIALIDADE").trimmed().isEmpty())
        W_CBO->caption = d_.retornapesqcampo(QStringLiteral("ESPECIALIDADE"), QStringLiteral("CBONOVO"), QStringLiteral("CODESP"),
                                             textoAntiga(cps, "ESPECIALIDADE"));
    w_TipoDoenca->caption = textoAntiga(cps, "TIPODOENCA");
    const QString tempo = textoAntiga(cps, "TEMPODOENCA");
    const QString unidade = textoAntiga(cps, "TEMPODOENCAUND");
    // A tempo of 3 with unit M prints "3/M". The slash is left out only when both parts are empty.
    w_TempoDoenca->caption = tempo.isEmpty() && unidade.isEmpty() ? QString() : tempo + QStringLiteral("/") + unidade;
    w_Acidente->caption = textoAntiga(cps, "INDICAACIDENTE");
    w_CID->caption = textoAntiga(cps, "A_CID");
    w_Data->caption = data;
    // Box 34 first: it leaves the item list on the principal item, whose table box 33 shows.
    w_Principal->caption = ProcedimentoDaConsulta(d_);
    w_Tabela->caption = TabelaTissDoItem(d_);
    // For kind 26 a filled parameter replaces the item's table, so this must follow the assignment
    // above.
    if (tipo == 26) {
        QString camed;
        BuscaParametro(QStringLiteral("CAMEDConsultaTiss"), camed);
        if (!camed.isEmpty())
            w_Tabela->caption = camed;
    }
    w_TipoConsulta->caption = textoAntiga(cps, "PRENATAL");
    const QString saida = textoAntiga(cps, "TIPOSAIDA").trimmed();
    W_TIPOSAIDA->caption = saida.isEmpty() ? QStringLiteral("5") : saida;
    // Without a date the slashes still print, leaving gaps where one can be written in.
    const QString linhaData = data.isEmpty() ? QStringLiteral("      /      /") : data;
    w_Data1->caption = linhaData;
    w_Data2->caption = linhaData;
}

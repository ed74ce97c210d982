// The consultation guide in the older layout, and what both layouts now share (the
// requesting contractor, the item's TISS table), for a fixture attendance read back from
// PDF; the record's command picks the older layout for the versions without a TISS 3 one.
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "GuiasFixture.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "billing/tiss_guides/xCadCPSGuias.h"
#include "billing/tiss_guides/xFichaTissConsulta.h"
#include "billing/tiss_guides/xFichaTissConsulta_03_00_01.h"
#include "billing/tiss_guides/xProntuarioGuias.h"
#include "billing/tiss_guides/xSaidaGuiaTiss.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"

namespace {

// Seeds a plan, an attendance and one item, prints them through the consultation forms and checks
// the PDF text or the label captions. The forms read the shared datasets of Dados, so prepara has
// to write, commit and reposition them before a form is built; antiga and texto then construct and
// export it. The last test goes through the record's command instead: this class answers its
// questions without a screen, and the SaidaGuiaTiss hook receives the report that would have been
// printed.
class ProntuarioDaConsultaAntiga : public ProntuarioGuias {
public:
    bool enviaImpressora() const override { return false; }
    bool prontuarioTotal() const override { return true; }
    void mostraSegundaPagina() override {}
    void focaDataSaida() override {}
    void focaGuia() override {}
    void habilitaContaMedica() override {}
    void perguntaDarAlta() override {}
};

class ConsultaAntiga : public guiastest::GuiasTest {
protected:
    void ligaRegras() override { LigaRegrasItensConta(*Dados); }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"NASC", dia(QDate(1990, 2, 11))}});
        // The two council numbers differ so that a test can tell them apart on the page: 7777 is
        // looked for among the boxes, 5555 as the number under the signature.
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 12}, {"A_NOME", "DR DOZE"}, {"A_CREMEB", "5555"}, {"CREMEB2", "7777"},
                                             {"UFCREMEB", "BA"}, {"TIPOCONSELHO", "CRM"}});
        support::insertRow(db(), "TISS15", {{"CODIGO", "22"}, {"DESCRICAO", "TUSS"}});
        // The item's TISS table is reached in steps: service 1 has TABELA 4, fee table 4 has
        // PADRAOTISS 22. That 22 is what the table box is expected to show.
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 4}, {"DESCRICAO", "AMB"}, {"PADRAOTISS", "22"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"A_CODAMB", "10101012"}, {"A_NOME", "CONSULTA"},
                                              {"A_TIPO", "B"}, {"TABELA", 4}});
    }
    // Merges the test's columns with the defaults and leaves the new attendance number in cps for
    // rows added later. The plan's kind is taken out of colunasPlano because plano wants it as a
    // separate argument; it is 9 when the test gives none.
    void prepara(const QVariantMap& colunas, const QVariantMap& colunasPlano = {})
    {
        plano(colunasPlano.value(QStringLiteral("FROMCONVENIO"), 9).toInt(), {}, junta({{"ANS", "123456"}}, colunasPlano));
        cps = atendimento(junta({{"PRINCIPAL", "10101012"}, {"A_DATAFAT", dia(QDate(2025, 3, 12))}, {"MEDRESP", 12},
                                 {"CODIGOPLA", 1}, {"ESPECIALIDADE", "1"}, {"MATRICULA", "99"}, {"IMPRESSO", "N"}},
                                colunas));
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", "10101012"}, {"CODIGOSERV", 1}, {"VALOR", 80},
                                          {"QUANTIDADE", 1}, {"A_MEDICOS", 12}});
        db().defaultTransaction().commitRetaining();
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        // CPS2 and Convenio are closed and opened again so that they fetch the rows just written;
        // a test may call prepara several times, and an open dataset would still hold the previous
        // rows.
        Dados->CPS2->close();
        Dados->CPS2->open();
        Dados->FixaPaciente(QStringLiteral("100"));
        Dados->Convenio->close();
        Dados->Convenio->open();
        Dados->Convenio->locate(QStringLiteral("CONVENIO"), guiastest::kConvenio);
        Dados->MudaEmpresa(1);
    }
    QString texto(report::Report& r)
    {
        // The counter gives each export of a test its own file: c1.pdf, c2.pdf and so on.
        const QString pdf = pasta.filePath(QStringLiteral("c%1.pdf").arg(++n_));
        r.exportPdf(pdf);
        return support::pdfText(pdf);
    }
    QString antiga(const QVariantMap& colunas, const QVariantMap& colunasPlano = {})
    {
        prepara(colunas, colunasPlano);
        TFichaTissConsulta ficha(*Dados);
        return texto(ficha);
    }
    int cps = 0;
    int n_ = 0;
    QTemporaryDir pasta;
};

TEST_F(ConsultaAntiga, caixasDoLeiauteAntigo)
{
    // The values show how boxes are composed: duration 3 with unit M prints as 3/M, and code
    // 10101012 gets the mask 10.10.101-2.
    const QString t = antiga({{"MAQUINETA", " 778899 "}, {"TIPODOENCA", "A"}, {"TEMPODOENCA", 3}, {"TEMPODOENCAUND", "M"},
                              {"A_CID", "J10"}, {"PRENATAL", "1"}});
    for (const char* s : {"GUIA CONSULTA", "1-Registro ANS", "123456", "3-Data de Emissão da Guia", "12/03/2025", "778899",
                          "JOANA SILVA", "DR DOZE", "7777", "CRM", "3/M", "J10", "28- CID Principal", "35 - Tipo de Consulta",
                          "36 - Tipo de Saída", "10.10.101-2", "22"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    // Box 36 without an exit type; the professional's own number under the signature.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\b5\\b"))));
    EXPECT_TRUE(t.contains(QStringLiteral("5555")));
    // This test sets neither the value switch nor VALORTOTAL; the next one sets both and expects
    // the line.
    EXPECT_FALSE(t.contains(QStringLiteral("Valor da Consulta")));
}

TEST_F(ConsultaAntiga, planoDoBradescoEValorDaConsulta)
{
    // Plan kinds 2 and 18 differ only in the word printed, INDIVIDUAL against EMPRESARIAL.
    EXPECT_TRUE(antiga({}, {{"FROMCONVENIO", 2}}).contains(QStringLiteral("INDIVIDUAL")));
    EXPECT_TRUE(antiga({}, {{"FROMCONVENIO", 18}}).contains(QStringLiteral("EMPRESARIAL")));
    trocaParametro(QStringLiteral("imprimevalorguiac"), QStringLiteral("S"));
    const QString t = antiga({{"VALORTOTAL", 80}});
    EXPECT_TRUE(t.contains(QStringLiteral("Valor da Consulta: 80,00"))) << t.toStdString();
}

TEST_F(ConsultaAntiga, mensagemDeAutorizacaoComONumeroDoAtendimento)
{
    trocaParametro(QStringLiteral("MensagemAutorizaçao"), QStringLiteral("S"));
    const QString t = antiga({{"A_GUIA", "9911"}});
    EXPECT_TRUE(t.contains(QStringLiteral("Tenho ciência que esta conta está sujeita a alterações"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("_____________________________")));
    // Fails only when 9911 is printed and the attendance number is not; the guide number may
    // appear as long as cps is on the page too.
    EXPECT_FALSE(t.contains(QStringLiteral("9911")) && !t.contains(QString::number(cps)));
}

TEST_F(ConsultaAntiga, pagamentosDoParticular)
{
    prepara({}, {{"FROMCONVENIO", 13}});
    // The receipts need the attendance number, so they can only be written after prepara, which
    // has already committed; hence the second commit before the form reads them.
    support::insertRow(db(), "RECIBO", {{"CPS", cps}, {"FORMAP", "DINHEIRO"}, {"VALOR", 50}});
    // A receipt marked EXCLUIDO must stay out of the payments, so CHEQUE may not appear at all.
    support::insertRow(db(), "RECIBO", {{"CPS", cps}, {"FORMAP", "CHEQUE"}, {"VALOR", 30}, {"EXCLUIDO", "S"}});
    db().defaultTransaction().commitRetaining();
    TFichaTissConsulta ficha(*Dados);
    const QString t = texto(ficha);
    EXPECT_TRUE(t.contains(QStringLiteral("DINHEIRO -> R$ 50,00"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("CHEQUE")));
}

TEST_F(ConsultaAntiga, contratadoSolicitanteNosDoisLeiautes)
{
    support::insertRow(db(), "SOLICITANTE", {{"INDICE", 1}, {"CNPJ", "11222333000144"}, {"NOME", "CLINICA SOLICITANTE"},
                                             {"CNES", "7654321"}});
    // The switch belongs to one plan: its section name is CONVENIO followed by the plan's number.
    parametroSistema(QStringLiteral("CONVENIO") + QString::number(guiastest::kConvenio),
                     QStringLiteral("ConsultaContratoSolicitante"), QStringLiteral("S"));
    for (int leiaute = 0; leiaute < 2; ++leiaute) {
        // Each layout gets a fresh attendance, tied to the contractor by the CNPJ in SOLCNPJ; name
        // and CNES are then expected from the SOLICITANTE row.
        prepara({{"SOLCNPJ", "11222333000144"}});
        QString t;
        if (leiaute == 0) {
            TFichaTissConsulta ficha(*Dados);
            t = texto(ficha);
        } else {
            TFichaTissConsulta_03_00_01 ficha(*Dados);
            t = texto(ficha);
        }
        EXPECT_TRUE(t.contains(QStringLiteral("CLINICA SOLICITANTE"))) << leiaute;
        EXPECT_TRUE(t.contains(QStringLiteral("7654321"))) << leiaute;
        EXPECT_TRUE(t.contains(QStringLiteral("11222333000144"))) << leiaute;
    }
}

TEST_F(ConsultaAntiga, leiaute3TemATabelaDoItemEOCredenciadoDoIntercambio)
{
    support::insertRow(db(), "MEDICOCOBRANCA", {{"A_MEDICOS", 12}, {"CONVENIO", guiastest::kConvenio},
                                                {"RAZAOSOCIAL", "DR DOZE LTDA"}, {"CREDENCIADO", "CR-88"}});
    prepara({{"A_SITUACAO", "4"}}, {{"FROMCONVENIO", 27}});
    TFichaTissConsulta_03_00_01 ficha(*Dados);
    const QString t = texto(ficha);
    // Short values are checked on the label itself, since a text like 22 could also turn up
    // elsewhere on the page.
    EXPECT_EQ(ficha.w_PadraoTiss->caption, QStringLiteral("22"));
    EXPECT_TRUE(t.contains(QStringLiteral("DR DOZE LTDA"))) << t.toStdString();
    EXPECT_EQ(ficha.w_Campo9->caption, QStringLiteral("CR-88"));
    EXPECT_TRUE(t.contains(QStringLiteral("23-Observação / Justificativa")));
}

TEST_F(ConsultaAntiga, oComandoUsaOLeiauteAntigoForaDasVersoes3)
{
    QStringList impressas;
    // The hook exports the report while the command still holds it and keeps only the text,
    // ignoring the flag. The lambda refers to impressas, a local, so the hook is cleared before
    // the test ends.
    SaidaGuiaTiss() = [&](report::Report& guia, bool) { impressas << texto(guia); };
    ProntuarioDaConsultaAntiga prontuario;
    for (const char* versao : {"3.02.01", "4.01.00", "3.00.01"}) {
        prepara({}, {{"VERSAO_SCHEMA", versao}});
        TCad_CPSGuias(*Dados, prontuario).GuiaConsulta1Click();
    }
    SaidaGuiaTiss() = nullptr;
    // Stops here unless each of the three versions printed exactly one guide; the indexes below
    // rely on it.
    ASSERT_EQ(impressas.size(), 3);
    // The box number tells the layouts apart: consultation type is box 35 in the older one, used
    // for 3.02.01 and 4.01.00, and box 19 in the one used for 3.00.01.
    EXPECT_TRUE(impressas[0].contains(QStringLiteral("35 - Tipo de Consulta")));
    EXPECT_TRUE(impressas[1].contains(QStringLiteral("35 - Tipo de Consulta")));
    EXPECT_FALSE(impressas[2].contains(QStringLiteral("35 - Tipo de Consulta")));
    EXPECT_TRUE(impressas[2].contains(QStringLiteral("19-Tipo de Consulta")));
}

}  // namespace

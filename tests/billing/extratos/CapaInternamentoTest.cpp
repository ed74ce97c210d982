// The admission cover sheet and the responsibility term for fixture attendances, read back
// from their captions and pages.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "billing/extratos/xFicha_Inter.h"
#include "billing/extratos/xImprimeCapaInternamento.h"
#include "data/xDados.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "printing/documents/xSaidaImpresso.h"

namespace capainternamentotest {
namespace {

constexpr int kConvenio = 10;

// A test creates an attendance with atendimento(), which also makes it the current record, then
// has the sheet or the term read it through Prepara() and looks at the resulting labels by name.
// Two tests go through ImprimeCapaInternamento instead and check the exported text or where the
// report ended up. The same form is often prepared twice, to show that nothing of the previous
// attendance remains.
class CapaInternamento : public dadostest::ProgramaTest {
protected:
    CapaInternamento() : ProgramaTest(kConvenio) {}
    // The city is stored with trailing blanks; the term must print it trimmed, as in "SALVADOR, "
    // followed by the date.
    QVariantMap colunasEmpresa() const override { return {{"CIDADE", "SALVADOR   "}}; }
    void preparaBanco() override
    {
        // Professional 20 has a registered specialty and professional 21 has none, which decides
        // whether the responsible line can be printed.
        support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "01"}, {"NOME", "CLINICA MEDICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 20}, {"A_NOME", "DR VINTE"}, {"ATIVO", "S"}, {"A_CREMEB", "2020"},
                                             {"UFCREMEB", "BA"}, {"ESPECIAL", "01"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 21}, {"A_NOME", "DRA SEM ESPECIALIDADE"}, {"ATIVO", "S"},
                                             {"A_CREMEB", "2121"}, {"UFCREMEB", "SE"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 100}, {"A_NOME", "JOANA SILVA"}, {"MAE", "MARIA SILVA"},
                                              {"PAI", "JOSE SILVA"}, {"ENDERECO", "RUA A"}, {"NUMERO", "10"},
                                              {"BAIRRO", "CENTRO"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"},
                                              {"TELEFONE", "7133334444"}, {"IDENTIDADE", "998877"}, {"A_CPF", "12345678909"},
                                              {"NASC", dia(QDate(1980, 5, 17))}});
    }
    // Creates an attendance of patient 100 with professional 20 and adds the columns the test
    // gives.
    void atendimento(const QVariantMap& colunas)
    {
        const int cps = insereAtendimento(100, 20, QDate(2026, 3, 12), junta({{"CODIGOPLA", 3}}, colunas));
        db().defaultTransaction().commitRetaining();
        // Prepara receives no attendance number, so the dataset has to stand on the new record
        // first. Without this step the sheet would be built from whichever record was current
        // before.
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
    }
    QString valor(TFicha_Inter& f, const char* nome) { return f.Valor(QString::fromLatin1(nome))->caption; }
    // Reads the label's enabled flag, which is what decides here whether it counts as printed.
    bool visivel(TFicha_Inter& f, const char* nome) { return f.Valor(QString::fromLatin1(nome))->enabled; }
};

TEST_F(CapaInternamento, theSignatureBlockIsEveryPrintsOwn)
{
    atendimento({});
    // One sheet is prepared four times in this test, so each step also checks that the texts of
    // the one before were replaced.
    TFicha_Inter ficha;
    ficha.CodMedico = 20;
    ficha.Prepara();
    EXPECT_EQ(valor(ficha, "w_Medico"), QStringLiteral("DR VINTE"));
    EXPECT_EQ(valor(ficha, "w_Cremeb"), QStringLiteral("CRM: 2020 / BA"));
    EXPECT_EQ(valor(ficha, "w_Medico1"), QStringLiteral("DR VINTE - CLINICA MEDICA"));

    // The next attendance asks for a requesting professional who is not registered: the
    // block is empty, not the previous professional's.
    atendimento({{"SOLCREMEB", "77777"}});
    // Clears the professional given by hand, so the block has to follow the attendance. No row of
    // MEDICOS has the number 77777.
    ficha.CodMedico = 0;
    ficha.Prepara();
    EXPECT_EQ(valor(ficha, "w_Medico"), QString());
    EXPECT_EQ(valor(ficha, "w_Cremeb"), QString());

    // A professional without a specialty row: no responsible line, the block still names him.
    atendimento({{"MEDRESP", 21}});
    ficha.Prepara();
    EXPECT_EQ(valor(ficha, "w_Medico1"), QString());
    EXPECT_EQ(valor(ficha, "w_Medico"), QStringLiteral("DRA SEM ESPECIALIDADE"));
    EXPECT_EQ(valor(ficha, "w_Cremeb"), QStringLiteral("CRM: 2121 / SE"));

    // The attendance is the same one, with professional 21 still responsible, yet the parameter
    // replaces name and number with blank signature captions.
    parametro("removemedicocapaint", "S");
    ficha.Prepara();
    EXPECT_EQ(valor(ficha, "w_Medico"), QStringLiteral("Assinatura do Médico"));
    EXPECT_EQ(valor(ficha, "w_Cremeb"), QStringLiteral("CRM:"));
}

TEST_F(CapaInternamento, theEvolutionPhysiciansReportAndTheKindsOfStay)
{
    // Both parameters are set before Prepara, which reads them to lay out the sheet.
    parametro("CapaInternaocaoEvolucao", "S");
    parametro("CapaInternaocaoRelMedico", "S");
    atendimento({{"TIPOATEND1", "7"}, {"A_TIPO", "3"}, {"EXAME", "exame fisico normal"}});
    TFicha_Inter ficha;
    ficha.Prepara();
    // The attendance does have an exam text, so the zero height comes from the layout and not from
    // missing data.
    EXPECT_EQ(ficha.Filho2->height, 0) << "the exam text does not print";
    EXPECT_TRUE(ficha.Filho4->enabled);
    // The two usual headings are emptied while the labels checked next carry "História:" and
    // "Evolução:" in their place.
    EXPECT_EQ(valor(ficha, "EVOLUCAO_ROTULO"), QString());
    EXPECT_EQ(valor(ficha, "HISTORICO_ROTULO"), QString());
    EXPECT_EQ(valor(ficha, "QRLabel53"), QStringLiteral("História:"));
    EXPECT_EQ(valor(ficha, "QRLabel38"), QStringLiteral("Evolução:"));
    // TIPOATEND1 7 gives the surgical kind, and it must appear in both places where the sheet
    // prints it.
    EXPECT_EQ(valor(ficha, "w_TipoInt"), QStringLiteral("Cirúrgico"));
    EXPECT_EQ(valor(ficha, "w_tipoInternacao2"), QStringLiteral("Cirúrgico"));
    EXPECT_EQ(ficha.w_TipoGuia->caption, QStringLiteral("U.T.I."));
    EXPECT_TRUE(visivel(ficha, "TELEFONE"));
    // The line is put together from five columns of the patient: street, number, district, city
    // and state, each with its own separator.
    EXPECT_EQ(valor(ficha, "ENDERECO"), QStringLiteral("RUA A, 10, CENTRO - SALVADOR/BA"));

    // Without a recognised kind of stay both headings are switched off, and the guide goes from
    // "U.T.I." back to "Enfermaria" on the same sheet.
    atendimento({{"TIPOATEND1", "0"}});
    ficha.Prepara();
    EXPECT_FALSE(visivel(ficha, "TIPOINTER_ROTULO"));
    EXPECT_FALSE(visivel(ficha, "TIPOINT_ROTULO"));
    EXPECT_EQ(ficha.w_TipoGuia->caption, QStringLiteral("Enfermaria"));
}

// The setting comes from the configuration that the fixture supplies through a virtual method, so
// a test that needs it on requires a fixture of its own.
class CapaInternamentoOculta : public CapaInternamento {
protected:
    QString configIni() const override { return QStringLiteral("[internacao]\nocultadados=1\n"); }
};

TEST_F(CapaInternamentoOculta, hiddenDataLeaveAddressTelephoneAndParentsOut)
{
    atendimento({});
    TFicha_Inter ficha;
    ficha.Prepara();
    // The headings of the parents' line must go along with the values, or the sheet would print a
    // label with nothing beside it.
    for (const char* nome : {"TELEFONE", "ENDERECO", "MAE", "PAI", "FILIACAO_ROTULO", "E_ROTULO"})
        EXPECT_FALSE(visivel(ficha, nome)) << nome;
}

TEST_F(CapaInternamento, theEntryPrintsWhatTheMoveSet)
{
    atendimento({});
    QTemporaryDir pasta;
    QString texto;
    // The output handler is shared by the whole program, so the previous one is kept and put back
    // after the print. The replacement refers to local variables of this test and must not outlive
    // it.
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report& r, bool) {
        const QString caminho = pasta.filePath(QStringLiteral("capa.pdf"));
        // The report is exported while the handler runs, and its text is kept in texto for the
        // checks made after the call.
        r.exportPdf(caminho);
        texto = support::pdfText(caminho);
    };
    extrato::PedidoCapaInternamento pedido;
    // The attendance began on 12 March; with dataAtual set the cover must show the date and time
    // of the move, 14/03/2026 at 15:40, together with the new ward and bed.
    pedido.dataAtual = true;
    pedido.data = QDate(2026, 3, 14);
    pedido.hora = QTime(15, 40);
    pedido.ala = QStringLiteral("ALA NORTE");
    pedido.leito = QStringLiteral("LEITO 7");
    pedido.dataTrans = QStringLiteral("Dt Transf.: 14/03/26 15:40");
    extrato::ImprimeCapaInternamento(pedido);
    SaidaImpresso() = antes;
    for (const char* esperado : {"FICHA DE INTERNAMENTO", "14/03/2026", "15:40", "ALA NORTE", "LEITO 7", "Dt Transf.: 14/03/26",
                                 "JOANA SILVA", "DR VINTE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

// The attendance record's output: its general record keeps the cover, its folder's file
// gets it; neither reaches the printer or the preview.
TEST_F(CapaInternamento, theRecordsOutputTakesTheCover)
{
    atendimento({});
    // Counts what reaches the output handler. It must still be zero after both calls.
    int saidas = 0;
    const auto antes = SaidaImpresso();
    SaidaImpresso() = [&](report::Report&, bool) { ++saidas; };
    QTemporaryDir pasta;
    extrato::PedidoCapaInternamento pedido;
    // With a file path the cover is written there, and the text is read back from that file.
    pedido.arquivoPdf = pasta.filePath(QStringLiteral("capainternamento.pdf"));
    extrato::ImprimeCapaInternamento(pedido);
    EXPECT_TRUE(support::pdfText(pedido.arquivoPdf).contains(QStringLiteral("FICHA DE INTERNAMENTO")));
    RelatorioCombinadoProntuario geral;
    // The request still has its file path from the first call; now the report is also expected in
    // the general record.
    pedido.combinado = &geral;
    extrato::ImprimeCapaInternamento(pedido);
    SaidaImpresso() = antes;
    // Stops the test if nothing was kept, since front() on an empty list is undefined.
    ASSERT_EQ(geral.guardados().size(), 1u);
    // The kept report must be the cover sheet itself, still alive after the call that built it,
    // because the general record holds on to it.
    EXPECT_NE(dynamic_cast<TFicha_Inter*>(geral.guardados().front().get()), nullptr);
    EXPECT_EQ(saidas, 0);
}

TEST_F(CapaInternamento, theTermsResponsibleFallsBackToThePatient)
{
    // No responsible person is given, so name, identity and CPF all come from the patient's
    // record.
    atendimento({});
    TTermo_Resp termo;
    termo.Prepara();
    EXPECT_EQ(termo.Valor(QStringLiteral("W_RESPONSAVEL"))->caption, QStringLiteral("JOANA SILVA"));
    EXPECT_EQ(termo.Valor(QStringLiteral("W_IDENTIDADE"))->caption, QStringLiteral("998877"));
    EXPECT_EQ(termo.Valor(QStringLiteral("w_CPF"))->caption, QStringLiteral("12345678909"));
    EXPECT_EQ(termo.Valor(QStringLiteral("w_Cidade"))->caption,
              QStringLiteral("SALVADOR, ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) + u'.');

    // Once the attendance names a responsible person, the three values come from its own columns.
    // The term is the same object, so the patient's data must also have been replaced.
    atendimento({{"RESPONSAVEL", "CARLOS RESPONSAVEL"}, {"IDENTIDADE", "5544"}, {"A_CPF", "11122233344"}});
    termo.Prepara();
    EXPECT_EQ(termo.Valor(QStringLiteral("W_RESPONSAVEL"))->caption, QStringLiteral("CARLOS RESPONSAVEL"));
    EXPECT_EQ(termo.Valor(QStringLiteral("W_IDENTIDADE"))->caption, QStringLiteral("5544"));
    EXPECT_EQ(termo.Valor(QStringLiteral("w_CPF"))->caption, QStringLiteral("11122233344"));
}

}  // namespace
}  // namespace capainternamentotest

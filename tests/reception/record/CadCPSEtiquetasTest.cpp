// The record's raw labels through the label channel's file double: the prompts, the patient
// positioned on the attendance's own, the copies and the menu entries that start them.
#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "printing/labels/xEtiquetaPorta.h"
#include "printing/labels/xEtiquetasAtendimento.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpsetiquetastest {
namespace {

// Runs the record's raw label commands and checks the bytes and the number of jobs that reach a
// collecting label port. Each test creates a patient and an attendance, opens the record on it,
// queues the answers to the prompts and then triggers a menu entry or calls its handler. Some
// tests move the shared patient data to someone else after opening, to show that a label goes back
// to the attendance's own patient. What counts as one job differs between labels: several copies
// may share a job or take one each.
constexpr int kConvenio = 5;
constexpr int kMedico = 42;

class CadCPSEtiquetas : public dadostest::ProgramaTest {
protected:
    CadCPSEtiquetas() : ProgramaTest(kConvenio) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        devices::PortaEtiqueta::instala(&arquivo);
    }
    void TearDown() override
    {
        // The port must drop its pointer to arquivo before the fixture goes away, and the record
        // must go before the area that holds it. The hooks are reset last of these, once no record
        // is left to call them.
        devices::PortaEtiqueta::instala(nullptr);
        TCad_CPS::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    int paciente(const char* nome)
    {
        // The mother's name is the same for every patient made here, so tests that tell two
        // patients apart must compare A_NOME.
        return support::insertRow(db(), "PACIENTE",
                                  {{"A_NOME", QString::fromUtf8(nome)}, {"SEXO", "F"}, {"MAE", "MARIA DAS DORES"},
                                   {"NASC", QDate(1990, 5, 4)}},
                                  "CODIGOPAC")
            .toInt();
    }
    TCad_CPS& abreEm(int pac)
    {
        codigocps = insereAtendimento(pac, kMedico, QDate(2026, 3, 2));
        // The record opens on the row where CPS1 stands, so the new attendance is positioned
        // first.
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return TCad_CPS::Abre(*area, TCad_CPS::Abridor::Cirurgia);
    }
    // Paciente left on another patient, as another window would leave it.
    void outroPaciente()
    {
        // Call this after abreEm: it moves only the shared patient, while CPS1 stays on the
        // attendance under test.
        Dados->FixaPaciente(QString::number(paciente("OUTRA PESSOA")));
    }
    // at() throws when there is no such job, so a wrong index fails the test instead of reading
    // past the list.
    QString bytes(size_t i) const { return QString::fromLatin1(arquivo.trabalhos.at(i).bytes); }

    devices::ImpressoraEtiquetaArquivo arquivo;
    QMdiArea* area = new QMdiArea;
    int codigocps = 0;
};

TEST_F(CadCPSEtiquetas, MenuEntriesStartTheLabels)
{
    TCad_CPS& f = abreEm(paciente("ANA"));
    ASSERT_NE(f.EEtiquetas1(), nullptr);
    EXPECT_EQ(f.EEtiquetas1()->title(), "&E - Etiquetas");
    const std::vector<std::pair<QAction*, const char*>> entradas{
        {f.IEtiquetadeAtendimentoPadroTREVANO1(), "&A - Etiqueta de Atendimento Padrão TREVANO"},
        {f.HEtiquetaCdigodeBarraLaboratrio1(), "&D - Etiqueta Código de Barra Laboratório"},
        {f.CImpressodeEtiquetas1(), "&F - Impressão de Etiquetas Inter"},
        {f.MEtiquetaBematech1(), "M - Etiqueta Bematech"},
        {f.LEtiquetaGrandeModeloII1(), "&C - Etiqueta Grande Modelo II"},
        {f.OEtiquetaGT420t1(), "O - GT-420t (Paciente 100mm compr x 40mm de altura)"},
        {f.N4Etiqueta1(), "&8 - Etiqueta"},
        {f.N10Etiqueta2(), "10 - &Etiqueta Simples"},
    };
    for (const auto& [acao, texto] : entradas) {
        // A null entry stops the test here, before its text is read through the pointer.
        ASSERT_NE(acao, nullptr) << texto;
        EXPECT_EQ(acao->text(), QString::fromUtf8(texto));
    }
    // The submenu in its order, the standard label its default.
    EXPECT_EQ(f.EEtiquetas1()->defaultAction(), f.IEtiquetadeAtendimentoPadroTREVANO1());
    QStringList nomes;
    for (const QAction* a : f.EEtiquetas1()->actions())
        nomes << a->objectName();
    // Object names are compared as a whole list, so an entry that is added, lost or moved fails.
    // N4Etiqueta1 and N10Etiqueta2, checked above, are not among these ten.
    EXPECT_EQ(nomes, (QStringList{"IEtiquetadeAtendimentoPadroTREVANO1", "LEtiquetaGrandeModeloII1",
                                  "HEtiquetaCdigodeBarraLaboratrio1", "N14EtiquetaCodigoBarraInternamento1",
                                  "CImpressodeEtiquetas1", "DImpressodeEtiquetasAMB1", "IEtiquetaGrandeModeloIII1",
                                  "MEtiquetaBematech1", "NEtiquetaPulseiraGC420t1",
                                  "OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1"}));
    // The Bematech entry asks its quantity and prints that many labels in one job.
    dialogs.expectInput(QStringLiteral("Quantidade"), QStringLiteral("2"));
    f.MEtiquetaBematech1()->trigger();
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    // Each ZPL label opens with ^XA, so two of them in the single job stand for the quantity 2.
    EXPECT_EQ(bytes(0).count(QStringLiteral("^XA")), 2);
}

TEST_F(CadCPSEtiquetas, LabelsPrintTheAttendancesOwnPatient)
{
    TCad_CPS& f = abreEm(paciente("ANA BEATRIZ"));
    // The other patient is set after the record opened; a handler that trusted the current patient
    // would print OUTRA PESSOA.
    outroPaciente();
    f.OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1Click();
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    EXPECT_TRUE(bytes(0).contains(QStringLiteral("^FDPaciente:ANA BEATRIZ^FS")));
    EXPECT_TRUE(bytes(0).contains(QStringLiteral("^FDNome da Mae:MARIA DAS DORES^FS")));
    EXPECT_FALSE(bytes(0).contains(QStringLiteral("OUTRA PESSOA")));
}

TEST_F(CadCPSEtiquetas, PlainTextLabelAsksAndPrintsTwoCopies)
{
    TCad_CPS& f = abreEm(paciente("ANA"));
    dialogs.expect(ui::Information, QStringLiteral("Deseja Imprimir etiqueta?"), ui::Button::No);
    f.N4Etiqueta1()->trigger();
    EXPECT_TRUE(arquivo.trabalhos.empty());
    dialogs.expect(ui::Information, QStringLiteral("Deseja Imprimir etiqueta?"), ui::Button::Yes);
    f.N4Etiqueta1()->trigger();
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    // Both copies travel in one job, so they are counted by the address caption, which appears
    // once on each copy.
    EXPECT_EQ(bytes(0).count(QStringLiteral("ENDERECO:")), 2);
}

// The quantity prompts: cancelled, empty, zero or negative print nothing; a text that is
// not a number is refused and prints nothing.
TEST_F(CadCPSEtiquetas, QuantityPromptsPrintNothingWithoutAPositiveNumber)
{
    TCad_CPS& f = abreEm(paciente("ANA"));
    // The null value stands for a cancelled prompt and the empty string for one confirmed with no
    // text; both must end like 0 and -3, with no job.
    const std::vector<std::optional<QString>> respostas{std::nullopt, QString(), QStringLiteral("0"), QStringLiteral("-3")};
    for (const auto& r : respostas) {
        dialogs.expectInput(QStringLiteral("Informe a quantidade..."), r);
        f.CImpressodeEtiquetas1Click();
    }
    dialogs.expectInput(QStringLiteral("Informe a quantidade..."), QStringLiteral("dez"));
    dialogs.expect(ui::Error, QStringLiteral("'dez' is not a valid integer value"));
    // The refusal is seen twice: as the error message queued above and as an exception leaving the
    // handler.
    EXPECT_ANY_THROW(f.CImpressodeEtiquetas1Click());
    EXPECT_TRUE(arquivo.trabalhos.empty());
    dialogs.verify();
}

// The two-up label: an odd quantity's last row holds the left label only.
TEST_F(CadCPSEtiquetas, TwoUpLabelPrintsHalfTheQuantityRoundedUp)
{
    TCad_CPS& f = abreEm(paciente("ANA"));
    dialogs.expectInput(QStringLiteral("Informe a quantidade..."), QStringLiteral("3"));
    f.CImpressodeEtiquetas1Click();
    ASSERT_EQ(arquivo.trabalhos.size(), 1u);
    // Quantity 3 needs (3 + 1) / 2 = 2 rows. A full last row would give four names, and rounding
    // down would give two, so three names prove the half-filled row.
    EXPECT_EQ(bytes(0).count(QStringLiteral("Nome.:ANA")), 3);
    EXPECT_TRUE(bytes(0).endsWith(QStringLiteral("\x1a\r\n")));
}

// The standard label: one job per label; a failing printer with the internal model stops
// after the message.
TEST_F(CadCPSEtiquetas, StandardLabelOneJobPerLabel)
{
    // The prompt is matched with its carriage returns, so the text here has to follow the one in
    // the record character by character.
    const QString prompt = QStringLiteral("Quant. de Etiqueta p/ Paciente \rReferência COD: 001105823\r"
                                          "Quant. de Etiqueta: 1500 Metragem: 34,5\rEcolabel 1 Carreira");
    TCad_CPS& f = abreEm(paciente("ANA"));
    dialogs.expectInput(prompt, QStringLiteral("3"));
    f.IEtiquetadeAtendimentoPadroTREVANO1Click();
    // Here the quantity becomes separate jobs, 3 for 3, whereas the Bematech label puts its copies
    // into one.
    ASSERT_EQ(arquivo.trabalhos.size(), 3u);
    EXPECT_TRUE(bytes(0).startsWith(QStringLiteral("q480\r\nN\r\n\r\n")));

    parametro(QStringLiteral("EtiqZebraInterna"), QStringLiteral("S"));
    arquivo.trabalhos.clear();
    // The earlier jobs are cleared and the port is told to refuse. Three labels are asked for but
    // only one error is queued, so the run has to stop at the first failure instead of reporting
    // each label.
    arquivo.recusa = true;
    dialogs.expectInput(prompt, QStringLiteral("3"));
    dialogs.expect(ui::Error, QStringLiteral("Ocorreu um erro ao imprimir a etiqueta"));
    f.IEtiquetadeAtendimentoPadroTREVANO1Click();
    dialogs.verify();
    EXPECT_EQ(dialogs.messages().back().caption, "Erro de impressão");
}

// The ZPL bench labels: one job per bench on "LPT3", the bar code the ten-digit key and the
// bench, this attendance's patient; no exam, no job.
TEST_F(CadCPSEtiquetas, BenchLabelsOneJobPerBench)
{
    TCad_CPS& f = abreEm(paciente("ANA"));
    // The attendance has no exam yet, so this first call has to return without a job; the same
    // handler is called again once the exams exist.
    f.HEtiquetaCdigodeBarraLaboratrio1Click();
    EXPECT_TRUE(arquivo.trabalhos.empty());

    const std::vector<std::pair<const char*, const char*>> exames{{"HMG", "1"}, {"GLI", "1"}, {"URE", "1"}, {"TSH", "2"}};
    int serv = 500;
    for (const auto& [lab, bancada] : exames) {
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", ++serv}, {"A_NOME", lab}, {"A_TIPO", "E"}, {"LAB", lab}});
        // The bench is found through the exam's LAB mnemonic here, so the same text must stand in
        // SERVICOS and BANCADAEXAME.
        support::insertRow(db(), "BANCADAEXAME", {{"LAB", lab}, {"COD_BANCADA", bancada}});
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", codigocps}, {"CODIGOSERV", serv}, {"QUANTIDADE", 1}});
    }
    db().defaultTransaction().commitRetaining();
    outroPaciente();
    f.HEtiquetaCdigodeBarraLaboratrio1Click();
    // Four exams on two benches give two jobs, bench 1 before bench 2.
    ASSERT_EQ(arquivo.trabalhos.size(), 2u);
    EXPECT_EQ(arquivo.trabalhos[0].destino, arquivo.trabalhos[1].destino);
    // The key is padded with zeros to ten digits and the bench follows it: attendance 7 on bench 2
    // would read 00000000072.
    const QString chave = QStringLiteral("%1").arg(codigocps, 10, 10, QLatin1Char('0'));
    EXPECT_TRUE(bytes(0).contains(QStringLiteral("^FD") + chave + QStringLiteral("1^FS")));
    EXPECT_TRUE(bytes(1).contains(QStringLiteral("^FD") + chave + QStringLiteral("2^FS")));
    EXPECT_TRUE(bytes(1).contains(QStringLiteral("^FDExames: TSH^FS")));
    EXPECT_TRUE(bytes(0).contains(QStringLiteral("^FO170,115^AB^FDANA^FS")));
}

}  // namespace
}  // namespace cadcpsetiquetastest

// The inpatient prescription sheet printed from stored prescriptions: the rows it composes,
// the patient block, the stamp, the legend, the bar codes and what it puts back.
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "ImpressosFixture.h"
#include "printing/prescriptions/xFicha_Prescricao.h"
#include "printing/prescriptions/xLinhasFichaPrescricao.h"
#include "data/xDados.h"
#include "fixtures/CodigosDaPagina.h"
#include "fixtures/PdfText.h"
#include "fixtures/Rows.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"

namespace impressostest {

// Each test stores a prescription with its rows, runs the real sheet over them, and then looks at
// the composed items, at the captions or at the text of the exported PDF. The helpers fill in
// plausible defaults, so a test spells out just the columns it is about.
class FichaPrescricaoTest : public ImpressosTest {
protected:
    void SetUp() override
    {
        // Must come first, because the lines below already use the inherited database and
        // attendance number.
        ImpressosTest::SetUp();
        hoje = QDate::currentDate();
        // Makes the attendance an inpatient one, which the validity line depends on. The title
        // test switches to 2 to see that line disappear.
        db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = 3 WHERE CODIGOCPS = :C"), {{"C", codigocps}});
        ficha = std::make_unique<TFicha_Prescricao>(*Dados);
    }
    void TearDown() override
    {
        // The sheet was built on *Dados, so it is destroyed before the base class takes its
        // surroundings down.
        ficha.reset();
        ImpressosTest::TearDown();
    }

    // Stores a prescription and returns its key, which the row helpers and the print helpers take.
    // Without a valid quando it is dated today at 14:30, a time the ward test relies on, and it is
    // valid until 10:00 tomorrow. Entries in colunas replace the defaults or add to them.
    int prescricao(const QVariantMap& colunas = {}, const QDateTime& quando = {})
    {
        QVariantMap c{{"CODIGOCPS", codigocps},
                      {"A_MEDICOS", kMedico},
                      {"DATAHORA", quando.isValid() ? quando : QDateTime(hoje, QTime(14, 30))},
                      {"DATAHORAVALIDADE", QDateTime(hoje.addDays(1), QTime(10, 0))},
                      {"USER1", kUsuario}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "NOTAMED", c, "A_NOTAMED").toInt();
    }
    // Adds a medication to prescription presc. With the defaults it prints as "DIPIRONA, 6/6H, via
    // EV", since quantity 1 is not written.
    void droga(int presc, const QVariantMap& colunas)
    {
        QVariantMap c{{"A_NOTAMED", presc}, {"A_KITS", 10}, {"MEDICAMENT", "DIPIRONA"}, {"POSOLOGIA", "6/6H"},
                      {"QUANTIDADE", 1}, {"VIA", "EV"}};
        for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
            c.insert(it.key(), it.value());
        support::insertRow(db(), "NOTAMED2", c);
    }
    void usuario(int codigo, const QString& nome, int matricula)
    {
        support::insertRow(db(), "USUARIOS", {{"CODIGO", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"MATRICULA", matricula}});
        // The dataset is reopened so that it reads the row just inserted. Reopening loses the
        // current record, so the locate below puts it back on kUsuario, the user the tests expect
        // to be logged in.
        Dados->Vendedor->close();
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), kUsuario);
    }
    // Picks the texts of one kind out of the composed list, in sheet order. Headings and items
    // share that list, so headings have to be asked for with Titulo.
    QStringList textos(ItemFichaPrescricao::Tipo tipo = ItemFichaPrescricao::Item) const
    {
        QStringList t;
        for (const auto& i : ficha->Itens())
            if (i.tipo == tipo)
                t << i.texto;
        return t;
    }
    // Composes the sheet without writing a file. Itens(), the captions and the legend describe the
    // latest run, so read them before composing another prescription.
    const report::Document& imprime(int presc)
    {
        ficha->SelecionaPrescricao(presc);
        return ficha->Gera();
    }
    // Exports to a temporary folder and reads the text back before the folder is deleted on
    // return. The check is an EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    QString pdf(int presc)
    {
        ficha->SelecionaPrescricao(presc);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("ficha.pdf"));
        EXPECT_TRUE(ficha->ExportaPDF(arquivo));
        return support::pdfText(arquivo);
    }
    // Looks for codes on the first page only. The folder it hands over is a member and lasts until
    // the test ends.
    QStringList codigosDeBarras(const report::Document& documento)
    {
        return support::codigosDaPagina(documento.pages.front(), saida.path());
    }

    // Read once in SetUp, so stored rows and expected dates agree even if midnight passes during a
    // test.
    QDate hoje;
    QTemporaryDir saida;
    std::unique_ptr<TFicha_Prescricao> ficha;
};

// Numbering does not restart at a heading: two diets take 1 and 2, so the three medications go on
// from 3 to 5.
TEST_F(FichaPrescricaoTest, itemsAreNumberedThroughTheGroups)
{
    const int p = prescricao();
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", p}, {"DIETA", "LIVRE"}});
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", p}, {"DIETA", "HIPOSSODICA"}});
    for (const char* m : {"DIPIRONA", "OMEPRAZOL", "ONDANSETRONA"})
        droga(p, {{"MEDICAMENT", m}});
    imprime(p);
    EXPECT_EQ(textos(ItemFichaPrescricao::Titulo), (QStringList{"Dieta", "Medicações"}));
    EXPECT_EQ(textos(), (QStringList{"1 - LIVRE", "2 - HIPOSSODICA", "3 - DIPIRONA, 6/6H, via EV",
                                     "4 - OMEPRAZOL, 6/6H, via EV", "5 - ONDANSETRONA, 6/6H, via EV"}));
    const QString texto = pdf(p);
    for (const char* s : {"Dieta", "Medicações", "2 - HIPOSSODICA", "5 - ONDANSETRONA", "APRAZAMENTO", "Prescrição Médica",
                          "Validade:", "Admissão:", "DR CARLOS", "Digitador:", "MARIA OPERADORA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << "\n" << texto.toStdString();
    // The layout's internal name is not the clerk's to read.
    EXPECT_FALSE(texto.contains(QStringLiteral("Ficha_Prescricao")));
}

// "Direto p/ Impressora" goes through the workstation's print route: a workstation that
// files its prints (no printer of its own) finds the sheet in its folder, not a refusal.
TEST_F(FichaPrescricaoTest, theDirectPrintTakesTheWorkstationsPrintRoute)
{
    const int p = prescricao();
    droga(p, {{"MEDICAMENT", "OMEPRAZOL"}});
    QTemporaryDir pasta;
    qputenv("WS_IMPRESSAO_PDF", pasta.path().toUtf8());
    // The variable belongs to the whole process and would redirect the prints of later tests. The
    // guard clears it even when the ASSERT below leaves the test early.
    const auto volta = qScopeGuard([] { qunsetenv("WS_IMPRESSAO_PDF"); });
    ficha->SelecionaPrescricao(p);
    ficha->Imprime();
    // The folder is new, so the first filed print gets number 0001.
    const QString arquivo = pasta.filePath(QStringLiteral("impressao-0001.pdf"));
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_TRUE(support::pdfText(arquivo).contains(QStringLiteral("OMEPRAZOL, 6/6H, via EV")));
}

// With no rows there are no group headings, yet the summary and the symbol legend still print. A
// summary field left empty, like the isolation one, does not print its label either.
TEST_F(FichaPrescricaoTest, emptyPrescriptionPrintsHeaderAndSummaryOnly)
{
    const int p = prescricao({{"EVOLUCAO", "PACIENTE ESTAVEL"}, {"REPOUSO", "RELATIVO"}});
    imprime(p);
    EXPECT_TRUE(textos(ItemFichaPrescricao::Titulo).isEmpty());
    const QString texto = pdf(p);
    EXPECT_TRUE(texto.contains(QStringLiteral("PACIENTE ESTAVEL")));
    EXPECT_TRUE(texto.contains(QStringLiteral("RELATIVO")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Aprazado")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Isolamento")));
}

TEST_F(FichaPrescricaoTest, scheduleCellsAndTheNursingLegend)
{
    usuario(12, QStringLiteral("ANA ENFERMEIRA"), 111);
    usuario(15, QStringLiteral("BIA TECNICA"), 222);
    const int p = prescricao({{"HORAINICIO", 10}});
    // Slot 1 is scheduled by user 12, slot 2 checked and slot 3 circled by user 15. Slot 8 is
    // marked H without a user, so it shows its hour: 10 + 7 * 2 = 24.
    droga(p, {{"OK1", "H"}, {"QX1", 12}, {"OK2", "S"}, {"QC2", 15}, {"OK3", "C"}, {"QC3", 15}, {"OK8", "H"}});
    imprime(p);
    // The heading comes first in the list, so back() is the one medication. The reference is read
    // before the second imprime, which composes the items anew.
    const ItemFichaPrescricao& it = ficha->Itens().back();
    EXPECT_EQ(it.celulas[0].texto, QStringLiteral("12"));
    EXPECT_FALSE(it.celulas[0].negrito);
    EXPECT_EQ(it.celulas[0].simbolo, SimboloAprazamento::Aprazado);
    EXPECT_EQ(it.celulas[1].texto, QStringLiteral("15"));
    EXPECT_TRUE(it.celulas[1].negrito);
    EXPECT_EQ(it.celulas[2].simbolo, SimboloAprazamento::Rodelado);
    EXPECT_EQ(it.celulas[7].texto, QStringLiteral("24"));
    // A title, a rule of 53 dashes, then one entry for each user in the cells, each starting with
    // a comma. User 15 appears in two slots but is listed once.
    const QStringList legenda{QStringLiteral("Cód. Aprazador"), QString(53, QLatin1Char('-')),
                              QStringLiteral(", 12 - ANA ENFERMEIRA COREN:111"), QStringLiteral(", 15 - BIA TECNICA COREN:222")};
    EXPECT_EQ(ficha->LinhasLegenda(), legenda);
    // A second run of the same sheet keeps the legend and adds no repeat.
    imprime(p);
    EXPECT_EQ(ficha->LinhasLegenda(), legenda);
    EXPECT_EQ(ficha->ListaMed, (QStringList{"12", "15"}));
    const QString texto = pdf(p);
    EXPECT_TRUE(texto.contains(QStringLiteral("ANA ENFERMEIRA COREN:111")));
    for (const char* h : {"10", "12", "14", "00", "08"})
        EXPECT_TRUE(texto.contains(QString::fromLatin1(h)));
}

TEST_F(FichaPrescricaoTest, wardAndBedAtThePrescriptionsMinute)
{
    support::insertRow(db(), "ALAS", {{"A_ALA", 1}, {"A_NOME", "UTI"}});
    support::insertRow(db(), "ALAS", {{"A_ALA", 2}, {"A_NOME", "ENFERMARIA"}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 1}, {"A_NOME", "LEITO 01"}, {"A_GRUPO", 1}});
    support::insertRow(db(), "LEITOS", {{"LEITO", 2}, {"A_NOME", "LEITO 22"}, {"A_GRUPO", 2}});
    // INTER4 keeps the day in DATA and the time in HORA, whose date part is this base day. The
    // moment of a move is therefore the date of one column joined to the time of the other.
    const QDate base(1899, 12, 30);
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"DATA", QDateTime(hoje.addDays(-1), QTime())},
                                        {"HORA", QDateTime(base, QTime(10, 0))}, {"LEITO", 1}, {"A_ALA", 1}});
    // Moved later on the prescription's own day: not yet in effect at 14:30.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", codigocps}, {"DATA", QDateTime(hoje, QTime())},
                                        {"HORA", QDateTime(base, QTime(15, 0))}, {"LEITO", 2}, {"A_ALA", 2}});
    imprime(prescricao());
    EXPECT_EQ(ficha->LeitoAla->caption, QStringLiteral("UTI,LEITO 01"));
    // Within the prescription's minute the move counts.
    imprime(prescricao({}, QDateTime(hoje, QTime(15, 0, 0))));
    EXPECT_EQ(ficha->LeitoAla->caption, QStringLiteral("ENFERMARIA,LEITO 22"));

    // With no bed movement left, the caption falls back to the observation bed.
    db::exec(db(), QStringLiteral("DELETE FROM INTER4"));
    imprime(prescricao());
    EXPECT_EQ(ficha->LeitoAla->caption, QStringLiteral("Leito de Observação"));
}

TEST_F(FichaPrescricaoTest, partTwoPrintsItsRowsWithoutTheStamp)
{
    const int p = prescricao();
    droga(p, {{"MEDICAMENT", "PARTE UM"}, {"PARCELA", 1}});
    droga(p, {{"MEDICAMENT", "PARTE DOIS"}, {"PARCELA", 2}});
    // The diet is stored after the medications and carries no part number, yet it prints first and
    // also appears on the part two sheet.
    support::insertRow(db(), "NOTAMEDDIETA", {{"PRESCRICAO", p}, {"DIETA", "LIVRE"}});
    imprime(p);
    EXPECT_EQ(ficha->NomeMedico->caption, QStringLiteral("DR CARLOS"));
    EXPECT_TRUE(ficha->LinhaCarimbo->enabled);

    // Choosing a part drops the other part's medications and leaves the doctor's name, council
    // number and stamp line blank. They were filled in the run just before, so this also shows
    // that the sheet clears them.
    ficha->SelecionaParcela(2);
    // The caption selects the form and is not printed as it stands. The checks below want it
    // absent from the paper but unchanged on the control after the run.
    ficha->w_Titulo->caption = QStringLiteral("Prescrição Parcial");
    imprime(p);
    EXPECT_EQ(textos(), (QStringList{"1 - LIVRE", "2 - PARTE DOIS, 6/6H, via EV"}));
    EXPECT_TRUE(ficha->NomeMedico->caption.isEmpty());
    EXPECT_TRUE(ficha->CRM->caption.isEmpty());
    EXPECT_FALSE(ficha->LinhaCarimbo->enabled);
    const QString texto = pdf(p);
    EXPECT_FALSE(texto.contains(QStringLiteral("DR CARLOS")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Prescrição Parcial")));
    EXPECT_EQ(ficha->w_Titulo->caption, QStringLiteral("Prescrição Parcial"));

    // The reduced partial form carries the part's medications only.
    ficha->w_Titulo->caption = QStringLiteral("Prescrição Médica Parcial");
    ficha->TodasParcelas();
    ficha->parcela = 1;
    imprime(p);
    EXPECT_EQ(textos(), (QStringList{"1 - PARTE UM, 6/6H, via EV"}));
}

// A prescription to be taken at home has its own notice, and the lines about the stay are dropped.
TEST_F(FichaPrescricaoTest, homePrescriptionHasNoValidityNorAdmission)
{
    const QString texto = pdf(prescricao({{"PARACASA", "S"}}));
    EXPECT_TRUE(texto.contains(QStringLiteral("PRESCRIÇÃO PARA SER ADMINISTRADA EM CASA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Validade:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Admissão:")));
}

TEST_F(FichaPrescricaoTest, titleFollowsTheCouncilAndTheIntercurrence)
{
    // The council of the prescribing doctor decides the title: CRN makes it a nutrition
    // prescription, and the intercurrence flag adds its suffix.
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET TIPOCONSELHO = 'CRN' WHERE A_MEDICOS = :M"), {{"M", kMedico}});
    imprime(prescricao({{"INTERCORRENCIA", "S"}}));
    // Reads the composed document directly, so no PDF export is needed to see the title.
    const QString texto = ficha->document().texts().join('\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("Prescrição de Nutrição (Intercorrência)")));
    // Outpatients have no validity line.
    db::exec(db(), QStringLiteral("UPDATE CPS1 SET CODIGOPLA = 2 WHERE CODIGOCPS = :C"), {{"C", codigocps}});
    imprime(prescricao());
    EXPECT_FALSE(ficha->document().texts().join('\n').contains(QStringLiteral("Validade:")));
}

TEST_F(FichaPrescricaoTest, bothBarCodesDecodeFromThePage)
{
    // Decoding needs an external program. Without it the test is skipped, not failed.
    if (!support::temLeitorDeCodigos())
        GTEST_SKIP() << "zbarimg not installed";
    const int p = prescricao();
    const QStringList codigos = codigosDeBarras(imprime(p));
    // The page carries two codes, the attendance number and the prescription number. Membership is
    // checked because the order in which they are decoded does not matter.
    EXPECT_TRUE(codigos.contains(QString::number(codigocps))) << codigos.join(',').toStdString();
    EXPECT_TRUE(codigos.contains(QString::number(p))) << codigos.join(',').toStdString();
}

TEST_F(FichaPrescricaoTest, suspendedMedicationsFeedTheJustifications)
{
    const int p = prescricao();
    const QDateTime quando(hoje, QTime(9, 15));
    // "Número 1" in the justification is the item's number on the sheet. The second medication,
    // with neither route nor justification, is still marked as suspended but adds no justification
    // line.
    droga(p, {{"SUSPENSO", "S"}, {"SUSPENSO_USER", kUsuario}, {"SUSPENSO_DATA", quando}, {"SUSPENSO_JUSTIF", "REACAO ALERGICA"}});
    droga(p, {{"MEDICAMENT", "POMADA"}, {"VIA", ""}, {"SUSPENSO", "S"}, {"SUSPENSO_USER", kUsuario}, {"SUSPENSO_DATA", quando}});
    imprime(p);
    EXPECT_EQ(ficha->Justificativas(),
              QStringList{QStringLiteral("Número 1, Suspensa por: MARIA OPERADORA ") +
                          quando.toString(QStringLiteral("dd/MM/yyyy hh:mm")) + QStringLiteral(" : REACAO ALERGICA")});
    EXPECT_TRUE(ficha->Itens().back().suspenso);
    const QString texto = pdf(p);
    EXPECT_TRUE(texto.contains(QStringLiteral("Justificativas Medicações Suspensas:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("REACAO ALERGICA")));
}

TEST_F(FichaPrescricaoTest, antibioticCountsItsEarlierDays)
{
    support::insertRow(db(), "PACOTE1", {{"PACOTE", 20}, {"NOME", "CEFTRIAXONA"}, {"ANTIBIOTICO", "S"}});
    // One prescription on each of the three days before today, each with the antibiotic kit 20.
    // The sheet therefore counts D3 and names the day three days back as D0.
    for (int dias : {1, 2, 3})
        droga(prescricao({}, QDateTime(hoje.addDays(-dias), QTime(8, 0))), {{"A_KITS", 20}, {"MEDICAMENT", "CEFTRIAXONA"}});
    const int p = prescricao();
    droga(p, {{"A_KITS", 20}, {"MEDICAMENT", "CEFTRIAXONA"}});
    imprime(p);
    // value(0) gives an empty string when nothing was composed, so the test fails with a message
    // instead of reading outside the list.
    EXPECT_EQ(textos().value(0), QStringLiteral("1 - CEFTRIAXONA, 6/6H, via EV, D3 - D0:") +
                                     hoje.addDays(-3).toString(QStringLiteral("dd/MM/yyyy")));
}

TEST_F(FichaPrescricaoTest, editorCompanyAndUserArePutBack)
{
    usuario(12, QStringLiteral("ANA ENFERMEIRA"), 111);
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DOIS"}});
    Dados->Empresas->close();
    Dados->Empresas->open();
    // Stands on company 1 before the run. The user parameter below makes the sheet print company
    // 2, so finding company 1 again at the end shows that the sheet restored the position.
    Dados->Empresas->locate(QStringLiteral("CODIGO"), 1);
    parametroUsuario(QStringLiteral("CodEmpresaRel"), QStringLiteral("2"));
    // USER2 takes precedence over USER1 as the typist shown, while the "printed by" caption shows
    // the user who is logged in.
    const int p = prescricao({{"USER2", 12}});
    const QString texto = pdf(p);
    EXPECT_TRUE(texto.contains(QStringLiteral("CLINICA DOIS")));
    EXPECT_EQ(ficha->Digitador->caption, QStringLiteral("ANA ENFERMEIRA"));
    EXPECT_EQ(ficha->Impresso->caption, QStringLiteral("MARIA OPERADORA"));
    EXPECT_EQ(Dados->Empresas->field(QStringLiteral("CODIGO")).asInteger(), 1);
    EXPECT_EQ(Dados->UsuarioLogado(), kUsuario);
}

TEST_F(FichaPrescricaoTest, electronicRecordSignsEachPrintedPage)
{
    db::exec(db(), QStringLiteral("UPDATE MEDICOS SET A_CPF = '12345678901' WHERE A_MEDICOS = :M"), {{"M", kMedico}});
    Dados->ProntuarioDigitalNS = true;
    const int p = prescricao();
    // Sixty rows are enough to run past one page, which the check on paginas confirms. With a
    // single page, one signature per sheet could not be told from one per page.
    for (int i = 0; i < 60; ++i)
        droga(p, {{"MEDICAMENT", QStringLiteral("DROGA %1").arg(i)}});
    const int paginas = imprime(p).pageCount();
    EXPECT_GT(paginas, 1);
    EXPECT_EQ(support::countRows(db(), "ASSINATURAS", "RELATORIO = 'Ficha_Prescricao' AND PRONTUARIO = :C",
                                 {{"C", codigocps}}),
              paginas);
    // The flag sits on the shared Dados object and would make later sheets sign too. The checks
    // above are EXPECTs, which do not leave the test, so this line is reached even after one
    // fails.
    Dados->ProntuarioDigitalNS = false;
}

}  // namespace impressostest

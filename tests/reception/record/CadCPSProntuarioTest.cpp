// The record summary of the page "Prontuário" and the image list of "Autoriz./Solic.-F11".
#include <QPlainTextEdit>
#include <QTabWidget>

#include "CadCPSRegistroFixture.h"
#include "core/xSGBD.h"
#include "data/xBancoImagensQuadro.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Field.h"
#include "platform/richtext/PlainText.h"

namespace cadcpsprontuariotest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks the plain-text summary the record builds for one attendance and the list of images
// gathered for it. The fixture names a separate images database in the configuration text and
// seeds the doctors and treatments that the surgery rows point to. Each test writes its rows,
// commits them, opens the record with abreEm and then reads the widgets of a page or the text
// returned by TextoProntuario. The attendance in view is the current record of the CPS1 dataset in
// Dados, shared by the tests and the record.
class CadCPSProntuario : public CadCPSRegistro {
protected:
    // The template is copied before the setting that names the copy is returned, so whoever opens
    // the path from the configuration finds a database that already has the images schema.
    QString configIni() const override
    {
        const QString imagens = dir().filePath(QStringLiteral("imagens.fdb"));
        support::copyTemplate(support::schemaFolder(QStringLiteral("images")), imagens);
        return QStringLiteral("imagens=") + imagens + "\n";
    }
    // Replaces the base preparation instead of extending it, so the attending doctor kMedico has
    // to be inserted here. Doctor 46 is a second person on purpose: a summary that printed the
    // attending doctor as surgeon would show DR JOAO and fail.
    void preparaBanco() override
    {
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR JOAO"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 46}, {"A_NOME", "DRA CIRURGIA"}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 7}, {"NOME", "APENDICECTOMIA"}});
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 8}, {"NOME", "LAPAROTOMIA"}});
    }
    // The anaesthesia report is a QVariant so that a test can store null, which is how the summary
    // is told to leave that section out. Nothing is committed here; the caller commits once its
    // rows are in.
    void cirurgia(int cps, const QDate& data, int tratamento, const char* resumo, const QVariant& anestesia)
    {
        support::insertRow(db(), "NOTASALA1",
                           {{"DATA", dia(data)}, {"CODIGOINT", cps}, {"TRATAMENTO", tratamento}, {"CIRURGIAO", 46},
                            {"TIPOCOBRANCA", "N"}, {"RESUMOMEDICO", resumo}, {"RESUMOANEST", anestesia}});
    }
    void pedido(int cps, int sequencia, const char* texto)
    {
        support::insertRow(db(), "CPS6", {{"CODIGOCPS6", cps}, {"SEQUENCIA", sequencia}, {"PROCEDIMENTO", texto}});
    }
};

TEST_F(CadCPSProntuario, resumoDoAtendimento)
{
    // DIAGNOSTICO is stored as rich text while the other columns are plain. Its carriage return
    // has to come out as a line break, so "Apendicite\raguda" is expected on two lines, the second
    // without indentation.
    const int cps = atendimento({{"A_CID", "K35"},
                                 {"ATENDIMENTO", ""},
                                 {"ANTECEDENTE", "HAS"},
                                 {"RESULTADO", "leucocitose"},
                                 {"DIAGNOSTICO", QString::fromLatin1(richtext::rtfOfPlainText("Apendicite\raguda"))},
                                 {"TRATAMENTO", "cirurgia"}});
    // Inserted against their sequence, the second with capitals and trailing blanks. The summary
    // must order by SEQUENCIA and tidy the text: "Hemograma completo" beside the label, then
    // glicemia, then the RESULTADO text, both under a 19-blank indent as wide as the label.
    pedido(cps, 2, "glicemia");
    pedido(cps, 1, "HEMOGRAMA COMPLETO   ");
    // The bulletins are expected newest first, so the surgery of 5 March precedes that of 2 March.
    // The older one has a null anaesthesia report and must end at the line of # signs, without the
    // anaesthesia heading.
    cirurgia(cps, QDate(2026, 3, 2), 7, "sem intercorrencias", QVariant());
    cirurgia(cps, QDate(2026, 3, 5), 8, "revisao", "raquidiana");
    db().defaultTransaction().commitRetaining();
    direito("Mostrar Prontuário na CPS");
    TCad_CPS& f = abreEm(cps);
    f.PageControl1->setCurrentWidget(f.TabProntuario());
    // Stops the test if the page change was refused, because the text comparison below would then
    // say nothing about the summary.
    ASSERT_EQ(f.PageControl1->currentWidget(), f.TabProntuario());
    // QString::arg replaces every occurrence of the lowest-numbered marker, so the single arg(cps)
    // fills the three %1 places: the heading and both bulletins.
    const QString esperado = QString::fromUtf8(
                                 "Data:02/03/2026 CID: K35 Atendimento nº %1\n"
                                 "---------------------------------------------\n"
                                 "Médico............:DR JOAO\n"
                                 "Queixas...........:\n"
                                 "Antecedente.......:HAS\n"
                                 "Exame Compl.......:Hemograma completo\n"
                                 "                   glicemia\n"
                                 "                   leucocitose\n"
                                 "Diagnóstico.......:Apendicite\naguda\n"
                                 "Tratamento........:cirurgia\n"
                                 "BOLETIM CIRURGICO  Data: 05/03/2026 CPS: %1\n"
                                 "================================================\n"
                                 "Cirurgica/Procedimento: LAPAROTOMIA\n"
                                 "Cirurgião.............: DRA CIRURGIA\n"
                                 "Relatório Médico......:revisao\n"
                                 "################################################\n"
                                 "RELATÓRIO ANESTÉSICO..:raquidiana\n"
                                 "================================================\n"
                                 "\n"
                                 "BOLETIM CIRURGICO  Data: 02/03/2026 CPS: %1\n"
                                 "================================================\n"
                                 "Cirurgica/Procedimento: APENDICECTOMIA\n"
                                 "Cirurgião.............: DRA CIRURGIA\n"
                                 "Relatório Médico......:sem intercorrencias\n"
                                 "################################################\n")
                                 .arg(cps);
    EXPECT_EQ(f.w_ObsTotal()->toPlainText(), esperado);
    EXPECT_TRUE(f.w_ObsTotal()->isReadOnly());
    // The datasets read for the summary must be closed again once the text is built; a cursor left
    // open by a change in the record fails here under its object name.
    for (db::DataSet* d : {f.AtendAnterior(), f.CPSOftalmo(), f.CPS6(), f.NotaCirurgica()})
        EXPECT_FALSE(d->active()) << d->objectName().toStdString();
}

TEST_F(CadCPSProntuario, semPedidosComExameEOftalmologia)
{
    const int cps = atendimento({{"A_CID", "H52"}, {"EXAME", "pupilas isocoricas"}});
    support::insertRow(db(), "CPSOFTALMO",
                       {{"CODIGOCPS", cps}, {"ACUIDADEOD", "20"}, {"ACUIDADEOE", "25"}, {"TONOMETRIAOD", "14"},
                        {"REFRACAOOD", "-1.00"}, {"CERA1", "43"}, {"CERA5", "44"}, {"FUNDOSCOPIA", "normal"}});
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    const QStringList linhas = f.TextoProntuario(cps).split(u'\n');
    // Holds 18 blanks, not 20: with a two-character value such as "20" it fills a column of 20. An
    // empty column needs the full 20, and in the refraction lines "-1.00" plus 5 blanks fills a
    // column of 10.
    const QString vinte(18, u' ');
    // Columns left null still print their label and padding, so the layout does not depend on
    // which eye was measured. CERA1 supplies the right eye's 43 and CERA5 the left eye's 44. With
    // no requests and no result, the exam label is still followed by a line of 19 blanks.
    const QStringList esperadas{
        QStringLiteral("Exame Físico......:pupilas isocoricas"),
        QStringLiteral("Exame Oftalmologico:"),
        QStringLiteral("Acuidade visual s/c - (OD) : 20/20") + vinte + QStringLiteral("  (OE): 20/25") + vinte,
        QStringLiteral("Acuidade visual c/c - (OD) : 20/") + QString(20, u' ') + QStringLiteral("  (OE): 20/") +
            QString(20, u' '),
        QStringLiteral("Tonometria         -  (OD) :14") + vinte + QStringLiteral("  (OE): ") + QString(20, u' '),
        QStringLiteral("Refração:"),
        QStringLiteral("OD: Esfera: -1.00") + QString(5, u' ') + QStringLiteral(" Cilindro: ") + QString(10, u' ') +
            QStringLiteral(" Eixo: ") + QString(10, u' '),
        QStringLiteral("OE: Esfera: ") + QString(10, u' ') + QStringLiteral(" Cilindro: ") + QString(10, u' ') +
            QStringLiteral(" Eixo: ") + QString(10, u' '),
        QStringLiteral("Add.......: ") + QString(10, u' '),
        QStringLiteral("Ceratoscopia:OD-43    OE-44  "),
        QStringLiteral("Paquimetria.:OD-    OE-  "),
        QStringLiteral("Microscopia: "),
        QStringLiteral("Fundoscopia: normal"),
        QStringLiteral("Biomicroscopia: "),
        QStringLiteral(" "),
        QStringLiteral("Antecedente.......:"),
        QStringLiteral("Exame Compl.......:"),
        QString(19, u' '),
    };
    // The first four lines (heading, rule, doctor, complaints) are skipped, so the comparison
    // starts at index 4. The size check comes first because mid would silently return a shorter
    // list.
    ASSERT_GE(linhas.size(), 4 + esperadas.size());
    EXPECT_EQ(linhas.mid(4, esperadas.size()), esperadas);
}

TEST_F(CadCPSProntuario, atendimentoNovoNaoAbreImagens)
{
    TCad_CPS& f = abreEm(atendimento());
    f.PageControl1->setCurrentWidget(f.Tela2());
    // Leaves CPS1 in insertion, an attendance not yet saved. The error is raised while the page is
    // being changed, so it has to be expected before that call, and the record must end on page 0.
    Dados->CPS1->append();
    dialogs.expect(ui::Error, QStringLiteral("Primeiro Grave o Registro para poder Trabalhar com Imagens"));
    f.PageControl1->setCurrentWidget(f.Imagens());
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    Dados->CPS1->cancel();
}

TEST_F(CadCPSProntuario, imagensDoAtendimentoDoPacienteEDaSolicitacao)
{
    const int cps = atendimento({{"SOLICITAINTER", 77}});
    const int outro = atendimento();
    const int pac = coluna("CPS1", "CODIGOPAC", "CODIGOCPS", cps).toInt();
    auto imagem = [](const QString& tipo, const char* nome) {
        support::insertRow(*SGBD->Imagens, "IMAGENS", {{"TIPO", tipo}, {"NOME", nome}, {"DATA", QDateTime::currentDateTime()}});
    };
    // TIPO is a text key made of a prefix and a number: cps for the attendance, paciente for the
    // patient, sola for the request held in SOLICITAINTER, here 77. The fourth image carries
    // another attendance's key and must stay out.
    imagem(QStringLiteral("cps%1").arg(cps), "GUIA");
    imagem(QStringLiteral("paciente%1").arg(pac), "RX DE OUTRO ATENDIMENTO");
    imagem(QStringLiteral("sola77"), "SOLICITACAO");
    imagem(QStringLiteral("cps%1").arg(outro), "NAO");
    // The images live in a database with its own transaction; the commits made on db() do not
    // cover these rows.
    SGBD->Imagens->defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    db::DataSet& imag = *f.BancoImagens->Imag;
    if (!imag.database())
        imag.setDatabase(SGBD->Imagens);
    f.PageControl1->setCurrentWidget(f.Imagens());
    ASSERT_TRUE(imag.active());
    QStringList nomes;
    for (imag.first(); !imag.eof(); imag.next())
        nomes << imag.field("NOME").asString();
    EXPECT_EQ(nomes, (QStringList{"GUIA", "RX DE OUTRO ATENDIMENTO", "SOLICITACAO"}));
}

}  // namespace
}  // namespace cadcpsprontuariotest

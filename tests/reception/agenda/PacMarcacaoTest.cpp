// The appointment card: its procedure, booking user and place of attendance, the two
// installation rules, the QR code read back from the printed page, and the book's
// proof command choosing the card.
#include <QCheckBox>
#include <QProcess>
#include <QTemporaryDir>

#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "platform/db/DataSet.h"
#include "platform/report/Barcode.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "reception/agenda/xPacMarcacao.h"
#include "reception/agenda/xRegMarcacao.h"
#include "RegMarcacaoDia.h"

namespace pacmarcacaotest {
namespace {

constexpr int kMedico = 12;
// The rows are dated with this day and cria opens the book on it, so the two must stay the same or
// locate finds no appointment.
const QDate kDia(2026, 3, 10);
// Serves three purposes: the company's column, the value the two installation parameters are
// compared with, and the tail of the QR text. The installation rules apply when parameter and
// column are equal, punctuation included.
const QString kCnpj = QStringLiteral("12.345.678/0001-90");

class PacMarcacao : public dadostest::ProgramaTest {
protected:
    PacMarcacao() : ProgramaTest(1) {}
    QVariantMap colunasEmpresa() const override
    {
        // The phone is stored as bare digits, while the card is expected to show it as "(71)
        // 93333-4444". APELIDO, not RAZAOSOCIAL, is the name expected on the company variant of
        // the place of attendance.
        return {{"RAZAOSOCIAL", "HOSPITAL SÃO JOÃO"}, {"APELIDO", "HSJ"}, {"ENDERECO", "AV SETE 100"},
                {"BAIRRO", "CAMPO GRANDE"}, {"TELEFONE", "71933334444"}, {"CNPJ", kCnpj}};
    }
    // The plan has an address but no district or phone, so a card showing the plan's place is
    // expected to take those two from the company. FROMCONVENIO starts at 2, and one test changes
    // it to 10 to bring the date back.
    QVariantMap colunasConvenio() const override { return {{"ENDERECO", "RUA DO PLANO 5"}, {"FROMCONVENIO", 2}}; }
    void preparaBanco() override
    {
        support::insertRow(db(), "GRUPOMED", {{"A_GRUPOM", 1}, {"A_NOMEGRUPO", "CLINICA"}});
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", kMedico}, {"A_NOME", "DR AGENDA"}, {"ATIVO", "S"}, {"AMB", "S"},
                                             {"A_GRUPOM", 1}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 20}, {"A_NOME", "RECEPCAO DOIS"}, {"ATIVO", "S"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 60}, {"A_NOME", "JOSÉ"}, {"SEXO", "M"},
                                              {"NASC", QDateTime(QDate(1980, 1, 2), QTime(0, 0))}, {"MATRICULA", "700123"}});
        support::insertRow(db(), "UNIDADENEGOCIO", {{"CODIGO", 3}, {"NOME", "POSTO CENTRO"}, {"UND_LOGRADOURO", "RUA A"},
                                                    {"UND_NUMERO_COMPL", "12"}, {"UND_BAIRRO", "CENTRO"},
                                                    {"UND_TELEFONE", "71988887777"}});
        // Builds a complete appointment and lets each call state just what differs. The base row
        // has no second user, no SUS group and no unit, so those cases must be asked for.
        const auto marcacao = [this](int numero, const QVariantMap& mais) {
            // The time is numero times ten minutes after eight: appointment 1 falls at 08:10 and
            // appointment 3 at 08:30.
            QVariantMap c{{"NUMERO", numero}, {"A_MEDICOS", kMedico}, {"DATA", dia(kDia)},
                          {"HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0).addSecs(numero * 600))}, {"STATUS", 1},
                          {"CODIGO", kUsuario}, {"CODIGOPAC", 60}, {"PACIENTE", "JOSÉ"}, {"CONVENIO", 1},
                          {"CODIGOAMB", "40301010"}, {"A_NOME1", "HEMOGRAMA"}, {"VERSAO1", "3.1"}};
            // QVariantMap::insert replaces the value of an existing key, so a column given by the
            // caller wins over the base row.
            for (auto it = mais.begin(); it != mais.end(); ++it)
                c.insert(it.key(), it.value());
            support::insertRow(db(), "MARCACAO", c);
        };
        // One row per case: 1 is plain, 2 was booked by a second user and has a SUS group, 3
        // belongs to a unit and has a name too long for the card.
        marcacao(1, {});
        marcacao(2, {{"USER2", 20}, {"GRUPOSUS", "04"}});
        marcacao(3, {{"UNIDADENEGOCIO", 3}, {"A_NOME1", QString(60, QLatin1Char('X'))}});
    }
    // The form is released before the base teardown; left to the destructor of form_, it would
    // outlive ProgramaTest::TearDown.
    void TearDown() override
    {
        form_.reset();
        ProgramaTest::TearDown();
    }
    // Opens the book on the day, puts the appointments on the wanted row and then fixes patient
    // 60. The card takes its content from that state, so this must run before a render.
    TRegMarcacao& cria(int numero)
    {
        form_ = regmarcacaotestes::AbreODia(kMedico, kDia);
        // An EXPECT, because the ASSERT macros need a function returning void. A missing row is
        // reported, but the test goes on.
        EXPECT_TRUE(Dados->Marcacao->locate("NUMERO", numero));
        Dados->FixaPaciente(QStringLiteral("60"));
        return *form_;
    }
    // The card of appointment `numero`, rendered.
    QString cartao(int numero, TPacMarcacao& r)
    {
        // The row has to be selected before render is called. The card belongs to the caller, who
        // can still read its labels afterwards.
        cria(numero);
        return r.render().texts().join(QLatin1Char('\n'));
    }
    std::unique_ptr<TRegMarcacao> form_;
};

// Runs a program without a shell and returns its standard output as UTF-8. A program that can't be
// started, or that takes over 30 seconds, fails the test under its own name.
QString roda(const QString& programa, const QStringList& argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PacMarcacao, procedimentoEAgendadorPorMarcacao)
{
    struct Caso {
        int numero;
        QString procedimento;
        QString agendou;
    };
    // "40301010-HEMOGRAMA" has 18 characters and is padded to 50. With the group "04" in front it
    // has 20 and is padded to 47. The third has 9 + 60 = 69 characters and is cut to 50. The
    // booking user is the second user where the row has one.
    const Caso casos[] = {
        {1, QStringLiteral("40301010-HEMOGRAMA").leftJustified(50), "MARIA OPERADORA"},
        {2, QStringLiteral("0440301010-HEMOGRAMA").leftJustified(47), "RECEPCAO DOIS"},
        {3, (QStringLiteral("40301010-") + QString(60, QLatin1Char('X'))).left(50), "MARIA OPERADORA"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        TPacMarcacao r;
        const QString texto = cartao(c.numero, r);
        // The comparison is exact, so the trailing spaces of the padding count too.
        EXPECT_EQ(r.w_Procedimento->caption, c.procedimento);
        EXPECT_EQ(r.w_User->caption, c.agendou);
        EXPECT_EQ(r.w_Versao->caption, "3.1");
        EXPECT_TRUE(texto.contains(QStringLiteral("Procedimento:")));
        EXPECT_TRUE(texto.contains(QStringLiteral("Hora:")));
        // The date is that of the printing, not of the appointment; startsWith leaves the time of
        // day out of the check.
        EXPECT_TRUE(r.w_Data->caption.startsWith(QDate::currentDate().toString("dd/MM/yyyy") + " as "));
    }
}

TEST_F(PacMarcacao, localDeAtendimento)
{
    struct Caso {
        int numero;
        const char* dadosDaEmpresa;
        QStringList local;   // name, address, district, phone
    };
    // A unit on the appointment decides the place in the first case. Without one, "S" gives the
    // company's data and "N" gives the plan's name and address with the company's district and
    // phone.
    const Caso casos[] = {
        {3, "N", {"POSTO CENTRO", "RUA A, 12", "CENTRO", "(71) 98888-7777"}},
        {1, "S", {"HSJ", "AV SETE 100", "CAMPO GRANDE", "(71) 93333-4444"}},
        {1, "N", {"PLANO SAUDE", "RUA DO PLANO 5", "CAMPO GRANDE", "(71) 93333-4444"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // Set on every pass, so the "S" of the second case doesn't carry over to the third.
        trocaParametro("DadosdaEmpresaComp", QString::fromLatin1(c.dadosDaEmpresa));
        TPacMarcacao r;
        cartao(c.numero, r);
        EXPECT_EQ((QStringList{r.w_RZ->caption, r.w_Endereco1->caption, r.w_Bairro->caption, r.w_Telefone2->caption}),
                  c.local);
    }
}

TEST_F(PacMarcacao, instalacoesQueOcultamOProcedimentoEADataForaDoSus)
{
    // Both parameters hold the company's own CNPJ, so both rules apply to the same card.
    parametro("CnpjInstalacaoCartaoSemProcedimento", kCnpj);
    parametro("CnpjInstalacaoCartaoDataConvenio", kCnpj);
    parametro("TextoCartaoDataConvenio", "CONVÊNIO MUNICIPAL 12/2025");
    TPacMarcacao r;
    QString texto = cartao(1, r);
    EXPECT_FALSE(texto.contains(QStringLiteral("Procedimento:")));
    // Checks the content as well as the heading, since hiding the label alone would still print
    // the procedure.
    EXPECT_FALSE(texto.contains(QStringLiteral("HEMOGRAMA")));
    // The configured text stands in place of both the date and the time.
    EXPECT_TRUE(texto.contains(QStringLiteral("CONVÊNIO MUNICIPAL 12/2025")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Hora:")));
    EXPECT_FALSE(texto.contains(QStringLiteral("10/03/2026")));

    // The same card is rendered again with just the plan changed from 2 to 10. Date and time come
    // back, which shows that the rule is evaluated at each render.
    convenio({{"FROMCONVENIO", 10}});
    texto = r.render().texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(texto.contains(QStringLiteral("Data:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Hora:")));
}

TEST_F(PacMarcacao, outraInstalacaoMostraTudo)
{
    // Another CNPJ and a plain "N" both differ from the company's, so neither rule applies.
    parametro("CnpjInstalacaoCartaoSemProcedimento", "99.999.999/0001-99");
    parametro("CnpjInstalacaoCartaoDataConvenio", "N");
    TPacMarcacao r;
    const QString texto = cartao(1, r);
    EXPECT_TRUE(texto.contains(QStringLiteral("Procedimento:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("10/03/2026")));
}

TEST_F(PacMarcacao, codigoQRLegivelComOEnderecoDaMarcacao)
{
    parametro("EnderecoPaginaMarcacao", "https://agenda.hospital.br");
    TPacMarcacao r;
    const QString texto = cartao(3, r);
    EXPECT_TRUE(texto.contains(QStringLiteral("Comprovante de Marcação")));
    EXPECT_TRUE(texto.contains(QStringLiteral("HOSPITAL SÃO JOÃO")));
    // The text is the configured page address, the appointment number and the company's CNPJ, even
    // though this appointment is attended at a unit.
    EXPECT_EQ(r.QRCode->text, "https://agenda.hospital.br/pac.asp?rm=3&" + kCnpj);
    // The directory and the files written in it are removed when this object goes out of scope.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("cartao.pdf");
    r.exportPdf(pdf);
    EXPECT_TRUE(roda("pdftotext", {pdf, "-"}).contains(QStringLiteral("POSTO CENTRO")));
    // With -singlefile the image is named exactly pagina.png, without a page number; the next step
    // opens it by that name.
    roda("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, pasta.filePath("pagina")});
    // Decodes the image of the printed page, so size and contrast are tested along with the text.
    // The --raw option drops the symbology prefix, and trimmed removes the final line break.
    EXPECT_EQ(roda("zbarimg", {"--quiet", "--raw", pasta.filePath("pagina.png")}).trimmed(),
              "https://agenda.hospital.br/pac.asp?rm=3&" + kCnpj);
}

TEST_F(PacMarcacao, oComprovanteDoLivroMostraOCartaoEMarcaAEtiqueta)
{
    parametro("EtiqMarcSecretariaSaude", "S");
    ui::testing::ScriptedModal modal;
    QString titulo, profissional;
    // The preview is modal and would block the test, so its answer is registered before the click.
    // The title is copied while the window exists, and Rejected closes it.
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& w) {
        titulo = w.windowTitle();
        return int(QDialog::Rejected);
    });
    TRegMarcacao& f = cria(1);
    f.SpeedButton16Click();
    EXPECT_TRUE(titulo.contains(QStringLiteral("Comprovante de Marcação")));
    ASSERT_TRUE(f.PacMarcacao);
    EXPECT_EQ(f.PacMarcacao->w_Profissional->caption, "DR AGENDA");
    EXPECT_EQ(f.PacMarcacao->w_Especialidade->caption, f.Edit1->text());
    // The row is marked although the preview was answered with Rejected.
    EXPECT_EQ(coluna("MARCACAO", "IMPRESSOETIQUETA", "NUMERO", 1).toString(), "S");
    // Kept to compare addresses: a second click must use the same card object and not build
    // another.
    TPacMarcacao* primeiro = f.PacMarcacao.get();
    f.SpeedButton16Click();
    EXPECT_EQ(f.PacMarcacao.get(), primeiro);
}

}  // namespace
}  // namespace pacmarcacaotest

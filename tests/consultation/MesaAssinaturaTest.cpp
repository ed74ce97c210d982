// Signing the record from the desk: the attendance's envelope byte for byte, a second
// signing refused, the cloud signing pages opened over the record folder's copies
// without calling the service, and the professional's scanned signature on the sheets
// only where the workstation signs electronically.
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "fixtures/ProvaA3.h"
#include "MesaFixture.h"
#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xServicoAssinatura.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "platform/db/Statement.h"
#include "platform/util/IniFile.h"
#include "data/xAssinaturaEletronica.h"
#include "tools/xPacoteAssinatura.h"
#include "data/xGanchosPrincipal.h"

namespace mesaassinaturatest {
namespace {

// Replaces the two ways out of the desk, the signing service and the browser, with doubles that
// record what they receive. Each test then compares `enviados`, `pacotes` and `abertos` with what
// the click should have produced.
class MesaAssinatura : public mesatest::MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // Both accessors return shared hooks. They are saved here and put back in TearDown, since
        // the doubles capture this fixture and must not be called after it is gone.
        servicoAntes_ = ServicoDeAssinatura();
        abreAntes_ = AbreEnderecoWeb();
        // Each request draws its own proof: the pages are kept without it.
        AbreEnderecoWeb() = [this](const QUrl& u) { abertos << support::SemProvaA3(u); };
        // The client's double: what it was asked to sign, the envelope it would send, and
        // the hash it stores.
        ServicoDeAssinatura().Assina = [this](const DocumentoAssinatura& d, QWidget*) {
            enviados.push_back(d);
            pacotes.push_back(PacoteAssinaturaJSON(d, QStringLiteral("12.345.678/0001-90"), QStringLiteral("11122233344")));
            // The hash is written to the attendance named by the document's key and committed, so
            // the desk can find the record signed on the next click.
            db::exec(db(), "UPDATE CPS1 SET HASH = :H WHERE CODIGOCPS = :C", {{"H", kHash}, {"C", d.chave.toInt()}});
            db().defaultTransaction().commitRetaining();
            return kHash;
        };
        ServicoDeAssinatura().BuscaTokenProntuario = [] { return QStringLiteral("tok"); };
    }
    void TearDown() override
    {
        // Whatever page opened, the browser never saw the client secret.
        for (const QString& aberto : abertos)
            EXPECT_FALSE(aberto.contains(kSegredo)) << aberto.toStdString();
        ServicoDeAssinatura() = servicoAntes_;
        AbreEnderecoWeb() = abreAntes_;
        MesaTest::TearDown();
    }
    // Turns on cloud signing through the parameters the desk reads. Tests that skip this call run
    // without a cloud client. The record folder is a temporary one, removed with the fixture.
    void nuvem()
    {
        parametro("SafeID_client_id", "cli");
        parametro("SafeID_clientSecret", kSegredo);
        parametro("safeid_enderecoassinador", "https://assina.exemplo.br");
        parametro("pasta_prontuario", prontuarios.path());
    }
    // Builds the address the desk is expected to open: a return page naming the record folder, the
    // file and the user, wrapped in the authorization address. It reads `cps`, so set that first.
    // The random proof is removed here just as it is from `abertos`, otherwise no two addresses
    // would match.
    QString pagina(const QString& nome) const
    {
        const QUrl volta("https://assina.exemplo.br/qrcode.php?tipofolha=retrato&nomearquivo=%5Cprontuario_" +
                         QString::number(cps) + "%5C%5C" + nome + "&usuario=" + QString::number(kUsuario));
        return support::SemProvaA3(EnderecoAutorizacaoA3("https://assina.exemplo.br", "cli", volta));
    }

    inline static const QString kSegredo = QStringLiteral("segredo-do-cliente");

    inline static const QString kHash = QString(64, QLatin1Char('e'));
    int cps = 0;
    QTemporaryDir prontuarios;
    QStringList abertos;
    std::vector<DocumentoAssinatura> enviados;
    std::vector<QByteArray> pacotes;

private:
    ServicoAssinatura servicoAntes_;
    std::function<void(const QUrl&)> abreAntes_;
};

TEST_F(MesaAssinatura, oAtendimentoAssinaUmaVezComOEnvelopeDaMesa)
{
    db::exec(db(), "UPDATE PACIENTE SET A_CPF = '98765432100' WHERE CODIGOPAC = :P", {{"P", kPaciente}});
    // A fixed date and time, because they are part of the signed document and are compared as
    // text.
    cps = atendimento({{"ATENDIMENTO", "dor"}, {"EXAME", "PA 12x8"},
                       {"A_DATAFAT", QDateTime(QDate(2026, 3, 10), QTime(9, 30))}});
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    m.BotaoAssinaturaAvancadaClick();
    ASSERT_EQ(enviados.size(), 1u);
    const QString c = QString::number(cps);
    // Fields left empty keep their labels and separators, and the text ends with a line break. All
    // of this is signed content.
    const QString conteudo = "Queixa:dor, Exames:PA 12x8, Conclusão/Suspeita Diagnóstica:, Tratamento/Conduta "
                             "Terapeutica:, Alta Médica:, Principais Resultados de Provas Diagnosticadas:\r\n";
    EXPECT_EQ(enviados[0].texto, conteudo);
    // The text is encoded in Base64 inside this inner document, and the whole document is encoded
    // again in the envelope's "data". Spacing, line breaks and the spelling CODICOCPS are part of
    // the compared bytes.
    const QString documento = "{\"TABELA\":\"ATENDIMENTO\", \"CHAVE\":\"" + c + "\", \"PROFISSIONAL\":\"" +
                              QString::number(kMedico) + "\", \"DATA\":\"10/03/2026 09:30:00\", \"CODICOCPS\":\"" + c +
                              "\", \"PACIENTE\":\"JOSE DA SILVA\", \"CONTEUDO\":\"" +
                              QString::fromLatin1(conteudo.toUtf8().toBase64()) + "\"}\r\n";
    const QByteArray esperado = "{\r\n"
                                "\"cnpj\":\"12.345.678/0001-90\", \r\n"
                                "\"type\":\"prontuario" + c.toUtf8() + ".json\",\r\n"
                                "\"filename\":\"ATENDIMENTO MÉDICO\", \r\n"
                                "\"vorstalRecord\":\"" + c.toUtf8() + "\", \r\n"
                                "\"register\":\"" + c.toUtf8() + "\", \r\n"
                                "\"cpf\" : \"11122233344\", \r\n"
                                "\"cpf_patient\" : \"98765432100\", \r\n"
                                "\"data\": \"" + documento.toUtf8().toBase64() + "\"\r\n"
                                "}\r\n";
    EXPECT_EQ(pacotes[0], esperado);
    // The desk's own dataset must show the hash, since it is the sign of a record already signed.
    EXPECT_EQ(Dados->CPS1->field("HASH").asString(), kHash);

    dialogs.expect(ui::Warning, "Prontuário já foi assinado digitalmente anteriormente");
    m.BotaoAssinaturaAvancadaClick();
    // The refusal comes before the service is reached, so the count stays at one.
    EXPECT_EQ(enviados.size(), 1u);
}

TEST_F(MesaAssinatura, semCpfUsaAMatriculaESemNenhumNaoEnvia)
{
    // No CPF is given to the patient in this test, so the card number on the attendance takes its
    // place in "cpf_patient".
    cps = atendimento({{"MATRICULA", "CART-9"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    m.BotaoAssinaturaAvancadaClick();
    ASSERT_EQ(pacotes.size(), 1u);
    EXPECT_TRUE(pacotes[0].contains("\"cpf_patient\" : \"CART-9\", \r\n"));

    // A second attendance with neither CPF nor card number: the desk warns and sends nothing,
    // leaving the count from the first.
    const int outro = atendimento();
    posiciona(outro);
    dialogs.expect(ui::Warning, "Necessário CPF do paciente e ou Matricula do Paciente");
    m.BotaoAssinaturaAvancadaClick();
    EXPECT_EQ(enviados.size(), 1u);
}

TEST_F(MesaAssinatura, naNuvemOAtendimentoNuncaChamaOServico)
{
    nuvem();
    std::vector<PedidoFichaAtendimento> fichas;
    // Stands in for the printing of the attendance sheet and keeps each request.
    Ganchos_CPSMed().ImprimeFichaAtendimento = [&](TCad_CPSMed&, const PedidoFichaAtendimento& p) { fichas.push_back(p); };
    cps = atendimento({{"ATENDIMENTO", "dor"}, {"A_CID", "R51"}});
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    m.BotaoAssinaturaAvancadaClick();
    // With the cloud on, the signing happens on the opened page: no document goes to the service
    // and the hash stays null.
    EXPECT_TRUE(enviados.empty());
    EXPECT_TRUE(Dados->CPS1->field("HASH").isNull());
    ASSERT_EQ(fichas.size(), 1u);
    // The sheet is requested once and directly, as the copy that the opened page refers to by
    // name.
    EXPECT_TRUE(fichas[0].direto);
    EXPECT_EQ(abertos, QStringList{pagina("atendimento_" + QString::number(cps))});
}

TEST_F(MesaAssinatura, examesAbremAPaginaMesmoSemNadaParaImprimir)
{
    nuvem();
    cps = atendimento();
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    m.assinaturaexames()->click();
    // There was nothing to print, yet the page for the exams is opened all the same.
    EXPECT_EQ(m.TagExames(), 0);
    EXPECT_EQ(abertos, QStringList{pagina("examesprontuario_" + QString::number(cps))});
    EXPECT_TRUE(enviados.empty());
}

TEST_F(MesaAssinatura, semClienteDaNuvemEvolucaoEExamesNadaFazem)
{
    // Without `nuvem` there is no client to authorize, so both buttons end without a page, a
    // document or a warning.
    cps = atendimento();
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    m.BotaoAssinaturaNuvem()->click();
    m.assinaturaexames()->click();
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_TRUE(enviados.empty());
}

TEST_F(MesaAssinatura, aEvolucaoExportaACopiaEAbreSuaPagina)
{
    nuvem();
    cps = atendimento();
    QStringList copias;
    // The file name is read inside the print hook because the desk keeps it only while the copy is
    // being made; after the click it is empty again.
    Ganchos_CPSMed().ImprimeEvolucaoMedica = [&](TCad_CPSMed& mesa, bool) { copias << mesa.ArquivoPDFEvolucao(); };
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    // Reopened for this patient and professional so that the new evolution is the current row when
    // the button is pressed.
    m.CPSAMEV()->close();
    m.CPSAMEV()->param("CODIGOPAC").setValue(kPaciente);
    m.CPSAMEV()->param("MEDICO").setValue(kMedico);
    m.CPSAMEV()->open();
    m.CPSAMEV()->append();
    m.CPSAMEV()->field("CODIGOPAC").setValue(kPaciente);
    m.CPSAMEV()->field("MEDICO").setValue(kMedico);
    m.CPSAMEV()->post();
    // Read after the post, when the row has its number. That number names both the exported file
    // and the opened page.
    const QString numero = m.CPSAMEV()->field("NUMERO").asString();
    ASSERT_FALSE(numero.isEmpty());
    m.BotaoAssinaturaNuvem()->click();
    ASSERT_EQ(copias.size(), 1);
    EXPECT_EQ(copias[0], QDir(prontuarios.path())
                             .filePath("prontuario_" + QString::number(cps) + "/evolucaoprontuario_" + numero + ".pdf"));
    EXPECT_TRUE(m.ArquivoPDFEvolucao().isEmpty());
    EXPECT_EQ(abertos, QStringList{pagina("evolucaoprontuario_" + numero)});
}

// With the images database of the installation, where the scanned signatures are kept.
class MesaAssinaturaDigitalizada : public MesaAssinatura {
protected:
    // The base fixture reads this line for its configuration, and it is what makes `SGBD->Imagens`
    // available.
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
};

TEST_F(MesaAssinaturaDigitalizada, soComAssinaturaEletronica)
{
    ASSERT_TRUE(SGBD && SGBD->Imagens);
    QImage azul(8, 8, QImage::Format_RGB32);
    azul.fill(qRgb(0, 0, 255));
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    azul.save(&b, "JPG");
    // The image is found by TIPO, which joins "medicos" with the professional's code, and by the
    // name ASSINATURA.
    support::insertRow(*SGBD->Imagens, "IMAGENS",
                       {{"TIPO", "medicos" + QString::number(kMedico)}, {"NOME", "ASSINATURA"}, {"CODIGO", "1"},
                        {"IMAGEM", jpeg}, {"DATA", QDateTime::currentDateTime()}},
                       "NUMERO");
    // The images database has its own transaction, so committing the main one would not publish
    // this row.
    SGBD->TransImagens->commitRetaining();
    cps = atendimento();
    TCad_CPSMed& m = criaMesa();
    posiciona(cps);
    // The image is stored by now and still none is returned, because the workstation setting is
    // off.
    EXPECT_TRUE(m.CarregaAssinaturaMedico().isNull());
    IniConfig->writeString("main", "assinaturaeletronica", "1");
    const QImage assinatura = m.CarregaAssinaturaMedico();
    ASSERT_FALSE(assinatura.isNull());
    // JPEG is lossy, so the blue of the source, 255, is checked as above 200 and not as an exact
    // value.
    EXPECT_GT(qBlue(assinatura.pixel(4, 4)), 200);
    // The signature follows the professional responsible for the attendance. The other one has no
    // stored image, so the sheet gets none, even with the setting on.
    db::exec(db(), "UPDATE CPS1 SET MEDRESP = :M WHERE CODIGOCPS = :C", {{"M", kOutroMedico}, {"C", cps}});
    db().defaultTransaction().commitRetaining();
    // The desk reads MEDRESP from the open dataset, which would still hold the old professional
    // without this refresh.
    Dados->CPS1->refresh();
    EXPECT_TRUE(m.CarregaAssinaturaMedico().isNull());
    IniConfig->writeString("main", "assinaturaeletronica", "0");
}

}  // namespace
}  // namespace mesaassinaturatest

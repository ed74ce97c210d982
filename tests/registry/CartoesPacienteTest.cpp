// The card, the member card, the envelope and the results-site login of the registry.
#include <QCheckBox>
#include <QPushButton>
#include <QRegularExpression>

#include "ImpressosPacienteFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/net/Tls.h"
#include "platform/report/Label.h"
#include "platform/report/OutputError.h"
#include "platform/util/IniFile.h"
#include "data/cadastros/xServicosCadastro.h"
#include "registry/xConsultaListaPac.h"
#include "registry/xEnvelope.h"
#include "registry/xServicosRegistro.h"
#include "registry/xMostraCartao.h"
#include "registry/xRel_Cartao.h"

namespace impressostest {
namespace cartoestest {

// Runs the patient form's card, envelope and messaging actions and checks what they leave behind:
// preview documents, columns of the patient row and requests received by a loopback gateway. The
// base fixture supplies rows, parameters and scripted dialogs; this one adds the clerk's rights
// and captures each preview. Every test sets up its rows, opens the form on a patient key,
// triggers the action and then reads the results. An expected dialog is registered before the
// action that raises it.
class CartoesPaciente : public ImpressosPaciente {
protected:
    void SetUp() override
    {
        ImpressosPaciente::SetUp();
        // The clerk may change patients: the card writes the patient's password and the
        // printed mark.
        linha("ACESSOSM", {{"OPERADOR", kUsuario}, {"PROGRAMA", "Pacientes"}, {"INCLUIR", "S"}, {"ALTERAR", "S"},
                           {"EXCLUIR", "S"}});
        // The preview waits for a user, so this answer closes it. The document is stored by value
        // first, which lets a test read it once the window is gone.
        modal.answer<report::PreviewWindow>([this](report::PreviewWindow& w) {
            previstos.push_back(w.document());
            w.closeButton->click();
        });
    }
    // Documents in the order they were previewed. The size tells a refused print from a completed
    // one.
    std::vector<report::Document> previstos;
};

TEST_F(CartoesPaciente, theCardGivesAPatientWithoutPasswordOneAndAsksBeforeASecondPrint)
{
    jose();
    IniConfig->writeString("main", "tipocartaosus", "0");
    TCad_Pacientes* f = abre(10);
    // Unchecked, the output goes to the preview that the fixture captures; checked, it goes to
    // real printing, which the next test uses to provoke a failure.
    f->CheckBox1->setChecked(false);
    f->ActImprimir();
    // Read from the table rather than the form, to prove the password was saved. It is compared as
    // text because leading zeros count.
    const QString senha = colunaPaciente(10, "SENHA").toString();
    EXPECT_TRUE(QRegularExpression("^[0-9]{8}$").match(senha).hasMatch()) << senha.toStdString();
    EXPECT_EQ(colunaPaciente(10, "IMPRESSO").toString(), "S");
    ASSERT_EQ(previstos.size(), 1u);
    EXPECT_TRUE(previstos[0].texts().contains("Cartão de Identificação"));
    EXPECT_TRUE(previstos[0].texts().contains(senha));

    dialogs.expect(ui::Confirmation, "Ficha já Impressa. Imprimir Novamente?", ui::Button::No);
    f->ActImprimir();
    EXPECT_EQ(previstos.size(), 1u);
    dialogs.expect(ui::Confirmation, "Ficha já Impressa. Imprimir Novamente?", ui::Button::Yes);
    f->ActImprimir();
    EXPECT_EQ(previstos.size(), 2u);
    // A reprint keeps the stored password, so the card printed first still shows the right one.
    EXPECT_EQ(colunaPaciente(10, "SENHA").toString(), senha);
}

TEST_F(CartoesPaciente, theSheetPrintsUnderThePlansCompanyAndTheCompanyBeforeComesBack)
{
    // Company 2 belongs to the patient's plan and company 3 is the current one. Because they
    // differ, the test can tell the printed company from the one restored afterwards.
    linha("EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "OPERADORA DOIS"}});
    linha("EMPRESAS", {{"CODIGO", 3}, {"RAZAOSOCIAL", "FILIAL TRES"}});
    convenio({{"EMPRESA", 2}});
    linha("CONVPLANO", {{"CODIGO", 4}, {"CONVENIO", 1}, {"DESCRICAO", "ENFERMARIA"}});
    jose({{"APELIDO", "ZEZINHO"}, {"CIVIL", "4"}, {"CONVPLANO", 4}, {"SENHA", "00001234"}});
    // Reopening makes the dataset read the companies just inserted, so that locate can find number
    // 3.
    Dados->Empresas->close();
    Dados->Empresas->open();
    Dados->Empresas->locate("CODIGO", 3);   // the workstation stood on company 3
    TCad_Pacientes* f = abre(10);
    f->CheckBox1->setChecked(false);
    f->ActImprimir();
    ASSERT_EQ(previstos.size(), 1u);
    const QStringList t = previstos[0].texts();
    EXPECT_TRUE(t.contains("OPERADORA DOIS"));
    EXPECT_TRUE(t.contains("ZEZINHO"));
    // The nickname takes the place of the full name on the sheet. The list lookup matches whole
    // items, not fragments.
    EXPECT_FALSE(t.contains("JOSÉ DA SILVA"));
    EXPECT_TRUE(t.contains("4-Separação Judicial"));
    EXPECT_TRUE(t.contains("ENFERMARIA"));
    EXPECT_TRUE(t.contains("PLANO SAUDE"));
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 3);

    // Printing fails: the company comes back all the same.
    f->CheckBox1->setChecked(true);
    // The first print marked the patient as printed, so the question comes again. Only Yes leads
    // on to the output that throws.
    dialogs.expect(ui::Confirmation, "Ficha já Impressa. Imprimir Novamente?", ui::Button::Yes);
    EXPECT_THROW(f->ActImprimir(), report::OutputError);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 3);
}

// The text keeps its code as a prefix, as in 4 giving "4-Separação Judicial". A blank or a code
// outside the range gives an empty string, not the bare code.
TEST(TextoCivilCartao, theFiveCodesAndNothingElse)
{
    EXPECT_EQ(TextoCivilCartao("1"), "1-Solteiro(a)");
    EXPECT_EQ(TextoCivilCartao("4"), "4-Separação Judicial");
    EXPECT_EQ(TextoCivilCartao("5"), "5-Outros");
    EXPECT_EQ(TextoCivilCartao(""), "");
    EXPECT_EQ(TextoCivilCartao("6"), "");
}

// The argument selects what the barcode holds: true encodes ZUV followed by the membership number,
// false encodes the patient's key, here 31.
TEST_F(CartoesPaciente, theMemberCardEncodesTheHoldersMembershipOrTheDependentsKey)
{
    if (!tem("zbarimg"))
        GTEST_SKIP() << "zbarimg missing";
    parametro("EmiteCartaoOperadora", "S");
    paciente(31, "CARLA TITULAR", {{"MATRICULA", "123456"}, {"SEGURADO", "CARLA TITULAR"}});
    TCad_Pacientes* f = abre(31);
    // isHidden reports only an explicit hide, so the check holds even if the form itself is not on
    // screen, where isVisible would be false.
    EXPECT_FALSE(f->BitBtn7->isHidden());
    dialogs.expectInput("Nome", "CARLA T");
    f->CartaoOperadora(true);
    ASSERT_EQ(previstos.size(), 1u);
    EXPECT_EQ(codigos(previstos[0]), QStringList{"ZUV123456"});
    EXPECT_TRUE(previstos[0].texts().contains("ZUV:"));
    EXPECT_TRUE(previstos[0].texts().contains("CARLA T"));
    // Both checks are needed: a database NULL can arrive as a valid variant that is null.
    EXPECT_TRUE(colunaPaciente(31, "DATA_EMISSAO_CARTAO").isValid());
    EXPECT_FALSE(colunaPaciente(31, "DATA_EMISSAO_CARTAO").isNull());

    dialogs.expectInput("Nome", std::nullopt);   // cancelled: the proposed name stays
    f->CartaoOperadora(false);
    ASSERT_EQ(previstos.size(), 2u);
    EXPECT_EQ(codigos(previstos[1]), QStringList{"31"});
    EXPECT_TRUE(previstos[1].texts().contains("Inscrição:"));
    // The holder's line puts a space between ZUV and the number, unlike the barcode. The next
    // check needs the name as an item of its own, so this line cannot satisfy it.
    EXPECT_TRUE(previstos[1].texts().contains("CARLA TITULAR ZUV 123456"));
    EXPECT_TRUE(previstos[1].texts().contains("CARLA TITULAR"));
}

TEST_F(CartoesPaciente, withoutTheRightTheEnvelopeIsNotPrinted)
{
    jose();
    TCad_Pacientes* f = abre(10);
    // The clerk was given rights to "Pacientes" only, so the envelope is refused before any
    // preview opens.
    dialogs.expect(ui::Information, "Usuário sem acesso a este programa.");
    f->w_EnvelopeClick();
    EXPECT_TRUE(previstos.empty());
}

TEST_F(CartoesPaciente, theEnvelopeShowsTheRecipientOnlyWithTheMasks)
{
    if (!tem("pdftotext"))
        GTEST_SKIP() << "pdftotext missing";
    entraMestre();
    parametro("FichaPostoSaude", "S");
    empresa({{"ENDERECO", "AV SETE"}, {"BAIRRO", "CAMPO GRANDE"}, {"CEP", "40080000"}, {"TELEFONE", "7133334444"},
             {"FAX", "7133335555"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"}});
    jose({{"NUMERO", "12"}, {"COMPLEMENTO", " AP 101 "}});
    TCad_Pacientes* f = abre(10);
    f->w_EnvelopeClick();
    ASSERT_EQ(previstos.size(), 1u);
    const QStringList t = previstos[0].texts();
    EXPECT_TRUE(t.contains("JOSÉ DA SILVA"));
    // The match is exact, including the double space before the district and the trailing blank.
    // The padded complement is printed trimmed.
    EXPECT_TRUE(t.contains("RUA DAS FLORES 12, 12, AP 101,  CENTRO "));
    // The recipient's postal code differs from the company's 40.080-000, so mixing up the two
    // addresses would fail here.
    EXPECT_TRUE(t.contains("SALVADOR  / BA   C.E.P.:40.000-000"));
    EXPECT_TRUE(t.contains("Prontuario:"));
    EXPECT_TRUE(t.contains("1234567"));
    // The sender block stays out of the registry's envelope...
    EXPECT_FALSE(t.contains("HOSPITAL TESTE"));
    // Joining the items also catches the label inside a longer text.
    EXPECT_FALSE(t.join(' ').contains("Tel:"));
    // ...and is back, with its masks, for the next user of the envelope.
    ASSERT_TRUE(f->Envelope);
    TEnvelope& e = *f->Envelope;
    EXPECT_TRUE(e.w_empresa->enabled);
    EXPECT_TRUE(e.w_Codigo->caption.isEmpty());
    e.w_Nome->caption = "DESTINO";
    const QString s = texto(e);
    // Runs of blanks are collapsed because the spacing of extracted text depends on layout. The
    // mask groups the first three digits, turning 7133334444 into (713) 333-4444.
    EXPECT_TRUE(s.simplified().contains("Tel:(713) 333-4444 Fax:(713) 333-5555")) << s.toStdString();
    EXPECT_TRUE(s.contains("AV SETE, CAMPO GRANDE, 40.080-000"));
    EXPECT_TRUE(s.contains("SALVADOR / BA"));
}

// Each 9 takes the next digit and the punctuation is copied, so 40000000 becomes 40.000-000; the
// ";0" ending is not printed. Empty input yields no stray punctuation.
TEST(FormataMascara, digitsFillThePlaceholdersAndEmptyStaysEmpty)
{
    EXPECT_EQ(FormataMascara("99.999-999;0", "40000000"), "40.000-000");
    EXPECT_EQ(FormataMascara("(999) 999-9999;0", "7133334444"), "(713) 333-4444");
    EXPECT_EQ(FormataMascara("99.999-999;0", ""), "");
}

// Adds an HTTPS gateway on the loopback that answers success to every request and keeps what it
// received, so the tests can inspect the message sent.
class WhatsappPaciente : public CartoesPaciente {
protected:
    void SetUp() override
    {
        CartoesPaciente::SetUp();
        // The client has to accept the test certificate before the first request, or the TLS
        // handshake would fail.
        net::setExtraCaFile(certificado.certPath());
        IniConfig->writeString("whatsgw", "endereco", gateway.url("/"));
        parametro("tokenwhatappgw", "CHAVE");
        parametro("numerowhatappgw", "5571999990000");
        // The blanks around the site address are deliberate: the message is expected to carry it
        // trimmed.
        empresa({{"HTML1", " resultados.hospital.com.br "}});
    }
    void TearDown() override
    {
        // The setting lives outside the fixture object, so it is cleared here to keep it from
        // reaching later tests.
        net::setExtraCaFile({});
        CartoesPaciente::TearDown();
    }
    // Must stay declared before the gateway: members are initialised in declaration order, and the
    // gateway's initialiser reads this certificate's paths.
    nettest::TestCertificate certificado;
    nettest::LoopbackHttpServer gateway{[](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "application/json", R"({"result":"success"})"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

TEST_F(WhatsappPaciente, theLoginReachesTheGatewayWithThePassword)
{
    jose({{"CELULAR", "71988887777"}, {"A_CPF", "12345678909"}});
    TCad_Pacientes* f = abre(10);
    // The stored number 71988887777 goes out with 55 in front.
    dialogs.expect(ui::Information, "Whatsapp enviado com sucesso para nº 5571988887777");
    f->BitBtn18->click();
    const QString senha = colunaPaciente(10, "SENHA").toString();
    ASSERT_EQ(senha.size(), 8);
    const auto recebidos = gateway.received();
    ASSERT_EQ(recebidos.size(), 1u);
    using nettest::HttpExchange;
    const QByteArray& corpo = recebidos[0].body;
    EXPECT_EQ(HttpExchange::item(corpo, "phone_number"), "5571999990000");
    EXPECT_EQ(HttpExchange::item(corpo, "contact_phone_number"), "5571988887777");
    EXPECT_EQ(HttpExchange::item(corpo, "message_custom_id"), "ofbihcsrzmsw");
    EXPECT_EQ(HttpExchange::item(corpo, "message_type"), "text");
    // Here "\\n" is a backslash followed by the letter n, while "\r\n" before the password is a
    // real line break. The two are not interchangeable in this comparison.
    EXPECT_EQ(HttpExchange::item(corpo, "message_body"),
              QString::fromUtf8("\xF0\x9F\x98\x84") +
                  QString::fromUtf8("HOSPITAL TESTE\\nOlá!\\nPrezado(a), JOSÉ DA SILVA. Estamos reenviando seu login e "
                                    "senha para acesso aos resultados de exames realizados através do site "
                                    "resultados.hospital.com.br. Login:12345678909\r\n senha: ") +
                  senha);
}

TEST_F(WhatsappPaciente, nothingIsSentWithoutCellPhoneOrCpf)
{
    // Each patient lacks exactly one of the two fields, so each message can be traced to its own
    // check.
    paciente(40, "SEM CPF", {{"CELULAR", "71988887777"}});
    paciente(41, "SEM CELULAR", {{"A_CPF", "12345678909"}});
    TCad_Pacientes* f = abre(40);
    dialogs.expect(ui::Information, "O sistema só pode enviar mensagens para paciente com C.P.F. preenchidos");
    f->EnviaSenhaWhatsapp(true);
    // Moves the current patient without reopening the form; the second call must judge patient 41,
    // not 40.
    Dados->FixaPaciente("41");
    dialogs.expect(ui::Information, "Número do Celular do Paciente não está preenchido\rImpossivel enviar mensagem");
    f->EnviaSenhaWhatsapp(true);
    EXPECT_TRUE(gateway.received().empty());
}

TEST_F(WhatsappPaciente, theInclusionHookSendsTheLoginOfThePatientShown)
{
    LigaServicosRegistro();
    jose({{"CELULAR", "71988887777"}, {"A_CPF", "12345678909"}, {"SENHA", "00123456"}});
    abre(10);
    dialogs.expect(ui::Information, "Whatsapp enviado com sucesso para nº 5571988887777");
    // Checked first because calling an empty hook would fail. The hook takes no argument and works
    // on the patient the form has open.
    ASSERT_TRUE(bool(MandaWhatsappPaciente()));
    MandaWhatsappPaciente()();
    ASSERT_EQ(gateway.received().size(), 1u);
    // A password already stored is sent as it stands, leading zeros included, instead of being
    // replaced.
    EXPECT_TRUE(nettest::HttpExchange::item(gateway.received()[0].body, "message_body").endsWith(" senha: 00123456"));
    // The hooks outlast the test, so they are emptied to keep later tests from calling into the
    // registry.
    MandaWhatsappPaciente() = {};
    ServicosDeCadastro() = {};
    CadastraPacienteDaLista() = {};
}

}  // namespace cartoestest
}  // namespace impressostest

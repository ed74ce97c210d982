// Saving a patient of the shared patient dataset: the plan's membership length, the
// unique identity and the key of a new patient.
#include "RegistroFixture.h"
#include "data/cadastros/xRegrasCadastros.h"
#include "data/cadastros/xServicosCadastro.h"
#include "data/xDados.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "registry/Pacientes.h"
#include "registry/PacientesGravar.h"
#include "registry/xConsultaListaPac.h"
#include "registry/xServicosRegistro.h"

namespace registrotest {
namespace {

class PacientesGravarTest : public RegistroTest {
protected:
    void ligaRegras() override
    {
        LigaServicosRegistro();
        LigaRegrasCadastros(*Dados);
    }
    void TearDown() override
    {
        RegistroTest::TearDown();
        ServicosDeCadastro() = {};
    }

    // A new patient typed into the shared dataset.
    db::DataSet& novo(const QString& nome, const QVariantMap& mais = {})
    {
        db::DataSet& p = *Dados->Paciente;
        if (!p.active())
            p.open();
        p.append();
        dadostest::preenchePaciente(p, nome);
        for (auto it = mais.begin(); it != mais.end(); ++it)
            p.field(it.key()).setValue(it.value());
        return p;
    }
    int pacientes() { return support::countRows(db(), "PACIENTE"); }
    // A stored patient with every column a save asks for.
    void guardado(int codigo, const QString& nome, const QVariantMap& mais)
    {
        QVariantMap c{{"SEGURADO", nome}, {"ENDERECO", "RUA DAS FLORES"}, {"NASC", QDateTime(QDate(1970, 1, 2), QTime(0, 0))},
                      {"MAE", "MAE"}, {"SEXO", "F"}, {"CIDADE", "SALVADOR"}, {"UF", "BA"}, {"CODIGO", 1}, {"A_CODIGO1", 1}};
        for (auto it = mais.begin(); it != mais.end(); ++it)
            c.insert(it.key(), it.value());
        paciente(codigo, nome, c);
    }
};

TEST_F(PacientesGravarTest, matriculaDoTamanhoDoConvenio)
{
    convenio({{"TAMANHOMAT", 15}});
    db::DataSet& p = novo("JOANA SILVA", {{"MATRICULA", "12345678901234"}});
    dialogs.expect(ui::Warning,
                   "A T E N Ç Ã O \rTamanho da Matricula deve\rser igual a 15 digitos.\r"
                   "Esta parametro esta definido no Cadastro de Convênios,\raba Atendimento, Campo Tamanho da matricula.");
    EXPECT_FALSE(GravaPaciente(false));
    EXPECT_EQ(p.state(), db::State::Insert);
    EXPECT_EQ(pacientes(), 0);

    p.field("MATRICULA").setValue(QStringLiteral("123456789012345"));
    EXPECT_TRUE(GravaPaciente(false));
    EXPECT_EQ(pacientes(), 1);
    EXPECT_EQ(StatusInclusao(), "Gravou Registro");
    EXPECT_EQ(Dados->StatusPac, 0);
    EXPECT_TRUE(AvisoTamanhoMatricula(0, "1").isEmpty());
}

TEST_F(PacientesGravarTest, identidadeUnica)
{
    guardado(101, "ANA PRIMEIRA", {{"IDENTIDADE", "1234567"}, {"MAE", "MAE DA ANA"}, {"ENDERECO", "RUA UM"},
                                 {"TELEFONE", "71987654321"}, {"NASC", QDateTime(QDate(1980, 5, 17), QTime(0, 0))}});
    guardado(102, "BETO SEGUNDO", {{"IDENTIDADE", "7654321"}});
    const QString lista = QStringLiteral(
        "Pacientes com a mesma identidade\rNome: ANA PRIMEIRA\rNasc: 17/05/1980\rEnd.: RUA UM\rMãe : MAE DA ANA\r"
        "Tel.: 71987654321\rImpossível cadastramento duplicado");

    // Including a patient with a stored identity: refused, with the list.
    db::DataSet& p = novo("CARLA TERCEIRA", {{"IDENTIDADE", "1234567"}});
    dialogs.expect(ui::Warning, lista);
    EXPECT_FALSE(GravaPaciente(true));
    EXPECT_EQ(p.state(), db::State::Insert);
    p.cancel();

    // Editing the patient who alone holds it: saved.
    Dados->FixaPaciente("101");
    p.edit();
    p.field("TELEFONE").setValue(QStringLiteral("71912345678"));
    EXPECT_TRUE(GravaPaciente(true));
    EXPECT_EQ(Dados->StatusPac, 1);

    // Editing another patient to that identity: refused.
    Dados->FixaPaciente("102");
    p.edit();
    p.field("IDENTIDADE").setValue(QStringLiteral("1234567"));
    dialogs.expect(ui::Warning, QString(lista).replace("71987654321", "71912345678"));
    EXPECT_FALSE(GravaPaciente(true));
    EXPECT_EQ(p.state(), db::State::Edit);
    p.cancel();

    // Without the setting identities may repeat.
    novo("DANI QUARTA", {{"IDENTIDADE", "1234567"}});
    EXPECT_TRUE(GravaPaciente(false));
}

TEST_F(PacientesGravarTest, novoPacienteFicaNaChaveQueEstaInclusaoProduziu)
{
    support::insertRow(db(), "CPS1", {{"CODIGOCPS", 50}, {"CONVENIO", 1}, {"CODIGOPLA", 1}});
    ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->CPS1, 50));
    Dados->CPS1->edit();
    Dados->cadastrar_paciente = QStringLiteral("S");

    // Another workstation's user of the same code includes a patient while this one is
    // being stored: his key is the newest.
    auto outra = secondConnection();
    db::DataSet& p = novo("JOANA DA SILVA");
    auto depois = p.afterPost;
    p.afterPost = [&](db::DataSet& ds) {
        support::insertRow(*outra, "PACIENTE", {{"A_NOME", "OUTRO PACIENTE"}, {"USER1", kUsuario}});
        depois(ds);
    };
    EXPECT_TRUE(GravaPaciente(false));
    p.afterPost = depois;

    const int meu = p.field("CODIGOPAC").asInteger();
    EXPECT_EQ(p.field("A_NOME").asString(), "JOANA DA SILVA");
    EXPECT_GT(db::scalar(db(), "SELECT MAX(CODIGOPAC) FROM PACIENTE").toInt(), meu);
    EXPECT_EQ(Dados->CPS1->field("CODIGOPAC").asInteger(), meu);
    EXPECT_EQ(Dados->cadastrar_paciente, "S");
    EXPECT_EQ(UltimoPacienteIncluido(), meu) << "this workstation's patient, not the newest one";
    Dados->CPS1->cancel();

    // Any other save leaves the flag off, and the patient included here last stays.
    p.edit();
    EXPECT_TRUE(GravaPaciente(false));
    EXPECT_EQ(Dados->cadastrar_paciente, "N");
    EXPECT_EQ(UltimoPacienteIncluido(), meu);
    UltimoPacienteIncluido() = 0;
}

TEST_F(PacientesGravarTest, avisoDeDocumentoDeOutroPaciente)
{
    guardado(101, "ANA PRIMEIRA", {{"IDENTIDADE", "1234567"}, {"A_CPF", "12345678909"}});
    dialogs.expect(ui::Information, "O RG 1234567 já existe para o paciente\rCódigo: 101\rNome: ANA PRIMEIRA");
    EXPECT_TRUE(AvisaDocumentoRepetido(false, " 1234567 ", 0));
    dialogs.expect(ui::Information, "O CPF 12345678909 já existe para o paciente\rCódigo: 101\rNome: ANA PRIMEIRA");
    EXPECT_TRUE(AvisaDocumentoRepetido(true, "12345678909", 5));
    // His own documents, and documents nobody holds, say nothing.
    EXPECT_FALSE(AvisaDocumentoRepetido(false, "1234567", 101));
    EXPECT_FALSE(AvisaDocumentoRepetido(true, "98765432100", 0));
    EXPECT_FALSE(AvisaDocumentoRepetido(true, "  ", 0));
    EXPECT_EQ(dialogs.messages().back().caption, "CPF duplicado ");
}

}  // namespace
}  // namespace registrotest

// Rules of the shared professional, user and institution datasets.
#include "CadastrosFixture.h"
#include "platform/db/EngineError.h"
#include "fixtures/Rows.h"

namespace cadastrostest {
namespace {

class Profissional : public CadastrosTest {
protected:
    db::DataSet& m() { return *Dados->Medicos; }

    // Inserts a professional and returns the generated key. The columns passed in replace defaults
    // of the same name, so a test gives just what matters to it: medico({{"UF", "SP"}}) keeps "DR.
    // TESTE" but changes the state.
    int medico(const QVariantMap& colunas)
    {
        QVariantMap c{{"A_NOME", "DR. TESTE"}, {"CODIGO", 1}, {"A_CODIGO1", 1}, {"UF", "BA"}, {"A_GRUPOM", 1}};
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "MEDICOS", c, "A_MEDICOS").toInt();
    }
    // A failed ASSERT_TRUE leaves this function, not the test that called it. The code passed must
    // belong to a row already stored.
    void abre(int codigo) { ASSERT_TRUE(Dados->PosicionaNaChave(m(), codigo)); }
    // The rights row the registry form put the rights dataset on.
    void direito(const char* excluir)
    {
        // The row goes in before the dataset is opened, so that opening reads it. EXCLUIR holds
        // "S" or "N" for the right to delete.
        support::insertRow(db(), "ACESSOSM", {{"OPERADOR", 1}, {"PROGRAMA", "CADMEDICOS"}, {"EXCLUIR", excluir}});
        Dados->Acesso->open();
    }
};

TEST_F(Profissional, newRecordDefaults)
{
    m().open();
    m().append();
    EXPECT_EQ(m().field("CIDADE").asString(), "SALVADOR");
    EXPECT_EQ(m().field("UF").asString(), "BA");
    // The column is written after each comparison, so a failure inside the loop tells which
    // default is wrong.
    for (const auto& [coluna, valor] : std::initializer_list<std::pair<const char*, const char*>>{
             {"ATIVO", "S"}, {"HONORARIO", "S"}, {"FILME", "N"}, {"PARTICULAR", "S"}, {"PARTICULAR1", "S"},
             {"PAGEXCLUSIVO", "N"}, {"CADASTROCNES", "N"}, {"SUS", "0"}, {"AIHCNSCPF", "C"}})
        EXPECT_EQ(m().field(coluna).asString(), valor) << coluna;
    EXPECT_EQ(m().field("GRUPO").asInteger(), 1);
    // Null here, while the next test expects "S": this default belongs to institutions of type 4.
    EXPECT_TRUE(m().field("FATURISTA").isNull());
    EXPECT_EQ(m().field("CODIGO").asInteger(), kUsuario);
}

TEST_F(Profissional, militaryInstitutionsAddTheirDefaults)
{
    // The institution's type is changed before the append, as the defaults are chosen when the
    // record is made.
    empresa({{"TIPOEMPRESA", "4"}});
    m().open();
    m().append();
    EXPECT_EQ(m().field("PODEVERAGENDAS").asString(), "N");
    EXPECT_EQ(m().field("TRAVAPROC").asString(), "N");
    EXPECT_EQ(m().field("FATURISTA").asString(), "S");
}

TEST_F(Profissional, aCouncilNumberInUseElsewhereIsPointedOutAndKept)
{
    const int outro = medico({{"A_NOME", "DRA. ANA"}, {"A_CREMEB", "12345"}});
    abre(medico({{"A_CREMEB", "999"}}));
    m().edit();
    dialogs.expect(ui::Error, QStringLiteral("Atenção já Existe esse cremeb sendo utilizado por um "
                                             "Profissional\rProfissional: %1-DRA. ANA").arg(outro));
    // The duplicate is reported with the other professional's code and name, but the assignment
    // does not throw and the number stays in the field.
    m().field("A_CREMEB").setValue(QStringLiteral("12345"));
    EXPECT_EQ(m().field("A_CREMEB").asString(), "12345");
}

TEST_F(Profissional, theRecordsOwnCouncilNumberIsNoDuplicate)
{
    abre(medico({{"A_CREMEB", "12345"}}));
    m().edit();
    // The number is first changed to 1234 so that going back to 12345 is a real change. At that
    // moment the table still holds 12345 in this very record, which must not count as another's.
    m().field("A_CREMEB").setValue(QStringLiteral("1234"));
    m().field("A_CREMEB").setValue(QStringLiteral("12345"));
    m().post();
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(Profissional, postalCodesAreCheckedAgainstTheOneState)
{
    abre(medico({{"UF", "SP"}}));
    m().edit();
    // Both postal code fields follow the record's state. For a professional of SP the Bahia code
    // 40010000 is refused with an exception, unlike on the patient, where a code not found is
    // kept; 01310100 is then accepted.
    for (const char* campo : {"CEP", "CEP1"}) {
        dialogs.expect(ui::Error, "C.E.P. não Existe");
        EXPECT_THROW(m().field(campo).setValue(QStringLiteral("40010000")), db::Abort) << campo;
    }
    m().field("CEP1").setValue(QStringLiteral("01310100"));
}

struct Exclusao {
    const char* caso;
    const char* excluir;
    const char* tabela;   // where the professional is in use, or none
    const char* mensagem;
};

class ProfessionalDelete : public Profissional, public ::testing::WithParamInterface<Exclusao> {};

TEST_P(ProfessionalDelete, isGuarded)
{
    const Exclusao& e = GetParam();
    direito(e.excluir);
    const int codigo = medico({});
    // The comparison goes through QByteArray to compare the text; comparing the two pointers
    // directly would not.
    if (QByteArray(e.tabela) == "CPS2")
        support::insertRow(db(), "CPS2", {{"A_MEDICOS", codigo}, {"CODIGOCPS2", 1}});
    if (QByteArray(e.tabela) == "INTER3")
        support::insertRow(db(), "INTER3", {{"A_MEDICOS", codigo}, {"CODIGOINT", 1}});
    abre(codigo);
    dialogs.expect(ui::Error, QString::fromUtf8(e.mensagem));
    EXPECT_THROW(m().remove(), db::Abort);
    // The message alone is not enough: the row must still be in the table after the refusal.
    EXPECT_EQ(support::countRows(db(), "MEDICOS", "A_MEDICOS = :M", {{"M", codigo}}), 1);
}

// The first case has no use of the professional, so the missing right is the one reason to refuse.
// The other two grant the right, so the refusal can come just from the item rows.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProfessionalDelete,
    ::testing::Values(Exclusao{"noRight", "N", "", "Você não tem permissão para Excluir!"},
                      Exclusao{"usedInItems", "S", "CPS2", "Impossivel Excluir pois já Existem CPS utilizando esse Profissional"},
                      Exclusao{"usedInInpatientItems", "S", "INTER3",
                               "Impossivel Excluir pois já Existem CPS de Internamento utilizando esse Profissional"}),
    [](const auto& i) { return std::string(i.param.caso); });

TEST_F(Profissional, theMasterUserDeletesAnUnusedProfessionalWithoutTheRight)
{
    // No rights row is inserted here, so the deletion rests on the master login alone.
    entraMestre();
    const int codigo = medico({});
    abre(codigo);
    m().remove();
    EXPECT_EQ(support::countRows(db(), "MEDICOS", "A_MEDICOS = :M", {{"M", codigo}}), 0);
}

// ------------------------------------------------------------------ users and institution

class UsuarioEmpresa : public CadastrosTest {
protected:
    // The start page set here is the one a new user's HTML field is expected to take.
    QString configIni() const override { return QStringLiteral("[usuarios]\npaginainicial=https://intranet.hospital/\n"); }
};

TEST_F(UsuarioEmpresa, newUserDefaults)
{
    db::DataSet& u = *Dados->Vendedor;
    u.append();
    EXPECT_EQ(u.field("EXPIRA").asDate(), QDate::currentDate().addDays(1000));
    EXPECT_EQ(u.field("CIDADE").asString(), "SALVADOR");
    EXPECT_EQ(u.field("UF").asString(), "BA");
    EXPECT_EQ(u.field("MAQUINAS").asInteger(), 1);
    EXPECT_EQ(u.field("HTML").asString(), "https://intranet.hospital/");
    // An hour without a date carries 30 December 1899 as its day. The comparison includes that
    // day, so a field filled with today's date and the right hour would fail.
    EXPECT_EQ(u.field("HORAINICIO").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(u.field("HORAFIM").asDateTime(), QDateTime(QDate(1899, 12, 30), QTime(23, 59)));
    // The dataset is shared, so the unsaved record is dropped and not left pending.
    u.cancel();
}

TEST_F(UsuarioEmpresa, userDocumentsAreChecked)
{
    db::DataSet& u = *Dados->Vendedor;
    u.edit();
    dialogs.expect(ui::Error, "Número de C.P.F. Invalido.");
    // The valid number ends in 25; with 26 the last check digit is wrong, and the field refuses it
    // as the patient's does.
    EXPECT_THROW(u.field("A_CPF").setValue(QStringLiteral("52998224726")), db::Abort);
    u.cancel();
}

TEST_F(UsuarioEmpresa, aPostalCodeBeforeTheStateFillsItAndOneOfAnotherStateIsToldAndKept)
{
    for (db::DataSet* ds : {Dados->Vendedor, Dados->Empresas}) {
        SCOPED_TRACE(ds->objectName().toStdString());
        ds->edit();
        // With the state empty the postal code decides it, so 01310100 brings SP. Once the state
        // is BA, another code of SP gets a warning, and both the code and the state stay as they
        // are.
        ds->field("UF").clear();
        ds->field("CEP").setValue(QStringLiteral("01310100"));
        EXPECT_EQ(ds->field("UF").asString(), "SP");
        ds->field("UF").setValue(QStringLiteral("BA"));
        dialogs.expect(ui::Warning, "C.E.P. não Existe");
        ds->field("CEP").setValue(QStringLiteral("01310200"));
        // Verified inside the loop, so that a warning missing for the first dataset is not put
        // down to the second.
        dialogs.verify();
        EXPECT_EQ(ds->field("CEP").asString(), "01310200");
        EXPECT_EQ(ds->field("UF").asString(), "BA");
        ds->cancel();
    }
}

TEST_F(UsuarioEmpresa, institutionCnpjIsChecked)
{
    db::DataSet& e = *Dados->Empresas;
    e.edit();
    dialogs.expect(ui::Error, "        A T E N Ç Ã O      Deve-se Digitar CNPJ\rValido, sem ., / ou - ");
    // Thirteen digits fail on length, with their own message. Fourteen digits ending in 82 fail on
    // the check digits: the sums 102 and 120 for 112223330001 call for 8 and 1, so 81 is accepted.
    EXPECT_THROW(e.field("CNPJ").setValue(QStringLiteral("1122233300018")), db::Abort);
    dialogs.expect(ui::Error, "Número de C.N.P.J. Invalido.");
    EXPECT_THROW(e.field("CNPJ").setValue(QStringLiteral("11222333000182")), db::Abort);
    e.field("CNPJ").setValue(QStringLiteral("11222333000181"));
    // Right check digits of one repeated digit: a CNPJ has no repeated-digit rule.
    e.field("CNPJ").setValue(QStringLiteral("00000000000000"));
    EXPECT_EQ(e.field("CNPJ").asString(), QStringLiteral("00000000000000"));
    // An empty CNPJ is accepted, with no message and no exception.
    e.field("CNPJ").setValue(QStringLiteral(""));
    e.cancel();
}

}  // namespace
}  // namespace cadastrostest

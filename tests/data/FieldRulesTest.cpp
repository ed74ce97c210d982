// What the declared fields refuse and what the typing rules cut.
#include "fixtures/dados/DadosFixture.h"
#include "fixtures/dados/Pacientes.h"
#include "platform/db/EngineError.h"
#include "fixtures/Rows.h"

namespace dadostest {
namespace {

class FieldRules : public DadosTest {
protected:
    void SetUp() override
    {
        DadosTest::SetUp();
        entra();
        Dados->Paciente->open();
    }
};

struct Obrigatorio {
    const char* campo;
    const char* legenda;   // how the refusal names it: its column's caption, never its name
};

// The fixture comes from FieldRules, so only the parameter interface is added; TestWithParam would
// bring in a second test base.
class RequiredPatientFields : public FieldRules, public ::testing::WithParamInterface<Obrigatorio> {};

TEST_P(RequiredPatientFields, aNewPatientWithoutItIsRefusedBeforeAnyRuleRuns)
{
    db::DataSet& p = *Dados->Paciente;
    bool regraRodou = false;
    // A probe on beforePost. The required check has to stop the post before this event fires, so
    // the flag must still be false at the end.
    TDados::Encadeia(p.beforePost, [&](db::DataSet&) { regraRodou = true; });
    p.append();
    preenchePaciente(p, QStringLiteral("JOANA SILVA"));
    // The patient is filled in completely and then loses one field, so the refusal can be blamed
    // on that field alone.
    p.field(QString::fromLatin1(GetParam().campo)).clear();

    try {
        p.post();
        FAIL() << "post aceito";
    } catch (const db::DataError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("O campo '%1' deve ser preenchido.").arg(QString::fromUtf8(GetParam().legenda)));
    }
    EXPECT_FALSE(regraRodou);
    // The refusal leaves the record in insertion, where the missing field can still be filled in,
    // and nothing has reached the table.
    EXPECT_EQ(p.state(), db::State::Insert);
    EXPECT_EQ(support::countRows(db(), "PACIENTE"), 0);
}

INSTANTIATE_TEST_SUITE_P(Paciente, RequiredPatientFields,
                         ::testing::Values(Obrigatorio{"MAE", "Nome da Mãe"}, Obrigatorio{"SEGURADO", "Segurado"},
                                           Obrigatorio{"ENDERECO", "Endereço"}, Obrigatorio{"A_NOME", "Nome"},
                                           Obrigatorio{"NASC", "Nascimento"}, Obrigatorio{"UF", "UF"}));

struct Tamanho {
    const char* campo;
    int limite;
};

class TextSizes : public FieldRules, public ::testing::WithParamInterface<Tamanho> {};

TEST_P(TextSizes, aLongerTextIsRefusedAndTheValueStays)
{
    db::DataSet& p = *Dados->Paciente;
    p.append();
    preenchePaciente(p, QStringLiteral("JOANA SILVA"));
    db::Field& f = p.field(QString::fromLatin1(GetParam().campo));
    const QVariant antes = f.value();
    // A text of exactly the limit. For UF that is "XX", which is accepted, while "XXY" is refused
    // and must leave the earlier value in place.
    const QString cabe(GetParam().limite, QLatin1Char('X'));

    EXPECT_THROW(f.setValue(cabe + QStringLiteral("Y")), db::DataError);
    EXPECT_EQ(f.value(), antes);
    f.setValue(cabe);
    EXPECT_EQ(f.asString(), cabe);
}

INSTANTIATE_TEST_SUITE_P(Paciente, TextSizes,
                         ::testing::Values(Tamanho{"A_NOME", 50}, Tamanho{"MAE", 50}, Tamanho{"A_CPF", 11},
                                           Tamanho{"UF", 2}, Tamanho{"TELEFONE", 11}));

TEST_F(FieldRules, sizeRefusalNamesTheFieldAndItsLimit)
{
    db::DataSet& p = *Dados->Paciente;
    p.append();
    try {
        // Three characters against a limit of two; the message has to carry both the field's name
        // and that limit.
        p.field("UF").setValue(QStringLiteral("BAH"));
        FAIL() << "texto aceito";
    } catch (const db::DataError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("UF"))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("2"))) << e.message().toStdString();
    }
}

struct Corte {
    const char* dataSet;
    const char* campo;
    QString digitado;
    QString guardado;
};

// Typed text goes in through setText, which shortens it to what the field keeps, whereas the
// setValue used in TextSizes throws on a text that is too long.
class TypingRules : public FieldRules, public ::testing::WithParamInterface<Corte> {};

TEST_P(TypingRules, typedTextIsCutNeverRefused)
{
    db::DataSet& ds = *Dados->findChild<db::DataSet*>(QString::fromLatin1(GetParam().dataSet));
    // SetUp has already opened Paciente, while the other datasets named in the table may still be
    // closed.
    if (!ds.active())
        ds.open();
    ds.append();
    db::Field& f = ds.field(QString::fromLatin1(GetParam().campo));
    f.setText(GetParam().digitado);
    EXPECT_EQ(f.asString(), GetParam().guardado);
    // The new row is dropped without a post, so the cases need not fill in the required fields.
    ds.cancel();
}

// The start of the text is what survives: "01099" becomes "010" and "23" becomes "2".
INSTANTIATE_TEST_SUITE_P(
    Campos, TypingRules,
    ::testing::Values(Corte{"CPS7", "POSOLOGIA", "12", "1"}, Corte{"CPS7", "VIA", "OR", "O"},
                      Corte{"CPS7", "ADMINISTRACAO", "AB", "A"}, Corte{"CPS7", "MEDICAMENTO", QString(70, 'M'), QString(60, 'M')},
                      Corte{"Paciente", "CIDADE", QString(25, 'C'), QString(20, 'C')},
                      Corte{"Paciente", "CIVIL", "23", "2"}, Corte{"Paciente", "COR", "BR", "B"},
                      Corte{"Paciente", "NACIONALIDADE", "01099", "010"}, Corte{"CPS1", "TIPODOENCA", "AB", "A"},
                      Corte{"CPS1", "INDICAACIDENTE", "90", "9"}, Corte{"CPSOBS", "GRAVIDADE2", "VM", "V"}));

TEST_F(FieldRules, typingInBrowseStateIsIgnored)
{
    const QVariant k = support::insertRow(db(), "PACIENTE", {{"A_NOME", "JOANA"}, {"CIVIL", "2"}}, "CODIGOPAC");
    ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->Paciente, k));
    db::Field& civil = Dados->Paciente->field("CIVIL");
    // The handler is called directly rather than through setText, so it is the handler itself that
    // has to ignore the text while the dataset is not being edited.
    civil.onSetText(civil, QStringLiteral("3"));
    EXPECT_EQ(civil.asString(), QStringLiteral("2"));
    EXPECT_EQ(Dados->Paciente->state(), db::State::Browse);
}

TEST_F(FieldRules, queueTicketCounterStaysWithinItsRange)
{
    support::insertRow(db(), "GUICHE", {{"INDICE", 1}, {"GUICHE", 1}, {"NOME", "GUICHÊ 1"}, {"NUMERO", 998}});
    db::DataSet& g = *Dados->GUICHE;
    g.open();
    g.edit();
    // Both refusals come at the assignment, not at the post, and they leave the edit open: 999,
    // the highest number accepted, can still be set and posted afterwards.
    EXPECT_THROW(g.field("NUMERO").setValue(1000), db::DataError);
    EXPECT_THROW(g.field("NUMERO").setValue(-1), db::DataError);
    g.field("NUMERO").setValue(999);
    g.post();
    EXPECT_EQ(support::countRows(db(), "GUICHE", "NUMERO = 999"), 1);
}

}  // namespace
}  // namespace dadostest

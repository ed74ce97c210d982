// The booking's field rules: what the patient, CID-10 and procedure codes check and copy.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "CirurgiaFixture.h"
#include "data/consulta/xConsultaProc.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace cirurgiatest {
namespace {


// Writes codes into the fields of a booking in edit and checks which are refused and what the
// accepted ones copy into other fields. SetUp stores patients, CID-10 entries and procedures, each
// made to meet or break one rule. The usual path is editando, which stores a booking and puts it
// in edit, then escreve, which sets a field and tells whether its rule let it through. Rules read
// other fields of the same row, so the patient and the plan must be in place before the code under
// test.
class CamposMarcacao : public Cirurgia {
protected:
    void SetUp() override
    {
        Cirurgia::SetUp();
        convenio({{"A_NOME", "OUTRO"}}, 9);
        // RESTRSEXO "1" limits the entry to men and "3" to women; K35 is stored without a
        // restriction.
        support::insertRow(db(), "CID", {{"CID10", "N40"}, {"DESCR", "HIPERPLASIA DA PROSTATA"}, {"RESTRSEXO", "1"}});
        support::insertRow(db(), "CID", {{"CID10", "O80"}, {"DESCR", "PARTO UNICO ESPONTANEO"}, {"RESTRSEXO", "3"}});
        support::insertRow(db(), "CID", {{"CID10", "K35"}, {"DESCR", "APENDICITE AGUDA"}});
        servico("30101010", 99, {});                                        // another plan's table
        servico("30101020", 10, {{"ATIVO", "N"}});
        // This table is 20 and others are 10; the booking's plan accepts codes from both, but not
        // from table 99.
        servico("30101030", 20, {{"A_SEXO", "M"}});
        servico("30101040", 10, {{"A_MINIMO", 18}, {"A_MAXIMO", 60}});
        servico("30101050", 20, {});
        ana = paciente("ANA LIMA", {{"SEXO", "F"}, {"NASC", dia(Dia.addYears(-18))}});   // turns 18 on the day
        // Born one day later than Ana, so she is still 17 on the booking's day. Her plan differs
        // as well, which the patient test uses to see whether the booking's plan is replaced.
        bia = paciente("BIA COSTA", {{"SEXO", "F"}, {"NASC", dia(Dia.addYears(-18).addDays(1))}, {"CONVENIO", 9}});
        caio = paciente("CAIO MELO", {{"SEXO", "M"}, {"TELEFONE", "71999990000"}});
    }

    // Values in extra replace the defaults, so an inactive procedure is made by passing ATIVO "N".
    int servico(const QString& codigo, int tabela, const QVariantMap& extra)
    {
        return support::insertRow(db(), "SERVICOS",
                                  junta({{"A_CODAMB", codigo}, {"A_NOME", "PROC " + codigo}, {"TABELA", tabela}, {"ATIVO", "S"}},
                                        extra),
                                  "CODIGOSERV")
            .toInt();
    }

    // A booking of the day being edited in the form.
    db::DataSet& editando(const QVariantMap& colunas = {})
    {
        const qint64 n = marcacao(Dia, QTime(8, 0), colunas);
        TMarcacCirurgica& f = abre(Dia);
        db::DataSet& m = *f.MarcaCirurgia;
        EXPECT_TRUE(m.locate("NUMERO", n));
        m.edit();
        return m;
    }

    // Sets a field as the user would; false when the rule refused it (the value stays).
    bool escreve(db::DataSet& m, const char* campo, const QVariant& valor)
    {
        // A rule refuses by throwing db::Abort. That alone is turned into false; another exception
        // goes on and fails the test.
        try {
            m.field(QString::fromLatin1(campo)).setValue(valor);
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    }

    int ana = 0, bia = 0, caio = 0;
};

TEST_F(CamposMarcacao, thePatientFillsNameAndPhoneAndThePlanOnlyWhenEmpty)
{
    // The null plan replaces the fixture's default, leaving a gap for the patient's own plan to
    // fill.
    db::DataSet& m = editando({{"CONVENIO", QVariant()}});
    ASSERT_TRUE(escreve(m, "CODIGOPAC", caio));
    EXPECT_EQ(m.field("PACIENTE").asString(), "CAIO MELO");
    EXPECT_EQ(m.field("TELEFONE").asString(), "71999990000");
    EXPECT_EQ(m.field("CONVENIO").asInteger(), Plano);
    EXPECT_EQ(m.field("SEXO").asString(), "M");
    ASSERT_TRUE(escreve(m, "CODIGOPAC", bia));   // plan 9 of her own, the booking keeps its plan
    EXPECT_EQ(m.field("PACIENTE").asString(), "BIA COSTA");
    EXPECT_EQ(m.field("CONVENIO").asInteger(), Plano);
    dialogs.expect(ui::Information, "Paciente não Cadastrado!");
    // No patient has this code, so the message appears and the field keeps Bia's.
    EXPECT_FALSE(escreve(m, "CODIGOPAC", 99999));
    EXPECT_EQ(m.field("CODIGOPAC").asInteger(), bia);
}

TEST_F(CamposMarcacao, clearingThePatientNeedsTheDeleteRightExceptForTheMasterUser)
{
    direitos("N");
    db::DataSet& m = editando({{"CODIGOPAC", ana}, {"PACIENTE", "ANA LIMA"}});
    dialogs.expect(ui::Error, "Seu usuário não está autorizado a limpar o campo paciente");
    EXPECT_FALSE(escreve(m, "CODIGOPAC", QVariant()));
    EXPECT_EQ(m.field("CODIGOPAC").asInteger(), ana);
    // The user changes while the row is in edit, so the right is seen to be checked when the field
    // is written, not when the form opens.
    entraMestre();
    EXPECT_TRUE(escreve(m, "CODIGOPAC", QVariant()));
    // Clearing the code does not clear the name.
    EXPECT_EQ(m.field("PACIENTE").asString(), "ANA LIMA");
}

TEST_F(CamposMarcacao, cidRestrictedToOneSex)
{
    const struct {
        const char* cid;
        // A pointer lets a case say "no patient" with null, apart from the three patients of the
        // fixture.
        int* paciente;
        const char* recusa;
    } casos[] = {
        {"N40", &ana, "CID-10 Exclusivo para Paciente do Sexo Masculino"},
        {"O80", &caio, "CID-10 Exclusivo para Paciente do Sexo Feminino"},
        {"N40", &caio, nullptr},
        {"O80", &ana, nullptr},
        {"N40", nullptr, nullptr},   // a booking without patient takes any CID
        {"Z99", &ana, "Cid-10 não cadastrado."},
    };
    for (const auto& c : casos) {
        db::DataSet& m = editando();
        // The patient goes in first, because the CID rule compares the entry with the sex already
        // in the row.
        if (c.paciente) {
            ASSERT_TRUE(escreve(m, "CODIGOPAC", *c.paciente));
        }
        if (c.recusa)
            dialogs.expect(ui::Error, c.recusa);
        EXPECT_EQ(escreve(m, "CID", c.cid), c.recusa == nullptr) << c.cid;
        // The booking starts without a CID, so after a refusal the field must still read as empty.
        EXPECT_EQ(m.field("CID").asString(), c.recusa ? QString() : QString::fromLatin1(c.cid)) << c.cid;
        TMarcacCirurgica::Destroi();
    }
}

TEST_F(CamposMarcacao, procedureCodesCheckedAgainstThePlanAndThePatient)
{
    const QString inativo = "Procedimento/Taxa: \rPROC 30101020\rnão esta Ativado para cobrança em Cadastro de "
                            "Procedimentos!\rDuvidas entre em contato com o faturamento.";
    const struct {
        const char* campo;
        const char* codigo;
        int* paciente;
        QString recusa;
    } casos[] = {
        {"CODIGOAMB", "30101010", nullptr, "Procedimento não Cadastrado!"},
        {"CODIGOAMB1", "30101020", nullptr, inativo},
        {"CODIGOAMB2", "30101030", &ana,
         "Imcopatibilidade Procedimento x Sexo do Paciente\rProcedimento indicado apenas p/ o Sexo Masculino"},
        {"CODIGOAMB2", "30101030", &caio, {}},
        {"CODIGOAMB3", "30101040", &ana, {}},   // 18 on the booking's day
        {"CODIGOAMB3", "30101040", &bia,
         "Imcopatibilidade Procedimento x Idade do Paciente\rProcedimento indicado apenas p/ idade >= 18 e <= 60\r"
         "A Idade do Paciente na data do Atendimento é de 17"},
        {"CODIGOAMB4", "30101050", nullptr, {}},
    };
    for (const auto& c : casos) {
        // The plan is given explicitly because it decides which procedure tables the codes are
        // looked up in.
        db::DataSet& m = editando({{"CONVENIO", Plano}});
        if (c.paciente) {
            ASSERT_TRUE(escreve(m, "CODIGOPAC", *c.paciente));
        }
        if (!c.recusa.isEmpty())
            dialogs.expect(ui::Error, c.recusa);
        EXPECT_EQ(escreve(m, c.campo, c.codigo), c.recusa.isEmpty()) << c.campo << " " << c.codigo;
        // "CODIGOAMB" has 9 letters, so what follows is the slot number. CODIGOAMB gives an empty
        // slot and n = 1, hence SERV_1 and CODIGOPROC; CODIGOAMB3 gives "3" and n = 4, hence
        // SERV_4 and CODIGOPROC3. The names count from 1, while the codes count from an unnumbered
        // first one.
        const QString slot = QString::fromLatin1(c.campo).mid(9);
        const int n = slot.isEmpty() ? 1 : slot.toInt() + 1;
        if (c.recusa.isEmpty()) {
            EXPECT_EQ(m.field("SERV_" + QString::number(n)).asString(), "PROC " + QString::fromLatin1(c.codigo));
            EXPECT_GT(m.field("CODIGOPROC" + slot).asInteger(), 0);
        } else {
            EXPECT_TRUE(m.field(c.campo).isNull());
        }
        TMarcacCirurgica::Destroi();
    }
}

// The procedure lists of the booking panel: a slot's button writes that slot's code; F1 or
// Space in a slot's code edit puts a browsing row into edit and writes the code there.
TEST_F(CamposMarcacao, theProcedureListsWriteTheCodeOfTheirSlot)
{
    ui::testing::ScriptedModal modal;
    // Queues the answer for the next procedure list: it stands on the wanted code and returns 1 to
    // accept it. It must be called before the click or key that opens the list.
    const auto escolhe = [&modal](const char* codigo) {
        modal.answer<TConsultaProc>([codigo](TConsultaProc& c) {
            EXPECT_TRUE(c.Query1->locate("A_CODAMB", QString::fromLatin1(codigo))) << codigo;
            return 1;
        });
    };
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"CONVENIO", Plano}});
    TMarcacCirurgica& f = abre(Dia);
    db::DataSet& m = *f.MarcaCirurgia;
    ASSERT_TRUE(m.locate("NUMERO", n));
    EXPECT_FALSE(f.BtListaProc[0]->isEnabled());   // procedures 1 to 3 only while the row is edited
    EXPECT_TRUE(f.BtListaProc[4]->isEnabled());
    m.edit();
    EXPECT_TRUE(f.BtListaProc[0]->isEnabled());
    escolhe("30101050");
    f.BtListaProc[4]->click();
    EXPECT_EQ(m.field("CODIGOAMB4").asString(), "30101050");
    EXPECT_EQ(m.field("SERV_5").asString(), "PROC 30101050");   // the slot's rule ran
    // The first slot must stay empty, which shows that the button wrote to its own slot and not to
    // a fixed one.
    EXPECT_TRUE(m.field("CODIGOAMB").isNull());
    // Cancelling returns the row to browsing, which the key presses below need as their starting
    // point.
    m.cancel();

    for (const Qt::Key tecla : {Qt::Key_F1, Qt::Key_Space}) {
        SCOPED_TRACE(int(tecla));
        escolhe("30101050");
        // Space carries its character as a real key press does, while F1 has no text.
        QKeyEvent e(QEvent::KeyPress, tecla, Qt::NoModifier, tecla == Qt::Key_Space ? QStringLiteral(" ") : QString());
        // sendEvent delivers the key directly and returns when it has been handled, so the edit
        // needs no focus and the result can be checked at once.
        QCoreApplication::sendEvent(f.edCodAmb[1], &e);
        EXPECT_EQ(m.state(), db::State::Edit);
        EXPECT_EQ(m.field("CODIGOAMB1").asString(), "30101050");
        m.cancel();
    }
}

TEST_F(CamposMarcacao, theExemptCodesLeaveTheSlotsKeyAndNameUntouched)
{
    for (const char* codigo : {"17120012", "17120020", "17120039"}) {
        // The slot starts with key 77 so that a change would show. None of the three codes is in
        // SERVICOS, so an ordinary lookup would refuse them.
        db::DataSet& m = editando({{"CONVENIO", 9}, {"CODIGOPROC", 77}, {"CODIGOPAC", ana}});
        const QString nome = m.field("SERV_1").asString();
        EXPECT_TRUE(escreve(m, "CODIGOAMB", codigo)) << codigo;
        EXPECT_EQ(m.field("CODIGOPROC").asInteger(), 77);
        EXPECT_EQ(m.field("SERV_1").asString(), nome);
        TMarcacCirurgica::Destroi();
    }
}

TEST_F(CamposMarcacao, theSpecialtyIsCheckedOnlyForABookingWithAPatient)
{
    support::insertRow(db(), "ESPECIALIDADE", {{"CODESP", "CG"}, {"NOME", "CIRURGIA GERAL"}});
    // With PACIENTE null the row is a free slot, and even the unknown specialty ZZ is taken
    // without a message.
    db::DataSet& livre = editando({{"PACIENTE", QVariant()}});
    EXPECT_TRUE(escreve(livre, "ESPECIALIDADE", "ZZ"));
    TMarcacCirurgica::Destroi();
    db::DataSet& m = editando();
    dialogs.expect(ui::Error, "Especialidade não Cadastrado");
    EXPECT_FALSE(escreve(m, "ESPECIALIDADE", "ZZ"));
    // A refusal does not block the field: the next valid code is accepted, and its name is copied
    // into NOME.
    EXPECT_TRUE(escreve(m, "ESPECIALIDADE", "CG"));
    EXPECT_EQ(m.field("NOME").asString(), "CIRURGIA GERAL");
}

}  // namespace
}  // namespace cirurgiatest

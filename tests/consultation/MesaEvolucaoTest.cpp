// The evolution entries and the anamnesis records of the desk under their authorship rules.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include "MesaFixture.h"
#include "consultation/xAtendMedCampo.h"
#include "consultation/xBuscaAtdAnteriorEndo.h"
#include "core/xPrograma.h"
#include "data/xDados.h"
#include "data/xDadosCPSMed.h"
#include "fixtures/Rows.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/richtext/PlainText.h"
#include "platform/ui/DBRichEdit.h"

namespace {

using mesatest::MesaTest;

// Fixture for the evolution entries. SetUp gives the globals IPMaquina and VersaoSistema known
// values, so the stamps written by the desk can be compared literally, creates one attendance and
// moves to it. Tests insert their rows straight into the tables, then open the desk with criaMesa
// or mesaNaPagina and read the result from its datasets or from the tables again.
class MesaEvolucao : public MesaTest {
protected:
    void SetUp() override
    {
        MesaTest::SetUp();
        // The old values are kept before they are overwritten. Both are globals, so without the
        // restore in TearDown the made-up address and version would leak into whatever test runs
        // next in the process.
        ipAntes = IPMaquina;
        versaoAntes = VersaoSistema;
        IPMaquina = QStringLiteral("10.1.2.3");
        VersaoSistema = QStringLiteral("Redoda-7.1");
        codigocps = atendimento();
        posiciona(codigocps);
        // A_NOME is not filler: the refusal messages quote it as the author of the entry.
        support::insertRow(db(), "USUARIOS", {{"CODIGO", kColega}, {"A_NOME", "JOAO ENFERMEIRO"}, {"ATIVO", "S"}});
    }
    void TearDown() override
    {
        IPMaquina = ipAntes;
        VersaoSistema = versaoAntes;
        MesaTest::TearDown();
    }
    // Changes one column of a physician's row. The column name is spliced into the SQL because an
    // identifier cannot be a bound parameter, so callers must pass a literal name; the value
    // itself is bound.
    void medicoColuna(int medico, const char* coluna, const QVariant& valor)
    {
        db::exec(db(), QStringLiteral("UPDATE MEDICOS SET %1 = :V WHERE A_MEDICOS = :M").arg(QLatin1String(coluna)),
                 {{"V", valor}, {"M", medico}});
        db().defaultTransaction().commitRetaining();
        // Closing the dataset drops any rows it has already fetched, so the next open reads the
        // changed column.
        Dados->PesquisaMed->close();
    }
    // Inserts an entry for the fixture's attendance and returns its EVOLUCAO key. It is of type 2
    // unless the caller passes TIPO again in mais, as the vital-sign tests do with "7".
    int evolucao(int usuario, const QDateTime& quando, const QVariantMap& mais = {})
    {
        return support::insertRow(db(), "EVOLUCAOENF",
                                  junta({{"CODIGOCPS", codigocps}, {"USER1", usuario}, {"DATAHORA", quando},
                                         {"TIPO", "2"}, {"CONTEUDO", "evolucao"}},
                                        mais),
                                  "EVOLUCAO")
            .toInt();
    }
    // The statement must use the parameter :C, which is bound to the fixture's attendance; the
    // first column of the first row comes back as an integer.
    int linhas(const char* sql)
    {
        return db::scalar(db(), QString::fromLatin1(sql), {{"C", codigocps}}).toInt();
    }
    // Points the vital-sign dataset at the fixture's attendance. It is closed first, so the
    // parameter takes effect on a fresh open even if the desk had already opened it.
    void abreSinaisVitais(TCad_CPSMed& m)
    {
        m.Evolucao()->close();
        m.Evolucao()->param("CODIGOCPS").setValue(codigocps);
        m.Evolucao()->open();
    }

    // Must differ from kUsuario, otherwise the ownership refusals would have nothing to refuse.
    static constexpr int kColega = 8;
    int codigocps = 0;
    QString ipAntes, versaoAntes;
};

TEST_F(MesaEvolucao, thePageOnScreenFollowsTheNextAttendanceTheDeskIsOpenedFor)
{
    const QDateTime agora = QDateTime::currentDateTime();
    evolucao(kUsuario, agora.addSecs(-60), {{"CONTEUDO", "do primeiro"}});
    const int proximo = atendimento();
    // Each attendance gets one entry with its own text, so a page still holding the previous
    // attendance shows up in the key as well as in the text.
    support::insertRow(db(), "EVOLUCAOENF", {{"CODIGOCPS", proximo}, {"USER1", kUsuario}, {"DATAHORA", agora},
                                             {"TIPO", "2"}, {"CONTEUDO", "do seguinte"}},
                       "EVOLUCAO");
    db().defaultTransaction().commitRetaining();
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvoluc);
    ASSERT_EQ(m.Evolucao1()->field("CODIGOCPS").asInteger(), codigocps);
    // Only the attendance changes here. The test neither switches the page nor reopens the
    // dataset, so the desk has to refresh the page on screen by itself.
    posiciona(proximo);
    EXPECT_EQ(m.PaginaRegistro(), m.TabEvoluc());
    ASSERT_EQ(m.Evolucao1()->recordCount(), 1);
    EXPECT_EQ(m.Evolucao1()->field("CODIGOCPS").asInteger(), proximo);
    EXPECT_EQ(m.Evolucao1()->field("CONTEUDO").asString(), "do seguinte");
}

TEST_F(MesaEvolucao, onlyAPhysicianAddsAnEvolutionAndItIsStampedAsHis)
{
    // The council stored in the physician's row decides. With COREN the click ends in the message,
    // the dataset stays in Browse and no row is written.
    medicoColuna(kMedico, "TIPOCONSELHO", "COREN");
    {
        TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvoluc);
        dialogs.expect(ui::Information,
                       "Olá MARIA OPERADORA!\rAtualmente seu conselho profissional está definido como COREN\r"
                       "Area exclusiva para Profissionais Médicos (CRM)\rSe deseja incluir algum tipo de evolução\r"
                       "Vá ao Menu Principal->Profissionais->Evolução");
        m.Incluir()->click();
        EXPECT_EQ(m.Evolucao1()->state(), db::State::Browse);
        EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 0);
        // The desk is dropped before the council changes, so the second half works with one
        // created after the row says CRM.
        mesa.reset();
    }

    medicoColuna(kMedico, "TIPOCONSELHO", "CRM");
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvoluc);
    // One second of slack keeps the comparison with DATA1 valid even if the stored time has lost
    // its fraction of a second.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    m.Incluir()->click();
    ASSERT_EQ(m.Evolucao1()->state(), db::State::Insert);
    // While the insert is pending the buttons swap: saving becomes possible and a second insert
    // does not.
    EXPECT_TRUE(m.BitBtnGravar()->isEnabled());
    EXPECT_FALSE(m.Incluir()->isEnabled());
    m.Evolucao1()->field("CONTEUDO").setValue(QStringLiteral("Paciente estável"));
    m.BitBtnGravar()->click();
    EXPECT_EQ(m.Evolucao1()->state(), db::State::Browse);
    // The stamps are read back with a separate statement, so they are checked as stored in the
    // table and not as held in the desk's dataset.
    db::Statement st(db());
    st.setSql("SELECT TIPO, USER1, DATA1, IP, VERSAO, IMPRESSO, DATAHORA FROM EVOLUCAOENF WHERE CODIGOCPS = :C");
    st.param("C").setValue(codigocps);
    st.execute();
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.value("TIPO").toString(), "2");
    EXPECT_EQ(st.value("USER1").toInt(), kUsuario);
    EXPECT_GE(st.value("DATA1").toDateTime(), antes);
    EXPECT_EQ(st.value("IP").toString(), "10.1.2.3");
    EXPECT_EQ(st.value("VERSAO").toString(), "Redoda-7.1");
    EXPECT_EQ(st.value("IMPRESSO").toString(), "N");
    // TIPOEVOLUCAO is the readable form of TIPO: "2" shows as "Médica".
    EXPECT_EQ(m.Evolucao1()->field("TIPOEVOLUCAO").asString(), "Médica");
}

TEST_F(MesaEvolucao, anotherUsersEntryCanNeitherBeChangedNorDeleted)
{
    const int alheia = evolucao(kColega, QDateTime::currentDateTime());
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvoluc);
    ASSERT_TRUE(m.Evolucao1()->locate("EVOLUCAO", alheia));
    // One text serves changing and deleting alike. It names the current user first and the author
    // of the entry second.
    const char* recusa = "Atenção! Esse Registro não foi feito por você MARIA OPERADORA\r"
                         "Esse Registro foi feito pelo usuário JOAO ENFERMEIRO\rImpossivel Alterar";
    dialogs.expect(ui::Information, recusa);
    m.Alterar()->click();
    EXPECT_EQ(m.Evolucao1()->state(), db::State::Browse);

    // Deleting asks for confirmation before the author is checked, so even a Yes ends in the
    // refusal and the row count stays at 1.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    dialogs.expect(ui::Information, recusa);
    m.ExcluirEvolucao()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);

    // The same rules hold on the vital-sign entries.
    const int sinais = evolucao(kColega, QDateTime::currentDateTime(), {{"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"}});
    abreSinaisVitais(m);
    ASSERT_TRUE(m.Evolucao()->locate("EVOLUCAO", sinais));
    dialogs.expect(ui::Information, recusa);
    // edit() is called on the dataset itself, without a button. The rule therefore has to sit in
    // the dataset: it aborts the call with db::Abort and leaves the state at Browse.
    EXPECT_THROW(m.Evolucao()->edit(), db::Abort);
    EXPECT_EQ(m.Evolucao()->state(), db::State::Browse);
}

TEST_F(MesaEvolucao, anOwnEntryOfYesterdayCannotBeChangedTodayButCanBeDeleted)
{
    // The two times sit on either side of midnight because the limit is the calendar day and not a
    // number of hours. At 00:05 the 23:59 entry is only six minutes old and can no longer be
    // changed.
    const int ontem = evolucao(kUsuario, QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59)));
    const int hoje = evolucao(kUsuario, QDateTime(QDate::currentDate(), QTime(0, 0)));
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvoluc);
    ASSERT_TRUE(m.Evolucao1()->locate("EVOLUCAO", ontem));
    dialogs.expect(ui::Warning, "Atenção\rNão é possivel modificar a evolução\rprazo de alteração esgotado!");
    m.Alterar()->click();
    EXPECT_EQ(m.Evolucao1()->state(), db::State::Browse);

    ASSERT_TRUE(m.Evolucao1()->locate("EVOLUCAO", hoje));
    m.Alterar()->click();
    ASSERT_EQ(m.Evolucao1()->state(), db::State::Edit);
    // Entering Edit already fills the second set of stamps, USER2, IP1 and VERSAO1, before
    // anything is posted. The first set, written on insert, is a separate group of columns.
    EXPECT_EQ(m.Evolucao1()->field("USER2").asInteger(), kUsuario);
    EXPECT_EQ(m.Evolucao1()->field("IP1").asString(), "10.1.2.3");
    EXPECT_EQ(m.Evolucao1()->field("VERSAO1").asString(), "Redoda-7.1");
    // The pending edit is discarded so that the deletion below starts from a dataset in Browse.
    m.BitBtnCancelar()->click();

    ASSERT_TRUE(m.Evolucao1()->locate("EVOLUCAO", ontem));
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    // The day limit does not apply to deletion: of the two entries only today's is left, hence the
    // count of 1.
    m.ExcluirEvolucao()->click();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C"), 1);
}

TEST_F(MesaEvolucao, aVitalSignEntryIsNeverDatedAheadAndStoolsArePlusSignsOnly)
{
    TCad_CPSMed& m = criaMesa();
    abreSinaisVitais(m);
    // A new vital-sign entry arrives prefilled with its type, a fixed text and a zero for IV; the
    // test sets none of them.
    m.Evolucao()->append();
    EXPECT_EQ(m.Evolucao()->field("TIPO").asString(), "7");
    EXPECT_EQ(m.Evolucao()->field("CONTEUDO").asString(), "SINAIS VITAIS");
    EXPECT_EQ(m.Evolucao()->field("IV").asInteger(), 0);

    // The proposed time is remembered because a refused value must leave the field as it was, not
    // empty it.
    const QDateTime proposto = m.Evolucao()->field("DATAHORA").asDateTime();
    dialogs.expect(ui::Warning, "Não é permitido evolução/anotação futura!");
    EXPECT_THROW(m.Evolucao()->field("DATAHORA").setValue(QDateTime::currentDateTime().addSecs(60)), db::Abort);
    EXPECT_EQ(m.Evolucao()->field("DATAHORA").asDateTime(), proposto);
    // The instant is taken just before it is assigned, so it cannot lie in the future when the
    // field checks it. This is the accepted side of the limit; 60 seconds ahead is the refused
    // one.
    const QDateTime agora = QDateTime::currentDateTime();
    m.Evolucao()->field("DATAHORA").setValue(agora);
    EXPECT_EQ(m.Evolucao()->field("DATAHORA").asDateTime(), agora);

    // The order matters: the loop ends on four signs, and that is the value the refusals below
    // expect to find untouched.
    for (const char* aceito : {"", "+", "++", "+++", "++++"}) {
        m.Evolucao()->field("DEJECAO").setValue(QString::fromLatin1(aceito));
        EXPECT_EQ(m.Evolucao()->field("DEJECAO").asString(), QString::fromLatin1(aceito));
    }
    for (const char* recusado : {"+ +", "x", "++x"}) {
        dialogs.expect(ui::Information, "Só permitido + ou espaços em branco");
        EXPECT_THROW(m.Evolucao()->field("DEJECAO").setValue(QString::fromLatin1(recusado)), db::Abort) << recusado;
        EXPECT_EQ(m.Evolucao()->field("DEJECAO").asString(), "++++");
    }
    // A fifth sign does not fit the column: refused with the field's length message.
    EXPECT_THROW(m.Evolucao()->field("DEJECAO").setValue(QStringLiteral("+++++")), db::DataError);
    // No dialog is expected for the fifth sign. The length error comes as db::DataError, whereas a
    // wrong character shows a message and raises db::Abort, and both leave the four signs in
    // place.
    EXPECT_EQ(m.Evolucao()->field("DEJECAO").asString(), "++++");
    EXPECT_FALSE(DejecaoValida(QStringLiteral("+++++")));
    // The refused values have not spoiled the record: it can still be posted and is counted once
    // as type 7.
    m.Evolucao()->post();
    EXPECT_EQ(linhas("SELECT COUNT(*) FROM EVOLUCAOENF WHERE CODIGOCPS = :C AND TIPO = '7'"), 1);
}

TEST_F(MesaEvolucao, vitalSignsAboveTheirCeilingAreRefusedAsTyped)
{
    TCad_CPSMed& m = criaMesa();
    abreSinaisVitais(m);
    m.Evolucao()->append();
    // The ceilings are inclusive. For FR, 200 is taken, 201 is refused with a message naming FR
    // and 200, and the field still holds 200 afterwards.
    const struct {
        const char* campo;
        int maximo;
    } tetos[] = {{"FR", 200}, {"FC", 500}, {"PAS", 300}, {"PAD", 200}, {"PIC", 100}, {"SO2", 100},
                 {"GLICEMIA", 1000}, {"DOR", 10}, {"VO", 3000}, {"IV", 3000}, {"SANGUE", 3000}};
    for (const auto& t : tetos) {
        m.Evolucao()->field(t.campo).setValue(t.maximo);
        EXPECT_EQ(m.Evolucao()->field(t.campo).asInteger(), t.maximo) << t.campo;
        dialogs.expect(ui::Warning, QStringLiteral("Valor acima do máximo permitido para %1: %2")
                                        .arg(QLatin1String(t.campo))
                                        .arg(t.maximo));
        // The check runs while the value is assigned, not when the record is posted, so the
        // exception comes out of setValue.
        EXPECT_THROW(m.Evolucao()->field(t.campo).setValue(t.maximo + 1), db::Abort) << t.campo;
        EXPECT_EQ(m.Evolucao()->field(t.campo).asInteger(), t.maximo) << t.campo;
    }
    // The record served only to try the fields and is thrown away without being posted.
    m.Evolucao()->cancel();
}

TEST_F(MesaEvolucao, balanceOfIntakeAndOutputWithTheDrains)
{
    // The intake is 500 + 1000 + 100 + 0 = 1600. The output is 800 of urine plus the drains, 50 +
    // 50 = 100, so 900 in all, and the balance is 1600 - 900 = 700.
    evolucao(kUsuario, QDateTime::currentDateTime().addSecs(-60),
             {{"TIPO", "7"}, {"CONTEUDO", "SINAIS VITAIS"}, {"VO", 500}, {"IV", 1000}, {"MED", 100}, {"SANGUE", 0},
              {"DIURESE", 800}, {"DRENOTORAXD", 50}, {"DRENOPORTOVACE", 50}, {"IMPRESSO", "S"}});
    TCad_CPSMed& m = criaMesa();
    abreSinaisVitais(m);
    ASSERT_EQ(m.Evolucao()->recordCount(), 1);
    EXPECT_EQ(m.Evolucao()->field("TOTALDRENO").asInteger(), 100);
    EXPECT_EQ(m.Evolucao()->field("BALANCO").asInteger(), 700);
    EXPECT_EQ(m.Evolucao()->field("IMPRESSO1").asString(), "Sim");
}

TEST_F(MesaEvolucao, theTextOfAWebEntryLosesItsTagsAndEveryEntity)
{
    evolucao(kUsuario, QDateTime::currentDateTime().addSecs(-60),
             {{"TIPO", "7"}, {"CONTEUDO", "<p>&Aacute;gua e &Aacute;lcool</p>"}});
    TCad_CPSMed& m = criaMesa();
    abreSinaisVitais(m);
    m.Evolucao()->close();
    // The second line of the query, index 1, is replaced while the dataset is closed, so the entry
    // is selected by its attendance alone. The parameter keeps its name, and the value given in
    // abreSinaisVitais has to survive the change.
    m.Evolucao()->sql().setLine(1, "WHERE EVOLUCAOENF.CODIGOCPS = :CODIGOCPS");
    m.Evolucao()->open();
    ASSERT_EQ(m.Evolucao()->recordCount(), 1);
    // The same entity occurs twice in the text on purpose: replacing just the first one would
    // leave "&Aacute;lcool" behind.
    EXPECT_EQ(m.Evolucao()->field("Texto").asString().trimmed(), "Água e Álcool");
    // The row was inserted without a value for IMPRESSO, and the display field has to show that as
    // "Não".
    EXPECT_EQ(m.Evolucao()->field("IMPRESSO1").asString(), "Não");
}

TEST(TiposEvolucao, kindsAndGestationalAge)
{
    // The last two pairs cover an unknown type and an empty one; both give an empty text instead
    // of an error.
    const std::pair<const char*, const char*> tipos[] = {
        {"N", "Enfermagem Evolução do RN"}, {"7", "Enfermagem Observação"}, {"1", "Enfermagem"}, {"2", "Médica"},
        {"3", "Nutrição"}, {"4", "Fisioterapia"}, {"5", "Serviços Social"}, {"6", "Serviços Psicologia"},
        {"8", "Serviços Fonoaudiologia"}, {"9", "Farmácia"}, {"O", "Odontologia"}, {"X", ""}, {"", ""}};
    for (const auto& [tipo, texto] : tipos)
        EXPECT_EQ(TextoTipoEvolucao(QString::fromLatin1(tipo)), QString::fromUtf8(texto)) << tipo;

    // Weeks are whole sevens and days the remainder: 20 = 2 * 7 + 6 gives two weeks and six days,
    // and 14 leaves no days. A negative count, from a date in the future, is held at zero.
    const std::pair<int, const char*> idades[] = {
        {0, "0 semana(s) e 0 dia(s)"}, {14, "2 semana(s) e 0 dia(s)"}, {20, "2 semana(s) e 6 dia(s)"}, {-3, "0 semana(s) e 0 dia(s)"}};
    for (const auto& [dias, texto] : idades)
        EXPECT_EQ(TempoGravidez(dias), QString::fromLatin1(texto)) << dias;
}

TEST_F(MesaEvolucao, gestationalAgeOnlyWhileTheObstetricRecordIsEdited)
{
    CriaDadosCPSMED(*Dados);
    // The data module is global and has to be destroyed however the test ends; the guard does so
    // even when an exception leaves the body early. It is declared before the desk reference,
    // right after the creation it undoes.
    const auto fim = qScopeGuard([] { DestroiDadosCPSMED(); });
    TCad_CPSMed& m = criaMesa();
    db::DataSet& parto = *DadosCPSMED->CPSParto;
    parto.param("CODIGOCPS").setValue(codigocps);
    parto.open();
    parto.append();
    // The exit handler is called directly, with no focus change. Without the date of the last
    // menstruation it must leave the age null and not write a zero age.
    m.DBEdit28Exit();
    EXPECT_TRUE(parto.field("TEMPO_GRAVIDEZ").isNull());
    // Twenty days back gives 20 = 2 * 7 + 6, the same case as in the plain function test above.
    parto.field("ULTIMA_MENSTRUACAO").setValue(QDate::currentDate().addDays(-20));
    m.DBEdit28Exit();
    EXPECT_EQ(parto.field("TEMPO_GRAVIDEZ").asString(), "2 semana(s) e 6 dia(s)");
    parto.cancel();
}

// ---------------------------------------------------------------- anamnesis records

class MesaAnamnese : public MesaEvolucao {
protected:
    void SetUp() override
    {
        MesaEvolucao::SetUp();
        // A minimal RTF document with a font table and two paragraphs. It is kept as bytes because
        // later tests require the stored text to equal it exactly.
        padrao = QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 HDA:\\par Queixa:\\par}");
        medicoColuna(kMedico, "ANAMNESE", QString::fromLatin1(padrao));
        MedicoDaMesa = kMedico;
    }
    // Counts by patient and professional, not by attendance, because that pair is what identifies
    // a record in CPSAMEV here.
    int registros(int medico)
    {
        return db::scalar(db(), "SELECT COUNT(*) FROM CPSAMEV WHERE CODIGOPAC = :P AND MEDICO = :M",
                          {{"P", kPaciente}, {"M", medico}})
            .toInt();
    }
    QByteArray padrao;
};

TEST_F(MesaAnamnese, theStandardAnamnesisFillsANewRecordOnlyForWhoAskedForIt)
{
    medicoColuna(kMedico, "MOSTRAANAMNESE", "N");
    mesaNaPagina(&TCad_CPSMed::TabAnamnese);
    // With "N" in MOSTRAANAMNESE, merely opening the page must not write a row.
    EXPECT_EQ(registros(kMedico), 0);
    mesa.reset();

    medicoColuna(kMedico, "MOSTRAANAMNESE", "S");
    MedicoDaMesa = kMedico;
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabAnamnese);
    // No button has been clicked: showing the page is enough to insert the standard text and store
    // it, so the row is already in the table.
    ASSERT_EQ(registros(kMedico), 1);
    const QByteArray gravado =
        db::scalar(db(), "SELECT ANAMENESE FROM CPSAMEV WHERE CODIGOPAC = :P", {{"P", kPaciente}}).toString().toUtf8();
    EXPECT_EQ(gravado, padrao);
    EXPECT_EQ(m.CPSAMEV()->field("USER1").asInteger(), kUsuario);
    EXPECT_EQ(m.CPSAMEV()->field("IP").asString(), "10.1.2.3");
    EXPECT_EQ(m.CPSAMEV()->field("DATA").asDate(), QDate::currentDate());
    EXPECT_TRUE(m.Botao2A()->isEnabled());
    EXPECT_FALSE(m.Botao1Incluir()->isEnabled());
}

TEST_F(MesaAnamnese, onlyTheProfessionalOrAnEmergencyPhysicianWritesInARecord)
{
    // The desk is opened for kOutroMedico while the logged-in physician is kMedico, which is the
    // mismatch the rule is about.
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvolucao, kOutroMedico);
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kOutroMedico}, {"EVOLUCAO", "dela"}});
    // The row was inserted behind the desk's back, so the record has to be opened again before it
    // can be edited.
    m.abreCPSAMEVDoProfissional();
    dialogs.expect(ui::Warning, "Só pode Alterar Dados do Proprio Profissional");
    EXPECT_THROW(m.CPSAMEV()->edit(), db::Abort);
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Browse);
    // The table is emptied to reach the other path, adding a record. There the refusal comes from
    // the button as an error message, while edit() shows a warning and throws.
    db::exec(db(), "DELETE FROM CPSAMEV");
    db().defaultTransaction().commitRetaining();
    m.abreCPSAMEVDoProfissional();
    dialogs.expect(ui::Error, "Só pode Alterar Dados do Proprio Profissional");
    m.BotaoAdicionarAMEV()->click();
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Browse);
    EXPECT_EQ(registros(kOutroMedico), 0);
    mesa.reset();

    // This flag in the physician's own row lifts the refusal. The new record still belongs to
    // kOutroMedico in MEDICO, and USER2 tells who really changed it.
    medicoColuna(kMedico, "MEDEMERGENCIA", "S");
    TCad_CPSMed& e = mesaNaPagina(&TCad_CPSMed::TabEvolucao, kOutroMedico);
    e.BotaoAdicionarAMEV()->click();
    ASSERT_EQ(e.CPSAMEV()->state(), db::State::Insert);
    EXPECT_EQ(e.CPSAMEV()->field("MEDICO").asInteger(), kOutroMedico);
    EXPECT_TRUE(e.CPSAMEV()->field("ANAMENESE").isNull());   // her record: not my standard text
    e.CPSAMEV()->field("EVOLUCAO").setValue(QStringLiteral("Reavaliada"));
    e.Botao1EIncluir()->click();
    EXPECT_EQ(registros(kOutroMedico), 1);
    e.CPSAMEV()->edit();
    EXPECT_EQ(e.CPSAMEV()->field("USER2").asInteger(), kUsuario);
    EXPECT_EQ(e.CPSAMEV()->field("VERSAO1").asString(), "Redoda-7.1");
    e.CPSAMEV()->cancel();
}

// The physician types his first evolution of the patient straight into the empty page:
// the first key starts the record and stays in it, and "Gravar" stores the whole text.
TEST_F(MesaAnamnese, theFirstEvolutionTypedOnTheEmptyPageIsStoredWhole)
{
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabEvolucao);
    ASSERT_TRUE(m.CPSAMEV()->isEmpty());
    m.DBMemo2()->setFocus();
    // The keys arrive one at a time, and the first one moves the dataset from Browse to Insert. If
    // that change reloaded the memo, the letter already typed or the cursor position would be
    // lost, so the whole text is compared.
    QTest::keyClicks(m.DBMemo2(), QStringLiteral("Melhora da tosse"));
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Insert);
    EXPECT_EQ(m.DBMemo2()->toPlainText(), "Melhora da tosse");
    ASSERT_TRUE(m.Botao1EIncluir()->isEnabled());
    m.Botao1EIncluir()->click();
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Browse);
    ASSERT_EQ(registros(kMedico), 1);
    const QByteArray gravado =
        db::scalar(db(), "SELECT EVOLUCAO FROM CPSAMEV WHERE CODIGOPAC = :P", {{"P", kPaciente}}).toString().toLatin1();
    // The column holds RTF even for text typed plainly, so it is reduced to plain text before the
    // comparison.
    EXPECT_EQ(richtext::plainTextOfRtf(gravado).trimmed(), "Melhora da tosse");
}

TEST_F(MesaAnamnese, standardAnamnesisOnRequestAsksBeforeReplacing)
{
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kMedico}, {"ANAMENESE", "minha"}});
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabAnamnese);
    // Because a text exists, the button has to ask first. "No" must not even put the record into
    // Edit.
    dialogs.expect(ui::Warning, "Já existe uma anamnese feita deseja substitui-la?", ui::Button::No);
    m.bbAnamnese()->click();
    EXPECT_EQ(m.CPSAMEV()->state(), db::State::Browse);
    EXPECT_EQ(m.CPSAMEV()->field("ANAMENESE").asString(), "minha");

    // "Yes" only fills the field and leaves the record in Edit; nothing is posted yet, which is
    // why cancelling can still bring back "minha".
    dialogs.expect(ui::Warning, "Já existe uma anamnese feita deseja substitui-la?", ui::Button::Yes);
    m.bbAnamnese()->click();
    ASSERT_EQ(m.CPSAMEV()->state(), db::State::Edit);
    EXPECT_EQ(m.CPSAMEV()->field("ANAMENESE").asString().toUtf8(), padrao);
    dialogs.expect(ui::Warning, "Tem certeza que deseja cancelar as mudanças no registro?", ui::Button::Yes);
    m.Botao1Cancelar()->click();
    EXPECT_EQ(m.CPSAMEV()->field("ANAMENESE").asString(), "minha");
}

TEST_F(MesaAnamnese, theRecordButtonsWalkTheProfessionalsAndComeBack)
{
    TCad_CPSMed& m = mesaNaPagina(&TCad_CPSMed::TabAnamnese);
    support::insertRow(db(), "CPSAMEV", {{"CODIGOPAC", kPaciente}, {"MEDICO", kOutroMedico}, {"ANAMENESE", "dela"}});
    // The list is by name: DR CARLOS, then DRA BEATRIZ.
    m.Botao3A()->click();
    // The step is checked on the MEDICO parameter as well as on the text, since the records are
    // fetched per professional. On the way back the parameter alone is checked, because this test
    // inserts no record for kMedico.
    EXPECT_EQ(m.CPSAMEV()->param("MEDICO").value().toInt(), kOutroMedico);
    EXPECT_EQ(m.CPSAMEV()->field("ANAMENESE").asString(), "dela");
    m.bbVoltaAnam()->click();
    EXPECT_EQ(m.CPSAMEV()->param("MEDICO").value().toInt(), kMedico);
}

TEST_F(MesaEvolucao, theFieldEditorStoresOrDiscardsTheFieldItIsBoundTo)
{
    TCad_CPSMed& m = criaMesa();
    ASSERT_TRUE(m.SpeedButton62());
    m.SpeedButton62()->click();
    ASSERT_TRUE(m.AtendMedCampo());
    EXPECT_EQ(m.AtendMedCampo()->Panel1->text(), "HPP");
    EXPECT_EQ(m.AtendMedCampo()->DbMemo1->dataField(), "HPP");
    // The editor works on the shared CPS1 dataset, so the test can change the field there and
    // leave it to the editor's buttons to end the edit: Confirmar posts it, NaoConfirmar cancels
    // it.
    Dados->CPS1->edit();
    Dados->CPS1->field("HPP").setValue(QStringLiteral("Hipertenso"));
    m.AtendMedCampo()->Confirmar->click();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    EXPECT_EQ(db::scalar(db(), "SELECT HPP FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}}).toString(), "Hipertenso");

    // The pointer is kept to prove that the second button reuses the same window, only with
    // another title and field.
    TAtendMedCampo* editor = m.AtendMedCampo();
    m.SpeedButton25()->click();
    EXPECT_EQ(m.AtendMedCampo(), editor);   // one editor, bound anew
    EXPECT_EQ(editor->Panel1->text(), "Medicações em uso");
    Dados->CPS1->edit();
    Dados->CPS1->field("MEDICACAOEMUSO").setValue(QStringLiteral("Losartana"));
    editor->NaoConfirmar->click();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    // The cancelled text never reached the table, so the column is still null and not an empty
    // string.
    EXPECT_TRUE(db::scalar(db(), "SELECT MEDICACAOEMUSO FROM CPS1 WHERE CODIGOCPS = :C", {{"C", codigocps}}).isNull());
}

TEST_F(MesaEvolucao, theCopyButtonsPutTheSheetsTextOnTheClipboardAsRichText)
{
    TCad_CPSMed& m = criaMesa();
    // Cleared first, so that text left by another program or test cannot pass for the desk's copy.
    QApplication::clipboard()->clear();
    m.SpeedButton75()->click();   // no complaint yet: nothing
    const QMimeData* vazio = QApplication::clipboard()->mimeData();
    EXPECT_TRUE(!vazio || !vazio->hasFormat("text/rtf"));

    Dados->CPS1->edit();
    Dados->CPS1->field("ATENDIMENTO").setValue(QStringLiteral("Dor torácica"));
    Dados->CPS1->post();
    m.SpeedButton75()->click();
    // The clipboard data is fetched again: the pointer from before belongs to the clipboard and
    // may no longer be valid once its contents change.
    const QMimeData* d = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(d && d->hasFormat("text/rtf"));
    EXPECT_TRUE(d->data("text/rtf").startsWith("{\\rtf"));
    EXPECT_EQ(d->text().trimmed(), "Dor torácica");
}

}  // namespace

namespace {

TEST_F(MesaEvolucao, earlierEndocrinologyRecordsOfThePatientNewestFirst)
{
    const int antiga = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-60))}});
    const int recente = atendimento({{"A_DATAFAT", dia(QDate::currentDate().addDays(-30))}});
    // The current attendance gets a record too. Passing it as CODIGOCPS must leave it out, so two
    // of the three rows are listed.
    for (int c : {antiga, recente, codigocps})
        support::insertRow(db(), "REL_MED_ENDO", {{"CODIGOCPS", c}});
    TBuscaAtdAnteriorEndo busca(*Dados);
    EXPECT_EQ(busca.windowTitle(), "Busca Atendimento Anterior");
    busca.AtendAnteriorEndo->param("CODIGOPAC").setValue(kPaciente);
    busca.AtendAnteriorEndo->param("CODIGOCPS").setValue(codigocps);
    busca.AtendAnteriorEndo->open();
    ASSERT_EQ(busca.AtendAnteriorEndo->recordCount(), 2);
    // No row has been selected, so the choice is the first one, and with the newest first that is
    // the attendance of 30 days ago.
    EXPECT_EQ(busca.CodigoEscolhido(), recente);
    busca.show();
    busca.BitBtn2->click();
    EXPECT_EQ(busca.result(), QDialog::Rejected);
    EXPECT_FALSE(busca.isVisible());
}

}  // namespace

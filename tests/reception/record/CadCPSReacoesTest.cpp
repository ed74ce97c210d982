// What follows the attendance the record shows: the warnings of its notes and the treatment
// periods left open too long.
#include <QLabel>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"

namespace cadcpsreacoestest {
namespace {

using registrocpstest::CadCPSRegistro;

// Checks what the record does when it moves to another attendance: it shows the marked notes as
// warnings and closes treatment periods that stayed open past the limit in TravaTratDias. It also
// covers the tab of deleted items and the patient's photo. The fixture writes admissions and their
// INTER2 periods, and mostra makes the move that runs the handlers. Dialogs come up during that
// move, so a test states the ones it expects first and reads the period back from the database
// afterwards.
class CadCPSReacoes : public CadCPSRegistro {
protected:
    void preparaBanco() override
    {
        CadCPSRegistro::preparaBanco();
        support::insertRow(db(), "TRATAMENTO", {{"TRATAMENTO", 71}, {"NOME", "CLINICO"}});
    }
    // The record opened on another attendance and then moved to `codigocps`, as an opener
    // does: the handlers that follow the shown attendance run for it.
    TCad_CPS& mostra(int codigocps)
    {
        TCad_CPS& f = abreEm(atendimento());
        Dados->PosicionaNaChave(*Dados->CPS1, codigocps);
        return f;
    }
    // Type 3 in CODIGOPLA makes the attendance an admission, the kind whose periods are closed.
    // Both dates get the same day, from which the closing days are counted; colunas adds discharge
    // data where a test needs it.
    int internamento(const QDate& data, const QVariantMap& colunas = {})
    {
        return atendimento(junta({{"CODIGOPLA", 3}, {"A_DATAFAT", dia(data)}, {"A_DATA", dia(data)}}, colunas));
    }
    // Inserts a period without an end date, which is what makes it open, and returns its INTER2NO
    // key for doPeriodo. A_HORA carries only a time, so its date part is 30 December 1899, day
    // zero of the Delphi date format.
    int periodo(int cps, const QDate& inicio)
    {
        const int p = support::insertRow(db(), "INTER2", {{"CODIGOINT", cps}, {"TRATAMENTO", 71}, {"FATURANO", 0}, {"CONVENIO", kConvenio}, {"CODIGO", kUsuario},
                                                          {"A_HORA", QDateTime(QDate(1899, 12, 30), QTime(8, 0))},
                                                          {"A_DATA", dia(inicio)}},
                                         "INTER2NO")
                          .toInt();
        db().defaultTransaction().commitRetaining();
        return p;
    }
    QVariant doPeriodo(int p, const char* coluna) { return coluna_(p, coluna); }
    QVariant coluna_(int p, const char* c) { return coluna("INTER2", QString::fromLatin1(c), "INTER2NO", p); }
};

TEST_F(CadCPSReacoes, soAsNotasMarcadasSeguidasAvisam)
{
    const int cps = atendimento();
    // With marks S, N, S exactly one warning may come: the unmarked note separates the two marked
    // ones and only one of these is shown.
    for (const char* aviso : {"S", "N", "S"})
        support::insertRow(db(), "CPSCONTROLE", {{"CODIGOCPS", cps}, {"AVISO", aviso}, {"DETALHE", QString("NOTA ") + aviso}},
                           "INDICE");
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Warning, "Aviso importante\r\rNOTA S");
    mostra(cps);
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(CadCPSReacoes, periodoAbertoAlemDoPrazoFechaNaGrade)
{
    parametro("TravaTratDias", "30");
    const int cps = internamento(QDate(2026, 3, 1));
    const int p = periodo(cps, QDate(2026, 4, 15));
    // mostra passes no date, so the closing depends on the machine's clock. The test stops here
    // unless today is later than 1 May 2026, past the expected closing day.
    ASSERT_LT(QDate(2026, 5, 1), QDate::currentDate());
    // Shown on a later day: the grid of 1 March gives 31 March, the period closes 30 days on.
    dialogs.expect(ui::Warning, "O Tratamento CLINICO foi fechado automaticamente por está a mais de 30 dias em aberto.");
    mostra(cps);
    // The steps of 30 days run from the admission, not from the start of the period. 31 March
    // comes before the period began on 15 April, so the next step, 30 April, closes it after 15
    // days; counting from its start would give 15 May.
    EXPECT_EQ(doPeriodo(p, "A_DATAFIM").toDateTime().date(), QDate(2026, 4, 30));
    EXPECT_EQ(doPeriodo(p, "A_HORAFIM").toDateTime().time(), QTime(9, 59));
    EXPECT_EQ(doPeriodo(p, "TIPOALTATISS").toString(), "16");
}

TEST_F(CadCPSReacoes, altaAntesDoPrazoFechaNaAlta)
{
    parametro("TravaTratDias", "30");
    const QDateTime saida(QDate(2026, 4, 20), QTime(0, 0));
    // The discharge of 20 April comes before the grid day 30 April, so it sets the end of the
    // period. The first admission also has an hour and a reason, which the period must take over:
    // 14:30 and 12.
    const int comMotivo = internamento(QDate(2026, 3, 1), {{"DATASAIDA", saida},
                                                            {"HORASAIDA", QDateTime(QDate(2026, 4, 20), QTime(14, 30))},
                                                            {"TIPOALTATISS", "12"}});
    const int semMotivo = internamento(QDate(2026, 3, 1), {{"DATASAIDA", saida}});
    const int p1 = periodo(comMotivo, QDate(2026, 4, 15));
    const int p2 = periodo(semMotivo, QDate(2026, 4, 15));
    dialogs.expect(ui::Warning, "O Tratamento CLINICO foi fechado automaticamente por está a mais de 30 dias em aberto.");
    mostra(comMotivo);
    EXPECT_EQ(doPeriodo(p1, "A_DATAFIM").toDateTime().date(), QDate(2026, 4, 20));
    EXPECT_EQ(doPeriodo(p1, "A_HORAFIM").toDateTime().time(), QTime(14, 30));
    EXPECT_EQ(doPeriodo(p1, "TIPOALTATISS").toString(), "12");
    // Without a discharge reason one more warning is due, yet the period is still closed on the
    // day of discharge.
    dialogs.expect(ui::Warning, "Motivo Alta Tiss não informado na saída do paciente");
    dialogs.expect(ui::Warning, "O Tratamento CLINICO foi fechado automaticamente por está a mais de 30 dias em aberto.");
    // The record is already open from the call to mostra, so moving the dataset is enough to run
    // the handlers again.
    Dados->PosicionaNaChave(*Dados->CPS1, semMotivo);
    EXPECT_EQ(doPeriodo(p2, "A_DATAFIM").toDateTime().date(), QDate(2026, 4, 20));
}

TEST_F(CadCPSReacoes, prazoInvalidoOuAtendimentoAmbulatorialNaoFecha)
{
    const int cps = internamento(QDate(2026, 3, 1));
    const int p = periodo(cps, QDate(2026, 3, 1));
    // Zero, text and a negative number must each switch the closing off. The day is passed
    // directly, 92 days after the period began, so the clock plays no part and an accepted limit
    // would show as an end date.
    for (const char* prazo : {"0", "x", "-5"}) {
        trocaParametro("TravaTratDias", prazo);
        TCad_CPS& f = abreEm(cps);
        f.FechaTratamentosVencidos(QDate(2026, 6, 1));
        EXPECT_TRUE(doPeriodo(p, "A_DATAFIM").isNull()) << prazo;
        TCad_CPS::Destroi();
    }
    // Outpatient and emergency attendances never close periods when shown.
    trocaParametro("TravaTratDias", "1");
    // With a limit of 1 day and a start 90 days back the period is far overdue, so only the type
    // of attendance can keep it open.
    for (int tipo : {1, 2}) {
        const int amb = atendimento({{"CODIGOPLA", tipo}, {"A_DATAFAT", dia(QDate::currentDate().addDays(-90))}});
        const int q = periodo(amb, QDate::currentDate().addDays(-90));
        mostra(amb);
        EXPECT_TRUE(doPeriodo(q, "A_DATAFIM").isNull()) << tipo;
        TCad_CPS::Destroi();
    }
}

TEST_F(CadCPSReacoes, deletadosDoAtendimentoNaAbaEFechadosFora)
{
    const int cps = atendimento();
    const int outro = atendimento();
    for (int c : {cps, outro}) {
        // Each attendance gets one item that is then deleted by plain SQL, not through the record.
        // A count of 1 on the tab therefore proves that the list is restricted to the attendance
        // shown.
        const QVariant item = support::insertRow(db(), "CPS2", {{"CODIGOCPS2", c}, {"CODIGOAMB", "10101012"}, {"QUANTIDADE", 1},
                                                                {"A_MEDICOS", kMedico}, {"A_CODMOE", 1}},
                                                 "INDICE");
        db::exec(db(), "DELETE FROM CPS2 WHERE INDICE = :I", {{"I", item}});
    }
    db().defaultTransaction().commitRetaining();
    TCad_CPS& f = abreEm(cps);
    f.PageControl1->setCurrentWidget(f.Tela2());
    f.PageControl3()->setCurrentWidget(f.TabSheet7());
    ASSERT_TRUE(f.Deletados()->active());
    EXPECT_EQ(f.Deletados()->recordCount(), 1);
    EXPECT_EQ(f.Deletados()->field("CODIGOCPS").asInteger(), cps);
    EXPECT_EQ(f.Deletados()->field("CODIGOAMB").asString(), "10101012");
    f.PageControl3()->setCurrentWidget(f.tsGeral);
    EXPECT_FALSE(f.Deletados()->active());
}

TEST_F(CadCPSReacoes, fotoNaoRelidaParaOMesmoPaciente)
{
    TCad_CPS& f = abreEm(atendimento());
    // The label belongs to the form and goes with it. Its text serves as a marker: giving a QLabel
    // a new picture drops the text, so MARCA survives only if the second call leaves the label
    // alone.
    auto* foto = new QLabel(&f);
    f.CarregaFotoPaciente(foto);
    foto->setText("MARCA");
    f.CarregaFotoPaciente(foto);
    EXPECT_EQ(foto->text(), "MARCA") << "the photo shown is current";
}

}  // namespace
}  // namespace cadcpsreacoestest

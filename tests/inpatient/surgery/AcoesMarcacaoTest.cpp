// The day grid's row actions: the start time, the patient who did not come, clearing a
// booking with its log, and moving or copying a booking through the two panels.
#include <QPushButton>

#include "CirurgiaFixture.h"
#include "platform/db/Statement.h"
#include "platform/ui/testing/DiaNoCalendario.h"

namespace cirurgiatest {
namespace {

// Runs the row actions of the day grid against real booking rows and reads the outcome back from
// the database, not just from the form. A test stores bookings, links authorization items where
// they matter, opens the form on the day and calls the click handlers. Moving and copying take two
// clicks on the same action: the first holds the current booking and the second drops it on the
// row that is current by then. Dialog answers are scripted before the click, and rows are told
// apart by NUMERO because several may share an hour.
class Acoes : public Cirurgia {
protected:
    // An authorization request of `tipo` with one item linked to booking `numero`.
    qint64 item(qint64 numero, int tipo, int status = 1, const QVariant& dataMarcacao = QVariant())
    {
        // The request goes in first, because its generated key is what ties the item to it through
        // CODIGOCPS2.
        const QVariant pedido = support::insertRow(db(), "SOLICITAGUIA", {{"TIPOGUIA", tipo}, {"CODIGOPAC", 1}}, "NUMERO");
        return support::insertRow(db(), "SOLICITAGUIA2",
                                  {{"CODIGOCPS2", pedido}, {"MARCACAO", numero}, {"STATUS", status},
                                   {"DATAMARCACAO", dataMarcacao}, {"CODIGOAMB", "31000000"}},
                                  "INDICE")
            .toLongLong();
    }
    QVariant colItem(qint64 indice, const char* nome)
    {
        return coluna("SOLICITAGUIA2", QString::fromLatin1(nome), "INDICE", indice);
    }
};

TEST_F(Acoes, registeringTheStartSavesTheCurrentTime)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    // One second of slack on either side allows for a stored time that has lost its fraction of a
    // second.
    const QTime antes = QTime::currentTime().addSecs(-1);
    f.RegistrarInicioClick();
    const QTime inicio = col(n, "HORA1").toDateTime().time();
    EXPECT_GE(inicio, antes);
    EXPECT_LE(inicio, QTime::currentTime().addSecs(1));
}

TEST_F(Acoes, aNoShowMarksTheFaceAndReasonAndReleasesTheItemsOfAnOpenBooking)
{
    // FEITO decides the fate of the linked item. With "0" it loses its booking and date and goes
    // from status 5 to 2; with "1" it keeps status 5, booking and date. The booking itself is
    // marked the same way in both cases.
    const struct {
        const char* feito;
        bool liberado;
    } casos[] = {{"0", true}, {"1", false}};
    for (const auto& c : casos) {
        const qint64 n = marcacao(Dia, QTime(8, 0), {{"FEITO", c.feito}, {"HORA1", hora(QTime(8, 5))}, {"HORA2", hora(QTime(9, 0))}});
        const qint64 i = item(n, 1, 5, dia(Dia));
        TMarcacCirurgica& f = abre(Dia);
        // The second pass finds two bookings at 8:00 on this day, so the row has to be chosen by
        // its key.
        ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
        f.NaoCompareceuClick();
        EXPECT_EQ(col(n, "TIPO").toString(), "L") << c.feito;
        EXPECT_EQ(col(n, "MOTIVOCANCELA").toInt(), 5) << c.feito;
        EXPECT_TRUE(col(n, "HORA1").isNull()) << c.feito;
        EXPECT_TRUE(col(n, "HORA2").isNull()) << c.feito;
        EXPECT_EQ(colItem(i, "STATUS").toInt(), c.liberado ? 2 : 5) << c.feito;
        EXPECT_EQ(colItem(i, "MARCACAO").isNull(), c.liberado) << c.feito;
        EXPECT_EQ(colItem(i, "DATAMARCACAO").isNull(), c.liberado) << c.feito;
        // Dropping the form makes the next pass open a new one, which reads the booking stored in
        // that pass.
        TMarcacCirurgica::Destroi();
    }
}

TEST_F(Acoes, clearingAStartedBookingIsRefused)
{
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"FEITO", "1"}});
    TMarcacCirurgica& f = abre(Dia);
    // The reason is asked for even when the booking has started, so the prompt needs an answer
    // besides the warning.
    dialogs.expectInput("Motivo", QStringLiteral("desistiu"));
    dialogs.expect(ui::Warning, "Cirurgia já iniciada. Não é Possivel Limpar Dados");
    f.LimparDadosClick();
    // This is the name the fixture gives a booking when the test passes none, so finding it means
    // the row was not cleared.
    EXPECT_EQ(col(n, "PACIENTE").toString(), "PACIENTE MARCADO");
    EXPECT_EQ(support::countRows(db(), "MARCACAO_REG_LIMPOS"), 0);
}

TEST_F(Acoes, clearingWithoutAReasonChangesNothing)
{
    const qint64 n = marcacao(Dia, QTime(8, 0));
    TMarcacCirurgica& f = abre(Dia);
    // The empty optional stands for a prompt closed without an answer, and the two spaces for an
    // answer with nothing in it. Both must give up the clearing without a message.
    for (const std::optional<QString>& resposta : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  "))}) {
        dialogs.expectInput("Motivo", resposta);
        f.LimparDadosClick();
        EXPECT_EQ(col(n, "PACIENTE").toString(), "PACIENTE MARCADO");
        EXPECT_EQ(support::countRows(db(), "MARCACAO_REG_LIMPOS"), 0);
    }
}

TEST_F(Acoes, clearingLogsTheBookingFreesTheRowAndReleasesItsItems)
{
    const int pac = paciente("MARIA DAS DORES");
    // Ninety characters are longer than what the log keeps, so the test can see the text being cut
    // to its first 80.
    const QString observacao = QString(90, QChar('x'));
    const qint64 n = marcacao(Dia, QTime(8, 0),
                              {{"CODIGOPAC", pac}, {"PACIENTE", "MARIA DAS DORES"}, {"CONVENIO", Plano}, {"TELEFONE", "7133334444"},
                               {"OBSERVACAO", observacao}, {"TIPO", "A"}, {"SALA", "1"}, {"ANESTESIA", "GERAL"},
                               {"HORA1", hora(QTime(8, 10))}, {"HORA2", hora(QTime(9, 10))}, {"CODIGOAMB", "31000000"},
                               {"CODIGOPROC", 12}, {"CODIGOAMB1", "31000001"}, {"ESPECIALIDADE", "01"}});
    const qint64 i = item(n, 1, 5, dia(Dia));
    TMarcacCirurgica& f = abre(Dia);
    dialogs.expectInput("Motivo", QStringLiteral("desistiu da cirurgia"));
    f.LimparDadosClick();

    ASSERT_EQ(support::countRows(db(), "MARCACAO_REG_LIMPOS"), 1);
    // The query has no WHERE clause and relies on the log holding exactly one row, which is why
    // the count above is an ASSERT.
    const auto log = [&](const char* c) {
        return db::scalar(db(), QStringLiteral("SELECT %1 FROM MARCACAO_REG_LIMPOS").arg(QString::fromLatin1(c)));
    };
    EXPECT_EQ(log("CODIGOPAC").toInt(), pac);
    // CODIGO in the log is the user who cleared the booking, not the patient, whose code is in
    // CODIGOPAC.
    EXPECT_EQ(log("CODIGO").toInt(), kUsuario);
    EXPECT_EQ(log("CONVENIO").toInt(), Plano);
    EXPECT_EQ(log("TELEFONE").toString(), "7133334444");
    EXPECT_EQ(log("OBSERVACAO").toString(), observacao.left(80));
    EXPECT_EQ(log("TIPO").toString(), "A");
    EXPECT_EQ(log("DATA").toDateTime().date(), Dia);
    EXPECT_EQ(log("HORA").toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(log("HORA1").toDateTime().time(), QTime(8, 10));
    EXPECT_EQ(log("HORA2").toDateTime().time(), QTime(9, 10));
    EXPECT_EQ(log("PACIENTE").toString(), "MARIA DAS DORES");
    EXPECT_EQ(log("CODIGOAMB").toString(), "31000000");
    EXPECT_EQ(log("CODIGOPROC").toInt(), 12);
    EXPECT_EQ(log("MOTIVOEXC").toString(), "desistiu da cirurgia");
    EXPECT_EQ(log("DATAEXC").toDateTime().date(), QDate::currentDate());
    EXPECT_EQ(log("A_MEDICOS").toInt(), Medico);

    for (const char* c : {"CODIGOPAC", "CONVENIO", "TELEFONE", "OBSERVACAO", "SALA", "ANESTESIA", "TIPO", "HORA1", "HORA2",
                          "PACIENTE", "CODIGOAMB", "CODIGOPROC", "ESPECIALIDADE"})
        EXPECT_TRUE(col(n, c).isNull()) << c;
    // Professional and hour survive, so the row stays in the grid as a free slot that can be
    // booked again.
    EXPECT_EQ(col(n, "A_MEDICOS").toInt(), Medico);
    EXPECT_EQ(col(n, "HORA").toDateTime().time(), QTime(8, 0));
    // Clearing returns the item to status 0, whereas a no-show on an open booking sets it to 2.
    EXPECT_EQ(colItem(i, "STATUS").toInt(), 0);
    EXPECT_TRUE(colItem(i, "MARCACAO").isNull());
    EXPECT_TRUE(colItem(i, "DATAMARCACAO").isNull());
}

TEST_F(Acoes, aFailureAfterTheLogRowKeepsTheBookingAndWritesNoLog)
{
    db::exec(db(), "CREATE EXCEPTION E_TESTE_LIMPEZA 'falha injetada'");
    // The trigger fires on updates that leave PACIENTE null, so storing the booking below passes
    // and the failure strikes when the action empties the row.
    db::exec(db(),
             "CREATE TRIGGER T_TESTE_LIMPEZA FOR MARCACIRURGIA BEFORE UPDATE AS BEGIN "
             "IF (NEW.PACIENTE IS NULL) THEN EXCEPTION E_TESTE_LIMPEZA; END");
    const qint64 n = marcacao(Dia, QTime(8, 0));
    const qint64 i = item(n, 1, 5);
    TMarcacCirurgica& f = abre(Dia);
    dialogs.expectInput("Motivo", QStringLiteral("desistiu"));
    // The engine's error must reach the caller, and the checks below show that nothing written
    // before it remains: no log row, the patient still booked and the item still linked.
    EXPECT_THROW(f.LimparDadosClick(), db::EngineError);
    EXPECT_EQ(col(n, "PACIENTE").toString(), "PACIENTE MARCADO");
    EXPECT_EQ(support::countRows(db(), "MARCACAO_REG_LIMPOS"), 0);
    EXPECT_EQ(colItem(i, "MARCACAO").toLongLong(), n);
}

TEST_F(Acoes, moveCarriesTheWholeBookingOntoTheFreeRowWhichTakesTheOldSlot)
{
    const int pac = paciente("JOANA");
    const QDate outroDia = Dia.addDays(5);
    const qint64 n = marcacao(Dia, QTime(8, 0),
                              {{"CODIGOPAC", pac}, {"PACIENTE", "JOANA"}, {"SALA", "1"}, {"HORA1", hora(QTime(8, 15))},
                               {"CODIGOAMB", "31000000"}, {"CODIGOAMB1", "31000001"}, {"CODIGOAMB2", "31000002"},
                               {"CODIGOAMB3", "31000003"}, {"CODIGOAMB4", "31000004"}, {"CID", "K80"}, {"RESERVAUTI", "S"},
                               {"OBSERVACAO", "jejum"}});
    // The target differs from the booking in professional, day and hour, so each part of the slot
    // can be seen to change hands.
    const qint64 livre = marcacao(outroDia, QTime(10, 0), {{"PACIENTE", QVariant()}, {"A_MEDICOS", OutroMedico}});
    // Two items hang on the same booking: the one of request type 1 must follow to the new date,
    // the one of type 2 must keep the old date.
    const qint64 internacao = item(n, 1, 5, dia(Dia));
    const qint64 consulta = item(n, 2, 5, dia(Dia));
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    // The first click holds JOANA's booking, and the panel's tooltip shows whose it is.
    f.RemarcarClick();
    EXPECT_EQ(f.PainelRemarcar->toolTip(), "JOANA");
    f.edMedico->setText(QString::number(OutroMedico));
    // Setting the text from code does not make the edit lose focus, so the exit handler is called
    // by hand to make the form change professional.
    f.edMedicoExit();
    ui::testing::clicaNoDia(*f.Calendario, outroDia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", livre));
    // The second click drops the held booking on the free row that is now current.
    f.RemarcarClick();

    // The booking keeps its NUMERO and changes its slot, so links to it stay valid. Here it goes
    // from Dia at 8:00 to five days later at 10:00, under the other professional.
    EXPECT_EQ(col(n, "A_MEDICOS").toInt(), OutroMedico);
    EXPECT_EQ(col(n, "DATA").toDateTime().date(), outroDia);
    EXPECT_EQ(col(n, "HORA").toDateTime().time(), QTime(10, 0));
    EXPECT_EQ(col(n, "PACIENTE").toString(), "JOANA");
    EXPECT_EQ(col(n, "CODIGOPAC").toInt(), pac);
    EXPECT_EQ(col(n, "SALA").toString().trimmed(), "1");
    EXPECT_EQ(col(n, "HORA1").toDateTime().time(), QTime(8, 15));
    EXPECT_EQ(col(n, "CODIGOAMB2").toString(), "31000002");
    EXPECT_EQ(col(n, "CODIGOAMB3").toString(), "31000003");
    EXPECT_EQ(col(n, "CODIGOAMB4").toString(), "31000004");
    EXPECT_EQ(col(n, "CID").toString(), "K80");
    EXPECT_EQ(col(n, "RESERVAUTI").toString(), "S");
    EXPECT_EQ(col(n, "OBSERVACAO").toString(), "jejum");
    // The free row now stands at the slot the booking left.
    EXPECT_EQ(col(livre, "A_MEDICOS").toInt(), Medico);
    EXPECT_EQ(col(livre, "DATA").toDateTime().date(), Dia);
    EXPECT_EQ(col(livre, "HORA").toDateTime().time(), QTime(8, 0));
    EXPECT_TRUE(col(livre, "PACIENTE").isNull());
    EXPECT_EQ(colItem(internacao, "DATAMARCACAO").toDateTime().date(), outroDia);
    EXPECT_EQ(colItem(internacao, "MARCACAO").toLongLong(), n);
    EXPECT_EQ(colItem(consulta, "DATAMARCACAO").toDateTime().date(), Dia);
    // After the move the form stands on the moved booking, and the empty tooltip shows that
    // nothing is held any more.
    EXPECT_EQ(f.MarcaCirurgia->field("NUMERO").asLargeInt(), n);
    EXPECT_TRUE(f.PainelRemarcar->toolTip().isEmpty());
}

TEST_F(Acoes, moveOntoARowBeingIncludedTakesItsSlotAndDropsTheNewRow)
{
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"PACIENTE", "JOANA"}});
    TMarcacCirurgica& f = abre(Dia);
    f.RemarcarClick();
    f.IncluirClick();
    // The hour exists only in the unsaved row, so the move has to read the slot from the form's
    // fields and not from the database.
    f.MarcaCirurgia->field("HORA").setValue(hora(QTime(14, 30)));
    f.RemarcarClick();
    EXPECT_EQ(f.MarcaCirurgia->state(), db::State::Browse);
    // One row is left: the booking now at 14:30. The row being included gave its slot and was
    // discarded, and no filled row remains at 8:00.
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA"), 1);
    EXPECT_EQ(col(n, "HORA").toDateTime().time(), QTime(14, 30));
    EXPECT_EQ(col(n, "PACIENTE").toString(), "JOANA");
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "PACIENTE IS NOT NULL AND HORA = :H", {{"H", hora(QTime(8, 0))}}), 0);
}

TEST_F(Acoes, moveOntoAFilledRowIsRefusedAndARowWithoutPatientHoldsNothing)
{
    const qint64 n = marcacao(Dia, QTime(8, 0), {{"PACIENTE", "JOANA"}});
    const qint64 outra = marcacao(Dia, QTime(9, 0), {{"PACIENTE", "PEDRO"}});
    const qint64 livre = marcacao(Dia, QTime(10, 0), {{"PACIENTE", QVariant()}});
    TMarcacCirurgica& f = abre(Dia);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", livre));
    f.RemarcarClick();
    // A row without a patient has nothing to move, so the click leaves the form holding nothing.
    EXPECT_EQ(f.Retida, TMarcacCirurgica::Retencao::Nenhuma);
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", n));
    f.RemarcarClick();
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", outra));
    dialogs.expect(ui::Warning, "Horario já preenchido. Impossivel Transferir");
    f.RemarcarClick();
    // The refusal also lets go of the held booking, so the user has to pick it again before trying
    // another row.
    EXPECT_EQ(f.Retida, TMarcacCirurgica::Retencao::Nenhuma);
    EXPECT_EQ(col(n, "HORA").toDateTime().time(), QTime(8, 0));
    EXPECT_EQ(col(outra, "PACIENTE").toString(), "PEDRO");
}

TEST_F(Acoes, copyOnADayWithoutBookingsMakesARowAtTheHeldTime)
{
    const int pac = paciente("JOANA");
    // The spaces around the name and the note are deliberate: the copy must come out trimmed while
    // the original keeps them.
    const qint64 n = marcacao(Dia, QTime(8, 30),
                              {{"CODIGOPAC", pac}, {"PACIENTE", " JOANA "}, {"OBSERVACAO", " retorno "}, {"SALA", "1"}});
    TMarcacCirurgica& f = abre(Dia);
    f.CopiarClick();
    EXPECT_EQ(f.PainelCopiar->toolTip(), "JOANA");
    const QDate retorno = Dia.addDays(14);
    ui::testing::clicaNoDia(*f.Calendario, retorno);
    // An empty day gives no target row, so the second click must create one and take its hour from
    // the held booking, 8:30.
    ASSERT_TRUE(f.MarcaCirurgia->isEmpty());
    f.CopiarClick();
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA", "DATA = :D", {{"D", dia(retorno)}}), 1);
    const qint64 copia = f.MarcaCirurgia->field("NUMERO").asLargeInt();
    EXPECT_NE(copia, n);
    EXPECT_EQ(col(copia, "HORA").toDateTime().time(), QTime(8, 30));
    EXPECT_EQ(col(copia, "PACIENTE").toString(), "JOANA");
    EXPECT_EQ(col(copia, "OBSERVACAO").toString(), "retorno");
    EXPECT_EQ(col(copia, "CODIGOPAC").toInt(), pac);
    // The copy starts as a booking not yet begun.
    EXPECT_EQ(col(copia, "FEITO").toString(), "0");
    EXPECT_EQ(col(n, "DATA").toDateTime().date(), Dia);
    EXPECT_EQ(col(n, "PACIENTE").toString(), " JOANA ");
}

TEST_F(Acoes, copyOntoAFilledRowIsRefused)
{
    marcacao(Dia, QTime(8, 0), {{"PACIENTE", "JOANA"}});
    const qint64 outra = marcacao(Dia, QTime(9, 0), {{"PACIENTE", "PEDRO"}});
    TMarcacCirurgica& f = abre(Dia);
    // Nothing positions the grid before this click, so the test relies on the form opening on the
    // 8:00 row.
    f.CopiarClick();
    ASSERT_TRUE(f.MarcaCirurgia->locate("NUMERO", outra));
    // The copy has its own wording for a filled row, different from the one used by the move.
    dialogs.expect(ui::Warning, "Horario já preenchido. Impossivel Remarcar");
    f.CopiarClick();
    EXPECT_EQ(col(outra, "PACIENTE").toString(), "PEDRO");
    EXPECT_EQ(support::countRows(db(), "MARCACIRURGIA"), 2);
}

}  // namespace
}  // namespace cirurgiatest

// The discharge of an attendance: no discharge in the future, before the entry, with
// open treatment periods or pending releases, or before items of the account.
#include "data/atendimento/xRegrasAtendimento.h"

#include "data/atendimento/xRegrasAtendimentoComum.h"
#include "data/xDados.h"

using namespace atendimento;

namespace {

const QString textoAltaFutura = QStringLiteral(
    "Observação importante!\rVocê esta tentando dar alta no paciente\rcom data superior a data de hoje!");
const QString textoAltasPendentes =
    QStringLiteral("Existem altas pendentes para esse atendimento favor checar no mapa de ocupação");

}  // namespace

// Runs when DATASAIDA is assigned. The checks go from the date itself to the treatments and
// releases of the account, and the hour, user and moment of the discharge are filled in only after
// they have passed, so a refused discharge leaves those columns as they were.
void TRegrasAtendimento::CPS1DATASAIDAValidate(db::Field& f)
{
    db::DataSet& cps1 = f.dataSet();
    const QDate saida = dataDe(f);
    // An empty date is not valid, so it skips the future and entry comparisons.
    const bool futura = saida.isValid() && saida > hoje();
    if (futura) {
        // For other institutions the message is only a warning and the checks go on.
        ui::Dialogs::error(textoAltaFutura);
        // A military institution does not take a discharge ahead of time; it is refused
        // before anything else is filled in.
        if (dados_.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() == QLatin1String("4"))
            throw db::Abort();
    }
    // Discharge on the day of entry is accepted: with an entry on the 10th, the 10th passes and
    // the 9th is refused.
    const QDate entrada = dataDe(cps1.field(QStringLiteral("A_DATAFAT")));
    if (saida.isValid() && entrada.isValid() && entrada > saida)
        recusa(ui::Error, QStringLiteral("Impossivel Alta!\rData anterior a entrada do Paciente"));

    // One parameter map serves the four account queries below, which all filter by the
    // attendance's key.
    const QVariantMap conta{{QStringLiteral("CODIGOCPS"), cps1.field(QStringLiteral("CODIGOCPS")).value()}};
    // The parameter is tested first, so the query runs only where the rule is switched on. A
    // non-null answer means at least one INTER2 row has no end date in A_DATAFIM.
    if (ValorParametro("tratfechadoalta") == QLatin1String("S") &&
        !consulta(QStringLiteral("SELECT FIRST 1 CODIGOINT FROM INTER2 WHERE CODIGOINT = :CODIGOCPS AND A_DATAFIM IS NULL"),
                  conta)
             .isNull())
        recusa(ui::Error, QStringLiteral("Existe(m) tratamento(s) ainda em aberto nessa conta que impossibilita dá a "
                                         "alta no paciente.\rFavor finalizar os tratamento antes de dá a alta"));

    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    // Type 3 with the AltaTotal parameter on needs the releases in every INTER2 row. ALTAMEDICO
    // and ALTAAUDITOR are required throughout, while this first query asks for ALTAFARMACIA only
    // where FATURA is '5'.
    if (tipo == 3 && ValorParametro("AltaTotal") == QLatin1String("S")) {
        if (!consulta(QStringLiteral("SELECT FIRST 1 CODIGOINT FROM INTER2 WHERE CODIGOINT = :CODIGOCPS AND "
                                     "(ALTAMEDICO IS NULL OR ALTAAUDITOR IS NULL OR "
                                     "(ALTAFARMACIA IS NULL AND FATURA = '5'))"),
                      conta)
                 .isNull())
            recusa(ui::Error, textoAltasPendentes);
        // True when the account has a medication item with a posology other than blank or "Se
        // necessário"; items taken only when needed do not hold up the discharge.
        const bool medicamentoEmUso =
            !consulta(QStringLiteral("SELECT FIRST 1 N2.SEQUENCIA FROM NOTAMED N JOIN NOTAMED2 N2 ON "
                                     "(N2.A_NOTAMED = N.A_NOTAMED) WHERE N.CODIGOCPS = :CODIGOCPS AND "
                                     "N2.SEQUENCIA IS NOT NULL AND COALESCE(N2.POSOLOGIA, '') <> '' AND "
                                     "N2.POSOLOGIA <> 'Se necessário'"),
                      conta)
                 .isNull();
        // With such medication, ALTAFARMACIA becomes required in each INTER2 row, whatever its
        // FATURA.
        if (medicamentoEmUso &&
            !consulta(QStringLiteral("SELECT FIRST 1 CODIGOINT FROM INTER2 WHERE CODIGOINT = :CODIGOCPS AND "
                                     "ALTAFARMACIA IS NULL"),
                      conta)
                 .isNull())
            recusa(ui::Error, textoAltasPendentes);
    }

    // Fills the current time only when no hour is present, so an hour already entered is kept.
    if ((tipo == 3 || tipo == 4 || tipo == 7) && saida.isValid() && cps1.field(QStringLiteral("HORASAIDA")).isNull())
        atribui(QStringLiteral("HORASAIDA"), horaDoDia(QTime::currentTime()));
    // Records who set the discharge and when.
    atribui(QStringLiteral("USER5"), usuario());
    atribui(QStringLiteral("DATA5"), QDateTime::currentDateTime());
}

// Runs when HORASAIDA is assigned and compares the discharge with the latest account items and
// with the entry. It relies on DATASAIDA and A_DATAFAT already being in the record.
void TRegrasAtendimento::CPS1HORASAIDAValidate(db::Field& f)
{
    db::DataSet& cps1 = f.dataSet();
    // A cleared hour takes part in the comparison with the entry hour as 00:00.
    const QTime hora = f.isNull() ? QTime(0, 0) : f.asTime();
    const QDate saida = dataDe(cps1.field(QStringLiteral("DATASAIDA")));
    const QDate entrada = dataDe(cps1.field(QStringLiteral("A_DATAFAT")));
    const int tipo = cps1.field(QStringLiteral("CODIGOPLA")).asInteger();
    const QVariant codigocps = cps1.field(QStringLiteral("CODIGOCPS")).value();

    // Without a discharge date there is nothing to compare the items with.
    if (dados_.Empresas->field(QStringLiteral("TIPOEMPRESA")).asString() != QLatin1String("3") && !f.isNull() &&
        tipo != 3 && saida.isValid()) {
        const TDados::Conexoes& c = dados_.conexoes();
        // Returns the date and time of the first row of a query sorted newest first. Without a
        // row, or with null columns, the parts stay invalid and the comparisons below skip them.
        const auto ultimo = [&](const QString& sql) {
            db::Statement q(*c.Fatura, c.TransFatura);
            q.setSql(sql);
            q.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
            q.execute();
            std::pair<QDate, QTime> item;
            if (q.next()) {
                const QVariant data = q.value(0);
                const QVariant horaItem = q.value(1);
                item = {data.isNull() ? QDate() : data.toDateTime().date(),
                        horaItem.isNull() ? QTime() : horaItem.toDateTime().time()};
                q.close();
            }
            return item;
        };
        // Materials are compared by date only: an item of the 12th blocks a discharge on the 11th,
        // but one later on the discharge day does not.
        const auto matmed = ultimo(QStringLiteral(
            "SELECT FIRST 1 DATA, HORA FROM CPS3 WHERE CODIGOCPS = :CODIGOCPS ORDER BY DATA DESC, HORA DESC"));
        if (matmed.first.isValid() && matmed.first > saida)
            recusa(ui::Error,
                   QStringLiteral("Não é possivel efetuar a alta pois existem Mat/med\rlançados após a data de alta"));
        const auto procedimento = ultimo(QStringLiteral(
            "SELECT FIRST 1 DATA, HORA FROM CPS2 WHERE CODIGOCPS2 = :CODIGOCPS ORDER BY DATA DESC, HORA DESC"));
        if (procedimento.first.isValid() && procedimento.first > saida)
            recusa(ui::Error, QStringLiteral(
                                  "Não é possivel efetuar a alta pois existem Procedimentos\rlançados após a data de alta"));
        // The hour of the latest procedure counts only when entry and discharge fall on the same
        // day.
        if (saida == entrada && procedimento.second.isValid() && procedimento.second > hora)
            recusa(ui::Error, QStringLiteral("Não é possivel efetuar a alta pois existem Procedimentos\rlançados após "
                                             "o horário de alta"));
    }
    // Applies to every institution and attendance type. With both on the same day, an entry at
    // 14:30 refuses a discharge at 14:00.
    const db::Field& horaEntrada = cps1.field(QStringLiteral("A_HORA"));
    if (saida.isValid() && saida == entrada && !horaEntrada.isNull() && horaEntrada.asTime() > hora)
        recusa(ui::Error, QStringLiteral("Horario de alta dever ser > (maior) que hora da entrada"));
}

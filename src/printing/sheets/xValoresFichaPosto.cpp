/*
 * Derives printed values of the attendance sheet from one DadosFicha, with no state kept between
 * calls. SequenciaDoDiaFicha and UltimosAtendimentosFicha run their own queries; the others format
 * the values DadosFicha gives them or, in AcidenteFicha, a code handed in. Without a creation
 * moment the sequence is 0, and without a valid attendance date the list of recent attendances is
 * empty.
 */
#include "printing/sheets/xValoresFichaPosto.h"

#include <QDateTime>

#include "core/xRotinasDatas.h"

int SequenciaDoDiaFicha(const DadosFicha& d)
{
    // DATA1 supplies both limits: its date part picks the day, its full value the cut-off. With
    // attendances of one day created at 08:00, 08:30 and 09:10, the 08:30 one gets 2.
    const QVariant criado = d.atendimento.value(QStringLiteral("DATA1"));
    if (criado.isNull())
        return 0;
    const QDateTime momento = criado.toDateTime();
    return LinhaFicha(QStringLiteral("SELECT COUNT(CODIGOCPS) AS QQ FROM CPS1 WHERE (A_DATAFAT = :DIA) AND (DATA1 <= :DATA1)"),
                      {{QStringLiteral("DIA"), momento.date()}, {QStringLiteral("DATA1"), momento}})
        .value(QStringLiteral("QQ"))
        .toInt();
}

QString IdadeFichaPosto(const DadosFicha& d)
{
    const QVariant nasc = d.paciente.value(QStringLiteral("NASC"));
    // Counting the age at the attendance keeps a later reprint the same; today stands in only when
    // A_DATAFAT is not valid.
    const QDate referencia = d.dataCps("A_DATAFAT").isValid() ? d.dataCps("A_DATAFAT") : QDate::currentDate();
    return IdadeImpressao(referencia, nasc.isNull() ? QDate() : nasc.toDate());
}

QString EnderecoFichaPosto(const DadosFicha& d, bool apara, bool cep)
{
    const auto parte = [&](const char* c) { return apara ? d.pac(c).trimmed() : d.pac(c); };
    QString t = parte("ENDERECO") + QStringLiteral(", ") + parte("NUMERO") + QStringLiteral(", ") + parte("BAIRRO") +
                QStringLiteral(" ") + parte("COMPLEMENTO") + QStringLiteral(" - ") + parte("CIDADE") + QStringLiteral("/") +
                parte("UF");
    // The separators above are fixed, so an empty part still leaves its comma or dash. The postal
    // code does not go through `parte`, whatever `apara` says.
    if (cep)
        t += QStringLiteral(" - ") + d.pac("CEP");
    return t;
}

QString RecursosPublicosFicha(const DadosFicha& d)
{
    return d.conv("FROMCONVENIO").trimmed() == QLatin1String("10")
               ? QStringLiteral("Esta conta deverá ser paga com recursos públicos")
               : QString();
}

QString AcidenteFicha(const QString& indicaAcidente)
{
    const QString c = indicaAcidente.trimmed();
    // Compared as text, so an empty code is not taken for "0" and falls through to the empty
    // result.
    if (c == QLatin1String("1"))
        return QStringLiteral("Acidente Transito");
    if (c == QLatin1String("0"))
        return QStringLiteral("Acidente Trabalho");
    if (c == QLatin1String("2"))
        return QStringLiteral("Outros");
    return {};
}

QStringList UltimosAtendimentosFicha(const DadosFicha& d)
{
    const QDate data = d.dataCps("A_DATAFAT");
    if (!data.isValid())
        return {};
    QStringList texto;
    // From 15 May the window opens on 14 April. The inner join needs a specialty row, while the
    // left join keeps attendances without a CID, which print nothing after "-Cid:".
    for (const QVariantMap& l :
         LinhasFicha(QStringLiteral("SELECT FIRST 3 CPS1.A_DATAFAT, CPS1.ESPECIALIDADE, ESPECIALIDADE.NOME, CPS1.A_CID, "
                                    "CID.DESCR FROM CPS1 "
                                    "INNER JOIN ESPECIALIDADE ON (ESPECIALIDADE.CODESP = CPS1.ESPECIALIDADE) "
                                    "LEFT JOIN CID ON (CID.CID10 = CPS1.A_CID) "
                                    "WHERE CPS1.A_DATAFAT >= :DESDE AND CPS1.CODIGOPAC = :CODIGOPAC "
                                    "AND CPS1.CODIGOCPS <> :CODIGOCPS"),
                     {{QStringLiteral("DESDE"), data.addDays(-31)},
                      {QStringLiteral("CODIGOPAC"), d.atendimento.value(QStringLiteral("CODIGOPAC"))},
                      {QStringLiteral("CODIGOCPS"), d.codigocps}}))
        texto << QStringLiteral("Data:") + ValorFicha(l.value(QStringLiteral("A_DATAFAT"))) + QStringLiteral("-Esp.") +
                 l.value(QStringLiteral("NOME")).toString().trimmed() + QStringLiteral("-Cid:") +
                 l.value(QStringLiteral("DESCR")).toString().trimmed() + QStringLiteral(", ");
    return texto;
}

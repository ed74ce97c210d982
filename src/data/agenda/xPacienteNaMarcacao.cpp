/*
 * Runs two selects for a booking in the main connection's shared transaction and turns their rows
 * into lists, which are empty when nothing matches.
 */
#include "data/agenda/xPacienteNaMarcacao.h"

#include "data/xDados.h"
#include "platform/db/Statement.h"

namespace agenda {

QStringList ProfissionaisNoDia(TDados& d, qint64 codigoPac, const QDate& data, const QVariant& numero)
{
    db::Statement s(*d.conexoes().Fatura, d.conexoes().TransFatura);
    // IS DISTINCT FROM lets a new appointment pass a null NUMERO: with "<>" the comparison would
    // be unknown for every row and the list would come out empty.
    s.setSql(QStringLiteral("SELECT A_MEDICOS FROM MARCACAO WHERE CODIGOPAC = :CODIGOPAC AND DATA = :DATA "
                            "AND NUMERO IS DISTINCT FROM :NUMERO ORDER BY HORA, NUMERO"));
    s.param(QStringLiteral("CODIGOPAC")).setValue(codigoPac);
    s.param(QStringLiteral("DATA")).setValue(data);
    s.param(QStringLiteral("NUMERO")).setValue(numero);
    s.execute();
    QStringList profissionais;
    // One entry per appointment, so a professional seen twice that day appears twice.
    while (s.next())
        profissionais << s.value(0).toString();
    return profissionais;
}

QList<Homonimo> Homonimos(TDados& d, const QString& nome)
{
    db::Statement s(*d.conexoes().Fatura, d.conexoes().TransFatura);
    s.setSql(QStringLiteral("SELECT CODIGOPAC, PAI, MAE, IDENTIDADE FROM PACIENTE WHERE A_NOME = :NOME "
                            "ORDER BY CODIGOPAC"));
    s.param(QStringLiteral("NOME")).setValue(nome.toUpper());
    s.execute();
    QList<Homonimo> homonimos;
    // The values follow the field order of Homonimo, not that of the select: IDENTIDADE, column 3,
    // goes second, and stays a QVariant so that null survives.
    while (s.next())
        homonimos.append({s.value(0), s.value(3), s.value(1).toString().trimmed(), s.value(2).toString().trimmed()});
    return homonimos;
}

}  // namespace agenda

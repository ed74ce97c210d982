/*
 * Looks up a procedure in SERVICOS and refuses it when the patient's sex or age does not fit. A
 * refusal shows a box and throws db::Abort, so the code after a check runs only for an accepted
 * procedure. ConfereProcedimentoDoAgendamento joins the steps for a booking: it moves the shared
 * Convenio and Paciente2 datasets, runs both checks and writes the booking's fields last, so a
 * refusal leaves those fields as they were.
 */
#include "data/agenda/xProcedimentoPaciente.h"

#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/EngineError.h"
#include "core/globalpac.h"

namespace agenda {

QString Procedimento::nome40() const
{
    // The cut comes before the trim, so a blank that lands on position 40 is removed too and the
    // result may be shorter than 40. Leading blanks stay.
    QString n = nome.left(40);
    while (!n.isEmpty() && n.back().isSpace())
        n.chop(1);
    return n;
}

std::optional<Procedimento> LeProcedimento(TDados& d, const QString& codigo, std::optional<int> tabela)
{
    QString sql = QStringLiteral(
        "SELECT FIRST 1 CODIGOSERV, A_CODAMB, A_NOME, GRUPOSUS, A_SEXO, A_MINIMO, A_MAXIMO, JUSTIFICATIVA\n"
        "FROM SERVICOS WHERE A_CODAMB = :A_CODAMB");
    QVariantMap params{{QStringLiteral("A_CODAMB"), codigo}};
    if (tabela) {
        sql += QStringLiteral(" AND TABELA = :TABELA");
        params.insert(QStringLiteral("TABELA"), *tabela);
    }
    // The order decides which row FIRST 1 takes: when a code exists in several fee tables and none
    // is given, the lowest CODIGOSERV wins.
    sql += QStringLiteral("\nORDER BY CODIGOSERV");
    const QVariantMap r = Linha(d, sql, params);
    // A row found always fills the map with its column names, even for null values, so an empty
    // map can only mean that there is no row.
    if (r.isEmpty())
        return std::nullopt;
    Procedimento p;
    p.codigoServ = r.value(QStringLiteral("CODIGOSERV")).toInt();
    p.codAmb = r.value(QStringLiteral("A_CODAMB")).toString();
    p.nome = r.value(QStringLiteral("A_NOME")).toString();
    p.grupoSus = r.value(QStringLiteral("GRUPOSUS")).toString();
    p.sexo = r.value(QStringLiteral("A_SEXO")).toString().trimmed();
    // The bounds stay QVariant to keep null apart from 0; as a plain integer, a missing maximum
    // would become 0 and refuse everyone aged 1 or more.
    p.minimo = r.value(QStringLiteral("A_MINIMO"));
    p.maximo = r.value(QStringLiteral("A_MAXIMO"));
    p.justificativa = r.value(QStringLiteral("JUSTIFICATIVA")).toString().trimmed();
    return p;
}

void ConfereSexo(const Procedimento& p, const QString& sexoPaciente, ui::MessageKind tipo)
{
    const QString sexo = sexoPaciente.trimmed();
    // Never returns: the Abort leaves ConfereSexo as soon as the box is closed.
    const auto recusa = [tipo](const QString& qual) {
        ui::Dialogs::message(tipo, QStringLiteral("Imcopatibilidade Procedimento x Sexo do Paciente\r"
                                                  "Procedimento indicado apenas p/ o Sexo ") + qual);
        throw db::Abort();
    };
    if (p.sexo == QLatin1String("F") && sexo != QLatin1String("F"))
        recusa(QStringLiteral("Feminino"));
    if (p.sexo == QLatin1String("M") && sexo != QLatin1String("M"))
        recusa(QStringLiteral("Masculino"));
}

void ConfereIdade(const Procedimento& p, int idade, ui::MessageKind tipo)
{
    // Both bounds are inclusive: with 18 and 60, the ages 18 and 60 pass while 17 and 61 are
    // refused.
    const bool abaixo = !p.minimo.isNull() && idade < p.minimo.toInt();
    const bool acima = !p.maximo.isNull() && idade > p.maximo.toInt();
    if (!abaixo && !acima)
        return;
    ui::Dialogs::message(tipo, QStringLiteral("Imcopatibilidade Procedimento x Idade do Paciente\r"
                                              "Procedimento indicado apenas p/ idade >= ") +
                                   p.minimo.toString() + QStringLiteral(" e <= ") + p.maximo.toString() +
                                   QStringLiteral("\r") +
                                   QStringLiteral("A Idade do Paciente na data do Atendimento é de ") +
                                   QString::number(idade));
    throw db::Abort();
}

void ConfereProcedimentoDoAgendamento(TDados& d, db::DataSet& ds, const QString& codigo)
{
    PosicionaConvenio(d, ds.field(QStringLiteral("CONVENIO")).asInteger());
    const auto p = LeProcedimento(d, codigo);
    if (!p) {
        ui::Dialogs::error(QStringLiteral("Procedimento não Cadastrado!"));
        throw db::Abort();
    }
    AbrePaciente2(d, ds.field(QStringLiteral("CODIGOPAC")).asLargeInt());
    db::DataSet& pac = *d.Paciente2;
    // Without a patient row the sex is empty, which either restriction refuses, and the birth date
    // is invalid, so the age counts from 30/12/1899: 124 years for a booking in mid-2024.
    const QString sexo = pac.isEmpty() ? QString() : pac.field(QStringLiteral("SEXO")).asString();
    const QDate nasc = pac.isEmpty() ? QDate() : pac.field(QStringLiteral("NASC")).asDate();
    ConfereSexo(*p, sexo, ui::Error);
    ConfereIdade(*p, IdadeNaData(ds.field(QStringLiteral("DATA")).asDate(), nasc), ui::Error);
    // The booking keeps the catalogue key of the row found, not the code that was typed.
    ds.field(QStringLiteral("CODIGOPROC")).setValue(p->codigoServ);
    ds.field(QStringLiteral("A_NOME1")).setValue(p->nome40());
}

int IdadeNaData(const QDate& data, const QDate& nascimento)
{
    // Without a valid date the age is taken as of today.
    return globalpac::IdadeAnos(data.isValid() ? data : QDate::currentDate(), nascimento);
}

}  // namespace agenda

/*
 * Holds the checks an admission note passes before it is added, changed or deleted, together with
 * the step that copies its diagnosis and procedure into the attendance. The refusal functions
 * share one convention: an empty string means allowed, anything else is the message to show. They
 * only read from the database; the copy is the one function that writes, and it does so in the
 * transaction the caller hands in. Two small tables at the end turn origin and destination codes
 * into text.
 */
#include "inpatient/admission/xRegrasAdmissao.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

QString textoDe(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A filled DATASAIDA counts as discharged. It is read from the table on each call, so the answer
// does not depend on what a window has loaded.
bool altaDoAtendimento(db::Database& banco, int codigocps)
{
    return !db::scalar(banco, QStringLiteral("SELECT DATASAIDA FROM CPS1 WHERE CODIGOCPS = :CODIGOCPS"),
                       {{QStringLiteral("CODIGOCPS"), codigocps}})
                .isNull();
}

}  // namespace WS_UNIDADE
}  // namespace

QString RecusaCidAdmissao(db::Database& banco, const QString& cid, const QString& sexo)
{
    // Trimmed and upper-cased because the query compares exactly: " o80 " is looked up as "O80". A
    // blank code is accepted, so requiring one is up to the caller.
    const QString codigo = cid.trimmed().toUpper();
    if (codigo.isEmpty())
        return {};
    db::Statement st(banco);
    st.setSql(QStringLiteral("SELECT CID10, RESTRSEXO, TIPODOENCA, ATIVO FROM CID WHERE CID10 = :cid"));
    st.param(QStringLiteral("cid")).setValue(codigo);
    st.execute();
    if (!st.next())
        return QStringLiteral("Cid-10 não cadastrado.");
    const QString ativo = WS_UNIDADE::textoDe(st.value(QStringLiteral("ATIVO")));
    const QString restricao = WS_UNIDADE::textoDe(st.value(QStringLiteral("RESTRSEXO")));
    st.close();
    if (ativo == QLatin1String("N"))
        return QStringLiteral("Definido como ATIVO=N no cadatro de C.I.D.");
    // Restriction "1" refuses only "F" and "3" refuses only "M". Any other restriction passes, and
    // so does a patient whose sex is blank.
    if (restricao == QLatin1String("1") && sexo == QLatin1String("F"))
        return QStringLiteral("C.I.D. Exclusivo para Paciente do Sexo Masculino");
    if (restricao == QLatin1String("3") && sexo == QLatin1String("M"))
        return QStringLiteral("C.I.D. Exclusivo para Paciente do Sexo Feminino");
    return {};
}

// SERVICOS keeps the code in two columns, so it is split after trimming: "1234567890" is searched
// as group "12" and code "34567890". A blank code is accepted, and characters past the tenth are
// ignored.
QString RecusaPrincipalAdmissao(db::Database& banco, const QString& principal)
{
    const QString codigo = principal.trimmed();
    if (codigo.isEmpty())
        return {};
    const QVariant nome = db::scalar(
        banco, QStringLiteral("SELECT A_NOME FROM SERVICOS WHERE GRUPOSUS = :GRUPO AND A_CODAMB = :CODIGO"),
        {{QStringLiteral("GRUPO"), codigo.left(2)}, {QStringLiteral("CODIGO"), codigo.mid(2, 8)}});
    return nome.isNull() ? QStringLiteral("Codigo do Procedimento não encontrado") : QString();
}

QString RecusaUsoMedicacao(const QString& texto)
{
    // Exactly 300 characters pass; 301 are refused, and the message quotes the current size.
    if (texto.size() <= 300)
        return {};
    return QStringLiteral("Tamanho do texto atual %1, máximo permitido 300 caracteresFavor diminuir o tamanho do Texto")
        .arg(texto.size());
}

// Returns the question to ask before a second note is made, or an empty string if the attendance
// has none. With several notes the one with the lowest INDICE is quoted. The caller may pass a
// null indice, and the number is left untouched when no note is found.
QString PerguntaAdmissaoExistente(db::Database& banco, int codigocps, int* indice)
{
    db::Statement st(banco);
    st.setSql(QStringLiteral("SELECT INDICE, DATA FROM ADMISSAOMEDICA WHERE CODIGOCPS = :CODIGOCPS ORDER BY INDICE"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    st.execute();
    if (!st.next())
        return {};
    // Both values are copied out before the statement is closed.
    const int numero = st.value(QStringLiteral("INDICE")).toInt();
    const QDateTime data = st.value(QStringLiteral("DATA")).toDateTime();
    st.close();
    if (indice)
        *indice = numero;
    return QStringLiteral("Já existe uma Admissão do paciente!\rRelatório de admissão nº %1\rfeito em %2\r"
                          "Deseja mesmo assim fazer um novo relatório de admissão?")
        .arg(numero)
        .arg(data.date().toString(QStringLiteral("dd/MM/yyyy")));
}

// Builds the message naming the real author. Author 0 or one not found in USUARIOS gives an empty
// string, meaning no refusal.
QString RecusaOutroAutor(db::Database& banco, int autor, const QString& nomeUsuario, bool excluir)
{
    if (autor == 0)
        return {};
    const QVariant nome = db::scalar(banco, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                                     {{QStringLiteral("CODIGO"), autor}});
    if (nome.isNull())
        return {};
    // The three texts go in through a single arg call, so a "%1" inside a user's name is not taken
    // for a placeholder.
    return QStringLiteral("Atenção! Esse Registro não foi feito por você %1\rEsse Registro foi feito pelo usuário %2\r%3")
        .arg(nomeUsuario, nome.toString(),
             excluir ? QStringLiteral("Impossivel Excluir") : QStringLiteral("Impossivel Alterar"));
}

QString RecusaIncluirAdmissao(db::Database& banco, int codigocps)
{
    return WS_UNIDADE::altaDoAtendimento(banco, codigocps)
               ? QStringLiteral("Paciente Encontra-se de Alta!. Proibida Inclusão")
               : QString();
}

// Tests run in order and the first that applies wins: discharge, then signature, then authorship.
// The note's own author is therefore also stopped once the patient has left or the note is signed.
QString RecusaMudarAdmissao(db::Database& banco, const NotaAdmissao& nota, int usuario, const QString& nomeUsuario,
                            bool excluir)
{
    if (WS_UNIDADE::altaDoAtendimento(banco, nota.codigocps))
        return excluir ? QStringLiteral("Paciente Encontra-se de Alta!. Proibida Exclusão")
                       : QStringLiteral("Paciente Encontra-se de Alta!. Proibida Alterar");
    // A hash with anything but blanks marks the note as signed.
    if (!nota.hash.trimmed().isEmpty())
        return QStringLiteral("Admissão médica já foi assinado digitalmente anteriormente");
    if (nota.user1 != usuario)
        return RecusaOutroAutor(banco, nota.user1, nomeUsuario, excluir);
    return {};
}

// Fills the attendance's diagnosis and procedure from the note, but only while its PRINCIPAL is
// blank and its plan has FROMCONVENIO 10. Returns true only after running the update, and does not
// commit, leaving that to the owner of the transaction.
bool CopiaAdmissaoNoAtendimento(db::Database& banco, db::Transaction* transacao, int codigocps, const QString& cid,
                                const QString& principal)
{
    // The attendance's own plan decides, whatever plan the shared module stands on.
    db::Statement st(banco, transacao);
    // The left join still returns the attendance when its plan is missing; FROMCONVENIO is then
    // null and the copy is declined below.
    st.setSql(QStringLiteral("SELECT C1.PRINCIPAL, CV.FROMCONVENIO FROM CPS1 C1 "
                             "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C1.CONVENIO) WHERE C1.CODIGOCPS = :CODIGOCPS"));
    st.param(QStringLiteral("CODIGOCPS")).setValue(codigocps);
    st.execute();
    if (!st.next())
        return false;
    const QString atual = WS_UNIDADE::textoDe(st.value(QStringLiteral("PRINCIPAL"))).trimmed();
    const QVariant tipo = st.value(QStringLiteral("FROMCONVENIO"));
    st.close();
    if (!atual.isEmpty() || tipo.isNull() || tipo.toInt() != 10)
        return false;
    // The procedure is split as in the lookup, "1234567890" becoming GRUPOSUS "12" and PRINCIPAL
    // "34567890". It is cut as received, so it must come without leading blanks.
    db::exec(banco,
             QStringLiteral("UPDATE CPS1 SET A_CID = :CID, GRUPOSUS = :GRUPO, PRINCIPAL = :PRINCIPAL "
                            "WHERE CODIGOCPS = :CODIGOCPS"),
             {{QStringLiteral("CID"), cid}, {QStringLiteral("GRUPO"), principal.left(2)},
              {QStringLiteral("PRINCIPAL"), principal.mid(2, 8)}, {QStringLiteral("CODIGOCPS"), codigocps}},
             transacao);
    return true;
}

// Codes match exactly, including the capital "A"; an unknown or blank code gives an empty text.
QString TextoOrigemAdmissao(const QString& codigo)
{
    static const char* const textos[][2] = {
        {"1", "Unidade de Inter."}, {"2", "Centro Cirúrgico"}, {"3", "Transf. de Hosp."}, {"4", "Home-Care"},
        {"5", "Emergencia"},        {"6", "UTI Geral"},        {"7", "UTI Neuro"},        {"8", "Semi Geral"},
        {"9", "Semi Neuro"},        {"0", "Enfermaria/Apart."}, {"A", "Residência"}};
    for (const auto& t : textos)
        if (codigo == QLatin1String(t[0]))
            return QString::fromUtf8(t[1]);
    return {};
}

// Has its own numbering, so the two tables must not be swapped: "2" is "UTI Geral" here but
// "Centro Cirúrgico" as an origin.
QString TextoDestinoAdmissao(const QString& codigo)
{
    static const char* const textos[][2] = {{"1", "Centro Cirúrgico"}, {"2", "UTI Geral"},   {"3", "UTI Neuro"},
                                            {"4", "Semi Geral"},       {"5", "Semi Neuro"},  {"6", "Enferm./Apart."},
                                            {"7", "UTI Neonatal"},     {"8", "UI Neonatal"}};
    for (const auto& t : textos)
        if (codigo == QLatin1String(t[0]))
            return QString::fromUtf8(t[1]);
    return {};
}

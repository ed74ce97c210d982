/*
 * Writes questionnaire definitions straight into their tables and reads back, from the engine's
 * system tables, the schema generated for them. Inserts and schema queries alike go through
 * transacao(), so a test sees its own uncommitted work; grava() is needed before another
 * transaction can see it. Between SetUp and TearDown the central exception handler is replaced by
 * one that collects texts in erros, so a test checks that list instead of catching exceptions.
 */
#include "QuestionariosFixture.h"

#include "data/xDados.h"
#include "platform/db/EngineError.h"

namespace questionariostest {

void Questionarios::SetUp()
{
    dadostest::DadosTest::SetUp();
    entra(7, QStringLiteral("MARIA ENFERMEIRA"));
    // The handler captures this fixture, so it must not stay installed after the test ends; the
    // previous one is kept for TearDown. Only exceptions derived from std::exception are turned
    // into text, and anything else leaves the handler again.
    anterior_ = ui::Application::setExceptionHandler([this](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& erro) {
            erros << QString::fromUtf8(erro.what());
        }
    });
}

void Questionarios::TearDown()
{
    ui::Application::setExceptionHandler(anterior_);
    dadostest::DadosTest::TearDown();
}

db::Transaction& Questionarios::transacao()
{
    // Prefers the program's own transaction on the main database, so the test shares what the code
    // under test does there. The default transaction of db() serves when that pointer is null.
    db::Transaction* t = Dados->conexoes().TransFatura;
    return t ? *t : db().defaultTransaction();
}

void Questionarios::grava()
{
    // Retaining makes the writes visible to other transactions while this one stays usable, so
    // later calls need not start it again.
    transacao().commitRetaining();
}

void Questionarios::grupo(int id, const QString& descricao, const QVariant& pai, int ordem, const QVariantMap& extra)
{
    QVariantMap c{{"ID_PRONT_GRUPO", id}, {"GRUPO_DESCRICAO", descricao}, {"ID_PRONT_GRUPO_PAI", pai},
                  {"GRUPO_ORDEM", ordem}, {"GRUPO_ATIVO", "S"}};
    // Values in extra come last and replace a default with the same key: {"GRUPO_ATIVO", "N"}
    // yields an inactive group, and other columns are simply added.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    support::insertRow(db(), "PRONTUARIO_GRUPO", c, {}, &transacao());
}

void Questionarios::pergunta(int id, int secao, const QString& tipo, const QString& texto, int ordem,
                             const QVariantMap& extra)
{
    QVariantMap c{{"ID_PRONT_PERG", id}, {"PRONT_PERG_GRUPO", secao}, {"PRONT_PERG_TIPO", tipo},
                  {"PRONT_PERG_DESCRICAO", texto}, {"PRONT_PERG_ORDEM", ordem}, {"PRONT_PERG_ATIVO", "S"}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        c.insert(it.key(), it.value());
    support::insertRow(db(), "PRONTUARIO_PERGUNTA", c, {}, &transacao());
}

int Questionarios::opcao(int pergunta, const QString& texto)
{
    // Unlike groups and questions, an option takes no id from the caller: the ID_PRONT_RESP of the
    // inserted row is asked for and returned.
    return support::insertRow(db(), "PRONTUARIO_RESPOSTA", {{"ID_PRONT_PERG", pergunta}, {"PRONT_RESPOSTA", texto}},
                              "ID_PRONT_RESP", &transacao())
        .toInt();
}

QString Questionarios::tipoColuna(const QString& tabela, const QString& coluna)
{
    db::Statement q(db(), &transacao());
    q.setSql("SELECT F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE,\n"
             "F.RDB$FIELD_SUB_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE\n"
             "WHERE R.RDB$RELATION_NAME = :TABELA AND R.RDB$FIELD_NAME = :COLUNA");
    // The engine stores unquoted names in capitals, so the lookup must use capitals to match.
    q.param("TABELA").setValue(tabela.toUpper());
    q.param("COLUNA").setValue(coluna.toUpper());
    q.execute();
    if (!q.next())
        return {};
    const int tipo = q.value(0).toInt();
    const int tamanho = q.value(1).toInt();
    QString texto;
    // The engine stores NUMERIC as an integer type with a non-zero subtype and a negative scale.
    // Precision 10 with scale -2 therefore reads NUMERIC(10,2), while subtype 0 means the plain
    // integer type. A code not listed comes out as TYPE and its number, so a failed comparison
    // shows what was found.
    switch (tipo) {
    case 37: texto = QString("VARCHAR(%1)").arg(tamanho); break;
    case 14: texto = QString("CHAR(%1)").arg(tamanho); break;
    case 7: texto = q.value(4).toInt() ? QString("NUMERIC(%1,%2)").arg(q.value(2).toInt()).arg(-q.value(3).toInt()) : "SMALLINT"; break;
    case 8: texto = q.value(4).toInt() ? QString("NUMERIC(%1,%2)").arg(q.value(2).toInt()).arg(-q.value(3).toInt()) : "INTEGER"; break;
    case 16: texto = q.value(4).toInt() ? QString("NUMERIC(%1,%2)").arg(q.value(2).toInt()).arg(-q.value(3).toInt()) : "BIGINT"; break;
    case 12: texto = "DATE"; break;
    case 13: texto = "TIME"; break;
    case 35: texto = "TIMESTAMP"; break;
    case 261: texto = "BLOB"; break;
    default: texto = QString("TYPE %1").arg(tipo);
    }
    q.close();
    return texto;
}

QStringList Questionarios::colunas(const QString& tabela)
{
    QStringList lista;
    db::Statement q(db(), &transacao());
    // System names are padded with blanks, hence the TRIM. Ordering by position lets tests compare
    // the list with the declared column order; an unknown table gives an empty list.
    q.setSql("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :TABELA\n"
             "ORDER BY RDB$FIELD_POSITION");
    q.param("TABELA").setValue(tabela.toUpper());
    q.execute();
    while (q.next())
        lista << q.value(0).toString();
    return lista;
}

bool Questionarios::existe(const QString& sistema, const QString& campo, const QString& nome)
{
    // Table and column names cannot be bound as parameters, so sistema and campo are joined into
    // the text and only the searched name is bound.
    return db::scalar(db(), "SELECT COUNT(*) FROM " + sistema + " WHERE " + campo + " = :NOME",
                      {{"NOME", nome.toUpper()}}, &transacao())
               .toInt() > 0;
}

}  // namespace questionariostest

// The fields the data module declares on its datasets agree with the columns they read:
// type, size and nullability as the database's catalogue holds them. A declaration that
// says less than the column (a shorter text, an integer for a numeric) cuts or rounds
// what the forms show and write.
#include <QHash>
#include <QSet>
#include <QStringList>

#include "fixtures/dados/DadosFixture.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"

namespace dadostest {
namespace {

struct ColunaDoBanco {
    db::FieldType tipo = db::FieldType::Unknown;
    int tamanho = 0;   // characters, for texts
    bool obrigatoria = false;
};

db::FieldType tipoDoCatalogo(int tipo, int subTipo, int escala)
{
    using enum db::FieldType;
    const auto numero = [escala](db::FieldType inteiro) {
        return escala == 0 ? inteiro : escala >= -4 ? Bcd : Float;
    };
    switch (tipo) {
    case 7: return numero(SmallInt);
    case 8: return numero(Integer);
    case 16: return numero(LargeInt);
    case 10: case 11: case 27: return escala < 0 && escala >= -4 ? Bcd : Float;
    case 12: return Date;
    case 13: return Time;
    case 35: return DateTime;
    case 14: case 37: case 40: return String;
    case 23: return Boolean;
    case 261: return subTipo == 1 ? Memo : Blob;
    default: return Unknown;
    }
}

// "TABELA.COLUNA" -> the column, for tables, views and the outputs of procedures.
QHash<QString, ColunaDoBanco> catalogo(db::Database& banco)
{
    QHash<QString, ColunaDoBanco> colunas;
    const auto le = [&](const char* sql) {
        db::Statement st(banco);
        st.setSql(QString::fromLatin1(sql));
        st.execute();
        while (st.next()) {
            ColunaDoBanco c;
            c.tipo = tipoDoCatalogo(st.value(2).toInt(), st.value(3).toInt(), st.value(4).toInt());
            c.tamanho = c.tipo == db::FieldType::String ? st.value(5).toInt() : 0;
            c.obrigatoria = st.value(6).toInt() != 0;
            colunas.insert(st.value(0).toString() + QLatin1Char('.') + st.value(1).toString(), c);
        }
    };
    le("SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE,\n"
       "  F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0)\n"
       "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE");
    le("SELECT TRIM(P.RDB$PROCEDURE_NAME), TRIM(P.RDB$PARAMETER_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE,\n"
       "  F.RDB$FIELD_SCALE, F.RDB$CHARACTER_LENGTH, 0\n"
       "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE\n"
       "WHERE P.RDB$PARAMETER_TYPE = 1");
    return colunas;
}

QString descreve(db::FieldType tipo, int tamanho, bool obrigatoria)
{
    static const char* const nomes[] = {"Unknown", "String", "SmallInt", "Integer", "LargeInt", "Float", "Bcd",
                                        "Date",    "Time",   "DateTime", "Boolean", "Memo",     "Blob"};
    QString s = QString::fromLatin1(nomes[int(tipo)]);
    if (tamanho)
        s += QLatin1Char(' ') + QString::number(tamanho);
    return s + (obrigatoria ? QStringLiteral(" obrigatório") : QString());
}

// Every declared data field of `ds` that reads a column, against that column.
QStringList diferencas(db::DataSet& ds, const QString& chave,
                        QHash<db::Database*, QHash<QString, ColunaDoBanco>>& catalogos)
{
    QStringList saida;
    db::Database& banco = *ds.database();
    auto it = catalogos.find(&banco);
    if (it == catalogos.end())
        it = catalogos.insert(&banco, catalogo(banco));
    db::Statement select(banco, ds.transaction());
    select.setSql(ds.sql().text());
    QHash<QString, db::ColumnInfo> origem;
    for (const db::ColumnInfo& c : select.columns()) {
        if (!origem.contains(c.name.toUpper()))
            origem.insert(c.name.toUpper(), c);
    }
    for (const auto& f : ds.fields()) {
        // Fields the opening made for undeclared columns (the company record's) hold the
        // catalogue's type and size by construction.
        if (f->kind() != db::FieldKind::Data)
            continue;
        const db::ColumnInfo info = origem.value(f->fieldName().toUpper());
        if (info.relation.isEmpty())
            continue;   // an expression: nothing in the catalogue to hold it to
        const QString nome = ds.objectName() + QLatin1Char('.') + f->fieldName();
        const auto coluna = it->constFind(info.relation.trimmed() + QLatin1Char('.') + info.column.trimmed());
        if (coluna == it->constEnd()) {
            saida << nome + QStringLiteral(": coluna fora do catálogo");
            continue;
        }
        // A column the database requires is required by the declaration when the post
        // writes it, so that an empty value gets the field's own message. A form may require
        // more than the database does. Not held to it: joined columns (the joined row may be
        // missing), datasets the module never posts through, and the key, which the post
        // draws from its generator or takes from the record the row belongs to after the
        // required check.
        const bool escrito = f->providerInUpdate && !f->readOnly && !chave.isEmpty() &&
                             f->fieldName().compare(chave, Qt::CaseInsensitive) != 0;
        const bool faltaObrigatorio = escrito && coluna->obrigatoria && !f->required;
        const int tamanho = f->dataType() == db::FieldType::String ? f->size : 0;
        if (f->dataType() != coluna->tipo || tamanho != coluna->tamanho || faltaObrigatorio)
            saida << nome + QStringLiteral(": declarado ") + descreve(f->dataType(), tamanho, f->required) +
                         QStringLiteral(", coluna ") + descreve(coluna->tipo, coluna->tamanho, coluna->obrigatoria);
    }
    return saida;
}

class DeclaredFields : public DadosTest {};

TEST_F(DeclaredFields, everyDeclaredFieldAgreesWithItsColumn)
{
    // Differences the declarations keep on purpose: text blobs that the forms hold to a
    // length, so that an entry past it is refused with the field's message.
    const QSet<QString> intencionais = {
        QStringLiteral("Paciente.IMPORTA"),
        QStringLiteral("Frases.FRASE"),
    };
    QHash<db::Database*, QHash<QString, ColunaDoBanco>> catalogos;
    QStringList falhas;
    for (db::DataSet* ds : Dados->findChildren<db::DataSet*>(Qt::FindDirectChildrenOnly)) {
        // The contacts database belongs to the telephone exchange's software.
        if (ds->sql().isEmpty() || ds->database() == Dados->Leucotron)
            continue;
        for (const QString& d : diferencas(*ds, Dados->ChaveDe(*ds), catalogos)) {
            if (!intencionais.contains(d.section(QLatin1Char(':'), 0, 0)))
                falhas << d;
        }
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.size() << " diferenças:\n" << falhas.join('\n').toStdString();
}

}  // namespace
}  // namespace dadostest
